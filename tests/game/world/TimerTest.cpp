#include "game/world/Timer.h"
#include "game/world/Simulator.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "tests/game/world/ScopedGameState.h"

#include <gtest/gtest.h>

namespace korvun::game::test {
namespace {

/// Timers on the game-turn clock, whose "now" the tests set turn by turn.
class TurnTimerClock : public GameStateTest {
protected:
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
    EXPECT_FLOAT_EQ(timer.progression(), 1.0f);
    EXPECT_FLOAT_EQ(timer.elapsedTime, 10.0f);
}

TEST_F(TurnTimerClock, PausesDelayTheEndByTheirLength)
{
    Timer timer(5.0f, TimerType::GameTurns, true);
    At(11);
    timer.Pause();
    At(12);
    timer.Pause(); // a second pause keeps the first start
    At(13);
    timer.Resume();
    EXPECT_FALSE(timer.paused());
    At(14);
    timer.Pause();
    EXPECT_FALSE(timer.running());
    At(15);
    EXPECT_FALSE(timer.Elapsed());
    EXPECT_FLOAT_EQ(timer.elapsedTime, 2.0f) << "the elapsed time stands still while paused";
    timer.Resume();
    timer.Resume(); // resuming a running timer changes nothing
    At(17);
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
    timer.Restart(false);
    EXPECT_TRUE(timer.running());
    At(32);
    EXPECT_TRUE(timer.Elapsed());
    timer.Stop();
    timer.ForceElapsed();
    At(40);
    EXPECT_FALSE(timer.Elapsed());
    EXPECT_FLOAT_EQ(timer.elapsedTime, 2.0f) << "a stopped timer keeps the forced end";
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
    Timer loaded(1.0f, TimerType::GameTurns, false);
    loaded.Serialize(load, korvun::engine::Phase::Loading);
    EXPECT_FLOAT_EQ(loaded.time, 6.0f);
    EXPECT_FLOAT_EQ(loaded.startTime, 10.0f);
    EXPECT_FLOAT_EQ(loaded.pauseDuration, 2.0f);
    EXPECT_FLOAT_EQ(loaded.pauseStart, 15.0f);
    At(20);
    loaded.Resume();
    timer.Resume();
    At(22);
    EXPECT_EQ(loaded.Elapsed(), timer.Elapsed());
    EXPECT_FLOAT_EQ(loaded.elapsedTime, timer.elapsedTime);
}

} // namespace
} // namespace korvun::game::test
