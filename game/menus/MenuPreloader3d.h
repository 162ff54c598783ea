#pragma once

#include "game/menus/MenuScreen3d.h"

namespace eng {
class Transform;
}

namespace korvun::game {

class GameSettings;
class LaunchData;

/// The desktop's last screen before a game starts: once it has shown, it records the start in the lifetime
/// counters and in analytics, then starts the game with the root's launch description.
class MenuPreloader3d : public MenuScreen3d {
    ENG_SCRIPT(MenuPreloader3d, 0)

public:
    static MenuPreloader3d& Build(eng::Transform& canvas);
    /// One game start counted: the started games of the player, the map, the governor and each advisor taken
    /// along (a campaign counts its governor's campaign starts instead of the map's), and the analytics events
    /// "partner" and "staff_category_{0}"; the settings are saved.
    static void TelemetryThatIsCopyPastedFrom2d(const LaunchData& l, GameSettings& stored);

    void OnDidBecomeVisible(MenuScreen* previous, bool forward) override;
};

} // namespace korvun::game
