/*
 * Checks the vehicle system, its pools and its saved chapter. The fixture adds the token systems
 * to a world and finds the vehicle system there; tests then either spawn vehicles from templates
 * or put a small counting vehicle straight into the system's list. Turn steps, path following and
 * pool hand-outs are driven by direct calls, without frames. One Serialize method both writes and
 * reads, depending on the context it is given, so the save tests write a chapter first and load it
 * into the same system. Bad records must end in a DataFormatError that names the reason.
 */
#include "game/tokens/Drone.h"
#include "game/tokens/FighterJet.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/VehicleSystem.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include "eng/core/Entity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// A vehicle that finishes when told and counts its turn steps.
class CountingVehicle : public Vehicle {
public:
    void Dispatch(ZoneController& target, WorldController&) override { zone = &target; }
    // Marks the vehicle for removal in the same step that counts it; the system acts on the
    // destroy flag within that turn.
    void SimulateQ0(WorldSimulation&, WorldController&) override
    {
        ++steps;
        destroy = finishNow;
    }
    int steps = 0;
    // Set by a test before a turn; the next step copies it into the destroy flag.
    bool finishNow = false;
};

class VehicleWorld : public testing::Test {
protected:
    VehicleWorld()
    {
        // The systems must be added first, since the next line looks the vehicle system up on the
        // world's entity.
        AddTokenSystems(*fixture.world);
        vehicles = fixture.world->GetEntity().Get<VehicleSystem>();
    }

    // This kind has no template, so it is made by hand and entered in the list itself; without
    // that the system would not step it.
    CountingVehicle& AddCounting()
    {
        CountingVehicle& made = eng::CreateEntity("counting", &vehicles->GetTransform()).Add<CountingVehicle>();
        vehicles->vehicles.push_back(&made);
        return made;
    }

    FixtureWorld fixture;
    VehicleSystem* vehicles = nullptr;
};

TEST_F(VehicleWorld, FinishedVehiclesLeaveInTheirTurnAndTheRestStillStep)
{
    CountingVehicle& a = AddCounting();
    CountingVehicle& b = AddCounting();
    CountingVehicle& c = AddCounting();
    // Two neighbours finish in one turn. A loop that skips an element after a removal would miss
    // the second or leave the third without its step.
    a.finishNow = true;
    b.finishNow = true;
    vehicles->SimulateQ0(fixture.Region(), *fixture.world);
    EXPECT_EQ(c.steps, 1);
    EXPECT_EQ(vehicles->vehicles, (std::vector<IVehicle*> { &c }));
}

TEST_F(VehicleWorld, GetAnswersExactlyTheAskedKind)
{
    Drone* drone = vehicles->Spawn<Drone>(Drone::kTemplatePath);
    FighterJet* jet = vehicles->Spawn<FighterJet>("prefabs/tokens/Jet");
    ASSERT_NE(drone, nullptr);
    ASSERT_NE(jet, nullptr);
    EXPECT_EQ(vehicles->Get<Drone>(), (std::vector<Drone*> { drone }));
    EXPECT_EQ(vehicles->Get<FighterJet>(), (std::vector<FighterJet*> { jet }));
    // Both vehicles derive from Vehicle, yet asking for Vehicle finds neither: the match is on the
    // exact type.
    EXPECT_TRUE(vehicles->Get<Vehicle>().empty()) << "a subclass is not its base type";
    EXPECT_EQ(drone->templatePath, Drone::kTemplatePath);

    test_support::LogCapture log;
    EXPECT_EQ(vehicles->Spawn("prefabs/tokens/NoSuchPlane"), nullptr);
    EXPECT_TRUE(log.Contains("Error", "Unable to load vehicle prefabs/tokens/NoSuchPlane, resource is null"));
    EXPECT_EQ(vehicles->Spawn<Drone>("prefabs/tokens/Jet"), nullptr) << "a jet template makes no drone";
    // Two spawns failed, one for lack of a template and one for the wrong kind, and neither may
    // leave an entry behind the drone and the jet.
    EXPECT_EQ(vehicles->vehicles.size(), 2u);
}

