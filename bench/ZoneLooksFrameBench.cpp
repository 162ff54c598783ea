// One frame of the zone looks on the largest map (29 zones, Asadabad) in both layouts: every zone greying, one
// selected and pulsing, a drag's outlines and bars on every zone and a scanner on a few, over the headless
// renderer that still builds the frame's draw list.

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/map/ZoneLooks.h"
#include "game/map/ZoneRenderer.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Rand.h"

#include "eng/core/Scenes.h"
#include "eng/io/Folders.h"
#include "eng/res/SceneFile.h"
#include "eng/test/Harness.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

void ZoneLooksFrame(benchmark::State& state, const char* level, bool desktop)
{
    using namespace korvun::game;
    eng::test::Harness harness;
    GlobalState::Reset();
    korvun::engine::Rand::Default().Seed(1234);
    eng::SetPackagedDataFolder(std::filesystem::path(VESKO_BENCH_SOURCE_DIR) / "data");
    eng::UseSceneFiles(harness.GetScenes());
    WorldController::LaunchWhenLoaded(*harness.GetScenes().Load(level),
        std::make_shared<LaunchData>(Launcher::FloodPlains()), App::SharedPlayerSettings());
    harness.Step(3);
    WorldController* world = harness.GetScenes().FindOfType<WorldController>();
    if (world == nullptr || world->simulation == nullptr) {
        state.SkipWithError("the level built no world");
        return;
    }
    world->desktopLayout = desktop;
    AddZoneLooks(*world);
    for (size_t i = 0; i < world->zones.size(); ++i) {
        ZoneController* zone = world->zones[i];
        zone->SetGrayScale(i % 2 == 0);
        ZoneRenderer* look = LookOf(*zone);
        look->ShowOutline(i % 3 != 0);
        if (i % 3 == 0) look->ShowBars();
        if (i % 7 == 0) look->ShowScanner();
    }
    world->SetZoneSelected(world->zones.front(), FailReason::None, false);
    harness.Step(2);
    for (auto _ : state)
        harness.Step();
    state.counters["zones"] = static_cast<double>(world->zones.size());
}

void PhoneZoneLooksFrame(benchmark::State& state)
{
    ZoneLooksFrame(state, "levels/Asadabad2d", false);
}
void DesktopZoneLooksFrame(benchmark::State& state)
{
    ZoneLooksFrame(state, "levels/Asadabad3d", true);
}

} // namespace

BENCHMARK(PhoneZoneLooksFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(DesktopZoneLooksFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
