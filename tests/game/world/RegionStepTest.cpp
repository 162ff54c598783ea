/*
 * Runs single stages of the region's turn step on the fixture level and checks the numbers they
 * leave in the region and its zones. RegionStepRig holds the world and a scripted random source; a
 * test writes the fields a stage reads, queues draws where the stage needs them, calls the stage
 * and compares. Most results live in the region or zone and survive from one step object to the
 * next, but sums such as stability_sum belong to the step itself, so stages that share one must
 * run on the same object. The game turn is program-wide, and each rig sets it again.
 */
#include "game/world/RegionStep.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/game/world/ScenarioFixtures.h"
#include "tests/support/ScriptedRand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The fixture level at a chosen game turn with a scripted random source for the region step.
class RegionStepRig {
public:
    // The members are built before this body runs, so the turn set here replaces whatever turn was
    // in force while the fixture world was being built.
    explicit RegionStepRig(int32_t turn = 7) { Simulator::SetGameturn(turn); }
    // Each call gives a new step over the same region, world and random source. Keep the returned
    // object when a later stage or check needs the step's own sums.
    RegionStep Step() { return RegionStep(fixture.Region(), *fixture.world, rand); }
    WorldSimulation& Region() const { return fixture.Region(); }
    ZoneSimulate& Zone(const std::string& ident) const { return fixture.Zone(ident).local(); }

    FixtureWorld fixture;
    test_support::ScriptedRand rand;
};

TEST(RegionStepMoney, BankerInterestPaysOneUnitPerFilledPot)
{
    RegionStepRig rig;
    rig.fixture.world->partner = &Partner::Banker();
    WorldSimulation& region = rig.Region();
    region.dollar_currency = 300.0f;
    region.dollar_interest_pot = 0.0f;
    region.dollar_interset_pot_TOTAL = 0.0f;
    region.warlord_fort = false;
    region.corrupt_nat_soldiers = false;
    // The rate is 0.0045, so 300 earns 1.35: one whole unit is paid out and 0.35 waits in the pot.
    rig.Step().InterestPot(); // + 1.35
    EXPECT_FLOAT_EQ(region.dollar_currency, 301.0f);
    EXPECT_NEAR(region.dollar_interest_pot, 0.35f, 1e-5f);
    // Interest is taken on the money that already includes the last payment, and the pot reaches
    // 0.35 + 1.3545 = 1.7045 before one unit leaves it.
    rig.Step().InterestPot(); // + 0.0045 x 301 = 1.3545
    EXPECT_FLOAT_EQ(region.dollar_currency, 302.0f);
    EXPECT_NEAR(region.dollar_interest_pot, 0.7045f, 1e-5f);
    // Counts the units paid out, not the interest earned, so the 0.7045 still in the pot is not
    // part of it.
    EXPECT_FLOAT_EQ(region.dollar_interset_pot_TOTAL, 2.0f);
}

struct PaydayCase {
    const char* name;
    int32_t turn;
    // 0 works as no deadline: turn 6 with deadline 0 still lifts a pot of 0.6 to one unit, while
    // with deadline 5 the same pot pays nothing.
    int32_t deadline;
    // The pot can go negative, because a payment lifted to one unit is taken from it in full: 0.6
    // - 1 = -0.4, with money going from 10 to 11.
    float pot, pot_after, money_after;
};

TEST(RegionStepMoney, PaydayPaysTheWholePotAndAtLeastOneWhileEarning)
{
    // No income this turn (no reputation income, no stable zones, no base increase): only the payday moves.
    const std::vector<PaydayCase> cases {
        { "lifted to one", 6, 0, 0.6f, -0.4f, 11.0f },
        { "whole units", 12, 0, 2.7f, 0.7f, 12.0f },
        { "not a payday", 7, 0, 2.7f, 2.7f, 10.0f },
        { "after the deadline", 6, 5, 0.6f, 0.6f, 10.0f },
        { "deadline pays the floor", 6, 5, 1.7f, 0.7f, 11.0f },
    };
    for (const PaydayCase& c : cases) {
        // The turn decides whether it is a payday, so it has to be chosen when the rig is built;
        // turns 6 and 12 pay and turn 7 does not.
        RegionStepRig rig(c.turn);
        WorldSimulation& region = rig.Region();
        region.max_authority_income = 0.0f;
        region.stability_perc = 0.0f;
        region.base_pot_turn_increase = 0.0f;
        region.golden_age_turns = 0;
        region.random_budget_variance = 0.0f;
        region.budget_multiplier = 1.0f;
        region.budget_deadline = c.deadline;
        region.dollar_currency_pot = c.pot;
        region.dollar_currency = 10.0f;
        rig.Step().Income();
        EXPECT_NEAR(region.dollar_currency_pot, c.pot_after, 1e-5f) << c.name;
        EXPECT_FLOAT_EQ(region.dollar_currency, c.money_after) << c.name;
    }
}

