/*
 * Checks the stages that count a zone's people, set its control target and stability, and pass
 * control between government and insurgents. Most tests set the fields that one stage reads, run
 * it through a rig and compare the result with worked numbers, including the flows and region
 * values it books for later. The last test steps whole worlds and requires Run to match a
 * written-out list of stages, draw for draw. That list also gives the order on which the
 * single-stage tests depend: stages hand values to later ones through the zone, the region and the
 * step object.
 */
#include "tests/game/world/ZoneStepRig.h"

#include "game/world/WorldEvents.h"

#include "foundation/core/Rand.h"

#include "eng/io/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

// Head counts that go into a zone, then the total and the shares Census should write.
struct CensusCase {
    int32_t gov, neutral, hostile, rebels;
    float total, pop_perc, gov_perc, hostile_perc, neutral_perc;
};

TEST(ZoneStepControl, CensusSharesOfTheZoneAndOfTheRegion)
{
    // The region counted 1000 persons at its last step.
    const std::vector<CensusCase> cases {
        { 30, 60, 10, 0, 100.0f, 0.1f, 0.3f, 0.1f, 0.6f },
        { 30, 60, 10, 20, 120.0f, 0.12f, 0.25f, 1.0f / 12.0f, 0.5f },
        { 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f },
    };
    ZoneStepRig rig;
    // The five counts add up to 1000, the divisor for zone_pop_perc: 120 / 1000 = 0.12. They are
    // set once, so a stage that changed them would upset the later rows.
    rig.Region().gov_supporter = 200;
    rig.Region().neutral_supporter = 700;
    rig.Region().hostile_supporter = 100;
    rig.Region().rebel_rebel = 0;
    rig.Region().dead_population = 0;
    for (const CensusCase& c : cases) {
        ZoneSimulate& zone = rig.Zone("Alpha");
        ZoneStepRig::People(zone, c.gov, c.neutral, c.hostile, c.rebels);
        rig.Step("Alpha").Census();
        EXPECT_FLOAT_EQ(zone.total_zone_pop, c.total);
        EXPECT_FLOAT_EQ(zone.zone_pop_perc, c.pop_perc);
        EXPECT_FLOAT_EQ(zone.gov_support_perc, c.gov_perc);
        EXPECT_FLOAT_EQ(zone.hostile_support_perc, c.hostile_perc);
        EXPECT_FLOAT_EQ(zone.neutral_support_perc, c.neutral_perc);
    }
}

struct TargetCase {
    const char* name;
    float size, hostile, pop_perc, region_gov_perc;
    bool headquarters;
    float target;
};

TEST(ZoneStepControl, GovernmentControlTargetAndItsBounds)
{
    // The last factor is (1 - region_gov_perc)^4, which is 1 in the floor and ceiling rows. The
    // result is held between 0.01 and 1 minus the hostile share, and a headquarters multiplies it
    // by 0.7.
    const std::vector<TargetCase> cases {
        // 1.25 x (0.13 + 0.024 + 0.0684) = 0.278, x 0.7^4 = 0.2401
        { "plain", 1.25f, 0.1f, 0.1f, 0.3f, false, 0.278f * 0.2401f },
        { "headquarters", 1.25f, 0.1f, 0.1f, 0.3f, true, 0.278f * 0.7f * 0.2401f },
        // 0.1 x 0.0684 is below the floor
        { "floor", 0.1f, 0.0f, 0.0f, 0.0f, false, 0.01f },
        // 5 x 1.3184 = 6.592, held at 1 - 0.5
        { "ceiling", 5.0f, 0.5f, 0.5f, 0.0f, false, 0.5f },
        // The region's share worked out once a turn follows the region's support as it moves: 0.5^4 = 0.0625
        { "the region's support risen", 1.25f, 0.1f, 0.1f, 0.5f, false, 0.278f * 0.0625f },
        { "the region's support back", 1.25f, 0.1f, 0.1f, 0.3f, false, 0.278f * 0.2401f },
    };
    ZoneStepRig rig;
    // The rows share one rig on purpose. The region's share goes 0.3, 0, 0.5 and back to 0.3, so a
    // value kept from an earlier row would show up as a wrong target.
    for (const TargetCase& c : cases) {
        ZoneSimulate& zone = rig.Zone("Alpha");
        zone.relative_zone_size = c.size;
        zone.hostile_support_perc = c.hostile;
        zone.zone_pop_perc = c.pop_perc;
        zone.has_militairy_hq = c.headquarters;
        zone.num_forts = 0;
        rig.Region().average_zone_gov_supporter_perc = c.region_gov_perc;
        rig.Region().opium_total_production = 0.0f;
        EXPECT_NEAR(ZoneStep::GovControlTarget(zone, rig.Region()), c.target, 1e-6f) << c.name;
    }
}

