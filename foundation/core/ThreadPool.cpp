/*
 * Hands jobs from the adding threads to the workers through a locked list and a semaphore that
 * tells workers when an entry is ready. Each worker waits on the semaphore, takes the front entry,
 * runs it outside the lock, then signals its end so that Wait can look again. Shutdown takes the
 * same path, with one sentinel per worker queued behind the remaining jobs.
 */
#include "foundation/core/ThreadPool.h"

#include "foundation/core/Log.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace korvun::engine {

// hardware_concurrency may answer 0 when the number is unknown; the pool then gets one worker.
ThreadPool::ThreadPool()
    : ThreadPool(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
{
}

ThreadPool::ThreadPool(int thread_count)
    : m_threads(std::max(1, thread_count))
{
    m_workers.reserve(static_cast<size_t>(m_threads));
    for (int i = 0; i < m_threads; ++i)
        m_workers.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool()
{
    Dispose();
}

void ThreadPool::Append(Entry entry)
{
    {
        // The append is locked: workers read the list while it grows.
        std::lock_guard lock(condition);
        if (static_cast<std::ptrdiff_t>(jobs.size()) >= kMaxWaitingJobs)
            throw std::length_error(
                "ThreadPool: " + std::to_string(jobs.size()) + " jobs are already waiting for a worker");
        jobs.push_back(std::move(entry));
        ++m_added;
    }
    // Released only after the push, so a worker that gets past acquire finds an entry waiting.
    waitingThreads.release();
}

void ThreadPool::Add(Job job)
{
    {
        std::lock_guard lock(condition);
        if (m_disposed) throw std::logic_error("ThreadPool: job added after Dispose");
    }
    Append(Entry { std::move(job), false });
}

void ThreadPool::WorkerLoop()
{
    for (;;) {
        waitingThreads.acquire();
        Entry taken;
        {
            std::lock_guard lock(condition);
            // Counted under the same lock as the removal; otherwise Wait could see an empty list
            // and busy at 0 while a job is in a worker's hands.
            ++busy;
            taken = std::move(jobs.front());
            jobs.pop_front();
        }
        if (taken.job) {
            try {
                taken.job();
            } catch (const std::exception& e) {
                // A failing job must not take its worker down, nor leave busy counted for ever.
                Log::Exception(e, "A thread pool job failed: {0}", e.what());
            } catch (...) {
                Log::Error("A thread pool job failed with an unknown exception.");
            }
            taken.job = nullptr; // what the job holds goes now, not with the next job
        }
        {
            std::lock_guard lock(condition);
            --busy;
        }
        m_job_ended.notify_all();
        if (taken.sentinel) return;
    }
}

void ThreadPool::Wait()
{
    std::unique_lock lock(condition);
    m_job_ended.wait(lock, [this] { return busy == 0 && jobs.empty(); });
}

void ThreadPool::Dispose()
{
    {
        std::lock_guard lock(condition);
        if (m_disposed) return;
        m_disposed = true;
    }
    // Each worker returns after one sentinel, so there must be as many as workers. They go
    // straight to Append because Add now refuses jobs.
    for (int i = 0; i < m_threads; ++i)
        Append(Entry { nullptr, true });
    Wait();
    for (std::thread& worker : m_workers)
        worker.join();
    m_workers.clear();
}

size_t ThreadPool::JobCount() const
{
    std::lock_guard lock(condition);
    return m_added;
}

int ThreadPool::Busy() const
{
    std::lock_guard lock(condition);
    return busy;
}

} // namespace korvun::engine
