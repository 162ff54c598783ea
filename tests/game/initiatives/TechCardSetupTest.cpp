/*
 * Checks how the start of a game reshapes the initiatives read from the sheet, by governor,
 * advisors, map, difficulty and region flags. A test first fills in the launch and the region,
 * then runs the card's Setup, then reads the changed costs, discounts, padlocks and applied marks.
 * The order matters, because Setup reads those choices while it runs. Most rows cost 10, so an
 * expected cost shows the rule's change directly: 13 is a rise of 3.
 */
#include "game/initiatives/TechCard.h"
#include "tests/game/initiatives/CardRig.h"

#include "game/app/tables/Partner.h"
#include "game/world/LaunchQueries.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::CardRig;
using HexType = com::korvunworks::foundation::HexBackground::Type;

/// The initiatives the set-up rules name, each at a cost of 10 unless the row says otherwise.
const std::string kSheet
    = "ident,tab_classification,dollar_cost_to_do,int_manpower_change,category,required_initiatives_and\n"
      "airstrikes,Military,10,0,airstrikes,\n"
      "surveillance_drones,Military,10,0,,\n"
      "deploy_us_soldiers_1,Military,10,1,,\n"
      "deploy_national_soldiers_1,Military,10,0,,\n"
      "deploy_coalition_soldiers_3,Military,10,1,,\n"
      "national_replacement_1,Military,10,0,,\n"
      "cut_corners,Military,10,0,,deploy_us_soldiers_1\n"
      "billionaire_no_intel_bribe,Government,10,0,,\n"
      "district_representatives,Government,10,0,,\n"
      "local_militia,Government,10,0,,\n"
      "local_police_recruitment,Government,10,0,,\n"
      "local_police_expansion,Government,10,0,,\n"
      "anti-corruption_1,Government,10,0,anticorruption,\n"
      "anti-corruption_2,Government,10,0,anticorruption,\n"
      "anti-corruption_3,Government,10,0,anticorruption,\n"
      "school_supplies,Civilian,10,0,education,\n"
      "literacy_drive,Civilian,10,0,education,\n"
      "dirt_roads_1,Civilian,10,0,minor_roads,\n";

// Holds a card built from kSheet with the governor, advisors and difficulty already chosen, but
// not yet set up. A test can therefore still change region flags before it calls Start.
struct SetupRig {
    SetupRig(const Partner* governor, int32_t difficulty, std::initializer_list<const char*> advisors)
        : rig(kSheet)
    {
        rig.launch->partner = governor;
        // Advisors are given by name and stored by ordinal, so the test does not depend on their
        // order in the staff table.
        for (const char* advisor : advisors)
            rig.launch->staff.Add(launch_queries::StaffOrdinal(advisor));
        rig.region().difficulty = difficulty;
    }
    // Runs the two phases in the order of a new game. The first makes choices such as which
    // initiatives to fund, and the second applies the funded ones, so stopping after the first
    // would leave them marked but not applied.
    void Start()
    {
        rig.card.Setup(rig.region(), *rig.clock.world, LoadPhase::SpawningPrimary);
        rig.card.Setup(rig.region(), *rig.clock.world, LoadPhase::Secondary);
    }
    float Cost(const char* ident) { return rig.Get(ident).dollar_cost_to_do; }
    CardRig rig;
};

