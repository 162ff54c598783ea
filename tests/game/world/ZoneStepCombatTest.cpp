/*
 * Checks the combat, insurgent and population stages of a zone's turn one at a time. A test builds
 * a rig, sets the zone and region fields that a stage reads, queues the random draws in the order
 * the stage takes them, runs the stage and compares the fields with hand-worked numbers. Fight and
 * Airstrikes share fight_progress, while PopulationFlows hands its amounts to ApplyFlows, which
 * moves whole persons and dots. The last tests cover the overlay messages and the presence timers.
 * Since the draws are consumed in sequence, an added or reordered draw in a stage shifts the
 * results here.
 */
#include "tests/game/world/ZoneStepRig.h"

#include "game/world/WorldEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// Empties the pending flows and buckets, so that ApplyFlows moves what the test itself puts in
// afterwards. Call it before setting a bucket, or the value is lost.
void ClearFlows(ZoneSimulate& zone)
{
    zone.n2g = zone.g2n = zone.n2r = zone.r2n = zone.g2d = zone.n2d = zone.r2d = 0.0f;
    zone.r2rr = 0.0f;
    zone.r2rr_bucket = 0.0f;
    zone.army_change_bucket = 0.0f;
    zone.gov_fixed_population_perc = 0.0f;
    zone.neutral_fixed_population_perc = 0.5f;
    zone.rebel_fixed_population_perc = 0.0f;
    zone.eruption_zone_active = false;
}

struct EndCase {
    float before, after;
};

TEST(ZoneStepCombat, FightThatEndsDrawsProgressBackTowardsTheMiddle)
{
    // Away from the middle, a quarter of the distance to 0.5 is closed: 0.6 becomes 2.3 / 4 =
    // 0.575 and 0.1 becomes 0.2. Close to it the progress lands on 0.5 itself; the same formula
    // would give 0.4925 for 0.49.
    const std::vector<EndCase> cases {
        { 0.6f, (3.0f * 0.6f + 0.5f) / 4.0f },
        { 0.1f, (3.0f * 0.1f + 0.5f) / 4.0f },
        { 0.49f, 0.5f },
        { 0.52f, 0.5f },
    };
    for (const EndCase& c : cases) {
        ZoneStepRig rig;
        ZoneSimulate& zone = rig.Zone("Alpha");
        // With neither soldiers nor insurgents present, standing or travelling, the active fight
        // has no sides left and ends.
        zone.num_int_soldiers = 0;
        zone.num_nat_soldiers = 0;
        zone.rebel_rebel = 0;
        zone.rebel_rebel_traveling = 0;
        zone.fight_ready = false;
        zone.victory_in_progress = false;
        zone.fight_active = true;
        zone.fight_counter = 4.0f;
        zone.fight_progress = c.before;
        rig.Step("Alpha").Fight();
        EXPECT_NEAR(zone.fight_progress, c.after, 1e-6f);
        EXPECT_FALSE(zone.fight_active);
        EXPECT_FLOAT_EQ(zone.fight_counter, 0.0f);
    }
}

TEST(ZoneStepCombat, EndedFightThenAirstrikeLeavesProgressAboveTheMiddle)
{
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    zone.num_int_soldiers = 0;
    zone.num_nat_soldiers = 0;
    zone.rebel_rebel = 0;
    zone.rebel_rebel_traveling = 0;
    zone.fight_ready = false;
    zone.fight_progress = 0.5f;
    zone.air_strike_active = 1;
    zone.air_strike_active_count = 0.0f;
    zone.neutral_supporter.persons = 60;
    zone.n2r = 0.0f;
    zone.hostile_perception_local_mod = 0.0f;
    zone.zone_pop_perc = 0.0f;
    zone.full_intel = true;
    zone.has_surveillance = false;
    rig.Region().airstrike_strength = 1.0f;
    rig.Region().airstrike_accuracy = 1.0f;
    // the two fight rolls, then the collateral chance of 0.035 fails
    rig.rand.floats = { 0.0f, 0.0f, 0.99f };
    ZoneStep step = rig.Step("Alpha");
    // Fight goes first, as in a whole turn. It leaves the progress at 0.5, and the strike then
    // adds 0.05 on top. Both stages draw from the one queue, so swapping them would hand the draws
    // to the wrong rolls.
    step.Fight();
    step.Airstrikes();
    EXPECT_NEAR(zone.fight_progress, 0.55f, 1e-6f);
    // The flow is only booked here, 60 x 0.0004 = 0.024; the neutrals' head count is left to
    // ApplyFlows.
    EXPECT_NEAR(zone.n2r, 60.0f * 0.0004f, 1e-7f);
    EXPECT_FLOAT_EQ(zone.hostile_perception_local_mod, 1.0f);
    EXPECT_EQ(zone.air_strike_active, 0);
    EXPECT_FLOAT_EQ(zone.air_strike_active_count, 0.0f); // neither insurgents nor soldiers remain
}

