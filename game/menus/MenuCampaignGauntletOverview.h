#pragma once

#include "game/menus/MenuScreen2d.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <vector>

namespace eng {
class Button;
class Entity;
class Image;
class Label;
class Transform;
} // namespace eng

namespace korvun::game {

class CampaignMapPerkList;
class CampaignMapPreview;

/// The briefing of the campaign map just chosen: its name and preview, the shares of zones the government and
/// the insurgents hold at its start, and its map perks. Its next button leads to the governor's choice.
class MenuCampaignGauntletOverview final : public MenuScreen2d {
    ENG_SCRIPT(MenuCampaignGauntletOverview, 0)

public:
    eng::Handle<eng::Label> campaignProgressTitle;
    eng::Handle<eng::Image> preview; ///< The picture of `mapPreview`.
    eng::Handle<CampaignMapPreview> mapPreview;
    eng::Handle<eng::Label> region;
    eng::Handle<eng::Label> govControl;
    eng::Handle<eng::Label> rebelControl;
    eng::Handle<CampaignMapPerkList> perks;
    eng::Handle<eng::Entity> perkOverlayButton;
    eng::Handle<eng::Button> nextButton;
    eng::Handle<eng::Button> backButton;

    static MenuCampaignGauntletOverview& Build(eng::Transform& canvas);
    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnWillBecomeHidden(MenuScreen* next, bool forward) override;
    void ReloadGUI();
    /// On to the choice of the map's governor.
    void GoNext();

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
