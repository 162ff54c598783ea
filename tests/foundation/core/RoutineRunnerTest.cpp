/*
 * Plays posted jobs, coroutine routines, the restartable Routine wrapper and the Subject observer
 * list against a harness whose Step() advances frames. Jobs and starts go into a static queue;
 * with a live runner a start takes effect at once, while plain jobs posted through StartMainThread
 * wait for the next Step(). The queue and the keep-running flag outlive a single test, so the
 * fixture resets both around each one. A harness has to exist before the runner can be made, and
 * making the runner raises the flag that routines need to go on. Tests that compare the whole
 * console clear it just before the action whose lines they expect.
 */
#include "foundation/core/RoutineRunner.h"

#include "eng/core/Console.h"
#include "eng/core/Scene.h"
#include "eng/test/Harness.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/core/Log.h"
#include "foundation/core/Routine.h"
#include "foundation/core/Singleton.h"
#include "foundation/core/Subject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace korvun::engine {
namespace {

using com::korvunworks::foundation::FoundationServices;

// Compared as a whole line, prefix and level included. The runner logs it once for each job it
// takes, so counting it counts the jobs run.
constexpr const char* kExecuting = "[0000] Info: Executing item from RoutineRunner jobQueue.";

/// Logs go to the captured console; the job queue starts empty and the runner's flag down.
class RoutineRunnerTest : public testing::Test {
protected:
    // The services are swapped out before the loggers are forgotten, so that a logger made during
    // the test is not one left from the earlier set-up.
    void SetUp() override
    {
        m_previous = FoundationServices::Replace(nullptr);
        Log::ForgetLoggers();
        {
            // AbortAll logs a line of its own. This inner capture is there to keep it out of
            // `console`, and ends with the block.
            eng::ConsoleCapture quiet;
            RoutineRunner::AbortAll(); // empties the queue a previous test may have left
        }
        // AbortAll already leaves the flag down. Setting it here keeps the starting state plain,
        // so that a test which finds it raised knows the test itself raised it.
        RoutineRunner::SetKeepRunning(false);
    }
    void TearDown() override
    {
        {
            eng::ConsoleCapture quiet;
            // Jobs still queued may refer to locals of the test body, which are gone by now.
            // AbortAll drops them without running them, so no later frame can reach those locals.
            RoutineRunner::AbortAll();
        }
        Log::ForgetLoggers();
        // Hands ownership back. What the test had installed comes out as the return value and is
        // destroyed here.
        FoundationServices::Replace(std::move(m_previous));
    }
    // Counts lines equal to the text in full, not lines that merely contain it, and answers 0 when
    // there is none.
    int CountLines(const std::string& text) const
    {
        int count = 0;
        for (const std::string& line : console.Texts())
            if (line == text) ++count;
        return count;
    }

