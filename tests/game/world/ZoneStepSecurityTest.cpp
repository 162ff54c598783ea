/*
 * Runs single stages of the zone step on a fixture level whose state is laid out by hand, and
 * compares the results with numbers worked out on paper. A test fills in the zone, region and
 * launch data first, then takes a ZoneStep from the rig, because the step reads the game's kind as
 * it begins. Results land in two places: the zone, which carries them from one step to the next,
 * and the step's own survey fields, which last only as long as that step. Stages that build on
 * each other, such as the survey and the reach, therefore run on the same step object. Several
 * tests send repeated and changed inputs through one rig, so that a value remembered from an
 * earlier turn would show up as a wrong answer.
 */
#include "tests/game/world/ZoneStepRig.h"

#include "game/world/WorldEvents.h"

#include "foundation/core/Rand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace korvun::game::test {
namespace {

/// Alpha links to Bravo (weight 0.825) and Delta (weight 0.675).
void LayOutAlphaNeighbours(ZoneStepRig& rig)
{
    // Bravo is meant to win both weighted contests, and the intel one only narrowly: 0.198 against
    // Delta's 0.1944, although Delta's raw new_intel_reach is higher (0.9 against 0.5). Small
    // changes to these numbers can flip the winner and invalidate the expected values.
    ZoneSimulate& bravo = rig.Zone("Bravo");
    bravo.zone_gov_control = true;
    bravo.gov_control_connected_hq = true;
    bravo.gov_reach = 0.8f;
    bravo.internal_gov_travel = 1.2f;
    bravo.new_intel_reach = 0.5f;
    bravo.gov_perception_emitted_max = 3.0f;
    bravo.rebel_reach = 0.4f;
    bravo.rebel_rebel = 0;
    bravo.rebel_rebel_traveling = 0;
    bravo.num_forts = 1;
    bravo.has_militairy_hq = false;
    bravo.num_int_soldiers = 0;
    bravo.num_nat_soldiers = 0;
    bravo.zone_rebel_control = false;

    // Delta is the insurgent-held counterpart: it supplies the territory level of 2 and the one
    // neighbour with insurgents, and it leaves the count of government-controlled neighbours at 1.
    ZoneSimulate& delta = rig.Zone("Delta");
    delta.zone_gov_control = false;
    delta.zone_rebel_control = true;
    delta.rebel_territory = 2;
    delta.gov_reach = 0.3f;
    delta.internal_gov_travel = 0.8f;
    delta.new_intel_reach = 0.9f;
    delta.gov_perception_emitted_max = 1.0f;
    delta.rebel_reach = 0.6f;
    delta.rebel_rebel = 3;
    delta.num_int_soldiers = 0;
    delta.num_nat_soldiers = 0;
    delta.num_forts = 0;

    ZoneSimulate& alpha = rig.Zone("Alpha");
    alpha.internal_gov_travel = 1.0f;
    // Starts false so that the true value expected after the survey can only have come from the
    // link to Bravo, which is connected.
    alpha.gov_control_connected_hq = false;
    alpha.gov_support_perc = 0.3f;
    alpha.new_intel_rating = 0.1f;
    alpha.zone_starting_hostile_sup_perc = 0.1f;
    alpha.has_militairy_hq = false;
    rig.Region().gov_intel_bonus = false;
}

TEST(ZoneStepSecurity, NeighbourSurveyAndReachFromTheLinks)
{
    ZoneStepRig rig;
    LayOutAlphaNeighbours(rig);
    ZoneSimulate& alpha = rig.Zone("Alpha");
    ZoneStep step = rig.Step("Alpha");
    step.NeighbourSurvey();

    EXPECT_EQ(alpha.neighbour_zone_gov_control_count, 1);
    EXPECT_TRUE(alpha.gov_control_connected_hq);
    EXPECT_FLOAT_EQ(alpha.neighbour_rebels_territory_count, 1.0f);
    EXPECT_EQ(alpha.neighbour_max_rebel_territory, 2);
    EXPECT_EQ(alpha.neighbours_with_rebels, 1);
    EXPECT_TRUE(alpha.neighbour_has_fort); // Bravo's fort; Delta has insurgents
    EXPECT_FALSE(alpha.neighbour_has_soldier);
    EXPECT_FLOAT_EQ(alpha.soldier_neighbours_perc, 0.5f);
    EXPECT_NEAR(step.survey_h, 0.66f, 1e-6f); // min(0.8, 0.825 x 0.8 x 1) beats 0.2025
    EXPECT_NEAR(step.survey_d, 0.198f, 1e-6f); // 0.5 x 0.4 x 0.825 x 1.2 beats 0.1944
    // Both of these are plain maxima without the link weight: Bravo's 3 beats Delta's 1 here, and
    // Delta's rebel reach of 0.6 beats Bravo's 0.4 below.
    EXPECT_FLOAT_EQ(step.survey_f, 3.0f);
    EXPECT_FLOAT_EQ(step.survey_g, 0.6f);

    // Must run on the step that made the survey, since the reach is worked out from its survey
    // fields: survey_h gives 0.66 x 0.99 = 0.6534, survey_d is taken over as it is, and survey_g
    // supplies the 0.6 in the rebel reach.
    step.Reach();
    EXPECT_NEAR(alpha.gov_reach, 0.66f * 0.99f, 1e-6f);
    EXPECT_NEAR(alpha.new_intel_reach, 0.198f, 1e-6f);
    EXPECT_NEAR(alpha.rebel_reach, 0.132f, 1e-6f); // min(0.54, 0.6 x 1.1 x 0.2)
}

TEST(ZoneStepSecurity, ZeroWeightLinkGivesNothingButStillCostsIntel)
{
    // Charlie's link to Foxtrot has no weight; Foxtrot holds insurgents.
    ZoneStepRig rig;
    // With these two emptied of insurgents, Foxtrot is the one left to explain the intel loss
    // expected below.
    for (const char* ident : { "Bravo", "Echo" }) {
        ZoneSimulate& clean = rig.Zone(ident);
        clean.rebel_rebel = 0;
        clean.rebel_rebel_traveling = 0;
    }
    ZoneSimulate& foxtrot = rig.Zone("Foxtrot");
    foxtrot.rebel_rebel = 2;
    foxtrot.rebel_reach = 0.9f;
    ZoneSimulate& charlie = rig.Zone("Charlie");
    charlie.num_int_soldiers = 0;
    charlie.num_nat_soldiers = 0;
    charlie.zone_rebel_control = false;
    // Below 1, so the 4% loss on intel above 1 does not apply, and with a reach of 0 there is no
    // gain either. That leaves the 0.008 as the cost of insurgents next door.
    charlie.intel = 0.5f;
    charlie.secondary_intel = 0.0f;
    charlie.new_intel_reach = 0.0f;
    charlie.hostile_support_perc = 0.2f;
    WorldSimulation& region = rig.Region();
    region.civilian_intel_max = 10.0f;
    region.soldier_intel_max = 10.0f;
    region.lose_intel_rebel_adjacent = true;
    region.insurgency_started = true;
    region.intel_decay_mod = 1.0f;
    region.intel_change_mod = 1.0f;
    region.eruption_enabled = false;

    ZoneStep step = rig.Step("Charlie");
    step.NeighbourSurvey();
    EXPECT_EQ(charlie.neighbours_with_rebels, 0);
    // Foxtrot's reach of 0.9 would be the maximum if its weightless link counted. The test sets a
    // bound and not an exact value because the other neighbours keep the fixture's own reach.
    EXPECT_LT(step.survey_g, 0.9f);
    step.Intel();
    EXPECT_NEAR(charlie.intel, 0.492f, 1e-6f); // 0.5 - 0.008
    EXPECT_FALSE(charlie.full_intel);
}

TEST(ZoneStepSecurity, TheSurveyReadsTheZoneALinkLeadsToNow)
{
    ZoneStepRig rig;
    LayOutAlphaNeighbours(rig);
    // Each zone gets a different ceiling, so survey_f alone tells which zone the link led to.
    const std::pair<const char*, float> emitted[] = { { "Charlie", 5.0f }, { "Echo", 7.0f }, { "Foxtrot", 9.0f } };
    for (const auto& [ident, ceiling] : emitted)
        rig.Zone(ident).gov_perception_emitted_max = ceiling;
    ZoneController& alpha = *rig.Zone("Alpha").zone;
    // Held by reference so that the loop can redirect the link in place. The search result is
    // dereferenced directly, which relies on the fixture linking Alpha to Bravo, and the neighbour
    // list must not be resized while the reference is in use.
    Neighbour& link = *std::find_if(alpha.neighbours.begin(), alpha.neighbours.end(),
        [&](const Neighbour& candidate) { return candidate.Zone() == rig.Zone("Bravo").zone; });
    // Alpha's other link leads to Delta, whose ceiling is 1.
    const std::pair<const char*, float> cases[]
        = { { "Bravo", 3.0f }, { "Echo", 7.0f }, { "Charlie", 5.0f }, { "Foxtrot", 9.0f }, { "Bravo", 3.0f } };
    // The order matters: going from Echo to Charlie lowers the answer from 7 to 5, and the last
    // case returns to Bravo's 3, so neither a remembered target nor a maximum carried over from an
    // earlier survey could pass.
    for (const auto& [ident, ceiling] : cases) {
        SCOPED_TRACE(ident);
        link.zone = eng::Handle<ZoneController>(rig.Zone(ident).zone);
        ZoneStep step = rig.Step("Alpha");
        step.NeighbourSurvey();
        EXPECT_FLOAT_EQ(step.survey_f, ceiling);
    }
}

// One row for the security stage: the zone's state and the scripted draw going in, then the three
// values expected back. The share going in is set independently of the level and ceiling, while
// the share expected back is the new level divided by the new stored ceiling.
struct SecurityCase {
    const char* name;
    int32_t resident_rebels;
    float level, perc, old_ceiling, draw;
    float level_after, perc_after, old_after;
};

TEST(ZoneStepSecurity, SecurityCeilingAndGrowth)
{
    // One coalition soldier at preparedness 0.5: s = 0.04; target = (0.04 + 0.5) x 0.9^2 = 0.4374.
    const float target = 0.4374f;
    // The draw is a fraction of the random range, so 0.5 in the range 0 to 0.4 gives 0.2. In the
    // first row security goes from 0.2 to 0.2 + 0.08748 = 0.28748, a share of about 0.657 of the
    // 0.4374 target. In the last row the stored 0.6 is above the target and stays, so the
    // unchanged 0.2 becomes a share of one third.
    const std::vector<SecurityCase> cases {
        // grows by target x random(0, 0.4) = 0.4374 x 0.2
        { "grows", 0, 0.2f, 0.5f, 0.3f, 0.5f, 0.2f + target * 0.2f, (0.2f + target * 0.2f) / target, target },
        // full share and a higher target: jumps to the target
        { "jumps", 0, 0.2f, 1.0f, 0.3f, 0.5f, target, 1.0f, target },
        // resident insurgents: the stored ceiling only grows and security does not
        { "besieged", 2, 0.2f, 0.5f, 0.6f, 0.5f, 0.2f, 0.2f / 0.6f, 0.6f },
    };
    for (const SecurityCase& c : cases) {
        // A fresh rig for each row, because the stage writes level, share and ceiling back to the
        // zone.
        ZoneStepRig rig;
        ZoneSimulate& zone = rig.Zone("Alpha");
        zone.num_int_soldiers = 1;
        zone.num_nat_soldiers = 0;
        zone.fight_active = false;
        zone.local_soldier_preparedness = 0.5f;
        zone.has_militairy_hq = false;
        zone.num_forts = 0;
        zone.zone_gov_control = false;
        zone.zone_rebel_control = false;
        // Gives the 0.9 that is squared in the target; security_level_max below gives the 0.5
        // added to the soldier's 0.04.
        zone.hostile_support_perc = 0.1f;
        zone.security_level_max = 0.5f;
        zone.rebel_rebel = c.resident_rebels;
        zone.rebel_rebel_traveling = 0;
        zone.security_level = c.level;
        zone.security_level_perc = c.perc;
        zone.old_modified_security_level_max = c.old_ceiling;
        rig.Region().global_security_level_bonus = 0.0f;
        rig.rand.floats = { c.draw };
        rig.Step("Alpha").Security();
        EXPECT_NEAR(zone.security_level, c.level_after, 1e-6f) << c.name;
        EXPECT_NEAR(zone.security_level_perc, c.perc_after, 1e-5f) << c.name;
        EXPECT_NEAR(zone.old_modified_security_level_max, c.old_after, 1e-6f) << c.name;
    }
}

TEST(ZoneStepSecurity, IntelGainLossAndTheRevealAtOne)
{
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    zone.num_int_soldiers = 0;
    zone.num_nat_soldiers = 0;
    zone.zone_rebel_control = false;
    zone.hostile_support_perc = 0.1f;
    zone.new_intel_reach = 0.2f;
    zone.secondary_intel = 0.0f;
    zone.full_intel = false;
    zone.ever_intel = false;
    WorldSimulation& region = rig.Region();
    region.gov_intel_bonus = false;
    region.civilian_intel_max = 10.0f;
    region.soldier_intel_max = 10.0f;
    region.intel_change_mod = 1.0f;
    // Turned off so that the expected values contain nothing but the gain from reach and the loss
    // above 1.
    region.lose_intel_rebel_adjacent = false;

    // Worked through: the gain is 0.2 x 0.854 = 0.171 and the loss 2 x 0.04 = 0.08, so intel ends
    // near 3.091. The loss is taken from the intel held before the gain.
    zone.intel = 3.0f;
    rig.Step("Alpha").Intel();
    // 3 + 0.2 x 0.9^1.5 - (3 - 1) x 0.04
    EXPECT_NEAR(zone.intel, 3.0f + 0.2f * std::pow(0.9f, 1.5f) - 0.08f, 1e-5f);
    EXPECT_TRUE(zone.full_intel);
    EXPECT_TRUE(zone.ever_intel);
    EXPECT_FALSE(rig.fixture.Zone("Alpha").grayScale());

    zone.intel = 10.0f; // at the ceiling: no gain, 4% of what lies above 1 is lost
    rig.Step("Alpha").Intel();
    // The reach is still 0.2 but adds nothing at the ceiling of 10, so the change is just 9 x 0.04
    // = 0.36.
    EXPECT_NEAR(zone.intel, 9.64f, 1e-5f);

    zone.intel = 0.04f;
    zone.new_intel_reach = 0.0f;
    rig.Step("Alpha").Intel();
    EXPECT_FLOAT_EQ(zone.adjusted_intel, 0.0f); // below 0.05 counts as none
    EXPECT_FALSE(zone.full_intel);
    // Carried over from the first run on this same zone: full_intel drops again when intel runs
    // out, but ever_intel stays set.
    EXPECT_TRUE(zone.ever_intel);
}

TEST(ZoneStepSecurity, PreparednessClimbsInThreeTurnsThenSlowly)
{
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    zone.num_int_soldiers = 1;
    zone.rebel_rebel = 0;
    zone.rebel_rebel_traveling = 0;
    zone.local_soldier_preparedness = 0.0f;
    // Each turn adds 0.35 until 1 is reached; the third would give 1.05 and is held at 1. From
    // there the gain is 0.01 a turn, so 1 ends the fast climb but is not an upper limit.
    const std::vector<float> expected { 0.35f, 0.7f, 1.0f, 1.01f };
    for (float value : expected) {
        // A new step is made every turn, so the progress has to be kept on the zone.
        rig.Step("Alpha").Preparedness();
        EXPECT_NEAR(zone.local_soldier_preparedness, value, 1e-6f);
    }
    EXPECT_TRUE(zone.soldier_present_before_rebels);
    zone.num_int_soldiers = 0;
    // Put back to 1 so that the loss is measured from a round number and not from the 1.01 reached
    // above.
    zone.local_soldier_preparedness = 1.0f;
    rig.Step("Alpha").Preparedness();
    EXPECT_NEAR(zone.local_soldier_preparedness, 0.94f, 1e-6f); // 1 - (0.05 + 0.01)
    EXPECT_FALSE(zone.soldier_present_before_rebels);
}

TEST(ZoneStepSecurity, GovernmentPerceptionFromLocalBonusesAndPenalties)
{
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha"); // rural: civilian terrain factor 1
    zone.gov_perception_local_mod = 2.0f;
    // A pending change: the stage adds it to the local modifier (2 + 1 = 3) before using it and
    // then clears it, so a later step does not count it twice. The last two expectations check
    // this.
    zone.gov_perception_local_change = 1.0f;
    zone.security_level_perc = 0.5f;
    zone.gov_perception_emitted = 1.0f;
    zone.soldier_bonus_gov_perception = 0.5f;
    zone.times_overrun_by_rebels = 1;
    zone.long_term_insecurity = 0.2f;
    zone.num_forts = 0;
    zone.has_militairy_hq = false;
    WorldSimulation& region = rig.Region();
    region.rural_civilian_terrain_mod = 1.0f;
    // Supplies the factor 0.9 in the expected sum. It scales the perception gained, while the
    // penalties of 1 and 0.2 are subtracted afterwards in full: 2.25 x 0.9 - 1.2 = 0.825.
    region.corruption_impact_gov_perception = 0.1f;
    region.fort_outreach = false;
    region.warlord_fort = false;
    ZoneStep step = rig.Step("Alpha");
    // Comes before the perception stage because the expected value counts on the rural terrain
    // factor of 1.
    step.ZoneTypeValues();
    step.GovPerception();
    // local = 3 x 0.3 + 1 x (3 - 0.9) = 3; (3 x 0.25 + 1 + 0.5) x 0.9 - 1 - 0.2
    EXPECT_NEAR(zone.gov_perception, 0.825f, 1e-6f);
    EXPECT_FLOAT_EQ(zone.gov_perception_local_mod, 3.0f);
    EXPECT_FLOAT_EQ(zone.gov_perception_local_change, 0.0f);
}

TEST(ZoneStepSecurity, PositiveGovernmentEffectOnHostilesIsTakenUnscaled)
{
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    zone.modified_hostile_perception = 4.0f;
    zone.hostile_perception_local_gov_mod = 2.0f;
    zone.hostile_perception_local_gov_mod_decay = -1.0f;
    zone.int_soldier_resentment_impact = 0.5f;
    ZoneStep step = rig.Step("Alpha");
    // Set by hand because it enters the decay: 3 x 0.2 + 1 = 1.6. With the new perception of 6 the
    // decay moves from -1 to -0.952, and it may not rise above 0.
    step.steps = 3;
    step.GovEffectOnHostilePerception();
    // Simply 4 + 2: the resentment of 0.5 leaves no trace here. A negative effect is scaled
    // instead, as the game-kind test below shows.
    EXPECT_FLOAT_EQ(zone.modified_hostile_perception, 6.0f);
    // min(-1 + (3 x 0.2 + 1) x (6 x 0.005), 0)
    EXPECT_NEAR(zone.hostile_perception_local_gov_mod_decay, -1.0f + 1.6f * 0.03f, 1e-6f);
}

/// A game's kind as a step reads it when it begins: the official scenario it runs (none for a plain game) and
/// whether it is an arcade game.
struct GameKindCase {
    const char* name;
    // An empty value becomes a null scenario pointer in the launch data.
    std::optional<ZoneStep::OfficialScenario> scenario;
    bool arcade;
    float outreach; ///< what a sentry post adds to the government's perception
    float arcade_factor; ///< what the arcade bonus does to the government's effect on hostiles
};

TEST(ZoneStepSecurity, EachStepReadsTheGamesKindWhenItBegins)
{
    using Official = ZoneStep::OfficialScenario;
    const std::vector<GameKindCase> cases {
        { "plain game", std::nullopt, false, 0.0f, 1.0f },
        { "covert operations", Official::CovertOps, false, 8.0f, 1.0f },
        { "another scenario", Official::InsurgentTank, false, 0.0f, 1.0f },
        { "arcade", std::nullopt, true, 0.0f, 1.5f },
        { "arcade covert operations", Official::CovertOps, true, 8.0f, 1.5f },
    };
    // One rig serves all the rows, so a game kind remembered from an earlier row would give the
    // wrong factors in the next.
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    WorldSimulation& region = rig.Region();
    LaunchData& launch = *rig.World().launchdata;
    for (const GameKindCase& game : cases) {
        SCOPED_TRACE(game.name);
        // The kind has to be in the launch data before the step is made further down, since the
        // step takes it from there when it begins.
        launch.isArcade = game.arcade;
        launch.scenario = nullptr;
        if (game.scenario) {
            auto scenario = std::make_shared<com::korvunworks::foundation::Scenario>();
            scenario->meta.officialScenario = *game.scenario;
            launch.scenario = scenario;
        }
        // A sentry post reaches out only in the covert operations scenario.
        zone.gov_perception_local_mod = 0.0f;
        // Everything else that feeds the perception is zeroed, so that the result is the emitted 1
        // plus the outreach: 9 in the covert operations rows and 1 in the others.
        zone.gov_perception_local_change = 0.0f;
        zone.gov_perception_emitted = 1.0f;
        zone.soldier_bonus_gov_perception = 0.0f;
        zone.times_overrun_by_rebels = 0;
        zone.long_term_insecurity = 0.0f;
        zone.num_forts = 0;
        zone.has_militairy_hq = false;
        zone.genericBuildingsPresent.Set(14, true);
        region.corruption_impact_gov_perception = 0.0f;
        // On in every row, including those that expect no outreach, which shows that the flag is
        // not enough without the scenario.
        region.fort_outreach = true;
        region.warlord_fort = false;
        // The arcade bonus scales the government's effect on hostiles in a zone not yet stable.
        zone.zone_gov_control = false;
        // Reset for each row because the stage adds to this value; otherwise the previous row's
        // result would be included.
        zone.modified_hostile_perception = 0.0f;
        zone.hostile_perception_local_gov_mod = -2.0f;
        zone.hostile_perception_local_gov_mod_decay = 0.0f;
        zone.int_soldier_resentment_impact = 0.0f;
        // Makes the arcade factor 1 + 0.5 = 1.5, so an arcade row expects -3 times the region's
        // modifier where a plain one expects -2 times.
        region.arcade_no_rebel_pr_mod = 0.5f;

        ZoneStep step = rig.Step("Alpha");
        step.GovPerception();
        EXPECT_FLOAT_EQ(zone.gov_perception, game.outreach + 1.0f);
        step.GovEffectOnHostilePerception();
        EXPECT_FLOAT_EQ(zone.modified_hostile_perception, -2.0f * region.modified_pr_mod() * game.arcade_factor);
    }
    launch.isArcade = false;
    launch.scenario = nullptr;
}

/// A generator of the shared kind that counts the draws asked of it: a step must ask its own draws, not take
/// the shared kind's inline.
class CountedRand : public korvun::engine::Rand {
public:
    using Rand::Rand;
    // Counts the request and then lets the base class draw, so the sequence stays the same as that
    // of a plain generator with the same seed.
    float RandomFloat(float min, float max) override
    {
        ++asked;
        return Rand::RandomFloat(min, max);
    }
    int asked = 0;
};

TEST(ZoneStepSecurity, StagesDrawFromTheStepsGeneratorInTurn)
{
    constexpr int32_t kSeed = 77;
    CountedRand counted(kSeed);
    korvun::engine::Rand plain(kSeed);
    korvun::engine::Rand& shared = korvun::engine::Rand::Default();
    // The shared generator outlives this test, so its state is saved here and put back at the end;
    // other code drawing from it then continues as if this test had not run.
    const uint32_t sharedBefore = shared.GetState();
    // Holds a reference, so the test reads the state of the very generator the step drew from and
    // not that of a copy.
    struct DrawCase {
        const char* name;
        korvun::engine::Rand& generator;
        bool given; ///< handed to the step, else the step's own choice of the game's shared generator
    };
    const std::vector<DrawCase> cases { { "the shared kind", plain, true }, { "a kind of its own", counted, true },
        { "the game's shared generator", shared, false } };
    for (const DrawCase& drawn : cases) {
        SCOPED_TRACE(drawn.name);
        ZoneStepRig rig;
        ZoneSimulate& zone = rig.Zone("Alpha");
        WorldSimulation& region = rig.Region();
        region.gov_perception = 10.0f;
        zone.gov_perception_emitted_max = 5.0f;
        zone.gov_perception_emitted = 1.0f;
        zone.gov_reach = 0.5f;
        zone.security_level_perc = 0.0f;
        zone.num_int_soldiers = 1;
        zone.num_nat_soldiers = 0;
        zone.rebel_services = 10.0f;
        zone.zone_rebel_control = false;
        drawn.generator.Seed(kSeed); // the level's set-up draws from the shared generator too
        ZoneStep step
            = drawn.given ? ZoneStep(zone, region, rig.World(), drawn.generator) : ZoneStep(zone, region, rig.World());
        // Set by hand because no survey is run on this step.
        step.survey_f = 0.0f;
        step.EmittedPerception();
        step.RebelServices();

        // The same draws taken from a generator of the same seed, one by one.
        korvun::engine::Rand reference(kSeed);
        // The two draws are taken in separate statements because C++ does not fix the order in
        // which the arguments of std::max are evaluated, and the order decides which draw gets
        // which factor.
        const float r1 = reference.RandomFloat(0.0f, 1.0f);
        const float r2 = reference.RandomFloat(0.0f, 1.0f);
        // The 4 is the room left below the ceiling, 5 - 1, and the 0.5 in front is the
        // government's reach. The larger of the two candidates is the one applied.
        EXPECT_FLOAT_EQ(zone.gov_perception_emitted, 1.0f + 0.5f * std::max(r1 * 0.05f * 4.0f, r2 * 0.02f));
        const bool caught = reference.RandomFloat(0.0f, 1.0f) < 0.1f;
        EXPECT_FLOAT_EQ(zone.rebel_services, caught ? 9.8f : 10.0f);
        // Equal states mean that the stages used exactly as many draws as the reference; one more
        // or one fewer would shift every later draw in the game.
        EXPECT_EQ(drawn.generator.GetState(), reference.GetState());
    }
    // Two draws for the emitted perception and one for the services. A stage that worked out a
    // draw inline would still match the values above but would leave this count short.
    EXPECT_EQ(counted.asked, 3);
    shared.SetState(sharedBefore);
}

// A kept power may reuse its last answer only when both inputs are really the same, and the order
// of the table tests that. The two zeros compare equal although their cubes are 0 and -0, so a
// plain comparison would hand back the wrong sign; not-a-number never equals itself, so it must
// still come out right when repeated.
TEST(ZoneStepSecurity, AKeptPowerAnswersAsThePowerOfItsInputsEachTime)
{
    struct PowerCase {
        float base;
        float exponent;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Repeats, a base and an exponent that change, the two zeros (whose odd powers differ in sign) and
    // not-a-number, in turn through one kept power.
    const std::vector<PowerCase> cases {
        { 0.8f, 5.0f },
        { 0.8f, 5.0f },
        { 0.5f, 5.0f },
        { 0.5f, 4.5f },
        { 0.8f, 5.0f },
        { 0.0f, 3.0f },
        { -0.0f, 3.0f },
        { -0.0f, 3.0f },
        { 0.0f, 3.0f },
        { nan, 2.0f },
        { nan, 2.0f },
        { 0.3f, 1.6f },
    };
    // One object for the whole table, so that every row meets what the row before it left behind.
    KeptPower kept;
    for (const PowerCase& power : cases) {
        SCOPED_TRACE(testing::Message() << power.base << " to " << power.exponent);
        const float answer = kept.Of(power.base, power.exponent);
        // Compared bit by bit because a float comparison would accept 0 for -0 and would reject
        // not-a-number even when it is the right answer.
        EXPECT_EQ(std::bit_cast<uint32_t>(answer), std::bit_cast<uint32_t>(std::pow(power.base, power.exponent)));
    }
}

TEST(ZoneStepSecurity, ModifiedPerceptionFollowsTheHostileShareAndTheRegionsImpact)
{
    struct ShareCase {
        float hostile_share;
        float hostile_impact;
    };
    // The second turn repeats the first, the third changes only the share, the fourth only the
    // impact, and the last goes back to the start. A power kept from an earlier turn without
    // checking both inputs would fail one of these.
    const std::vector<ShareCase> turns { { 0.2f, 1.0f }, { 0.2f, 1.0f }, { 0.5f, 1.0f }, { 0.5f, 2.0f },
        { 0.2f, 1.0f } };
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    WorldSimulation& region = rig.Region();
    for (const ShareCase& turn : turns) {
        SCOPED_TRACE(testing::Message() << turn.hostile_share << " hostile, impact " << turn.hostile_impact);
        // The zone is kept between turns, so its inputs are laid out again each time and only the
        // share and the impact vary.
        zone.gov_perception = 10.0f;
        zone.hostile_support_perc = turn.hostile_share;
        zone.int_soldier_resentment_impact = 0.0f;
        zone.priority_modifer = 0.0f;
        zone.gov_perception_decay = 0.0f;
        zone.neighbour_zone_gov_control_count = 0;
        zone.zone_gov_control = true;
        region.hostiles_impact_on_gov_support = turn.hostile_impact;
        rig.Step("Alpha").ModifiedGovPerception();
        // For a share of 0.2 and an impact of 1 this is 10 x 0.8^5 = 3.2768 times the region's
        // modifier. The final value adds a small extra term that grows faster than m itself.
        const float m
            = 10.0f * std::pow(1.0f - turn.hostile_share, turn.hostile_impact + 4.0f) * region.modified_pr_mod();
        EXPECT_FLOAT_EQ(zone.modified_gov_perception, std::pow(m, 3.1f) / 10000.0f + m);
    }
}

TEST(ZoneStepSecurity, PriorityModifierFollowsTheActivePrioritysWeighting)
{
    ZoneStepRig rig;
    ZoneSimulate& zone = rig.Zone("Alpha");
    WorldSimulation& region = rig.Region();
    float weighting = 0.0f;
    // The callback captures the weighting by reference, so the value assigned in the loop below is
    // the one each step receives.
    rig.World().events.activePriority = [&weighting](const ZoneSimulate&) {
        ZoneActionPriority priority;
        priority.none = false;
        priority.priority_impact_weighting = weighting;
        // Nothing achieved out of a target of 1, which leaves the cap as the whole modifier.
        priority.actual = 0.0f;
        priority.target = 1.0f;
        return priority;
    };
    region.global_priority_modifier = 1.0f;
    // The repeat and the return to 1.9 catch a power that is kept although the weighting has
    // changed.
    for (const float turn : { 1.9f, 1.9f, 3.9f, 1.9f }) {
        SCOPED_TRACE(testing::Message() << "weighting " << turn);
        weighting = turn;
        zone.priority_time_mod = 0.5f;
        rig.Step("Alpha").ActionPriority();
        // Nothing met yet: the modifier is the whole cap the time so far allows.
        const float cap = std::min(0.9f, 0.5f * (1.0f - 1.0f / std::pow(turn + 0.1f, 1.6f)));
        // Comes to the cap itself, apart from rounding. A weighting of 1.9 gives 0.5 x (1 - 1 /
        // 2^1.6), about 0.335, and 3.9 gives about 0.446; with a time share of 0.5 the limit of
        // 0.9 is not reached.
        EXPECT_FLOAT_EQ(zone.priority_modifer, std::max(1.0f - (1.0f - cap), 0.0f));
    }
}

/// The staff hired for a game and whether its police chief raises a zone's security ceiling.
struct StaffCase {
    const char* name;
    std::vector<const char*> hired;
    // The stored ceiling expected after the security stage.
    float ceiling;
};

TEST(ZoneStepSecurity, OnlyAHiredPoliceChiefRaisesTheSecurityCeiling)
{
    const std::vector<StaffCase> cases {
        { "nobody hired", {}, 1.0f },
        { "the police chief", { "PoliceChief" }, 1.2f },
        { "a journalist only", { "Journalist" }, 1.0f },
        { "both", { "Journalist", "PoliceChief" }, 1.2f },
    };
    ZoneStepRig rig;
    LaunchData& launch = *rig.World().launchdata;
    for (const StaffCase& staff : cases) {
        SCOPED_TRACE(staff.name);
        // The launch data is shared by all the rows, so the previous row's staff must go first.
        launch.staff.Clear();
        for (const char* member : staff.hired) {
            // An assertion and not an expectation: a name without a valid ordinal ends the test
            // before a negative number can be added to the staff.
            ASSERT_GE(launch_queries::StaffOrdinal(member), 0);
            launch.staff.Add(launch_queries::StaffOrdinal(member));
        }
        // The fixture's quiet zone: no soldiers, forts or insurgents, neither stable nor held by insurgents.
        ZoneSimulate& zone = rig.Zone("Alpha");
        // With no hostile share, no soldiers and no regional bonus the ceiling is exactly
        // security_level_max, 1, so the 1.2 can only come from the police chief.
        zone.hostile_support_perc = 0.0f;
        zone.security_level = 0.0f;
        zone.security_level_max = 1.0f;
        rig.Region().global_security_level_bonus = 0.0f;
        rig.Step("Alpha").Security();
        // The ceiling must also fall from 1.2 back to 1 in the third row. It can, because the zone
        // has no resident insurgents; with them the stored ceiling would only grow.
        EXPECT_FLOAT_EQ(zone.old_modified_security_level_max, staff.ceiling);
    }
    launch.staff.Clear();
}

} // namespace
} // namespace korvun::game::test
