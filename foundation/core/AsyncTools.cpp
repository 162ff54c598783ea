#include "foundation/core/AsyncTools.h"

#include "foundation/core/ThreadPool.h"

namespace korvun::engine {

void AsyncTools::RunOnWorker(std::function<void()> job)
{
    // Scenario files are read and written here; two workers keep one slow disk from holding up the other task.
    static ThreadPool s_workers(2);
    s_workers.Add(std::move(job));
}

} // namespace korvun::engine
