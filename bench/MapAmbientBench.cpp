// The map's own updates in one frame on FloodPlains, on both layouts: the clouds drifting (the phone's sprites or
// the desktop's sheet), the land and cloud frame, the towns' people, the ambient machines' flock and the goats in
// flight, the river flowing over its flooded banks, with the game paused so that no rule runs. Each iteration is one
// headless frame, whose null renderer still builds the draw list; the counter gives the median frame, the share the
// map's pieces must keep under 2 ms.

#include "FloodPlainsWorld.h"

#include "game/map/AmbientMachines.h"
#include "game/map/AnimationMachine.h"
#include "game/map/City.h"
#include "game/map/Clouds.h"
#include "game/map/Hinterlands.h"
#include "game/map/MapWidgets.h"
#include "game/map/ZoneShapes.h"
#include "game/map/zones/WaterAnimator.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"

#include "eng/core/Entity.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace {

void MapAmbientFrame(benchmark::State& state, const char* level, bool desktop)
{
    using namespace korvun::game;
    eng::test::Harness harness;
    WorldController* world = vesko_bench::LoadLevelWorld(harness, Launcher::FloodPlains(), level);
    if (world == nullptr) {
        state.SkipWithError("the level built no world");
        return;
    }
    world->desktopLayout = desktop;
    AddCities(*world);
    AddAmbientMachines(*world);
    AddClouds(*world);
    AddHinterlands(*world);
    MapWidgets& widgets = AddMapWidgets(*world);
    std::optional<TerrainHeights> terrain;
    if (const eng::Mesh* ground = TerrainMeshOf(*world)) terrain.emplace(*ground);
    AddWater(*world, terrain ? &*terrain : nullptr);
    world->events.floodRivers.Invoke();
    // Three flocks and a herd in the air at once, as a long game's overlapping schedules put them.
    AnimationMachine* flocks = world->GetEntity().Get<AnimationMachine>();
    for (int flight = 0; flight < 3 && flocks != nullptr; ++flight)
        for (int turn = 0; turn < AnimationMachine::kFlockWait; ++turn)
            flocks->SimulateQ0(*world->simulation, *world);
    widgets.OnTurn(10);
    harness.Step(2);
    std::vector<double> frames;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        harness.Step();
        frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
    GlobalState::Reset();
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2] * 1000.0;
}

void PhoneMapAmbientFrame(benchmark::State& state)
{
    MapAmbientFrame(state, "levels/FloodPlains2d", false);
}
void DesktopMapAmbientFrame(benchmark::State& state)
{
    MapAmbientFrame(state, "levels/FloodPlains3d", true);
}

} // namespace

BENCHMARK(PhoneMapAmbientFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(DesktopMapAmbientFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);
