#pragma once

#include "game/menus/MenuScreen3d.h"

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

class LoadSavePanel3d;

/// The desktop menu's saved games: the load and save panel opened to load, left by its Back, and beside it the
/// block of the campaign kept: its progress and the map saved half-played or its next stage, continued or
/// forfeited from here, or the start of a new one.
class MenuLoad3d : public MenuScreen3d {
    ENG_SCRIPT(MenuLoad3d, 0)

public:
    eng::Handle<LoadSavePanel3d> loadSavePanel;
    eng::Handle<eng::Entity> noCampaign; ///< Shown without a campaign: its start.
    eng::Handle<eng::Entity> yesCampaign; ///< Shown with one.
    eng::Handle<eng::Label> operationName;
    eng::Handle<eng::Label> campaignProgress;
    eng::Handle<eng::Label> campaignDifficulty;
    eng::Handle<eng::Label> campaignPartner;
    eng::Handle<eng::Label> dateTimeMeta;
    eng::Handle<eng::Label> reputation;
    eng::Handle<eng::Label> stability;
    eng::Handle<eng::Label> peace;
    eng::Handle<eng::Image> previewImage;
    eng::Handle<eng::Entity> nextStageParent; ///< Shown without a map saved half-played.
    /// Shown only with a campaign quick save: the saved map's figures.
    std::vector<eng::Handle<eng::Entity>> gaunteltStatsParents;
    eng::Handle<eng::Button> forefitButton;
    eng::Handle<eng::Button> continueCampaignButton;
    eng::Handle<eng::Button> createCampaignButton;

    static MenuLoad3d& Build(eng::Transform& canvas);

    /// Lists the saves again and shows the campaign block.
    void ReloadGUI();

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnDidBecomeHidden(MenuScreen* next, bool forward) override;

private:
    void ShowCampaign();
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
