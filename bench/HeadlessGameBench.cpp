// A whole headless game on the largest official map, FloodPlains: the level loaded, the headquarters standing
// in its suggested zone and the clock at the fastest speed, each engine frame of 100 ms ending one turn, for 60
// turns. The fastest game speed gives a turn 0.06 s; "fastest_speed_ratio" is how many turns the machine
// runs in that time.
#include "game/tokens/Headquarter.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"

#include "foundation/core/Rand.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedPackagedData.h"

#include "tests/support/SourceDir.h"

#include "eng/core/Scenes.h"
#include "eng/res/SceneFile.h"
#include "eng/test/Harness.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using korvun::game::Simulator;

constexpr int32_t kTurns = 60;

/// A new FloodPlains game, headquarters placed, at the fastest speed.
struct FloodPlainsGame {
    FloodPlainsGame()
    {
        korvun::game::GlobalState::Reset();
        korvun::engine::Rand::Default().Seed(7);
        eng::FrameSettings settings;
        settings.target_frame_rate = 10;
        harness.GetEngine().ApplyFrameSettings(settings);
        eng::UseSceneFiles(harness.GetScenes());
        korvun::game::LaunchData::Setup()
            = std::make_shared<korvun::game::LaunchData>(korvun::game::Launcher::FloodPlains());
        load = harness.GetScenes().Load("levels/FloodPlains2d");
        harness.Step(4);
        world = harness.GetScenes().FindOfType<korvun::game::WorldController>();
        if (world == nullptr || world->simulator == nullptr) return;
        korvun::game::AddTokenSystems(*world);
        korvun::game::ZoneController* echo = world->FindZone("Echo");
        if (echo == nullptr) {
            world = nullptr;
            return;
        }
        world->tokens->SpawnToken(*echo, echo->position(), korvun::game::Headquarter::kTemplatePath, true);
        harness.Step(1);
        world->simulator->SetSpeedInterval(Simulator::GameSpeed::Uber);
    }
    ~FloodPlainsGame()
    {
        Simulator::SetGameturn(0);
        korvun::game::GlobalState::Reset();
        korvun::game::App::ForgetSharedSettings();
    }

    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    test_support::PersistentTempFolder persistent;
    eng::test::Harness harness;
    std::shared_ptr<eng::SceneLoad> load;
    korvun::game::WorldController* world = nullptr;
};

void BM_HeadlessGameOnFloodPlains(benchmark::State& state)
{
    int64_t turns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<FloodPlainsGame>();
        if (game->world == nullptr) {
            state.SkipWithError("the FloodPlains world was not built");
            return;
        }
        const int32_t first = Simulator::gameturn();
        state.ResumeTiming();
        for (int frame = 0; frame < kTurns * 4 && Simulator::gameturn() - first < kTurns && !game->world->gameEnded;
             ++frame)
            game->harness.Step(1);
        turns += Simulator::gameturn() - first;
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["turns_per_second"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
    state.counters["fastest_speed_ratio"]
        = benchmark::Counter(static_cast<double>(turns) * 0.06, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessGameOnFloodPlains)->Unit(benchmark::kMillisecond);

} // namespace
