// How long the map generator takes to make the FloodPlains map from its sketch, and the content checks to
// read it back: both run in CI on every change.

#include "tools/mapgen/GeneratedMap.h"
#include "tools/mapgen/MapContentChecks.h"
#include "tools/mapgen/MapFiles.h"
#include "tools/mapgen/MapSketch.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string kSource = VESKO_BENCH_SOURCE_DIR;

void BM_GenerateFloodPlains(benchmark::State& state)
{
    auto sketch = korvun::mapgen::ReadMapSketch(kSource + "/content/maps/src/floodplains.json");
    if (sketch.HasError()) {
        state.SkipWithError(sketch.ErrorText().c_str());
        return;
    }
    for (auto _ : state) {
        auto map = korvun::mapgen::GenerateMap(sketch.Value());
        auto files = korvun::mapgen::MapFiles(map.Value());
        benchmark::DoNotOptimize(files.Value().size());
    }
}
BENCHMARK(BM_GenerateFloodPlains)->Unit(benchmark::kMillisecond);

void BM_CheckFloodPlainsContent(benchmark::State& state)
{
    korvun::mapgen::MapRequirements requirements { "levels/FloodPlains2d", 25, "Echo", {}, {} };
    for (auto _ : state) {
        auto problems = korvun::mapgen::CheckLevelScene(kSource + "/data", requirements);
        benchmark::DoNotOptimize(problems.size());
    }
}
BENCHMARK(BM_CheckFloodPlainsContent)->Unit(benchmark::kMillisecond);

} // namespace
