// The abilities' turn step on the 29-zone grid level with the air strike's and the garrison's automatic parts
// ready every turn: each scores every zone and deploys on a best one. Without a vehicle system the strike sends
// no jet, so the scoring and the bookkeeping are what is measured.
#include "game/tokens/AbilitySystem.h"

#include "tests/game/world/FixtureWorld.h"

#include "eng/core/Entity.h"

#include <benchmark/benchmark.h>

namespace {

using korvun::game::AbilitySystem;
using korvun::game::AbilityType;
using korvun::game::Simulator;
using korvun::game::SubAbilityType;
using korvun::game::test::FixtureWorld;

void BM_AbilityTurnGrid29StrikeAndGarrisonReady(benchmark::State& state)
{
    FixtureWorld fixture(korvun::game::test::FixtureLaunch(), 10, "levels/Grid29_2d");
    AbilitySystem& abilities = fixture.world->GetEntity().Add<AbilitySystem>();
    korvun::game::WorldSimulation& region = fixture.Region();
    region.has_airstrike = true;
    region.fort_passive = true;
    for (AbilityType type : { AbilityType::Airstrike, AbilityType::Fort })
        abilities.Unlock(type, SubAbilityType::passive, false);
    for (korvun::game::ZoneController* zone : fixture.world->zones) {
        zone->local().full_intel = true;
        zone->local().rebel_rebel = 3;
    }
    int32_t turn = 0;
    for (auto _ : state) {
        Simulator::SetGameturn(++turn);
        for (const auto& ability : abilities.abilities)
            ability->turns_left = -1;
        abilities.SimulateQ0(region, *fixture.world);
        benchmark::DoNotOptimize(region.potential_num_forts);
    }
    Simulator::SetGameturn(0);
}

} // namespace

BENCHMARK(BM_AbilityTurnGrid29StrikeAndGarrisonReady)->Unit(benchmark::kMicrosecond);
