/*
 * Checks the card as a whole: which sheet rows become initiatives, how they are looked up, how
 * prerequisites open them, how they are bought, drawn or funded, and how the card is saved and
 * loaded. A rig turns a small sheet into a card, a test acts through the card, and then it reads
 * the initiatives and the region the card changed. The tabs keep initiatives in grid order, while
 * the lookup finds them by ident and the history keeps the order in which they were applied. A
 * save holds state and not the rows, so a loading card must first be built from a sheet.
 */
#include "game/initiatives/TechCard.h"
#include "tests/game/initiatives/CardRig.h"

#include "game/app/tables/Partner.h"

#include "customscenarios/Scenario.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using test::CardRig;
using Tab = ui::TechCard::Tab;
using Refusal = ui::TechCard::Refusal;

// One row of the filter table: the cells to try, and whether the initiative is on the card
// afterwards.
struct Filter {
    const char* name;
    const char* row; ///< The cells level, partner, campaign_force and force_hide of the row.
    bool kept;
};

// Names match in any case and a leading ! excludes. The two lists treat exclusions differently: a
// level cell with one excluded map keeps the row on other maps, but two exclusions with nothing
// included drop it everywhere, whereas two excluded governors still leave it for the rest.
TEST(TechCardTest, TheMapAndGovernorListsDecideWhichRowsAGameKeeps)
{
    // The launch is the FloodPlains map with the civil servant as governor.
    const std::vector<Filter> cases {
        { "no lists", R"("","","",false)", true },
        { "only this map excluded", R"("!FLOODPLAINS","","",false)", false },
        { "only another map excluded", R"("!KHOST","","",false)", true },
        { "two other maps excluded and nothing included", R"("!KHOST,!DESERT","","",false)", false },
        { "this map named in other letters", R"("floodplains","","",false)", true },
        { "all maps", R"("all","","",false)", true },
        { "another map only", R"("KHOST","","",false)", false },
        { "this governor excluded", R"("","!civilservant","",false)", false },
        { "two other governors excluded", R"("","!general !warlord","",false)", true },
        { "another governor only", R"("","GENERAL","",false)", false },
        { "this governor named", R"("","CivilServant","",false)", true },
        { "hidden from every game", R"("","","",true)", false },
        { "a campaign's own initiative", R"("","","exclusive_enable",false)", false },
        { "enabled for campaigns but this is none", R"("","","enable",false)", true },
    };
    for (const Filter& c : cases) {
        SCOPED_TRACE(c.name);
        CardRig rig;
        // Chosen before Load, because the rows are filtered while the sheet is read.
        rig.launch->partner = &Partner::CivilServant();
        rig.Load("ident,tab_classification,level,partner,campaign_force,force_hide\nwells,Civilian,"
            + std::string(c.row) + "\n");
        EXPECT_EQ(rig.card.Find("wells") != nullptr, c.kept);
    }
}

// The tab and the lookup treat a repeated ident differently: the tab holds both rows, the lookup
// just the later one. The disabled row, the row with no ident and the perktechrand row reach
// neither.
TEST(TechCardTest, RowsFillTheirTabsInGridOrderAndTheLookupInSheetOrder)
{
    CardRig rig("ident,tab_classification,grid_location,disabled,sub_classification\n"
                "roads,Civilian,3,false,\n"
                "wells,Civilian,1,false,\n"
                "audits,Government,0,false,\n"
                "retired,Civilian,2,true,\n"
                "lucky,Government,1,false,perktechrand\n"
                ",Civilian,4,false,\n"
                "wells,Civilian,5,false,\n");
    const ui::TechCard::TechTab& civilian = rig.card.GetTab(Tab::Civilian);
    // The roads at grid place 3 and the two wells rows at 1 and 5 remain, so the order is 1, 3, 5
    // although the sheet lists the roads first.
    ASSERT_EQ(civilian.techs.size(), 3u);
    EXPECT_EQ(civilian.techs[0]->ident, "wells");
    EXPECT_EQ(civilian.techs[1]->ident, "roads");
    EXPECT_EQ(civilian.techs[2]->ident, "wells");
    // The later row of a repeated ident is the one every lookup sees, in the earlier one's place.
    ASSERT_EQ(rig.card.Lookup().size(), 3u);
    // The lookup runs roads, wells, audits. The second wells row takes over index 1, where the
    // first one stood, instead of being added at the end.
    EXPECT_EQ(rig.card.Lookup()[1], civilian.techs[2]);
    EXPECT_EQ(rig.card.Find("wells")->grid_location, 5);
    EXPECT_EQ(rig.card.Find("lucky"), nullptr);
    EXPECT_EQ(rig.card.Find("retired"), nullptr);
    EXPECT_EQ(rig.card.GetTab(Tab::Government).techs.size(), 1u);
}

