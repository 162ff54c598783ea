#pragma once

#include "foundation/core/Counter.h"
#include "foundation/core/DynBitSet.h"
#include "foundation/core/Log.h"
#include "foundation/data/Serializable.h"

#include <string>
#include <vector>

namespace korvun::game {

class WorldController;

/// The in-game interface's global switches that stop game time or limit interaction, for the whole run of the
/// program. Each is a named retain counter, so several holders can hold one switch and nobody can release
/// another's hold. Every game starts with all of them at zero.
class GlobalState {
public:
    /// The once-only questions a game may ask, saved with it.
    enum class Once : int32_t { SoldierIdle = 0, SoldierLosingStreak = 1 };

    /// A modal dialog of the game screen is shown.
    static korvun::engine::Counter& IsDialogShown();
    /// Held, unnamed, by the turn clock while the speed is Pause.
    static korvun::engine::Counter& IsSpeedPaused();
    /// An in-game window, a tutorial bubble or a card drag is open; stops time by the player's setting.
    static korvun::engine::Counter& IsMenuShown();
    /// An event popup is shown: tokens and drags not marked for it refuse the pointer.
    static korvun::engine::Counter& LimitedInteraction();
    /// Held while an ability or a map token is dragged.
    static korvun::engine::Counter& IsActiveAbility();
    /// The game itself holds time still: the game end, a failed load, decisions, tutorial steps.
    static korvun::engine::Counter& ForcedPause();

    /// Whether game time stands still now. A multiplayer match or a region locked to a speed above Pause is
    /// "locked": then only a forced pause stops it. Otherwise a forced pause, the player's pause (unless
    /// ignored), a dialog or a drag stop it, and an open window does when the player pauses in menus or a
    /// tutorial runs.
    static bool ShouldSpeedPause(const WorldController* world, bool ignoreSpeedPause);

    /// The "pause in menus" setting used while the player's settings are not loaded.
    static inline bool pauseInMenus = true;

    /// Every counter back to zero and no once-question asked: a new game, a game load, a test.
    static void Reset();
    /// True the first time it is asked since the last reset or load, false afterwards.
    static bool Once(enum Once identifier);
    /// The once-questions asked, by their numbers.
    static korvun::engine::DynBitSet& onceIdentifiers();
    /// Titles of the server's "always" news popups already shown in this run of the program; a new game keeps
    /// them, so each shows once a run.
    static std::vector<std::string>& PopupIdents();

    /// The chapter "GlobalState": the once-questions asked (the counters are not saved).
    static void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase);
    /// The world's log dump asks every part for its state; the switches report nothing of theirs.
    static void LogToLogger(korvun::engine::Log::IVisitor& logger);
};

} // namespace korvun::game