TEST(RegionStepMoney, DebtRaisesItsCounterAndCostsReputation)
{
    RegionStepRig rig;
    WorldSimulation& region = rig.Region();
    region.dollar_currency = -100.0f;
    region.negative_currency_count = 0;
    region.auth_change_other = 0.0f;
    region.auth_loss_each_month = 0.0f;
    region.delay_to_lack_stability = 1000.0f;
    rig.Step().MonthlyLossDebtAndPressure();
    // The loss below is worked out with this raised counter of 11 and not with the 0 it started
    // from. 100 to the power 2.2 is about 25119, times 0.000004 is about 0.1005, and times 11
    // gives a loss of about 1.105.
    EXPECT_FLOAT_EQ(static_cast<float>(region.negative_currency_count), 11.0f);
    EXPECT_NEAR(region.auth_change_other, -0.000004f * std::pow(100.0f, 2.2f) * 11.0f, 1e-5f);
}

TEST(RegionStepMoney, LackOfStabilityLossFadesAboveTheFloor)
{
    RegionStepRig rig;
    WorldSimulation& region = rig.Region();
    region.dollar_currency = 50.0f;
    region.auth_loss_each_month = 0.0f;
    region.delay_to_lack_stability = 0.0f;
    region.average_zone_stability_progress = 0.0f;
    region.turns_since_zone_stabilised = 99.0f;
    // A share of the starting authority: 0.2 x 80 gives the floor of 16.
    region.authFloor = 0.2f;
    region.starting_authority = 80.0f;
    region.int_support_authority = 0.0f;
    region.rebel_activity_authority = 0.0f;
    region.total_corruption_authority = 0.0f;
    region.total_afghan_support = 0.0f;
    region.no_progress_auth = -48.0f; // authority 32: half way between the floor 16 and 48
    region.auth_change_no_progress = 0.0f;
    // Confirms the starting point, since the expected half depends on it: the accounts set above
    // sum to 80 - 48 = 32, and (32 - 16) / (48 - 16) = 0.5.
    ASSERT_FLOAT_EQ(region.authority(), 32.0f);
    rig.Step().MonthlyLossDebtAndPressure();
    // The counter moves on before the loss is computed, so the power below is taken of 100 and not
    // of 99. That gives 0.000021 x 15849 x 0.5, a loss of about 0.166.
    EXPECT_FLOAT_EQ(region.turns_since_zone_stabilised, 100.0f);
    EXPECT_NEAR(region.auth_change_no_progress, -0.000021f * std::pow(100.0f, 2.1f) * 0.5f, 1e-6f);
}