// A row counts when either manpower change is above 0, so the guards with -1 are left out. When an
// ident is repeated the later row decides: the first wells row trains one, but its replacement
// trains none.
TEST(TechCardTest, TheSoldiersAreTheInitiativesThatTrainEitherPartyInSheetOrderOfEachReading)
{
    struct Reading {
        const char* name;
        std::string rows; ///< Under the header ident, tab_classification, nat_manpower_change, int_manpower_change.
        std::vector<std::string> soldiers;
    };
    const std::vector<Reading> readings {
        { "either party, in sheet order", "militia,Military,2,0\nwells,Civilian,0,0\ncoalition,Military,0,1\n",
            { "militia", "coalition" } },
        { "a later reading lists only its own", "coalition,Military,0,1\nroads,Civilian,0,0\n", { "coalition" } },
        { "a later row of an ident takes the earlier one's place",
            "wells,Civilian,1,0\nroads,Civilian,0,0\n"
            "wells,Civilian,0,0\nmilitia,Military,3,0\n",
            { "militia" } },
        { "a row that trains none", "wells,Civilian,0,0\nguards,Military,-1,0\n", {} },
    };
    // The same rig serves all readings, so soldiers left over from an earlier sheet would show up
    // in the next list.
    CardRig rig;
    for (const Reading& reading : readings) {
        SCOPED_TRACE(reading.name);
        rig.Load("ident,tab_classification,nat_manpower_change,int_manpower_change\n" + reading.rows);
        std::vector<std::string> soldiers;
        for (const Tech* tech : rig.card.Soldiers()) {
            soldiers.push_back(tech->ident);
            // The list must point at the card's current initiatives, not at a row that a later one
            // replaced.
            EXPECT_EQ(rig.card.Find(tech->ident), tech) << "each is the initiative the card's lookup finds";
        }
        EXPECT_EQ(soldiers, reading.soldiers);
    }
}

// The roads name the wells, which come later in the sheet, so prerequisites can be resolved only
// after the rows have been read. The cells may separate idents by commas or by spaces.
TEST(TechCardTest, PrerequisitesResolveAcrossTheSheetAndDecideWhatCanBeResearched)
{
    CardRig rig("ident,tab_classification,required_initiatives_and,required_initiatives_or\n"
                "roads,Civilian,wells,\n"
                "wells,Civilian,,\n"
                "bridges,Civilian,\"roads,missing\",\n"
                "ferries,Civilian,,missing wells\n");
    EXPECT_FALSE(rig.Get("roads").can_be_researched);
    EXPECT_TRUE(rig.Get("wells").can_be_researched);
    EXPECT_FALSE(rig.Get("ferries").can_be_researched);
    // An ident that is not in the sheet keeps its place in the list as a null pointer, so code
    // that walks the list has to allow for one.
    ASSERT_EQ(rig.Get("bridges").required_initiatives_and_techs.size(), 2u);
    EXPECT_EQ(rig.Get("bridges").required_initiatives_and_techs[1], nullptr);
    rig.card.Apply(rig.Get("wells"), 1, true, false, false);
    EXPECT_TRUE(rig.Get("roads").can_be_researched);
    // One applied initiative satisfies the "or" list, even with an unknown ident beside it.
    EXPECT_TRUE(rig.Get("ferries").can_be_researched);
    rig.card.Apply(rig.Get("roads"), 1, true, false, false);
    // The "and" list needs all its entries, and the unknown one can't be applied, so the bridges
    // stay closed for good.
    EXPECT_FALSE(rig.Get("bridges").can_be_researched);
}

TEST(TechCardTest, UnknownIdentsAnswerNothingAndSayWhy)
{
    CardRig rig("ident,tab_classification\nwells,Civilian\n");
    test_support::LogCapture log;
    EXPECT_FALSE(rig.card.IsApplied("dams"));
    EXPECT_TRUE(log.Contains("Warning", "Can't determine whether tech 'dams' is applied, tech does not exist."));
    rig.card.PadlockTech("dams", true);
    EXPECT_TRUE(
        log.Contains("Info", "Cannot padlock tech 'dams' to True, tech does not exist. Tech may have been disabled"));
    // The callback runs when the ident is found and not otherwise, so two lookups with one hit
    // leave the counter at 1.
    int ran = 0;
    EXPECT_EQ(rig.card.Find("dams", [&](Tech&) { ++ran; }), nullptr);
    EXPECT_EQ(rig.card.Find("wells", [&](Tech&) { ++ran; }), rig.card.Find("wells"));
    EXPECT_EQ(ran, 1);
}

