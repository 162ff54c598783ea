/*
 * Checks how jets, carrier planes and helicopters carry out their missions and what a saved game
 * keeps of them. Jets and planes are spawned through the world's VehicleSystem, sent off with
 * Dispatch and then moved by direct Fly calls with a fixed time step, so no real clock decides an
 * outcome. The save tests write the vehicle list to a SaveContext and load it back into the same
 * system, then look the vehicles up again instead of using the old pointers. Helicopters are
 * copied from their template or sent by the map widgets, and are moved with Step.
 */
#include "game/map/MapEffects.h"
#include "game/map/MapWidgets.h"
#include "game/tokens/CarrierPlane.h"
#include "game/tokens/FighterJet.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/Helicopter.h"
#include "game/tokens/Token.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/VehicleSystem.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/EffectSystem.h"
#include "game/world/Simulator.h"
#include "game/world/ZoneSimulate.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"

#include "foundation/core/Rand.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Handle.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

class AircraftWorld : public testing::Test {
protected:
    AircraftWorld()
    {
        // The token systems must be added before the lookup below, because that lookup is what
        // finds the VehicleSystem the tests spawn from.
        AddTokenSystems(*fixture.world);
        vehicles = fixture.world->GetEntity().Get<VehicleSystem>();
    }

    // Reads the transform itself and drops the height, so the checks see where the vehicle stands
    // on the map and not what it has stored about its flight.
    eng::Vector2 At(const eng::Component& c) const
    {
        const eng::Vector3 p = c.GetEntity().GetTransform().LocalPosition();
        return { p.x, p.y };
    }

    FixtureWorld fixture;
    VehicleSystem* vehicles = nullptr;
};

TEST(FighterJet, TheJetComesInFromTheCornerOnItsTargetsSideAndTheFarVerticalSide)
{
    struct Case {
        const char* name;
        eng::Vector2 target;
        eng::Vector2 start;
    };
    // The start takes the sign of the target's x and the opposite sign of its y: a target at
    // (-100, -50) gives (-1240, 835). Zero needs its own rule on both axes, so the last case pins
    // x = 0 to the right side and y = 0 to +835.
    const Case cases[] = {
        { "lower left", { -100.0f, -50.0f }, { -1240.0f, 835.0f } },
        { "upper left", { -100.0f, 50.0f }, { -1240.0f, -835.0f } },
        { "lower right", { 100.0f, -50.0f }, { 1240.0f, 835.0f } },
        { "upper right", { 100.0f, 50.0f }, { 1240.0f, -835.0f } },
        { "on the middle line: the right side and the top", { 0.0f, 0.0f }, { 1240.0f, 835.0f } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FighterJet::StartFor(c.target, 1240.0f, 835.0f), c.start);
    }
}

