/*
 * Exercises the coroutine scheduler without an engine, with the tests supplying frame numbers and
 * both clocks. The usual order is to set the time, start routines, then for each frame set the new
 * time and resume what is due. Small coroutines write to a log or to counters, and the tests
 * compare these with the frame in which each step should happen. Routines run to their first yield
 * inside Start, so the first entries carry the starting frame's number. The last two tests step a
 * coroutine by hand, with no scheduler at all.
 */
#include "eng/coro/CoroScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {
namespace {

/// Drives a scheduler as the frame loop does: frame numbers from 1, game and real time per frame.
class SchedulerTest : public ::testing::Test {
protected:
    // The time must be set before resuming, since due waits are judged by it. The counter goes up
    // first, so routines holding a reference to it log the new frame, and it stays raised even if
    // ResumeDue throws.
    void Frame(double game_delta = 0.25, double real_delta = 0.25)
    {
        ++frame;
        game += game_delta;
        real += real_delta;
        scheduler.SetNow(frame, game, real);
        scheduler.ResumeDue();
    }
    // The limit turns a routine that does not end into a failed comparison instead of a hanging
    // test.
    void FramesUntilDone(Coro::Id id, int max_frames)
    {
        for (int i = 0; i < max_frames && scheduler.IsRunning(id); ++i)
            Frame();
    }

    int64_t frame = 1;
    double game = 0.25;
    double real = 0.25;
    std::vector<std::string> log;
    int destroyed = 0; ///< Routine frames destroyed; routines still running at the end write here.
    int steps = 0;
    CoroScheduler scheduler; ///< Last, so routines go before what they point at.

    // Gives the scheduler frame 1 before a test starts anything, so waits begun before the first
    // Frame call count from there.
    void SetUp() override { scheduler.SetNow(frame, game, real); }
};

/// Counts its own destruction, to see when a routine's frame goes.
struct FrameGuard {
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

// Moves each wait in, from left to right. An initializer list would offer its elements for copying
// alone, which does not suit waits that own a routine.
template <class... Kinds> std::vector<Wait> Waits(Kinds... kinds)
{
    std::vector<Wait> waits;
    (waits.emplace_back(std::move(kinds)), ...);
    return waits;
}

// The log and the frame number are references kept in the coroutine's frame, so both must outlive
// the routine; each entry reads the number as it is at that moment. The waits come by value and
// are owned by the routine.
Coro Steps(std::vector<std::string>& log, int64_t& frame, std::vector<Wait> waits)
{
    log.push_back("start@" + std::to_string(frame));
    for (Wait& wait : waits) {
        co_yield std::move(wait);
        log.push_back("resumed@" + std::to_string(frame));
    }
}

TEST_F(SchedulerTest, StartRunsToTheFirstYieldAndNextFrameResumesOnTheFollowingFrame)
{
    scheduler.Start(Steps(log, frame, Waits(NextFrame {}, NextFrame {})));
    EXPECT_EQ(log, (std::vector<std::string> { "start@1" }));
    scheduler.ResumeDue(); // the same frame again: nothing is due yet
    EXPECT_EQ(log.size(), 1u);
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string> { "start@1", "resumed@2", "resumed@3" }));
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(SchedulerTest, SecondsCountGameTimeAndRealSecondsCountClockTime)
{
    struct Case {
        const char* name;
        Wait wait;
        double game_delta;
        double real_delta;
        int64_t resume_frame;
    };
    // Both clocks start at 0.25, so a half-second wait is due at 0.75. Steps of 0.25 reach that in
    // frame 3 and steps of 0.125 in frame 5. The fractions are exact in binary, so rounding cannot
    // shift the result by a frame.
    std::vector<Case> cases;
    cases.push_back({ "half a game second at 4 fps", Seconds { 0.5f }, 0.25, 0.25, 3 });
    cases.push_back({ "game time slower than the clock", Seconds { 0.5f }, 0.125, 0.25, 5 });
    cases.push_back({ "real time follows the clock", RealSeconds { 0.5f }, 0.125, 0.25, 3 });
    cases.push_back({ "zero seconds still waits a frame", Seconds { 0.0f }, 0.25, 0.25, 2 });
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoroScheduler local;
        int64_t at = 1;
        double game_now = 0.25;
        double real_now = 0.25;
        local.SetNow(at, game_now, real_now);
        std::vector<std::string> trace;
        Coro::Id id = local.Start(Steps(trace, at, Waits(std::move(c.wait))));
        while (local.IsRunning(id) && at < 100) {
            ++at;
            game_now += c.game_delta;
            real_now += c.real_delta;
            local.SetNow(at, game_now, real_now);
            local.ResumeDue();
        }
        EXPECT_EQ(trace.back(), "resumed@" + std::to_string(c.resume_frame));
    }
}

