// One whole game turn: on FloodPlains and on every official map with the most zones, a game played as the
// headless runner plays it (each iteration one engine frame ending one turn, a player's orders given on their
// turns; the goal: under 0.1 ms CPU); and the four quarters of a bare turn on the six-zone fixture level and the
// 29-zone grid level. The fastest game speed gives a turn 0.06 s; "fastest_speed_ratio" is how many turns the
// machine runs in that time.
#include "bench/OfficialMapTurns.h"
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

/// A game runs this many turns before a new one starts, so the figures weigh the opening and the middle game.
constexpr int32_t kTurnsAGame = 200;

void PlayOfficialMap(benchmark::State& state, const korvun::game::Launcher* map)
{
    std::unique_ptr<vesko_bench::OfficialMapTurns> game;
    int32_t played = 0;
    int64_t ordersDone = 0;
    int64_t ordersRefused = 0;
    const auto finish = [&] {
        if (game == nullptr) return;
        // Under callgrind each game's frames are written out apart, so the whole games of runs of any length
        // compare.
        VESKO_BENCH_GAME_PLAYED(played == kTurnsAGame);
        ordersDone += game->Orders().done;
        ordersRefused += static_cast<int64_t>(game->Orders().refused.size());
        game.reset();
    };
    for (auto _ : state) {
        if (game == nullptr || !game->Playing() || played >= kTurnsAGame) {
            state.PauseTiming();
            finish();
            game = std::make_unique<vesko_bench::OfficialMapTurns>(*map);
            played = 0;
            state.ResumeTiming();
            if (!game->Playing()) {
                state.SkipWithError("the game was not built");
                break;
            }
        }
        game->PlayFrame();
        ++played;
    }
    finish();
    state.counters["zones"] = vesko_bench::ZonesOfMap(*map);
    state.counters["orders_done"] = static_cast<double>(ordersDone);
    state.counters["orders_refused"] = static_cast<double>(ordersRefused);
    state.counters["fastest_speed_ratio"]
        = benchmark::Counter(static_cast<double>(state.iterations()) * 0.06, benchmark::Counter::kIsRate);
}

/// "BM_WorldTurnBlackGold": the map's level scene without its layout.
std::string BenchmarkName(const korvun::game::Launcher& map)
{
    std::string scene(korvun::game::LevelSceneName(map.level_scene2d));
    if (scene.ends_with("2d")) scene.resize(scene.size() - 2);
    return "BM_WorldTurn" + scene;
}

/// FloodPlains, the map the game starts on, and the largest maps, found by counting the zones of every level.
const bool kOfficialMapsRegistered = [] {
    std::vector<const korvun::game::Launcher*> maps { &korvun::game::Launcher::FloodPlains() };
    for (const korvun::game::Launcher* map : vesko_bench::LargestOfficialMaps())
        if (map != maps.front()) maps.push_back(map);
    for (const korvun::game::Launcher* map : maps)
        benchmark::RegisterBenchmark(BenchmarkName(*map).c_str(), PlayOfficialMap, map)->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace

BENCHMARK(BM_WorldTurnFixtureLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldTurnGrid29Level)->Unit(benchmark::kMicrosecond);