TEST_F(AircraftWorld, AStrikeHitsItsZoneOnceTurnsAwayAndLeavesOverTheTopOrBottomEdge)
{
    AddMapEffects(*fixture.world);
    korvun::engine::EffectSystem* effects = fixture.world->GetEntity().Get<MapEffects>()->System();
    ASSERT_NE(effects, nullptr);
    for (const char* ident : { "Alpha", "Foxtrot" }) {
        SCOPED_TRACE(ident);
        ZoneController& target = fixture.Zone(ident);
        FighterJet* jet = vehicles->Spawn<FighterJet>("prefabs/tokens/Jet");
        ASSERT_NE(jet, nullptr);
        test_support::LogCapture log;
        // The effect system is shared by both rounds of the loop, so the count is taken anew for
        // each jet and only the difference of one is checked.
        const size_t firedBefore = effects->FiredCount();
        jet->Dispatch(target, *fixture.world);
        const bool left = target.position().x < 0.0f;
        EXPECT_EQ(jet->spawnLeft, left);
        EXPECT_EQ(At(*jet).x < 0.0f, left) << "it enters on the target's side";
        // Read before the first Fly, so that the check after the flight proves exactly one strike
        // was added, whatever the zone held already.
        const int32_t strikesBefore = target.local().air_strike_active;
        std::vector<eng::Vector2> track;
        // At most 400 frames of 1/30 s, a little over 13 seconds of flight. The cap turns a jet
        // that never leaves into a failed check on destroy instead of an endless loop.
        for (int frame = 0; frame < 400 && !jet->destroy; ++frame) {
            jet->Fly(1.0f / 30.0f);
            track.push_back(At(*jet));
        }
        EXPECT_TRUE(jet->destroy);
        EXPECT_EQ(jet->state, FighterJet::JetStates::homeward);
        EXPECT_EQ(target.local().air_strike_active, strikesBefore + 1) << "one strike, however long the flight";
        EXPECT_EQ(target.local().air_strike_last_turn, Simulator::gameturn());
        EXPECT_TRUE(log.Contains("Debug",
            "Jet " + jet->GetEntity().name + " reached target zone " + target.ident() + ". Air Strike Active!"));
        EXPECT_EQ(effects->FiredCount(), firedBefore + 1) << "the bombing plays on the map";
        // The last recorded point is where the jet was when it asked to be removed. Its height
        // must have reached the map limit while its x is still inside, which tells leaving over
        // the top or bottom from leaving over a side.
        const eng::Vector2 last = track.back();
        EXPECT_GE(std::abs(last.y), jet->mapHeight) << "it leaves over a horizontal edge";
        EXPECT_LT(std::abs(last.x), jet->mapWidth) << "not over the side it came in by";
        // After the turn it drifts at most the turn-around threshold on past its strike point.
        EXPECT_NEAR(jet->destination.x, track.front().x, 2000.0f);
        vehicles->SimulateQ0(fixture.Region(), *fixture.world);
    }
}

TEST_F(AircraftWorld, TheHomewardDestinationLiesAFewUnitsOnAwayFromTheEntrySide)
{
    FighterJet* jet = vehicles->Spawn<FighterJet>("prefabs/tokens/Jet");
    ASSERT_NE(jet, nullptr);
    jet->Dispatch(fixture.Zone("Alpha"), *fixture.world);
    // A fixed position makes the expected numbers easy to follow: x is 10 plus or minus 25 times
    // along, so 0.5 gives 22.5 and a jet from the right with 1.0 gives -15. The starting y of 20
    // plays no part, as the result is always a full 835 up or down.
    jet->SetPlanarPosition({ 10.0f, 20.0f });
    struct Case {
        bool spawnLeft;
        eng::Vector2 direction;
        float along;
        eng::Vector2 destination;
    };
    // The sign of direction.y picks the edge. The third case has a y of exactly 0, which counts as
    // downwards and gives -835.
    const Case cases[] = {
        { true, { 0.6f, -0.8f }, 1.0f, { 35.0f, -835.0f } },
        { true, { 0.6f, 0.8f }, 0.5f, { 22.5f, 835.0f } },
        { false, { -0.6f, 0.0f }, 1.0f, { -15.0f, -835.0f } },
        { false, { -0.6f, 0.8f }, 0.0f, { 10.0f, 835.0f } },
    };
    for (const Case& c : cases) {
        jet->spawnLeft = c.spawnLeft;
        jet->direction = c.direction;
        EXPECT_EQ(jet->HomewardDestination(c.along), c.destination);
    }
}

TEST_F(AircraftWorld, AJetSavedOnItsWayHomeFliesOnFromWhereItWas)
{
    FighterJet* jet = vehicles->Spawn<FighterJet>("prefabs/tokens/Jet");
    ASSERT_NE(jet, nullptr);
    jet->Dispatch(fixture.Zone("Charlie"), *fixture.world);
    // Flies just until the state changes, so the save below catches the jet right after its turn,
    // while it still has most of the homeward flight's data to lose.
    for (int frame = 0; frame < 400 && jet->state == FighterJet::JetStates::dispatching; ++frame)
        jet->Fly(1.0f / 30.0f);
    ASSERT_EQ(jet->state, FighterJet::JetStates::homeward);
    // Position and destination are copied out before saving, since loading fills the vehicle list
    // afresh and the old jet pointer should not be read after that.
    const eng::Vector2 where = jet->planarPosition();
    const eng::Vector2 destination = jet->destination;
    korvun::engine::SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    vehicles->Serialize(save, save.phase);
    korvun::engine::LoadContext load(save);
    vehicles->Serialize(load, load.phase);
    const std::vector<FighterJet*> loaded = vehicles->Get<FighterJet>();
    // The system already held one jet when the record was read, so a size of one shows that
    // loading replaces the list and does not append to it.
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->state, FighterJet::JetStates::homeward);
    EXPECT_EQ(loaded[0]->planarPosition(), where);
    EXPECT_EQ(loaded[0]->destination, destination);
    EXPECT_TRUE(loaded[0]->Shown());
}

