#include "game/initiatives/CardProjectInitiatives.h"
#include "game/initiatives/TechCard.h"
#include "game/zoneprojects/ZoneActions.h"

#include "tests/game/initiatives/CardRig.h"
#include "tests/game/zoneprojects/ProjectsRig.h"

#include <gtest/gtest.h>

namespace korvun::game::test {
namespace {

using projects::ZoneActions;
using Tab = com::korvunworks::foundation::TechVariables::Tab;

const char* const kInitiatives = "ident,tab_classification,max_rural_builder_change,max_urban_builder_change\n"
                                 "wells,Civilian,2,0\n"
                                 "police,Government,0,1\n";

const std::string kProjects = projects::test::Sheet("\"ident\",\"short_name\",\"parent_tech\",\"priority_type\"",
    { R"("well","Well","wells","Water")", R"("stray","Stray","nowhere","Water")" });

/// Zone projects on the fixture world with a card of a few initiatives joined to them.
struct JoinedRig {
    JoinedRig()
        : card(*projects.fixture.world)
    {
        korvun::engine::CSVContainer csv(CardRig::Quoted(kInitiatives), "test initiatives", true, 0);
        card.InitFromSheet(csv, *projects.fixture.world->launchdata);
        card.JoinProjects(*projects.projects);
    }
    Tech& Get(const std::string& ident) { return *card.Find(ident); }
    int32_t Pool(projects::Builder builder) const
    {
        return projects.projects->global_builder_pool[static_cast<size_t>(builder)];
    }

    projects::test::ProjectsRig projects { kProjects };
    ui::TechCard card;
};

TEST(CardProjectInitiatives, TheProjectsAskTheCardWhetherTheirInitiativeIsApplied)
{
    JoinedRig rig;
    const projects::ProjectInitiatives* asked = rig.projects.projects->initiatives;
    ASSERT_NE(asked, nullptr);
    EXPECT_FALSE(asked->Find("nowhere").has_value());
    EXPECT_FALSE(asked->Find("wells")->applied);
    EXPECT_EQ(asked->Find("police")->tab, Tab::Government);

    rig.Get("wells").Apply(*rig.projects.fixture.world->simulation, rig.card, 1, false);
    EXPECT_TRUE(asked->Find("wells")->applied);
    EXPECT_EQ(asked->Find("wells")->tab, Tab::Civilian);
}

TEST(CardProjectInitiatives, InitiativesMoveTheProjectsBuilderPoolsBothWays)
{
    JoinedRig rig;
    WorldSimulation& region = *rig.projects.fixture.world->simulation;
    rig.Get("wells").Apply(region, rig.card, 1, false);
    rig.Get("police").Apply(region, rig.card, 1, false);
    EXPECT_EQ(rig.Pool(projects::Builder::Rural), 2);
    EXPECT_EQ(rig.Pool(projects::Builder::Urban), 1);
    EXPECT_EQ(&rig.card.outlets().global_builder_pool(), &rig.projects.projects->global_builder_pool);

    rig.Get("wells").Apply(region, rig.card, -1, false);
    EXPECT_EQ(rig.Pool(projects::Builder::Rural), 0);
    EXPECT_EQ(rig.Pool(projects::Builder::Urban), 1);
}

TEST(CardProjectInitiatives, BuildersGainedBeforeTheProjectsJoinedAreKept)
{
    projects::test::ProjectsRig projectsRig(kProjects);
    ui::TechCard card(*projectsRig.fixture.world);
    korvun::engine::CSVContainer csv(CardRig::Quoted(kInitiatives), "test initiatives", true, 0);
    card.InitFromSheet(csv, *projectsRig.fixture.world->launchdata);
    card.Find("wells")->Apply(*projectsRig.fixture.world->simulation, card, 1, false);
    card.JoinProjects(*projectsRig.projects);
    EXPECT_EQ(projectsRig.projects->global_builder_pool[static_cast<size_t>(projects::Builder::Rural)], 2);
}

TEST(CardProjectInitiatives, CompletedProjectsAreCountedOnTheirInitiative)
{
    JoinedRig rig;
    projects::ZoneAction& well = rig.projects.Project("well");
    ZoneController& alpha = rig.projects.Zone("Alpha");
    Tech& wells = rig.Get("wells");

    well.Apply(*rig.projects.projects, alpha, +1);
    EXPECT_EQ(wells.num_actions_completed, 1);
    EXPECT_EQ(wells.num_actions_last_completed, Simulator::gameturn());
    well.Apply(*rig.projects.projects, alpha, -1);
    EXPECT_EQ(wells.num_actions_completed, 0);
    // Undoing once more must not wrap the count round.
    well.Apply(*rig.projects.projects, alpha, -1);
    EXPECT_EQ(wells.num_actions_completed, 0);
}

TEST(CardProjectInitiatives, ACardAddedToAWorldWithProjectsAnswersThem)
{
    projects::test::ProjectsRig rig(kProjects);
    ZoneActions* projects = ZoneActions::Of(*rig.fixture.world);
    ui::TechCard* card = ui::TechCard::AddTo(*rig.fixture.world);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(projects->initiatives, nullptr);
    EXPECT_NE(projects->initiatives, &rig.card);
    card->outlets().global_builder_pool()[0] = 3;
    EXPECT_EQ(projects->global_builder_pool[0], 3);
}

} // namespace
} // namespace korvun::game::test
