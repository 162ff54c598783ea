/*
 * Checks Timer against clocks that the tests move by hand, so each end falls at a known moment. A
 * timer counts from its start to now, less the time spent paused, and has elapsed once that
 * reaches its length. One fixture covers pausing, stopping and saving on the turn clock alone; the
 * other repeats the save and pause checks on every clock. The clocks are program-wide, so each
 * fixture holds the game state in its scope and resets it.
 */
#include "game/world/Timer.h"
#include "game/world/Simulator.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "tests/game/world/ScopedGameState.h"
#include "tests/game/world/SimulatorClockTestAccess.h"

#include "eng/core/Engine.h"
#include "eng/core/Time.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace korvun::game::test {
namespace {

/// Timers on the game-turn clock, whose "now" the tests set turn by turn.
class TurnTimerClock : public GameStateTest {
protected:
    // Starting at turn 10 makes a start time that was lost or left at zero visible in the results.
    TurnTimerClock() { Simulator::SetGameturn(10); }
    static void At(int32_t turn) { Simulator::SetGameturn(turn); }
};

TEST_F(TurnTimerClock, ATimerStartedAtTurnTenForThreeTurnsHasElapsedFromTurnThirteen)
{
    Timer timer(3.0f, TimerType::GameTurns, true);
    At(12);
    EXPECT_FALSE(timer.Elapsed());
    EXPECT_NEAR(timer.progression(), 2.0f / 3.0f, 1e-6f);
    At(13);
    EXPECT_TRUE(timer.Elapsed());
    At(20);
    EXPECT_TRUE(timer.Elapsed()) << "an elapsed timer keeps running until restarted or stopped";
    // Progression stops at 1, while elapsedTime below goes on counting: 20 - 10 = 10 turns for a
    // timer of three.
    EXPECT_FLOAT_EQ(timer.progression(), 1.0f);
    EXPECT_FLOAT_EQ(timer.elapsedTime, 10.0f);
}

TEST_F(TurnTimerClock, PausesDelayTheEndByTheirLength)
{
    Timer timer(5.0f, TimerType::GameTurns, true);
    At(11);
    timer.Pause();
    At(12);
    // Were the pause start moved to 12, only one turn would be credited here and the timer would
    // already end at turn 17.
    timer.Pause(); // a second pause keeps the first start
    At(13);
    timer.Resume();
    EXPECT_FALSE(timer.paused());
    At(14);
    timer.Pause();
    EXPECT_FALSE(timer.running());
    At(15);
    EXPECT_FALSE(timer.Elapsed());
    // Time is measured up to the start of the open pause: 14 - 10 - 2 = 2, although it is now turn
    // 15.
    EXPECT_FLOAT_EQ(timer.elapsedTime, 2.0f) << "the elapsed time stands still while paused";
    timer.Resume();
    timer.Resume(); // resuming a running timer changes nothing
    At(17);
    // At turn 17 the count is 17 - 10 - 3 = 4 of five turns; turn 18 supplies the last one.
    EXPECT_FALSE(timer.Elapsed());
    At(18);
    EXPECT_TRUE(timer.Elapsed()) << "two pauses of two and one turns delay the end by three";
}

TEST_F(TurnTimerClock, ATimerBuiltStoppedWaitsForARestart)
{
    Timer timer(2.0f, TimerType::GameTurns, false);
    At(30);
    EXPECT_FALSE(timer.Elapsed());
    EXPECT_FALSE(timer.running());
    // The count starts at the restart, turn 30, and not when the timer was built, so it ends at
    // turn 32.
    timer.Restart(false);
    EXPECT_TRUE(timer.running());
    At(32);
    EXPECT_TRUE(timer.Elapsed());
    timer.Stop();
    // Forcing the end fills elapsedTime up to the full length, but Elapsed still answers false
    // because the timer isn't running.
    timer.ForceElapsed();
    At(40);
    EXPECT_FALSE(timer.Elapsed());
    EXPECT_FLOAT_EQ(timer.elapsedTime, 2.0f) << "a stopped timer keeps the forced end";
    // A timer of zero length counts as complete at once, where dividing elapsed time by length
    // would be 0 / 0.
    Timer instant(0.0f, TimerType::GameTurns, true);
    EXPECT_FLOAT_EQ(instant.progression(), 1.0f);
}

TEST_F(TurnTimerClock, ASavedTimerContinuesFromTheSameStartAndPauses)
{
    Timer timer(6.0f, TimerType::GameTurns, true);
    At(12);
    timer.Pause();
    At(14);
    timer.Resume();
    At(15);
    timer.Pause();
    korvun::engine::SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    timer.Serialize(save, korvun::engine::Phase::Saving);
    korvun::engine::LoadContext load(save);
    // Built stopped and with another length, so the values checked below can only come from the
    // record.
    Timer loaded(1.0f, TimerType::GameTurns, false);
    loaded.Serialize(load, korvun::engine::Phase::Loading);
    EXPECT_FLOAT_EQ(loaded.time, 6.0f);
    EXPECT_FLOAT_EQ(loaded.startTime, 10.0f);
    EXPECT_FLOAT_EQ(loaded.pauseDuration, 2.0f);
    EXPECT_FLOAT_EQ(loaded.pauseStart, 15.0f);
    // The open pause is closed after loading and adds 20 - 15 = 5 turns to the two saved. At turn
    // 22 both timers then stand at 22 - 10 - 7 = 5 of six turns.
    At(20);
    loaded.Resume();
    timer.Resume();
    At(22);
    EXPECT_EQ(loaded.Elapsed(), timer.Elapsed());
    EXPECT_FLOAT_EQ(loaded.elapsedTime, timer.elapsedTime);
}

/// Timers on every clock, each clock driven as the game drives it: the turn clock's seconds and turns by hand,
/// the interface clock by engine frames of a tenth of a second.
class EveryTimerClock : public GameStateTest {
protected:
    EveryTimerClock()
    {
        eng::FrameSettings settings;
        settings.target_frame_rate = 10;
        harness.GetEngine().ApplyFrameSettings(settings);
    }
    ~EveryTimerClock() override
    {
        // These seconds are static and would carry over into the next test; ScopedGameState resets
        // the turn count itself.
        SimulatorClockTestAccess::SetGameTime(0.0f);
        SimulatorClockTestAccess::SetRealTime(0.0f);
    }