// Four idents are released by name. The garrisons show that other padlocked rows of the same tab
// stay locked.
TEST(TechCardTest, OpeningTheMilitaryTabLiftsItsFourPadlocks)
{
    CardRig rig("ident,tab_classification,padlock\n"
                "deploy_us_soldiers_1,Military,true\n"
                "deploy_national_soldiers_1,Military,true\n"
                "coalition_replacement_1,Military,true\n"
                "national_replacement_1,Military,true\n"
                "garrisons,Military,true\n");
    rig.card.UnlockMillitaryTechs();
    for (const char* ident :
        { "deploy_us_soldiers_1", "deploy_national_soldiers_1", "coalition_replacement_1", "national_replacement_1" })
        EXPECT_FALSE(rig.Get(ident).padlock) << ident;
    EXPECT_TRUE(rig.Get("garrisons").padlock);
}

// Fills the card with different kinds of state, loads it into a second card and saves that one
// again. Equal bytes show that nothing was lost or reordered on the way, including fields the
// checks in between do not name.
TEST(TechCardTest, TheChapterSavesLoadsAndSavesTheSameBytes)
{
    using korvun::engine::LoadContext;
    using korvun::engine::SaveContext;
    const std::string sheet = "ident,tab_classification,init_group_1,category,dollar_cost_to_do\n"
                              "wells,Civilian,services,water,4\n"
                              "audits,Government,,anticorruption,5\n"
                              "roads,Civilian,development,minor_roads,6\n";
    CardRig rig(sheet);
    rig.card.expensive_techs.insert(ui::TechCard::Category::water);
    // The roads are applied before the wells, so the wells must come back as the last applied
    // initiative.
    rig.card.Apply(rig.Get("roads"), 1, true, true, false);
    rig.card.Apply(rig.Get("wells"), 1, true, true, false);
    rig.Get("audits").dollar_cost_discount = 2.0f;
    rig.Get("audits").padlock = true;
    SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    rig.card.Serialize(save, save.phase);
    const std::vector<uint8_t> first = save.ToFileBytes();

    // Built from the same sheet, since the chapter brings state for initiatives that are already
    // on the card.
    CardRig again(sheet);
    LoadContext load(save);
    const auto read = korvun::engine::Context::RunPass([&] { again.card.Serialize(load, load.phase); });
    ASSERT_FALSE(read.HasError()) << read.ErrorText();
    EXPECT_TRUE(again.card.IsApplied("wells"));
    EXPECT_TRUE(again.Get("audits").padlock);
    ASSERT_EQ(again.card.history.size(), 2u);
    // Compares addresses, so the loaded history must point at the second card's own initiative.
    EXPECT_EQ(again.card.GetLastAppliedTech(), &again.Get("wells"));
    EXPECT_EQ(again.card.init_group_1.Item("services"), 1);
    EXPECT_EQ(again.card.NumEvolved(Tab::Civilian), 2);
    // The expensive categories' price rise is made again on the sheet's cost.
    EXPECT_FLOAT_EQ(again.Get("wells").dollar_cost_to_do, 4.0f * 1.4f + 5.0f);
    // The first card was saved at the sheet's price of 4, as ScrambleTechs had not run on it, but
    // loading raised the second card's price to 10.6. The price and the category set are put back
    // so that the second save starts from the same state.
    again.card.expensive_techs.clear();
    again.Get("wells").dollar_cost_to_do = 4.0f;
    again.card.expensive_techs.insert(ui::TechCard::Category::water);
    SaveContext resaved(korvun::engine::CurrentSerializationVersion, false);
    again.card.Serialize(resaved, resaved.phase);
    EXPECT_EQ(resaved.ToFileBytes(), first);
}