TEST(ZoneStepControl, StabilityIsTheWeakerOfSupportAndSecurityPlusLastTurnsBonus)
{
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    ZoneStepRig::People(zone, 30, 60, 10);
    zone.total_zone_pop = 100.0f;
    zone.gov_support_perc = 0.3f;
    zone.hostile_support_perc = 0.1f;
    zone.zone_pop_perc = 0.1f;
    zone.relative_zone_size = 1.25f;
    zone.has_militairy_hq = false;
    zone.num_forts = 0;
    zone.force_gov_control = false;
    zone.security_level_perc = 0.6f;
    zone.peace_gov_control_bonus = 0.2f;
    rig.Region().average_zone_gov_supporter_perc = 0.3f;
    rig.Region().opium_total_production = 0.0f;
    rig.Step("Alpha").ControlTargetAndStability();

    const float target = 0.278f * 0.2401f; // 0.0667478
    EXPECT_NEAR(zone.gov_control_target, target, 1e-6f);
    EXPECT_NEAR(zone.net_population_target, target * 100.0f, 1e-4f);
    // 6.67 - 30 = -23.33, and rounding up moves towards zero. Negative means the zone has more
    // supporters than the target asks for.
    EXPECT_EQ(zone.net_population_needed, -23); // ceil(6.67 - 30)
    // Support is measured against the target, 0.3 / 0.0667 = 4.49, so it can be far above 1. The
    // wider tolerance allows for the division by a small number.
    EXPECT_NEAR(zone.population_support_percentage, 0.3f / target, 1e-3f);
    // min(4.49, 0.6) + 0.2 from last turn; the bonus halves outside a victory.
    EXPECT_NEAR(zone.stability, 0.8f, 1e-6f);
    // The bonus is read before it is halved: this step added 0.2, and the next one adds 0.1.
    EXPECT_NEAR(zone.peace_gov_control_bonus, 0.1f, 1e-6f);

    // Forcing control puts 1 in place of the weaker of support and security; the bonus still goes
    // on top before the cap.
    zone.force_gov_control = true;
    rig.Step("Alpha").ControlTargetAndStability();
    EXPECT_FLOAT_EQ(zone.stability, 1.0f); // 1 + 0.1 held at 1
}

struct CapturedReputation {
    std::vector<float> notifications;
    std::vector<std::string> triggers;
};

/// A zone of 30 government supporters, 60 neutrals and 10 hostiles, a tenth of the region's six zones.
void LayOutContestedZone(ZoneSimulate& zone)
{
    // Neither side holds the zone and the flows start at 0, so what a test finds there was booked
    // by the stage. Security and stability are left for the test to set, since they decide which
    // way control goes.
    ZoneStepRig::People(zone, 30, 60, 10);
    zone.zone_pop_perc = 0.1f;
    zone.gov_support_perc = 0.3f;
    zone.relative_zone_size = 1.25f;
    zone.n2r = 0.0f;
    zone.g2n = 0.0f;
    zone.stab_change_pop_support = 0.0f;
    zone.stab_change_zone_takeover = 0.0f;
    zone.zone_gov_control = false;
    zone.zone_rebel_control = false;
    zone.force_gov_control = false;
    zone.eruption_zone_active = false;
}

