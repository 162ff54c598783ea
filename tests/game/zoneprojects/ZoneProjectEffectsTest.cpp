/*
 * Checks what a zone project changes in its zone, its region and the initiative card when it is
 * completed, undone or destroyed, and which headlines it sends. Tests build a fresh rig from one
 * small catalogue and then drive a project by hand: Apply with +1 completes it and with -1 undoes
 * it. The destruction tests complete projects first and then go through LocalActions, which also
 * has to deal with history, start limits and insurgents. The news cases listen on the world's
 * event while a project is built or destroyed.
 */
#include "tests/game/zoneprojects/ProjectsRig.h"

#include "game/world/Simulator.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace korvun::game::projects::test {
namespace {

// Cells are matched to these names by position, so a column added here needs a cell at the same
// place in each row of Catalogue.
const std::string kHeader
    = "\"ident\",\"short_name\",\"parent_tech\",\"priority_type\",\"priority_amount\",\"action_family\","
      "\"destroy_chance\",\"local_rebel_kill_on_destroy_count\",\"police_mod_on_security_change\","
      "\"local_gov_perception_change\",\"local_hostile_perception_gov_change\",\"local_road_network_change\","
      "\"local_new_intel_rating_change\",\"local_build_point_bonus_change\",\"local_global_gov_perception_max_change\","
      "\"local_global_hostile_perception_max_change\",\"local_new_intel_bonus_change\","
      "\"local_global_rural_civilian_terrain_mod_change\",\"local_global_urban_civilian_terrain_mod_change\"";

// The destroy chances are 1 for "everything" and 0 for the other two, which takes the luck out of
// the destruction tests. "bad_police" carries a negative police amount, and "sturdy" names a
// parent tech that the card lacks.
std::string Catalogue()
{
    return Sheet(kHeader,
        {
            R"("everything","All","water_1","Water","0.5","water","1","3","0.2","0.03","-0.02","0.15","0.1","0.25","0.004","-0.003","0.05","0.01","0.02")",
            R"("bad_police","Bad","water_1","Security","1","","0","0","-0.4","0","0","0","0","0","0","0","0","0","0")",
            R"("sturdy","Sturdy","orphan","Jobs","1","","0","0","0","0","0","0","0","0","0","0","0","0","0")",
        });
}

/// Every zone and region value a project moves, as one comparable record.
std::vector<float> Values(ProjectsRig& rig, const std::string& zone)
{
    // The order of this list is a contract with the `added` list in the first test, which is
    // compared index by index. A value inserted here needs its expected change at the same
    // position there.
    const ZoneSimulate& z = rig.Zone(zone).local();
    const WorldSimulation& r = rig.fixture.Region();
    return { z.police_mod_on_security, z.security_level, z.security_level_max, z.gov_perception_local_change,
        z.hostile_perception_local_gov_mod, z.road_assessment, z.new_intel_rating, z.local_build_point_bonus,
        static_cast<float>(z.road_upgrades_complete), r.gov_perception_max, r.hostile_perception_max, r.new_intel_bonus,
        r.rural_civilian_terrain_mod, r.urban_civilian_terrain_mod, rig.Local(zone).priority_water.actual };
}

TEST(ZoneProjectEffects, CompletingAddsEveryAmountAndUndoingRestoresEveryValueExactly)
{
    ProjectsRig rig(Catalogue());
    // Starting from one upgrade means the undo has to come back from 2 to 1, away from the floor
    // at zero that another test covers.
    rig.Zone("Alpha").local().road_upgrades_complete = 1;
    const std::vector<float> before = Values(rig, "Alpha");
    ZoneAction& project = rig.Project("everything");
    project.Apply(*rig.projects, rig.Zone("Alpha"), +1);
    const std::vector<float> after = Values(rig, "Alpha");
    // The police amount 0.2 comes first three times because it raises the police modifier, the
    // security level and its maximum alike. The 1.0 is the road upgrade count going up by one,
    // which has no cell of its own, and the closing 0.5 is the priority amount credited to water.
    const std::vector<float> added { 0.2f, 0.2f, 0.2f, 0.03f, -0.02f, 0.15f, 0.1f, 0.25f, 1.0f, 0.004f, -0.003f, 0.05f,
        0.01f, 0.02f, 0.5f };
    // Adding to a float and subtracting the old value again rounds, so the comparison allows a
    // small tolerance.
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(after[i] - before[i], added[i], 1e-6f) << "value " << i;
    EXPECT_TRUE(rig.Local("Alpha").completed.Get(project.index));
    EXPECT_TRUE(rig.Local("Alpha").families.Contains("water"));
    EXPECT_EQ(rig.card.completed["water_1"], 1);

    project.Apply(*rig.projects, rig.Zone("Alpha"), -1);
    const std::vector<float> undone = Values(rig, "Alpha");
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_NEAR(undone[i], before[i], 1e-6f) << "value " << i;
    EXPECT_FALSE(rig.Local("Alpha").completed.Get(project.index));
    // Undoing leaves a trace: the project is no longer completed, but the zone remembers that it
    // once was lost.
    EXPECT_TRUE(rig.Local("Alpha").destroyed_previously.Get(project.index));
    EXPECT_FALSE(rig.Local("Alpha").families.Contains("water"));
    EXPECT_EQ(rig.card.completed["water_1"], 0);
}

// The amount is -0.4, yet the level must neither drop on completion nor rise on undoing. Exact
// equality is right here because no arithmetic should touch the value.
TEST(ZoneProjectEffects, ANegativePoliceAmountChangesNoSecurityInEitherDirection)
{
    ProjectsRig rig(Catalogue());
    const float security = rig.Zone("Alpha").local().security_level;
    rig.Project("bad_police").Apply(*rig.projects, rig.Zone("Alpha"), +1);
    EXPECT_EQ(rig.Zone("Alpha").local().security_level, security);
    rig.Project("bad_police").Apply(*rig.projects, rig.Zone("Alpha"), -1);
    EXPECT_EQ(rig.Zone("Alpha").local().security_level, security);
}

TEST(ZoneProjectEffects, UndoingARoadProjectAtNoUpgradesKeepsTheCountAtZero)
{
    ProjectsRig rig(Catalogue());
    rig.Zone("Alpha").local().road_upgrades_complete = 0;
    // There is no completion before this undo, so a plain decrement would take the count from 0 to
    // -1.
    rig.Project("everything").Apply(*rig.projects, rig.Zone("Alpha"), -1);
    EXPECT_EQ(rig.Zone("Alpha").local().road_upgrades_complete, 0);
}

TEST(ZoneProjectEffects, CompletingTheActivePriorityCutsItsTimeAndWorksItOff)
{
    ProjectsRig rig(Catalogue());
    LocalActions& local = rig.Local("Alpha");
    // The priority has to be under way before the project completes, since the cut in time is
    // expected for the active priority.
    rig.projects->BeginPriority(rig.Zone("Alpha"), local.priority_water);
    rig.Zone("Alpha").local().priority_time_mod = 2.0f;
    rig.Project("everything").Apply(*rig.projects, rig.Zone("Alpha"), +1);
    EXPECT_FLOAT_EQ(rig.Zone("Alpha").local().priority_time_mod, 0.8f);
    EXPECT_FLOAT_EQ(local.priority_water.actual, 0.5f);
}

TEST(ZoneProjectEffects, AnInitiativeMissingFromTheCardStillChangesTheZone)
{
    ProjectsRig rig(Catalogue());
    test_support::LogCapture log;
    // The log capture is already open here, so it catches the warning that Apply writes. The
    // missing counter must not stop the rest: the full Jobs amount of 1 still arrives.
    rig.Project("sturdy").Apply(*rig.projects, rig.Zone("Alpha"), +1);
    EXPECT_FLOAT_EQ(rig.Local("Alpha").priority_jobs.actual, 1.0f);
    EXPECT_TRUE(log.Contains(
        "Warning", "ZoneAction 'sturdy' uses parent tech 'orphan' which does not exist. Cannot increment counter."));
}

TEST(ZoneProjectDestruction, DestroyingGivesTheStartBackMarksTheHistoryAndKillsInsurgents)
{
    ProjectsRig rig(Catalogue());
    LocalActions& local = rig.Local("Alpha");
    ZoneAction& project = rig.Project("everything");
    // A finite limit is needed to see a start given back: 4 must become 5.
    project.max_fire_cap = 4;
    const int32_t cap = project.max_fire_cap;
    local.started.Add(project.index);
    project.Apply(*rig.projects, rig.Zone("Alpha"), +1);
    // Apply writes no history record, so the completed entry is put in by hand. Without it the
    // destruction would only warn, as a later test shows.
    local.history.push_back({ 4, &project, true, false });
    // Read after the completion, so that the difference below comes from the destruction alone:
    // the 3 kills in the catalogue row.
    const float r2rr = rig.Zone("Alpha").local().r2rr;

    EXPECT_EQ(local.DestroyRandomAction(), &project);
    EXPECT_EQ(project.max_fire_cap, cap + 1);
    EXPECT_FALSE(local.started.Get(project.index));
    EXPECT_FLOAT_EQ(rig.Zone("Alpha").local().r2rr, r2rr - 3.0f);
    // The existing record is rewritten rather than a second one added: its completed flag is
    // cleared and its turn becomes the current one.
    ASSERT_EQ(local.history.size(), 1u);
    EXPECT_FALSE(local.history[0].completed);
    EXPECT_EQ(local.history[0].turn, Simulator::gameturn());
    // The project still counts as the last completed one although its record is no longer marked
    // completed.
    EXPECT_EQ(local.GetLastCompleted(), &project);
    EXPECT_TRUE(project.IsApplicable(*rig.projects, rig.Zone("Alpha"), false, false, false, false));
}

// The largest int32_t stands for no limit. Giving a start back by adding one would overflow it, so
// destruction must leave this value alone.
TEST(ZoneProjectDestruction, AProjectWithoutALimitOnStartsKeepsItsLimitWhenDestroyed)
{
    ProjectsRig rig(Catalogue());
    ZoneAction& project = rig.Project("everything");
    ASSERT_EQ(project.max_fire_cap, std::numeric_limits<int32_t>::max());
    project.Apply(*rig.projects, rig.Zone("Alpha"), +1);
    rig.Local("Alpha").DestroyAction(project);
    EXPECT_EQ(project.max_fire_cap, std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(project.IsApplicable(*rig.projects, rig.Zone("Alpha"), false, false, false, false));
}

// A non-null answer from DestroyRandomAction does not prove that anything was destroyed. With both
// chances at 0 it returns the last project it tried, while both stay completed; null means there
// was nothing to try.
TEST(ZoneProjectDestruction, ProjectsThatResistStillAnswerTheLastOneExaminedAndNoneWithoutProjects)
{
    ProjectsRig rig(Catalogue());
    LocalActions& local = rig.Local("Alpha");
    EXPECT_EQ(local.DestroyRandomAction(), nullptr);
    rig.Project("bad_police").Apply(*rig.projects, rig.Zone("Alpha"), +1);
    rig.Project("sturdy").Apply(*rig.projects, rig.Zone("Alpha"), +1);
    EXPECT_EQ(local.DestroyRandomAction(), &rig.Project("sturdy"));
    EXPECT_TRUE(local.completed.Get(rig.Project("sturdy").index));
    EXPECT_TRUE(local.completed.Get(rig.Project("bad_police").index));
}

TEST(ZoneProjectDestruction, DestroyingAProjectWithoutHistoryWarnsAndUndoesAllTheSame)
{
    ProjectsRig rig(Catalogue());
    rig.Project("everything").Apply(*rig.projects, rig.Zone("Alpha"), +1);
    test_support::LogCapture log;
    rig.Local("Alpha").DestroyAction(rig.Project("everything"));
    EXPECT_TRUE(log.Contains("Warning", "Attempted to destroy action which hasn't been completed!"));
    EXPECT_FALSE(rig.Local("Alpha").completed.Get(rig.Project("everything").index));
}

TEST(ZoneProjectNews, ACompletionAndADestructionTellTheNewsTheirHeadlinesAboutTheZone)
{
    // The defaulted comparison lets a whole list of heard news be checked at once, number of
    // headlines included.
    struct Heard {
        std::string headline;
        int32_t priority = -1;
        bool operator==(const Heard&) const = default;
    };
    struct Case {
        const char* name;
        std::function<void(ProjectsRig&, ZoneAction&)> happen; ///< to the project in Alpha
        const char* headline; ///< its news, {0} the zone's name
        int32_t priority;
    };
    const std::vector<Case> cases {
        { "completed",
            [](ProjectsRig& r, ZoneAction& project) {
                // Done as soon as it is started.
                project.cost_to_build = 0.0f;
                project.minimum_time_to_do = 0;
                // Starting is not enough; the build points handed out next finish the project, at
                // once because its cost and minimum time are zero.
                r.projects->StartAction(project, r.Zone("Alpha"), Builder::Generic, -1, 0.0f);
                r.projects->GiveBuildPoints(r.fixture.Region(), *r.fixture.world);
            },
            "All built in {0}", 0 },
        { "destroyed",
            [](ProjectsRig& r, ZoneAction& project) {
                // Apply itself sends no news, otherwise this case would hear a completion headline
                // before the one about the loss.
                project.Apply(*r.projects, r.Zone("Alpha"), +1);
                r.Local("Alpha").DestroyAction(project);
            },
            "All lost in {0}", 1 },
    };
    for (const Case& c : cases) {
        ProjectsRig rig(Catalogue());
        ZoneAction& project = rig.Project("everything");
        // The two templates name the zone differently, as {zone} and as {0}, and both must be
        // filled in. {name} becomes the short name, "All".
        project.news_title_success = "{name} built in {zone}";
        project.news_title_destroyed = "{name} lost in {0}";
        std::vector<Heard> heard;
        // The handler keeps a reference to `heard`, which is declared first and therefore outlives
        // the connection.
        const auto listening
            = rig.fixture.world->events.news.Connect([&heard](const std::string& headline, int32_t priority) {
                  heard.push_back({ headline, priority });
              });
        c.happen(rig, project);
        const std::string zoneName = rig.Zone("Alpha").local().real_zone_name;
        std::string expected = c.headline;
        // Each expected headline must contain {0}: if find fails, replace throws for a position
        // past the end.
        expected.replace(expected.find("{0}"), 3, zoneName);
        EXPECT_EQ(heard, (std::vector<Heard> { { expected, c.priority } })) << c.name;
    }
}

} // namespace
} // namespace korvun::game::projects::test
