/*
 * Checks how zones take up, hold and end priorities, and how targets and map-wide shares are set.
 * The catalogue is empty, so only the zones and their priority records matter. Setup prepares the
 * counts of active priorities, BeginPriority moves a zone from one count to another, and
 * ProcessPriorities plays a turn's step; across these calls the counts must still add up to the
 * number of zones.
 */
#include "tests/game/zoneprojects/ProjectsRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korvun::game::projects::test {
namespace {

const std::string kNoProjects = Sheet("\"ident\"", {});

// Adds the counts of the types numbered 0 to Security, taking a type without an entry as 0. A zone
// whose priority has a higher number would be left out, and the sum would fall short of the zones.
int32_t Counted(const ZoneActions& projects)
{
    int32_t sum = 0;
    for (int32_t type = 0; type <= static_cast<int32_t>(PriorityType::Security); ++type)
        sum += projects.active_priorities.GetOrDefault(type, 0);
    return sum;
}

void SetUpAgain(ProjectsRig& rig, LoadPhase phase)
{
    rig.projects->Setup(rig.fixture.Region(), *rig.fixture.world, phase);
}

TEST(ZonePriorities, EveryZoneStartsWithNoPriorityAndTheCountsAddUpToTheZones)
{
    ProjectsRig rig(kNoProjects);
    SetUpAgain(rig, LoadPhase::SpawningPrimary);
    const auto zones = static_cast<int32_t>(rig.fixture.world->zones.size());
    // The default of -1 tells an absent entry from a count of 0.
    EXPECT_EQ(rig.projects->active_priorities.GetOrDefault(PriorityType::None, -1), zones);
    EXPECT_EQ(Counted(*rig.projects), zones);
    rig.projects->BeginPriority(rig.Zone("Alpha"), rig.Local("Alpha").priority_health);
    EXPECT_EQ(rig.projects->active_priorities.GetOrDefault(PriorityType::Health, -1), 1);
    EXPECT_EQ(Counted(*rig.projects), zones);
    EXPECT_EQ(rig.projects->ComputeZonesCurrentlyApplicable(PriorityType::Health), 0) << "Alpha is not known yet";
    rig.Zone("Alpha").local().full_intel = true;
    EXPECT_EQ(rig.projects->ComputeZonesCurrentlyApplicable(PriorityType::Health), 1);
}

TEST(ZonePriorities, TargetsFollowTheZoneAndNeverPassTheirCeiling)
{
    ProjectsRig rig(kNoProjects);
    rig.fixture.Region().extra_priorities = false;
    rig.Zone("Charlie").local().ignore_priorities = true;
    LocalActions& charlie = rig.Local("Charlie");
    // Charlie ignores priorities, so Setup must leave these zeros alone and may touch the target
    // of None only to cut it down to max_need.
    for (ZoneActionPriority* priority : charlie.priorities)
        priority->target = 0.0f;
    charlie.priority_none.target = 5.0f;
    rig.Zone("Delta").is_by_river = true; // Delta is desert too
    // Read before Setup runs, because Setup changes the odds in place: 0.5 would become 0.6.
    const float deltaOdds = rig.Local("Delta").priority_water.active_priority_picking_odds;
    SetUpAgain(rig, LoadPhase::Secondary);

    EXPECT_FLOAT_EQ(rig.Local("Delta").priority_water.active_priority_picking_odds, deltaOdds * 1.2f);
    for (ZoneActionPriority* priority : charlie.priorities)
        EXPECT_EQ(priority->target, priority->type == PriorityType::None ? std::min(5.0f, priority->max_need) : 0.0f)
            << priority->name;
    for (ZoneController* zone : rig.fixture.world->zones)
        for (const ZoneActionPriority* priority : rig.projects->Of(*zone).priorities) {
            EXPECT_LE(priority->target, priority->max_need) << zone->ident() << " " << priority->name;
            if (priority->type >= PriorityType::Minor_roads) {
                EXPECT_EQ(priority->target, 0.0f) << zone->ident() << " " << priority->name;
            }
        }
}

TEST(ZonePriorities, MapWideSharesAreSpreadInFullWithEveryShareAtMostOne)
{
    ProjectsRig rig(kNoProjects);
    struct Case {
        float total;
        float maxRand;
        int32_t reshuffles;
    };
    // Six records of at most 1 can hold up to 6, so each total fits: 3.6 averages 0.6 a record,
    // 2.4 averages 0.4.
    for (const Case& c : { Case { 3.6f, 0.6f, 2 }, Case { 2.4f, 0.6f, 1 }, Case { 1.0f, 0.3f, 0 } }) {
        LocalActions& local = rig.Local("Alpha");
        std::vector<ZoneActionPriority*> records { &local.priority_water, &local.priority_education,
            &local.priority_health, &local.priority_telecom, &local.priority_electric, &local.priority_jobs };
        // The three cases share Alpha's records, so the shares of the case before are wiped to
        // keep them out of the sum.
        for (ZoneActionPriority* record : records)
            record->map_wide_target = 0.0f;
        rig.projects->DistributeRandomMapWideTarget(records, c.total, c.maxRand, c.reshuffles);
        float sum = 0.0f;
        for (const ZoneActionPriority* record : records) {
            EXPECT_GE(record->map_wide_target, 0.0f);
            EXPECT_LE(record->map_wide_target, 1.0f);
            sum += record->map_wide_target;
        }
        EXPECT_NEAR(sum, c.total, 1e-4f) << c.total;
    }
}

TEST(ZonePriorities, AMetPriorityEndsInTheSameTurnsPriorityStep)
{
    ProjectsRig rig(kNoProjects);
    SetUpAgain(rig, LoadPhase::SpawningPrimary);
    LocalActions& alpha = rig.Local("Alpha");
    alpha.priority_water.target = 2.0f;
    rig.projects->BeginPriority(rig.Zone("Alpha"), alpha.priority_water);
    alpha.priority_water.actual = 2.0f;
    rig.projects->ProcessPriorities(rig.fixture.Region(), *rig.fixture.world);
    // The zone is back at its own None record and has not picked a new priority in the same step.
    EXPECT_EQ(alpha.active_priority, &alpha.priority_none);
    EXPECT_EQ(Counted(*rig.projects), static_cast<int32_t>(rig.fixture.world->zones.size()));
}

TEST(ZonePriorities, AZoneWithoutATargetAboveOneNeverTakesUpAPriority)
{
    ProjectsRig rig(kNoProjects);
    SetUpAgain(rig, LoadPhase::SpawningPrimary);
    for (ZoneController* zone : rig.fixture.world->zones)
        for (ZoneActionPriority* priority : rig.projects->Of(*zone).priorities)
            priority->target = priority->type == PriorityType::None ? 5.0f : 0.0f;
    // Priorities are picked by odds, so one quiet turn would prove little; 40 turns give a wrong
    // pick many chances to show.
    for (int turn = 0; turn < 40; ++turn)
        rig.projects->ProcessPriorities(rig.fixture.Region(), *rig.fixture.world);
    for (ZoneController* zone : rig.fixture.world->zones)
        EXPECT_EQ(rig.projects->Of(*zone).active_priority->type, PriorityType::None) << zone->ident();
}

TEST(ZonePriorities, TheConcernShowsOnlyForAnUnmetPriorityInAKnownUncontestedZone)
{
    ProjectsRig rig(kNoProjects);
    ZoneSimulate& z = rig.Zone("Alpha").local();
    LocalActions& alpha = rig.Local("Alpha");
    z.priority_modifer = 0.5f;
    z.full_intel = true;
    z.zone_gov_control = false;
    EXPECT_FALSE(alpha.ShouldShowConcern());
    // The zone is known and uncontested already; beginning a priority is the one change that turns
    // the concern on, and losing full_intel turns it off again.
    rig.projects->BeginPriority(rig.Zone("Alpha"), alpha.priority_jobs);
    EXPECT_TRUE(alpha.ShouldShowConcern());
    z.full_intel = false;
    EXPECT_FALSE(alpha.ShouldShowConcern());
}

} // namespace
} // namespace korvun::game::projects::test