// The ferries were saved between the other two and are missing from the newer sheet. Their record
// must still be read to its end, or the roads after it would load from the wrong place.
TEST(TechCardTest, ASavedInitiativeTheSheetNoLongerHasIsPassedOver)
{
    using korvun::engine::LoadContext;
    using korvun::engine::SaveContext;
    CardRig older("ident,tab_classification\nwells,Civilian\nferries,Civilian\nroads,Civilian\n");
    older.card.Apply(older.Get("ferries"), 1, true, false, false);
    older.card.Apply(older.Get("roads"), 1, true, false, false);
    SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    older.card.Serialize(save, save.phase);

    CardRig newer("ident,tab_classification\nwells,Civilian\nroads,Civilian\n");
    test_support::LogCapture log;
    LoadContext load(save);
    const auto read = korvun::engine::Context::RunPass([&] { newer.card.Serialize(load, load.phase); });
    ASSERT_FALSE(read.HasError()) << read.ErrorText();
    EXPECT_EQ(log.CountContaining("Warning", "Could not deserialize tech 'ferries'"), 1);
    EXPECT_TRUE(newer.card.IsApplied("roads"));
    // The history entry of the missing initiative is dropped with it, so no entry is left without
    // an initiative to point at.
    ASSERT_EQ(newer.card.history.size(), 1u);
    EXPECT_EQ(newer.card.history[0].tech, &newer.Get("roads"));
}

// One attempt to buy: the money held beforehand and the answer expected.
struct Purchase {
    const char* name;
    const char* ident;
    float money;
    Refusal refusal;
};

// The rows other than "unaffordable" hold at least the price, so a lack of money can't be the
// cause of their refusals. The last row has exactly 4 for a price of 4, which must be enough.
TEST(TechCardTest, APurchaseIsRefusedWithItsReasonAndChargesNothingThen)
{
    const std::vector<Purchase> cases {
        { "unknown", "dams", 50.0f, Refusal::Unknown },
        { "padlocked", "garrisons", 50.0f, Refusal::Padlocked },
        { "prerequisites", "roads", 50.0f, Refusal::Prerequisites },
        { "unaffordable", "wells", 3.0f, Refusal::Unaffordable },
        { "bought", "wells", 4.0f, Refusal::None },
    };
    for (const Purchase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new card for each attempt, so that the wells are not yet applied when the roads are
        // tried.
        CardRig rig("ident,tab_classification,dollar_cost_to_do,padlock,required_initiatives_and\n"
                    "wells,Civilian,4,false,\n"
                    "roads,Civilian,6,false,wells\n"
                    "garrisons,Military,7,true,\n");
        rig.region().dollar_currency = c.money;
        EXPECT_EQ(rig.card.Buy(c.ident), c.refusal);
        // Wells is the one initiative these cases can buy, so the 4 is its price. After a refusal
        // the money is untouched.
        EXPECT_FLOAT_EQ(rig.region().dollar_currency, c.refusal == Refusal::None ? c.money - 4.0f : c.money);
        EXPECT_EQ(rig.card.NumApplied(), c.refusal == Refusal::None ? 1 : 0);
    }
    CardRig rig("ident,tab_classification,dollar_cost_to_do\nwells,Civilian,4\n");
    // Leaves 6 after the first purchase, so the second refusal is about the initiative being
    // applied and not about running short.
    rig.region().dollar_currency = 10.0f;
    ASSERT_EQ(rig.card.Buy("wells"), Refusal::None);
    EXPECT_EQ(rig.card.Buy("wells"), Refusal::AlreadyApplied);
}

// Buying either one padlocks it and opens the other. The withdrawal has a negative cost, so buying
// it pays out, and it also undoes the bank so that the pair can start again.
TEST(TechCardTest, TheBankAndTheWithdrawalTakeTurns)
{
    CardRig rig("ident,tab_classification,dollar_cost_to_do,build_points_change,padlock\n"
                "billionaire_bank,Government,6,0.5,false\n"
                "billionaire_withdraw,Government,-8,0,true\n");
    rig.region().dollar_currency = 10.0f;
    // Keeps both prices at the sheet's figures; otherwise the bank purchase could change what the
    // withdrawal pays.
    rig.region().disable_inflation = true;
    const float points = rig.region().build_points;
    ASSERT_EQ(rig.card.Buy("billionaire_bank"), Refusal::None);
    EXPECT_TRUE(rig.Get("billionaire_bank").padlock);
    EXPECT_FALSE(rig.Get("billionaire_withdraw").padlock);
    ASSERT_EQ(rig.card.Buy("billionaire_withdraw"), Refusal::None);
    EXPECT_FLOAT_EQ(rig.region().dollar_currency, 10.0f - 6.0f + 8.0f);
    EXPECT_FALSE(rig.Get("billionaire_bank").is_applied);
    // The bank gave 0.5 build points when it was applied, and undoing it takes them back.
    EXPECT_FLOAT_EQ(rig.region().build_points, points);
    EXPECT_FALSE(rig.Get("billionaire_bank").padlock);
    EXPECT_TRUE(rig.Get("billionaire_withdraw").padlock);
}

} // namespace
} // namespace korvun::game

