// The map's own updates in one frame on FloodPlains, on both layouts: the clouds drifting (the phone's sprites or
// the desktop's sheet), the land and cloud frame, the towns' people, the ambient machines' flock and the goats in
// flight, the river flowing over its flooded banks, with the game paused so that no rule runs. Each iteration is one
// headless frame, whose null renderer still builds the draw list; the counter gives the median frame, the share the
// map's pieces must keep under 2 ms.

#include "AmbientPieces.h"
#include "FloodPlainsWorld.h"

#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
    vesko_bench::StirAmbientPieces(*world);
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
