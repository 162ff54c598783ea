/*
 * Checks the link between the card of initiatives and the zone projects that depend on them.
 * Joining gives the projects an interface for asking whether an initiative is applied, and lets
 * the card change the projects' own builder pools. In the other direction, completed projects are
 * counted on their initiative. Most tests use JoinedRig, which loads a small sheet and joins the
 * card, then apply or undo initiatives and look at what the projects offer, start or count.
 */
#include "game/initiatives/CardProjectInitiatives.h"
#include "game/initiatives/TechCard.h"
#include "game/zoneprojects/ZoneActions.h"

#include "tests/game/initiatives/CardRig.h"
#include "tests/game/zoneprojects/ProjectsRig.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using projects::ZoneActions;
using Tab = com::korvunworks::foundation::TechVariables::Tab;

// Wells brings two rural builders and police one urban builder; idle changes no pool and serves no
// priority. The cells are bare here because CardRig::Quoted puts the quotes in before parsing.
const char* const kInitiatives
    = "ident,tab_classification,max_rural_builder_change,max_urban_builder_change,priority_type\n"
      "wells,Civilian,2,0,Water\n"
      "police,Government,0,1,Security\n"
      "idle,Military,0,0,None\n";

/// The same initiatives in another order.
const char* const kReordered
    = "ident,tab_classification,max_rural_builder_change,max_urban_builder_change,priority_type\n"
      "police,Government,0,1,Security\n"
      "wells,Civilian,2,0,Water\n"
      "idle,Military,0,0,None\n";

// Wells: one family everywhere and a town-only family; the police post is capped at two starts.
const std::string kProjects = projects::test::Sheet(
    "\"ident\",\"short_name\",\"parent_tech\",\"priority_type\",\"action_family\",\"core_zone_have_either\","
    "\"max_fire_cap\"",
    { R"("well","Well","wells","Water","well","","99")", R"("deep_well","Deep well","wells","Water","well","","99")",
        R"("pump","Pump","wells","Water","pump","Urban","99")", R"("post","Post","police","Security","post","","2")",
        R"("stray","Stray","nowhere","Water","stray","","99")" });

/// Zone projects on the fixture world with a card of a few initiatives joined to them.
struct JoinedRig {
    // The card is filled first and joined second. A later InitFromSheet on the same card needs no
    // new join, which the tests that read the card again rely on.
    JoinedRig()
        : card(*projects.fixture.world)
    {
        korvun::engine::CSVContainer csv(CardRig::Quoted(kInitiatives), "test initiatives", true, 0);
        card.InitFromSheet(csv, *projects.fixture.world->launchdata);
        card.JoinProjects(*projects.projects);
    }
    // The ident must be a row of the sheet loaded last, since the result of Find is dereferenced
    // unchecked. The reference should be fetched again after the card is read anew.
    Tech& Get(const std::string& ident) { return *card.Find(ident); }
    /// Leaves the well, which needs the initiative "wells", the only project that may start.
    void OnlyTheWellNeedingWells()
    {
        projects.Project("well").techs_required = { "wells" };
        // Names every other row of kProjects, so a project added to that sheet has to be added
        // here too, or its starts could be counted by Turn.
        for (const char* other : { "deep_well", "pump", "post", "stray" })
            projects.Project(other).disabled = true;
    }
    /// The projects' pass of a turn; the count of projects under way in every zone after it.
    size_t Turn()
    {
        projects.projects->CommenceNewActions(*projects.fixture.world->simulation, *projects.fixture.world);
        // Projects started on earlier turns are included, so a test that expects zero after a
        // successful turn has to cancel the running ones first.
        size_t building = 0;
        for (ZoneController* zone : projects.fixture.world->zones)
            building += projects.projects->Of(*zone).active.size();
        return building;
    }
    int32_t Pool(projects::Builder builder) const
    {
        // The pool is a plain array indexed by the numeric value of the builder kind.
        return projects.projects->global_builder_pool[static_cast<size_t>(builder)];
    }

    // Has to stay above card, which is constructed on this rig's world.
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

    // The 1 applies the initiative; the pool test passes -1 to the same call to undo it.
    rig.Get("wells").Apply(*rig.projects.fixture.world->simulation, rig.card, 1, false);
    EXPECT_TRUE(asked->Find("wells")->applied);
    EXPECT_EQ(asked->Find("wells")->tab, Tab::Civilian);
}

