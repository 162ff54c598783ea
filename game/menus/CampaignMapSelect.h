#pragma once

#include "game/menus/MenuScreen2d.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <memory>
#include <optional>
#include <vector>

namespace eng {
class Button;
class Entity;
class Label;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {

class Campaign;
class Gauntlet;
class MenuCampaignMinimap;
class PerkIcon;
class PerkIconProcessor;

/// A campaign map's button: its name over its map perks.
class GauntletSelectButton final : public eng::Script {
    ENG_SCRIPT(GauntletSelectButton, 0)

public:
    eng::Handle<eng::Label> title;
    eng::Handle<eng::UiRect> perkParent;
    eng::Handle<eng::Button> selectButton;
    std::vector<eng::Handle<PerkIcon>> icons;
    std::shared_ptr<const Gauntlet> gauntlet; ///< The map shown.

    /// The map's name and one medium icon per map perk, in order; a second call leaves none of the first's icons.
    void InitWithGauntlet(std::shared_ptr<const Gauntlet> shown, PerkIconProcessor& iconProcessor);
    static GauntletSelectButton& Build(eng::Transform& parent, const std::string& name);
};

/// The phone's choice of the campaign's next map: a button for each map that may be played next, above the
/// campaign minimap, which shows every map as a zone by its result.
class CampaignMapSelect final : public MenuScreen2d {
    ENG_SCRIPT(CampaignMapSelect, 0)

public:
    static constexpr float kButtonHeight = 104;

    eng::Handle<eng::Label> campaignProgressTitle;
    eng::Handle<eng::UiRect> gauntletButtonParent;
    std::vector<eng::Handle<GauntletSelectButton>> buttons;
    eng::Handle<eng::Button> perkButton;
    eng::Handle<eng::Button> backButton;
    eng::Handle<MenuCampaignMinimap> minimap;
    eng::Handle<MenuScreen> gauntletOverview;

    static CampaignMapSelect& Build(eng::Transform& canvas);

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void OnWillBecomeHidden(MenuScreen* next, bool forward) override;
    void ReloadGauntlets();
    void SelectMap(const std::shared_ptr<Gauntlet>& gauntlet);
    /// The perk popup without the map perks, once.
    void ShowPerkPopup() override;

private:
    std::vector<eng::Connection> m_connections;
    std::vector<eng::Connection> m_buttonClicks;
};

} // namespace korvun::game
