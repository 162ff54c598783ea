// The per-frame trackers: the frame-rate average takes one value every frame over a window of 500, and bit sets
// answer membership of perks, scenarios and once-identifiers; both must stay constant time per call.

#include "foundation/core/DynBitSet.h"
#include "foundation/core/MovingAverage.h"
#include "foundation/core/Rand.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korvun::engine;

void MovingAverageAddWithExtremes(benchmark::State& state)
{
    MovingAverage average(static_cast<int32_t>(state.range(0)));
    Rand rng(7);
    average.Add(30);
    (void)average.Min();
    for (auto _ : state) {
        average.Add(rng.RandomFloat(20, 70));
        benchmark::DoNotOptimize(average.Get());
    }
}
BENCHMARK(MovingAverageAddWithExtremes)->Arg(25)->Arg(500)->Arg(5000);

void BitSetSetAndGet(benchmark::State& state)
{
    DynBitSet set;
    const auto size = static_cast<int32_t>(state.range(0));
    int32_t i = 0;
    for (auto _ : state) {
        set.Set(i, (i & 3) == 0);
        benchmark::DoNotOptimize(set.Get((i * 7) % size));
        i = (i + 1) % size;
    }
}
BENCHMARK(BitSetSetAndGet)->Arg(64)->Arg(4096)->Arg(1 << 20);

} // namespace
