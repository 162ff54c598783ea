/*
 * Runs coroutines owned by a script inside a headless engine and checks when they resume and what
 * ends them. A test starts a routine on the fixture's script or on one it creates, steps the
 * harness frame by frame, then reads counters that the routine writes. Starting a routine runs it
 * to its first yield at once, so a count is already one before any frame has been stepped. Zero in
 * done_frame means "not finished yet", which is why a test that waits twice clears it in between.
 */
#include "Probe.h"

#include "eng/core/Console.h"
#include "eng/core/Time.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using probe::Probe;

/// Scripts' routines at 4 frames a second, so frame times are exact binary fractions.
class ScriptRoutineTest : public ::testing::Test {
protected:
    ScriptRoutineTest()
    {
        FrameSettings four_per_second;
        four_per_second.target_frame_rate = 4;
        harness.GetEngine().ApplyFrameSettings(four_per_second);
    }

    /// The frame in which the routine wrote "done", 0 if never within max_frames.
    int64_t FrameOfDone(int max_frames)
    {
        harness.RunUntil([&] { return done_frame != 0; }, max_frames);
        return done_frame;
    }

    // The wait is taken by value, so it lives in the coroutine's own frame until the yield hands
    // it on.
    Coro WaitThenMark(Wait wait)
    {
        co_yield std::move(wait);
        done_frame = Time::frameCount();
    }

    // Lives as a local inside a routine, so the counter tells how many routine frames exist: it
    // rises when the body first runs and falls when the frame is destroyed. Copying is deleted
    // because a copy would lower the counter without having raised it.
    struct Alive {
        int* alive;
        explicit Alive(int* counter)
            : alive(counter)
        {
            ++*alive;
        }
        ~Alive() { --*alive; }
        Alive(const Alive&) = delete;
        Alive& operator=(const Alive&) = delete;
    };
    static Coro Forever(int* alive_count, int* step_count)
    {
        Alive guard(alive_count);
        for (;;) {
            ++*step_count;
            co_yield NextFrame {};
        }
    }

    // Order matters from here on: the counters and the journal are declared before the harness, so
    // they outlive it and routines still running at teardown can write to them. The script comes
    // last because creating an entity needs the harness.
    int64_t done_frame = 0;
    int alive = 0;
    int steps = 0;
    probe::Journal journal;
    test::Harness harness;
    Probe& script = CreateEntity("Runner").Add<Probe>(journal, "runner");
};

TEST_F(ScriptRoutineTest, GameSecondsFollowTheFrameTime)
{
    harness.Step(); // frame 1: t = 0.25
    script.StartCoro(WaitThenMark(Seconds { 0.5f }));
    EXPECT_EQ(FrameOfDone(10), 3); // t = 0.75
}

TEST_F(ScriptRoutineTest, RealSecondsFollowTheClockNotTheGame)
{
    VirtualClock frozen(HeadlessBackend::DefaultEpoch());
    harness.GetEngine().SetClock(frozen);
    // Frame 1 passes before the start, frames 2 to 9 run on the stopped clock, and the single
    // frame after the advance is number 10.
    harness.Step();
    script.StartCoro(WaitThenMark(RealSeconds { 1.0f }));
    EXPECT_EQ(FrameOfDone(8), 0) << "the clock stands still while game time runs";
    frozen.Advance(1.0);
    EXPECT_EQ(FrameOfDone(1), 10);
}

TEST_F(ScriptRoutineTest, ConditionAndNestedRoutineWaits)
{
    bool gate = false;
    script.StartCoro(WaitThenMark(WaitUntil { [&] { return gate; } }));
    harness.Step(3);
    EXPECT_EQ(done_frame, 0);
    gate = true;
    EXPECT_EQ(FrameOfDone(5), 4);

    // Without this reset the next FrameOfDone would return the old 4. The inner routine starts in
    // frame 4, resumes in 5 and ends in 6, where the outer one goes on.
    done_frame = 0;
    auto inner = []() -> Coro {
        co_yield NextFrame {};
        co_yield NextFrame {};
    };
    script.StartCoro(WaitThenMark(inner()));
    EXPECT_EQ(FrameOfDone(5), 6);
}

TEST_F(ScriptRoutineTest, RoutinesStopWhenTheScriptIsDisabledDeactivatedOrDestroyed)
{
    struct Case {
        const char* name;
        std::function<void(Probe&)> end;
        int last_steps; ///< Destruction waits for the end of the frame, so the routine runs once more.
    };
    const Case cases[] = {
        { "disabled", [](Probe& p) { p.SetEnabled(false); }, 3 },
        { "entity deactivated", [](Probe& p) { p.GetEntity().SetActive(false); }, 3 },
        { "parent deactivated",
            [](Probe& p) {
                Entity& parent = CreateEntity("Parent");
                p.GetTransform().SetParent(&parent.GetTransform());
                parent.SetActive(false);
            },
            3 },
        { "destroyed", [](Probe& p) { Destroy(p); }, 4 },
        { "entity destroyed", [](Probe& p) { Destroy(p.GetEntity()); }, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe& runner = CreateEntity("Runner").Add<Probe>(journal, "runner");
        // One step at the start and one in each of two frames make 3. Disabling or deactivating
        // stops the routine at once, while destruction lets it reach 4.
        steps = 0;
        Coro::Id id = runner.StartCoro(Forever(&alive, &steps));
        EXPECT_NE(id, 0u);
        harness.Step(2);
        EXPECT_EQ(steps, 3);
        c.end(runner);
        harness.Step(2);
        EXPECT_EQ(steps, c.last_steps);
        EXPECT_EQ(alive, 0) << "the routine's frame is gone, so captured state cannot dangle";
        EXPECT_FALSE(harness.GetEngine().Coros().IsRunning(id));
    }
}

TEST_F(ScriptRoutineTest, RoutineCanBeStoppedByIdOrAllAtOnce)
{
    Coro::Id first = script.StartCoro(Forever(&alive, &steps));
    script.StartCoro(Forever(&alive, &steps));
    EXPECT_EQ(alive, 2);
    script.StopCoro(first);
    EXPECT_EQ(alive, 1);
    script.StopAllCoros();
    EXPECT_EQ(alive, 0);
}

TEST_F(ScriptRoutineTest, InactiveScriptStartsNoRoutine)
{
    ConsoleCapture console;
    script.SetEnabled(false);
    // The refused coroutine has not run its body, so its guard was not built and the count stays
    // 0.
    EXPECT_EQ(script.StartCoro(Forever(&alive, &steps)), 0u);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(console.Texts(),
        (std::vector<std::string> { "Routine not started: the script on \"Runner\" is not active and enabled" }));
}

TEST_F(ScriptRoutineTest, RoutineStartedWhileCreatedRunsItsFirstStepAtOnce)
{
    Entity& holder = CreateEntity("Holder");
    // Keeping the holder inactive delays creation, which leaves time to set the callback after
    // Add; activating it then runs the callback, with no frame stepped.
    holder.SetActive(false);
    Probe& starter = holder.Add<Probe>(journal, "starter");
    starter.on_created = [this](Probe& self) { self.StartCoro(Forever(&alive, &steps)); };
    holder.SetActive(true);
    EXPECT_EQ(steps, 1);
}

} // namespace
} // namespace eng