TEST(ZoneStepControl, FirstStabilisationBooksPopularSupportAndEasesThePressure)
{
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    LayOutContestedZone(zone);
    zone.security_level_perc = 1.0f;
    zone.stability = 1.0f;
    zone.zone_stabilised_count = 0;
    WorldSimulation& region = rig.Region();
    region.num_zones = 6;
    region.turns_since_zone_stabilised = 40.0f;
    // The amount by which the insurgents' strength ceiling falls, 10 - 1.5 = 8.5, and which is
    // added to the running count of reductions.
    region.rebel_reduce_amount = 1.5f;
    region.rebel_max_strength_gov_sup = 10.0f;
    region.max_rebels_reduced_count = 0.0f;
    region.stabilise_rebel_spawn_num = 0;
    CapturedReputation seen;
    auto notified
        = rig.World().events.zoneNotification.Connect([&](ZoneSimulate&, float v) { seen.notifications.push_back(v); });
    // The fraction is the chance of rounding away from zero. A draw of 0.9 would have left 7.
    rig.rand.floats = { 0.5f }; // 0.1 x (70 - 12) + 2 = 7.8: 0.5 < 0.8 rounds up

    rig.Step("Alpha").ControlChanges();

    EXPECT_TRUE(zone.zone_gov_control);
    EXPECT_EQ(zone.turns_since_gov_control, 0);
    EXPECT_EQ(zone.zone_stabilised_count, 1);
    EXPECT_FLOAT_EQ(zone.stab_change_pop_support, 8.0f);
    EXPECT_EQ(seen.notifications, std::vector<float> { 8.0f });
    EXPECT_FLOAT_EQ(region.turns_since_zone_stabilised, 0.0f); // min(40 - 30, 0)
    EXPECT_FLOAT_EQ(region.rebel_max_strength_gov_sup, 8.5f);
    EXPECT_FLOAT_EQ(region.max_rebels_reduced_count, 1.5f);
}

// One takeover: how often the zone had been overrun before, and the loss and event expected after
// one more.
struct TakeoverCase {
    int32_t difficulty;
    int32_t overrun_before;
    float loss;
    const char* trigger;
};

TEST(ZoneStepControl, TakeoverCostsReputationBoundedByDifficulty)
{
    // loss = 1.25 x 0.1 x -16 x k, k = (times overrun after the increment)^2: -8 for 2, -18 for 3.
    const std::vector<TakeoverCase> cases {
        { 1, 1, -8.0f, "big_rebel_takeover" },
        { 0, 2, -5.0f, "" },
        { 1, 2, -10.0f, "mega_big_rebel_takeover" },
        { 2, 2, -15.0f, "mega_big_rebel_takeover" },
        { 3, 2, -18.0f, "mega_big_rebel_takeover" },
    };
    for (const TakeoverCase& c : cases) {
        // A takeover changes control flags, flows and region values, so each row needs a zone that
        // has not been taken.
        ZoneStepRig rig;
        rig.Region().difficulty = c.difficulty;
        ZoneSimulate& zone = rig.Zone("Alpha");
        LayOutContestedZone(zone);
        zone.security_level_perc = 0.0f;
        zone.stability = 0.0f;
        zone.times_overrun_by_rebels = c.overrun_before;
        zone.rebel_rebel = 2;
        zone.security_level_max = 0.5f;
        zone.police_mod_on_security = 0.1f;
        WorldSimulation& region = rig.Region();
        region.num_zones = 6;
        region.rebel_auth_mod = 1.0f;
        region.disable_rebel_retake_authloss = false;
        region.rebel_bonus_on_cap = false;
        rig.rand.floats = { 0.5f }; // whole losses stay whole
        std::vector<std::string> triggers;
        auto triggered = rig.World().events.trigger.Connect(
            [&](const std::string& name, ZoneSimulate*) { triggers.push_back(name); });

        rig.Step("Alpha").ControlChanges();

        EXPECT_TRUE(zone.zone_rebel_control);
        EXPECT_TRUE(zone.no_go_zone);
        EXPECT_FLOAT_EQ(zone.stab_change_zone_takeover, c.loss) << c.difficulty;
        // 0.42 + 1 = 1.42 neutrals are booked towards the insurgents, and below 0.9 + 1 = 1.9
        // supporters towards the neutrals. No head count changes in this stage.
        EXPECT_FLOAT_EQ(zone.n2r, 60.0f * 0.007f + 1.0f);
        EXPECT_FLOAT_EQ(zone.g2n, 30.0f * 0.03f + 1.0f);
        EXPECT_FLOAT_EQ(zone.security_level_max, 0.34f); // 0.5 + (0.5 - 0.1) x -0.4
        EXPECT_EQ(triggers, c.trigger[0] ? std::vector<std::string> { c.trigger } : std::vector<std::string> {});
    }
}

