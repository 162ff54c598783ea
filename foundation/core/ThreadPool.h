#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <semaphore>
#include <thread>
#include <tuple>
#include <vector>

namespace korvun::engine {

/// Runs jobs on a fixed set of worker threads, taken strictly in the order they were added (a job may finish
/// after a later one, since workers run side by side). Wait returns once every added job has run; Dispose (or
/// destruction) lets the workers finish what was added and ends them. Jobs return nothing: work that must then
/// act on the main thread posts itself through RoutineRunner::StartMainThread.
class ThreadPool {
public:
    using Job = std::function<void()>;

    /// The most added jobs that may wait for a worker at once.
    static constexpr std::ptrdiff_t kMaxWaitingJobs = 10000;

    /// One worker per processor.
    ThreadPool();
    explicit ThreadPool(int threads);
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;
    ~ThreadPool();

    /// Appends the job. Throws std::length_error when kMaxWaitingJobs jobs already wait, std::logic_error after
    /// Dispose.
    void Add(Job job);
    /// Binds the operation to one, two or three arguments (copied) and adds that job.
    template <class F, class... A>
    requires(sizeof...(A) >= 1 && sizeof...(A) <= 3 && std::invocable<F&, A&...>) void Add(F job, A... args)
    {
        Add(Job([job = std::move(job), arguments = std::make_tuple(std::move(args)...)]() mutable {
            std::apply(job, arguments);
        }));
    }

    /// Returns when no job is running and every added job has been taken.
    void Wait();
    /// Lets every job added so far run, then ends the workers and joins them.
    void Dispose();

    int threads() const { return m_threads; }
    /// Jobs ever added, the workers' end-of-run jobs included.
    size_t JobCount() const;
    /// Jobs running now.
    int Busy() const;

private:
    struct Entry {
        Job job;
        bool sentinel = false;
    };

    void Append(Entry entry);
    void WorkerLoop();

    std::counting_semaphore<kMaxWaitingJobs> waitingThreads { 0 };
    int busy = 0;
    /// The added jobs no worker has taken yet, in adding order. Taken jobs leave the list, so a long-lived pool
    /// does not hold every job it ever ran; the count of jobs ever added stays.
    std::deque<Entry> jobs;
    size_t m_added = 0; ///< Jobs ever added.
    const int m_threads;
    mutable std::mutex condition; ///< Guards busy, jobs and the added count.
    std::condition_variable m_job_ended;
    std::vector<std::thread> m_workers;
    bool m_disposed = false;
};

} // namespace korvun::engine
