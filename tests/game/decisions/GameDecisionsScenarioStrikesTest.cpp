/*
 * Exercises three scenario decisions, the tunnel strike, the embassy evacuation and the seismic
 * survey, from their registered attributes to the effects of a chosen option. Tests build a rig
 * for one official scenario, write the region and zone values by hand, then either ask the two
 * gates (RegionAllows and ZoneAllows) or put a card out with Force. From there Choose takes one of
 * the card's options, while ProcessEngaged tells whether a card that is out still stands and, for
 * the survey, also settles it at its deadline. Region, zone and card state lives in the rig, so
 * table-driven cases build a new rig for each row.
 */
#include "game/decisions/GameDecisions.h"

#include "game/tokens/GenericBuildingToken.h"
#include "game/tokens/VIP.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "tests/game/decisions/CardChecks.h"
#include "tests/game/decisions/DecisionsRig.h"

#include "customscenarios/MetaVariables.h"
#include "customscenarios/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using com::korvunworks::foundation::MetaVariables;
using test::OptionIdents;
using test::OptionOf;
using test::OptionTitles;

/// The decisions of a launched official scenario: made again once the launch names it. Echo holds the
/// headquarters; no zone has insurgents or soldiers.
class ScenarioDecisionsRig : public test::DecisionsRig {
public:
    // The scenario has to be in the launch data before RegisterAgain, because the set of decisions
    // depends on it: seismic_investigation is found under BeforeTheStorm and not under
    // DarkTunnels.
    explicit ScenarioDecisionsRig(MetaVariables::OfficialScenario official = MetaVariables::OfficialScenario::None)
    {
        auto scenario = std::make_shared<com::korvunworks::foundation::Scenario>();
        scenario->meta.officialScenario = official;
        World().launchdata->scenario = scenario;
        RegisterAgain();
        // Deadlines are counted from this turn. A survey card forced here with its deadline of 28
        // runs out at turn 128, the number the last test uses.
        Simulator::SetGameturn(100);
        // Clearing soldiers, insurgents and insurgent control in all zones means that a single
        // value written by a test is what opens or closes a gate. Without it, the soldier and
        // insurgent cases would depend on how the world was set up.
        for (ZoneController* z : World().zones) {
            ZoneSimulate& s = z->local();
            s.num_int_soldiers = s.num_nat_soldiers = 0;
            s.rebel_rebel = 0;
            s.zone_rebel_control = false;
        }
    }
    ~ScenarioDecisionsRig() { World().launchdata->scenario = nullptr; }
    ScenarioDecisionsRig(const ScenarioDecisionsRig&) = delete;
    ScenarioDecisionsRig& operator=(const ScenarioDecisionsRig&) = delete;

    // Matches the whole title and gives false for a card without results. It says nothing about
    // other results on the card, so tests that need exactly one check the size of the list as
    // well.
    bool HasResult(const std::string& title) const
    {
        return std::any_of(card->results.begin(), card->results.end(),
            [&title](const BaseGameDecisions::DecisionResult& r) { return r.title == title; });
    }
    /// A Tunnel in the zone, as the tunnels scenario places them.
    void DigTunnel(const std::string& zone)
    {
        // A fatal assertion leaves only this helper, not the calling test, and it needs a function
        // that returns void. After a failure here the test is marked failed but still runs its
        // remaining lines.
        ASSERT_NE(GenericBuildingToken::SpawnGenericBuilding(GenericBuildingToken::Type::Tunnel, World(), Zone(zone)),
            nullptr);
        // The steps come before the query, so callers can count on the zone reporting the tunnel
        // once this returns.
        tokens.fixture.harness.Step(2);
        ASSERT_TRUE(Zone(zone).HasGenericBuilding(WorldSimulation::kTunnelBuilding));
    }
    // Returns a reference, so ASSERT macros cannot be used in it. A failed spawn throws instead,
    // which GoogleTest reports as a failure of the running test.
    VIP& PlaceEmbassy(const std::string& zone)
    {
        ZoneController& into = Zone(zone);
        VIP* made = World().tokens->SpawnToken<VIP>(into, into.position(), VIP::kTemplatePath, true);
        if (made == nullptr) throw std::runtime_error("no embassy token");
        tokens.fixture.harness.Step(2);
        return *made;
    }
};