TEST(ZoneStepControl, StableZoneThatLosesSecurityIsDestabilised)
{
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    LayOutContestedZone(zone);
    zone.zone_gov_control = true;
    // The limit is 0.99, so 0.9 is low enough to end government control. It is not 0, the level at
    // which the takeover tests hand the zone to the insurgents.
    zone.security_level_perc = 0.9f; // below 1 - 0.02 x 0.5
    zone.security_level_max = 0.5f;
    zone.stability = 1.0f;
    zone.no_go_zone = true;
    // A timer already below zero cannot reach 0 by counting down. Losing control puts it back to
    // 0, and the countdown at the next turn can then lift the no-go state.
    zone.time_until_no_go_zone_lifted = -3.0f;
    zone.times_destabilised = 0;
    rig.Region().num_zones = 6;
    rig.Region().rebel_reduce_amount = 1.5f;
    rig.Region().rebel_max_strength_gov_sup = 10.0f;
    rig.rand.floats = { 0.9f }; // -7.8: 0.9 is not below 0.8, so -7

    rig.Step("Alpha").ControlChanges();

    EXPECT_FALSE(zone.zone_gov_control);
    EXPECT_FALSE(zone.zone_rebel_control);
    EXPECT_FLOAT_EQ(zone.stab_change_pop_support, -7.0f);
    EXPECT_EQ(zone.times_destabilised, 1);
    EXPECT_FLOAT_EQ(zone.n2r, 60.0f * 0.003f + 1.0f);
    EXPECT_FLOAT_EQ(zone.g2n, 30.0f * 0.015f + 1.0f);
    EXPECT_FLOAT_EQ(zone.time_until_no_go_zone_lifted, 0.0f);
    // Mirrors the stabilisation: the ceiling rises by the same 1.5 that gaining a zone takes off.
    EXPECT_FLOAT_EQ(rig.Region().rebel_max_strength_gov_sup, 11.5f);
}

TEST(ZoneStepControl, TakenStableZoneKeepsItsFlagUntilTheNextStep)
{
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    LayOutContestedZone(zone);
    zone.zone_gov_control = true;
    zone.security_level_perc = 0.0f;
    zone.rebel_rebel = 1;
    zone.times_overrun_by_rebels = 0;
    rig.Region().num_zones = 6;
    rig.Step("Alpha").ControlChanges();
    // Both control flags are true between these two steps, so code that runs in between must not
    // treat them as exclusive. The next call, with security at 0.5, clears both.
    EXPECT_TRUE(zone.zone_rebel_control);
    EXPECT_TRUE(zone.zone_gov_control);

    zone.security_level_perc = 0.5f;
    rig.Step("Alpha").ControlChanges();
    EXPECT_FALSE(zone.zone_rebel_control);
    EXPECT_FALSE(zone.zone_gov_control);
}

TEST(ZoneStepControl, NoGoTimerLiftsOnlyAtExactlyZero)
{
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    zone.no_go_zone = true;
    // The stage tests the timer for 0 and then lowers it by one. From -1 it goes to -2 and the
    // zone stays no-go; from 0 the zone is released and the timer ends at -1.
    zone.time_until_no_go_zone_lifted = -1.0f;
    rig.Step("Alpha").NoGoCountdown();
    EXPECT_TRUE(zone.no_go_zone);
    EXPECT_FLOAT_EQ(zone.time_until_no_go_zone_lifted, -2.0f);
    zone.time_until_no_go_zone_lifted = 0.0f;
    rig.Step("Alpha").NoGoCountdown();
    EXPECT_FALSE(zone.no_go_zone);
    EXPECT_FLOAT_EQ(zone.time_until_no_go_zone_lifted, -1.0f);
}