namespace korvun::game {
namespace {

// One row stands for each reason to be left out of the draw: the dams are too dear, the next is
// padlocked, the roads lack their prerequisite and the audits are in another tab. The draw is
// random, so a case with two possible results accepts either.
TEST(TechCardTest, ARandomApplicationDrawsOnlyAnOpenAffordableInitiativeOfTheTabs)
{
    struct Case {
        const char* name;
        const char* candidate; ///< The row that is the only one to qualify, or none.
        // When set, the rows' mutation_chance weights the draw, so the dams with 0 can't come up
        // even though they cost nothing in a free draw.
        bool useMutationChance;
        bool isFree;
    };
    const std::vector<Case> cases {
        { "only the affordable open one", "wells", false, false },
        { "a free draw may take the dear one too", nullptr, false, true },
        { "mutation weights leave out a weight of 0", "wells", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::CardRig rig(
            "ident,tab_classification,dollar_cost_to_do,padlock,required_initiatives_and,mutation_chance\n"
            "wells,Civilian,4,false,,1\n"
            "dams,Civilian,40,false,,0\n"
            "locked,Civilian,1,true,,1\n"
            "roads,Civilian,1,false,wells,1\n"
            "audits,Government,1,false,,1\n");
        rig.region().dollar_currency = 10.0f;
        ui::TechCard::Tech* applied
            = rig.card.ApplyRandomTechFromTab({ ui::TechCard::Tab::Civilian }, c.useMutationChance, c.isFree, false);
        ASSERT_NE(applied, nullptr);
        if (c.candidate != nullptr)
            EXPECT_EQ(applied->ident, c.candidate);
        else
            EXPECT_TRUE(applied->ident == "wells" || applied->ident == "dams");
        EXPECT_TRUE(applied->is_applied);
        // A paid draw takes the price of the wells, 10 - 4 = 6, and a free one leaves the money
        // alone.
        EXPECT_FLOAT_EQ(rig.region().dollar_currency, c.isFree ? 10.0f : 6.0f);
        EXPECT_EQ(rig.card.history.size(), 1u);
    }
    test::CardRig none("ident,tab_classification,dollar_cost_to_do\nwells,Civilian,40\n");
    none.region().dollar_currency = 10.0f;
    // Nothing to draw is answered with null: first because the only row costs more than the money
    // held, then because the tab is empty, which a free draw does not help.
    EXPECT_EQ(none.card.ApplyRandomTechFromTab({ ui::TechCard::Tab::Civilian }, false, false, false), nullptr);
    EXPECT_EQ(none.card.ApplyRandomTechFromTab({ ui::TechCard::Tab::Military }, false, true, false), nullptr);
}

} // namespace
} // namespace korvun::game

namespace korvun::game {
namespace {

// Funding before the game skips the price and the recent count but keeps the other effects, here
// the visual change and the inflation.
TEST(TechCardTest, PreAppliedInitiativesAreFreeAndLeaveTheRecentCountsAlone)
{
    test::CardRig rig("ident,tab_classification,dollar_cost_to_do,preevolve,category,visual_pro_gov\n"
                      "wells,Civilian,4,true,water,0.5\nroads,Civilian,6,false,minor_roads,0\n");
    WorldSimulation& region = rig.region();
    region.dollar_currency = 10.0f;
    region.recent_num_civ_tech = 0.5f;
    // The starting value is kept because the check is about the change and not about what the
    // region begins with.
    const float seen = region.visual_pro_gov;
    rig.card.expensive_techs.insert(ui::TechCard::Category::minor_roads);
    rig.card.PreEvolve(region);
    EXPECT_TRUE(rig.Get("wells").is_applied);
    EXPECT_FLOAT_EQ(region.dollar_currency, 10.0f);
    EXPECT_FLOAT_EQ(region.recent_num_civ_tech, 0.5f);
    EXPECT_FLOAT_EQ(region.visual_pro_gov, seen + 0.5f);
    EXPECT_GT(region.civ_temp_inflation, 0.0f) << "a pre-applied initiative still adds its inflation";
    // The second phase makes the price rise for the expensive category, 6 * 1.4 + 5 = 13.4, and
    // clears the recent civilian count that PreEvolve left at 0.5.
    rig.card.Setup(region, *rig.clock.world, LoadPhase::Secondary);
    EXPECT_FLOAT_EQ(rig.Get("roads").dollar_cost_to_do, 6.0f * 1.4f + 5.0f);
    // A new game starts with no recent civilian purchases, whatever the set-up funded.
    EXPECT_FLOAT_EQ(region.recent_num_civ_tech, 0.0f);
    test_support::LogCapture log;
    // The preevolve mark stays set after it has been used, so a repeated set-up meets it again and
    // warns instead of applying the wells twice.
    rig.card.Setup(region, *rig.clock.world, LoadPhase::Secondary);
    EXPECT_TRUE(log.Contains("Warning", "Tech 'wells' preevolve is true, but the tech has already been applied!"));
}

} // namespace
} // namespace korvun::game

namespace korvun::game {
namespace {

// Writes a chapter by hand with one bad count, so the reader meets a value that a normal save
// would not hold.
TEST(TechCardTest, AChapterWithANegativeCountIsRefusedWithWhatItCounts)
{
    using korvun::engine::LoadContext;
    using korvun::engine::SaveContext;
    struct Case {
        const char* name;
        int32_t tabs;
        int32_t initiatives;
        const char* cause;
    };
    const std::vector<Case> cases {
        { "tabs", -1, 0, "a negative tab count" },
        { "initiatives", 4, -3, "a negative initiative count" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveContext save(korvun::engine::CurrentSerializationVersion, false);
        save.Chapter("TechCard");
        int32_t evolved = 0, devolved = 0, seed = -1, tabs = c.tabs, initiatives = c.initiatives;
        korvun::engine::CountSet<std::string> groups;
        // These values must stand in the order in which the card reads them; if Serialize changes
        // its layout, this has to follow, or the test fails on some other value.
        save.Serialize(evolved).Serialize(devolved).Serialize(groups).Serialize(seed).Serialize(tabs);
        // With a tab count of -1 nothing is written here, and the reader has to stop at the count.
        // With 4 it finds a pair for each tab and goes on to the initiative count.
        for (int32_t i = 0; i < c.tabs; ++i)
            save.Serialize(evolved).Serialize(devolved);
        save.Serialize(initiatives);
        CardRig rig("ident,tab_classification\nwells,Civilian\n");
        LoadContext load(save);
        const auto read = korvun::engine::Context::RunPass([&] { rig.card.Serialize(load, load.phase); });
        ASSERT_TRUE(read.HasError());
        // The cause has to name the count that was wrong, so a failure for some other reason does
        // not pass.
        EXPECT_NE(read.ErrorText().find(c.cause), std::string::npos) << read.ErrorText();
        EXPECT_FALSE(rig.card.IsApplied("wells"));
    }
}

} // namespace
} // namespace korvun::game

namespace korvun::game {
namespace {

// The same scenario is read with its sheet and then without it. A missing file must give an empty
// card and one error that names the path, and not the initiatives of the standard game.
TEST(TechCardTest, ACustomScenarioBringsItsOwnInitiativesOrAnEmptyCardWithTheReason)
{
    const test_support::TempFolder folder("initiative-lab");
    auto scenario = std::make_shared<com::korvunworks::foundation::Scenario>();
    scenario->path = folder.Path().string();
    scenario->meta.hasInitiativeLab = true;
    const std::string techs = (folder.Path() / "techs.csv").string();
    // The file is written in the first round and removed in the second, so the order of the two
    // values matters.
    for (const bool present : { true, false }) {
        SCOPED_TRACE(present ? "with its sheet" : "without it");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before the card reads it.
        if (present)
            std::ofstream(techs, std::ios::binary) << test::CardRig::Quoted(
                "ident,tab_classification,dollar_cost_to_do\nlab_wells,Civilian,3\nlab_audits,Government,2\n");
        else
            std::filesystem::remove(techs);
        test::CardRig rig;
        rig.launch->scenario = scenario;
        rig.launch->initiatives_sheet = techs;
        test_support::LogCapture log;
        // The scenario and the sheet path are set on the launch first, since this call takes them
        // from there.
        rig.card.InitWithLauncher(*rig.launch);
        EXPECT_EQ(rig.card.Lookup().size(), present ? 2u : 0u);
        if (present) {
            EXPECT_EQ(rig.card.GetTab(ui::TechCard::Tab::Civilian).techs.at(0)->ident, "lab_wells");
        }
        EXPECT_EQ(log.CountContaining("Error", "with file path: '" + techs + "'"), present ? 0 : 1);
    }
}

} // namespace
} // namespace korvun::game
