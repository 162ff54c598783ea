#pragma once

#include "game/menus/MenuScreen.h"

namespace eng {
class Transform;
}

namespace korvun::game {

class LaunchData;

/// The last screen before a game starts: once it has shown, it starts the game with the root's launch
/// description.
class MenuPreloader : public MenuScreen {
    ENG_SCRIPT(MenuPreloader, 0)

public:
    /// The desktop's preloader records each start in the lifetime counters and in analytics first.
    bool recordsStarts = false;

    static MenuPreloader& Build(eng::Transform& canvas);
    /// One game start counted: the started games of the player, the map, the governor and each advisor taken
    /// along (a campaign counts its governor's campaign starts instead of the map's), and the analytics events
    /// "partner" and "staff_category_{0}"; the settings are saved.
    static void TelemetryThatIsCopyPastedFrom2d(const LaunchData& l);

    void OnDidBecomeVisible(MenuScreen* previous, bool forward) override;
};

} // namespace korvun::game
