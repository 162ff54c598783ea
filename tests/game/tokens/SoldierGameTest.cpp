/*
 * Plays soldier tokens through a headless fixture world and checks what they leave behind: zone
 * and region counters, routes, footprints, dots, support lines, reminders and saved state. Most
 * tests deploy a soldier into a named zone, give it an order or set zone values by hand, then move
 * time on. Time has two independent forms: turns, played through the clock's quarters, change the
 * simulation, while harness steps run frames, which let tokens start, visuals follow and destroyed
 * objects go. A check placed after the wrong kind of step sees stale state. The save test stands
 * apart, because it needs two games in succession.
 */
#include "game/map/DumbDot.h"
#include "game/map/zones/RebelSupportLineCap.h"
#include "game/map/zones/SupportArrows.h"
#include "game/tokens/GenericBuildingToken.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/SoldierKinds.h"
#include "game/world/Hex.h"
#include "game/world/RegionStep.h"
#include "game/world/WorldSaves.h"

#include "game/insurgents/Footprints.h"

#include "tests/game/tokens/MapPointer.h"
#include "tests/game/tokens/TokenWorld.h"
#include "tests/support/PersistentTempFolder.h"

#include "foundation/data/SaveContext.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/Resources.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using AttachmentType = Token::AttachmentType;

/// A headless game on the fixture level: the headquarters stands in Echo, the insurgency is under way, and
/// insurgents hold out in Alpha, two links away, whose intel is good enough to see them. Turns are run by
/// hand, quarter by quarter, as the clock runs them.
class SoldierGame : public TokenWorld {
protected:
    // The decision hook is replaced by a recorder, so a decision meant for the player ends up as
    // text such as "int_soldier_withdraw@Alpha" and nothing answers it. A test that needs an
    // answer has to act itself.
    SoldierGame()
    {
        hq = &StandHeadquarters("Echo");
        WorldSimulation& region = fixture.Region();
        region.debug_resume = true;
        region.insurgency_started = true;
        region.soldier_can_enter_no_intel = true;
        fixture.world->events.forceDecision
            = [this](const std::string& name, ZoneController& at) { decisions.push_back(name + "@" + at.ident()); };
    }

    // Spawns an international soldier at the zone's centre and runs two frames, so that it has
    // started before the caller reads it. It throws on failure because gtest's fatal assertions
    // need a function returning void, and this one returns a reference.
    IntSoldier& Deploy(const std::string& zone)
    {
        ZoneController& into = fixture.Zone(zone);
        auto* soldier = tokens->SpawnToken<IntSoldier>(into, into.position(), IntSoldier::kTemplatePath, true);
        if (soldier == nullptr) throw std::runtime_error("no soldier");
        fixture.harness.Step(2);
        return *soldier;
    }

    // Runs all quarters of each turn in clock order. The turn number carries on between calls, so
    // PlayTurns(4) followed by PlayTurns(1) plays turns 1 to 5 in a fresh game. A count of zero
    // does nothing. No frames run here, so anything updated per frame needs a harness step
    // afterwards.
    void PlayTurns(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i) {
            Simulator::SetGameturn(++turn);
            for (auto& quarter : fixture.Clock().quarters)
                quarter.Simulate(fixture.Region(), *fixture.world);
        }
    }

    Headquarter* hq = nullptr;
    // The last turn number handed to the simulator. It starts at zero for each test, since gtest
    // builds a new fixture object every time, and is raised before use, so the first turn played
    // is 1.
    int32_t turn = 0;
    // Decisions raised so far, oldest first, as name@zone. It is not cleared between steps of a
    // test, so comparing the whole list also catches a decision raised too early or twice.
    std::vector<std::string> decisions;
};