TEST_F(SchedulerTest, WaitUntilChecksFromTheNextFrameAndResumesWhenTheConditionHolds)
{
    int checks = 0;
    bool open = false;
    scheduler.Start(Steps(log, frame, Waits(WaitUntil { [&] {
        ++checks;
        return open;
    } })));
    // Start stores the condition without asking it; frames 2 and 3 then ask once each, and frame 4
    // finds it true.
    EXPECT_EQ(checks, 0);
    Frame();
    Frame();
    EXPECT_EQ(checks, 2);
    open = true;
    Frame();
    EXPECT_EQ(log.back(), "resumed@4");
}

TEST_F(SchedulerTest, AsyncOperationResumesOnceDone)
{
    struct Operation : AsyncOp {
        bool done = false;
        bool IsDone() const override { return done; }
    };
    auto operation = std::make_shared<Operation>();
    // The test keeps its own pointer to the operation so it can finish it later, while the routine
    // waits on the same object through the base type.
    scheduler.Start(Steps(log, frame, Waits(std::shared_ptr<AsyncOp>(operation))));
    Frame();
    Frame();
    EXPECT_EQ(log.size(), 1u);
    operation->done = true;
    Frame();
    EXPECT_EQ(log.back(), "resumed@4");
}

Coro Inner(std::vector<std::string>& log, int64_t& frame)
{
    log.push_back("inner start@" + std::to_string(frame));
    co_yield NextFrame {};
    co_yield NextFrame {};
    log.push_back("inner end@" + std::to_string(frame));
}

Coro Outer(std::vector<std::string>& log, int64_t& frame)
{
    log.push_back("outer start@" + std::to_string(frame));
    co_yield Inner(log, frame);
    log.push_back("outer continues@" + std::to_string(frame));
    co_yield NextFrame {};
    log.push_back("outer end@" + std::to_string(frame));
}

TEST_F(SchedulerTest, NestedRoutineRunsAtOnceAndTheOuterContinuesInTheFrameTheInnerEnds)
{
    // The inner routine starts in frame 1 and its two yields end in frames 2 and 3. The outer one
    // resumes within frame 3, so nesting adds no frame, and its own yield takes it to 4.
    Coro::Id id = scheduler.Start(Outer(log, frame));
    FramesUntilDone(id, 10);
    EXPECT_EQ(log,
        (std::vector<std::string> {
            "outer start@1", "inner start@1", "inner end@3", "outer continues@3", "outer end@4" }));
}

// The co_return is what makes this a coroutine; with an empty body it would be a plain function
// that returns nothing.
Coro Empty()
{
    co_return;
}

Coro YieldsAnEmptyInner(std::vector<std::string>& log)
{
    co_yield Empty();
    log.push_back("after empty inner");
}

TEST_F(SchedulerTest, NestedRoutineThatEndsAtOnceDoesNotCostAFrame)
{
    // No frame is stepped, so the log entry shows that Start alone went through the finished inner
    // routine and on to the outer one's next line.
    scheduler.Start(YieldsAnEmptyInner(log));
    EXPECT_EQ(log, (std::vector<std::string> { "after empty inner" }));
}

/// Steps an inner routine by hand and yields its waits again, as a routine runner does.
Coro Relay(Coro inner, std::vector<std::string>& log)
{
    while (inner.MoveNext())
        co_yield std::move(inner.Current());
    log.push_back("relay end");
}

TEST_F(SchedulerTest, RoutineSteppedByHandKeepsTheWaitsOfItsInnerRoutine)
{
    std::vector<Wait> waits;
    waits.emplace_back(Seconds { 0.5f });
    waits.emplace_back(Inner(log, frame));
    // The half second runs from frame 1 to 3, and the relayed inner routine then takes frames 3 to
    // 5. Both the stepped routine and the relay finish in frame 5.
    Coro::Id id = scheduler.Start(Relay(Steps(log, frame, std::move(waits)), log));
    FramesUntilDone(id, 20);
    EXPECT_EQ(log,
        (std::vector<std::string> {
            "start@1", "resumed@3", "inner start@3", "inner end@5", "resumed@5", "relay end" }));
}

Coro Guarded(int& destroyed, int& steps)
{
    FrameGuard guard { &destroyed };
    for (;;) {
        ++steps;
        co_yield NextFrame {};
    }
}

TEST_F(SchedulerTest, StoppedRoutineNeverResumesAndItsFrameIsDestroyed)
{
    Coro::Id id = scheduler.Start(Guarded(destroyed, steps));
    Frame();
    EXPECT_EQ(steps, 2);
    // Stop destroys the suspended frame before it returns, so the guard has counted by the next
    // line. A second Stop with the same id finds nothing and answers false.
    EXPECT_TRUE(scheduler.Stop(id));
    EXPECT_EQ(destroyed, 1);
    Frame();
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(scheduler.Stop(id));
    EXPECT_FALSE(scheduler.IsRunning(id));
}