TEST(RegionStepMoney, ReputationAccountsBookThePendingChanges)
{
    RegionStepRig rig;
    WorldSimulation& region = rig.Region();
    region.starting_authority = 60.0f;
    // Starts below the authority this test ends with, so that the maximum has to rise during the
    // call.
    region.max_authority = 50.0f;
    region.total_other = 1.0f;
    region.total_other_negative = 0.0f;
    region.total_opium = 0.0f;
    region.total_opium_negative = 0.0f;
    region.total_maintenance = 0.0f;
    region.total_zone_takeover = 0.0f;
    region.total_terror_attack = 0.0f;
    region.total_rebel_activity = 0.0f;
    region.total_afghan = 0.0f;
    region.total_corruption_authority = 0.0f;
    region.no_progress_auth = 0.0f;
    region.no_progress_auth_mod = 1.0f;
    region.no_stability_auth_loss = false;
    region.auth_loss_corruption_mod = 0.0f;
    region.corruption = 0.5f;
    region.auth_change_other = -2.0f;
    region.auth_change_opium = 0.5f;
    region.auth_change_afgan = 8.0f;
    region.stab_change_zone_takeover = -8.0f;
    region.stab_change_rebel_activity = -0.5f;
    region.auth_change_no_progress = -1.0f;
    rig.Step().ReputationAccounts();

    // Holds the negative part only; the pending -2 lands here as well as in the support account,
    // where it joins the 1 already booked and the 0.5 from opium.
    EXPECT_FLOAT_EQ(region.total_other_negative, -2.0f);
    EXPECT_FLOAT_EQ(region.int_support_authority, 1.0f - 2.0f + 0.5f);
    // Two pending changes meet in one account: -8 from takeovers and -0.5 from rebel activity.
    EXPECT_FLOAT_EQ(region.rebel_activity_authority, -8.5f);
    EXPECT_FLOAT_EQ(region.total_afghan_support, 8.0f);
    // Follows from the corruption level itself rather than from a pending change: 0.5 to the power
    // 3.7 is about 0.077.
    EXPECT_NEAR(region.total_corruption_authority, -std::pow(0.5f, 3.7f), 1e-6f);
    EXPECT_FLOAT_EQ(region.no_progress_auth, -1.0f);
    // Booking must clear what it has booked, or the next turn would count the same changes again.
    for (float pending : { region.auth_change_other, region.auth_change_opium, region.auth_change_afgan,
             region.stab_change_zone_takeover, region.stab_change_rebel_activity, region.auth_change_no_progress,
             region.auth_change_corruption }) {
        EXPECT_FLOAT_EQ(pending, 0.0f);
    }
    // 60 - 0.5 - 8.5 - 0.077 + 8 - 1 = 57.92: the maximum follows it up to the starting value
    EXPECT_NEAR(region.max_authority, region.authority(), 1e-4f);
    EXPECT_NEAR(region.authority(), 60.0f - 0.5f - 8.5f - std::pow(0.5f, 3.7f) + 8.0f - 1.0f, 1e-4f);
}

TEST(RegionStepMoney, SurveyGathersTheZonesAndTakesTheirPendingChanges)
{
    RegionStepRig rig;
    const std::vector<std::string> idents { "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot" };
    // Levels every zone first, so that the totals below come only from the few values set
    // afterwards and not from the fixture's own start.
    for (const std::string& ident : idents) {
        ZoneSimulate& zone = rig.Zone(ident);
        zone.gov_supporter.persons = 0;
        zone.hostile_supporter.persons = 0;
        zone.zone_gov_control = false;
        zone.zone_rebel_control = false;
        zone.rebel_rebel = 0;
        zone.rebel_rebel_traveling = 0;
        zone.num_int_soldiers = 0;
        zone.num_nat_soldiers = 0;
        zone.stability = 0.5f;
        zone.gov_support_perc = 0.25f;
        zone.stab_change_zone_takeover = 0.0f;
        zone.stab_change_pop_support = 0.0f;
    }
    rig.Zone("Alpha").gov_supporter.persons = 10; // the three rural zones
    rig.Zone("Delta").gov_supporter.persons = 30;
    rig.Zone("Echo").gov_supporter.persons = 5;
    rig.Zone("Bravo").hostile_supporter.persons = 7; // urban
    rig.Zone("Alpha").zone_gov_control = true;
    rig.Zone("Alpha").stab_change_pop_support = 3.0f;
    rig.Zone("Delta").zone_rebel_control = true;
    rig.Zone("Delta").stab_change_zone_takeover = -4.0f;
    rig.Zone("Charlie").rebel_rebel = 2;
    WorldSimulation& region = rig.Region();
    region.num_zones = 6;
    region.auth_change_afgan = 0.0f;
    region.stab_change_zone_takeover = 0.0f;
    region.insurgency_started = true;
    // One object for both stages and the check, because stability_sum is read from the step after
    // the survey has filled it.
    RegionStep step = rig.Step();
    step.PopulationTotals();
    step.ZoneSurvey();

    // Index 0 gathers the rural zones, 10 + 30 + 5 = 45, and index 1 the urban ones, where Bravo's
    // 7 hostile supporters are.
    EXPECT_EQ(region.total_gov_supporters_by_zone_type[0], 45);
    EXPECT_EQ(region.total_hostile_supporters_by_zone_type[1], 7);
    EXPECT_EQ(region.rebel_rebel, 2);
    EXPECT_EQ(region.num_zone_gov_control, 1);
    EXPECT_EQ(region.num_zone_rebel_control, 1);
    // Charlie, with 2 insurgents and no side in control, is the contested zone. Delta is held by
    // the insurgents and counts under control instead.
    EXPECT_EQ(region.num_zone_rebels_contesting, 1);
    EXPECT_EQ(region.rebel_total_zones, 1);
    EXPECT_TRUE(region.rebels_can_spawn);
    EXPECT_FLOAT_EQ(region.auth_change_afgan, 3.0f);
    EXPECT_FLOAT_EQ(region.stab_change_zone_takeover, -4.0f);
    // The survey moves a zone's pending change up to the region and leaves zero behind, so a
    // change is handed over once.
    EXPECT_FLOAT_EQ(rig.Zone("Alpha").stab_change_pop_support, 0.0f);
    EXPECT_FLOAT_EQ(rig.Zone("Delta").stab_change_zone_takeover, 0.0f);
    EXPECT_FLOAT_EQ(region.average_zone_gov_supporter_perc, 0.25f);
    // A plain sum over the six zones, 6 x 0.5; dividing by the number of zones is left to the
    // stability stage.
    EXPECT_FLOAT_EQ(step.stability_sum, 3.0f);
    EXPECT_FLOAT_EQ(region.coop_fight_progress_mod, 1.0f);
}

