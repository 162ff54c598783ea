// Building the world of a level, finding hexes and zones by position, and regrouping the zones' hexes.

#include "game/world/Lattice.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"

#include "foundation/core/Rand.h"

#include "eng/core/Scenes.h"
#include "eng/io/Folders.h"
#include "eng/res/Resources.h"
#include "eng/res/SceneFile.h"
#include "eng/test/Harness.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using korvun::game::App;
using korvun::game::LaunchData;
using korvun::game::Launcher;
using korvun::game::WorldController;

/// The fixture level, loaded and set up in a fresh headless engine.
struct LoadedWorld {
    LoadedWorld()
    {
        eng::SetPackagedDataFolder(std::filesystem::path(VESKO_BENCH_SOURCE_DIR) / "tests" / "fixtures" / "world");
        eng::UseSceneFiles(harness.GetScenes());
        load = harness.GetScenes().Load("levels/Fixture2d");
        WorldController::LaunchWhenLoaded(
            *load, std::make_shared<LaunchData>(Launcher::FloodPlains()), App::SharedPlayerSettings());
        harness.Step(3);
        world = harness.GetScenes().FindOfType<WorldController>();
    }
    eng::test::Harness harness;
    std::shared_ptr<eng::SceneLoad> load;
    WorldController* world = nullptr;
};

void BM_BuildTheFixtureWorld(benchmark::State& state)
{
    for (auto _ : state) {
        LoadedWorld loaded;
        if (loaded.world == nullptr || loaded.world->simulation == nullptr) {
            state.SkipWithError("the fixture world was not built");
            return;
        }
        benchmark::DoNotOptimize(loaded.world->simulation->starting_rebel_max);
    }
}
BENCHMARK(BM_BuildTheFixtureWorld)->Unit(benchmark::kMillisecond);

/// Points spread over the map and a little beyond it, the same every run.
std::vector<eng::Vector2> Points()
{
    korvun::engine::Rand rand(7);
    std::vector<eng::Vector2> points(4096);
    for (eng::Vector2& p : points)
        p = { rand.RandomFloat(-230.0f, 230.0f), rand.RandomFloat(-170.0f, 190.0f) };
    return points;
}

void BM_HexAtPosition(benchmark::State& state)
{
    LoadedWorld loaded;
    const std::vector<eng::Vector2> points = Points();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(loaded.world->lattice->GetHexAt(points[i]));
        i = (i + 1) % points.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HexAtPosition);

void BM_ZoneAtPosition(benchmark::State& state)
{
    LoadedWorld loaded;
    const std::vector<eng::Vector2> points = Points();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(loaded.world->GetZoneAt(points[i], false));
        i = (i + 1) % points.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ZoneAtPosition);

/// Every zone's display groups regrouped once a turn, the zones' figures swinging between two turns' so that
/// hexes move every time: the groups' shuffles, each hex's chance draw and the neighbour scores.
void BM_EveryZonesDisplayGroupsRegroup(benchmark::State& state)
{
    LoadedWorld loaded;
    for (korvun::game::ZoneController* zone : loaded.world->zones)
        zone->SetGrayScale(false);
    bool calm = false;
    for (auto _ : state) {
        calm = !calm;
        for (korvun::game::ZoneController* zone : loaded.world->zones) {
            zone->simulation->stability = calm ? 0.8f : 0.2f;
            zone->simulation->security_level_perc = calm ? 0.9f : 0.4f;
            zone->HexPopulation();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(loaded.world->zones.size()));
}
BENCHMARK(BM_EveryZonesDisplayGroupsRegroup);

} // namespace