TEST_F(VehicleWorld, FollowingAnOpenPathStopsAtItsLastPoint)
{
    CountingVehicle& v = AddCounting();
    v.path = { { 0.0f, 0.0f }, { 100.0f, 0.0f } };
    // As a float this rounds to 100, the last point itself, so the vehicle begins with its goal
    // reached and tries to move on from there.
    v.SetPlanarPosition({ 99.999999f, 0.0f });
    v.pathIndex = 1;
    for (int step = 0; step < 5; ++step)
        v.Follow(0.1f);
    EXPECT_EQ(v.pathIndex, 1) << "an open path does not wrap";
    v.loopPath = true;
    v.path = { { 0.0f, 0.0f }, { 10.0f, 0.0f }, { 10.0f, 10.0f } };
    // Index 2 is the last of three points, so the one after it must be 0 and not 3.
    v.pathIndex = 2;
    v.SetPlanarPosition({ 0.0f, 0.0f });
    v.Follow(0.1f);
    EXPECT_EQ(v.pathIndex, 0) << "a loop wraps to its first point";

    test_support::LogCapture log;
    // An index outside the path is logged with its numbers, and the call returns without the
    // exception reaching the caller.
    v.pathIndex = 7;
    v.Follow(0.1f);
    EXPECT_TRUE(
        log.Contains("Exception", "Vehicle follow path index outside bounds of path: path size 3, path index 7"));
}

TEST_F(VehicleWorld, APoolHandsOutIdleCopiesInTurn)
{
    VehicleController<Drone> pool(3, Drone::kTemplatePath, true, "Drones");
    ASSERT_EQ(pool.pool.size(), 3u);
    EXPECT_EQ(pool.pool[1]->GetEntity().name, "Drone - 1");
    // Handing out a copy does not activate it, so all three stay idle while the head runs 0, 1, 2
    // and back to 0.
    EXPECT_EQ(pool.Get(), pool.pool[0]);
    EXPECT_EQ(pool.Get(), pool.pool[1]);
    EXPECT_EQ(pool.Get(), pool.pool[2]);
    EXPECT_EQ(pool.head, 0);
    // The copy at the head is now in use. Smart search passes over it to the next idle one and
    // leaves the head at 0.
    pool.pool[0]->GetEntity().SetActive(true);
    EXPECT_EQ(pool.Get(), pool.pool[1]) << "smart search takes the first idle copy";
    EXPECT_EQ(pool.head, 0);
    // Without smart search only the copy at the head is considered, and as that one is in use
    // there is nothing to give.
    pool.smartSearch = false;
    EXPECT_EQ(pool.Get(), nullptr);

    test_support::LogCapture log;
    VehicleController<Drone> missing(2, "prefabs/tokens/NoSuchDrone", false, "None");
    EXPECT_TRUE(missing.pool.empty());
    EXPECT_TRUE(log.Contains("Warning", "Unable to load prefab prefabs/tokens/NoSuchDrone in VehicleController"));
    // An empty pool must answer null and not index into its list.
    EXPECT_EQ(missing.Get(), nullptr);
}

TEST_F(VehicleWorld, ADamagedVehicleChapterIsRefusedWithItsReason)
{
    Drone* drone = vehicles->Spawn<Drone>(Drone::kTemplatePath);
    ASSERT_NE(drone, nullptr);
    // Gives the drone a zone, whose name is expected in the logged error.
    drone->Dispatch(fixture.Zone("Bravo"), *fixture.world);
    // The path is changed after the spawn, so the drone is saved normally but its record names a
    // template that cannot be loaded.
    drone->templatePath = "prefabs/tokens/Vanished";
    korvun::engine::SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    vehicles->Serialize(save, save.phase);
    korvun::engine::LoadContext load(save);
    test_support::LogCapture log;
    try {
        vehicles->Serialize(load, load.phase);
        FAIL() << "a vehicle without its template cannot be read on";
    } catch (const korvun::engine::DataFormatError& refused) {
        EXPECT_NE(std::string(refused.what()).find("prefabs/tokens/Vanished"), std::string::npos);
    }
    EXPECT_TRUE(log.Contains(
        "Error", "Unable to load serialized Vehicle prefab 'prefabs/tokens/Vanished' at index 0 for zone 'Bravo'."));
}

