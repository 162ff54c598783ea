#include "foundation/core/RandomPicker.h"

#include <benchmark/benchmark.h>

namespace {

using korvun::engine::Rand;
using korvun::engine::RandomPicker;

RandomPicker<int32_t> FilledPicker(Rand& rng, int32_t entries)
{
    RandomPicker<int32_t> picker(rng);
    for (int32_t i = 0; i < entries; ++i)
        picker.Add(i, static_cast<float>(1 + i % 7));
    return picker;
}

/// One weighted draw over the given number of entries (a zone or perk list is tens; hexes are hundreds).
void BM_RandomPickerPick(benchmark::State& state)
{
    Rand rng(7);
    RandomPicker<int32_t> picker = FilledPicker(rng, static_cast<int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(picker.Pick());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RandomPickerPick)->RangeMultiplier(4)->Range(8, 2048)->Complexity(benchmark::oN);

/// Filling a picker and popping every entry, as the campaign and challenge generators do.
void BM_RandomPickerFillAndPopAll(benchmark::State& state)
{
    Rand rng(7);
    const auto entries = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        RandomPicker<int32_t> picker = FilledPicker(rng, entries);
        while (picker.Count() > 0)
            benchmark::DoNotOptimize(picker.Pop());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RandomPickerFillAndPopAll)->Arg(16)->Arg(256);

} // namespace

BENCHMARK_MAIN();
