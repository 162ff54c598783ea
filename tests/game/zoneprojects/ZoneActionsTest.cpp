/*
 * Checks which rows of a small sheet become projects, in which zones those projects apply, and how
 * builder pools and an initiative's progress are counted. A test reads its sheet through a
 * ProjectsRig of its own, may change a zone, its local record or the card, and then asks
 * ZoneAction or ZoneActions for the answer. Applicability is asked in two ways, as a yes or no for
 * one zone and as the lists of zones offered to builders, and both must agree.
 */
#include "tests/game/zoneprojects/ProjectsRig.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace korvun::game::projects::test {
namespace {

// Row cells are matched to these names by position. Sheet appends the text columns not named here
// after a row's own cells, so a name added here needs a cell at the same place in the rows of both
// sheets below.
const std::string kHeader = "\"ident\",\"parent_tech\",\"disabled\",\"cost_to_build\",\"minimum_time_to_do\","
                            "\"priority_type\",\"action_family\",\"build_family\",\"tag_have_all\","
                            "\"core_zone_have_either\",\"actions_required\",\"techs_required\",\"local_intel_req\","
                            "\"min_gov_reach_req\",\"max_fire_cap\"";

// Eight rows, of which the disabled one gets no index: well is 0, paving 1, city_pump 2 and so on
// to no_starts at 6. Tests below mark well as started or completed by the bare number 0, so it
// must stay the first row.
std::string Catalogue()
{
    return Sheet(kHeader,
        {
            R"("well","water_1","false","4","3","Water","water","water","","","","","false","0","5")",
            R"("dropped","water_1","true","4","3","Water","","","","","","","false","0","5")",
            R"("paving","water_1","false","4","3","Main_roads","","roads","road","","","","false","0","5")",
            R"("city_pump","water_1","false","4","3","Water","water","water","","Urban","","","false","0","5")",
            R"("irrigation","water_1","false","4","3","Water","","water","","","well","","false","0","5")",
            R"("spy_post","water_1","false","4","3","Security","","police","","","","","true","0.4","5")",
            R"("needs_card","water_1","false","4","3","Jobs","","jobs","","","","water_2","false","0","5")",
            R"("no_starts","water_1","false","4","3","Jobs","","jobs","","","","","false","0","0")",
        });
}

TEST(ZoneProjectCatalogue, ADisabledRowIsLeftOutAndTheNextRowTakesItsPlace)
{
    ProjectsRig rig(Catalogue());
    EXPECT_EQ(rig.projects->Lookup("dropped"), nullptr);
    EXPECT_EQ(rig.Project("well").index, 0);
    EXPECT_EQ(rig.Project("paving").index, 1);
    EXPECT_EQ(rig.projects->actions.size(), 7u);
    test_support::LogCapture log;
    // With seven projects kept the indices end at 6, so 7 is the first one out of range. Find must
    // answer null and log an error, whether it is given an index or an ident it cannot place.
    EXPECT_EQ(rig.projects->Find(7), nullptr);
    EXPECT_EQ(rig.projects->Find("nothing"), nullptr);
    EXPECT_TRUE(log.Contains("Error", "Government action with ID 7 is out of bounds for maximum of 7 actions."));
    EXPECT_TRUE(log.Contains("Error", "Government action with ident 'nothing' is not found."));
}

TEST(ZoneProjectCatalogue, ApplicabilityFollowsTheZoneAndTheRow)
{
    struct Case {
        const char* project;
        const char* zone;
        // Runs on a fresh rig, whose zones start without insurgents, at reach 0.5 and intel 2. A
        // case thus changes just what it is about: spy_post asks for a reach of 0.4, passes at 0.5
        // and is refused at 0.3.
        std::function<void(ProjectsRig&)> arrange;
        bool applicable;
    };
    const std::vector<Case> cases {
        { "well", "Alpha", [](ProjectsRig&) {}, true },
        { "paving", "Alpha", [](ProjectsRig&) {}, true },
        { "paving", "Bravo", [](ProjectsRig&) {}, false }, // tarmac, not road
        { "city_pump", "Bravo", [](ProjectsRig&) {}, true },
        { "city_pump", "Alpha", [](ProjectsRig&) {}, false },
        { "well", "Alpha", [](ProjectsRig& r) { r.Zone("Alpha").local().rebel_rebel = 1; }, false },
        { "well", "Alpha", [](ProjectsRig& r) { r.Zone("Alpha").local().no_go_zone = true; }, false },
        { "well", "Alpha", [](ProjectsRig& r) { r.Local("Alpha").families.Add("water"); }, false },
        { "well", "Alpha", [](ProjectsRig& r) { r.Local("Alpha").started.Add(0); }, false },
        { "irrigation", "Alpha", [](ProjectsRig&) {}, false },
        { "irrigation", "Alpha", [](ProjectsRig& r) { r.Local("Alpha").completed.Add(0); }, true },
        { "spy_post", "Alpha", [](ProjectsRig&) {}, true },
        { "spy_post", "Alpha", [](ProjectsRig& r) { r.Zone("Alpha").local().intel = 0.5f; }, false },
        { "spy_post", "Alpha", [](ProjectsRig& r) { r.Zone("Alpha").local().gov_reach = 0.3f; }, false },
        { "needs_card", "Alpha", [](ProjectsRig&) {}, false },
        { "needs_card", "Alpha",
            [](ProjectsRig& r) {
                // Being on the card is not enough: the same entry with false, not yet applied,
                // leaves the project refused in the case after this one.
                r.card.initiatives["water_2"] = { true, {} };
            },
            true },
        { "needs_card", "Alpha",
            [](ProjectsRig& r) {
                r.card.initiatives["water_2"] = { false, {} };
            },
            false },
        { "no_starts", "Alpha", [](ProjectsRig&) {}, false },
    };
    for (const Case& c : cases) {
        ProjectsRig rig(Catalogue());
        c.arrange(rig);
        EXPECT_EQ(rig.Project(c.project).IsApplicable(*rig.projects, rig.Zone(c.zone), false, false, false, false),
            c.applicable)
            << c.project << " in " << c.zone;
        // The builders' choice offers the project in exactly the zones the test allows.
        bool offered = false;
        // There is a list per builder kind and a zone may stand in several, so one hit in any of
        // them counts as offered.
        for (const auto& list : rig.projects->ComputeApplicableZones(rig.fixture.Region(), rig.Project(c.project)))
            for (const auto& [weight, zone] : list)
                offered = offered || zone == &rig.Zone(c.zone);
        EXPECT_EQ(offered, c.applicable) << c.project << " offered in " << c.zone;
    }
}

TEST(ZoneProjectCatalogue, TagsOnlyLooksAtTheTagsAloneSoAZoneFullOfInsurgentsPasses)
{
    ProjectsRig rig(Catalogue());
    rig.Zone("Alpha").local().rebel_rebel = 20;
    // With the third switch on, neither the 20 insurgents nor the lack of starts (max_fire_cap 0)
    // matters. Bravo still fails below, for it lacks the road tag that paving asks for.
    EXPECT_TRUE(rig.Project("no_starts").IsApplicable(*rig.projects, rig.Zone("Alpha"), false, false, true, false));
    EXPECT_FALSE(rig.Project("paving").IsApplicable(*rig.projects, rig.Zone("Bravo"), false, false, true, false));
}

TEST(ZoneProjectCatalogue, AMissingInitiativeIsReportedOncePerProject)
{
    ProjectsRig rig(Catalogue());
    test_support::LogCapture log;
    // The rig puts only water_1 on the card, so all three calls meet the unknown water_2, yet they
    // may give just one warning between them.
    for (int i = 0; i < 3; ++i)
        rig.Project("needs_card").IsApplicable(*rig.projects, rig.Zone("Alpha"), false, false, false, false);
    EXPECT_EQ(log.CountContaining("Warning", "uses tech 'water_2' which doesn't exist"), 1);
}

TEST(ZoneProjectBuilders, EachKindWorksInItsOwnZonesAndRemoteZonesTakeFewerProjects)
{
    ProjectsRig rig(Catalogue());
    struct Case {
        const char* zone;
        Builder builder;
        bool usable;
    };
    for (const Case& c : std::vector<Case> { { "Alpha", Builder::Rural, true }, { "Alpha", Builder::Urban, false },
             { "Bravo", Builder::Urban, true }, { "Charlie", Builder::Remote, true },
             { "Charlie", Builder::Rural, false }, { "Charlie", Builder::Generic, true },
             { "Bravo", Builder::Simple, true } })
        EXPECT_EQ(ZoneActions::CanZoneUseBuilder(rig.Zone(c.zone), c.builder), c.usable)
            << c.zone << " " << BuilderName(c.builder);
    EXPECT_EQ(ZoneActions::MaxBuilders(rig.Zone("Charlie")), 2);
    EXPECT_EQ(ZoneActions::MaxBuilders(rig.Zone("Bravo")), 4);
}

TEST(ZoneProjectBuilders, InitiativesAddBuildersToAPoolThatNeverGoesNegative)
{
    ProjectsRig rig(Catalogue());
    EXPECT_EQ(rig.projects->global_builder_pool[static_cast<size_t>(Builder::Simple)], 999999999);
    rig.projects->AddBuilders(Builder::Urban, 2);
    EXPECT_EQ(rig.projects->global_builder_pool[static_cast<size_t>(Builder::Urban)], 2);
    // 2 - 5 would leave -3; the pool stops at 0 instead.
    rig.projects->AddBuilders(Builder::Urban, -5);
    EXPECT_EQ(rig.projects->global_builder_pool[static_cast<size_t>(Builder::Urban)], 0);
}

TEST(ZoneProjectCatalogue, ProgressCountsAFamilyOncePerZoneCappedByTheStartsLeft)
{
    const std::string sheet = Sheet(kHeader,
        {
            R"("a1","schools","false","4","3","Education","edu","edu","","","","","false","0","1")",
            R"("a2","schools","false","4","3","Education","edu","edu","","","","","false","0","1")",
            R"("a3","schools","false","4","3","Education","edu","edu","","Urban","","","false","0","5")",
        });
    ProjectsRig rig(sheet);
    // Six zones can take the family, but its rows hold 1 + 1 + 5 starts.
    EXPECT_EQ(rig.projects->ComputeTechProgress("schools"), std::make_pair(0, 6));
    // Index 0 is a1. Marking it in the zone's own record is enough to raise the count, and
    // although Alpha could take a2 as well, the family counts once there.
    rig.Local("Alpha").completed.Add(0);
    EXPECT_EQ(rig.projects->ComputeTechProgress("schools").first, 1);
    EXPECT_EQ(rig.projects->GetRelated("schools").size(), 3u);
}

} // namespace
} // namespace korvun::game::projects::test