    eng::ConsoleCapture console;
    // Holds the services displaced by SetUp until TearDown puts them back. It is null if none were
    // installed.
    std::unique_ptr<FoundationServices> m_previous;
};

TEST_F(RoutineRunnerTest, TheSharedRunnerLivesOnAnEntityKeptAcrossLoads)
{
    eng::test::Harness harness;
    // The flag is down from SetUp and goes up when the runner is made. The other tests rely on
    // this: they call EnsureInstanceExists and never raise the flag themselves unless something
    // has lowered it.
    EXPECT_FALSE(RoutineRunner::keepRunning());
    RoutineRunner& runner = Singleton<RoutineRunner>::sharedInstance();
    EXPECT_TRUE(RoutineRunner::keepRunning());
    EXPECT_EQ(&Singleton<RoutineRunner>::sharedInstance(), &runner);
    EXPECT_EQ(runner.GetEntity().name, "Singleton<RoutineRunner>");
    EXPECT_EQ(&runner.GetEntity().GetScene(), &harness.GetScenes().KeptAcrossLoads());
}

TEST_F(RoutineRunnerTest, SingletonFindsAnInstanceAlreadyInTheScene)
{
    eng::test::Harness harness;
    eng::Entity& placed = eng::CreateEntity("Placed");
    // A runner added by hand takes the place of the one the singleton would make. The search by
    // name then proves that no second entity was created beside it.
    RoutineRunner& existing = placed.Add<RoutineRunner>();
    EXPECT_EQ(&Singleton<RoutineRunner>::sharedInstance(), &existing);
    EXPECT_EQ(harness.GetScenes().FindEntity("Singleton<RoutineRunner>"), nullptr);
}

TEST_F(RoutineRunnerTest, SingletonWithoutAnEngineHasNothingToGive)
{
    // The two accessors differ when nothing can be made: the Try form answers null, while
    // sharedInstance throws because it returns a reference.
    EXPECT_EQ(Singleton<RoutineRunner>::TryInstance(), nullptr);
    EXPECT_THROW(Singleton<RoutineRunner>::sharedInstance(), std::logic_error);
}

TEST_F(RoutineRunnerTest, JobsFromWorkerThreadsRunOnTheMainThreadAtTheNextFrameInOrder)
{
    eng::test::Harness harness;
    Singleton<RoutineRunner>::EnsureInstanceExists();
    const std::thread::id main_thread = std::this_thread::get_id();
    std::vector<std::string> ran;
    std::vector<std::thread::id> ran_on;
    // `name` is copied into the returned job because the parameter ends with this call. The two
    // vectors are taken by reference and need no lock, since jobs run on the main thread only.
    auto job = [&](std::string name) {
        return [&, name] {
            ran.push_back(name);
            ran_on.push_back(std::this_thread::get_id());
        };
    };
    RoutineRunner::StartMainThread(job("main"));
    std::thread worker([&] {
        RoutineRunner::StartMainThread(job("worker 1"));
        RoutineRunner::StartMainThread(job("worker 2"));
    });
    // Joining before the checks makes the count and order certain: "main" was queued before the
    // thread began, and both worker jobs are in the queue once it has ended.
    worker.join();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(RoutineRunner::QueuedJobCount(), 3u);

    harness.Step();
    EXPECT_EQ(ran, (std::vector<std::string> { "main", "worker 1", "worker 2" }));
    for (std::thread::id id : ran_on)
        EXPECT_EQ(id, main_thread);
    EXPECT_EQ(RoutineRunner::QueuedJobCount(), 0u);
    EXPECT_EQ(CountLines(kExecuting), 3);
}

TEST_F(RoutineRunnerTest, AJobPostedByAJobRunsInTheSamePass)
{
    eng::test::Harness harness;
    Singleton<RoutineRunner>::EnsureInstanceExists();
    std::vector<int> ran;
    // The first job appends to the queue while it is being emptied. The queue goes from [1, 2] to
    // [2, 3] after the first job, and the same pass goes on until nothing is left, which gives 1,
    // 2, 3. The second Step() shows that no job is kept for another run.
    RoutineRunner::StartMainThread([&] {
        ran.push_back(1);
        RoutineRunner::StartMainThread([&] { ran.push_back(3); });
    });
    RoutineRunner::StartMainThread([&] { ran.push_back(2); });
    harness.Step();
    EXPECT_EQ(ran, (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(RoutineRunner::QueuedJobCount(), 0u);
    harness.Step();
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(RoutineRunnerTest, AFailingJobReachesTheFrameLoopAndRunsNoJobTwice)
{
    eng::test::Harness harness;
    Singleton<RoutineRunner>::EnsureInstanceExists();
    std::vector<std::string> ran;
    RoutineRunner::StartMainThread([&] { ran.push_back("before"); });
    RoutineRunner::StartMainThread([&] {
        ran.push_back("failing");
        throw std::runtime_error("job failed");
    });
    RoutineRunner::StartMainThread([&] { ran.push_back("after"); });
    EXPECT_THROW(harness.Step(), std::runtime_error);
    // The failing job has left the queue although it threw, so of three jobs only "after" remains.
    // Were it still queued, the next Step() would throw again and "after" would never be reached.
    EXPECT_EQ(RoutineRunner::QueuedJobCount(), 1u);
    harness.Step();
    EXPECT_EQ(ran, (std::vector<std::string> { "before", "failing", "after" }));
}

TEST_F(RoutineRunnerTest, StartRunsTheFirstStepAtOnceOnALiveRunner)
{
    eng::test::Harness harness;
    int steps = 0;
    // A coroutine lambda reaches its captures through the closure object, not through a copy in
    // the coroutine. `counting` is therefore a named local that outlives the frames in which the
    // routine resumes.
    auto counting = [&]() -> eng::Coro {
        ++steps;
        co_yield eng::NextFrame {};
        ++steps;
    };
    std::shared_ptr<RoutineTicket> ticket = RoutineRunner::Start(counting());
    // Start runs the routine up to its first co_yield before it returns, so the count is 1 with no
    // frame stepped. The next frame resumes it for the second increment.
    EXPECT_EQ(steps, 1);
    EXPECT_NE(ticket->id(), 0u);
    harness.Step();
    EXPECT_EQ(steps, 2);

    bool acted = false;
    // A plain callable given to Start also runs at once on a live runner, unlike a job given to
    // StartMainThread, which waits for the frame.
    RoutineRunner::Start([&] { acted = true; });
    EXPECT_TRUE(acted);
}

TEST_F(RoutineRunnerTest, WithoutAnEngineStartsAndStopsWaitInTheQueue)
{
    int steps = 0;
    auto counting = [&]() -> eng::Coro {
        for (;;) {
            ++steps;
            co_yield eng::NextFrame {};
        }
    };
    std::shared_ptr<RoutineTicket> started = RoutineRunner::Start(counting());
    std::shared_ptr<RoutineTicket> stopped_soon = RoutineRunner::Start(counting());
    // With no runner, the stop is queued behind the start it belongs to, so it cannot overtake it.
    // The three waiting entries are two starts and one stop.
    RoutineRunner::Stop(stopped_soon);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(RoutineRunner::QueuedJobCount(), 3u);

    eng::test::Harness harness;
    // The queue is emptied by a runner, so one must exist before the frame is stepped. Making it
    // also raises the flag.
    Singleton<RoutineRunner>::EnsureInstanceExists();
    harness.Step(); // in queue order: both start (a first step each), then the second stops
    EXPECT_EQ(steps, 2);
    EXPECT_NE(started->id(), 0u);
    harness.Step();
    EXPECT_EQ(steps, 3); // only the first goes on
    // With a live runner the stop no longer waits in the queue: two more frames add no step.
    RoutineRunner::Stop(started);
    harness.Step(2);
    EXPECT_EQ(steps, 3);
}

TEST_F(RoutineRunnerTest, AbortAllClearsTheQueueAndStopsRunningRoutines)
{
    eng::test::Harness harness;
    Singleton<RoutineRunner>::EnsureInstanceExists();
    int steps = 0;
    RoutineRunner::Start([&]() -> eng::Coro {
        for (;;) {
            ++steps;
            co_yield eng::NextFrame {};
        }
    }());
    bool queued_ran = false;
    RoutineRunner::StartMainThread([&] { queued_ran = true; });
    // Drops what the start may have logged, so that the comparison below sees AbortAll's line
    // alone.
    console.Clear();
    RoutineRunner::AbortAll();
    harness.Step(2);
    // The single step is the one taken inside Start. AbortAll ends the routine before a frame can
    // resume it, and the queued job is discarded, not run.
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(queued_ran);
    EXPECT_FALSE(RoutineRunner::keepRunning());
    EXPECT_EQ(console.Texts(),
        (std::vector<std::string> {
            "[0000] Info: Aborting all routines, those running, and those starting in the future." }));
}

TEST_F(RoutineRunnerTest, AbortAllWithoutARunnerMakesNoneAndKeepsRoutinesRefused)
{
    eng::test::Harness harness;
    // No runner exists to raise the flag, so it is raised by hand. Otherwise the final check would
    // pass without AbortAll having done anything.
    RoutineRunner::SetKeepRunning(true);
    RoutineRunner::AbortAll();
    EXPECT_EQ(Singleton<RoutineRunner>::TryLiveInstance(), nullptr);
    EXPECT_FALSE(RoutineRunner::keepRunning());
}

/// A routine that records each of its steps and then waits for the next frame, `length` times.
class RecordedSteps {
public:
    // The numbers are copied into the coroutine but `this` is only a pointer, so the recorder must
    // outlive its routines; the tests declare it before the Routine for that reason. Serial 2 at i
    // = 0 records 200. A routine of length n needs n + 1 resumptions, the last one only to find
    // the loop finished.
    eng::Coro Make(int serial, int length)
    {
        for (int i = 0; i < length; ++i) {
            steps.push_back(serial * 100 + i);
            co_yield eng::NextFrame {};
        }
    }
    /// Each call makes a fresh routine, numbered from 1 (its steps record 100, 101, ... then 200, ...).
    Routine::RoutineGetter Getter(int length)
    {
        // `made` goes up when the getter is called, not when the first step runs, so it also
        // counts a routine that is ended before recording anything.
        return [this, length] { return Make(++made, length); };
    }

    int made = 0;
    std::vector<int> steps;
};

TEST_F(RoutineRunnerTest, RoutineStepsItsFreshRoutineOnceAFrameUntilItEnds)
{
    eng::test::Harness harness;
    Singleton<RoutineRunner>::EnsureInstanceExists();
    RecordedSteps recorded;
    Routine routine(recorded.Getter(2), true);
    EXPECT_TRUE(routine.IsRunning());
    EXPECT_EQ(recorded.made, 1);
    EXPECT_TRUE(recorded.steps.empty()); // the fresh routine's first step comes one frame later
    harness.Step();
    EXPECT_EQ(recorded.steps, (std::vector<int> { 100 }));
    harness.Step();
    EXPECT_EQ(recorded.steps, (std::vector<int> { 100, 101 }));
    EXPECT_TRUE(routine.IsRunning());
    // The third frame resumes the routine after its second wait. The loop is over, no step is
    // recorded, and only now does it stop running.
    harness.Step();
    EXPECT_FALSE(routine.IsRunning());

    routine.Start(); // idle again: a fresh routine
    harness.Step();
    EXPECT_EQ(recorded.made, 2);
    EXPECT_EQ(recorded.steps.back(), 200);
}

TEST_F(RoutineRunnerTest, StopThenStartBeforeTheNextResumptionEndsTheRoutine)
{
    eng::test::Harness harness;
    Singleton<RoutineRunner>::EnsureInstanceExists();
    RecordedSteps recorded;
    Routine routine(recorded.Getter(10), false);
    EXPECT_FALSE(routine.IsRunning());
    routine.Start();
    harness.Step();
    // Stop lowers IsRunning at once, but the coroutine behind it lives until its next resumption.
    // A Start in that gap neither revives it nor makes a new one, so `made` stays 1 and nothing
    // after 100 is recorded. Once a frame has passed, Start makes routine 2.
    routine.Stop();
    EXPECT_FALSE(routine.IsRunning());
    routine.Start(); // the step is still alive: nothing happens
    harness.Step();
    EXPECT_EQ(recorded.made, 1);
    EXPECT_EQ(recorded.steps, (std::vector<int> { 100 }));
    harness.Step(2);
    EXPECT_EQ(recorded.steps.size(), 1u);
    routine.Start();
    EXPECT_TRUE(routine.IsRunning());
    EXPECT_EQ(recorded.made, 2);
}

TEST_F(RoutineRunnerTest, ARoutineStartedAfterAbortAllEndsAtItsFirstResumption)
{
    eng::test::Harness harness;
    Singleton<RoutineRunner>::EnsureInstanceExists();
    // Leaves the runner in place but the flag down, which is the state under test.
    RoutineRunner::AbortAll();
    console.Clear();
    RecordedSteps recorded;
    Routine routine(recorded.Getter(3), true);
    harness.Step();
    // The getter has been called, but the flag is checked before the inner routine's first step.
    // Markpoint #1 is that early exit; the restart below therefore records 200, not 100.
    EXPECT_TRUE(recorded.steps.empty());
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(console.Texts(), (std::vector<std::string> { "[0000] Info: Explicitly aborting routine. Markpoint #1" }));

    RoutineRunner::SetKeepRunning(true);
    routine.Start();
    harness.Step();
    EXPECT_EQ(recorded.steps, (std::vector<int> { 200 }));
}

TEST_F(RoutineRunnerTest, ARunningRoutineRefusedLaterStopsAtMarkpointTwo)
{
    eng::test::Harness harness;
    Singleton<RoutineRunner>::EnsureInstanceExists();
    RecordedSteps recorded;
    Routine routine(recorded.Getter(5), true);
    harness.Step(2);
    // Two steps are already recorded, so the refusal is met after a wait between steps. That exit
    // logs Markpoint #2 instead of #1.
    RoutineRunner::SetKeepRunning(false);
    console.Clear();
    harness.Step();
    EXPECT_EQ(recorded.steps, (std::vector<int> { 100, 101 }));
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_EQ(console.Texts(), (std::vector<std::string> { "[0000] Info: Explicitly aborting routine. Markpoint #2" }));
}

TEST_F(RoutineRunnerTest, RoutineWaitsAsItsInnerRoutineAsks)
{
    eng::test::Harness harness; // 60 frames a second
    Singleton<RoutineRunner>::EnsureInstanceExists();
    int64_t resumed_at = -1;
    Routine routine(
        [&]() -> eng::Coro {
            co_yield eng::Seconds { 0.1f };
            resumed_at = eng::Time::frameCount();
        },
        true);
    // 0.1 seconds are 6 frames at 60 a second. Five frames are too few for the wait to end; ten
    // more are ample. The range 6 to 9 leaves room for the frame on which the wait begins and for
    // rounding.
    harness.Step(5);
    EXPECT_EQ(resumed_at, -1);
    harness.Step(10);
    EXPECT_GE(resumed_at, 6);
    EXPECT_LE(resumed_at, 9);
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(RoutineRunnerTest, AFailingInnerRoutineLeavesTheRoutineStartable)
{
    eng::test::Harness harness;
    Singleton<RoutineRunner>::EnsureInstanceExists();
    bool fail = true;
    Routine routine(
        [&]() -> eng::Coro {
            if (fail) throw std::runtime_error("inner failed");
            co_yield eng::NextFrame {};
        },
        true);
    EXPECT_THROW(harness.Step(), std::runtime_error);
    // The exception leaves through Step(), yet the routine must count as ended. If it still
    // counted as running, the Start below would do nothing.
    EXPECT_FALSE(routine.IsRunning());
    fail = false;
    routine.Start();
    EXPECT_TRUE(routine.IsRunning());
}

// Several observers write to one shared log, so the entries show the order between them. The log
// is held by reference and must outlive them.
class RecordingObserver : public IObserver {
public:
    RecordingObserver(std::vector<std::string>& log, std::string name)
        : m_log(log)
        , m_name(std::move(name))
    {
    }
    void OnNotify(const std::string& id) override { m_log.push_back(m_name + ":" + id); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

TEST_F(RoutineRunnerTest, SubjectNotifiesInSubscriptionOrderAndRefusesDuplicates)
{
    std::vector<std::string> notified;
    auto first = std::make_shared<RecordingObserver>(notified, "first");
    auto second = std::make_shared<RecordingObserver>(notified, "second");
    Subject subject;
    subject.Subscribe(first);
    subject.Subscribe(second);
    // The repeated subscription is refused with one warning and leaves the count at 2. Otherwise
    // "first:turn" would appear twice.
    subject.Subscribe(first);
    EXPECT_EQ(subject.ObserverCount(), 2u);
    EXPECT_EQ(CountLines("[0000] Warning: Attempted to add duplicate observer to Subject"), 1);

    subject.Notify("turn");
    subject.Unsubscribe(first);
    subject.Unsubscribe(first); // absent: ignored
    subject.Notify("quarter");
    // The test held the only owning pointer, so the subject does not keep its observers alive.
    // `second` is still subscribed here, and Notify passes over it.
    second.reset(); // gone: skipped
    subject.Notify("ignored");
    EXPECT_EQ(notified, (std::vector<std::string> { "first:turn", "second:turn", "second:quarter" }));
}

} // namespace
} // namespace korvun::engine