// Follows one soldier through its whole life. The steps build on each other: the fight needs the
// arrival, and the withdrawal is checked against the counts that arrival and fighting left.
TEST_F(SoldierGame, ASoldierTravelsTwoLinksArrivesSupportsFightsAndWithdraws)
{
    ZoneController& echo = fixture.Zone("Echo");
    ZoneController& alpha = fixture.Zone("Alpha");
    WorldSimulation& region = fixture.Region();
    alpha.local().intel = 3.0f;
    alpha.local().rebel_rebel = 3;

    IntSoldier& soldier = Deploy("Echo");
    EXPECT_TRUE(soldier.hasStarted);
    EXPECT_TRUE(soldier.has_arrived()) << "a soldier spawned without a route stands arrived";
    EXPECT_EQ(soldier.num_times_arrived, 1);
    EXPECT_EQ(soldier.party(), Partisan::International);
    EXPECT_EQ(region.total_soldiers, 1);
    EXPECT_EQ(region.total_int_soldiers, 1);
    EXPECT_EQ(echo.local().num_int_soldiers, 1);
    // The timer is drawn from a half-open range of 1.05 to 1.2 times the deployment time. With a
    // deployment time of 20 it would lie from 21 up to, but not including, 24.
    EXPECT_GE(soldier.withdraw_timer, 1.05f * region.coalition_deployment_time);
    EXPECT_LT(soldier.withdraw_timer, 1.2f * region.coalition_deployment_time);

    // Searched before the order is given, while the soldier still stands in Echo, so the result is
    // an independent expectation for the route it later stores.
    const TravelRoute expected = TravelToken::ComputeTravelRoute(
        &soldier, *fixture.world, echo, alpha, Partisan::International, { AttachmentType::None });
    ASSERT_TRUE(expected.route.foundDestination());
    // The count is of waypoints, with the starting zone among them: two links make three
    // waypoints.
    ASSERT_EQ(expected.route.Count(), 3) << "Alpha lies two links from Echo";
    ASSERT_GE(expected.turns, 1);

    // The order moves the token at once: zone and position are already Alpha's, while arrival is
    // still to come. The counters follow the same split, so for the length of the journey the
    // soldier counts in neither zone.
    ASSERT_TRUE(soldier.OrderMoveTo(alpha));
    EXPECT_EQ(soldier.zone(), &alpha);
    EXPECT_EQ(fixture.world->GetZoneAt(soldier.position(), true), &alpha);
    EXPECT_EQ(echo.local().num_int_soldiers, 0) << "it left the headquarters' zone";
    EXPECT_EQ(alpha.local().num_int_soldiers, 0) << "travelling soldiers are not counted yet";
    ASSERT_TRUE(soldier.lastKnownRoute.has_value());
    std::vector<ZoneController*> travelled;
    for (const auto& waypoint : soldier.lastKnownRoute->route.waypoints)
        travelled.push_back(waypoint.hex);
    std::vector<ZoneController*> searched;
    for (const auto& waypoint : expected.route.waypoints)
        searched.push_back(waypoint.hex);
    EXPECT_EQ(travelled, searched) << "the soldier follows the route the search gives";
    EXPECT_FLOAT_EQ(soldier.travelTurns, static_cast<float>(expected.turns));
    EXPECT_FALSE(soldier.has_arrived());
    EXPECT_EQ(soldier.GetMinimapTokenStatus(), MinimapToken::Status::Travelling);

    // Splitting the journey into all turns but one, then the last, pins the exact turn of arrival.
    // A one-turn route makes the first call play nothing, and the checks after it still hold.
    PlayTurns(expected.turns - 1);
    EXPECT_FALSE(soldier.has_arrived());
    EXPECT_EQ(alpha.local().num_int_soldiers, 0);
    PlayTurns(1);
    ASSERT_TRUE(soldier.has_arrived());
    // The first arrival was the spawn itself, which had no route to travel.
    EXPECT_EQ(soldier.num_times_arrived, 2);
    EXPECT_EQ(soldier.lastKnownZone, &alpha);
    EXPECT_EQ(alpha.local().num_int_soldiers, 1) << "counted in its zone once arrived";
    ASSERT_TRUE(alpha.local().full_intel);
    ASSERT_TRUE(soldier.isSupporting);
    // Links with a weight of zero or less are passed over, because support is expected only across
    // land.
    for (const Neighbour& link : alpha.neighbours)
        if (link.weight() > 0.0f) {
            SCOPED_TRACE(link.Zone()->ident());
            EXPECT_EQ(link.Zone()->local().num_int_support, 1) << "counted as support in its land neighbours";
        }
    EXPECT_EQ(echo.local().num_int_support, 0);

    PlayTurns(3);
    EXPECT_TRUE(alpha.local().fight_active) << "soldiers and insurgents in a zone with full intel fight";
    EXPECT_TRUE(soldier.isFighting);
    EXPECT_EQ(soldier.ConfigureStatusImage(), "fighting");
    EXPECT_EQ(soldier.GetMinimapTokenStatus(), MinimapToken::Status::Fighting);
    EXPECT_TRUE(soldier.GetSupportingFortZoneIndexes().empty()) << "no fort or headquarters next to Alpha";
    EXPECT_NE(soldier.GetTopBarStatus()->second.find("Fighting"), std::string::npos);

    // The tour of duty runs out: the soldier asks to go home, and the player lets it go.
    soldier.withdraw_timer = 1.5f;
    // With the timer cut to 1.5 by hand, the tour ends within these two turns, and the exact
    // comparison below allows one request and no other decision since the test began.
    PlayTurns(2);
    ASSERT_EQ(decisions, (std::vector<std::string> { "int_soldier_withdraw@Alpha" }));
    // Called directly in place of the player's answer. Counts and support are given back
    // immediately, whereas the token stays on the map for some turns, so code that walks the
    // tokens can still meet a soldier that no longer counts.
    soldier.Withdraw();
    EXPECT_TRUE(soldier.isWithdrawing);
    EXPECT_FALSE(soldier.CanMove(region, *fixture.world, fixture.Zone("Bravo")));
    EXPECT_EQ(region.total_soldiers, 0);
    EXPECT_EQ(region.total_int_soldiers, 0);
    EXPECT_TRUE(region.has_withdrawn_any_coalition_soldier);
    EXPECT_EQ(alpha.local().num_int_soldiers, 0);
    for (const Neighbour& link : alpha.neighbours)
        EXPECT_EQ(link.Zone()->local().num_int_support, 0) << link.Zone()->ident();
    EXPECT_EQ(tokens->GetTokens<Soldier>().size(), 1u) << "it keeps its token while it leaves";
    // Four turns and then one more fix the removal at the fifth turn, neither sooner nor later.
    PlayTurns(4);
    EXPECT_EQ(tokens->GetTokens<Soldier>().size(), 1u);
    PlayTurns(1);
    EXPECT_TRUE(tokens->GetTokens<Soldier>().empty()) << "gone after five turns";
    // Still zero after the token has gone: the withdrawal already took the soldier off the total,
    // and its removal must not subtract it again and leave -1.
    EXPECT_EQ(region.total_soldiers, 0);
}

