// Laying the footprints of a dragged unit's route: the drag recomputes them each time the unit enters
// another zone, so a long route across the map must stay well inside a frame.

#include "game/insurgents/RouteStrategy.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

/// A route of `zones` zones 160 units apart, bending left and right like a route across a map of zones,
/// with a border middle between each two.
std::vector<eng::Vector2> ZigZagRoute(int zones)
{
    std::vector<eng::Vector2> points;
    for (int i = 0; i < zones; ++i) {
        const eng::Vector2 zone { 160.0f * static_cast<float>(i), (i % 2 == 0) ? 0.0f : 90.0f };
        if (i > 0) points.push_back((points.back() + zone) * 0.5f);
        points.push_back(zone);
    }
    return points;
}

void BM_FootprintsAlongAZoneRoute(benchmark::State& state)
{
    const std::vector<eng::Vector2> route = ZigZagRoute(static_cast<int>(state.range(0)));
    const korvun::game::RouteStrategy strategy(6.0f, 100.0f);
    int64_t marks = 0;
    for (auto _ : state) {
        int32_t placed = 0;
        strategy.Route(route, [&placed](eng::Vector3, eng::Quaternion, bool, int32_t) { ++placed; });
        benchmark::DoNotOptimize(placed);
        marks += placed;
    }
    state.counters["marks"] = benchmark::Counter(static_cast<double>(marks), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FootprintsAlongAZoneRoute)->Arg(3)->Arg(10)->Arg(29);

} // namespace