TEST(ZoneStepControl, InternalTravelAndTheZoneTypeFactor)
{
    ZoneStepRig rig;
    ZoneSimulate& bravo = rig.Zone("Bravo"); // urban
    bravo.relative_zone_size = 1.25f;
    bravo.average_gov_terrain_mod = 0.8f;
    bravo.road_assessment = 0.9f;
    bravo.has_expert = true;
    // inv and zone_type_factor live on this step object and not on the zone. Later stages of the
    // same object use them, so InternalTravel has to run before those stages or the values must be
    // set by hand.
    ZoneStep step = rig.Step("Bravo");
    step.InternalTravel();
    EXPECT_FLOAT_EQ(step.inv, 0.8f);
    // 0.8 x 1.7 x 1.5 = 2.04, where 1.7 is the terrain value plus the road assessment, 0.8 + 0.9.
    EXPECT_FLOAT_EQ(bravo.internal_gov_travel, 0.8f * 1.7f * 1.5f);
    EXPECT_FLOAT_EQ(step.zone_type_factor, 1.5f);

    ZoneStep remote = rig.Step("Charlie");
    remote.InternalTravel();
    EXPECT_FLOAT_EQ(remote.zone_type_factor, 0.5f);
}

/// The generic buildings a zone holds, added and then taken down again, and what the region gains from them.
struct BuildingsCase {
    const char* name;
    std::vector<int32_t> built;
    std::vector<int32_t> taken_down;
    float foreign_strength; ///< added to the insurgents' foreign strength ceiling
    float corruption; ///< added to the corruption ceiling
};

TEST(ZoneStepControl, OnlyTheBuildingsAZoneHoldsFeedTheRegion)
{
    constexpr int32_t kOpiumFarm = 2;
    constexpr int32_t kSmugglingPost = 11;
    const std::vector<BuildingsCase> cases {
        { "none", {}, {}, 0.0f, 0.0f },
        { "an opium farm", { kOpiumFarm }, {}, 0.04f, 0.0f },
        { "a smuggling post", { kSmugglingPost }, {}, 0.0f, 0.001f },
        { "both", { kOpiumFarm, kSmugglingPost }, {}, 0.04f, 0.001f },
        { "a farm taken down", { kOpiumFarm }, { kOpiumFarm }, 0.0f, 0.0f },
        { "a farm left of two", { kOpiumFarm, kSmugglingPost }, { kSmugglingPost }, 0.04f, 0.0f },
    };
    for (const BuildingsCase& buildings : cases) {
        SCOPED_TRACE(buildings.name);
        ZoneStepRig rig;
        ZoneSimulate& zone = rig.Zone("Alpha");
        for (int32_t type : buildings.built)
            zone.genericBuildingsPresent.Add(type);
        // Taking down follows building, so the last row removes the post and must leave the farm's
        // 0.04 in place.
        for (int32_t type : buildings.taken_down)
            zone.genericBuildingsPresent.Remove(type);
        WorldSimulation& region = rig.Region();
        // Starting values other than 0 show that the stage adds to the ceilings and does not
        // overwrite them.
        region.rebel_max_strength_foreign = 1.0f;
        region.corruption_max = 2.0f;
        rig.Step("Alpha").GenericBuildings();
        EXPECT_FLOAT_EQ(region.rebel_max_strength_foreign, 1.0f + buildings.foreign_strength);
        EXPECT_FLOAT_EQ(region.corruption_max, 2.0f + buildings.corruption);
    }
}

