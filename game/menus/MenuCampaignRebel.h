#pragma once

#include "game/menus/MenuScreen2d.h"
#include "game/view/PerkIconProcessor.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <optional>
#include <vector>

namespace eng {
class Transform;
}

namespace korvun::game {

class Perk;
class PerkInfoStatic;

/// The phone's insurgent perk screen: after a campaign map that calls for it, the insurgents' new tactic for the
/// rest of the campaign is drawn when the screen comes, shown, and the campaign saved.
class MenuCampaignRebel final : public MenuScreen2d {
    ENG_SCRIPT(MenuCampaignRebel, 0)

public:
    eng::Handle<PerkInfoStatic> info;
    const Perk* selected = nullptr;
    /// The player's perk screen, when the layout has one; the map selection otherwise.
    eng::Handle<MenuScreen> playerPerks;
    eng::Handle<MenuScreen> mapSelect;

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    void GenerateRebelPerk();
    void Next();

    static MenuCampaignRebel& Build(eng::Transform& canvas);

private:
    std::optional<PerkIconProcessor> m_icons;
    std::vector<eng::Connection> m_clicks;
};

} // namespace korvun::game
