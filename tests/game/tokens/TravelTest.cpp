/*
 * Checks how units travel between zones: what one step costs, how a route becomes whole turns, how
 * progress leads to arrival, and which moves are refused. The step cost is asked of TravelToken
 * directly, with no unit on the map. The other tests build on a fixture that puts a headquarters
 * in Echo and deploys soldiers that have already arrived once, so arrival counts start at 1 and
 * Echo's token list is never empty. Zone and region fields are set by hand to bring about each
 * situation, and the last test sends a soldier through save records of several versions.
 */
#include "game/tokens/Headquarter.h"
#include "game/tokens/SoldierKinds.h"
#include "game/world/Neighbour.h"

#include "tests/game/tokens/TokenWorld.h"
#include "tests/support/LogCapture.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using AttachmentType = Token::AttachmentType;
using korvun::engine::LoadContext;
using korvun::engine::SaveContext;
using korvun::engine::SerializationVersion;

/// The link from Echo into Bravo, the zone whose state the cases change.
const Neighbour& LinkInto(ZoneController& from, const ZoneController& to)
{
    for (const Neighbour& link : from.neighbours)
        if (link.Zone() == &to) return link;
    // A reference has no empty value to return, so a missing link ends the test with an exception.
    throw std::runtime_error("no link");
}

// One priced step from Echo into Bravo, with the state that makes it dear, cheap or refused.
struct StepCostCase {
    const char* name;
    bool tank;
    // Bravo itself is the goal when true. Otherwise the goal is Alpha and Bravo is a zone on the
    // way.
    bool intoGoal;
    // Runs after the defaults are restored and changes just what the row is about; empty leaves
    // the plain step.
    std::function<void(WorldSimulation&, ZoneSimulate&)> arrange;
    float expected; ///< The step's cost; infinity for a refused step.
};

TEST_F(TokenWorld, AZoneStepCostsItsRoadsItsDangersAndItsMines)
{
    ZoneController& echo = fixture.Zone("Echo");
    ZoneController& bravo = fixture.Zone("Bravo");
    ZoneController& alpha = fixture.Zone("Alpha");
    const Neighbour& link = LinkInto(echo, bravo);
    // The expected costs hold for a link of weight 1, so a changed level must stop the test here
    // and not fail row by row.
    ASSERT_FLOAT_EQ(link.weight(), 1.0f);
    const float infinity = std::numeric_limits<float>::infinity();
    // Bravo with no roads, full security and full intel: 5 × 1.3 = 6.5 for a plain step.
    const StepCostCase cases[] = {
        { "plain", false, false, {}, 6.5f },
        { "roads", false, false, [](WorldSimulation&, ZoneSimulate& s) { s.road_assessment = 0.2f; }, 3.5f },
        { "a tank on good roads is never below zero", true, false,
            [](WorldSimulation&, ZoneSimulate& s) { s.road_assessment = 0.5f; }, 0.0f },
        { "a tank ignores security", true, false,
            [](WorldSimulation&, ZoneSimulate& s) {
                // Roads at 0.2 take 3.0 off the plain 6.5, which leaves 3.5. At that rate roads at
                // 0.5 would take 7.5 and give -1, hence the floor of zero in the row above. Here
                // security is halved as well, yet the tank still pays 3.5.
                s.road_assessment = 0.2f;
                s.security_level_perc = 0.5f;
            },
            3.5f },
        { "a fort in a quiet zone", false, false, [](WorldSimulation&, ZoneSimulate& s) { s.num_forts = 1; }, 4.5f },
        { "mines on the way", false, false, [](WorldSimulation&, ZoneSimulate& s) { s.genericBuildingsPresent.Add(0); },
            56.5f },
        { "mines at the goal", false, true, [](WorldSimulation&, ZoneSimulate& s) { s.genericBuildingsPresent.Add(0); },
            21.5f },
        { "mines with detectors on Brutal", false, false,
            [](WorldSimulation& r, ZoneSimulate& s) {
                // Mines add 50 on the way (56.5) but 15 at the goal (21.5). With detectors at this
                // difficulty they add 8, which gives 14.5.
                s.genericBuildingsPresent.Add(0);
                r.minefield_metaldetectors = true;
                r.difficulty = 2;
            },
            14.5f },
        { "unseen zones cost one more on the way", false, false,
            [](WorldSimulation& r, ZoneSimulate& s) {
                // Missing intel alone would refuse the step, as a later row shows, so entry must
                // be allowed before the extra cost of 1 can be seen.
                s.full_intel = false;
                r.soldier_can_enter_no_intel = true;
            },
            7.5f },
        { "but not at the goal", false, true,
            [](WorldSimulation& r, ZoneSimulate& s) {
                // The same state as the row before; only the goal differs, and the extra 1 falls
                // away.
                s.full_intel = false;
                r.soldier_can_enter_no_intel = true;
            },
            6.5f },
        { "a zone that refuses the unit", false, false,
            [](WorldSimulation& r, ZoneSimulate& s) {
                // Without intel and without leave to enter unseen zones the step has no price at
                // all, so the result is infinite and not merely high.
                s.full_intel = false;
                r.soldier_can_enter_no_intel = false;
            },
            infinity },
        { "an expert nearby speeds the step", false, false,
            [](WorldSimulation& r, ZoneSimulate& s) {
                // The boost works on the whole cost: half of 6.5 is 3.25.
                s.has_expert = true;
                r.expert_travel_boost = 0.5f;
            },
            3.25f },
    };
    for (const StepCostCase& c : cases) {
        SCOPED_TRACE(c.name);
        WorldSimulation& region = fixture.Region();
        ZoneSimulate& s = bravo.local();
        // The fixture's own difficulty is kept and put back after the row, since one row changes
        // it. The other fields have fixed defaults and need no saved copy.
        const int32_t difficulty = region.difficulty;
        // Whatever a row may change in the region or in Bravo is set back here. A new row that
        // touches another field needs a reset here too, or it leaks into the rows after it.
        region.minefield_metaldetectors = false;
        region.soldier_can_enter_no_intel = false;
        region.expert_travel_boost = 0.0f;
        s.road_assessment = 0.0f;
        s.security_level_perc = 1.0f;
        s.full_intel = true;
        s.num_forts = 0;
        s.has_expert = false;
        s.rebel_rebel = 0;
        s.genericBuildingsPresent = {};
        if (c.arrange) c.arrange(region, s);
        // Built after the row's changes, so the check holds whether the state is read now or when
        // the cost is asked for.
        const auto cost = TravelToken::CostMethod(
            *fixture.world, Partisan::International, { c.tank ? AttachmentType::Tank : AttachmentType::None });
        const float step = cost(echo, c.intoGoal ? bravo : alpha, echo, link);
        // The difference of two infinities is not a number, so a refused step is checked by its
        // kind and not by closeness.
        if (std::isinf(c.expected))
            EXPECT_TRUE(std::isinf(step)) << step;
        else
            EXPECT_NEAR(step, c.expected, 1e-4f);
        region.difficulty = difficulty;
    }
}

