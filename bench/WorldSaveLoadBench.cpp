// Saving and loading a mid-game world: the fixture level's contested game at turn 20 with coalition and
// national soldiers, generic buildings, an insurgent base, a cave, the air strike cooling down after a use and
// a drone circling, written to its file and read back into the running world.
#include "game/tokens/AbilitySystem.h"
#include "game/tokens/CaveToken.h"
#include "game/tokens/GenericBuildingToken.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/WorldSaves.h"

#include "tests/game/world/FixtureWorld.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

using korvun::game::AbilitySystem;
using korvun::game::AbilityType;
using korvun::game::GenericBuildingToken;
using korvun::game::SubAbilityType;
using korvun::game::Token;
using korvun::game::ZoneController;
using korvun::game::test::FixtureWorld;

constexpr const char* kSaveFile = "midgame.vesko.save";

/// The contested fixture game with the pieces of a game well under way.
struct MidGameWorld {
    MidGameWorld()
    {
        korvun::game::AddTokenSystems(*fixture.world);
        korvun::game::test::StartContestedGame(fixture);
        korvun::game::Simulator::SetGameturn(20);
        korvun::game::WorldTokens& tokens = *fixture.world->tokens;
        ZoneController& echo = fixture.Zone("Echo");
        tokens.SpawnToken(echo, echo.position(), korvun::game::Headquarter::kTemplatePath, true);
        for (const char* zone : { "Bravo", "Delta" })
            tokens.SpawnToken(
                fixture.Zone(zone), fixture.Zone(zone).position(), korvun::game::IntSoldier::kTemplatePath, true);
        tokens.SpawnToken(
            fixture.Zone("Charlie"), fixture.Zone("Charlie").position(), korvun::game::NatSoldier::kTemplatePath, true);
        GenericBuildingToken::SpawnGenericBuilding(
            GenericBuildingToken::Type::Stronghold, *fixture.world, fixture.Zone("Foxtrot"));
        GenericBuildingToken::SpawnGenericBuilding(
            GenericBuildingToken::Type::MineField, *fixture.world, fixture.Zone("Charlie"));
        tokens.SpawnToken(fixture.Zone("Foxtrot"), korvun::game::RebelBase::kTemplatePath);
        tokens.SpawnToken(fixture.Zone("Charlie"), korvun::game::CaveToken::kTemplatePath);
        AbilitySystem& abilities = *fixture.world->GetEntity().Get<AbilitySystem>();
        for (AbilityType type : { AbilityType::Airstrike, AbilityType::Drone }) {
            abilities.Unlock(type, SubAbilityType::passive, false);
            abilities.Unlock(type, SubAbilityType::active, false);
        }
        for (ZoneController* zone : fixture.world->zones)
            zone->local().full_intel = true;
        ZoneController& charlie = fixture.Zone("Charlie");
        abilities.ApplyActive(AbilityType::Airstrike, &charlie, charlie.position());
        abilities.ApplyActive(AbilityType::Drone, &charlie, charlie.position());
        fixture.harness.Step(2);
        tokenCount = static_cast<double>(tokens.Count());
    }
    ~MidGameWorld() { korvun::game::Simulator::SetGameturn(0); }

    /// The saved file's size and the pieces on the map, as the run's counters.
    void CountTheSave(benchmark::State& state) const
    {
        state.counters["bytes"]
            = static_cast<double>(std::filesystem::file_size(fixture.Persistent().Path() / kSaveFile));
        state.counters["tokens"] = tokenCount;
    }

    FixtureWorld fixture;
    double tokenCount = 0;
};

void BM_SaveAMidGameWorld(benchmark::State& state)
{
    MidGameWorld game;
    for (auto _ : state)
        if (korvun::game::SaveWorldToFile(*game.fixture.world, kSaveFile).HasError()) {
            state.SkipWithError("the save failed");
            return;
        }
    game.CountTheSave(state);
}
BENCHMARK(BM_SaveAMidGameWorld)->Unit(benchmark::kMicrosecond);

void BM_LoadAMidGameWorld(benchmark::State& state)
{
    MidGameWorld game;
    korvun::game::WorldController& world = *game.fixture.world;
    if (korvun::game::SaveWorldToFile(world, kSaveFile).HasError()) {
        state.SkipWithError("the save failed");
        return;
    }
    for (auto _ : state) {
        // A save is read into a world whose pieces are not on the map yet, as when a game is resumed.
        state.PauseTiming();
        for (Token* token : std::vector<Token*>(world.tokens->All()))
            world.tokens->DestroyToken(*token);
        game.fixture.harness.Step(1);
        state.ResumeTiming();
        if (korvun::game::LoadWorldFromFile(world, kSaveFile).HasError()) {
            state.SkipWithError("the load failed");
            return;
        }
    }
    game.CountTheSave(state);
}
BENCHMARK(BM_LoadAMidGameWorld)->Unit(benchmark::kMicrosecond);

} // namespace
