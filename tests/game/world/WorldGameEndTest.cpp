/*
 * Drives a world turn by turn to pin when a game ends, then feeds it frame rates to pin when it
 * warns of a slow game. CheckGameEnd first puts a ScoreCard in playerScoreCard, and only when that
 * card's wait is over does it set gameEnded and raise events.gameOver. A card therefore means the
 * end is on its way, gameEnded that it has come, and the tests read the two apart. The game turn,
 * the installed services and the shared settings are static, so tests set them before use, restore
 * the services and forget the settings.
 */
#include "game/campaign/ScoreCard.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldEvents.h"

#include "platform/GameServices.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/PersistentTempFolder.h"

#include "game/app/App.h"
#include "game/app/GameSettings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using Reason = ScoreCard::CustomReason;

/// The fixture level with its headquarters placed in Alpha and a region that neither wins nor loses; each
/// Turn() moves the clock on one game turn and runs the world's end-of-game check.
class GameEndRig {
public:
    GameEndRig()
    {
        world().PlaceNexus(fixture.Zone("Alpha"));
        WorldSimulation& region = fixture.Region();
        // These values sit between the limits: 50 is above 0 and short of the target of 100, and
        // authority is above 0. A test then needs to move only one of them to start an ending.
        region._stability = 50.0f;
        region.stability_target = 100.0f;
        region.starting_authority = 60.0f;
        // While this is true no countdown starts, so the rig has to clear it for the other
        // conditions to count.
        region.debug_resume = false;
        // The handler captures this rig by address, so a rig has to stay where it was built.
        m_game_over = world().events.gameOver.Connect([this](const ScoreCard& card) { ended = card.gameWin; });
    }

    WorldController& world() const { return *fixture.world; }
    WorldSimulation& region() const { return fixture.Region(); }

    // The turn is set before the check, because the check reads it. The region itself is not
    // simulated here, so a stability or authority written by a test stays as written until the
    // test changes it.
    void Turn(int32_t turn)
    {
        Simulator::SetGameturn(turn);
        world().CheckGameEnd();
    }
    /// Runs the check from turn `from` to `to` and answers the first turn on which the game ended.
    std::optional<int32_t> EndsBetween(int32_t from, int32_t to)
    {
        // The range includes `to`, and the loop stops at the ending turn, so later turns are not
        // run. On a game that has already ended it would answer `from`.
        for (int32_t turn = from; turn <= to; ++turn) {
            Turn(turn);
            if (world().gameEnded) return turn;
        }
        return std::nullopt;
    }

    FixtureWorld fixture;
    // Empty until gameOver is raised, which tells a game that has not ended from one that ended in
    // a loss.
    std::optional<bool> ended;

private:
    // Declared last and so destroyed first, while the fixture's world and `ended`, which its
    // handler writes, still exist.
    eng::Connection m_game_over;
};

struct EndingCase {
    const char* name;
    std::function<void(GameEndRig&)> trigger;
    bool win;
    int32_t ends_on; ///< Triggered on turn 2.
    Reason reason;
};

TEST(WorldGameEnd, EachConditionEndsTheGameAfterItsWait)
{
    // With the trigger first seen on turn 2, a win waits 5 turns (2 + 5 = 7), a plain loss 2 (2 +
    // 2 = 4), and the embassy card the 4 it is built with (2 + 4 = 6).
    const std::vector<EndingCase> cases {
        { "stability reaches its target", [](GameEndRig& r) { r.region()._stability = 100.0f; }, true, 7,
            Reason::None },
        { "stability below zero", [](GameEndRig& r) { r.region()._stability = -0.5f; }, false, 4, Reason::None },
        { "authority at zero", [](GameEndRig& r) { r.region().starting_authority = 0.0f; }, false, 4, Reason::None },
        { "no headquarters",
            [](GameEndRig& r) {
                // The constructor placed the headquarters in Alpha, so both the flag and the zone
                // are cleared to leave no trace of it.
                r.world().nexusPlaced = false;
                r.world().nexusZone = nullptr;
            },
            false, 4, Reason::None },
        { "headquarters at zero health",
            [](GameEndRig& r) { r.world().events.headquartersHealth = [] { return 0.0f; }; }, false, 4, Reason::None },
        { "embassy removed before the evacuation",
            [](GameEndRig& r) {
                // The card is put in directly, as no region value stands for this loss. It is
                // built while the clock still shows turn 1, yet its wait of 4 counts from the
                // check on turn 2, hence 6 and not 5.
                r.world().playerScoreCard
                    = std::make_unique<ScoreCard>(false, r.region(), r.world(), 4, Reason::VipDestroyed);
            },
            false, 6, Reason::VipDestroyed },
        { "win and loss together: the win holds",
            [](GameEndRig& r) {
                // Both conditions are met at the same check. Had the loss been taken, the game
                // would have ended on turn 4 instead of 7.
                r.region()._stability = 100.0f;
                r.region().starting_authority = 0.0f;
            },
            true, 7, Reason::None },
    };
    for (const EndingCase& c : cases) {
        GameEndRig rig;
        // Turns 0 and 1 pass before the trigger, showing that the rig's starting values end
        // nothing by themselves.
        EXPECT_EQ(rig.EndsBetween(0, 1), std::nullopt) << c.name;
        c.trigger(rig);
        EXPECT_EQ(rig.EndsBetween(2, 12), std::optional<int32_t>(c.ends_on)) << c.name;
        // The next lines dereference the card, so a missing one has to leave the test here, which
        // also skips the remaining cases.
        ASSERT_NE(rig.world().playerScoreCard, nullptr) << c.name;
        EXPECT_EQ(rig.world().playerScoreCard->gameWin, c.win) << c.name;
        EXPECT_EQ(rig.world().playerScoreCard->reason, c.reason) << c.name;
        EXPECT_EQ(rig.ended, std::optional<bool>(c.win)) << c.name;
        EXPECT_FALSE(GlobalState::ForcedPause().Available()) << c.name; // time stands still from now on
    }
}