// A world ready for journeys, with a started headquarters in Echo.
class Travel : public TokenWorld {
protected:
    Travel()
    {
        ZoneController& echo = fixture.Zone("Echo");
        tokens->SpawnToken<Headquarter>(echo, echo.position(), Headquarter::kTemplatePath, true);
        fixture.harness.Step(2);
        // Lets soldiers enter zones without full intel, so lack of sight does not refuse the
        // moves. A test about refusal has to switch it off again.
        fixture.Region().soldier_can_enter_no_intel = true;
    }

    // Spawns a soldier at the zone's point and steps two frames so that it starts and counts as
    // arrived there. It throws on failure because the fatal gtest checks cannot be used in a
    // function that returns a value.
    template <typename T> T& Deploy(const std::string& zone)
    {
        ZoneController& into = fixture.Zone(zone);
        T* soldier = tokens->SpawnToken<T>(into, into.position(), T::kTemplatePath, true);
        if (soldier == nullptr) throw std::runtime_error("no soldier");
        fixture.harness.Step(2);
        return *soldier;
    }
};

TEST_F(Travel, JourneysTakeWholeTurnsAndAnInstantOneArrivesAtOnce)
{
    IntSoldier& soldier = Deploy<IntSoldier>("Echo");
    // Shrinks the travel time to a small fraction of a turn, which the route must still round up
    // to 1.
    fixture.Region().soldier_travel_diff_mod = 0.01f;
    const TravelRoute quick = TravelToken::ComputeTravelRoute(
        &soldier, *fixture.world, fixture.Zone("Echo"), fixture.Zone("Alpha"), Partisan::International, {});
    EXPECT_EQ(quick.turns, 1) << "a fraction of a turn is still a turn";

    fixture.Region().instant_soldier_travel = true;
    // No frame or turn runs after the order, so the arrival and both zones' soldier counts must
    // change within the call itself.
    ASSERT_TRUE(soldier.OrderMoveTo(fixture.Zone("Foxtrot")));
    EXPECT_TRUE(soldier.has_arrived());
    // One arrival from the deployment and one from this move.
    EXPECT_EQ(soldier.num_times_arrived, 2);
    EXPECT_EQ(fixture.Zone("Foxtrot").local().num_int_soldiers, 1);
    EXPECT_EQ(fixture.Zone("Echo").local().num_int_soldiers, 0);
}