TEST(RegionStepCorruption, CorruptionDriftsTowardsItsCeiling)
{
    RegionStepRig rig;
    WorldSimulation& region = rig.Region();
    region.corruption = 0.1f;
    region.corruption_max = 0.3f;
    region.corruption_growth_difficulty_mod = 1.0f;
    // The order of the draws matters: the first sets the growth factor and the second the share of
    // the gap to the ceiling.
    rig.rand.floats = { 0.5f, 0.5f }; // factor 1.0025, then half the 0.007 share of the gap
    rig.Step().CorruptionGrowth();
    const float grown = 0.1f * 1.0025f;
    // The gap is measured after the first growth: 0.3 - 0.10025 = 0.19975, of which 0.0035 is
    // added, so corruption ends near 0.10095.
    EXPECT_NEAR(region.corruption, grown + 0.5f * 0.007f * (0.3f - grown), 1e-6f);

    region.corruption = 0.3f; // at the ceiling the minimum step is clamped away
    rig.rand.floats = { 0.9f, 0.0f };
    rig.Step().CorruptionGrowth();
    EXPECT_FLOAT_EQ(region.corruption, 0.3f);
}

TEST(RegionStepCorruption, AntiCorruptionTeamsCutTheCeilingSliceBySlice)
{
    RegionStepRig rig;
    WorldSimulation& region = rig.Region();
    region.corruption = 0.25f;
    region.corruption_max = 0.3f;
    region.num_anti_corrupt_team = 5.0f;
    region.corruption_reduction_perc = 0.1f;
    region.corrupt_manage_mod = 1.0f;
    region.corr_team_need_help = false;
    // The teams' work shows in the ceiling and not in the current level: 0.3 - 0.042 = 0.258. With
    // five teams for U = 3, two are idle and no help is called for.
    rig.Step().AntiCorruptionTeams();
    // U = 3, e = 0.1 x 3.5 / 5 = 0.07, doubled by two idle teams: 3 x 0.1 x 0.14 = 0.042
    EXPECT_NEAR(region.corruption_max, 0.258f, 1e-6f);
    EXPECT_FALSE(region.corr_team_need_help);
}

struct NegotiationCase {
    float temp, peace_perc;
    bool started;
    int32_t rebels;
    // The export is what takes effect this turn, and a sixth of it then fades. It is held to 0.2
    // at the top: 0.5 exports 0.2, the remaining 0.3 is kept whole, and 0.3 + 0.1667 = 0.4667 is
    // left. With negotiations started and insurgents about, -0.1 first drops to -0.15 and then
    // fades to -0.125.
    float export_after, temp_after;
};

