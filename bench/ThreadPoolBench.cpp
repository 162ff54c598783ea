#include "foundation/core/ThreadPool.h"

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

using korvun::engine::ThreadPool;

/// The cost of handing small jobs to the workers and waiting for them, per batch of 64.
void ThreadPoolBatchOfSmallJobs(benchmark::State& state)
{
    ThreadPool pool(static_cast<int>(state.range(0)));
    std::atomic<int64_t> sum { 0 };
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i)
            pool.Add([&sum, i] { sum += i; });
        pool.Wait();
    }
    benchmark::DoNotOptimize(sum.load());
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(ThreadPoolBatchOfSmallJobs)->Arg(1)->Arg(4);

} // namespace