TEST_F(Travel, ProgressCountsTurnsAndArrivesOnTheLast)
{
    IntSoldier& soldier = Deploy<IntSoldier>("Echo");
    EXPECT_FLOAT_EQ(soldier.progress(), 1.0f) << "no journey: arrived";
    // With no journey under way the call must change nothing, or each further turn would count
    // another arrival.
    soldier.IncrementTravelProgress();
    EXPECT_EQ(soldier.num_times_arrived, 1) << "an arrived unit does not arrive again";
    // The journey is set by hand: 1 of 4 turns done gives a progress of 0.25.
    soldier.travelTurns = 4.0f;
    soldier.travelTurnsElapsed = 1.0f;
    EXPECT_FLOAT_EQ(soldier.progress(), 0.25f);
    EXPECT_FLOAT_EQ(soldier.fill(), 0.25f);
    // Two of three turns are done, so the single increment below completes the journey and raises
    // the arrival count from 1 to 2.
    soldier.travelTurns = 3.0f;
    soldier.travelTurnsElapsed = 2.0f;
    soldier.IncrementTravelProgress();
    EXPECT_TRUE(soldier.has_arrived());
    EXPECT_EQ(soldier.num_times_arrived, 2);
}

TEST_F(Travel, AGlidingTokenJoinsTheZoneItCrossesInto)
{
    Token& marker = Spawn("Echo");
    ZoneController& bravo = fixture.Zone("Bravo");
    const eng::Vector2 goal = bravo.position();
    marker.MoveTo(goal, true);
    EXPECT_EQ(marker.zone(), &fixture.Zone("Echo")) << "a glide starts where the token stands";
    // Enough frames for the glide to end. The zone changes on the way, when the token crosses the
    // border, and not when the move is ordered.
    fixture.harness.Step(200);
    EXPECT_EQ(marker.position(), goal);
    EXPECT_EQ(marker.zone(), &bravo);
    EXPECT_EQ(bravo.tokens, (std::vector<Token*> { &marker }));
    EXPECT_TRUE(fixture.Zone("Echo").tokens.size() == 1) << "only the headquarters is left";

    marker.MoveTo(fixture.Zone("Alpha").position(), false);
    EXPECT_EQ(marker.zone(), &fixture.Zone("Alpha")) << "a jump joins the zone at once";
    // This overload changes the zone the token belongs to and not its position, so its zone is
    // Delta while the point it stands on still lies in Alpha.
    marker.MoveTo(&fixture.Zone("Delta"));
    EXPECT_EQ(marker.zone(), &fixture.Zone("Delta")) << "a move by zone keeps the spot";
    EXPECT_EQ(fixture.world->GetZoneAt(marker.position(), true), &fixture.Zone("Alpha"));
}

TEST_F(Travel, ATokenOnItsWayOutIsListedInNoZoneItGlidesInto)
{
    // A token goes at the end of the frame it is destroyed in, and may still cross a border before then.
    Token& marker = Spawn("Echo");
    ZoneController& bravo = fixture.Zone("Bravo");
    // Destroying takes the token off the zone's list at once, while the object itself lives until
    // the frame ends. That gap is what this test is about.
    ASSERT_TRUE(marker.Destroy());
    EXPECT_EQ(fixture.Zone("Echo").tokens.size(), 1u) << "only the headquarters is left";
    // A jump crosses the border within the call, before the token is gone. Joining Bravo here
    // would leave a dangling pointer in its list.
    marker.MoveTo(bravo.position(), false);
    EXPECT_TRUE(bravo.tokens.empty()) << "a zone must not keep a token that is gone";
    fixture.harness.Step(2);
    EXPECT_TRUE(bravo.tokens.empty());
}