/// Where the shown prints stand, in route order.
std::vector<eng::Vector3> ShownPrintSpots(const Footprints& prints)
{
    std::vector<eng::Vector3> spots;
    for (eng::Entity* print : prints.ShownPrints())
        spots.push_back(print->GetTransform().Position());
    return spots;
}

// Compares the prints on the map with a layout worked out separately from the same route, then
// checks the events that must clear them: returning to the start, the drop, the arrival and the
// removal of the unit.
TEST_F(SoldierGame, ADraggedSoldierShowsItsSearchedRouteAsFootprintsUntilTheDropAndAgainUntilItArrives)
{
    // Away from the headquarters, whose plate would take the press.
    ZoneController& start = fixture.Zone("Foxtrot");
    ZoneController& alpha = fixture.Zone("Alpha");
    IntSoldier& soldier = Deploy("Foxtrot");
    ASSERT_NE(soldier.footprints(), nullptr) << "made with the unit";
    const Footprints& prints = *soldier.footprints();
    EXPECT_TRUE(prints.ShownPrints().empty());

    const TravelRoute searched = TravelToken::ComputeTravelRoute(
        &soldier, *fixture.world, start, alpha, Partisan::International, { AttachmentType::None });
    ASSERT_GE(searched.route.Count(), 3) << "Alpha lies across the map from Foxtrot";
    std::vector<eng::Vector3> expected;
    // Lays the prints out directly and keeps just their positions. The comparison below holds only
    // as long as these two arguments give the same layout as the one the soldier's footprints use.
    RouteStrategy(6.0f, 100.0f).Route(searched.route, [&expected](eng::Vector3 at, eng::Quaternion, bool, int32_t) {
        expected.push_back(at);
    });
    ASSERT_GE(expected.size(), 2u);

    MapPointer mouse(fixture);
    const eng::Vector2 from = soldier.position();
    mouse.Press(from);
    ASSERT_TRUE(soldier.isMoving) << "the press takes the soldier";
    // Drags in four equal steps, at 0.25, 0.5, 0.75 and 1 of the way, so the last move lands
    // exactly on Alpha's position. Prints for any zone hovered on the way must have been replaced
    // by then, or the sizes below would differ.
    for (int i = 1; i <= 4; ++i) {
        const float t = static_cast<float>(i) / 4.0f;
        mouse.MoveTo(from + (alpha.position() - from) * t);
    }
    ASSERT_EQ(soldier.hover, &alpha);
    const std::vector<eng::Vector3> shown = ShownPrintSpots(prints);
    ASSERT_EQ(shown.size(), expected.size()) << "one print every hundred units of the searched route";
    for (size_t k = 0; k < shown.size(); ++k) {
        SCOPED_TRACE(k);
        // Matching by index checks the order along the route as well as the spots. Only x and y
        // are compared, so the depth at which a print is drawn is left free.
        EXPECT_NEAR(shown[k].x, expected[k].x, 1e-3f);
        EXPECT_NEAR(shown[k].y, expected[k].y, 1e-3f);
    }
    const auto* look = prints.ShownPrints().front()->Get<eng::SpriteRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(eng::Resources::PathOf(look->sprite.get()), "sprites/footprints/int_soldier") << "the coalition's print";
    EXPECT_TRUE(look->flipY) << "the first print is a right-hand one";

    mouse.MoveTo(start.position());
    EXPECT_TRUE(prints.ShownPrints().empty()) << "back over its own zone: no route to show";
    mouse.MoveTo(alpha.position());
    EXPECT_EQ(prints.ShownPrints().size(), expected.size());
    mouse.Release(alpha.position());
    ASSERT_EQ(soldier.zone(), &alpha);
    EXPECT_TRUE(prints.ShownPrints().empty()) << "the drop hides the route";
    // The soldier must still be on its way here, otherwise the check that arrival hides the prints
    // would prove nothing.
    ASSERT_FALSE(soldier.has_arrived());

    // A route shown while it travels (a drag over Bravo that never ends) goes away when it arrives.
    soldier.OnHoverChange(nullptr, &fixture.Zone("Bravo"));
    EXPECT_FALSE(prints.ShownPrints().empty());
    PlayTurns(static_cast<int32_t>(soldier.travelTurns));
    ASSERT_TRUE(soldier.has_arrived());
    EXPECT_TRUE(prints.ShownPrints().empty()) << "arrival hides any route still shown";

    // The handles are copied first because prints refers to something the soldier owns and must
    // not be read once the soldier is destroyed. A handle tests false when its entity has gone, so
    // the copies remain usable.
    std::vector<eng::Handle<eng::Entity>> made = prints.spawnedPrints;
    ASSERT_FALSE(made.empty());
    tokens->DestroyToken(soldier);
    fixture.harness.Step(2);
    for (const eng::Handle<eng::Entity>& print : made)
        EXPECT_FALSE(print) << "a unit that leaves the map takes its prints with it";
}