TEST(ZoneStepCombat, SoldiersWinGroundByTheRatioOfTheirRolls)
{
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    zone.num_int_soldiers = 1;
    zone.num_nat_soldiers = 0;
    zone.rebel_rebel = 2;
    zone.rebel_rebel_traveling = 0;
    zone.full_intel = true;
    zone.fight_ready = false;
    zone.fight_active = false;
    zone.fight_counter = 0.0f;
    zone.victory_in_progress = false;
    zone.airstrike_victory_in_progress = false;
    zone.air_strike_active_count = 0.0f;
    zone.has_tank = false;
    zone.total_soldier_strength = 10.0f;
    zone.rebel_strength = 5.0f;
    zone.fight_progress = 0.5f;
    zone.zone_pop_perc = 0.1f;
    rig.Region().max_rebel_in_zone = 10;
    // S = 5, R = 1: ratio 5 gives min(0.12, 0.15); the four casualty chances all fail.
    rig.rand.floats = { 0.5f, 0.2f, 0.99f, 0.99f, 0.99f, 0.99f };
    rig.Step("Alpha").Fight();
    EXPECT_TRUE(zone.fight_ready);
    EXPECT_TRUE(zone.fight_active);
    EXPECT_FLOAT_EQ(zone.fight_counter, 1.0f);
    EXPECT_NEAR(zone.fight_progress, 0.62f, 1e-6f);
    EXPECT_FALSE(zone.fight_active_losing);
    // Two rolls and four casualty chances. The count catches an extra draw that would leave the
    // other results unchanged.
    EXPECT_EQ(rig.rand.float_draws, 6);
}

TEST(ZoneStepCombat, SoldiersLoseGroundWhenOutrolled)
{
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    zone.num_int_soldiers = 1;
    zone.rebel_rebel = 2;
    zone.full_intel = true;
    zone.total_soldier_strength = 10.0f;
    zone.rebel_strength = 10.0f;
    zone.fight_progress = 0.2f;
    zone.victory_in_progress = false;
    zone.air_strike_active_count = 0.0f;
    zone.zone_pop_perc = 0.1f;
    rig.Region().max_rebel_in_zone = 10;
    // S = 1, R = 5: ratio 0.2 gives -min(0.03, 0.04); progress at or below 0.25 counts a losing turn.
    rig.rand.floats = { 0.1f, 0.5f, 0.99f, 0.99f, 0.99f, 0.99f };
    // Starting at 2 tells an increment to 3 apart from a streak that begins again at 1.
    zone.fight_losing_streak = 2;
    zone.fight_active = true;
    rig.Step("Alpha").Fight();
    // The smaller step is taken when losing too: 0.2 - 0.03 = 0.17.
    EXPECT_NEAR(zone.fight_progress, 0.17f, 1e-6f);
    EXPECT_EQ(zone.fight_losing_streak, 3);
    EXPECT_TRUE(zone.fight_active_losing);
}

// One fractional amount of insurgents waiting to be applied, with the dots and the remainder
// expected afterwards.
struct BucketCase {
    float bucket;
    int32_t rebels_before, rebels_after;
    float bucket_after;
    bool military_tutorial;
};

