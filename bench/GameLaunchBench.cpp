// The wait a player sees after pressing start: from the launch description handed to the loader to the first
// frame of the running game on FloodPlains, the level and its interface up together and the game's systems added,
// in a headless engine.
#include "game/menus/DoRUV.h"
#include "game/menus/InGameInterface.h"
#include "game/menus/LevelLoader.h"

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"

#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/core/Scenes.h"
#include "eng/test/Harness.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// Bounds the steps of one launch, so a game that never comes up ends in a reported error instead
// of an endless loop.
constexpr int kFrameLimit = 200;

void BM_StartToFirstFrameOnFloodPlains(benchmark::State& state)
{
    const test_support::ScopedPackagedData data { std::filesystem::path(VESKO_BENCH_SOURCE_DIR) / "data" };
    const test_support::PersistentTempFolder persistent;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        korvun::game::GlobalState::Reset();
        auto harness = std::make_unique<eng::test::Harness>();
        korvun::game::LevelLoader::RegisterScenes(harness->GetScenes(), false);
        auto launch = std::make_shared<korvun::game::LaunchData>(korvun::game::Launcher::FloodPlains());
        state.ResumeTiming();
        korvun::game::DoRUV::StartGameWithLauncher(harness->GetScenes(), launch);
        const korvun::game::GameInterface* running = nullptr;
        // The condition is tested before each step, so a launch whose interface is done after its
        // sixth step adds exactly 6 to frames.
        for (int frame = 0; frame < kFrameLimit && (running == nullptr || !running->done); ++frame) {
            harness->Step();
            ++frames;
            running = harness->GetScenes().FindOfType<korvun::game::GameInterface>();
        }
        state.PauseTiming();
        // The loop also ends at the frame limit or on an interface that is done but refused, and
        // neither counts as a launch.
        if (running == nullptr || !running->done || running->refused) {
            state.SkipWithError("the FloodPlains game did not start");
            return;
        }
        // Torn down while the timer is paused, so only the launch is measured; running points into
        // this engine's scenes and must not be read afterwards.
        harness.reset();
        korvun::game::Simulator::SetGameturn(0);
        korvun::game::GlobalState::Reset();
        korvun::game::App::ForgetSharedSettings();
        // The next pass opens with PauseTiming, which needs a running timer, as does the end of
        // the loop.
        state.ResumeTiming();
    }
    // The total is divided by the iterations: 60 steps over 10 launches show as 6.
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartToFirstFrameOnFloodPlains)->Unit(benchmark::kMillisecond);

} // namespace