TEST(CarrierPlane, EveryPartyButTheInternationalOneGetsANationalUnit)
{
    EXPECT_STREQ(CarrierPlane::UnitFor(Partisan::International), "prefabs/tokens/IntSoldier");
    EXPECT_STREQ(CarrierPlane::UnitFor(Partisan::National), "prefabs/tokens/NatSoldier");
    EXPECT_STREQ(CarrierPlane::UnitFor(Partisan::Expert), "prefabs/tokens/NatSoldier");
}

TEST_F(AircraftWorld, APlaneFliesInFromTheWestDropsItsUnitFadesAndIsNoLongerSaved)
{
    CarrierPlane* plane = vehicles->Spawn<CarrierPlane>(CarrierPlane::kTemplate);
    ASSERT_NE(plane, nullptr);
    ZoneController& target = fixture.Zone("Delta");
    plane->Dispatch(*fixture.world, target, Partisan::Expert);
    // The start is half the map width to the west: -0.5 * 432 = -216, whatever zone is the target.
    EXPECT_FLOAT_EQ(At(*plane).x, -0.5f * 432.0f) << "the middle of the west edge";
    EXPECT_FLOAT_EQ(At(*plane).y, 0.0f);
    const size_t tokensBefore = target.tokens.size();
    plane->Fly(0.0f);
    EXPECT_FALSE(plane->deployed) << "a paused game holds the plane";
    int frames = 0;
    // Up to 200 steps of 0.1 s, or 20 seconds, to reach the zone. The loop stops on the very step
    // that drops the unit, so the fade that follows is measured from there.
    while (!plane->deployed && frames++ < 200)
        plane->Fly(0.1f);
    EXPECT_TRUE(plane->deployed);
    EXPECT_EQ(target.tokens.size(), tokensBefore + 1) << "one unit dropped";
    // From the drop on the plane refuses to be saved, even though it is still fading and not yet
    // marked for removal. Otherwise a loaded game would fly it in and drop a second unit.
    EXPECT_FALSE(plane->Saved());
    for (int frame = 0; frame < 30 && !plane->destroy; ++frame)
        plane->Fly(0.1f);
    EXPECT_TRUE(plane->destroy) << "faded out, it leaves the vehicle list";
    EXPECT_EQ(target.tokens.size(), tokensBefore + 1) << "and drops nothing more";

    korvun::engine::SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    vehicles->Serialize(save, save.phase);
    korvun::engine::LoadContext load(save);
    vehicles->Serialize(load, load.phase);
    EXPECT_TRUE(vehicles->vehicles.empty()) << "a delivered plane is not in the saved game";
}

