/*
 * Runs real worker threads through a pool: jobs are added, taken in order, waited for and finally
 * ended by Dispose. Wait is the meeting point that lets the test thread read what the jobs wrote,
 * so results are checked after it. Latches hold workers in place where a test needs jobs to be
 * still waiting. The fixture fixes the loggers before any worker can log.
 */
#include "foundation/core/ThreadPool.h"

#include "eng/core/Console.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace korvun::engine {
namespace {

using com::korvunworks::foundation::FoundationServices;

// Kept outside the test so that the job which writes it captures nothing but the shared buffer
// whose release is being checked.
std::atomic<size_t> job_result { 0 };

class ThreadPoolTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_previous = FoundationServices::Replace(nullptr);
        Log::ForgetLoggers();
        Log::loggers(); // fixed here, on the test's thread, before any worker logs
    }
    void TearDown() override
    {
        Log::ForgetLoggers();
        FoundationServices::Replace(std::move(m_previous));
    }

    eng::ConsoleCapture console;
    std::unique_ptr<FoundationServices> m_previous;
};

TEST_F(ThreadPoolTest, WaitReturnsOnceEveryAddedJobHasRun)
{
    ThreadPool pool(4);
    std::mutex mutex;
    std::set<int> ran;
    std::set<std::thread::id> workers;
    for (int i = 0; i < 10; ++i)
        pool.Add([&, i] {
            // The pause is taken before the lock, so jobs can overlap on the four workers and Wait
            // has something to wait for.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            std::lock_guard lock(mutex);
            ran.insert(i);
            workers.insert(std::this_thread::get_id());
        });
    pool.Wait();
    EXPECT_EQ(ran.size(), 10u);
    EXPECT_EQ(pool.Busy(), 0);
    // The waiting thread does not help with the jobs; they run on workers only.
    EXPECT_EQ(workers.count(std::this_thread::get_id()), 0u);
}

TEST_F(ThreadPoolTest, OneWorkerTakesJobsStrictlyInAddingOrder)
{
    ThreadPool pool(1);
    std::vector<int> order; // one worker: no lock needed beyond Wait's
    for (int i = 0; i < 50; ++i)
        pool.Add([&order, i] { order.push_back(i); });
    pool.Wait();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[static_cast<size_t>(i)], i);
}

TEST_F(ThreadPoolTest, WaitOnAPoolWithoutJobsReturnsAtOnce)
{
    ThreadPool pool(2);
    pool.Wait();
    EXPECT_EQ(pool.JobCount(), 0u);
}

TEST_F(ThreadPoolTest, DisposeRunsThePendingJobsThenEndsTheWorkers)
{
    std::atomic<int> ran { 0 };
    // Both workers block here, so the third job is still waiting when Dispose begins. Another
    // thread opens the latch because Dispose keeps this one until the jobs are done.
    std::latch release(1);
    ThreadPool pool(2);
    for (int i = 0; i < 3; ++i)
        pool.Add([&] {
            release.wait();
            ++ran;
        });
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release.count_down();
    });
    pool.Dispose();
    releaser.join();
    EXPECT_EQ(ran.load(), 3);
    EXPECT_EQ(pool.JobCount(), 3u + 2u); // one end-of-run job per worker
    EXPECT_EQ(pool.Busy(), 0);
    // After disposal there are no workers left, so adding is refused with an exception instead of
    // queuing a job that could not run.
    EXPECT_THROW(pool.Add([] {}), std::logic_error);
    pool.Dispose(); // a second disposal has nothing to do
}

TEST_F(ThreadPoolTest, TheJobCountGrowsByOnePerJobForGood)
{
    ThreadPool pool(2);
    for (int round = 1; round <= 3; ++round) {
        for (int i = 0; i < 4; ++i)
            pool.Add([] {});
        pool.Wait();
        // The count covers finished jobs as well, and so reads 4, 8 and 12 after the three rounds.
        EXPECT_EQ(pool.JobCount(), static_cast<size_t>(4 * round));
    }
}

TEST_F(ThreadPoolTest, WhatAJobHoldsIsReleasedOnceItHasRun)
{
    ThreadPool pool(2);
    auto chunk = std::make_shared<std::vector<char>>(1024);
    pool.Add([chunk] { job_result = chunk->size(); });
    pool.Wait();
    // Only the test's own pointer is left, so the job's copy is destroyed before Wait returns, not
    // merely run.
    EXPECT_EQ(chunk.use_count(), 1);
}

TEST_F(ThreadPoolTest, ArgumentsAreBoundIntoTheJob)
{
    ThreadPool pool(2);
    std::atomic<int> total { 0 };
    pool.Add([&](int a) { total += a; }, 1);
    pool.Add([&](int a, int b) { total += a * b; }, 2, 3);
    pool.Add([&](int a, int b, const std::string& c) { total += a + b + static_cast<int>(c.size()); }, 4, 5,
        std::string("abc"));
    pool.Wait();
    EXPECT_EQ(total.load(), 1 + 6 + 12);
}

TEST_F(ThreadPoolTest, AFailingJobIsLoggedAndThePoolGoesOn)
{
    ThreadPool pool(1);
    std::atomic<bool> later_ran { false };
    // With a single worker, the later job can run only if that same thread survives the exception.
    pool.Add([] { throw std::runtime_error("job broke"); });
    pool.Add([&] { later_ran = true; });
    pool.Wait();
    EXPECT_TRUE(later_ran.load());
    std::vector<std::string> lines = console.Texts();
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[0000] Exception: A thread pool job failed: job broke");
}

TEST_F(ThreadPoolTest, AddingBeyondTheWaitingLimitFailsInTheCaller)
{
    ThreadPool pool(1);
    std::latch started(1);
    std::latch release(1);
    pool.Add([&] {
        started.count_down();
        release.wait();
    });
    // Without this, the first job might still be in the queue and take one of the waiting places,
    // and the limit would be reached one job early.
    started.wait(); // the first job is taken: everything added now waits
    for (std::ptrdiff_t i = 0; i < ThreadPool::kMaxWaitingJobs; ++i)
        pool.Add([] {});
    EXPECT_THROW(pool.Add([] {}), std::length_error);
    // The worker must be let go before Wait, which would otherwise never return.
    release.count_down();
    pool.Wait();
    // The waiting jobs plus the one that was running. The refused job is not counted.
    EXPECT_EQ(pool.JobCount(), static_cast<size_t>(ThreadPool::kMaxWaitingJobs) + 1u);
}

} // namespace
} // namespace korvun::engine
