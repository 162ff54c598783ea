/*
 * Saves a running world that holds standing pieces and reads it back, then passes single token
 * records through chosen format versions. The first test builds and saves its world inside an
 * inner block, so that world is gone before a second one loads the save; just the path, the saved
 * bytes and the counters outlive it. The record tests need two live tokens of one kind: the first
 * is written, the second is overwritten by the reading. The version handed to RoundTrip decides
 * which values make the trip, and a value left out stays as the receiving token had it.
 */
#include "game/tokens/CaveToken.h"
#include "game/tokens/Fort.h"
#include "game/tokens/GenericBuildingToken.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/OpiumField.h"
#include "game/tokens/PlagueBuildingToken.h"
#include "game/tokens/RebelBase.h"
#include "game/world/WorldSaves.h"

#include "tests/game/tokens/TokenWorld.h"
#include "tests/support/PersistentTempFolder.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using Type = GenericBuildingToken::Type;

// Gives null for none and for several alike, so a load that produced a second copy of a piece is
// not mistaken for a good one.
template <typename T> T* Only(WorldTokens& tokens)
{
    const std::vector<T*> found = tokens.GetTokens<T>();
    return found.size() == 1 ? found.front() : nullptr;
}

/// Region and zone counters the standing pieces keep, to see that loading does not count them twice.
struct Counters {
    // The defaulted comparison below covers each member, so a counter added here is compared
    // without further code, but CountersOf has to fill it.
    int16_t derricks;
    int32_t forts, fields, found_fields, bases_ever;
    bool operator==(const Counters&) const = default;
};

Counters CountersOf(const WorldController& world)
{
    const WorldSimulation& r = *world.simulation;
    // The values are matched to the members by position. The last four share one type, so swapping
    // two of them here would still compile and mix up the counters.
    return { r.oil_derrick_count, r.num_forts, r.opium_num_fields, r.opium_num_fields_discovered,
        r.num_rebel_base_ever };
}