/// Game services that record the sign-ins asked of them.
class SignInRecorder final : public platform::GameServices {
public:
    void SignIn(bool silent, const Completion& done) override
    {
        // Only silent requests are counted; one that is not silent adds 0 but is still passed on.
        silentSignIns += silent ? 1 : 0;
        // The base class still does the work and gets the completion, so recording does not change
        // how a sign-in turns out.
        platform::GameServices::SignIn(silent, done);
    }
    int silentSignIns = 0;
};

TEST(WorldGameEnd, TheCloudCopyIsSyncedBeforeTheGameOverWindowOpens)
{
    GameEndRig rig;
    // Kept so that the last line can put it back; the shared services are static and later tests
    // would otherwise go on using the recorder.
    const std::shared_ptr<platform::GameServices> before = platform::GameServices::Shared();
    auto services = std::make_shared<SignInRecorder>();
    platform::GameServices::InstallShared(services);
    // No real count can be -1, so this value surviving would mean the window event was never
    // raised.
    int syncsAtWindow = -1;
    // The count is copied at the moment gameOver is raised. Reading 1 there proves the sign-in
    // came first, which a count read after the turn could not show.
    eng::Connection window
        = rig.world().events.gameOver.Connect([&](const ScoreCard&) { syncsAtWindow = services->silentSignIns; });
    rig.region()._stability = 100.0f;
    EXPECT_EQ(rig.EndsBetween(2, 6), std::nullopt);
    EXPECT_EQ(services->silentSignIns, 0) << "no sync while the game runs";
    EXPECT_EQ(rig.EndsBetween(7, 7), std::optional<int32_t>(7));
    EXPECT_EQ(syncsAtWindow, 1) << "a signed-out player is signed in silently to sync, before the game-over window";
    // One more check after the end must neither end the game again nor ask for a second sync.
    rig.Turn(8);
    EXPECT_EQ(services->silentSignIns, 1) << "a game ends, and syncs, once";
    platform::GameServices::InstallShared(before);
}

TEST(WorldGameEnd, NothingEndsBeforeTurnTwoEvenWithoutAHeadquarters)
{
    GameEndRig rig;
    rig.world().nexusPlaced = false;
    rig.world().nexusZone = nullptr;
    rig.Turn(0);
    rig.Turn(1);
    // The card is tested rather than gameEnded, since a countdown started on turn 0 or 1 would
    // already show here, before any end.
    EXPECT_EQ(rig.world().playerScoreCard, nullptr);
    rig.Turn(2);
    ASSERT_NE(rig.world().playerScoreCard, nullptr);
    EXPECT_FALSE(rig.world().playerScoreCard->gameWin);
}

TEST(WorldGameEnd, BoundariesOfTheConditions)
{
    GameEndRig rig;
    rig.region()._stability = 0.0f; // exactly 0 does not lose
    rig.Turn(2);
    EXPECT_EQ(rig.world().playerScoreCard, nullptr);
    // Just short of the target of 100, so the win needs the full value and nothing is rounded up.
    rig.region()._stability = 99.99f;
    rig.Turn(3);
    EXPECT_EQ(rig.world().playerScoreCard, nullptr);
}

TEST(WorldGameEnd, PlainLossIsCancelledWhenItsCauseGoesAway)
{
    GameEndRig rig;
    rig.region()._stability = -1.0f;
    rig.Turn(2);
    ASSERT_NE(rig.world().playerScoreCard, nullptr);
    // The cause is gone on turn 3, one turn before the loss would have fallen due on turn 4. The
    // card has to go and the timer to stop, or the old countdown could still finish.
    rig.region()._stability = 10.0f;
    rig.Turn(3);
    EXPECT_EQ(rig.world().playerScoreCard, nullptr);
    EXPECT_FALSE(rig.world().endGameTimer.IsRunning());
    EXPECT_EQ(rig.EndsBetween(4, 20), std::nullopt);
}

