/*
 * Checks the program-wide state that decides whether game time stands still and which one-time
 * questions have been asked. Reasons to pause are counters that are held and released by a
 * holder's name, and ShouldSpeedPause weighs them against the kind of game being played. The other
 * tests follow the state through Reset and through a save and load. Because this state outlives a
 * single world, a ScopedGameState is set up first in the tests here.
 */
#include "game/world/GlobalState.h"

#include "tests/game/world/ScopedGameState.h"
#include "tests/game/world/WorldTestRig.h"
#include "tests/support/LogCapture.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::engine::Counter;

/// The reasons game time may stand still, each held alone.
struct StillReason {
    const char* name;
    // Points to the accessor and not to a counter, so the counter is fetched at the time of the
    // call and the table holds no reference to global state while it is being initialised.
    Counter& (*counter)();
};
// The order is shared with StillCase::stands, which is indexed by position. A reason added here
// needs a value at the same place in each case, or the test reads past the end of the vector.
const StillReason kReasons[] = {
    { "dialog", &GlobalState::IsDialogShown },
    { "player's pause", &GlobalState::IsSpeedPaused },
    { "window", &GlobalState::IsMenuShown },
    { "drag", &GlobalState::IsActiveAbility },
    { "forced pause", &GlobalState::ForcedPause },
    { "event popup", &GlobalState::LimitedInteraction },
};

/// The game around the question.
enum class Game { PauseInMenus, PlayInMenus, TutorialPlayInMenus, LockedSpeed, Match };

struct StillCase {
    Game game;
    const char* name;
    // Passed on to ShouldSpeedPause. With it set, a held player's pause no longer stops time,
    // while the other reasons count as before.
    bool ignoreSpeedPause;
    /// Whether time stands still, in the order of kReasons.
    std::vector<bool> stands;
};

TEST(GlobalStateTest, TimeStandsStillExactlyWhenTheHeldReasonsSaySo)
{
    // Read by column, the window is the reason that depends on the menu setting: it stops time
    // when pausing in menus, not when playing on, and again in a tutorial despite that setting. In
    // a match or at a locked speed only the forced pause counts, and the event popup stops time in
    // none of the cases.
    const std::vector<StillCase> cases {
        { Game::PauseInMenus, "pausing in menus", false, { true, true, true, true, true, false } },
        { Game::PlayInMenus, "playing on in menus", false, { true, true, false, true, true, false } },
        { Game::TutorialPlayInMenus, "a tutorial, playing on in menus", false,
            { true, true, true, true, true, false } },
        { Game::LockedSpeed, "a region locked to Play", false, { false, false, false, false, true, false } },
        { Game::Match, "a match", false, { false, false, false, false, true, false } },
        { Game::PauseInMenus, "leaving the player's pause out", true, { true, false, true, true, true, false } },
    };
    for (const StillCase& c : cases) {
        for (size_t r = 0; r < std::size(kReasons); ++r) {
            SCOPED_TRACE(std::string(c.name) + ", held: " + kReasons[r].name);
            // Declared before the rig and therefore destroyed after it, so the rig's world never
            // outlives the scope of the global state it uses.
            ScopedGameState state;
            ClockRig rig;
            GlobalState::pauseInMenus = c.game != Game::PlayInMenus && c.game != Game::TutorialPlayInMenus;
            auto launch = std::make_shared<LaunchData>(Launcher::FloodPlains());
            if (c.game == Game::TutorialPlayInMenus) launch->tutorialMode = TutorialMode::Civilian;
            if (c.game == Game::Match) launch->lobbyID = 7;
            rig.world->launchdata = launch;
            if (c.game == Game::LockedSpeed) rig.world->simulation->_lock_to_speed = Simulator::GameSpeed::Play;

            EXPECT_FALSE(GlobalState::ShouldSpeedPause(rig.world, c.ignoreSpeedPause)) << "nothing held";
            kReasons[r].counter().Retain("holder");
            EXPECT_EQ(GlobalState::ShouldSpeedPause(rig.world, c.ignoreSpeedPause), c.stands[r]);
            kReasons[r].counter().Release("holder");
            EXPECT_FALSE(GlobalState::ShouldSpeedPause(rig.world, c.ignoreSpeedPause)) << "released";
            // Put back by hand, so that a round that played on in menus does not leave its setting
            // to whatever runs next.
            GlobalState::pauseInMenus = true;
        }
    }
}

TEST(GlobalStateTest, ANewGameStartsWithNothingHeldAndNoQuestionAsked)
{
    ScopedGameState state;
    // These holds are never released, so the counters can only be free afterwards because Reset
    // dropped them.
    for (const StillReason& reason : kReasons)
        reason.counter().Retain("left over");
    // Asking is what marks the question: the first call returns true and later ones false, until a
    // reset.
    EXPECT_TRUE(GlobalState::Once(GlobalState::Once::SoldierIdle));
    GlobalState::PopupIdents().push_back("server news");
    test_support::LogCapture log;
    GlobalState::Reset();
    for (const StillReason& reason : kReasons)
        EXPECT_TRUE(reason.counter().Available()) << reason.name;
    EXPECT_TRUE(log.Contains("Verbose", "Global gamestate is reset."));
    EXPECT_TRUE(GlobalState::Once(GlobalState::Once::SoldierIdle)) << "asked again in the new game";
    EXPECT_EQ(GlobalState::PopupIdents(), (std::vector<std::string> { "server news" })) << "shown once a run";
    // Reset leaves this list alone, as just checked, so the test has to remove its own entry to
    // keep it from later tests.
    GlobalState::PopupIdents().clear();
}

TEST(GlobalStateTest, AOnceQuestionStaysAnsweredThroughASaveAndLoad)
{
    ScopedGameState state;
    EXPECT_TRUE(GlobalState::Once(GlobalState::Once::SoldierIdle));
    EXPECT_FALSE(GlobalState::Once(GlobalState::Once::SoldierIdle));
    korvun::engine::SaveContext save(korvun::engine::SerializationVersion::V47_SIMPLIFICATION, false);
    GlobalState::Serialize(save, korvun::engine::Phase::Saving);
    // Without this reset the answer would still be in memory and the last checks would pass even
    // if loading did nothing.
    GlobalState::Reset();
    korvun::engine::LoadContext load(save);
    GlobalState::Serialize(load, korvun::engine::Phase::Loading);
    EXPECT_FALSE(GlobalState::Once(GlobalState::Once::SoldierIdle));
    // Shows that loading restores the answers one by one and does not mark every question as
    // asked.
    EXPECT_TRUE(GlobalState::Once(GlobalState::Once::SoldierLosingStreak)) << "the other was never asked";
}

} // namespace
} // namespace korvun::game::test