// Drops z, so that positions are compared on the map plane alone.
eng::Vector2 Flat(eng::Vector3 point)
{
    return { point.x, point.y };
}

// Takes the dots through their states in turn: set out, paused, walking, slowed by a fight and
// finally abandoned. The order matters, since the start positions recorded at the top serve both
// the paused and the walking checks.
TEST_F(SoldierGame, ASettledUnitShowsThreeDotsOfItsSideWanderingItsZoneUntilItMoves)
{
    ZoneController& echo = fixture.Zone("Echo");
    IntSoldier& soldier = Deploy("Echo");
    ASSERT_TRUE(soldier.has_arrived());
    ASSERT_EQ(soldier.Dots().size(), 3u);
    std::vector<eng::Vector2> start;
    for (const eng::Handle<DumbDot>& held : soldier.Dots()) {
        const DumbDot& dot = *held.Get();
        EXPECT_EQ(dot.zone, &echo);
        EXPECT_EQ(dot.pos, soldier.position()) << "the dots set out from the unit";
        EXPECT_GE(dot.speed, 5.0f);
        EXPECT_LT(dot.speed, 15.0f);
        const eng::Color look = dot.GetEntity().Get<eng::SpriteRenderer>()->color;
        // The sprite's alpha is replaced by 1 before comparing, because the dots fade and only the
        // hue tells the side.
        EXPECT_EQ(eng::Color(look.r, look.g, look.b, 1.0f), dot.intColour) << "a coalition unit's colour";
        ASSERT_NE(dot.destination, nullptr);
        EXPECT_TRUE(dot.destination->isInsideZone && !dot.destination->isBorder);
        start.push_back(Flat(dot.GetTransform().LocalPosition()));
    }

    // Frames run but the game is not yet in play, so the dots must stay exactly where they were
    // recorded.
    fixture.harness.Step(20);
    for (size_t i = 0; i < start.size(); ++i)
        EXPECT_EQ(Flat(soldier.Dots()[i]->GetTransform().LocalPosition()), start[i]) << "paused, no dot moves";
    fixture.Clock().SetSpeedInterval(Simulator::GameSpeed::Play);
    fixture.harness.Step(20);
    for (size_t i = 0; i < start.size(); ++i) {
        const DumbDot& dot = *soldier.Dots()[i].Get();
        EXPECT_NE(Flat(dot.GetTransform().LocalPosition()), start[i]) << "in play the dots walk";
        EXPECT_GT(dot.Alpha(), 0.0f) << "and fade in";
    }

    echo.local().fight_active = true;
    // At zero progress a dot aims for a quarter of its own pace: one with a speed of 10 heads for
    // 2.5.
    echo.local().fight_progress = 0.0f;
    fixture.harness.Step(1);
    for (const eng::Handle<DumbDot>& held : soldier.Dots())
        EXPECT_NEAR(held->TargetSpeed(), held->speed * 0.25f, 1e-4f) << "a fight's start holds them back";
    echo.local().fight_active = false;

    // A copy of the list, since the order empties the soldier's own. The old dots live on for some
    // frames while they fade, and only these handles can show that they really go.
    const std::vector<eng::Handle<DumbDot>> left = soldier.Dots();
    ASSERT_TRUE(soldier.OrderMoveTo(fixture.Zone("Delta")));
    EXPECT_TRUE(soldier.Dots().empty()) << "a unit on the move shows no dots";
    fixture.harness.Step(30);
    for (const eng::Handle<DumbDot>& held : left)
        EXPECT_EQ(held.Get(), nullptr) << "the dots it left faded out and went";
}