TEST(ZoneStepCombat, InsurgentBucketTurnsIntoWholeDots)
{
    // The whole part moves and the fraction stays, cut towards zero: -1.7 removes one dot and
    // keeps -0.7, and 0.9 moves nothing. While the military tutorial hook answers true, 2.25 stays
    // in the bucket untouched.
    const std::vector<BucketCase> cases {
        { -1.7f, 3, 2, -0.7f, false },
        { 2.25f, 0, 2, 0.25f, false },
        { 0.9f, 1, 1, 0.9f, false },
        { 2.25f, 0, 0, 2.25f, true },
    };
    for (const BucketCase& c : cases) {
        ZoneStepRig rig;
        ZoneSimulate& zone = rig.Zone("Alpha");
        ClearFlows(zone);
        zone.rebel_rebel = c.rebels_before;
        zone.r2rr_bucket = c.bucket;
        rig.Region().total_rebels_spawned = 0.0f;
        // The hook refers to the row, which outlives the rig built inside the loop body.
        rig.World().events.tutorialMilitary = [&] { return c.military_tutorial; };
        rig.Step("Alpha").ApplyFlows();
        EXPECT_EQ(zone.rebel_rebel, c.rebels_after) << c.bucket;
        EXPECT_NEAR(zone.r2rr_bucket, c.bucket_after, 1e-6f) << c.bucket;
        // The region's total follows the change in either direction, so the first row takes it to
        // -1.
        EXPECT_FLOAT_EQ(rig.Region().total_rebels_spawned, static_cast<float>(c.rebels_after - c.rebels_before));
    }
}

TEST(ZoneStepCombat, ArmyBucketAddsDotsAndNeverRemovesMoreThanExist)
{
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    ClearFlows(zone);
    zone.army_units = 1;
    // Two whole units are added, 1 + 2 = 3, and 0.5 waits.
    zone.army_change_bucket = 2.5f;
    rig.Step("Alpha").ApplyFlows();
    EXPECT_EQ(zone.army_units, 3);
    EXPECT_FLOAT_EQ(zone.army_change_bucket, 0.5f);
    // Five are to go but three exist. The units stop at 0 and the bucket is emptied, so the
    // missing two are not owed to a later turn.
    zone.army_change_bucket = -5.0f;
    rig.Step("Alpha").ApplyFlows();
    EXPECT_EQ(zone.army_units, 0);
    EXPECT_FLOAT_EQ(zone.army_change_bucket, 0.0f);
}

TEST(ZoneStepCombat, PopulationFlowsMovePersonsOnlyThroughTheBookkeeping)
{
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    ClearFlows(zone);
    zone.neutral_fixed_population_perc = 0.0f;
    ZoneStepRig::People(zone, 30, 60, 10);
    zone.dead_population.persons = 0;
    zone.total_zone_pop = 100.0f;
    zone.gov_support_perc = 0.3f;
    zone.hostile_support_perc = 0.1f;
    zone.modified_gov_perception = 500.0f;
    zone.modified_hostile_perception = 0.0f;
    zone.opium_hostile_population = 0;
    zone.opium_neutral_population = 0;
    zone.has_expert = false;
    rig.Region().opium_compensation = false;
    // k = 0.8 x 0.015; r = random(0.1, 1.9) at 0.5 is 1: b = 0.012 x 5 x 0.7 = 0.042;
    // to the government 0.042 x 60 x 0.9 = 2.268 (two persons move, 0.268 is carried).
    rig.rand.floats = { 0.5f, 0.5f };
    ZoneStep step = rig.Step("Alpha");
    // Set by hand because InternalTravel, the stage that works it out, does not run here.
    step.inv = 0.8f;
    step.PopulationFlows();
    EXPECT_NEAR(step.to_gov, 2.268f, 1e-5f);
    EXPECT_FLOAT_EQ(step.from_gov, 0.0f);
    EXPECT_FLOAT_EQ(step.to_hostile, 0.0f);
    EXPECT_EQ(zone.gov_supporter.persons, 30); // nothing moves before the flows are applied
    // Runs between the other two as it does in a whole turn; with no opium population set, the
    // expected 2.268 is unchanged by it.
    step.OpiumReturn();
    step.ApplyFlows();
    // Persons are whole numbers and the total holds: 32 + 58 + 10 = 100.
    EXPECT_EQ(zone.gov_supporter.persons, 32);
    EXPECT_EQ(zone.neutral_supporter.persons, 58);
    EXPECT_EQ(zone.hostile_supporter.persons, 10);
    // The net change records the full 2.268, including the part that has not moved yet. The flow
    // itself is back at 0, so the carried 0.268 is not kept in n2g.
    EXPECT_NEAR(zone.net_gov_supporter_change, 2.268f, 1e-5f);
    EXPECT_FLOAT_EQ(zone.n2g, 0.0f);
}

