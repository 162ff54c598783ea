#include "foundation/core/AsyncTools.h"

#include "foundation/core/Singleton.h"
#include "foundation/core/ThreadPool.h"

namespace korvun::engine {

void AsyncTools::RunOnWorker(std::function<void()> job)
{
    // The result comes back through the routine runner's job queue, which only a runner drains: one is made here,
    // on the calling main thread, where a screen that starts no routine of its own would otherwise never see it.
    Singleton<RoutineRunner>::TryInstance();
    // Scenario files are read and written here; two workers keep one slow disk from holding up the other task.
    static ThreadPool s_workers(2);
    s_workers.Add(std::move(job));
}

} // namespace korvun::engine
