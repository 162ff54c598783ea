#include "foundation/core/HashSet.h"
#include "foundation/core/Rand.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using korvun::engine::Rand;
using korvun::engine::Set;

/// Zone tags and selections: a few hundred members, churned by removals and re-additions.
void BM_SetAddRemoveChurn(benchmark::State& state)
{
    const auto size = static_cast<int32_t>(state.range(0));
    Set<int32_t> set;
    for (int32_t i = 0; i < size; ++i)
        set.Add(i);
    int32_t next = size;
    for (auto _ : state) {
        set.Remove(next - size);
        set.Add(next++);
    }
    benchmark::DoNotOptimize(set.Count());
}
BENCHMARK(BM_SetAddRemoveChurn)->Arg(64)->Arg(1024);

/// A walk in slot order, as saves and whole-set queries do.
void BM_SetEnumerate(benchmark::State& state)
{
    Set<int32_t> set;
    for (int32_t i = 0; i < state.range(0); ++i)
        set.Add(i * 3);
    for (int32_t i = 0; i < state.range(0); i += 4)
        set.Remove(i * 3);
    for (auto _ : state) {
        int64_t sum = 0;
        for (const int32_t item : set)
            sum += item;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SetEnumerate)->Arg(64)->Arg(1024);

/// Reservoir choice: one Chance draw per member.
void BM_SetRandom(benchmark::State& state)
{
    Set<std::string> set;
    for (int32_t i = 0; i < state.range(0); ++i)
        set.Add("zone_" + std::to_string(i));
    Rand rng(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(set.Random(rng));
}
BENCHMARK(BM_SetRandom)->Arg(16)->Arg(256);

/// Membership tests on text members.
void BM_SetContainsText(benchmark::State& state)
{
    Set<std::string> set;
    std::vector<std::string> probes;
    for (int32_t i = 0; i < state.range(0); ++i) {
        set.Add("tag_" + std::to_string(i));
        probes.push_back("tag_" + std::to_string(i * 2));
    }
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(set.Contains(probes[next]));
        next = (next + 1) % probes.size();
    }
}
BENCHMARK(BM_SetContainsText)->Arg(256);

} // namespace