TEST(ZoneStepCombat, InsurgentActivityCostsReputationAndSecurity)
{
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    zone.rebel_active = true;
    zone.zone_rebel_control = true;
    zone.rebel_rebel = 10;
    zone.rebel_rebel_traveling = 0;
    zone.num_int_soldiers = 0;
    zone.num_nat_soldiers = 0;
    zone.num_forts = 0;
    zone.zone_pop_perc = 0.2f;
    zone.time_zone_rebel_control = 10.0f;
    zone.rebel_territory = 2;
    zone.rebel_present_timer = 5.0f;
    zone.neighbours_with_rebels = 0;
    zone.security_level = 1.0f;
    zone.stab_change_rebel_activity = 0.0f;
    zone.long_term_insecurity = 0.3f;
    rig.Region().rebel_raid = false;
    rig.Region().long_term_auth_loss_from_reb_control = 1.0f;
    rig.Region().rebel_auth_mod = 1.0f;
    rig.rand.floats = { 0.5f }; // random(0, 4) = 2
    ZoneStep step = rig.Step("Alpha");
    // Another value that InternalTravel normally supplies, held at 1 so that the arithmetic below
    // stays free of the zone's type.
    step.zone_type_factor = 1.0f;
    step.RebelActivity();
    EXPECT_NEAR(zone.long_term_insecurity, 0.4f, 1e-6f);
    // 1 + 1 x (1 x (2 x (5 x -0.065 x (10 x 0.002 x 1 x 0.8^2))))
    EXPECT_NEAR(zone.security_level, 1.0f + 2.0f * (5.0f * -0.065f * (0.02f * 0.64f)), 1e-6f);
    // -(0.04 x 5 + 10 x 0.008 x 1 + 4 x 0.0005)
    EXPECT_NEAR(zone.stab_change_rebel_activity, -0.282f, 1e-6f);
}

TEST(ZoneStepCombat, RetreatFromAFightCostsReputationOnce)
{
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    zone.num_int_soldiers = 0;
    zone.num_nat_soldiers = 0;
    zone.rebel_rebel = 4;
    zone.rebel_rebel_traveling = 0;
    // A ready fight with four insurgents and no soldiers left is what the stage takes for a
    // retreat.
    zone.fight_ready = true;
    zone.fight_progress = 0.5f;
    zone.stab_change_terror_attack = 0.0f;
    WorldSimulation& region = rig.Region();
    region.rebel_battle_belief_mod = 1.0f;
    region.soldier_retreat_count = 0;
    region.temp_negotiation_mod = 0.0f;
    region.rebel_auth_mod = 1.0f;
    region.penalise_soldier_retreat = false;
    // two fight rolls, then sqrt(4) x -0.45 = -0.9 made whole: 0.5 < 0.9 gives -1
    rig.rand.floats = { 0.0f, 0.0f, 0.5f };
    rig.Step("Alpha").Fight();
    EXPECT_FALSE(zone.fight_ready);
    // 1 + 0.8 + 0.3 = 2.1: a part for each of the four insurgents and a fixed part. The
    // negotiation value is built the same way, -(0.8 + 0.2) = -1.
    EXPECT_FLOAT_EQ(region.rebel_battle_belief_mod, 1.0f + 4.0f * 0.2f + 0.3f);
    EXPECT_EQ(region.soldier_retreat_count, 1);
    EXPECT_FLOAT_EQ(region.temp_negotiation_mod, -(4.0f * 0.2f + 0.2f));
    EXPECT_FLOAT_EQ(zone.stab_change_terror_attack, -1.0f);
}