TEST(StandingTokensSave, AMidGameWorldWithEveryStandingPieceReadsBackEqual)
{
    // Each game keeps its own persistent folder: the save goes to a folder that outlives both.
    test_support::TempFolder folder;
    // Path, bytes and counters are declared outside the block because they are needed after the
    // first game has been destroyed.
    const std::string quicksave = (folder.Path() / "quicksave.vesko.save").string();
    std::vector<uint8_t> saved;
    Counters counted {};
    {
        // Lives until the end of this block, and the token pointers taken from it are valid no
        // longer than that. The checks after the load must therefore look the pieces up again in
        // the resumed world.
        TokenWorldRig game;
        WorldController& world = *game.fixture.world;
        ZoneController& echo = game.fixture.Zone("Echo");
        ASSERT_NE(
            game.tokens->SpawnToken<Headquarter>(echo, echo.position(), Headquarter::kTemplatePath, true), nullptr);
        StartContestedGame(game.fixture);
        game.fixture.Clock().SetSpeedInterval(Simulator::GameSpeed::Uber);
        // The steps at the fastest setting used here are meant to bring the game past turn 0; the
        // assertion after them confirms that they did.
        game.fixture.harness.Step(30);
        ASSERT_GT(Simulator::gameturn(), 0) << "the game is under way";

        GenericBuildingToken* mines
            = GenericBuildingToken::SpawnGenericBuilding(Type::MineField, world, game.fixture.Zone("Alpha"));
        GenericBuildingToken::SpawnGenericBuilding(Type::OilDerrick, world, game.fixture.Zone("Foxtrot"));
        PlagueBuildingToken::SpawnPlagueInZone(world, game.fixture.Zone("Charlie"));
        ZoneController& bravo = game.fixture.Zone("Bravo");
        Fort* fort = game.tokens->SpawnToken<Fort>(bravo, bravo.position(), Fort::kTemplatePath, true);
        ZoneController& foxtrot = game.fixture.Zone("Foxtrot");
        RebelBase* base
            = game.tokens->SpawnToken<RebelBase>(foxtrot, foxtrot.position(), RebelBase::kTemplatePath, true);
        auto* cave = dynamic_cast<CaveToken*>(game.fixture.Zone("Charlie").SpawnCave());
        ZoneController& delta = game.fixture.Zone("Delta");
        OpiumField* field
            = game.tokens->SpawnToken<OpiumField>(delta, delta.position(), OpiumField::kTemplatePath, true);
        ASSERT_TRUE(mines && fort && base && cave && field);
        game.fixture.harness.Step(20);

        // The values are set after the pieces have run for 20 steps, and no step follows before
        // the save. A turn passing in between could change running values such as healing_delay or
        // lifetime, and the exact numbers expected below would no longer hold.
        mines->SetDiscovered(true);
        mines->health = 0.6f;
        fort->health = 0.7f;
        base->SetDiscovered(true);
        base->healing_delay = 7;
        cave->clearing_points = 5.0f;
        field->SetDiscovered(true);
        field->lifetime = 33;
        field->auth_loss_timer = 12.0f;
        field->undiscoveredTimer.Restart(false);
        ASSERT_TRUE(world.IsSavingAllowed());
        ASSERT_TRUE(SaveForResume(world, quicksave, saved));
        // Taken with no step since the save, so the counters describe the same state that was
        // written.
        counted = CountersOf(world);
    }

    TokenWorldRig resumed;
    WorldController& world = *resumed.fixture.world;
    ASSERT_TRUE(ResumesAsSaved(world, quicksave, saved));
    EXPECT_EQ(CountersOf(world), counted) << "discoveries read from the save are not counted again";

    GenericBuildingToken* mines = nullptr;
    // The world holds at least two generic buildings, the minefield and the derrick, so Only would
    // return null for this type. The building is picked by its type instead.
    for (GenericBuildingToken* building : resumed.tokens->GetTokens<GenericBuildingToken>())
        if (building->info.buildingType == Type::MineField) mines = building;
    ASSERT_NE(mines, nullptr);
    EXPECT_EQ(mines->zone(), &resumed.fixture.Zone("Alpha"));
    EXPECT_EQ(mines->info.turnsToKill, 30) << "the saved type sets the building up again";
    EXPECT_TRUE(mines->discovered());
    EXPECT_FLOAT_EQ(mines->health, 0.6f);
    EXPECT_EQ(Only<PlagueBuildingToken>(*resumed.tokens)->info.buildingType, Type::Plague);
    EXPECT_TRUE(resumed.fixture.Zone("Foxtrot").HasGenericBuilding(static_cast<int32_t>(Type::OilDerrick)));
    EXPECT_FLOAT_EQ(Only<Fort>(*resumed.tokens)->health, 0.7f);
    EXPECT_EQ(Only<RebelBase>(*resumed.tokens)->healing_delay, 7);
    EXPECT_FLOAT_EQ(Only<CaveToken>(*resumed.tokens)->clearing_points, 5.0f);
    OpiumField* field = Only<OpiumField>(*resumed.tokens);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->lifetime, 33);
    EXPECT_FLOAT_EQ(field->auth_loss_timer, 12.0f);
    EXPECT_TRUE(field->undiscoveredTimer.running());

    // The first comparison of the counters was made before any step and covers the reading alone.
    // These steps give the loaded pieces time to run their start code, which is where a second
    // count would appear.
    resumed.fixture.harness.Step(2);
    EXPECT_EQ(CountersOf(world), counted) << "loaded pieces do not run their spawn and start effects again";
}

/// Writes the token's record at a format version and reads it into another token of its kind.
template <typename T> void RoundTrip(T& from, T& into, korvun::engine::SerializationVersion version)
{
    // The loading side is built straight from this context and is given no version of its own, so
    // one argument settles the format for both directions and no file is involved.
    korvun::engine::SaveContext save(version, false);
    from.Serialize(save, korvun::engine::Phase::Saving);
    korvun::engine::LoadContext load(save);
    into.Serialize(load, korvun::engine::Phase::Loading);
}

using RecordWorld = TokenWorld;

