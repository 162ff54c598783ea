// A custom scenario's script events in one firing pass on Black Gold, the map with the most zones: a local
// condition is asked once per zone, so a runaway one is at its worst there. The first pass after registering
// is timed (a runaway condition is stopped in it) and so is a later one. The goals: one turn's scripts together
// stay under 50 ms at worst, and a later pass over failing scripts costs no more than one over good ones.

#include "bench/FloodPlainsWorld.h"

#include "game/events/GameEvents.h"
#include "game/events/ScenarioEvents.h"
#include "game/world/Simulator.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

using namespace korvun::game;

struct ScriptCase {
    const char* name;
    const char* local; ///< The per-zone condition.
};

constexpr std::array kCases {
    ScriptCase { "a good condition", "return zone.simulation.total_rebels > 100000" },
    ScriptCase { "a loop reading the zones", "while true do local z = world.zones end return true" },
    ScriptCase { "a plain endless loop", "local n = 0 while true do n = n + 1 end return true" },
    ScriptCase { "a failing comparison", "return math.max(1, end2) == 2" },
};

/// `passes` firing passes of a fresh event system holding the case's script event four times (as a scenario
/// with several bad events would); only the last pass is timed.
void ScriptEventsPass(benchmark::State& state, int passes)
{
    const ScriptCase& scriptCase = kCases[static_cast<size_t>(state.range(0))];
    state.SetLabel(scriptCase.name);
    eng::test::Harness harness;
    WorldController* world = vesko_bench::LoadLevelWorld(harness, Launcher::BlackGold(), "levels/BlackGold2d");
    if (world == nullptr) {
        state.SkipWithError("the Black Gold world was not built");
        return;
    }
    int32_t turn = 30;
    for (auto _ : state) {
        state.PauseTiming();
        auto events = std::make_unique<korvun::GameEvents>(*world);
        for (const char* ident : { "custom_one", "custom_two", "custom_three", "custom_four" })
            korvun::AddLuaEvent(*events, ident, std::nullopt, std::string(scriptCase.local), std::string("return true"),
                korvun::VeskoEventAttribute(-1, 0), "events.json");
        for (int pass = 1; pass < passes; ++pass) {
            Simulator::SetGameturn(++turn);
            events->SimulateQ1(*world->simulation, *world);
        }
        Simulator::SetGameturn(++turn);
        state.ResumeTiming();
        events->SimulateQ1(*world->simulation, *world);
        benchmark::DoNotOptimize(events->numEventsFired);
    }
    Simulator::SetGameturn(0);
    state.counters["zones"] = static_cast<double>(world->zones.size());
}

void FirstPass(benchmark::State& state)
{
    ScriptEventsPass(state, 1);
}

void LaterPass(benchmark::State& state)
{
    ScriptEventsPass(state, 3);
}

} // namespace

BENCHMARK(FirstPass)->DenseRange(0, static_cast<int>(kCases.size()) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(LaterPass)->DenseRange(0, static_cast<int>(kCases.size()) - 1)->Unit(benchmark::kMillisecond);
