// The event system's share of a turn: one firing pass that asks 300 registered event methods their
// region-wide and per-zone questions over the 29-zone grid level, and one evaluation of a scenario's script
// condition. Nothing fires, so every pass asks every question again.
#include "game/events/BaseGameEvents.h"
#include "game/events/LuaScript.h"

#include "tests/game/world/FixtureWorld.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace {

using korvun::BaseGameEvents;
using korvun::VeskoEventAttribute;
using korvun::game::Simulator;
using korvun::game::test::FixtureWorld;

/// Events that read a region value and a zone value, as the game's own do, and never pass.
class QuestionEvents : public BaseGameEvents {
public:
    using BaseGameEvents::BaseGameEvents;
    void LoadEvents(const com::korvunworks::foundation::Scenario*) override { }

    void RegisterMany(int count)
    {
        for (int i = 0; i < count; ++i)
            RegisterEvent(
                "Question" + std::to_string(i),
                [this, i]() -> std::optional<bool> {
                    if (condition_global) return global().dollar_currency >= static_cast<float>(i % 7);
                    if (condition_local) return local().stability > 2.0f && local().gov_supporter.persons > i;
                    if (outcome) ++fired;
                    return std::nullopt;
                },
                VeskoEventAttribute(-1));
    }
    int fired = 0;
};

void BM_EventQuestionsGrid29(benchmark::State& state)
{
    FixtureWorld fixture(korvun::game::test::FixtureLaunch(), 10, "levels/Grid29_2d");
    QuestionEvents events(*fixture.world);
    events.RegisterMany(300);
    int32_t turn = 0;
    for (auto _ : state) {
        Simulator::SetGameturn(++turn);
        events.SimulateQ1(fixture.Region(), *fixture.world);
        benchmark::DoNotOptimize(events.fired);
    }
    Simulator::SetGameturn(0);
    state.counters["zones"] = static_cast<double>(fixture.world->zones.size());
}

void BM_EventScriptCondition(benchmark::State& state)
{
    FixtureWorld fixture(korvun::game::test::FixtureLaunch(), 10, "levels/Grid29_2d");
    QuestionEvents events(*fixture.world);
    korvun::game::ZoneController* zone = fixture.world->zones.front();
    const std::string snippet = "local r = random(2, 1, 6) "
                                "return global.dollar_currency > 10 and zone.simulation.stability >= 0 and r[1] > 0";
    for (auto _ : state)
        benchmark::DoNotOptimize(events.EvaluateLua(nullptr, snippet, fixture.Region(), *fixture.world, zone, 7));
}

} // namespace

BENCHMARK(BM_EventQuestionsGrid29)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventScriptCondition)->Unit(benchmark::kMicrosecond);