TEST(CardProjectInitiatives, AProjectFollowsItsInitiativeThroughApplyingAndANewReadingOfTheCard)
{
    JoinedRig rig;
    WorldSimulation& region = *rig.projects.fixture.world->simulation;
    projects::ZoneAction& well = rig.projects.Project("well");
    well.techs_required = { "wells" };
    // Adds up the zones over every group that ComputeApplicableZones returns, so zero means that
    // the well can be built nowhere.
    const auto offered = [&] {
        size_t zones = 0;
        for (const auto& kind : rig.projects.projects->ComputeApplicableZones(region, well))
            zones += kind.size();
        return zones;
    };
    EXPECT_EQ(offered(), 0U) << "its initiative is not applied";
    rig.Get("wells").Apply(region, rig.card, 1, false);
    EXPECT_GT(offered(), 0U);

    // Read anew in another order, the card holds its initiatives elsewhere and none applied.
    korvun::engine::CSVContainer csv(CardRig::Quoted(kReordered), "reordered initiatives", true, 0);
    rig.card.InitFromSheet(csv, *rig.projects.fixture.world->launchdata);
    // Police now has the first row, which wells had in the first sheet. A project that remembered
    // its initiative by position would find police applied there and be offered; one that looks it
    // up by ident still finds wells unapplied.
    rig.Get("police").Apply(region, rig.card, 1, false);
    EXPECT_EQ(offered(), 0U) << "the project asks for its own initiative, not the one now in its place";
    rig.Get("wells").Apply(region, rig.card, 1, false);
    EXPECT_GT(offered(), 0U);

    // Another card joined in its place answers from then on.
    ui::TechCard other(*rig.projects.fixture.world);
    korvun::engine::CSVContainer again(CardRig::Quoted(kInitiatives), "other initiatives", true, 0);
    other.InitFromSheet(again, *rig.projects.fixture.world->launchdata);
    // The latest join wins. Wells is still applied on the first card at this point, so a project
    // that went on asking that card would be offered.
    other.JoinProjects(*rig.projects.projects);
    EXPECT_EQ(offered(), 0U) << "the other card has not applied the initiative";
}

TEST(CardProjectInitiatives, EachTurnStartsProjectsByTheCardAsItStandsThatTurn)
{
    JoinedRig rig;
    WorldSimulation& region = *rig.projects.fixture.world->simulation;
    projects::ZoneActions& zoneProjects = *rig.projects.projects;
    rig.OnlyTheWellNeedingWells();
    // Each turn's pass reads the card's flags once; the count of zones building the well after each turn.
    const auto turn = [&rig] { return rig.Turn(); };
    const auto cancelEverywhere = [&] {
        for (ZoneController* zone : rig.projects.fixture.world->zones)
            while (!zoneProjects.Of(*zone).active.empty()) {
                // Held as a copy, because cancelling takes the entry out of the list it was read
                // from.
                projects::LocalZoneAction running = zoneProjects.Of(*zone).active.back();
                // The loop ends only because each cancellation shortens the list. If one fails,
                // the assertion leaves the lambda at once instead of looping for ever.
                ASSERT_TRUE(zoneProjects.CancelAction(running, *zone, false));
            }
    };
    EXPECT_EQ(turn(), 0U) << "its initiative is not applied";
    rig.Get("wells").Apply(region, rig.card, 1, false);
    EXPECT_GT(turn(), 0U);
    // Without this the wells already under way would still be counted by the next turn, which has
    // to report zero.
    cancelEverywhere();
    korvun::engine::CSVContainer csv(CardRig::Quoted(kReordered), "reordered initiatives", true, 0);
    rig.card.InitFromSheet(csv, *rig.projects.fixture.world->launchdata);
    EXPECT_EQ(turn(), 0U) << "the card read anew has not applied the initiative";
    rig.Get("wells").Apply(region, rig.card, 1, false);
    EXPECT_GT(turn(), 0U);
}

TEST(CardProjectInitiatives, AProjectRefusedForAnInitiativeOnOneTurnIsAskedAgainOnceTheRefusalChanges)
{
    struct Case {
        const char* name;
        std::function<void(JoinedRig&)> meanwhile; ///< between the turn that refused the well and the next
        bool starts;
    };
    // A refusal may be remembered between turns, and each case changes something it could rest on.
    // Every initiative in techs_required must be applied: with police applied and added to the
    // list, the well still waits for wells.
    const std::vector<Case> cases {
        { "nothing changed", [](JoinedRig&) {}, false },
        { "its initiative applied",
            [](JoinedRig& r) { r.Get("wells").Apply(*r.projects.fixture.world->simulation, r.card, 1, false); }, true },
        { "it needs no initiative any more", [](JoinedRig& r) { r.projects.Project("well").techs_required.clear(); },
            true },
        { "it needs another initiative, applied, as well",
            [](JoinedRig& r) {
                r.Get("police").Apply(*r.projects.fixture.world->simulation, r.card, 1, false);
                r.projects.Project("well").techs_required.push_back("police");
            },
            false },
        { "it names a project no sheet has",
            [](JoinedRig& r) { r.projects.Project("well").actions_required = { "nowhere" }; }, false },
    };
    for (const Case& c : cases) {
        // A new rig for each case, so that neither applied initiatives nor a remembered refusal
        // carry over.
        JoinedRig rig;
        rig.OnlyTheWellNeedingWells();
        test_support::LogCapture log;
        ASSERT_EQ(rig.Turn(), 0U) << c.name << ": its initiative is not applied";
        c.meanwhile(rig);
        EXPECT_EQ(rig.Turn() > 0, c.starts) << c.name;
        // In the last case the well stays refused whether or not its zones are asked again, so the
        // count of starts cannot tell the two apart. The warning can, as it is logged only when
        // the zones are asked. The name is turned into a std::string so that text is compared, not
        // pointers.
        EXPECT_EQ(log.CountContaining("Warning", "actions_required ident 'nowhere' does not exist") > 0,
            std::string(c.name) == "it names a project no sheet has")
            << c.name << ": the zones are asked, and each warns of the name";
    }
}