// The id is taken by reference because it is known only once Start has returned. The first yield
// puts off the Stop until then; without it the routine would stop id 0. A running coroutine's
// frame cannot be destroyed, so it goes at the next suspension.
Coro StopsItself(CoroScheduler& scheduler, Coro::Id& self, int& destroyed, int& steps)
{
    FrameGuard guard { &destroyed };
    co_yield NextFrame {};
    ++steps;
    scheduler.Stop(self);
    co_yield NextFrame {};
    ++steps; // never reached
}

TEST_F(SchedulerTest, RoutineCanStopItselfAndItsFrameGoesOnceItSuspends)
{
    Coro::Id self = 0;
    self = scheduler.Start(StopsItself(scheduler, self, destroyed, steps));
    Frame();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(destroyed, 1);
    Frame();
    EXPECT_EQ(steps, 1);
}

TEST_F(SchedulerTest, StopAllEndsOnlyTheOwnersRoutines)
{
    int owner_a = 0;
    int owner_b = 0;
    int steps_a = 0;
    // Owners are told apart by address, and the values of these ints play no part. The two stopped
    // routines keep their one step each, 2 together, while the other owner's routine reaches 2 by
    // itself.
    scheduler.Start(Guarded(destroyed, steps_a), &owner_a);
    scheduler.Start(Guarded(destroyed, steps_a), &owner_a);
    scheduler.Start(Guarded(destroyed, steps), &owner_b);
    scheduler.StopAll(&owner_a);
    EXPECT_EQ(destroyed, 2);
    Frame();
    EXPECT_EQ(steps_a, 2);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(scheduler.RunningCount(), 1u);
}

Coro Fails(int64_t& frame)
{
    co_yield NextFrame {};
    if (frame >= 2) throw std::runtime_error("routine failed");
}

TEST_F(SchedulerTest, FailureReachesTheFrameLoopAndOnlyTheFailingRoutineEnds)
{
    Coro::Id failing = scheduler.Start(Fails(frame));
    Coro::Id healthy = scheduler.Start(Guarded(destroyed, steps));
    // The failing routine was started first and throws in frame 2, which cuts the pass short
    // before the healthy one gets its turn.
    EXPECT_THROW(Frame(), std::runtime_error);
    EXPECT_FALSE(scheduler.IsRunning(failing));
    EXPECT_TRUE(scheduler.IsRunning(healthy));
    Frame();
    EXPECT_EQ(steps, 2); // skipped in the frame of the failure, resumed in the next
}

Coro StartsAnother(CoroScheduler& scheduler, std::vector<std::string>& log, int64_t& frame)
{
    co_yield NextFrame {};
    scheduler.Start(Steps(log, frame, Waits(NextFrame {})));
}

TEST_F(SchedulerTest, RoutineStartedWhileRoutinesResumeWaitsForTheNextFrame)
{
    // The new routine's first step runs at once in frame 2, in the middle of the resuming pass.
    // Its wait is then due in frame 3 and is not picked up by the pass still going on.
    scheduler.Start(StartsAnother(scheduler, log, frame));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string> { "start@2" }));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string> { "start@2", "resumed@3" }));
}

TEST(CoroTest, ManualSteppingReportsTheYieldedWaitsAndTheEnd)
{
    std::vector<std::string> log;
    int64_t frame = 0;
    Coro coro = Steps(log, frame, Waits(Seconds { 2.0f }, NextFrame {}));
    EXPECT_TRUE(log.empty()); // nothing runs before the first step
    // True means that a wait is ready in Current, false that the body has ended. Asking again
    // after the end is allowed and stays false.
    ASSERT_TRUE(coro.MoveNext());
    ASSERT_TRUE(std::holds_alternative<Seconds>(coro.Current()));
    EXPECT_EQ(std::get<Seconds>(coro.Current()).seconds, 2.0f);
    ASSERT_TRUE(coro.MoveNext());
    EXPECT_TRUE(std::holds_alternative<NextFrame>(coro.Current()));
    EXPECT_FALSE(coro.MoveNext());
    EXPECT_TRUE(coro.Done());
    EXPECT_FALSE(coro.MoveNext());
}

TEST(CoroTest, FailureIsRethrownByMoveNextAndEndsTheRoutine)
{
    int64_t frame = 5;
    Coro coro = Fails(frame);
    ASSERT_TRUE(coro.MoveNext());
    EXPECT_THROW(coro.MoveNext(), std::runtime_error);
    EXPECT_TRUE(coro.Done());
}

} // namespace
} // namespace eng