TEST(RegionStepCorruption, TemporaryNegotiationModifierDecays)
{
    const std::vector<NegotiationCase> cases {
        { 0.5f, 0.0f, false, 0, 0.2f, 0.3f + 5.0f / 6.0f * 0.2f },
        { -0.1f, 0.5f, true, 2, -0.15f, -0.125f },
        { -0.1f, 0.5f, false, 2, -0.1f, -0.1f * 5.0f / 6.0f },
    };
    for (const NegotiationCase& c : cases) {
        RegionStepRig rig;
        WorldSimulation& region = rig.Region();
        region.temp_negotiation_mod = c.temp;
        region.negotiation_peace_perc = c.peace_perc;
        region.taliban_negotiation_started = c.started;
        region.rebel_rebel = c.rebels;
        region.rebel_rebel_traveling = 0;
        region.rebel_rebel_hiding = 0;
        region.cheat_peace = false;
        rig.Step().NegotiationSpeed();
        EXPECT_NEAR(region.temp_negotiation_mod_export, c.export_after, 1e-6f);
        EXPECT_NEAR(region.temp_negotiation_mod, c.temp_after, 1e-6f);
    }
}

TEST(RegionStepCorruption, StabilityIsTheShareOfStableZonesUnlessClampedDown)
{
    RegionStepRig rig;
    WorldSimulation& region = rig.Region();
    region.num_zones = 6;
    region.num_zone_gov_control = 3;
    region.stability_clampdown = 0;
    RegionStep step = rig.Step();
    // Written by hand in place of a zone survey; 1.5 over six zones gives the average progress of
    // 0.25 below.
    step.stability_sum = 1.5f;
    step.Stability();
    EXPECT_FLOAT_EQ(region.stability_perc, 0.5f);
    EXPECT_FLOAT_EQ(region._stability, 50.0f);
    EXPECT_FLOAT_EQ(region.average_zone_stability_progress, 0.25f);
    // With a clampdown running, control of all six zones no longer lifts the value: it stays at 50
    // instead of going to 100.
    region.stability_clampdown = 3;
    region.num_zone_gov_control = 6;
    step.Stability();
    EXPECT_FLOAT_EQ(region._stability, 50.0f);
}

TEST(RegionStepCorruption, WaitingInsurgentsSpawnInGroupsOfTwoToFive)
{
    RegionStepRig rig;
    for (const char* ident : { "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot" }) {
        ZoneSimulate& zone = rig.Zone(ident);
        zone.local_autospawn = 0;
        zone.num_int_soldiers = 0;
        zone.num_nat_soldiers = 0;
        zone.num_forts = 0;
        zone.rebel_spawn_block = false;
        // The std::string makes this a comparison of text; two plain character pointers would be
        // compared by address.
        zone.zone_gov_control = ident != std::string("Charlie");
        zone.zone_rebel_control = false;
        zone.gov_support_perc = 0.2f;
    }
    WorldSimulation& region = rig.Region();
    region.auto_spawn_rebels = 7;
    // The scripted draw is the size of the group: 3 of the 7 waiting go to Charlie and 4 stay for
    // later turns, since one call places one group here.
    rig.rand.ints = { 3 };
    rig.Step().RebelRespawn();
    EXPECT_EQ(rig.Zone("Charlie").local_autospawn, 3); // the only zone that is not stable
    EXPECT_EQ(region.auto_spawn_rebels, 4);
}