// Checks the registered attributes by value. The table holds the columns that differ between the
// three decisions; the values written out in the loop are the same for all of them.
TEST(GameDecisionsScenarioStrikesTest, TheScenarioDecisionsCarryTheirAttributesAndTheSurveyOnlyBeforeTheStorm)
{
    struct Row {
        const char* ident;
        int32_t repeat;
        int32_t deadline;
        const char* token;
    };
    const Row rows[] = {
        { "tunnel_bunker_buster", 0, -1, "default" },
        { "embassy_evacuation", 0, -1, "default" },
        { "seismic_investigation", 24, 28, "geo" },
    };
    ScenarioDecisionsRig rig(MetaVariables::OfficialScenario::BeforeTheStorm);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ident);
        const BaseGameDecisions::Decision* decision = rig.decisions->Find(row.ident);
        // Fatal, because the next line goes through the pointer; a missing decision ends the test
        // here and the trace names it.
        ASSERT_NE(decision, nullptr);
        const VeskoDecisionAttribute& meta = *decision->meta;
        EXPECT_EQ(meta.maxfire, -1);
        EXPECT_EQ(meta.recent_event_and_dec_counter, 1);
        EXPECT_FALSE(meta.reset_event_counter);
        EXPECT_EQ(meta.repeat_interval, row.repeat);
        EXPECT_EQ(meta.deadline, row.deadline);
        EXPECT_FALSE(meta.do_not_serialize);
        EXPECT_FALSE(meta.trigger.has_value());
        EXPECT_EQ(meta.token, row.token);
        EXPECT_TRUE(meta.kibana);
        EXPECT_FALSE(meta.mutex.has_value());
        EXPECT_FLOAT_EQ(meta.mutex_speed_mod, 1.0f);
        EXPECT_TRUE(decision->hasGlobal);
        EXPECT_TRUE(decision->hasLocal);
        EXPECT_TRUE(decision->hasValidCheck);
    }
    // A second rig under another scenario shows that the survey depends on the scenario while the
    // other two decisions are registered under both.
    ScenarioDecisionsRig elsewhere(MetaVariables::OfficialScenario::DarkTunnels);
    EXPECT_EQ(elsewhere.decisions->Find("seismic_investigation"), nullptr);
    EXPECT_NE(elsewhere.decisions->Find("tunnel_bunker_buster"), nullptr);
    EXPECT_NE(elsewhere.decisions->Find("embassy_evacuation"), nullptr);
}

// The two gates split the conditions: the region gate looks at the missile, the zone gate at the
// tunnel and at whether it is known. Both have to pass before a zone is a valid target.
TEST(GameDecisionsScenarioStrikesTest, ABunkerBusterTargetsAKnownTunnelOnlyWhileAMissileIsReady)
{
    ScenarioDecisionsRig rig(MetaVariables::OfficialScenario::DarkTunnels);
    rig.DigTunnel("Bravo");
    EXPECT_FALSE(rig.RegionAllows("tunnel_bunker_buster")) << "no missile";
    rig.Region().bunker_buster_1 = true;
    EXPECT_TRUE(rig.RegionAllows("tunnel_bunker_buster"));
    // Intel is written in both directions rather than left at its starting value, so the change
    // from refused to allowed comes from this flag alone.
    rig.Local("Bravo").full_intel = false;
    EXPECT_FALSE(rig.ZoneAllows("tunnel_bunker_buster", "Bravo")) << "the tunnel is not known";
    rig.Local("Bravo").full_intel = true;
    EXPECT_TRUE(rig.ZoneAllows("tunnel_bunker_buster", "Bravo"));
    // Alpha gets full intel but no tunnel, which separates "nothing there" from "not known" in the
    // Bravo check above.
    rig.Local("Alpha").full_intel = true;
    EXPECT_FALSE(rig.ZoneAllows("tunnel_bunker_buster", "Alpha")) << "no tunnel";
}

