// A whole headless game on an official map: the level loaded, the headquarters standing in its suggested zone
// and the clock at the fastest speed, each engine frame of 100 ms ending one turn, for 60 turns. FloodPlains is
// the smallest map (25 zones), Black Gold and Asadabad two of the four largest (29). The fastest game speed gives a
// turn 0.06 s; "fastest_speed_ratio" is how many turns the machine runs in that time, and "seconds_per_turn" the CPU a
// turn takes (the goal on the largest maps: under 0.1 ms).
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
#include <string>

namespace {

using korvun::game::Simulator;

constexpr int32_t kTurns = 60;

/// A new game on the map, headquarters placed in the zone the map suggests, at the fastest speed.
struct OfficialMapGame {
    explicit OfficialMapGame(const korvun::game::Launcher& map)
    {
        korvun::game::GlobalState::Reset();
        korvun::engine::Rand::Default().Seed(7);
        eng::FrameSettings settings;
        settings.target_frame_rate = 10;
        harness.GetEngine().ApplyFrameSettings(settings);
        eng::UseSceneFiles(harness.GetScenes());
        load = harness.GetScenes().Load("levels/" + std::string(korvun::game::LevelSceneName(map.level_scene2d)));
        korvun::game::WorldController::LaunchWhenLoaded(
            *load, std::make_shared<korvun::game::LaunchData>(map), korvun::game::App::SharedPlayerSettings());
        harness.Step(4);
        world = harness.GetScenes().FindOfType<korvun::game::WorldController>();
        if (world == nullptr || world->simulator == nullptr) return;
        korvun::game::AddTokenSystems(*world);
        korvun::game::ZoneController* headquarters = world->FindZone(map.nexus);
        if (headquarters == nullptr) {
            world = nullptr;
            return;
        }
        world->tokens->SpawnToken(
            *headquarters, headquarters->position(), korvun::game::Headquarter::kTemplatePath, true);
        harness.Step(1);
        world->simulator->SetSpeedInterval(Simulator::GameSpeed::Uber);
    }
    ~OfficialMapGame()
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

void RunGame(benchmark::State& state, const korvun::game::Launcher& map)
{
    int64_t turns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<OfficialMapGame>(map);
        if (game->world == nullptr) {
            state.SkipWithError("the world was not built");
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
    state.counters["seconds_per_turn"]
        = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_HeadlessGameOnFloodPlains(benchmark::State& state)
{
    RunGame(state, korvun::game::Launcher::FloodPlains());
}
void BM_HeadlessGameOnBlackGold(benchmark::State& state)
{
    RunGame(state, korvun::game::Launcher::BlackGold());
}
void BM_HeadlessGameOnAsadabad(benchmark::State& state)
{
    RunGame(state, korvun::game::Launcher::Asadabad());
}
BENCHMARK(BM_HeadlessGameOnFloodPlains)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessGameOnBlackGold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessGameOnAsadabad)->Unit(benchmark::kMillisecond);

} // namespace