TEST(RegionStepCorruption, RemovalHalvesTheInsurgentsOfEveryZone)
{
    RegionStepRig rig;
    const std::vector<std::pair<const char*, int32_t>> rebels { { "Alpha", 3 }, { "Bravo", 5 }, { "Charlie", 1 },
        { "Delta", 0 }, { "Echo", 4 }, { "Foxtrot", 1 } };
    for (const auto& [ident, count] : rebels) {
        // Half of a single insurgent cannot leave, so a count of 1 is settled by a draw: 0.2
        // removes it and 0.7 spares it. The larger counts are halved with ties rounded to the even
        // number.
        rig.Zone(ident).rebel_rebel = count;
        rig.Zone(ident).rebel_rebel_traveling = 0;
        rig.Zone(ident).r2rr = 0.0f;
    }
    rig.Region().rebel_removal = true;
    rig.rand.floats = { 0.2f, 0.7f }; // Charlie's single insurgent goes, Foxtrot's stays
    rig.Step().RebelRemoval();
    // The loss is written as a negative change in r2rr, which is why the checks read that field.
    EXPECT_FLOAT_EQ(rig.Zone("Alpha").r2rr, -2.0f); // 1.5 rounds to even
    EXPECT_FLOAT_EQ(rig.Zone("Bravo").r2rr, -2.0f); // 2.5 rounds to even
    EXPECT_FLOAT_EQ(rig.Zone("Charlie").r2rr, -1.0f);
    EXPECT_FLOAT_EQ(rig.Zone("Echo").r2rr, -2.0f);
    EXPECT_FLOAT_EQ(rig.Zone("Foxtrot").r2rr, 0.0f);
    // The request is cleared once served, so the next turn does not halve the insurgents again.
    EXPECT_FALSE(rig.Region().rebel_removal);
}

// The fixture's links: Alpha-Bravo, Alpha-Delta, Bravo-Charlie, Bravo-Delta, Bravo-Echo, Charlie-Echo,
// Delta-Echo, Echo-Foxtrot, and Charlie-Foxtrot without weight.
struct TerritoryCase {
    const char* name;
    // These zones are the group's candidates; two of them join only through a link that has
    // weight. In the chain case Alpha, Bravo and Charlie make 3, while Foxtrot stays at 1 because
    // Echo lies outside and its link to Charlie has no weight.
    std::vector<const char*> members;
    std::map<std::string, int32_t> sizes; ///< every zone's group size, 0 outside
};

const std::vector<TerritoryCase>& TerritoryCases()
{
    // Built once and shared by both territory tests, which hold references into it.
    static const std::vector<TerritoryCase> cases {
        { "two pairs, one joined only across a link without weight", { "Alpha", "Delta", "Charlie", "Foxtrot" },
            { { "Alpha", 2 }, { "Delta", 2 }, { "Charlie", 1 }, { "Foxtrot", 1 }, { "Bravo", 0 }, { "Echo", 0 } } },
        { "a zone outside between two members keeps them apart", { "Alpha", "Charlie" },
            { { "Alpha", 1 }, { "Charlie", 1 }, { "Bravo", 0 }, { "Delta", 0 }, { "Echo", 0 }, { "Foxtrot", 0 } } },
        { "a chain through the middle", { "Alpha", "Bravo", "Charlie", "Foxtrot" },
            { { "Alpha", 3 }, { "Bravo", 3 }, { "Charlie", 3 }, { "Foxtrot", 1 }, { "Delta", 0 }, { "Echo", 0 } } },
        { "none", {}, { { "Alpha", 0 }, { "Bravo", 0 }, { "Charlie", 0 }, { "Delta", 0 }, { "Echo", 0 } } },
    };
    return cases;
}

/// Puts the case's members in the insurgents' hands (or their units in them), steps the territory and checks
/// every zone's group size; last turn's sizes are left in place to be overwritten.
void CheckTerritory(RegionStepRig& rig, const TerritoryCase& c, bool units)
{
    // Clears both control and units, because one call of the stage works out both sizes and a
    // leftover from the previous case would enter the wrong one.
    for (const char* ident : { "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot" }) {
        rig.Zone(ident).zone_rebel_control = false;
        rig.Zone(ident).rebel_rebel = 0;
    }
    for (const char* ident : c.members) {
        if (units)
            rig.Zone(ident).rebel_rebel = 1;
        else
            rig.Zone(ident).zone_rebel_control = true;
    }
    rig.Step().TerritoryClusters();
    for (const auto& [ident, size] : c.sizes) {
        const ZoneSimulate& zone = rig.Zone(ident);
        EXPECT_EQ(units ? zone.rebel_unit_territory : zone.rebel_territory, size)
            << c.name << (units ? ", insurgents in " : ", territory of ") << ident;
        // The measure that was not set up must come out as 0 in each listed zone, which shows that
        // control and units are grouped apart from each other.
        EXPECT_EQ(units ? zone.rebel_territory : zone.rebel_unit_territory, 0) << c.name << ", " << ident;
    }
}

