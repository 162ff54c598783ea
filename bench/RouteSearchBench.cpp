// Route searches on the 29-zone grid level: a hex route corner to corner across the whole lattice (the
// longest a map of that size asks for), an insurgent journey's route across it and a zone route across the
// grid's links; a convoy's road route with its points, the zone clusters and the zone distances on the fixture
// level.
#include "game/insurgents/DotMap.h"
#include "game/insurgents/DotSystem.h"
#include "game/world/Road.h"
#include "game/world/ZoneSteps.h"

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

/// An insurgent journey's route from a zone's centre to the centre of the zone farthest from it, on the grid
/// level's lattice, weighed as a journey weighs its steps.
void BM_JourneyRouteAcrossTheMap(benchmark::State& state)
{
    FixtureWorld fixture(korvun::game::test::FixtureLaunch(), 10, "levels/Grid29_2d");
    korvun::game::DotMap& map = *fixture.world->dotsystem->Map();
    const int32_t start = map.HexAt(map.ZonePosition(fixture.Zone("Z00").index));
    const int32_t goal = map.HexAt(map.ZonePosition(fixture.Zone("Z28").index));
    const korvun::game::DotMap::JourneyWeighing weighing { false, true };
    size_t hexes = 0;
    for (auto _ : state) {
        hexes = map.JourneyPath(start, goal, weighing).size();
        benchmark::DoNotOptimize(hexes);
    }
    state.counters["hexes"] = static_cast<double>(hexes);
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

void BM_RoadRouteWithItsPoints(benchmark::State& state)
{
    FixtureWorld fixture;
    const std::vector<ZoneController*> path { &fixture.Zone("Alpha"), &fixture.Zone("Bravo"), &fixture.Zone("Echo"),
        &fixture.Zone("Delta") };
    for (auto _ : state) {
        const std::vector<korvun::game::Road*> roads = fixture.world->PathToRoads(path, true);
        benchmark::DoNotOptimize(korvun::game::Road::RoadsToVertices(roads).size());
    }
}

void BM_ZoneClusters(benchmark::State& state)
{
    FixtureWorld fixture;
    const auto rural
        = [](const ZoneController& zone) { return zone.core_zone_type != korvun::game::CoreZoneType::Urban; };
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.world->ComputeClusters(rural).size());
}

void BM_ZoneDistancesOfTheGrid(benchmark::State& state)
{
    FixtureWorld fixture(korvun::game::test::FixtureLaunch(), 10, "levels/Grid29_2d");
    for (auto _ : state) {
        korvun::game::ZoneStepsController steps(fixture.world->zones);
        steps.SetUpZoneDistances(fixture.world->zones);
        benchmark::DoNotOptimize(steps.zones.size());
    }
    // Each table set points the zones at its rows; give them back the world's own.
    for (size_t i = 0; i < fixture.world->zones.size(); ++i)
        fixture.world->zones[i]->steps = &fixture.world->stepsController->zones[i];
}

} // namespace

BENCHMARK(BM_RoadRouteWithItsPoints)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoneClusters)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoneDistancesOfTheGrid)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HexRouteAcrossTheMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZoneRouteAcrossTheMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JourneyRouteAcrossTheMap)->Unit(benchmark::kMicrosecond);
