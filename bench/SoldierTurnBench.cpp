// One whole game turn on the FloodPlains map with its headquarters standing, without soldiers and with 60
// soldiers (coalition and national, every zone holding two or three) that travel, fight and support; and the
// token collection's queries for one random soldier and for all of them.

#include "game/tokens/Headquarter.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"

#include "foundation/core/Rand.h"

#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/io/Folders.h"
#include "eng/res/SceneFile.h"
#include "eng/test/Harness.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace korvun::game;

/// The FloodPlains map from the packaged data, with its token collection and headquarters.
struct FloodPlainsGame {
    FloodPlainsGame()
    {
        GlobalState::Reset();
        korvun::engine::Rand::Default().Seed(1234);
        eng::SetPackagedDataFolder(std::filesystem::path(VESKO_BENCH_SOURCE_DIR) / "data");
        eng::UseSceneFiles(harness.GetScenes());
        load = harness.GetScenes().Load("levels/FloodPlains2d");
        WorldController::LaunchWhenLoaded(
            *load, std::make_shared<LaunchData>(Launcher::FloodPlains()), App::SharedPlayerSettings());
        harness.Step(3);
        world = harness.GetScenes().FindOfType<WorldController>();
        if (world == nullptr || world->simulation == nullptr) return;
        tokens = &world->GetEntity().Add<WorldTokens>();
        ZoneController& home = *world->zones.front();
        tokens->SpawnToken<Headquarter>(home, home.position(), Headquarter::kTemplatePath, true);
        harness.Step(2);
        world->simulation->debug_resume = true;
        world->simulation->insurgency_started = true;
    }
    ~FloodPlainsGame()
    {
        Simulator::SetGameturn(0);
        GlobalState::Reset();
    }

    /// Soldiers spread over the zones in zone order; every third zone also gets insurgents to fight.
    void Deploy(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i) {
            ZoneController& zone = *world->zones[static_cast<size_t>(i) % world->zones.size()];
            const char* path = i % 3 == 2 ? NatSoldier::kTemplatePath : IntSoldier::kTemplatePath;
            tokens->SpawnToken(zone, zone.position(), path, true);
            if (i % 3 == 0) zone.local().rebel_rebel += 2;
            zone.local().intel = 2.0f;
        }
        harness.Step(2);
    }

    void Turn()
    {
        Simulator::SetGameturn(++turn);
        for (auto& quarter : world->simulator->quarters)
            quarter.Simulate(*world->simulation, *world);
    }

    eng::test::Harness harness;
    std::shared_ptr<eng::SceneLoad> load;
    WorldController* world = nullptr;
    WorldTokens* tokens = nullptr;
    int32_t turn = 0;
};

void RunTurnsWithSoldiers(benchmark::State& state)
{
    FloodPlainsGame game;
    if (game.tokens == nullptr) {
        state.SkipWithError("the FloodPlains world was not built");
        return;
    }
    game.Deploy(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        game.Turn();
        benchmark::DoNotOptimize(game.world->simulation->total_soldiers);
    }
    state.counters["soldiers"] = static_cast<double>(game.tokens->GetTokens<Soldier>().size());
    state.counters["turns_per_second"]
        = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

/// The collection's two typed queries over the map's soldiers: one at random (walks the list, allocates
/// nothing) and all of them (walks the list, builds a new one).
void PickSoldiers(benchmark::State& state)
{
    FloodPlainsGame game;
    if (game.tokens == nullptr) {
        state.SkipWithError("the FloodPlains world was not built");
        return;
    }
    game.Deploy(60);
    const bool all = state.range(0) != 0;
    for (auto _ : state) {
        if (all)
            benchmark::DoNotOptimize(game.tokens->GetTokens<Soldier>());
        else
            benchmark::DoNotOptimize(game.tokens->GetToken<Soldier>());
    }
    state.SetLabel(all ? "all soldiers" : "one soldier at random");
}

} // namespace

BENCHMARK(PickSoldiers)->Name("BM_FloodPlainsSoldierQuery")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);
BENCHMARK(RunTurnsWithSoldiers)->Name("BM_FloodPlainsTurnWithSoldiers")->Arg(0)->Arg(60)->Unit(benchmark::kMicrosecond);