TEST(WorldGameEnd, WinAndSpecialLossesAreNeverTakenBack)
{
    GameEndRig win;
    win.region()._stability = 100.0f;
    win.Turn(2);
    // Stability drops back on turn 3, long before the win is due, but the countdown begun on turn
    // 2 still runs out on turn 7.
    win.region()._stability = 20.0f;
    EXPECT_EQ(win.EndsBetween(3, 10), std::optional<int32_t>(7));
    EXPECT_TRUE(win.world().playerScoreCard->gameWin);

    GameEndRig embassy;
    embassy.world().playerScoreCard
        = std::make_unique<ScoreCard>(false, embassy.region(), embassy.world(), 4, Reason::VipDestroyed);
    embassy.Turn(2);
    EXPECT_EQ(embassy.EndsBetween(3, 10), std::optional<int32_t>(6)); // nothing else is wrong, yet it ends
}

TEST(WorldGameEnd, DebugResumeStartsNoCountdownButLetsARunningOneEnd)
{
    GameEndRig rig;
    rig.region().debug_resume = true;
    rig.region()._stability = -1.0f;
    // Nine checks with stability below zero produce no card at all: the flag keeps the countdown
    // from starting, it does not just delay the end.
    EXPECT_EQ(rig.EndsBetween(2, 10), std::nullopt);
    EXPECT_EQ(rig.world().playerScoreCard, nullptr);

    GameEndRig running;
    running.region()._stability = 100.0f;
    running.Turn(2);
    // Set only after turn 2 has made the card, so it comes too late to hold back the win on turn
    // 7.
    running.region().debug_resume = true;
    EXPECT_EQ(running.EndsBetween(3, 10), std::optional<int32_t>(7));
}

TEST(WorldGameEnd, WholeTurnsThroughTheFirstQuarterReachTheEnd)
{
    // A clamped-down stability keeps its value through the region step, so the win is the region's own.
    GameEndRig rig;
    rig.region()._stability = 100.0f;
    rig.region().stability_clampdown = 100;
    Simulator& clock = rig.fixture.Clock();
    std::optional<int32_t> ended_on;
    for (int32_t turn = 0; turn <= 12 && !ended_on; ++turn) {
        Simulator::SetGameturn(turn);
        // Here the clock's first quarter runs the end check as part of its own work; the test does
        // not call CheckGameEnd.
        clock.quarters[0].Simulate(rig.region(), rig.world());
        if (rig.world().gameEnded) ended_on = turn;
    }
    EXPECT_EQ(ended_on, std::optional<int32_t>(7));
    EXPECT_TRUE(rig.world().playerScoreCard->gameWin);
    // Turns 0 to 7 make eight steps, and each takes 1 off the clampdown, leaving 92. Starting from
    // 100 keeps it well above zero for the whole run.
    EXPECT_EQ(rig.region().stability_clampdown, 100 - 8);
}

} // namespace
} // namespace korvun::game::test

namespace korvun::game::test {
namespace {

TEST(WorldFrameRateWarning, ShownOnceAfterFiveHundredSlowFrames)
{
    test_support::PersistentTempFolder folder;
    App::ForgetSharedSettingsForTests();
    // False means the player has not been warned yet. The warning sets it to true, and that is
    // what keeps the third call below silent.
    App::sharedSettings().performanceWarning = false;
    App::sharedSettings().potato = false;
    FixtureWorld fixture;
    WorldController& world = *fixture.world;
    int32_t shown = 0;
    auto warned = world.events.performanceWarning.Connect([&] { ++shown; });
    world.fps = korvun::engine::MovingAverage(500);
    // One sample short of the window of 500, so even a steady 20 is not yet judged.
    for (int i = 0; i < 499; ++i)
        world.fps.Add(20.0f);
    world.WarnOfLowFrameRate();
    EXPECT_EQ(shown, 0); // not before the average holds its 500 samples
    world.fps.Add(20.0f);
    world.WarnOfLowFrameRate();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(App::sharedSettings().performanceWarning);
    EXPECT_TRUE(world.simulator->IsSpeed(Simulator::GameSpeed::Pause));
    world.WarnOfLowFrameRate();
    EXPECT_EQ(shown, 1);
    App::ForgetSharedSettingsForTests();
}

TEST(WorldFrameRateWarning, NeverForAFastGameOrTheLowEndSetting)
{
    test_support::PersistentTempFolder folder;
    App::ForgetSharedSettingsForTests();
    FixtureWorld fixture;
    WorldController& world = *fixture.world;
    int32_t shown = 0;
    auto warned = world.events.performanceWarning.Connect([&] { ++shown; });
    world.fps = korvun::engine::MovingAverage(500);
    for (int i = 0; i < 500; ++i)
        world.fps.Add(30.0f);
    App::sharedSettings().performanceWarning = false;
    App::sharedSettings().potato = false;
    world.WarnOfLowFrameRate();
    // These 500 samples push all the earlier 30s out of the window, so the average is 10 and only
    // the low-end setting holds the warning back.
    for (int i = 0; i < 500; ++i)
        world.fps.Add(10.0f);
    App::sharedSettings().potato = true;
    world.WarnOfLowFrameRate();
    EXPECT_EQ(shown, 0);
    App::ForgetSharedSettingsForTests();
}

} // namespace
} // namespace korvun::game::test
