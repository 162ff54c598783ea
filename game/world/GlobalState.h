#pragma once

#include "foundation/core/Counter.h"

namespace korvun::game {

class WorldController;

/// The in-game interface's global switches that stop game time or limit interaction. Each is a named retain
/// counter, so several holders can hold one switch and nobody can release another's hold.
class GlobalState {
public:
    /// Game paused while a menu is shown (subject to the player's setting).
    static korvun::engine::Counter& IsMenuShown();
    static korvun::engine::Counter& LimitedInteraction();
    /// Game paused while retained; the game end and a failed load hold it.
    static korvun::engine::Counter& ForcedPause();
    /// Held, unnamed, by the turn clock while the speed is Pause.
    static korvun::engine::Counter& IsSpeedPaused();
    static korvun::engine::Counter& IsDialogShown();
    /// Held while a token or drag token is dragged.
    static korvun::engine::Counter& IsActiveAbility();

    /// Whether game time stands still. A multiplayer match or a region locked to a speed above Pause is
    /// "locked": menus and the speed-pause then do not stop it, only a forced pause does.
    static bool ShouldSpeedPause(const WorldController* world, bool ignoreSpeedPause);

    /// The "pause in menus" setting used while the player's settings are not loaded.
    static inline bool pauseInMenus = true;

    /// Every counter back to zero (a new game, a test).
    static void ResetForNewGame();
};

} // namespace korvun::game