TEST(RegionStepCorruption, TerritoryIsTheSizeOfEachConnectedGroup)
{
    for (const TerritoryCase& c : TerritoryCases()) {
        // The insurgents' held territory and the zones they stand in are grouped alike.
        for (const bool units : { false, true }) {
            RegionStepRig rig;
            for (const char* ident : { "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot" }) {
                // A size that cannot occur in a level of six zones, so a zone the stage fails to
                // write would show up as 9 instead of its expected 0.
                rig.Zone(ident).rebel_territory = 9;
                rig.Zone(ident).rebel_unit_territory = 9;
            }
            CheckTerritory(rig, c, units);
        }
    }
}

TEST(RegionStepCorruption, TerritoryFollowsTheZonesTurnAfterTurn)
{
    // One region steps every case in turn, forwards and back: what a turn's walks leave behind (their sizes and
    // the lists they walk with) never shows in a later turn's groups.
    for (const bool units : { false, true }) {
        // Kept across all the cases, unlike in the test above, so that each turn starts from the
        // sizes the previous one left.
        RegionStepRig rig;
        const std::vector<TerritoryCase>& cases = TerritoryCases();
        for (const TerritoryCase& c : cases)
            CheckTerritory(rig, c, units);
        // Running backwards gives the cases other predecessors, so groups are seen to shrink as
        // well as grow. The empty case ends the first pass and starts this one, and so runs twice
        // in a row.
        for (auto c = cases.rbegin(); c != cases.rend(); ++c)
            CheckTerritory(rig, *c, units);
    }
}

TEST(RegionStepCorruption, InsurgentsNeededAndTheGraveyard)
{
    RegionStepRig rig;
    WorldSimulation& region = rig.Region();
    region.rebel_max_strength_versus = 0.0f;
    region.rebel_max_strength_coop = 0.0f;
    region.rebel_max_strength_opium = 0.0f;
    region.rebel_max_strength_foreign = 10.5f;
    region.rebel_max_strength_local = 10.0f;
    region.rebel_max_strength_gov_sup = 0.0f;
    region.rebel_max_strength_coop_mod = 1.0f;
    region.rebel_rebel = 4;
    region.rebel_rebel_hiding = 1;
    region.rebel_rebel_traveling = 2;
    region.enable_rebel_graveyard = true;
    region.rebel_graveyard = 3.55f;
    region.rebel_graveyard_speed_multi = 1.0f;
    RegionStep step = rig.Step();
    // Belongs to the step and not the region, and both stages below work on this one object.
    step.initial_rebels_sum = 3.0f;
    step.RebelsNeeded();
    EXPECT_EQ(region.rebels_needed, 10); // floor(20.5) - 1 - 4 - 2 - 3
    // Has to follow RebelsNeeded, whose result it lowers: the 3 whole insurgents in the graveyard
    // come off the 10, leaving 7, while the graveyard itself drains by 0.1 from 3.55.
    step.Graveyard();
    EXPECT_NEAR(region.rebel_graveyard, 3.45f, 1e-5f);
    EXPECT_EQ(region.rebels_needed, 7);
}

} // namespace
} // namespace korvun::game::test