/// Every zone's records and the region's state, as text, after `turns` turns of the zone steps alone on the fixture
/// level (a contested game when asked), each zone stepped in the world's order by `step` with one seeded generator.
std::string RecordsAfterZoneSteps(bool contested, int32_t turns, const std::function<void(ZoneStep&)>& step)
{
    FixtureWorld fixture;
    if (contested) StartContestedGame(fixture);
    // A fixed seed gives two calls the same sequence. All zones draw from this one generator, so a
    // single extra or missing draw shifts the numbers for the zones and turns that follow.
    korvun::engine::Rand rand(29);
    for (int32_t turn = 0; turn < turns; ++turn) {
        for (ZoneController* zone : fixture.world->zones) {
            // A new step for each zone and turn: what a stage leaves on the step object lasts for
            // that turn, and what must last longer has to be in the zone, the region or the world.
            ZoneStep zone_step(zone->local(), fixture.Region(), *fixture.world, rand);
            step(zone_step);
        }
    }
    std::string records;
    for (ZoneController* zone : fixture.world->zones) {
        eng::Fields fields = zone->local().SavedFields();
        records += eng::FieldsToJsonText(fields) + "\n";
    }
    return records + eng::ToJsonText(fixture.Region());
}

TEST(ZoneStepRun, TheWholeStepIsItsStagesInTheirOrder)
{
    // Has to name the stages in the order Run calls them. A stage added to Run, removed from it or
    // moved needs the same change here.
    const auto stage_by_stage = [](ZoneStep& s) {
        s.RememberLastValues();
        s.CityPenalty();
        s.TankCheckAndBasePressure();
        s.VisibilityAndFleeCount();
        s.Census();
        // Comes before ControlChanges, so a timer that ControlChanges sets to 0 is found by the
        // countdown of the following turn.
        s.NoGoCountdown();
        s.InternalTravel();
        s.InvasionShock();
        s.GenericBuildings();
        // Runs ahead of ControlTargetAndStability, so the stability written there comes too late
        // for this turn's control changes and is in place for the next.
        s.ControlChanges();
        s.RebelPresence();
        s.ControlTargetAndStability();
        s.ZoneTypeValues();
        s.NeighbourSurvey();
        s.Reach();
        s.Distance();
        s.Security();
        s.ReachBySecurity();
        s.BuilderPoints();
        s.Intel();
        s.EmittedPerception();
        s.GovPerception();
        s.ActionPriority();
        s.ModifiedGovPerception();
        s.RebelServices();
        s.BaseDiscovery();
        s.HostilePerception();
        s.GovEffectOnHostilePerception();
        s.Preparedness();
        s.Resentment();
        s.SoldierPerceptionBonuses();
        s.CheatsAndForts();
        s.RebelReachFromControl();
        s.AttackPriority();
        s.SpawnBlock();
        // Decides rebel_active, which RebelActivity needs further down.
        s.PresenceAndActivity();
        s.SoldierStrength();
        s.Bribes();
        s.RebelStrength();
        s.Fight();
        s.Airstrikes();
        s.UprisingsAndSpawns();
        s.DestroyMarkedMissions();
        s.RebelActivity();
        s.InsurgentTankScenario();
        s.ZoneActionLoss();
        s.SecurityFloor();
        s.PopulationFlows();
        s.OpiumReturn();
        // Applies what earlier stages have booked, such as the flows from ControlChanges,
        // Airstrikes and PopulationFlows. Moved ahead of them, it would miss this turn's amounts.
        s.ApplyFlows();
        s.BookkeepingAndLooks();
        s.TurnsSinceGovControl();
        s.CovertOpsSentry();
        s.Eruptions();
        s.WingCommanderRailgun();
    };
    const auto whole = [](ZoneStep& s) { s.Run(); };
    struct Game {
        const char* name;
        bool contested;
    };
    for (const Game& game : { Game { "a new game", false }, Game { "a contested game", true } }) {
        // Forty turns let a small difference in order or draws build up and spread through the
        // records before the texts are compared.
        const std::string stepped_whole = RecordsAfterZoneSteps(game.contested, 40, whole);
        EXPECT_EQ(stepped_whole, RecordsAfterZoneSteps(game.contested, 40, stage_by_stage)) << game.name;
        // The turns changed the zones: a step that did nothing would pass too.
        EXPECT_NE(stepped_whole, RecordsAfterZoneSteps(game.contested, 0, whole)) << game.name;
    }
}

} // namespace
} // namespace korvun::game::test