TEST_F(Travel, WithdrawingTwiceIsRefusedAndACoalitionSoldierCanLeaveANationalOneBehind)
{
    fixture.Region().int_to_nat_on_withdraw = true;
    IntSoldier& soldier = Deploy<IntSoldier>("Bravo");
    soldier.Withdraw();
    // The capture starts after the first withdrawal, so the warning can come only from the second.
    test_support::LogCapture log;
    soldier.Withdraw();
    EXPECT_TRUE(test_support::HasText(
        log.Lines(), "Warning", "Tried to withdraw a soldier that is already withdrawing. Ignored request."));
    // The frames let the withdrawn soldier go and the national one start. The counts then show a
    // swap: one national soldier, no coalition soldier, and a total of 1 and not 2.
    fixture.harness.Step(2);
    const std::vector<NatSoldier*> relief = tokens->GetTokens<NatSoldier>();
    ASSERT_EQ(relief.size(), 1u);
    EXPECT_EQ(relief[0]->zone(), &fixture.Zone("Bravo"));
    EXPECT_TRUE(relief[0]->has_arrived());
    EXPECT_EQ(fixture.Zone("Bravo").local().num_nat_soldiers, 1);
    EXPECT_EQ(fixture.Zone("Bravo").local().num_int_soldiers, 0);
    EXPECT_EQ(fixture.Region().total_soldiers, 1);
}

