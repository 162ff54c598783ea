// Pricing every initiative of a tab with its share of inflation, as the card does for each hex it lays out,
// on the standard game's sheet.
#include "game/initiatives/TechCard.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/world/WorldSimulation.h"
#include "tests/game/world/WorldTestRig.h"

#include "eng/io/Folders.h"
#include "eng/res/Resources.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using korvun::ui::TechCard;

void PriceTab(benchmark::State& state, TechCard::Tab tab)
{
    eng::SetPackagedDataFolder(std::filesystem::path(VESKO_BENCH_SOURCE_DIR) / "data");
    eng::Resources::Reset();
    korvun::game::test::ClockRig rig;
    auto launch = std::make_shared<korvun::game::LaunchData>(korvun::game::Launcher::FloodPlains());
    rig.world->launchdata = launch;
    TechCard card(*rig.world);
    card.InitWithLauncher(*launch);
    rig.world->simulation->civ_temp_inflation = 0.4f;
    const std::vector<korvun::game::Tech*>& techs = card.GetTab(tab).techs;
    for (auto _ : state) {
        int64_t total = 0;
        for (const korvun::game::Tech* tech : techs)
            total += card.GetCostToDo(*tech, true);
        benchmark::DoNotOptimize(total);
    }
    state.counters["initiatives"] = static_cast<double>(techs.size());
}

void BM_PriceCivilianTab(benchmark::State& state)
{
    PriceTab(state, TechCard::Tab::Civilian);
}
void BM_PriceMilitaryTab(benchmark::State& state)
{
    PriceTab(state, TechCard::Tab::Military);
}

BENCHMARK(BM_PriceCivilianTab);
BENCHMARK(BM_PriceMilitaryTab);

} // namespace
