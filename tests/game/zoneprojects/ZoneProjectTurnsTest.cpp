/*
 * Steps a rig's world frame by frame until turn 10 and checks that the clock alone starts and
 * completes projects, with no direct call to start one. The totals are summed from the per-zone
 * counts and bounded by the number of builders.
 */
#include "tests/game/zoneprojects/ProjectsRig.h"

#include "game/world/Simulator.h"

#include <gtest/gtest.h>

namespace korvun::game::projects::test {
namespace {

TEST(ZoneProjectTurns, TheClocksSecondQuarterStartsAndCompletesProjectsWithTheZonesOwnBuildPoints)
{
    ProjectsRig rig(Sheet("\"ident\",\"short_name\",\"parent_tech\",\"cost_to_build\",\"minimum_time_to_do\","
                          "\"priority_type\",\"action_family\",\"build_family\"",
        { R"("well","Well","water_1","0.5","2","Water","water","water")" }));
    ASSERT_EQ(ZoneActions::Of(*rig.fixture.world), rig.projects);
    // Emptying the simple pool leaves the two generic builders added next to do the work; the
    // upper bound at the end rests on that.
    rig.projects->global_builder_pool[static_cast<size_t>(Builder::Simple)] = 0;
    rig.projects->AddBuilders(Builder::Generic, 2);
    rig.fixture.world->PlaceNexus(rig.Zone("Echo"));
    rig.fixture.Region().debug_resume = true;
    rig.fixture.Clock().SetSpeedInterval(Simulator::GameSpeed::Uber);
    // The frame limit ends the loop if the clock stands still, and the assertion after it then
    // fails instead of the test hanging.
    for (int frame = 0; frame < 200 && Simulator::gameturn() < 10; ++frame)
        rig.fixture.harness.Step(1);
    ASSERT_GE(Simulator::gameturn(), 10);

    int32_t started = 0, completed = 0;
    for (const auto& [zone, counted] : rig.projects->counts) {
        started += counted.started;
        completed += counted.completed;
        if (counted.completed > 0) {
            const LocalActions& local = rig.Local(zone);
            EXPECT_TRUE(local.completed.Get(rig.Project("well").index)) << zone;
            ASSERT_FALSE(local.history.empty()) << zone;
            EXPECT_EQ(local.history.back().action, &rig.Project("well"));
        }
    }
    // Two builders, one project per zone: every completion frees its builder for the next zone.
    EXPECT_GE(started, 2);
    EXPECT_GE(completed, 1);
    // Started minus completed is the number still under way, and each of those holds a builder: 5
    // started and 3 completed would leave both builders busy.
    EXPECT_LE(started - completed, 2);
}

} // namespace
} // namespace korvun::game::projects::test