TEST(GameDecisionsScenarioStrikesTest, StrikingATunnelSpendsTheMissileAndWithdrawsTheOtherTargets)
{
    ScenarioDecisionsRig rig(MetaVariables::OfficialScenario::DarkTunnels);
    rig.DigTunnel("Bravo");
    rig.DigTunnel("Alpha");
    rig.Local("Bravo").full_intel = rig.Local("Alpha").full_intel = true;
    rig.Region().bunker_buster_1 = true;
    // Alpha's card is kept in a variable because the next Force makes rig.card Bravo's card. Two
    // cards are then out for a single missile.
    const auto other = rig.Force("tunnel_bunker_buster", "Alpha");
    ASSERT_TRUE(other);
    ASSERT_TRUE(rig.Force("tunnel_bunker_buster", "Bravo"));
    EXPECT_EQ(rig.card->title, "Bunker Buster Available");
    EXPECT_EQ(OptionIdents(*rig.card), (std::vector<std::string> { "strike", "do_nothing" }));
    EXPECT_EQ(OptionTitles(*rig.card), (std::vector<std::string> { "Select", "Reject location" }));
    rig.Choose("strike");
    // Only the chosen zone loses its tunnel. Alpha's remains, yet its card no longer stands, since
    // the flag that both cards depend on is now false.
    EXPECT_TRUE(rig.HasResult("Tunnel Destroyed"));
    EXPECT_FALSE(rig.Region().bunker_buster_1);
    EXPECT_FALSE(rig.Zone("Bravo").HasGenericBuilding(WorldSimulation::kTunnelBuilding));
    EXPECT_TRUE(rig.Zone("Alpha").HasGenericBuilding(WorldSimulation::kTunnelBuilding));
    EXPECT_FALSE(rig.decisions->ProcessEngaged(*other)) << "the missile is spent";
}

TEST(GameDecisionsScenarioStrikesTest, AStrikeAfterTheMissileWasSpentOnlyRollsTheBacklash)
{
    ScenarioDecisionsRig rig(MetaVariables::OfficialScenario::DarkTunnels);
    rig.DigTunnel("Bravo");
    rig.Local("Bravo").full_intel = true;
    rig.Region().bunker_buster_1 = true;
    ASSERT_TRUE(rig.Force("tunnel_bunker_buster", "Bravo"));
    // The missile goes after the card is out and before the choice, with no ProcessEngaged in
    // between. The strike therefore has to look at the flag again itself; relying on the check
    // made for the card would destroy the tunnel without a missile.
    rig.Region().bunker_buster_1 = false;
    rig.Choose("strike");
    EXPECT_FALSE(rig.HasResult("Tunnel Destroyed"));
    EXPECT_TRUE(rig.Zone("Bravo").HasGenericBuilding(WorldSimulation::kTunnelBuilding));
}

TEST(GameDecisionsScenarioStrikesTest, AMissileFiredAtACollapsedTunnelIsSpentWithoutADestruction)
{
    ScenarioDecisionsRig rig(MetaVariables::OfficialScenario::DarkTunnels);
    rig.DigTunnel("Bravo");
    rig.Local("Bravo").full_intel = true;
    rig.Region().bunker_buster_1 = true;
    ASSERT_TRUE(rig.Force("tunnel_bunker_buster", "Bravo"));
    // Removes the target behind the card's back. The steps and the fatal check that follow make
    // sure the zone no longer reports a tunnel; otherwise the strike would take the ordinary path
    // and the test would prove nothing.
    for (GenericBuildingToken* tunnel : WorldTokens::TokensOf<GenericBuildingToken>(rig.Zone("Bravo").tokens))
        tunnel->Destroy();
    rig.tokens.fixture.harness.Step(2);
    ASSERT_FALSE(rig.Zone("Bravo").HasGenericBuilding(WorldSimulation::kTunnelBuilding));
    EXPECT_TRUE(rig.decisions->ProcessEngaged(*rig.card)) << "the card waits for the missile, not the tunnel";
    rig.Choose("strike");
    EXPECT_FALSE(rig.HasResult("Tunnel Destroyed"));
    // The missile is used up all the same, and a different title tells the player why nothing was
    // destroyed. Compare the case of the spent missile, where the tunnel stands and the flag was
    // already false.
    EXPECT_TRUE(rig.HasResult("Tunnel Already Gone"));
    EXPECT_FALSE(rig.Region().bunker_buster_1);
}

