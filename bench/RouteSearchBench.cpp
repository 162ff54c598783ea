// Route searches on the 29-zone grid level: a hex route corner to corner across the whole lattice (the
// longest a map of that size asks for) and a zone route across the grid's links.
#include "tests/game/world/FixtureWorld.h"

#include <benchmark/benchmark.h>

namespace {

using korvun::game::Hex;
using korvun::game::Neighbour;
using korvun::game::ZoneController;
using korvun::game::test::FixtureWorld;

void BM_HexRouteAcrossTheMap(benchmark::State& state)
{
    FixtureWorld fixture(korvun::game::test::FixtureLaunch(), 10, "levels/Grid29_2d");
    korvun::game::Lattice& grid = fixture.Grid();
    Hex& from = *grid.AtCell(0, 0);
    Hex& to = *grid.AtCell(23, 14);
    for (auto _ : state) {
        auto route = grid.Path(from, to, korvun::game::PathHelper::DefaultCost);
        benchmark::DoNotOptimize(route.Count());
    }
}

void BM_ZoneRouteAcrossTheMap(benchmark::State& state)
{
    FixtureWorld fixture(korvun::game::test::FixtureLaunch(), 10, "levels/Grid29_2d");
    ZoneController& from = fixture.Zone("Z00");
    ZoneController& to = fixture.Zone("Z28");
    auto cost = [](const ZoneController&, const ZoneController&, const ZoneController&, const Neighbour& link) {
        return 1.0f / link.weight();
    };
    for (auto _ : state) {
        auto route = fixture.world->Path(from, to, cost, false, false);
        benchmark::DoNotOptimize(route.Count());
    }
}

} // namespace

BENCHMARK(BM_HexRouteAcrossTheMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoneRouteAcrossTheMap)->Unit(benchmark::kMicrosecond);