TEST_F(AircraftWorld, APlaneSavedOnItsWayComesBackWithItsPartyAndSpeedsAndFliesTheWholeRouteAgain)
{
    CarrierPlane* plane = vehicles->Spawn<CarrierPlane>(CarrierPlane::kTemplate);
    ASSERT_NE(plane, nullptr);
    plane->Dispatch(*fixture.world, fixture.Zone("Bravo"), Partisan::National);
    // Three different values, set after Dispatch, so a record that lost a field or read two of
    // them in the wrong order would show up below.
    plane->agent = AgentProperties { 250.0f, 12.0f, 5.0f };
    // One step moves the plane off the edge before it is saved. Finding it at -216 after the load
    // therefore means the route starts over, unlike the jet, which keeps its position.
    plane->Fly(0.1f);
    korvun::engine::SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    vehicles->Serialize(save, save.phase);
    korvun::engine::LoadContext load(save);
    vehicles->Serialize(load, load.phase);
    const std::vector<CarrierPlane*> loaded = vehicles->Get<CarrierPlane>();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->party, Partisan::National);
    EXPECT_FLOAT_EQ(loaded[0]->agent.travelSpeed, 250.0f);
    EXPECT_FLOAT_EQ(loaded[0]->agent.rotationSpeed, 12.0f);
    EXPECT_FLOAT_EQ(loaded[0]->agent.startingAngle, 5.0f);
    EXPECT_EQ(loaded[0]->zone, &fixture.Zone("Bravo"));
    EXPECT_FLOAT_EQ(At(*loaded[0]).x, -216.0f) << "from the west edge again";
    EXPECT_FALSE(loaded[0]->deployed);
}

TEST_F(AircraftWorld, APlaneRecordWithAnImpossiblePartyOrSpeedIsRefused)
{
    struct Case {
        int32_t party;
        float speed;
        const char* reason;
    };
    // One case for a party outside the enum's range and two for the speed. NAN needs its own case
    // because each ordered comparison with it is false, so a plain test for speed below zero would
    // let it pass.
    const Case cases[] = { { 5, 400.0f, "party 5" }, { 0, -1.0f, "cannot fly" }, { 1, NAN, "cannot fly" } };
    for (const Case& c : cases) {
        CarrierPlane* plane = vehicles->Spawn<CarrierPlane>(CarrierPlane::kTemplate);
        ASSERT_NE(plane, nullptr);
        plane->Dispatch(*fixture.world, fixture.Zone("Alpha"), Partisan::International);
        plane->party = static_cast<Partisan>(c.party);
        plane->agent.travelSpeed = c.speed;
        korvun::engine::SaveContext save(korvun::engine::CurrentSerializationVersion, false);
        // Saving writes the bad values without complaint; the refusal is expected only from the
        // load that follows.
        vehicles->Serialize(save, save.phase);
        korvun::engine::LoadContext load(save);
        try {
            vehicles->Serialize(load, load.phase);
            ADD_FAILURE() << c.reason << " was read";
        } catch (const korvun::engine::DataFormatError& refused) {
            EXPECT_NE(std::string(refused.what()).find(c.reason), std::string::npos) << refused.what();
        }
        // Cleans up by hand for the next case. The entities must be destroyed before the list is
        // cleared, as the list holds the pointers to them, and the list must be empty before the
        // harness steps and the entities go.
        for (IVehicle* vehicle : vehicles->vehicles)
            eng::Destroy(vehicle->GetEntity());
        vehicles->vehicles.clear();
        fixture.harness.Step(1);
    }
}

