#pragma once

#include "eng/core/Script.h"
#include "eng/coro/Coro.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace korvun::engine {

/// A routine given to RoutineRunner::Start, to stop it later whether it has started yet or still waits in the
/// job queue.
class RoutineTicket {
public:
    eng::Coro::Id id() const { return m_id; }

private:
    friend class RoutineRunner;
    eng::Coro::Id m_id = 0; ///< 0 until the routine starts on the runner.
    bool m_stopped = false; ///< Stopped before it started: the queued start does nothing.
};

/// The one shared runner of routines (on an entity kept across scene loads) and of the main-thread job queue:
/// any thread may post a job, which runs on the main thread at the runner's next frame, after the jobs posted
/// before it. Everything else belongs to the main thread.
class RoutineRunner : public eng::Script {
public:
    using Job = std::function<void()>;

    /// Starts the routine on the runner at once (its first step runs now), or queues its start when no runner
    /// can be had (no engine running).
    static std::shared_ptr<RoutineTicket> Start(eng::Coro routine);
    /// A routine of one step that runs the action, started as above.
    static std::shared_ptr<RoutineTicket> Start(Job action);
    /// Queues the action for the main thread; safe from any thread.
    static void StartMainThread(Job action);
    /// Stops the routine at once on a live runner, else queues the stop.
    static void Stop(const std::shared_ptr<RoutineTicket>& routine);
    /// Clears the queue, refuses routine steps from now on (keepRunning false) and stops every routine on a live
    /// runner. A runner made afterwards lets routines run again.
    static void AbortAll();

    static bool keepRunning();
    static void SetKeepRunning(bool keep_running);

    /// The jobs waiting for the next drain (tests and diagnostics).
    static size_t QueuedJobCount();

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    struct Queue {
        std::deque<Job> jobQueue;
        std::recursive_mutex mutex; ///< Reentrant: a job on the main thread may post another job.
    };
    static Queue& JobQueue();
    static bool& KeepRunningFlag();
    static void StartOn(
        RoutineRunner& runner, const std::shared_ptr<eng::Coro>& routine, const std::shared_ptr<RoutineTicket>& ticket);
    void DrainJobs();
};

} // namespace korvun::engine
