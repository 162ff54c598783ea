// The token collection's turn on the 29-zone grid level crowded with standing pieces: in every zone two
// generic buildings, a garrison, an insurgent base, a cave and an opium field (174 tokens), in a quiet region
// where none of them falls, so every turn measures the same work.
#include "game/tokens/CaveToken.h"
#include "game/tokens/Fort.h"
#include "game/tokens/GenericBuildingToken.h"
#include "game/tokens/OpiumField.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/WorldTokens.h"

#include "tests/game/world/FixtureWorld.h"

#include <benchmark/benchmark.h>

namespace {

using korvun::game::GenericBuildingToken;
using korvun::game::WorldTokens;
using korvun::game::ZoneController;
using korvun::game::test::FixtureWorld;

void BM_TokenTurnOfACrowdedMap(benchmark::State& state)
{
    FixtureWorld fixture(korvun::game::test::FixtureLaunch(), 10, "levels/Grid29_2d");
    WorldTokens& tokens = fixture.world->GetEntity().Add<WorldTokens>();
    int32_t type = 0;
    for (ZoneController* zone : fixture.world->zones) {
        for (int i = 0; i < 2; ++i, ++type)
            GenericBuildingToken::SpawnGenericBuilding(
                static_cast<GenericBuildingToken::Type>(type % 17), *fixture.world, *zone);
        for (const char* path : { korvun::game::Fort::kTemplatePath, korvun::game::RebelBase::kTemplatePath,
                 korvun::game::CaveToken::kTemplatePath, korvun::game::OpiumField::kTemplatePath })
            tokens.SpawnToken(*zone, path);
    }
    fixture.harness.Step(2);
    for (auto _ : state)
        tokens.SimulateQ0(fixture.Region(), *fixture.world);
    state.counters["tokens"] = static_cast<double>(tokens.Count());
}

} // namespace

BENCHMARK(BM_TokenTurnOfACrowdedMap)->Unit(benchmark::kMicrosecond);