TEST_F(AircraftWorld, AHelicopterFliesFromTheHeadquartersToItsZoneAndBackThenGoes)
{
    ASSERT_NE(fixture.world->tokens, nullptr);
    fixture.world->tokens->SpawnToken(
        fixture.Zone("Echo"), fixture.Zone("Echo").position(), Headquarter::kTemplatePath, true);
    // The world's nexus is looked at only after two steps, and the helicopter needs it as its
    // starting point.
    fixture.harness.Step(2);
    ASSERT_NE(fixture.world->nexus, nullptr);
    std::shared_ptr<const eng::Template> original = eng::Resources::LoadTemplate(Helicopter::kTemplate);
    ASSERT_NE(original, nullptr);
    eng::Entity& entity = eng::Copy(*original);
    // The handle yields null once the entity is gone, which makes the removal testable. The plain
    // helicopter pointer must not be used after the harness step at the end.
    const eng::Handle<eng::Entity> held(entity);
    Helicopter* helicopter = entity.Get<Helicopter>();
    ASSERT_NE(helicopter, nullptr);
    ZoneController& target = fixture.Zone("Alpha");
    helicopter->Dispatch(*fixture.world, target);
    EXPECT_EQ(helicopter->from, &fixture.Zone("Echo"));
    EXPECT_EQ(helicopter->animationState, Helicopter::kFlyState);
    EXPECT_TRUE(helicopter->Step(0.0f));
    bool flying = true;
    bool reached = false;
    for (int step = 0; step < 400 && flying; ++step) {
        flying = helicopter->Step(0.1f);
        // Kept as a running "or", so the result still stands after the flight has ended.
        reached = reached || helicopter->Returning();
        // Sampled on every 50th step of the way back: the helicopter may be no farther from its
        // target than the headquarters is, give or take one unit, so it must not overshoot its
        // base.
        if (helicopter->Returning() && step % 50 == 0) {
            EXPECT_LT(eng::Vector2::Distance(At(*helicopter), target.position()),
                eng::Vector2::Distance(fixture.Zone("Echo").position(), target.position()) + 1.0f);
        }
    }
    EXPECT_TRUE(reached) << "it got to its zone";
    EXPECT_FALSE(flying);
    EXPECT_LT(eng::Vector2::Distance(At(*helicopter), fixture.Zone("Echo").position()), 0.01f) << "and back";
    fixture.harness.Step(1);
    EXPECT_EQ(held.Get(), nullptr);
}

TEST_F(AircraftWorld, AHelicopterWithoutHeadquartersRemovesItselfWithAWarning)
{
    std::shared_ptr<const eng::Template> original = eng::Resources::LoadTemplate(Helicopter::kTemplate);
    eng::Entity& entity = eng::Copy(*original);
    const eng::Handle<eng::Entity> held(entity);
    test_support::LogCapture log;
    entity.Get<Helicopter>()->Dispatch(*fixture.world, fixture.Zone("Alpha"));
    // The entity's name can still be read here because the removal only takes effect in the
    // harness step below.
    EXPECT_TRUE(log.Contains("Warning", "Helicopter " + entity.name + " has no headquarters to start from."));
    fixture.harness.Step(1);
    EXPECT_EQ(held.Get(), nullptr);
}

TEST_F(AircraftWorld, TheHeadquartersSendsItsHelicopterOutEveryTwentyTurnsOnceItStands)
{
    MapWidgets& widgets = AddMapWidgets(*fixture.world);
    // A lambda and not a stored list, because the set of helicopters changes between the turns and
    // has to be asked for again each time.
    const auto helicopters = [&] { return widgets.GetEntity().GetAllInChildren<Helicopter>(true); };
    test_support::LogCapture log;
    widgets.OnTurn(20);
    EXPECT_TRUE(helicopters().empty()) << "no headquarters, no helicopter";
    // A helicopter dispatched without headquarters logs this warning, so its absence shows that
    // the widgets skip the turn before sending one at all.
    EXPECT_FALSE(log.Contains("Warning", "has no headquarters to start from."));
    fixture.world->tokens->SpawnToken(
        fixture.Zone("Echo"), fixture.Zone("Echo").position(), Headquarter::kTemplatePath, true);
    fixture.harness.Step(2);
    ASSERT_NE(fixture.world->nexus, nullptr);
    // Turn 39 sends nothing and turn 40 does: the turn number has to be a multiple of 20, and the
    // turn missed at 20 is not made up for once the headquarters stands.
    widgets.OnTurn(39);
    EXPECT_TRUE(helicopters().empty());
    const size_t vehicles_before = vehicles->vehicles.size();
    widgets.OnTurn(40);
    ASSERT_EQ(helicopters().size(), 1u);
    Helicopter& helicopter = *helicopters().front();
    EXPECT_EQ(helicopter.from, &fixture.Zone("Echo"));
    EXPECT_TRUE(helicopter.flying);
    EXPECT_EQ(helicopter.path.back(), helicopter.to->position()) << "it flies out to the zone it was sent to";
    EXPECT_EQ(vehicles->vehicles.size(), vehicles_before) << "a map widget, never a saved vehicle";
}

} // namespace
} // namespace korvun::game::test