// RecordWorld is another name for TokenWorld. TEST_F takes the suite name as it is written, so
// these tests are listed as RecordWorld.
TEST_F(RecordWorld, ABuildingsTypeIsInItsRecordSinceItsVersion)
{
    using V = korvun::engine::SerializationVersion;
    GenericBuildingToken* lab
        = GenericBuildingToken::SpawnGenericBuilding(Type::OpiumFarm, *fixture.world, fixture.Zone("Bravo"));
    // Differs from the source in both type and zone, so each has to come from the record: the
    // tunnel in Delta ends up as an opium farm in Bravo.
    GenericBuildingToken* copy
        = GenericBuildingToken::SpawnGenericBuilding(Type::Tunnel, *fixture.world, fixture.Zone("Delta"));
    ASSERT_TRUE(lab && copy);
    lab->health = 0.25f;
    RoundTrip(*lab, *copy, V::V47_SIMPLIFICATION);
    EXPECT_EQ(copy->info.buildingType, Type::OpiumFarm);
    EXPECT_EQ(copy->info.turnsToKill, 10);
    EXPECT_EQ(copy->zone(), &fixture.Zone("Bravo")) << "the record names the zone";
    EXPECT_FLOAT_EQ(copy->health, 0.25f);
    EXPECT_TRUE(fixture.Zone("Bravo").HasGenericBuilding(static_cast<int32_t>(Type::OpiumFarm)));

    // The first copy has become an opium farm by now. A fresh tunnel is needed, because only a
    // building whose type differs from the source can show that reading left the type alone.
    GenericBuildingToken* older
        = GenericBuildingToken::SpawnGenericBuilding(Type::Tunnel, *fixture.world, fixture.Zone("Delta"));
    ASSERT_NE(older, nullptr);
    RoundTrip(*lab, *older, V::V32);
    EXPECT_EQ(older->info.buildingType, Type::Tunnel) << "a record without a type keeps the building's setup";
}

TEST_F(RecordWorld, BaseCaveAndFieldKeepTheirOwnValuesWithinTheirVersions)
{
    using V = korvun::engine::SerializationVersion;
    RebelBase& base = SpawnAs<RebelBase>("Foxtrot", RebelBase::kTemplatePath);
    RebelBase& base_copy = SpawnAs<RebelBase>("Foxtrot", RebelBase::kTemplatePath);
    base.healing_delay = 9;
    // Set to a value other than 0 in the source, so the 0 expected in the copy shows that it was
    // not carried over.
    base.turns_active = 120;
    RoundTrip(base, base_copy, V::V47_SIMPLIFICATION);
    EXPECT_EQ(base_copy.healing_delay, 9);
    EXPECT_EQ(base_copy.turns_active, 0) << "growth is not saved: a loaded base starts again";
    RebelBase& old_base = SpawnAs<RebelBase>("Foxtrot", RebelBase::kTemplatePath);
    // The source still holds 9, so the 0 found afterwards means that the V14 record did not carry
    // the delay.
    RoundTrip(base, old_base, V::V14);
    EXPECT_EQ(old_base.healing_delay, 0);

    CaveToken& cave = SpawnAs<CaveToken>("Charlie", CaveToken::kTemplatePath);
    CaveToken& cave_copy = SpawnAs<CaveToken>("Charlie", CaveToken::kTemplatePath);
    cave.clearing_points = 6.5f;
    RoundTrip(cave, cave_copy, V::V12);
    EXPECT_FLOAT_EQ(cave_copy.clearing_points, 6.5f) << "the cave's points have no version gate";

    OpiumField& field = SpawnAs<OpiumField>("Delta", OpiumField::kTemplatePath);
    OpiumField& field_copy = SpawnAs<OpiumField>("Delta", OpiumField::kTemplatePath);
    field.lifetime = 77;
    field.auth_loss_timer = 3.0f;
    field.undiscoveredTimer.Restart(false);
    field.SetDiscovered(true);
    // Read after the source field has been discovered, so from here on just the reading of the
    // copy could raise the number.
    const int32_t found = fixture.Region().opium_num_fields_discovered;
    RoundTrip(field, field_copy, V::V47_SIMPLIFICATION);
    EXPECT_TRUE(field_copy.discovered());
    EXPECT_EQ(field_copy.lifetime, 77);
    EXPECT_FLOAT_EQ(field_copy.auth_loss_timer, 3.0f);
    EXPECT_TRUE(field_copy.undiscoveredTimer.running());
    EXPECT_EQ(fixture.Region().opium_num_fields_discovered, found) << "a field read back is not found again";
    OpiumField& old_field = SpawnAs<OpiumField>("Delta", OpiumField::kTemplatePath);
    // The source has a lifetime of 77 and a running timer. At V25 neither reaches the new field,
    // which keeps 0 and a stopped timer.
    RoundTrip(field, old_field, V::V25);
    EXPECT_EQ(old_field.lifetime, 0);
    EXPECT_FALSE(old_field.undiscoveredTimer.running());
}

} // namespace
} // namespace korvun::game::test