TEST(GameDecisionsScenarioStrikesTest, RejectingATargetKeepsTheMissileAndTheTunnel)
{
    ScenarioDecisionsRig rig(MetaVariables::OfficialScenario::DarkTunnels);
    rig.DigTunnel("Bravo");
    rig.Local("Bravo").full_intel = true;
    rig.Region().bunker_buster_1 = true;
    ASSERT_TRUE(rig.Force("tunnel_bunker_buster", "Bravo"));
    rig.Choose("do_nothing");
    // The size is asserted first because front() on an empty vector is undefined. Exactly one
    // result also means that a rejection brings no further consequences.
    ASSERT_EQ(rig.card->results.size(), 1u);
    EXPECT_EQ(rig.card->results.front().title, "Rejected");
    EXPECT_EQ(rig.card->results.front().body, "Target Rejected for now.");
    EXPECT_TRUE(rig.Region().bunker_buster_1);
    EXPECT_TRUE(rig.Zone("Bravo").HasGenericBuilding(WorldSimulation::kTunnelBuilding));
}

// Each row breaks one condition and names the gate that must notice it. The timer belongs to the
// region, so 0.9 closes the region gate and leaves the zone gate open; insurgents in the zone or
// in control of it do the reverse.
TEST(GameDecisionsScenarioStrikesTest, AnEmbassyCanBeEvacuatedOnlyWhenTheTimerIsFullAndNoInsurgentIsNear)
{
    struct Case {
        const char* name;
        std::function<void(ScenarioDecisionsRig&)> change;
        bool region;
        bool zone;
    };
    const Case cases[] = {
        { "ready", [](ScenarioDecisionsRig&) {}, true, true },
        { "the timer still running", [](ScenarioDecisionsRig& rig) { rig.Region().embassy_evacuation_timer = 0.9f; },
            false, true },
        { "an insurgent lives there", [](ScenarioDecisionsRig& rig) { rig.Local("Bravo").rebel_rebel = 1; }, true,
            false },
        { "insurgent controlled", [](ScenarioDecisionsRig& rig) { rig.Local("Bravo").zone_rebel_control = true; }, true,
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioDecisionsRig rig(MetaVariables::OfficialScenario::EmbassyEvacuation);
        rig.PlaceEmbassy("Bravo");
        // The full timer is set before the row's change runs, so the row with 0.9 overwrites it
        // and the other rows keep 1.0.
        rig.Region().embassy_evacuation_timer = 1.0f;
        c.change(rig);
        EXPECT_EQ(rig.RegionAllows("embassy_evacuation"), c.region);
        EXPECT_EQ(rig.ZoneAllows("embassy_evacuation", "Bravo"), c.zone);
        EXPECT_FALSE(rig.ZoneAllows("embassy_evacuation", "Alpha")) << "no embassy";
    }
}

TEST(GameDecisionsScenarioStrikesTest, EvacuatingTheEmbassyRemovesItAndCountsAsAnEvacuation)
{
    ScenarioDecisionsRig rig(MetaVariables::OfficialScenario::EmbassyEvacuation);
    rig.PlaceEmbassy("Bravo");
    rig.Region().embassy_evacuation_timer = 1.0f;
    ASSERT_TRUE(rig.Force("embassy_evacuation", "Bravo"));
    // rfind with position 0 matches only at the start of the string, so this is a prefix check.
    // The rest of the title is left open and is printed on failure.
    EXPECT_EQ(rig.card->title.rfind("Evacuation Available in ", 0), 0u) << rig.card->title;
    EXPECT_EQ(OptionIdents(*rig.card), (std::vector<std::string> { "strike", "do_nothing" }));
    rig.Choose("strike");
    ASSERT_EQ(rig.card->results.size(), 1u);
    EXPECT_EQ(rig.card->results.front().title, "Embassy Evacuated");
    // The token list and has_vip are read after stepping the world, as PlaceEmbassy also does
    // after spawning.
    rig.tokens.fixture.harness.Step(2);
    EXPECT_TRUE(rig.World().tokens->GetTokens<VIP>().empty());
    EXPECT_FALSE(rig.Local("Bravo").has_vip);
    // The timer starts again from zero, which is below the 0.9 already shown to be too little, so
    // a further evacuation has to wait for it to fill.
    EXPECT_FLOAT_EQ(rig.Region().embassy_evacuation_timer, 0.0f);
    EXPECT_EQ(rig.World().playerScoreCard, nullptr) << "an evacuation is no defeat";
}

// A card that is out depends on the region and the zone conditions together: any one of these
// three changes ends it, although the gates check them separately.
TEST(GameDecisionsScenarioStrikesTest, AnEvacuationCardLapsesWhenTheTimerOrTheZoneTurns)
{
    struct Case {
        const char* name;
        std::function<void(ScenarioDecisionsRig&)> change;
    };
    const Case cases[] = {
        { "an insurgent arrived", [](ScenarioDecisionsRig& rig) { rig.Local("Bravo").rebel_rebel = 2; } },
        { "the zone fell", [](ScenarioDecisionsRig& rig) { rig.Local("Bravo").zone_rebel_control = true; } },
        { "the timer fell back", [](ScenarioDecisionsRig& rig) { rig.Region().embassy_evacuation_timer = 0.5f; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioDecisionsRig rig(MetaVariables::OfficialScenario::EmbassyEvacuation);
        rig.PlaceEmbassy("Bravo");
        rig.Region().embassy_evacuation_timer = 1.0f;
        ASSERT_TRUE(rig.Force("embassy_evacuation", "Bravo"));
        // The card must stand before the change; otherwise the refusal below could have some other
        // cause.
        EXPECT_TRUE(rig.decisions->ProcessEngaged(*rig.card));
        c.change(rig);
        EXPECT_FALSE(rig.decisions->ProcessEngaged(*rig.card));
    }
}

TEST(GameDecisionsScenarioStrikesTest, AnEvacuationChosenAfterTheTimerFellChangesNothing)
{
    ScenarioDecisionsRig rig(MetaVariables::OfficialScenario::EmbassyEvacuation);
    rig.PlaceEmbassy("Bravo");
    rig.Region().embassy_evacuation_timer = 1.0f;
    ASSERT_TRUE(rig.Force("embassy_evacuation", "Bravo"));
    // Nothing processes the card between this drop and the choice, so the option itself has to
    // check the timer again. The embassy stays, and there is no result saying that it left.
    rig.Region().embassy_evacuation_timer = 0.5f;
    rig.Choose("strike");
    EXPECT_FALSE(rig.HasResult("Embassy Evacuated"));
    rig.tokens.fixture.harness.Step(2);
    EXPECT_EQ(rig.World().tokens->GetTokens<VIP>().size(), 1u);
    EXPECT_EQ(rig.World().playerScoreCard, nullptr);
}

TEST(GameDecisionsScenarioStrikesTest, SeismicActivityIsNoticedSoonerWithBetterIntel)
{
    struct Case {
        float intel;
        int32_t quiet; ///< The card may come once more turns than these have passed.
    };
    const Case cases[] = { { 1.0f, 15 }, { 0.5f, 60 }, { 0.25f, 200 }, { 0.0f, 200 }, { 1.2f, 12 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intel);
        ScenarioDecisionsRig rig(MetaVariables::OfficialScenario::BeforeTheStorm);
        rig.Region().intel = c.intel;
        rig.Region().invasion_shock = 0;
        rig.Region().turns_since_last_seismic_activity = c.quiet;
        EXPECT_FALSE(rig.RegionAllows("seismic_investigation"));
        rig.Region().turns_since_last_seismic_activity = c.quiet + 1;
        EXPECT_TRUE(rig.RegionAllows("seismic_investigation"));
        rig.Region().invasion_shock = 1;
        EXPECT_FALSE(rig.RegionAllows("seismic_investigation")) << "during an invasion";
        // The shock is cleared again so that the refusal below can come only from the peace flag.
        // The quiet turns stay one above the limit throughout.
        rig.Region().invasion_shock = 0;
        rig.Region().peace_victory_override = true;
        EXPECT_FALSE(rig.RegionAllows("seismic_investigation")) << "after the peace";
    }
}

// Two insurgent neighbours are still accepted and three are not. The rural and headquarters rows
// have no such neighbours, so the zone type and the headquarters are each refused on their own
// account.
TEST(GameDecisionsScenarioStrikesTest, SeismicCardsComeToRemoteZonesAwayFromTheInsurgentsAndTheHeadquarters)
{
    struct Case {
        const char* name;
        const char* zone;
        CoreZoneType type;
        float rebelNeighbours;
        bool allowed;
    };
    const Case cases[] = {
        { "remote and quiet", "Bravo", CoreZoneType::Remote, 2.0f, true },
        { "rural", "Bravo", CoreZoneType::Rural, 0.0f, false },
        { "three insurgent neighbours", "Bravo", CoreZoneType::Remote, 3.0f, false },
        { "the headquarters' zone", "Echo", CoreZoneType::Remote, 0.0f, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioDecisionsRig rig(MetaVariables::OfficialScenario::BeforeTheStorm);
        rig.Zone(c.zone).core_zone_type = c.type;
        rig.Local(c.zone).neighbour_rebels_territory_count = c.rebelNeighbours;
        EXPECT_EQ(rig.ZoneAllows("seismic_investigation", c.zone), c.allowed);
    }
}

// There are two ways to unlock the option: a specialist together with a soldier, or a garrison
// alone. Neither half of the first pair is enough, and the locked rows all show the same title and
// message.
TEST(GameDecisionsScenarioStrikesTest, InvestigatingNeedsARemoteSpecialistWithASoldierOrAGarrison)
{
    struct Case {
        const char* name;
        std::function<void(ZoneSimulate&)> place;
        bool locked;
    };
    const Case cases[] = {
        { "nobody", [](ZoneSimulate&) {}, true },
        { "a soldier only", [](ZoneSimulate& s) { s.num_int_soldiers = 1; }, true },
        { "a specialist without a soldier", [](ZoneSimulate& s) { s.has_remote_specialist = true; }, true },
        { "a specialist with a soldier",
            [](ZoneSimulate& s) {
                s.has_remote_specialist = true;
                s.num_int_soldiers = 1;
            },
            false },
        { "a garrison", [](ZoneSimulate& s) { s.num_forts = 1; }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioDecisionsRig rig(MetaVariables::OfficialScenario::BeforeTheStorm);
        rig.Zone("Bravo").core_zone_type = CoreZoneType::Remote;
        c.place(rig.Local("Bravo"));
        ASSERT_TRUE(rig.Force("seismic_investigation", "Bravo"));
        EXPECT_EQ(rig.card->title.rfind("Seismic activity in ", 0), 0u) << rig.card->title;
        // Fatal, because the lookup below needs the option to be there. Unlike the strike and
        // evacuation cards, this one offers no way to reject it; leaving it alone until the
        // deadline takes that place.
        ASSERT_EQ(OptionIdents(*rig.card), (std::vector<std::string> { "action" }));
        const auto& option = OptionOf(*rig.card, "action");
        EXPECT_EQ(option.isLocked(), c.locked);
        if (c.locked) {
            EXPECT_EQ(option.lockedTitle, "Soldier Required");
            EXPECT_EQ(option.lockedMessage, "You need a Remote Specialist to perform this action in this Zone.");
        }
    }
}

TEST(GameDecisionsScenarioStrikesTest, CollectedSeismicDataAdvancesThePeaceAndStartsTheCountersAgain)
{
    ScenarioDecisionsRig rig(MetaVariables::OfficialScenario::BeforeTheStorm);
    rig.Zone("Bravo").core_zone_type = CoreZoneType::Remote;
    rig.Local("Bravo").num_forts = 1;
    // Both counters start away from zero, so the zeros checked at the end show a reset and not an
    // untouched value. Clearing the run of misses matters because the cost of the next miss grows
    // with it.
    rig.Region().turns_since_last_seismic_activity = 40;
    rig.Region().num_seismic_missed_sequentially = 3;
    const float peace = rig.Region().negotiation_peace_perc;
    ASSERT_TRUE(rig.Force("seismic_investigation", "Bravo"));
    rig.Choose("action");
    ASSERT_EQ(rig.card->results.size(), 1u);
    EXPECT_EQ(rig.card->results.front().title, "Seismic Data Collected");
    EXPECT_NEAR(rig.Region().negotiation_peace_perc, peace + 0.1f, 1e-5f);
    EXPECT_EQ(rig.Region().turns_since_last_seismic_activity, 0);
    EXPECT_EQ(rig.Region().num_seismic_missed_sequentially, 0);
}

// Five misses in a row cost 1, 2, 3, 4 and 4 points, 14 in all. The cost stops rising at four
// while the count of misses goes on to five.
TEST(GameDecisionsScenarioStrikesTest, AMissedSurveyCostsMoreReputationEachTimeInARowUpToFour)
{
    ScenarioDecisionsRig rig(MetaVariables::OfficialScenario::BeforeTheStorm);
    rig.Zone("Bravo").core_zone_type = CoreZoneType::Remote;
    // What the map's floating values are told: the zone and the points it lost.
    std::vector<float> shown;
    const ZoneController* bravo = &rig.Zone("Bravo");
    // The handler holds a reference to shown and the address of the zone, so both have to outlive
    // the events it receives. It expects the same loss that is taken from auth_change_other,
    // reported for the zone that had the card.
    const eng::Connection watching
        = rig.World().events.zoneNotification.Connect([&shown, bravo](ZoneSimulate& at, float points) {
              EXPECT_EQ(at.zone, bravo);
              shown.push_back(points);
          });
    const float peace = rig.Region().negotiation_peace_perc;
    for (int32_t missed = 1; missed <= 5; ++missed) {
        SCOPED_TRACE(missed);
        // Rounds start a hundred turns apart, so each card gets its own full deadline: round 3
        // begins at turn 300 and runs out at 328.
        Simulator::SetGameturn(100 * missed);
        // Above the longest wait of 200 turns in the intel test, and far enough from zero for the
        // reset after the miss to be visible.
        rig.Region().turns_since_last_seismic_activity = 300;
        ASSERT_TRUE(rig.Force("seismic_investigation", "Bravo"));
        EXPECT_TRUE(rig.decisions->ProcessEngaged(*rig.card)) << "time is left";
        // Read just before the deadline, so the difference is the cost of this miss alone and not
        // the sum of the earlier ones.
        const float before = rig.Region().auth_change_other;
        Simulator::SetGameturn(100 * missed + 28);
        // Processing the card at the deadline is what applies the penalty, and exactly 28 turns is
        // already too late. The checks on reputation and counters only hold after this call.
        EXPECT_FALSE(rig.decisions->ProcessEngaged(*rig.card)) << "the activity subsided";
        EXPECT_FLOAT_EQ(rig.Region().auth_change_other, before - static_cast<float>(std::min(missed, 4)));
        EXPECT_EQ(rig.Region().num_seismic_missed_sequentially, missed);
        EXPECT_EQ(rig.Region().turns_since_last_seismic_activity, 0);
        // Clears away the finished card so that the next round starts with a new one in the same
        // zone.
        rig.decisions->DestroyDecisions("seismic_investigation");
    }
    EXPECT_EQ(shown, (std::vector<float> { -1.0f, -2.0f, -3.0f, -4.0f, -4.0f }));
    EXPECT_FLOAT_EQ(rig.Region().negotiation_peace_perc, peace);
}

// What counts is who is in the zone when the time runs out, not when the card came. The specialist
// and the soldier arrive after Force, and nobody picks the option.
TEST(GameDecisionsScenarioStrikesTest, ASurveyThatRunsOutWithTheSpecialistsArrivedStillSucceeds)
{
    ScenarioDecisionsRig rig(MetaVariables::OfficialScenario::BeforeTheStorm);
    rig.Zone("Bravo").core_zone_type = CoreZoneType::Remote;
    rig.Region().num_seismic_missed_sequentially = 2;
    const float peace = rig.Region().negotiation_peace_perc;
    const float reputation = rig.Region().auth_change_other;
    ASSERT_TRUE(rig.Force("seismic_investigation", "Bravo"));
    rig.Local("Bravo").has_remote_specialist = true;
    // The soldier here is of the other kind than in the lock test, so either count satisfies the
    // requirement beside a specialist.
    rig.Local("Bravo").num_nat_soldiers = 1;
    Simulator::SetGameturn(128);
    // False means only that the card is finished, in success as in failure. The values below tell
    // the two apart: peace rises by 0.1, the run of two misses is cleared and the reputation stays
    // as it was.
    EXPECT_FALSE(rig.decisions->ProcessEngaged(*rig.card));
    EXPECT_NEAR(rig.Region().negotiation_peace_perc, peace + 0.1f, 1e-5f);
    EXPECT_EQ(rig.Region().num_seismic_missed_sequentially, 0);
    EXPECT_FLOAT_EQ(rig.Region().auth_change_other, reputation);
    EXPECT_TRUE(rig.card->results.empty()) << "no result card";
}

} // namespace
} // namespace korvun::game
