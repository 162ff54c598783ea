/*
 * Checks that abilities, vehicles and aid builders survive a save and a load, that truncated files
 * are refused, and that an older format still reads. The fixture plays a game to a state with
 * something to lose: a strike cooling down, a drone in the air and an aid builder on the map. The
 * tests then change that state, load, and compare either the serialized bytes of the whole world
 * or single fields. Pieces on the map have to be cleared before a load that is meant to succeed.
 */
#include "game/tokens/AbilitySystem.h"
#include "game/tokens/DevAidBuilder.h"
#include "game/tokens/Drone.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/VehicleSystem.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/WorldSaves.h"

#include "tests/game/world/FixtureWorld.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

namespace korvun::game::test {
namespace {

/// The world's records as a save writes them; loading restarts the insurgents' visual activity, so it is left
/// out of the comparison.
std::vector<uint8_t> WorldRecords(WorldController& world)
{
    // This changes the live world, not a copy, so both sides of a comparison have to come from
    // this function.
    for (ZoneController* zone : world.zones)
        zone->local().rebel_visual_activity = false;
    korvun::engine::SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    world.Serialize(save, save.phase);
    return save.ToFileBytes();
}

/// A game with the air strike cooling down after a use and a drone circling Charlie.
class AbilitySaves : public testing::Test {
protected:
    AbilitySaves()
    {
        AddTokenSystems(*fixture.world);
        abilities = fixture.world->GetEntity().Get<AbilitySystem>();
        vehicles = fixture.world->GetEntity().Get<VehicleSystem>();
        StartContestedGame(fixture);
        Simulator::SetGameturn(20);
        for (ZoneController* zone : fixture.world->zones)
            zone->local().full_intel = true;
        for (AbilityType type : { AbilityType::Airstrike, AbilityType::Drone, AbilityType::DevAidBuilder }) {
            abilities->Unlock(type, SubAbilityType::passive, false);
            abilities->Unlock(type, SubAbilityType::active, false);
        }
        ZoneController& charlie = fixture.Zone("Charlie");
        // Set before the strike is used, so the cooldown starts from it: with both parts unlocked,
        // 16 turns at 0.75 make ceiling(1.75 * 16 * 0.5) = 14. A value other than 1 also shows
        // whether the modifier itself is saved.
        abilities->Find(AbilityType::Airstrike)->aa_cooldown_modifier = 0.75f;
        abilities->ApplyActive(AbilityType::Airstrike, &charlie, charlie.position());
        abilities->ApplyActive(AbilityType::Drone, &charlie, charlie.position());
        fixture.Region().dollar_currency = 50.0f;
        ZoneController& bravo = fixture.Zone("Bravo");
        abilities->ApplyActive(AbilityType::DevAidBuilder, &bravo, bravo.position());
        fixture.harness.Step(1);
        // 12 frames of 0.1 take the drone from dispatch to its loop. A constructor cannot use
        // ASSERT, so the first test checks that this and the uses above worked.
        for (Drone* drone : vehicles->Get<Drone>())
            for (int frame = 0; frame < 12; ++frame)
                drone->Fly(0.1f);
    }

    /// A saved game is read into a world whose pieces are not on the map yet.
    void ClearTokens()
    {
        // Iterates over a copy of the list, because destroying a token may change the collection
        // being walked. The step afterwards lets the removals finish.
        for (Token* token : std::vector<Token*>(fixture.world->tokens->All()))
            fixture.world->tokens->DestroyToken(*token);
        fixture.harness.Step(1);
    }