TEST(ZoneStepCombat, LooksStageTellsTheMapOfChangedLevelsAndTakesInChangesNoOneHeard)
{
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    // A turn with no one listening takes the changed support in: the map that joins after hears only what
    // changes from then on.
    zone.population_support_percentage += 0.25f;
    rig.Step("Alpha").BookkeepingAndLooks();
    std::vector<std::string> heard;
    auto listening = rig.World().events.overlay.Connect(
        [&](ZoneSimulate& told, const std::string& level) { heard.push_back(told.zone->ident() + " " + level); });
    const struct {
        const char* turn;
        std::function<void()> change;
        std::vector<std::string> heard;
    } turns[] = {
        { "nothing changed", [] {}, {} },
        { "support moved", [&] { zone.population_support_percentage += 0.25f; },
            { "Alpha Widgets", "Alpha Urban", "Alpha Fields", "Alpha Bridges" } },
        { "security moved", [&] { zone.security_level_perc += 0.5f; },
            { "Alpha Widgets", "Alpha Urban", "Alpha Fields", "Alpha Bridges" } },
        { "roads assessed anew", [&] { zone.road_assessment += 1.0f; }, { "Alpha Roads" } },
        { "insurgents next door", [&] { zone.neighbours_with_rebels += 1; }, { "Alpha Roads" } },
    };
    for (const auto& turn : turns) {
        // Drops the messages of the previous row so that the comparison covers this turn alone.
        heard.clear();
        turn.change();
        rig.Step("Alpha").BookkeepingAndLooks();
        EXPECT_EQ(heard, turn.heard) << turn.turn;
    }
}

TEST(ZoneStepCombat, PresenceStageCountsTheInsurgentsThatStandTravelAndHide)
{
    const struct {
        const char* zone_holds;
        int32_t present, traveling, hiding, soldiers;
        bool rebel_control;
        float timer_after; ///< from 10, and 3 turns without insurgents before
        int32_t not_present_after;
        // The two timers follow different rules. Insurgents standing or travelling raise the first
        // from 10 to 11. An empty zone lowers it to 9, unless the insurgents hold the zone, when
        // it stays at 10. Hiding insurgents do not stop it falling, yet they do reset the turns
        // without insurgents to 0. Acting needs more standing than hiding: 3 against 1 acts, 2
        // against 2 does not.
        bool active; ///< acting: some of those standing in the zone do not hide
    } cases[] = {
        { "nobody", 0, 0, 0, 0, false, 9.0f, 4, false },
        { "insurgents standing", 3, 0, 0, 0, false, 11.0f, 0, true },
        { "insurgents only travelling", 0, 2, 0, 0, false, 11.0f, 0, false },
        { "insurgents only hiding", 0, 0, 2, 0, false, 9.0f, 0, false },
        { "every insurgent standing hides", 2, 0, 2, 0, false, 11.0f, 0, false },
        { "some of them hide", 3, 1, 1, 0, false, 11.0f, 0, true },
        { "an insurgent-held zone, empty", 0, 0, 0, 0, true, 10.0f, 4, false },
        { "insurgents facing soldiers, the fight going their way", 3, 0, 0, 2, false, 11.0f, 0, true },
    };
    for (const auto& c : cases) {
        // A new rig for each row, because the stage changes the timers and the activity flag it
        // starts from.
        ZoneStepRig rig;
        ZoneSimulate& zone = rig.Zone("Alpha");
        ZoneStepRig::Insurgents(zone, c.present, c.traveling, c.hiding);
        zone.num_int_soldiers = c.soldiers;
        zone.num_nat_soldiers = 0;
        zone.zone_rebel_control = c.rebel_control;
        zone.fight_progress = 0.0f;
        zone.rebel_present_timer = 10.0f;
        zone.rebel_not_present_timer = 3;
        rig.Region().control_point_victory = false;
        rig.Region().peace_complete = false;
        rig.Region().peace_victory_override = false;
        // With soldiers there, the insurgents act on a draw below (1 - progress)^2 = 1.
        rig.rand.floats = { 0.5f };
        rig.Step("Alpha").PresenceAndActivity();
        EXPECT_FLOAT_EQ(zone.rebel_present_timer, c.timer_after) << c.zone_holds;
        EXPECT_EQ(zone.rebel_not_present_timer, c.not_present_after) << c.zone_holds;
        EXPECT_EQ(zone.rebel_active, c.active) << c.zone_holds;
    }
}

} // namespace
} // namespace korvun::game::test