// Difficulty runs from 0 for casual to 3 for megabrutal, and some rules depend on it: the
// billionaire's bribe row costs 13 at 3 but 9 at 0.
TEST(TechCardSetupTest, EachGovernorReshapesTheInitiativesOfItsGame)
{
    struct Case {
        const char* name;
        const Partner* governor;
        int32_t difficulty;
        std::function<void(SetupRig&)> check;
    };
    const std::vector<Case> cases {
        { "tank commander, normal", &Partner::TankCommander(), 1,
            [](SetupRig& s) {
                EXPECT_FLOAT_EQ(s.Cost("airstrikes"), 13.0f);
                EXPECT_FLOAT_EQ(s.Cost("dirt_roads_1"), 8.0f);
                const Tech& coalition = s.rig.Get("deploy_us_soldiers_1");
                EXPECT_EQ(coalition.give_attachments, Tech::AttachmentType::Tank);
                // The coalition's soldiers get the blue hex and the Int icon, the national ones
                // the plain pair, so mixing up the two parties fails here.
                EXPECT_EQ(coalition.hex_style, HexType::governor_hex_blue);
                EXPECT_EQ(coalition.tech_icon, "techicons/military_tankInt");
                // A result of 0 from rfind with position 0 means that the text starts with this
                // phrase.
                EXPECT_EQ(coalition.flavour.rfind("Request temporary deployment", 0), 0u);
                const Tech& national = s.rig.Get("deploy_national_soldiers_1");
                EXPECT_EQ(national.hex_style, HexType::governor_hex);
                EXPECT_EQ(national.tech_icon, "techicons/military_tank");
            } },
        { "billionaire, megabrutal", &Partner::Billionaire(), 3,
            [](SetupRig& s) {
                EXPECT_FLOAT_EQ(s.Cost("billionaire_no_intel_bribe"), 13.0f);
                EXPECT_FLOAT_EQ(s.Cost("deploy_us_soldiers_1"), 12.0f);
                // The governor's rules change the displayed name as well as the numbers, while the
                // ident used for the lookup stays the same.
                EXPECT_EQ(s.rig.Get("deploy_coalition_soldiers_3").name, "Deploy Coalition Facilitator 3");
                EXPECT_FLOAT_EQ(s.rig.Get("deploy_coalition_soldiers_3").base_corruption_change, 0.08f);
            } },
        { "billionaire, casual", &Partner::Billionaire(), 0,
            [](SetupRig& s) { EXPECT_FLOAT_EQ(s.Cost("billionaire_no_intel_bribe"), 9.0f); } },
        { "development director, brutal", &Partner::DevelopmentDirector(), 2,
            [](SetupRig& s) {
                // Two deployment rows that both start at 10 end at 18 and 15, so the rise is not
                // one flat amount for all deployments.
                EXPECT_FLOAT_EQ(s.Cost("deploy_coalition_soldiers_3"), 18.0f);
                EXPECT_FLOAT_EQ(s.Cost("deploy_us_soldiers_1"), 15.0f);
                EXPECT_FLOAT_EQ(s.Cost("dirt_roads_1"), 9.0f);
            } },
        { "general", &Partner::General(), 1,
            [](SetupRig& s) { EXPECT_FLOAT_EQ(s.Cost("district_representatives"), 12.0f); } },
        { "smuggler", &Partner::Smuggler(), 1,
            [](SetupRig& s) {
                EXPECT_FLOAT_EQ(s.Cost("anti-corruption_2"), 13.0f);
                // Without advisors the prerequisite from the sheet stays; the advisor test below
                // shows the same governor losing it.
                EXPECT_TRUE(s.rig.Get("cut_corners").DependsOn(&s.rig.Get("deploy_us_soldiers_1")));
            } },
        { "warlord", &Partner::Warlord(), 1,
            [](SetupRig& s) {
                EXPECT_FLOAT_EQ(s.Cost("national_replacement_1"), 0.0f);
                EXPECT_FLOAT_EQ(s.Cost("local_police_recruitment"), 15.0f);
                // Being applied, and not merely marked, needs the second phase of Start.
                EXPECT_TRUE(s.rig.Get("local_militia").is_applied) << "funded from the start";
            } },
        { "civil servant", &Partner::CivilServant(), 1,
            [](SetupRig& s) {
                // The baseline: under this governor on Normal, every row of the sheet must keep
                // its cost of 10.
                for (const Tech* tech : s.rig.card.Lookup())
                    EXPECT_FLOAT_EQ(tech->dollar_cost_to_do, 10.0f) << tech->ident;
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig for each case, because Setup changes the initiatives in place and a second
        // governor would add to the first one's changes.
        SetupRig s(c.governor, c.difficulty, {});
        s.Start();
        c.check(s);
    }
}

TEST(TechCardSetupTest, ARuleOnAnInitiativeTheMapLacksIsSkippedWithOneLine)
{
    SetupRig s(&Partner::Warlord(), 1, {});
    // Has to be in place before Start, or the line logged during set-up would be missed.
    test_support::LogCapture log;
    s.Start();
    // The sheet has national_replacement_1 but no 5. The missing one is reported once over both
    // phases, and the rule still reaches the row that exists.
    EXPECT_EQ(log.CountContaining("Info", "Tech with ident national_replacement_5 not found"), 1);
    EXPECT_FLOAT_EQ(s.Cost("national_replacement_1"), 0.0f);
}

TEST(TechCardSetupTest, AdvisorsDiscountAndDropAPrerequisite)
{
    SetupRig s(&Partner::Smuggler(), 1, { "Instructor", "AttorneyGeneral", "CivilEngineer" });
    s.Start();
    EXPECT_FALSE(s.rig.Get("cut_corners").DependsOn(&s.rig.Get("deploy_us_soldiers_1")));
    // Advisors fill the separate discount field and leave dollar_cost_to_do for the governor's
    // rules; GetCostToDo brings the two together.
    EXPECT_FLOAT_EQ(s.rig.Get("local_militia").dollar_cost_discount, 1.0f);
    EXPECT_FLOAT_EQ(s.rig.Get("local_police_recruitment").dollar_cost_discount, 3.0f);
    EXPECT_FLOAT_EQ(s.rig.Get("local_police_expansion").dollar_cost_discount, 5.0f);
    EXPECT_FLOAT_EQ(s.rig.Get("dirt_roads_1").dollar_cost_discount, 2.0f);
}

// The flags must be set before Start. They touch different fields: locks set the padlock, the
// education flag lowers the corruption change, and the team count applies initiatives.
TEST(TechCardSetupTest, PerkAndMapFlagsLockCleanAndFundInitiatives)
{
    SetupRig s(&Partner::CivilServant(), 1, {});
    WorldSimulation& region = s.rig.region();
    region.lock_air_initiatives = true;
    region.lock_security_initiatives = true;
    region.edu_removes_corruption = true;
    region.preevolve_ac_teams = 2;
    test_support::LogCapture log;
    s.Start();
    EXPECT_TRUE(s.rig.Get("airstrikes").padlock);
    // This row has no category in the sheet, so the air lock must find it by something other than
    // the airstrikes category.
    EXPECT_TRUE(s.rig.Get("surveillance_drones").padlock);
    EXPECT_TRUE(s.rig.Get("local_police_expansion").padlock);
    EXPECT_FLOAT_EQ(s.rig.Get("literacy_drive").base_corruption_change, -0.075f);
    EXPECT_FLOAT_EQ(s.rig.Get("school_supplies").base_corruption_change, -0.075f);
    // The education rule also names an ident that this sheet lacks, which is logged and passed
    // over while the other two rows are changed.
    EXPECT_EQ(log.CountContaining("Info", "Tech with ident school_regeneration not found"), 1);
    EXPECT_TRUE(s.rig.Get("anti-corruption_1").is_applied);
    EXPECT_TRUE(s.rig.Get("anti-corruption_2").is_applied);
    // With a count of 2 the first two teams are applied in number order, and the third stays open.
    EXPECT_FALSE(s.rig.Get("anti-corruption_3").is_applied);
    EXPECT_FLOAT_EQ(region.recent_num_civ_tech, 0.0f);
}

// The rise of 2 needs both the dam map and a difficulty of at least 2; the first and last cases
// each miss one of these.
TEST(TechCardSetupTest, TheAzureDamsRestorationIsDearerFromBrutalUp)
{
    struct DamCase {
        const char* name;
        const Launcher* map;
        int32_t difficulty;
        float cost;
    };
    const DamCase cases[] = {
        { "the dam map on Normal", &Launcher::AzureDam(), 1, 10.0f },
        { "the dam map on Brutal", &Launcher::AzureDam(), 2, 12.0f },
        { "the dam map on MegaBrutal", &Launcher::AzureDam(), 3, 12.0f },
        { "another map on Brutal", &Launcher::FloodPlains(), 2, 10.0f },
    };
    for (const DamCase& c : cases) {
        SCOPED_TRACE(c.name);
        CardRig rig("ident,tab_classification,dollar_cost_to_do\ndam_start,Civilian,10\n");
        rig.launch->meta = c.map;
        rig.region().difficulty = c.difficulty;
        // The first phase is enough, as the price rise is made there.
        rig.card.Setup(rig.region(), *rig.clock.world, LoadPhase::SpawningPrimary);
        EXPECT_FLOAT_EQ(rig.Get("dam_start").dollar_cost_to_do, c.cost);
    }
}

// Three initiatives are asked for, and three rows can be drawn. The roads are civilian but of the
// minor_roads category, and the laws belong to another tab, so neither may be picked.
TEST(TechCardSetupTest, AMapsFundedCivilianInitiativesFollowTheirPrerequisites)
{
    CardRig rig("ident,tab_classification,category,required_initiatives_and\n"
                "clinics,Civilian,health,\nwells,Civilian,water,\n"
                "hospitals,Civilian,health,clinics\nroads,Civilian,minor_roads,\nlaws,Government,justice,\n");
    rig.region().pre_evolve_civ_initiatives = 3;
    rig.card.Setup(rig.region(), *rig.clock.world, LoadPhase::SpawningPrimary);
    // The request is used up by the set-up, so a later phase cannot fund the same number again.
    EXPECT_EQ(rig.region().pre_evolve_civ_initiatives, 0);
    int32_t funded = 0;
    for (const char* ident : { "clinics", "wells", "hospitals" })
        funded += rig.Get(ident).preevolve ? 1 : 0;
    // The draw is random, so the test gives a range and not an exact number.
    EXPECT_GE(funded, 1);
    EXPECT_LE(funded, 3);
    EXPECT_FALSE(rig.Get("roads").preevolve);
    EXPECT_FALSE(rig.Get("laws").preevolve);
    // Reads as an implication: if the hospitals are funded, the clinics they require must be
    // funded too. Unfunded hospitals satisfy it whatever happened to the clinics.
    EXPECT_TRUE(!rig.Get("hospitals").preevolve || rig.Get("clinics").preevolve);
}

} // namespace
} // namespace korvun::game
