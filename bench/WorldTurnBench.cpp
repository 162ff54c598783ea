// One whole game turn (the four quarters, every registered system) on the six-zone fixture level and on the
// 29-zone grid level. The fastest game speed gives a turn 0.06 s; "fastest_speed_ratio" is how many turns the
// machine runs in that time.
#include "tests/game/world/FixtureWorld.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using korvun::game::Simulator;
using korvun::game::test::FixtureWorld;

void RunTurns(benchmark::State& state, const std::string& level)
{
    FixtureWorld fixture(korvun::game::test::FixtureLaunch(), 10, level);
    fixture.world->PlaceNexus(*fixture.world->zones.front());
    Simulator& clock = fixture.Clock();
    int32_t turn = 0;
    for (auto _ : state) {
        Simulator::SetGameturn(++turn);
        for (auto& quarter : clock.quarters)
            quarter.Simulate(fixture.Region(), *fixture.world);
        benchmark::DoNotOptimize(fixture.Region().stability_perc);
    }
    Simulator::SetGameturn(0);
    state.counters["turns_per_second"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["fastest_speed_ratio"]
        = benchmark::Counter(static_cast<double>(state.iterations()) * 0.06, benchmark::Counter::kIsRate);
}

void BM_WorldTurnFixtureLevel(benchmark::State& state)
{
    RunTurns(state, "levels/Fixture2d");
}
void BM_WorldTurnGrid29Level(benchmark::State& state)
{
    RunTurns(state, "levels/Grid29_2d");
}

} // namespace

BENCHMARK(BM_WorldTurnFixtureLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldTurnGrid29Level)->Unit(benchmark::kMicrosecond);