// The tank's speed bounds are the ordinary ones of 5 and 15 times 0.6, which gives 3 and 9, with
// the upper one again excluded.
TEST_F(SoldierGame, ATanksDotsAreTwiceAsLargeAndSetOutAtSixTenthsOfTheirPace)
{
    IntSoldier& soldier = Deploy("Echo");
    ASSERT_EQ(soldier.Dots().size(), 3u);
    // Taken by value before the tank is added, because that replaces the dots and the old ones can
    // no longer be relied on for the comparison.
    const eng::Vector3 foot = soldier.Dots().front()->GetTransform().LocalScale();
    soldier.AddAttachment(AttachmentType::Tank);
    ASSERT_EQ(soldier.Dots().size(), 3u) << "the tank shows new dots";
    for (const eng::Handle<DumbDot>& held : soldier.Dots()) {
        EXPECT_FLOAT_EQ(held->GetTransform().LocalScale().x, foot.x * 2.0f);
        EXPECT_GE(held->speed, 3.0f);
        EXPECT_LT(held->speed, 9.0f);
    }
}

TEST_F(SoldierGame, AZoneWithASoldierRefusesASecondOneAndCountsTheRefusal)
{
    IntSoldier& first = Deploy("Echo");
    IntSoldier& second = Deploy("Bravo");
    // No turn is played after this order, so the order alone is enough to claim Delta against the
    // second soldier.
    ASSERT_TRUE(first.OrderMoveTo(fixture.Zone("Delta")));
    EXPECT_FALSE(second.OrderMoveTo(fixture.Zone("Delta")));
    EXPECT_EQ(second.zone(), &fixture.Zone("Bravo"));
    EXPECT_EQ(fixture.world->counters["one_soldier_per_zone"], 1);
    EXPECT_EQ(fixture.Zone("Bravo").local().num_int_soldiers, 1) << "a refused move keeps the soldier counted";
}

// Checks that a national soldier touches none of the international counters. Of the two
// attachments tried, the tank has a minimap type of its own, while the archaeologist falls back to
// the plain soldier.
TEST_F(SoldierGame, ANationalSoldierCountsInItsOwnParty)
{
    ZoneController& charlie = fixture.Zone("Charlie");
    auto* soldier = tokens->SpawnToken<NatSoldier>(charlie, charlie.position(), NatSoldier::kTemplatePath, true);
    ASSERT_NE(soldier, nullptr);
    fixture.harness.Step(2);
    EXPECT_EQ(soldier->party(), Partisan::National);
    EXPECT_EQ(fixture.Region().total_nat_soldiers, 1);
    EXPECT_EQ(fixture.Region().total_int_soldiers, 0);
    EXPECT_EQ(charlie.local().num_nat_soldiers, 1);
    EXPECT_EQ(charlie.local().num_int_soldiers, 0);
    EXPECT_EQ(soldier->GetName(), "National Soldiers");
    soldier->attachment = AttachmentType::Tank;
    EXPECT_EQ(soldier->GetMinimapTokenType(), MinimapToken::TokenType::NatTank);
    soldier->attachment = AttachmentType::Archaeologist;
    EXPECT_EQ(soldier->GetMinimapTokenType(), MinimapToken::TokenType::NatSoldier);
}

// Two meanings of support are kept apart here: isSupporting says the soldier lends support to its
// neighbours, while GetZonesSupporting lists just those where a fight is on. The first can be true
// while the second is empty.
TEST_F(SoldierGame, ADroughtLetsSupportCrossTheRiverAndTakesItBackWhenItEnds)
{
    ZoneController& charlie = fixture.Zone("Charlie");
    // Set before the soldier is deployed, so that it is already supporting when it has started.
    charlie.local().full_intel = true;
    IntSoldier& soldier = Deploy("Charlie");
    ASSERT_TRUE(soldier.isSupporting);
    ZoneSimulate& across = fixture.Zone("Foxtrot").local();
    EXPECT_EQ(across.num_int_support, 0) << "no support over the river";
    EXPECT_EQ(fixture.Zone("Bravo").local().num_int_support, 1);
    korvun::engine::Rand rng(5);
    // The change must reach support already given, without a new arrival. Foxtrot, across the
    // river, goes from 0 to 1 and back, while Bravo stays at 1 throughout; adding support again
    // without first taking the old away would leave Bravo at 2.
    RegionStep(fixture.Region(), *fixture.world, rng).DroughtChange(true);
    EXPECT_EQ(across.num_int_support, 1) << "the dry river bed is crossed";
    EXPECT_EQ(fixture.Zone("Bravo").local().num_int_support, 1) << "counted once, not twice";
    RegionStep(fixture.Region(), *fixture.world, rng).DroughtChange(false);
    EXPECT_EQ(across.num_int_support, 0);
    EXPECT_EQ(fixture.Zone("Bravo").local().num_int_support, 1);
    EXPECT_TRUE(soldier.isSupporting);

    EXPECT_TRUE(soldier.GetZonesSupporting().empty()) << "nobody fights next door";
    EXPECT_FALSE(soldier.SoldierSupporting());
    Deploy("Bravo");
    fixture.Zone("Bravo").local().fight_active = true;
    EXPECT_EQ(soldier.GetZonesSupporting(), (std::vector<int32_t> { fixture.Zone("Bravo").index }));
    EXPECT_TRUE(soldier.SoldierSupporting());
    EXPECT_EQ(soldier.ConfigureStatusImage(), "supporting");
}