TEST(CardProjectInitiatives, InitiativesMoveTheProjectsBuilderPoolsBothWays)
{
    JoinedRig rig;
    WorldSimulation& region = *rig.projects.fixture.world->simulation;
    rig.Get("wells").Apply(region, rig.card, 1, false);
    rig.Get("police").Apply(region, rig.card, 1, false);
    EXPECT_EQ(rig.Pool(projects::Builder::Rural), 2);
    EXPECT_EQ(rig.Pool(projects::Builder::Urban), 1);
    // Compares addresses, not contents: the card must write into the projects' own pool, as a copy
    // would drift apart from it.
    EXPECT_EQ(&rig.card.outlets().global_builder_pool(), &rig.projects.projects->global_builder_pool);

    // Undoing wells takes back just its two rural builders, 2 - 2 = 0, and leaves the urban one
    // from police.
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
    // Applied before the join, the reverse of JoinedRig's order. The two rural builders are gained
    // while the card is not yet tied to the projects' pool, so joining has to carry them over.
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

    // Applies the project's effect directly, without a turn or any building time. The count goes
    // to wells because the sheet's parent_tech column names it for this project.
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
    // The test never calls JoinProjects, so AddTo itself has to find the world's projects and join
    // the new card to them.
    ui::TechCard* card = ui::TechCard::AddTo(*rig.fixture.world);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(projects->initiatives, nullptr);
    // The rig brings a card of its own, so a pointer that is merely not null could still be the
    // old one.
    EXPECT_NE(projects->initiatives, &rig.card);
    // Written through the card and read back through the projects, which shows that both use the
    // same storage.
    card->outlets().global_builder_pool()[0] = 3;
    EXPECT_EQ(projects->global_builder_pool[0], 3);
}

TEST(CardProjectInitiatives, EachInitiativeKnowsHowManyZoneProjectsItCanGetOverTheMap)
{
    JoinedRig rig;
    // The availability counts are worked out here, so this has to run before they are read.
    rig.card.PreEvolve(*rig.projects.fixture.world->simulation);
    // Six zones: a well family in each and a pump in the one town; the police post stops at its two starts.
    const std::vector<std::pair<std::string, int32_t>> cases { { "wells", 7 }, { "police", 2 }, { "idle", 0 } };
    for (const auto& [ident, available] : cases)
        EXPECT_EQ(rig.Get(ident).num_actions_available, available) << ident;
}

TEST(CardProjectInitiatives, AnInitiativeSpeedsUpTheZonesWhoseActivePriorityItServes)
{
    struct Case {
        const char* initiative;
        projects::PriorityType active;
        float target;
        float speed;
    };
    // A matching initiative lowers the multiplier from 1 to 1 - 0.75 / target: 0.625 for a target
    // of 2 and 0.8125 for 4, so a larger target gains less. Police serves Security and leaves
    // Water alone. For idle both sides are None, and that match must not count as a priority
    // served.
    const Case cases[] = {
        { "wells", projects::PriorityType::Water, 2.0f, 1.0f - 0.75f / 2.0f },
        { "wells", projects::PriorityType::Water, 4.0f, 1.0f - 0.75f / 4.0f },
        { "police", projects::PriorityType::Water, 2.0f, 1.0f },
        { "idle", projects::PriorityType::None, 2.0f, 1.0f },
    };
    for (const Case& c : cases) {
        JoinedRig rig;
        projects::LocalActions& alpha = rig.projects.Local("Alpha");
        projects::ZoneActionPriority& active = *alpha.GetPriorityByType(c.active);
        active.target = c.target;
        // Starts at 1 so that the value read after Apply is the initiative's effect alone.
        active.speed_mult = 1.0f;
        alpha.active_priority = &active;
        // Bravo asks for water too but has not made it its active priority.
        projects::ZoneActionPriority& waiting = rig.projects.Local("Bravo").priority_water;
        waiting.target = c.target;
        waiting.speed_mult = 1.0f;

        rig.card.Apply(rig.Get(c.initiative), 1, true, false, false);
        EXPECT_FLOAT_EQ(active.speed_mult, c.speed) << c.initiative << " target " << c.target;
        EXPECT_FLOAT_EQ(waiting.speed_mult, 1.0f) << c.initiative;
    }
}

} // namespace
} // namespace korvun::game::test