TEST_F(Travel, AMoveGoesOnlyWhereTheSoldiersReachHoldsTheZoneAndFollowsTheZonesAsTheyChange)
{
    IntSoldier& soldier = Deploy<IntSoldier>("Bravo");
    ZoneController& home = *soldier.zone();
    // True for zones directly linked to the soldier's first zone. It keeps that meaning after the
    // soldier moves, as it looks at home and not at the soldier.
    const auto beside = [&home](const ZoneController& zone) {
        return std::any_of(home.neighbours.begin(), home.neighbours.end(),
            [&zone](const Neighbour& link) { return link.Zone() == &zone; });
    };
    // A zone the soldier may enter but that does not touch its own, so getting there depends on
    // the zones in between. The loop runs on, so the last match is used.
    ZoneController* beyond = nullptr;
    for (ZoneController* zone : fixture.world->zones)
        if (zone != &home && !beside(*zone) && soldier.CanMove(fixture.Region(), *fixture.world, *zone)) beyond = zone;
    ASSERT_NE(beyond, nullptr) << "the level has a zone the soldier may enter that is not beside its own";
    // Only zones seen may be entered: the zones beside the soldier's are hidden in turn, then seen again.
    const auto seeBeside = [&](bool seen) {
        // The fixture allows entry without intel, which would make hiding a zone pointless, so
        // that leave is withdrawn first.
        fixture.Region().soldier_can_enter_no_intel = false;
        for (ZoneController* zone : fixture.world->zones)
            zone->local().full_intel = seen || !beside(*zone);
    };
    struct Case {
        const char* name;
        std::function<void()> change;
        bool reachesBeyond;
    };
    // The rows run in order on the same world and build on each other: the last must undo the
    // second, which shows that a reach worked out while the zones were hidden is not kept.
    const std::vector<Case> cases {
        { "every zone open", [] {}, true },
        { "the zones beside it hidden", [&] { seeBeside(false); }, false },
        { "the zones beside it seen again", [&] { seeBeside(true); }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // Asked for again after each change. When the neighbours are hidden, the far zone itself
        // stays seen; it is the way there that closes.
        const std::shared_ptr<const IReachableMap> reach = soldier.GetReach();
        ASSERT_NE(reach, nullptr);
        EXPECT_EQ(reach->CanMove(*beyond), c.reachesBeyond);
        for (ZoneController* zone : fixture.world->zones) {
            EXPECT_EQ(soldier.Reaches(*zone), reach->CanMove(*zone)) << zone->ident();
            // Permission and reach are separate conditions, and a move needs both: the zone must
            // accept the soldier and a path must lead there.
            EXPECT_EQ(soldier.MayMoveTo(fixture.Region(), *fixture.world, *zone),
                soldier.CanMove(fixture.Region(), *fixture.world, *zone) && reach->CanMove(*zone))
                << zone->ident();
        }
    }
    seeBeside(false);
    // The count is read before the attempt, so the check is for one more refusal whatever was
    // counted earlier.
    const auto refusals = fixture.world->counters["generic_unreachable_zone_tip"];
    EXPECT_FALSE(soldier.MoveTokenToZone(beyond));
    EXPECT_EQ(soldier.zone(), &home);
    EXPECT_EQ(fixture.world->counters["generic_unreachable_zone_tip"], refusals + 1);
    seeBeside(true);
    EXPECT_TRUE(soldier.MoveTokenToZone(beyond));
    EXPECT_EQ(soldier.zone(), beyond);
}

TEST_F(Travel, ANationalSoldierLostInCombatLeavesItsCountsOnce)
{
    NatSoldier& soldier = Deploy<NatSoldier>("Charlie");
    // The tank is given after the soldier has started, so the region's tank total has to be set by
    // hand to match.
    soldier.attachment = AttachmentType::Tank;
    fixture.Region().total_nat_soldier_tank = 1;
    std::vector<std::string> forced;
    // Replaces the world's decision hook with a recorder, so the test sees which decision is
    // forced and for which zone.
    fixture.world->events.forceDecision
        = [&](const std::string& name, ZoneController& at) { forced.push_back(name + "@" + at.ident()); };
    WorldSimulation& region = fixture.Region();
    region.rebel_lethal = true;
    ZoneSimulate& s = fixture.Zone("Charlie").local();
    s.fight_active = true;
    // An active fight with almost no progress, under lethal insurgents, is what costs the soldier
    // its life in this step.
    s.fight_progress = 0.005f;
    soldier.OnSimulate(region, *fixture.world, fixture.Zone("Charlie"));
    EXPECT_TRUE(tokens->GetTokens<Soldier>().empty());
    EXPECT_EQ(forced, (std::vector<std::string> { "nat_soldier_down@Charlie" }));
    EXPECT_EQ(region.total_soldiers, 0);
    EXPECT_EQ(region.total_nat_soldiers, 0);
    // The total starts at 1, so a second lowering would show as -1.
    EXPECT_EQ(region.total_nat_soldier_tank, 0) << "lowered once, not again when the token stops";
    EXPECT_EQ(s.num_nat_soldiers, 0);
}

struct RecordCase {
    SerializationVersion version;
    // Whether the cave clearing flag survives the record; in the V2 row it is expected back as
    // false.
    bool keepsDepotFlags;
    bool keepsJourney;
};

TEST_F(Travel, OlderSoldierRecordsKeepTheirFieldsWhereTheyWere)
{
    IntSoldier& original = Deploy<IntSoldier>("Bravo");
    // The numbers differ from one another, so a field read from the wrong place in a record shows
    // up as a wrong value.
    original.travelTurns = 4.0f;
    original.travelTurnsElapsed = 1.0f;
    original.lastMovement = 12;
    original.num_times_arrived = 3;
    original.isCaveClearing = true;
    original.isOpiumClearing = true;
    original.withdraw_timer = 17.5f;
    original.attachment = AttachmentType::Tank;
    const RecordCase cases[] = {
        { SerializationVersion::V2, false, true },
        { SerializationVersion::V3, true, true },
        { SerializationVersion::V4, true, true },
        { korvun::engine::CurrentSerializationVersion, true, true },
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.version));
        // Writes in the layout of the row's version, and the loading context below reads that same
        // record back.
        SaveContext save(c.version, false);
        original.Serialize(save, save.phase);
        // Deployed in Delta on purpose: ending in Bravo proves that the zone came from the record
        // and not from the deployment.
        IntSoldier& copy = Deploy<IntSoldier>("Delta");
        LoadContext load(save);
        copy.Serialize(load, load.phase);
        EXPECT_EQ(copy.zone(), &fixture.Zone("Bravo"));
        EXPECT_FLOAT_EQ(copy.withdraw_timer, 17.5f);
        EXPECT_FLOAT_EQ(copy.travelTurns, 4.0f);
        EXPECT_FLOAT_EQ(copy.travelTurnsElapsed, 1.0f);
        EXPECT_EQ(copy.lastMovement, 12);
        EXPECT_EQ(copy.isCaveClearing, c.keepsDepotFlags);
        // This flag came into the records later than the others, so the V2, V3 and V4 rows lose
        // it.
        EXPECT_EQ(copy.isOpiumClearing, c.version >= SerializationVersion::V26);
        EXPECT_EQ(copy.attachment, c.version >= SerializationVersion::V3 ? AttachmentType::Tank : AttachmentType::None);
        // A V2 record does not carry the arrival count, so the copy keeps the 1 from its own
        // deployment.
        EXPECT_EQ(copy.num_times_arrived, c.version >= SerializationVersion::V3 ? 3 : 1);
        // Bytes left over would mean that reader and writer disagree about this version's layout,
        // even if the fields above happened to match.
        EXPECT_EQ(load.Stream().Remaining(), 0) << "the record was read to its end";
        // Removes the copy so that the next row does not start with extra soldiers on the map.
        tokens->DestroyToken(copy);
    }
}

} // namespace
} // namespace korvun::game::test