// One soldier and one chosen neighbour serve all the cases in sequence, so the second case also
// proves that the line, cap and arrow left by the first are removed.
TEST_F(SoldierGame, InsurgentHeldNeighboursFeedingASoldiersFightShowALineEndingInACapOverTheirZone)
{
    struct Case {
        const char* name;
        bool held; ///< the neighbour is insurgent-controlled
        bool soldiers; ///< a soldier stands there
        int32_t hiding; ///< insurgents hiding there
        float support; ///< the region's insurgent zone support
        // Whether a line is expected; the cap and the arrow are expected with it or not at all.
        bool lined;
    };
    // The first row meets all the conditions and each later row breaks exactly one of them, so a
    // failing row points to the condition at fault.
    const Case cases[] = {
        { "an insurgent-held neighbour", true, false, 0, 1.0f, true },
        { "a neighbour the insurgents do not hold", false, false, 0, 1.0f, false },
        { "a neighbour with a soldier of its own", true, true, 0, 1.0f, false },
        { "insurgents hiding next door", true, false, 3, 1.0f, false },
        { "no insurgent zone support in the region", true, false, 0, 0.0f, false },
    };
    AddSupportArrows(*fixture.world);
    ZoneController& alpha = fixture.Zone("Alpha");
    IntSoldier& soldier = Deploy("Alpha");
    ZoneController* next = nullptr;
    // Keeps the last neighbour that is not Echo, the headquarters' zone.
    for (const Neighbour& link : alpha.neighbours)
        if (link.Zone() != nullptr && link.Zone() != &fixture.Zone("Echo")) next = link.Zone();
    ASSERT_NE(next, nullptr);
    // Every other neighbour stays out of it.
    for (const Neighbour& link : alpha.neighbours)
        if (link.Zone() != nullptr) link.Zone()->local().zone_rebel_control = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four inputs are written afresh for each case, so nothing carries over from the row
        // before. The soldier next door is only a counter here, with no token behind it.
        ZoneSimulate& there = next->local();
        there.zone_rebel_control = c.held;
        there.num_nat_soldiers = c.soldiers ? 1 : 0;
        there.rebel_rebel_hiding = c.hiding;
        fixture.Region().rebel_zone_support_amount = c.support;
        alpha.local().fight_active = true;
        // Called directly instead of playing a turn, so that the rest of the simulation cannot
        // alter the values just set. The frame that follows lets the cap and arrow catch up with
        // the soldier's list.
        soldier.OnSimulate(fixture.Region(), *fixture.world, alpha);
        ASSERT_TRUE(soldier.isFighting);
        fixture.harness.Step(1);
        std::vector<int32_t> expected;
        if (c.lined) expected.push_back(next->index);
        EXPECT_EQ(soldier.InsurgentSupportLineZones(), expected);
        const std::vector<RebelSupportLineCap*> caps = fixture.harness.GetScenes().FindAllOfType<RebelSupportLineCap>();
        ASSERT_EQ(caps.size(), c.lined ? 1u : 0u) << "the cap goes with its line";
        const SupportArrows* arrows = fixture.world->GetEntity().Get<SupportArrows>();
        ASSERT_NE(arrows, nullptr);
        size_t lineArrows = 0;
        // Other kinds of arrow share this list, so the rebel support ones are picked out by the
        // prefix of their hash.
        for (const SupportArrows::Bundle& bundle : arrows->arrows)
            lineArrows += bundle.hash.starts_with(SupportArrows::kRebelSupportKey) ? 1 : 0;
        EXPECT_EQ(lineArrows, c.lined ? 1u : 0u) << "the arrow goes with its line at once";
        if (!c.lined) continue;
        const RebelSupportLineCap& cap = *caps[0];
        const eng::Vector3 at = cap.GetTransform().Position();
        EXPECT_NEAR(at.x, next->position().x, 0.01f);
        EXPECT_NEAR(at.y, next->position().y, 0.01f);
        const eng::SpriteRenderer* mark = cap.GetEntity().Get<eng::SpriteRenderer>();
        ASSERT_NE(mark, nullptr);
        ASSERT_NE(mark->sprite, nullptr);
    }
    // The fight over, the line goes.
    next->local().num_nat_soldiers = 0;
    next->local().rebel_rebel_hiding = 0;
    fixture.Region().rebel_zone_support_amount = 1.0f;
    next->local().zone_rebel_control = true;
    alpha.local().fight_active = true;
    soldier.OnSimulate(fixture.Region(), *fixture.world, alpha);
    // The last case ended without a line, so one is brought back first; otherwise its absence
    // after the fight would show nothing.
    ASSERT_EQ(soldier.InsurgentSupportLineZones().size(), 1u);
    alpha.local().fight_active = false;
    soldier.OnSimulate(fixture.Region(), *fixture.world, alpha);
    fixture.harness.Step(1);
    EXPECT_TRUE(soldier.InsurgentSupportLineZones().empty());
    EXPECT_TRUE(fixture.harness.GetScenes().FindAllOfType<RebelSupportLineCap>().empty());
}