namespace korvun::game::test {
namespace {

TEST(RegionStepPlague, SpreadsEveryFiftyTurnsToTheZonesThatWeighMost)
{
    RegionStepRig rig(50);
    rig.fixture.world->launchdata->scenario
        = NamedOfficialScenario(com::korvunworks::foundation::MetaVariables::OfficialScenario::Plague);
    rig.fixture.world->PlaceNexus(rig.fixture.Zone("Echo"));
    for (const char* ident : { "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot" }) {
        ZoneSimulate& zone = rig.Zone(ident);
        zone.zone_rebel_control = false;
        zone.full_intel = false;
        zone.has_field_operative = false;
        // An empty set of buildings, so that the only plague building to add weight is the one
        // given to Delta below.
        zone.genericBuildingsPresent = korvun::engine::DynBitSet();
    }
    // Alpha and Bravo weigh 2 + 4 + 8; Echo holds the headquarters (6); Foxtrot, remote and held, 8;
    // Delta's plague building makes 30 and Charlie's intel before turn 100 makes 44.
    rig.Zone("Foxtrot").zone_rebel_control = true;
    rig.Zone("Delta").genericBuildingsPresent.Set(18, true);
    rig.Zone("Charlie").full_intel = true;
    WorldSimulation& region = rig.Region();
    // Already due at turn 50. The spread then sets the next one to turn 100, which is what stops
    // the second call on the same turn.
    region.next_plague_spread_turn = 0;
    region.plague_tokens_to_spawn = 2;
    region.peace_victory_override = false;
    region.control_point_victory = false;
    region.peace_complete = false;
    std::vector<std::string> spawned;
    // Records the zones in the order they are chosen, heaviest first, under their display names:
    // Charlie is "Charlie Heights" and Alpha "Alpine Fields".
    rig.fixture.world->events.spawnPlague = [&](ZoneSimulate& zone) { spawned.push_back(zone.real_zone_name); };

    rig.Step().PlagueSpread();
    EXPECT_EQ(spawned, (std::vector<std::string> { "Charlie Heights", "Delta Flats" }));
    EXPECT_EQ(region.next_plague_spread_turn, 100);
    EXPECT_EQ(region.plague_tokens_to_spawn, 2); // 50 mod 100 is past the first 25 turns of the century

    spawned.clear();
    rig.Step().PlagueSpread(); // not yet turn 100
    EXPECT_TRUE(spawned.empty());

    Simulator::SetGameturn(100);
    region.quarantine_started = true;
    rig.Zone("Charlie").has_field_operative = true;
    rig.Step().PlagueSpread();
    // Charlie's intel no longer counts after turn 99; of the two zones of 14, Alpha entered first.
    EXPECT_EQ(spawned, (std::vector<std::string> { "Delta Flats", "Alpine Fields" }));
    // Raised only after this spread has used the old count, so two zones were hit on turn 100 and
    // three are due next time. Turn 100 falls in the first 25 turns of its century, unlike turn
    // 50.
    EXPECT_EQ(region.plague_tokens_to_spawn, 3);
}

} // namespace
} // namespace korvun::game::test

namespace korvun::game::test {
namespace {

TEST(RegionStepGenie, LampDepotsGoFarFromTheHeadquartersEveryHundredTurns)
{
    RegionStepRig rig(100);
    rig.fixture.world->launchdata->scenario
        = NamedOfficialScenario(com::korvunworks::foundation::MetaVariables::OfficialScenario::Genie);
    rig.fixture.world->PlaceNexus(rig.fixture.Zone("Alpha"));
    for (const char* ident : { "Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot" }) {
        rig.Zone(ident).full_intel = false;
        rig.Zone(ident).zone_rebel_control = false;
    }
    // The remote zones: Charlie two steps from Alpha (20 - 3), Foxtrot three (20 - 3, + 1 while held).
    rig.Zone("Foxtrot").zone_rebel_control = true;
    std::vector<std::string> spawned;
    rig.fixture.world->events.spawnToken
        = [&](const std::string& path, ZoneSimulate& zone) { spawned.push_back(path + " " + zone.real_zone_name); };
    rig.Step().LampDepots();
    EXPECT_EQ(spawned, (std::vector<std::string> { "prefabs/tokens/LampDepot Foxtrot Woods" }));

    spawned.clear();
    // Answers yes for any zone asked about, which takes away each candidate while the turn is
    // still a multiple of 100.
    rig.fixture.world->events.hasLampDepot = [](const ZoneSimulate&) { return true; };
    rig.Step().LampDepots(); // every remote zone has its lamp: nothing to place
    EXPECT_TRUE(spawned.empty());

    Simulator::SetGameturn(101);
    // Removed so that no zone is reported as having a depot; with candidates open again, turn 101
    // is what keeps the stage from placing one.
    rig.fixture.world->events.hasLampDepot = nullptr;
    rig.Step().LampDepots();
    EXPECT_TRUE(spawned.empty());
}

} // namespace
} // namespace korvun::game::test
