/*
 * Times single draws from the random generator, and the cost of reseeding it, with each benchmark
 * owning a generator that starts from a fixed seed, so its starting state is the same on every
 * run.
 */
#include "foundation/core/Rand.h"

#include <benchmark/benchmark.h>

namespace {

using korvun::engine::Rand;

void BM_RandRandomInt(benchmark::State& state)
{
    Rand rng(42);
    for (auto _ : state)
        benchmark::DoNotOptimize(rng.RandomInt(0, 1000));
}
BENCHMARK(BM_RandRandomInt);

void BM_RandRandomFloat(benchmark::State& state)
{
    Rand rng(42);
    for (auto _ : state)
        benchmark::DoNotOptimize(rng.RandomFloat(0.0f, 1.0f));
}
BENCHMARK(BM_RandRandomFloat);

void BM_RandRandomLong(benchmark::State& state)
{
    Rand rng(42);
    for (auto _ : state)
        benchmark::DoNotOptimize(rng.RandomLong());
}
BENCHMARK(BM_RandRandomLong);

void BM_RandNextNormal(benchmark::State& state)
{
    Rand rng(42);
    for (auto _ : state)
        benchmark::DoNotOptimize(rng.NextNormal(0.0f, 10.0f, 2.0f));
}
BENCHMARK(BM_RandNextNormal);

void BM_RandSeed(benchmark::State& state)
{
    Rand rng(0);
    int32_t seed = 0;
    for (auto _ : state) {
        // The seed differs on every pass, beginning at 1, and the state is read back afterwards so
        // that the compiler can't drop the seeding as unused work.
        rng.Seed(++seed);
        benchmark::DoNotOptimize(rng.GetState());
    }
}
BENCHMARK(BM_RandSeed);

/// Through the interface, as every caller that is handed an IRand draws.
void BM_IRandChance(benchmark::State& state)
{
    Rand rng(42);
    korvun::engine::IRand& generator = rng;
    for (auto _ : state)
        benchmark::DoNotOptimize(generator.Chance(0.3f));
}
BENCHMARK(BM_IRandChance);

} // namespace

BENCHMARK_MAIN();