// One row of the quiet-zone test: what stands in the zone, whether it has been found, how well the
// zone is known and whether the soldier should fight. An empty building places none, and the found
// flags matter only for something that was placed.
struct QuietZoneFight {
    const char* name;
    const char* zone;
    bool base;
    bool base_found;
    std::optional<GenericBuildingToken::Type> building;
    bool building_found;
    bool full_intel;
    bool fights;
};

TEST_F(SoldierGame, OutsideCombatASoldierFightsTheInsurgentBaseOrBuildingsFoundInItsZone)
{
    using Type = GenericBuildingToken::Type;
    // The rows show two different rules. A found base is fought even without full intel, as in
    // Bravo, while a found stronghold also needs full intel: Delta fights, Foxtrot does not. Alpha
    // and Bravo appear twice, so each row has to clear up after itself.
    const std::vector<QuietZoneFight> cases {
        { "nothing of the insurgents", "Alpha", false, false, std::nullopt, false, true, false },
        { "a found base", "Bravo", true, true, std::nullopt, false, false, true },
        { "a hidden base", "Charlie", true, false, std::nullopt, false, true, false },
        { "a found stronghold in a known zone", "Delta", false, false, Type::Stronghold, true, true, true },
        { "a found stronghold in a half-known zone", "Foxtrot", false, false, Type::Stronghold, true, false, false },
        { "a hidden stronghold", "Alpha", false, false, Type::Stronghold, false, true, false },
        { "a found gold mine, no insurgents' building", "Bravo", false, false, Type::GoldMine, true, true, false },
    };
    for (const QuietZoneFight& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneController& at = fixture.Zone(c.zone);
        std::vector<Token*> placed;
        if (c.base) placed.push_back(tokens->SpawnToken(at, at.position(), RebelBase::kTemplatePath, true));
        if (c.building) placed.push_back(GenericBuildingToken::SpawnGenericBuilding(*c.building, *fixture.world, at));
        IntSoldier& soldier = Deploy(c.zone);
        for (Token* token : placed) {
            ASSERT_NE(token, nullptr);
            // No row places both a base and a building, so a single flag can serve whatever was
            // placed.
            token->SetDiscovered(c.base ? c.base_found : c.building_found);
        }
        ZoneSimulate& s = at.local();
        // With the zone's own fight off, isFighting can come only from the base or building. Both
        // values are set after deployment, just before the soldier's step reads them.
        s.fight_active = false;
        s.full_intel = c.full_intel;
        ASSERT_EQ(s.has_rebel_base, c.base);
        soldier.OnSimulate(fixture.Region(), *fixture.world, at);
        EXPECT_EQ(soldier.isFighting, c.fights);
        tokens->DestroyToken(soldier);
        for (Token* token : placed)
            tokens->DestroyToken(*token);
        fixture.harness.Step(2);
        // Reset by hand so that the later Bravo row, which has no base, starts with the flag down
        // and passes the check on it above.
        s.has_rebel_base = false;
    }
}