    FixtureWorld fixture;
    const test_support::TempFolder& folder = fixture.Persistent();
    AbilitySystem* abilities = nullptr;
    VehicleSystem* vehicles = nullptr;
};

TEST_F(AbilitySaves, ACoolingAbilityAndADroneInTheAirLoadBackEqual)
{
    Ability& strike = *abilities->Find(AbilityType::Airstrike);
    ASSERT_GT(strike.turns_left, 0) << "the strike cools down";
    ASSERT_EQ(vehicles->Get<Drone>().size(), 1u);
    const Drone& drone = *vehicles->Get<Drone>().front();
    ASSERT_EQ(drone.state, Drone::State::surveillance) << "the drone circles";
    // Copied as values: the drone is removed before the load, and the reference to it is dead from
    // then on.
    const eng::Vector2 dronePosition = drone.planarPosition();
    const int32_t droneTurns = drone.activeTimer.TurnsLeft();

    const std::vector<uint8_t> before = WorldRecords(*fixture.world);
    ASSERT_FALSE(SaveWorldToFile(*fixture.world, "abilities.vesko.save").HasError());

    // The game goes on: the strike is used again, the drone leaves and the drone's button is locked.
    strike.turns_left = -5;
    abilities->Lock(AbilityType::Drone, SubAbilityType::active);
    // Marks every vehicle and not only the drone, since the strike sent a jet too.
    for (IVehicle* vehicle : vehicles->vehicles)
        vehicle->destroy = true;
    vehicles->SimulateQ0(fixture.Region(), *fixture.world);
    ASSERT_TRUE(vehicles->vehicles.empty());
    ClearTokens();

    const auto loaded = LoadWorldFromFile(*fixture.world, "abilities.vesko.save");
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    // The broadest check: a single differing byte in any record fails it, including the counter
    // set to -5 above. The expectations that follow cover what is rebuilt after reading, such as
    // pointers, the flight path and the bound buttons.
    EXPECT_EQ(WorldRecords(*fixture.world), before) << "every record reads back as it was saved";

    EXPECT_EQ(strike.turns_left, abilities->Find(AbilityType::Airstrike)->turns_left);
    EXPECT_FLOAT_EQ(abilities->Find(AbilityType::Airstrike)->aa_cooldown_modifier, 0.75f);
    ASSERT_EQ(vehicles->Get<Drone>().size(), 1u);
    const Drone& back = *vehicles->Get<Drone>().front();
    EXPECT_EQ(back.zone, &fixture.Zone("Charlie"));
    EXPECT_EQ(back.state, Drone::State::surveillance);
    EXPECT_FLOAT_EQ(back.planarPosition().x, dronePosition.x);
    EXPECT_FLOAT_EQ(back.planarPosition().y, dronePosition.y);
    EXPECT_EQ(back.activeTimer.TurnsLeft(), droneTurns);
    EXPECT_EQ(back.path.size(), 25u) << "the loop is rebuilt from the zone";
    ASSERT_EQ(abilities->buttons.size(), 3u) << "the buttons are bound again";
    const std::vector<DevAidBuilder*> builders = fixture.world->tokens->GetTokens<DevAidBuilder>();
    ASSERT_EQ(builders.size(), 1u) << "the aid builder comes back with the tokens";
    EXPECT_EQ(builders[0]->zone(), &fixture.Zone("Bravo"));
    EXPECT_EQ(abilities->buttonslots[1].ability, abilities->Find(AbilityType::Drone)->Get(SubAbilityType::active));
}

// Cuts 8, 40 and 120 bytes off the end, so that the file breaks at different depths of its last
// records. Each refusal has to name the file in its error text.
TEST_F(AbilitySaves, ASaveCutInsideTheNewChaptersIsRefusedAndTheQuickSaveStillLoads)
{
    const std::string quick = fixture.world->GetQuickSaveFile();
    ASSERT_FALSE(SaveWorldToFile(*fixture.world, quick).HasError());
    const std::filesystem::path full = folder.Path() / quick;
    std::vector<uint8_t> bytes(static_cast<size_t>(std::filesystem::file_size(full)));
    {
        std::ifstream in(full, std::ios::binary);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Keeps the subtractions below from wrapping around, as the sizes are unsigned: more than 200
    // bytes leave more than 80 after the largest cut.
    ASSERT_GT(bytes.size(), 200u);
    for (const size_t cut : { bytes.size() - 8, bytes.size() - 40, bytes.size() - 120 }) {
        const std::filesystem::path damaged = folder.Path() / "cut.vesko.save";
        {
            // The inner block closes the stream, so the shortened file is fully written before it
            // is loaded; trunc empties what the previous round left.
            std::ofstream out(damaged, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(cut));
        }
        const auto refused = LoadWorldFromFile(*fixture.world, damaged.string());
        ASSERT_TRUE(refused.HasError()) << cut;
        EXPECT_NE(refused.ErrorText().find("cut.vesko.save"), std::string::npos) << refused.ErrorText();
    }
    // Taken after the three refused loads and compared with the intact quick save, so it also
    // shows that the refusals left the world's records unchanged.
    const std::vector<uint8_t> before = WorldRecords(*fixture.world);
    ClearTokens();
    const auto loaded = LoadWorldFromFile(*fixture.world, quick);
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    EXPECT_EQ(WorldRecords(*fixture.world), before);
}

// Writes and reads through the same Serialize method, once with a save context and once with a
// load context. The counters are zeroed in between, so the 7 can come only from the record. Ping,
// fifth in creation order, keeps the 0 and does not get its 3 back, because the V27 format holds
// four abilities.
TEST_F(AbilitySaves, AnOldSaveRestoresTheFirstFourAbilities)
{
    abilities->Find(AbilityType::DevAidBuilder)->turns_left = 7;
    abilities->Find(AbilityType::Ping)->turns_left = 3;
    korvun::engine::SaveContext save(korvun::engine::SerializationVersion::V27, false);
    abilities->Serialize(save, save.phase);
    abilities->Find(AbilityType::DevAidBuilder)->turns_left = 0;
    abilities->Find(AbilityType::Ping)->turns_left = 0;
    korvun::engine::LoadContext load(save);
    ASSERT_FALSE(load.LoadError().HasError()) << load.LoadError().ErrorText();
    abilities->Serialize(load, load.phase);
    EXPECT_EQ(abilities->Find(AbilityType::DevAidBuilder)->turns_left, 7);
    EXPECT_EQ(abilities->Find(AbilityType::Ping)->turns_left, 0) << "the fifth has no record before V28";
}

} // namespace
} // namespace korvun::game::test
