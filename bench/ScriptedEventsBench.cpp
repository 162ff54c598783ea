// The game's scripted events in a turn: one quarter-1 firing pass of a new FloodPlains game with every event
// its map and mode allow registered, the initiatives card and zone projects beside them as in a game. The
// world is new each time the pass is timed again, so the events ask their questions of an early game.

#include "bench/FloodPlainsWorld.h"

#include "game/events/GameEvents.h"
#include "game/initiatives/TechCard.h"
#include "game/tokens/TokenSystems.h"
#include "game/world/Simulator.h"
#include "game/zoneprojects/ZoneActions.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korvun::game;

void OneFiringPass(benchmark::State& state)
{
    eng::test::Harness harness;
    WorldController* world = vesko_bench::LoadFloodPlainsWorld(harness);
    if (world == nullptr) {
        state.SkipWithError("the FloodPlains world was not built");
        return;
    }
    AddTokenSystems(*world);
    korvun::ui::TechCard::AddTo(*world);
    projects::ZoneActions::AddTo(*world);
    int32_t turn = 30;
    size_t registered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh system each time: the pass sees events that have not fired yet.
        auto events = std::make_unique<korvun::GameEvents>(*world);
        events->LoadEvents(nullptr);
        registered = events->lookup.size();
        world->dialogs.clear();
        Simulator::SetGameturn(++turn);
        state.ResumeTiming();
        events->SimulateQ1(*world->simulation, *world);
        benchmark::DoNotOptimize(events->numEventsFired);
    }
    Simulator::SetGameturn(0);
    state.counters["events"] = static_cast<double>(registered);
    state.counters["zones"] = static_cast<double>(world->zones.size());
}

} // namespace

BENCHMARK(OneFiringPass)->Unit(benchmark::kMicrosecond);