TEST_F(SoldierGame, ASoldierLeftIdleInAQuietZoneIsRemindedOnceAndAMovedOneNever)
{
    // Insurgents far away: Foxtrot is no neighbour of Delta or Alpha.
    fixture.Zone("Foxtrot").local().rebel_rebel = 3;
    fixture.Zone("Foxtrot").local().zone_rebel_control = true;
    IntSoldier& idle = Deploy("Delta");
    IntSoldier& moved = Deploy("Echo");
    // Lets the moved soldier arrive without using up turns, so both soldiers go through the same
    // count of turns below.
    fixture.Region().instant_soldier_travel = true;
    ASSERT_TRUE(moved.OrderMoveTo(fixture.Zone("Alpha")));
    std::vector<std::string> reminders;
    // The zone passed with a trigger may be null, which is recorded as "none" and would then fail
    // the comparison with Delta.
    auto listening = fixture.world->events.trigger.Connect([&](const std::string& name, ZoneSimulate* at) {
        if (name == "SoldierReminder") reminders.push_back(at != nullptr ? at->zone->ident() : "none");
    });
    // Stopping one turn short and then playing the last one pins the reminder to its exact turn.
    PlayTurns(Soldier::kIdleReminderTurns - 1);
    EXPECT_TRUE(reminders.empty());
    PlayTurns(1);
    EXPECT_EQ(reminders, (std::vector<std::string> { "Delta" }));
    // Once it has reminded, the counter is parked on a marker value, which keeps it from reaching
    // the limit again. The soldier that was moved ends on the same marker without ever having
    // reminded.
    EXPECT_EQ(idle.turnsSinceDeployed, Soldier::kNoReminder);
    PlayTurns(Soldier::kIdleReminderTurns + 1);
    EXPECT_EQ(reminders.size(), 1u) << "at most once";
    EXPECT_EQ(moved.turnsSinceDeployed, Soldier::kNoReminder);
}

// Uses plain rigs instead of the shared fixture, since two separate games are needed: the first is
// saved and torn down at the end of its block before the second is built. Only the path and the
// saved bytes pass between them.
TEST(SoldierSave, AGameWithSoldiersReadsBackRecordByRecord)
{
    // Each game keeps its own persistent folder: the save goes to a folder that outlives both.
    test_support::TempFolder folder;
    const std::string quicksave = (folder.Path() / "quicksave.vesko.save").string();
    std::vector<uint8_t> saved;
    {
        TokenWorldRig game;
        ZoneController& echo = game.fixture.Zone("Echo");
        ASSERT_NE(
            game.tokens->SpawnToken<Headquarter>(echo, echo.position(), Headquarter::kTemplatePath, true), nullptr);
        game.fixture.harness.Step(2);
        game.fixture.Region().soldier_can_enter_no_intel = true;
        ZoneController& bravo = game.fixture.Zone("Bravo");
        auto* travelling = game.tokens->SpawnToken<IntSoldier>(echo, echo.position(), IntSoldier::kTemplatePath, true);
        auto* guard = game.tokens->SpawnToken<NatSoldier>(bravo, bravo.position(), NatSoldier::kTemplatePath, true);
        ASSERT_NE(travelling, nullptr);
        ASSERT_NE(guard, nullptr);
        game.fixture.harness.Step(2);
        // No turn follows, so the soldier is saved in mid-journey: its zone is already Foxtrot
        // while its last known zone is still Echo, and both must be read back.
        ASSERT_TRUE(travelling->OrderMoveTo(game.fixture.Zone("Foxtrot")));
        // Distinct values are put in the guard's fields, so that a field lost in the save would
        // show. 3.25 has an exact binary form and survives the trip unrounded.
        guard->attachment = AttachmentType::UrbanSpecialist;
        guard->isFighting = true;
        guard->withdraw_extended_count = 2;
        guard->withdraw_timer = 3.25f;
        ASSERT_TRUE(SaveForResume(*game.fixture.world, quicksave, saved));
    }
    TokenWorldRig resumed;
    WorldController& world = *resumed.fixture.world;
    ASSERT_TRUE(ResumesAsSaved(world, quicksave, saved));
    const std::vector<Soldier*> soldiers = resumed.tokens->GetTokens<Soldier>();
    ASSERT_EQ(soldiers.size(), 2u);
    // The checks by index expect the soldiers in the order the first game spawned them: the
    // traveller, then the guard.
    EXPECT_NE(dynamic_cast<IntSoldier*>(soldiers[0]), nullptr);
    EXPECT_EQ(soldiers[0]->zone(), &resumed.fixture.Zone("Foxtrot"));
    EXPECT_FALSE(soldiers[0]->has_arrived());
    EXPECT_EQ(soldiers[0]->lastKnownZone, &resumed.fixture.Zone("Echo"));
    EXPECT_NE(dynamic_cast<NatSoldier*>(soldiers[1]), nullptr);
    EXPECT_EQ(soldiers[1]->attachment, AttachmentType::UrbanSpecialist);
    EXPECT_FLOAT_EQ(soldiers[1]->withdraw_timer, 3.25f);
    EXPECT_EQ(soldiers[1]->withdraw_extended_count, 2);
    // Read before any frame runs. If loaded soldiers started afresh in the next two frames they
    // would count themselves again, and the total would go from 2 to 4.
    const int32_t counted = world.simulation->total_soldiers;
    resumed.fixture.harness.Step(2);
    EXPECT_EQ(world.simulation->total_soldiers, counted) << "loaded soldiers do not start, or count, again";
    EXPECT_EQ(counted, 2);
}

} // namespace
} // namespace korvun::game::test