TEST_F(VehicleWorld, ADroneRecordWithImpossibleValuesIsRefused)
{
    struct Case {
        int32_t state;
        float remaining;
        const char* reason;
    };
    // The not-a-number row matters because it compares false with everything: a test for less than
    // zero alone would let it through.
    const Case table[] = { { 7, 5.0f, "state 7" }, { 1, -3.0f, "remaining time" }, { 1, NAN, "remaining time" } };
    for (const Case& c : table) {
        korvun::engine::SaveContext save(korvun::engine::CurrentSerializationVersion, false);
        // The chapter is written by hand in the order the system reads it: count, then template
        // path and zone, then the drone's own fields. If that layout changes, these calls must
        // change with it.
        save.Chapter("VehicleSystem");
        int32_t count = 1;
        std::string path = Drone::kTemplatePath;
        std::string zone = "Alpha";
        save.Serialize(count).Serialize(path).Serialize(zone);
        float scale = 50.0f;
        float b = 3.0f;
        float speed = 30.0f;
        float remaining = c.remaining;
        float x = 0.0f;
        int32_t points = 25;
        int32_t index = 0;
        int32_t state = c.state;
        bool flag = false;
        eng::Vector2 point;
        eng::Vector3 size { 1.0f, 1.0f, 1.0f };
        // A flag, a point and a zero are each written twice, for neighbouring fields of the same
        // type.
        save.Serialize(scale).Serialize(points).Serialize(b).Serialize(index).Serialize(flag).Serialize(flag);
        save.Serialize(speed).Serialize(state).Serialize(point).Serialize(point);
        save.Serialize(remaining).Serialize(x).Serialize(x).Serialize(size);
        korvun::engine::LoadContext load(save);
        try {
            vehicles->Serialize(load, load.phase);
            // Records the failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << c.reason << " was read";
        } catch (const korvun::engine::DataFormatError& refused) {
            // Looking for the row's own reason tells a refusal of the bad value from one caused by
            // a record that is merely out of step.
            EXPECT_NE(std::string(refused.what()).find(c.reason), std::string::npos) << refused.what();
        }
    }
}

TEST_F(VehicleWorld, AVehicleSavedWithoutAZoneGetsTheFirstZone)
{
    Drone* drone = vehicles->Spawn<Drone>(Drone::kTemplatePath);
    ASSERT_NE(drone, nullptr);
    drone->Dispatch(fixture.Zone("Delta"), *fixture.world);
    // Cleared after the dispatch, so the drone is in a normal state except that it is saved
    // without a zone.
    drone->zone = nullptr;
    korvun::engine::SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    vehicles->Serialize(save, save.phase);
    korvun::engine::LoadContext load(save);
    test_support::LogCapture log;
    vehicles->Serialize(load, load.phase);
    // The drone was still in the system when the chapter was read; a size of 1 shows that loading
    // replaces the list and does not add to it.
    ASSERT_EQ(vehicles->vehicles.size(), 1u);
    // The warning speaks of a random zone, but the choice is fixed: it is the first in the world's
    // list.
    EXPECT_EQ(vehicles->vehicles[0]->zone, fixture.world->zones.front());
    EXPECT_TRUE(log.Contains("Warning", "Vehicle 'Drone' without a zone. Assigning some random zone now."));
}

} // namespace
} // namespace korvun::game::test
