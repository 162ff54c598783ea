#include "foundation/core/RoutineRunner.h"

#include "foundation/core/Log.h"
#include "foundation/core/Singleton.h"

#include <utility>

namespace korvun::engine {

namespace {
eng::Coro OneStep(RoutineRunner::Job action)
{
    action();
    co_yield eng::NextFrame {};
}
} // namespace

RoutineRunner::Queue& RoutineRunner::JobQueue()
{
    static Queue s_queue;
    return s_queue;
}

bool& RoutineRunner::KeepRunningFlag()
{
    static bool s_keep_running = false; // false until a runner exists
    return s_keep_running;
}

bool RoutineRunner::keepRunning()
{
    return KeepRunningFlag();
}

void RoutineRunner::SetKeepRunning(bool keep_running)
{
    KeepRunningFlag() = keep_running;
}

size_t RoutineRunner::QueuedJobCount()
{
    Queue& queue = JobQueue();
    std::lock_guard lock(queue.mutex);
    return queue.jobQueue.size();
}

void RoutineRunner::StartOn(
    RoutineRunner& runner, const std::shared_ptr<eng::Coro>& routine, const std::shared_ptr<RoutineTicket>& ticket)
{
    if (ticket->m_stopped) return;
    ticket->m_id = runner.StartCoro(std::move(*routine));
}

std::shared_ptr<RoutineTicket> RoutineRunner::Start(eng::Coro routine)
{
    auto ticket = std::make_shared<RoutineTicket>();
    auto held = std::make_shared<eng::Coro>(std::move(routine)); // jobs are copyable; the routine is not
    if (RoutineRunner* runner = Singleton<RoutineRunner>::TryInstance()) {
        StartOn(*runner, held, ticket);
        return ticket;
    }
    StartMainThread([held, ticket] {
        if (RoutineRunner* runner = Singleton<RoutineRunner>::TryInstance()) StartOn(*runner, held, ticket);
    });
    return ticket;
}

std::shared_ptr<RoutineTicket> RoutineRunner::Start(Job action)
{
    return Start(OneStep(std::move(action)));
}

void RoutineRunner::StartMainThread(Job action)
{
    Queue& queue = JobQueue();
    std::lock_guard lock(queue.mutex);
    queue.jobQueue.push_back(std::move(action));
}

void RoutineRunner::Stop(const std::shared_ptr<RoutineTicket>& routine)
{
    if (!routine) return;
    auto stop_on = [routine](RoutineRunner& runner) {
        if (routine->m_id != 0)
            runner.StopCoro(routine->m_id);
        else
            routine->m_stopped = true;
    };
    if (RoutineRunner* runner = Singleton<RoutineRunner>::TryInstance()) {
        stop_on(*runner);
        return;
    }
    StartMainThread([stop_on] {
        if (RoutineRunner* runner = Singleton<RoutineRunner>::TryInstance()) stop_on(*runner);
    });
}

void RoutineRunner::AbortAll()
{
    Log::Info("Aborting all routines, those running, and those starting in the future.");
    {
        Queue& queue = JobQueue();
        std::lock_guard lock(queue.mutex);
        queue.jobQueue.clear();
    }
    SetKeepRunning(false);
    // Only a runner that already lives: making one here would set keepRunning again and undo the abort.
    if (RoutineRunner* runner = Singleton<RoutineRunner>::TryLiveInstance()) runner->StopAllCoros();
}

void RoutineRunner::OnCreated()
{
    SetKeepRunning(true);
}

void RoutineRunner::OnFrame()
{
    DrainJobs();
}

void RoutineRunner::DrainJobs()
{
    Queue& queue = JobQueue();
    std::unique_lock lock(queue.mutex);
    if (queue.jobQueue.empty()) return;
    size_t ran = 0;
    try {
        // By index: a job may append to the queue, and what it appends runs in this same pass.
        while (ran < queue.jobQueue.size()) {
            Log::Info("Executing item from RoutineRunner jobQueue.");
            Job job = std::move(queue.jobQueue[ran]);
            ++ran;
            job();
        }
    } catch (...) {
        // The jobs that ran (the failing one included) must not run again next frame; the rest wait for it.
        queue.jobQueue.erase(queue.jobQueue.begin(), queue.jobQueue.begin() + static_cast<std::ptrdiff_t>(ran));
        lock.unlock();
        throw;
    }
    queue.jobQueue.clear();
}

} // namespace korvun::engine
