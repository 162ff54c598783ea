/*
 * Plays 300 turns of a contested game and checks the numbers of the region and its zones after
 * each. The turn number and the clock's quarters are driven by hand, without engine frames, so a
 * turn is one pass through the quarters in their order. ExpectSoundState() then looks for
 * infinities, broken bounds and changes left unapplied. A final count of persons shows whether any
 * were made or lost on the way.
 */
#include "game/world/GlobalState.h"

#include "tests/game/world/FixtureWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// Every number the turn rules write stays a number and within the bounds the rules keep.
void ExpectSoundState(const WorldSimulation& region, const std::vector<ZoneController*>& zones, int32_t turn)
{
    SCOPED_TRACE("turn " + std::to_string(turn));
    // Finiteness needs a check of its own: a NaN fails the comparisons below, but an infinity
    // would pass a one-sided bound such as rebel_graveyard >= 0.
    for (float value : { region.dollar_currency, region.corruption, region.corruption_max, region._stability,
             region.authority(), region.negotiation_progress, region.rebel_graveyard, region.temp_negotiation_mod,
             region.total_negotiation_points, region.dollar_currency_pot, region.intel,
             region.average_zone_stability_progress, region.turns_since_zone_stabilised }) {
        EXPECT_TRUE(std::isfinite(value));
    }
    EXPECT_GE(region.corruption, 0.0f);
    // The small allowance absorbs float rounding at the cap.
    EXPECT_LE(region.corruption, region.corruption_max + 1e-6f);
    EXPECT_LE(region.negotiation_peace_perc, 0.99f);
    EXPECT_GE(region.rebel_graveyard, 0.0f);
    // These changes have to be back at zero once the quarters have run; a remainder would still be
    // waiting when the next turn starts.
    for (float pending : { region.stab_change_zone_takeover, region.stab_change_terror_attack,
             region.stab_change_rebel_activity, region.auth_change_no_progress, region.auth_change_other,
             region.auth_change_afgan, region.auth_change_corruption }) {
        EXPECT_FLOAT_EQ(pending, 0.0f);
    }
    for (const ZoneController* controller : zones) {
        const ZoneSimulate& zone = *controller->simulation;
        // Nested in the turn's trace, so a failure names both the turn and the zone.
        SCOPED_TRACE(zone.real_zone_name);
        for (float value : { zone.gov_perception, zone.modified_gov_perception, zone.hostile_perception,
                 zone.modified_hostile_perception, zone.security_level, zone.security_level_perc, zone.gov_reach,
                 zone.rebel_reach, zone.stability, zone.rebel_strength, zone.total_soldier_strength, zone.r2rr_bucket,
                 zone.gov_control_target, zone.population_support_percentage, zone.soldier_neighbours_perc }) {
            EXPECT_TRUE(std::isfinite(value));
        }
        EXPECT_GE(zone.security_level, 0.0f);
        EXPECT_LE(zone.stability, 1.0f);
        EXPECT_GE(zone.fight_progress, 0.009f);
        EXPECT_LE(zone.fight_progress, 1.0f);
        EXPECT_GE(zone.intel, 0.0f);
        EXPECT_LE(zone.intel, 10.0f);
        EXPECT_GE(zone.int_soldier_resentment_impact, 0.0f);
        EXPECT_LE(zone.int_soldier_resentment_impact, 0.99f);
        EXPECT_GE(zone.rebel_services, 0.0f);
        EXPECT_LE(zone.rebel_services, 20.0f);
        EXPECT_GE(zone.gov_supporter.persons, 0);
        EXPECT_GE(zone.neutral_supporter.persons, 0);
        EXPECT_GE(zone.hostile_supporter.persons, 0);
        EXPECT_GE(zone.rebel_rebel, 0);
        EXPECT_GE(zone.army_units, 0);
    }
}

TEST(WorldTurns, ThreeHundredContestedTurnsKeepEveryNumberSound)
{
    FixtureWorld fixture;
    WorldController& world = *fixture.world;
    StartContestedGame(fixture);
    WorldSimulation& region = fixture.Region();
    fixture.Zone("Delta").local().air_strike_active = 1;
    Simulator& clock = fixture.Clock();
    for (int32_t turn = 1; turn <= 300; ++turn) {
        // Set before the quarters run, since no clock frame advances the turn here.
        Simulator::SetGameturn(turn);
        for (auto& quarter : clock.quarters)
            quarter.Simulate(region, world);
        ExpectSoundState(region, world.zones, turn);
        // Stopping at the first bad turn keeps one fault from being reported again for the rest of
        // the run. HasFailure() also sees the non-fatal EXPECTs made in the helper.
        if (::testing::Test::HasFailure()) break;
    }
    int32_t population = 0;
    for (const ZoneController* zone : world.zones) {
        const ZoneSimulate& z = *zone->simulation;
        population += z.gov_supporter.persons + z.neutral_supporter.persons + z.hostile_supporter.persons
            + z.dead_population.persons;
    }
    // Persons only move between groups: the living and the dead of the six zones add up to the start.
    EXPECT_EQ(population, 120 + 260 + 70 + 110 + 140 + 80);
}

} // namespace
} // namespace korvun::game::test
