// The zone projects' share of a turn: one quarter-2 pass on FloodPlains with 40 projects under construction
// and two free builders looking for work, over the packaged zone-project sheet with every initiative applied.
#include "game/zoneprojects/ZoneActions.h"

#include "bench/FloodPlainsWorld.h"

#include "game/world/Simulator.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

using korvun::game::Simulator;
using korvun::game::ZoneController;
using namespace korvun::game::projects;

/// Every initiative the sheet names, bought.
class EveryInitiativeApplied : public ProjectInitiatives {
public:
    std::optional<Initiative> Find(const std::string&) const override { return Initiative { true, {} }; }
    bool CountCompleted(const std::string&, int32_t, int32_t) override { return true; }
};

void BM_ZoneProjectsQuarter2FloodPlains(benchmark::State& state)
{
    eng::test::Harness harness;
    korvun::game::WorldController* world = vesko_bench::LoadFloodPlainsWorld(harness);
    ZoneActions* projects = world != nullptr ? ZoneActions::AddTo(*world) : nullptr;
    if (projects == nullptr) {
        state.SkipWithError("FloodPlains did not build its zone projects");
        return;
    }
    EveryInitiativeApplied card;
    projects->initiatives = &card;
    for (ZoneController* zone : world->zones) {
        zone->local().rebel_rebel = 0;
        zone->local().rebel_rebel_traveling = 0;
        zone->local().intel = 2.0f;
        zone->local().gov_reach = 1.0f;
    }
    // Projects that never finish, so the 40 stay under construction.
    for (ZoneAction& action : projects->actions) {
        action.cost_to_build = 1.0e9f;
        action.min_gov_reach_req = 0.0f;
    }
    projects->global_builder_pool.fill(0);
    int32_t running = 0;
    for (ZoneAction& action : projects->actions)
        for (ZoneController* zone : world->zones)
            if (running < 40 && action.IsApplicable(*projects, *zone, false, false, false, false)) {
                projects->StartAction(action, *zone, Builder::Simple, -1, 0.0f);
                ++running;
            }
    if (running < 40) {
        state.SkipWithError("fewer than 40 projects can be built on FloodPlains");
        return;
    }
    int32_t turn = Simulator::gameturn();
    for (auto _ : state) {
        projects->AddBuilders(Builder::Generic, 2);
        Simulator::SetGameturn(++turn);
        projects->SimulateQ2(*world->simulation, *world);
        state.PauseTiming();
        // Back to the same 40 for the next pass: the new starts are called off and their builders sent home.
        for (ZoneController* zone : world->zones) {
            LocalActions& local = projects->Of(*zone);
            for (size_t i = local.active.size(); i-- > 0;)
                if (local.active[i].builder == Builder::Generic) {
                    LocalZoneAction stopped = local.active[i];
                    projects->CancelAction(stopped, *zone, false);
                }
        }
        projects->global_builder_pool.fill(0);
        state.ResumeTiming();
    }
    state.counters["running"] = running;
    state.counters["catalogue"] = static_cast<double>(projects->actions.size());
}
BENCHMARK(BM_ZoneProjectsQuarter2FloodPlains)->Unit(benchmark::kMicrosecond);

} // namespace