    /// Moves the clock on by this many of its units.
    void Advance(TimerType clock, float units)
    {
        switch (clock) {
        case TimerType::GameTime:
            SimulatorClockTestAccess::SetGameTime(Simulator::gameTimeSinceStartUp() + units);
            break;
        case TimerType::RealTime:
            SimulatorClockTestAccess::SetRealTime(Simulator::realtimeSinceStartup() + units);
            break;
        case TimerType::GameTurns:
            // The cast drops any fraction, so a test that runs on every clock has to advance in
            // whole units.
            Simulator::SetGameturn(Simulator::gameturn() + static_cast<int32_t>(units));
            break;
        case TimerType::GUI:
            // Ten frames make one second, and the added half rounds to the nearest frame, so 0.5
            // units become five frames.
            harness.Step(static_cast<int>(units * 10.0f + 0.5f));
            break;
        }
    }

    // Built before the constructor's body runs, which is why the frame rate can be set there.
    eng::test::Harness harness;
};

TEST_F(EveryTimerClock, ATimerOnEachClockSavedPartWayGoesOnFromTheSameStartAndPauses)
{
    const std::vector<TimerType> clocks { TimerType::GameTime, TimerType::RealTime, TimerType::GameTurns,
        TimerType::GUI };
    for (const TimerType clock : clocks) {
        SCOPED_TRACE(static_cast<int>(clock));
        // Moves the clock away from zero first, so a start time that wasn't restored would differ.
        Advance(clock, 10.0f);
        Timer timer(5.0f, clock, true);
        const float started = timer.startTime;
        EXPECT_FLOAT_EQ(started, timer.GetNow());
        Advance(clock, 2.0f);
        timer.Pause();
        // One paused unit passes before the save and one after the load, so the pause has to
        // continue across the record.
        Advance(clock, 1.0f);

        korvun::engine::SaveContext save(korvun::engine::CurrentSerializationVersion, false);
        timer.Serialize(save, korvun::engine::Phase::Saving);
        korvun::engine::LoadContext load(save);
        Timer loaded(1.0f, clock, false);
        loaded.Serialize(load, korvun::engine::Phase::Loading);
        EXPECT_FLOAT_EQ(loaded.startTime, started);
        EXPECT_TRUE(loaded.paused());
        EXPECT_FALSE(loaded.running());

        Advance(clock, 1.0f);
        loaded.Resume();
        EXPECT_TRUE(loaded.running());
        Advance(clock, 2.0f);
        EXPECT_FALSE(loaded.Elapsed()) << "four of five units counted: the two paused ones are not";
        // Two units before the pause and two after it make 4 / 5 = 0.8; the tolerance allows for
        // time summed from frames.
        EXPECT_NEAR(loaded.progression(), 0.8f, 1e-3f);
        Advance(clock, 1.0f);
        EXPECT_TRUE(loaded.Elapsed());
    }
}

// The timer runs 0.5 s, is held for 3 s and then needs 1.5 s more, so it ends 5 s after its start
// instead of 2 s.
TEST_F(EveryTimerClock, AnInterfaceTimerPausedForThreeSecondsEndsThreeSecondsLate)
{
    Timer timer(2.0f, TimerType::GUI, true);
    Advance(TimerType::GUI, 0.5f);
    timer.Pause();
    Advance(TimerType::GUI, 3.0f);
    timer.Resume();
    Advance(TimerType::GUI, 1.0f);
    EXPECT_FALSE(timer.Elapsed());
    Advance(TimerType::GUI, 0.5f);
    EXPECT_TRUE(timer.Elapsed());
}

} // namespace
} // namespace korvun::game::test
