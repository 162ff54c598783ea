/*
 * Saves and loads a group of initiatives and zone projects through real files in a temporary
 * folder, checking both the exact text written and the records read back. The fixture first puts
 * an empty group JSON file in place, and its helpers run Save and Load against that folder. The
 * cases go from an exact sheet through round trips, absent files and columns, and lenient cells to
 * rows and sheets that are refused. Where a load fails, the tests also pin which records the group
 * still holds and how the error text is built.
 */
#include "customscenarios/InitiativeVariables.h"

#include "eng/io/Files.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>

namespace com::korvunworks::foundation {
namespace {

using sources::SpecialOutcome;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The sheet of one initiative as the writer must lay it out: every column of the record, in order.
constexpr std::string_view kTechsHeader
    = R"("name","flavour","tech_icon","tech_overlay","tech_corner","hex_style","dollar_cost_to_do",)"
      R"("support_cost_to_do","padlock","preevolve","global_gov_perception_max",)"
      R"("global_hostile_perception_max","visual_pro_gov","max_generic_builder_change",)"
      R"("max_urban_builder_change","max_rural_builder_change","max_remote_builder_change",)"
      R"("pr_mod_change","build_point_urban_support_change","build_point_rural_support_change",)"
      R"("build_point_remote_support_change","build_points_change","inflation_multiplier_change",)"
      R"("inflation_change_perc","inflation_modifier","inflation_sensitivity",)"
      R"("military_tech_time_discount_change","civilian_tech_time_discount_num_change",)"
      R"("civilian_tech_time_discount_change","base_corruption_change","corruption_increase_mod_change",)"
      R"("corruption_change_perc","num_anti_corrupt_team_change","corruption_reduction_perc_change",)"
      R"("int_manpower_change","nat_manpower_change","int_soldier_training_change",)"
      R"("nat_soldier_training_change","nat_soldier_strength_mult_change",)"
      R"("soldier_n2g_sup_perception_change","soldier_n2r_sup_perception_change",)"
      R"("airstrike_strength_change","airstrike_accuracy_change","change_bool_to_true",)"
      R"("change_bool_to_false","custom_command","enable_aa","aa_ident","aa_cooldown_modifier_change",)"
      R"("give_attachments","init_group_1","priority_type","category","sub_classification",)"
      R"("event_progress_title","event_progress_text","visual_rebel_support",)"
      R"("stability_clampdown_change","authority_perc_cost_to_do","campaign_force","force_hide",)"
      R"("tech_income_change","rural_civilian_terrain_mod_change","urban_civilian_terrain_mod_change",)"
      R"("remote_civilian_terrain_mod_change","mutation_chance","mountain_army_combat_mod_change",)"
      R"("desert_army_combat_mod_change","urban_army_combat_mod_change",)"
      R"("soldier_unit_strength_mult_change","mountain_soldier_combat_mod_change",)"
      R"("desert_soldier_combat_mod_change","urban_soldier_combat_mod_change",)"
      R"("soldier_suppression_mult_change","soldier_search_mod_change","soldier_collateral_mult_change",)"
      R"("tech_cost_mod_change","decision_probability","builder_override_tech_requirements",)"
      R"("num_tech_choice_change","civilian_mutation_change","negotiation_modifier_change","ident",)"
      R"("grid_location","disabled","tab_classification","unlock_perk","unlock_perk_remote",)"
      R"("required_initiatives_and","required_initiatives_or","partner","level","special_outcomes")";
// The row TechA() must produce under the header above, cell for cell. Quotes inside a cell are
// doubled, numbers are quoted too, and fields left alone show their defaults, such as 1 for
// mutation_chance. The three "and" choices share one cell joined by commas: with only the second
// set, that gives ",tech_b,", and three empty "or" choices give ",,".
constexpr std::string_view kTechARow
    = R"("Say ""hi""","","","","","StandardHex","2.5","0","True","False","0","0","0","0","0","0","0",)"
      R"("0","0","0","0","0","0","0","1","1","0","0","0","0","0","0","0","0","0","0","0","0","0","0",)"
      R"("0","0","0","None","None","None","None","None","1","None","","None","none","","","","0","0",)"
      R"("0","","False","0","0","0","0","1","0","0","0","0","0","0","0","0","0","0","0","1","False","0",)"
      R"("0","0","tech_a","0","False","Military","","",",tech_b,",",,","!Warlord","",)"
      R"("DDEvolve,ZoneAction")";

std::string ReadFile(const std::filesystem::path& path)
{
    // A failed read comes back as text holding the reason, so the comparison in the calling test
    // fails and prints it instead of stopping on a missing value.
    eng::IoValue<std::string> text = eng::ReadFileText(path);
    return text.HasError() ? "(unreadable: " + text.ErrorText() + ")" : text.Value();
}

void WriteFile(const std::filesystem::path& path, std::string_view text)
{
    // Binary mode keeps each "\n" a single byte on every platform, which the exact comparisons of
    // sheet text depend on; trunc replaces whatever the file held.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

/// A scenario folder on disk with the group's own (empty) JSON file, so a load reaches the sheets.
class InitiativeFolderTest : public ::testing::Test {
protected:
    // Runs before each test. Without this file a load reports an error even when the sheets are
    // fine, as the test that removes it shows.
    void SetUp() override { WriteFile(Root() / "initiatives.json", "{}"); }

    std::filesystem::path Root() const { return m_folder.Path(); }
    std::string RootText() const { return m_folder.Path().string(); }
    std::filesystem::path Techs() const { return Root() / "techs.csv"; }
    std::filesystem::path Actions() const { return Root() / "actions.csv"; }

    // Save and Load return something callable; the second pair of parentheses runs it and yields
    // the Error. Dropping that pair would leave the work undone.
    Error<> Save(InitiativeVariables& group) const { return group.Save(RootText())(); }
    Error<> Load(InitiativeVariables& group) const { return group.Load(RootText())(); }

    /// A sheet of the given header and rows, as a creator outside the game might write it.
    void WriteTechs(std::string_view text) const { WriteFile(Techs(), text); }

    /// What the reader reported; also keeps the test's output free of the missing language services' lines.
    test_support::LogCapture log;

private:
    // GoogleTest builds a new fixture object for each test, so each one gets its own folder object
    // and no sheet is handed on through the fixture.
    test_support::TempFolder m_folder { "vesko-initiatives" };
};

// The initiative that kTechARow spells out, so a change here needs the same change there. It
// covers a quoted name, a list, an enum, a fraction and a toggle. Only andChoice2 is set, leaving
// the slots around it empty, to show that the writer keeps empty slots.
TechVariables TechA()
{
    TechVariables tech;
    tech.name = "Say \"hi\"";
    tech.ident = "tech_a";
    tech.andChoice2 = "tech_b";
    tech.tab_classification = TechVariables::Tab::Military;
    tech.partner = { "!Warlord" };
    tech.special_outcomes = { SpecialOutcome::Type::DDEvolve, SpecialOutcome::Type::ZoneAction };
    tech.dollar_cost_to_do = 2.5f;
    tech.padlock = true;
    return tech;
}

TEST_F(InitiativeFolderTest, OneInitiativeIsWrittenAsTheQuotedHeaderAndOneRowWithoutTrailingLineFeed)
{
    InitiativeVariables group;
    group.techs.push_back(TechA());

    ASSERT_FALSE(Save(group).HasError());

    // The whole file is compared, so column order, quoting and the absence of a final line feed
    // are all pinned at once.
    EXPECT_EQ(ReadFile(Techs()), std::string(kTechsHeader) + "\n" + std::string(kTechARow));
    EXPECT_EQ(ReadFile(Root() / "initiatives.json"), "{}");
    EXPECT_FALSE(std::filesystem::exists(Actions())) << "no zone projects, no sheet";
}

TEST_F(InitiativeFolderTest, InitiativesAndProjectsReadBackEqual)
{
    InitiativeVariables saved;
    TechVariables first = TechA();
    // A comma, quotes and a line feed in one cell: each would break the row apart if the cell were
    // not quoted and its quotes doubled.
    first.flavour = "Roads, \"bridges\"\nand wells";
    // Slots one and three are set with a gap at two. The file keeps the gap, but reading closes
    // it, so "tech_d" comes back in orChoice2.
    first.orChoice1 = "tech_c";
    first.orChoice3 = "tech_d";
    first.level = { "FLOODPLAINS", "KHOST" };
    first.custom_command = TechVariables::CustomCommandType::coalition_pmc;
    first.change_bool_to_true = sources::EnableDisableBool::Type::billionaire_excess_fund_investment;
    first.inflation_modifier = 0.65f;
    first.grid_location = -12;
    // Has an ident but no prerequisites, so it also checks that loading builds no required_techs
    // entry out of empty choices.
    TechVariables second;
    second.ident = "tech_b";
    second.category = TechVariables::Category::soldier_outreach;
    second.hex_style = HexBackground::Type::UltramarineHex;
    saved.techs = { first, second };
    // Uses fields that only the project sheet can bring back, among them a requirement and a list
    // of two initiatives.
    ZoneActionVariables project;
    project.ident = "well";
    project.parent_tech = "tech_a";
    project.local_forest_req = korvun::engine::Requirement::No;
    project.techs_required = { "tech_a", "tech_b" };
    project.cost_to_build = 12.0f;
    project.minimum_time_to_do = 4;
    project.priority_type = TechVariables::ZoneActionPriorityType::Minor_roads;
    saved.actions = { project };
    ASSERT_FALSE(Save(saved).HasError());

    InitiativeVariables loaded;
    const Error<> result = Load(loaded);

    ASSERT_FALSE(result.HasError()) << result.ErrorText();
    ASSERT_EQ(loaded.techs.size(), 2u);
    const TechVariables& tech = loaded.techs[0];
    EXPECT_EQ(tech.name, first.name);
    EXPECT_EQ(tech.flavour, first.flavour);
    EXPECT_EQ(tech.ident, "tech_a");
    EXPECT_EQ(tech.tab_classification, TechVariables::Tab::Military);
    EXPECT_EQ(tech.custom_command, TechVariables::CustomCommandType::coalition_pmc);
    EXPECT_EQ(tech.change_bool_to_true, sources::EnableDisableBool::Type::billionaire_excess_fund_investment);
    EXPECT_FLOAT_EQ(tech.inflation_modifier, 0.65f);
    EXPECT_FLOAT_EQ(tech.dollar_cost_to_do, 2.5f);
    EXPECT_EQ(tech.grid_location, -12);
    EXPECT_TRUE(tech.padlock);
    EXPECT_THAT(tech.partner, ElementsAre("!Warlord"));
    EXPECT_THAT(tech.level, ElementsAre("FLOODPLAINS", "KHOST"));
    EXPECT_THAT(tech.special_outcomes, ElementsAre(SpecialOutcome::Type::DDEvolve, SpecialOutcome::Type::ZoneAction));
    // Written as three items with the empty ones kept; read back with the empty items dropped.
    EXPECT_THAT(tech.required_initiatives_and, ElementsAre("tech_b"));
    EXPECT_THAT(tech.required_initiatives_or, ElementsAre("tech_c", "tech_d"));
    // The choices are refilled from the front of the trimmed list: "tech_b" was saved from
    // andChoice2 and returns in andChoice1. A round trip therefore keeps which initiatives are
    // required, but not which slot held them.
    EXPECT_EQ(tech.andChoice1, "tech_b");
    EXPECT_EQ(tech.andChoice2, "");
    EXPECT_EQ(tech.orChoice1, "tech_c");
    EXPECT_EQ(tech.orChoice2, "tech_d");
    EXPECT_EQ(tech.orChoice3, "");
    // This entry was not set before saving; loading derives it. It joins the initiative's own
    // ident with its lists of prerequisites, so both "or" choices end up in a single entry.
    ASSERT_EQ(tech.required_techs.size(), 1u);
    EXPECT_EQ(tech.required_techs[0].tech, "tech_a");
    EXPECT_THAT(tech.required_techs[0].requiredOr, ElementsAre("tech_c", "tech_d"));
    EXPECT_EQ(loaded.techs[1].category, TechVariables::Category::soldier_outreach);
    EXPECT_EQ(loaded.techs[1].hex_style, HexBackground::Type::UltramarineHex);
    EXPECT_THAT(loaded.techs[1].required_techs, IsEmpty()) << "no prerequisites, no triple";

    ASSERT_EQ(loaded.actions.size(), 1u);
    const ZoneActionVariables& action = loaded.actions[0];
    EXPECT_EQ(action.ident, "well");
    EXPECT_EQ(action.parent_tech, "tech_a");
    EXPECT_EQ(action.local_forest_req, korvun::engine::Requirement::No);
    EXPECT_THAT(action.techs_required, ElementsAre("tech_a", "tech_b"));
    EXPECT_EQ(action.priority_type, TechVariables::ZoneActionPriorityType::Minor_roads);
    // The test never sets this field. The expected 3 equals the cost of 12 divided by the minimum
    // time of 4.
    EXPECT_FLOAT_EQ(action.max_build_points, 3.0f);
    // The requirement is stored by its name, not its number. Looking at the raw text shows this,
    // while the loaded value alone would not.
    EXPECT_THAT(ReadFile(Actions()), HasSubstr(R"("No")"));
}

TEST_F(InitiativeFolderTest, ExtremeNumbersReadBackEqual)
{
    InitiativeVariables saved;
    TechVariables tech;
    // The lowest int32 has no positive counterpart in that type, so a reader that parsed the
    // digits first and negated afterwards would overflow here.
    tech.grid_location = std::numeric_limits<int32_t>::min();
    tech.num_tech_choice_change = std::numeric_limits<int32_t>::max();
    tech.tech_cost_mod_change = std::numeric_limits<float>::max();
    tech.mutation_chance = std::numeric_limits<float>::infinity();
    tech.decision_probability = -std::numeric_limits<float>::infinity();
    // Too small for a fixed six decimals, which would print it as 0.000000 and lose it.
    tech.visual_pro_gov = 1e-7f;
    saved.techs = { tech };
    ASSERT_FALSE(Save(saved).HasError());

    InitiativeVariables loaded;
    ASSERT_FALSE(Load(loaded).HasError());

    ASSERT_EQ(loaded.techs.size(), 1u);
    EXPECT_EQ(loaded.techs[0].grid_location, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(loaded.techs[0].num_tech_choice_change, std::numeric_limits<int32_t>::max());
    // EXPECT_EQ is used instead of EXPECT_FLOAT_EQ, which tolerates a few units in the last place.
    // The written text must therefore carry enough digits to give back exactly the same float.
    EXPECT_EQ(loaded.techs[0].tech_cost_mod_change, std::numeric_limits<float>::max());
    EXPECT_EQ(loaded.techs[0].mutation_chance, std::numeric_limits<float>::infinity());
    EXPECT_EQ(loaded.techs[0].decision_probability, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(loaded.techs[0].visual_pro_gov, 1e-7f);
}

TEST_F(InitiativeFolderTest, EmptyListsRemoveTheSheetsOfAnEarlierSave)
{
    InitiativeVariables group;
    group.techs.push_back(TechA());
    // A project with nothing but default values is still an entry, and that is enough for its
    // sheet to be written.
    group.actions.emplace_back();
    ASSERT_FALSE(Save(group).HasError());
    ASSERT_TRUE(std::filesystem::exists(Techs()));
    ASSERT_TRUE(std::filesystem::exists(Actions()));

    // Stale sheets must go: a later load would otherwise bring back the entries that were just
    // cleared.
    group.techs.clear();
    group.actions.clear();
    const Error<> result = Save(group);

    EXPECT_FALSE(result.HasError()) << result.ErrorText();
    EXPECT_FALSE(std::filesystem::exists(Techs()));
    EXPECT_FALSE(std::filesystem::exists(Actions()));
    EXPECT_FALSE(Save(group).HasError()) << "nothing to remove is no error";
}

TEST_F(InitiativeFolderTest, MissingSheetsLeaveTheListsAsTheyWere)
{
    InitiativeVariables group;
    // Filled beforehand, because an empty group could not show whether a load without sheets
    // clears the lists or leaves them alone.
    group.techs.push_back(TechA());

    EXPECT_FALSE(Load(group).HasError());

    ASSERT_EQ(group.techs.size(), 1u);
    EXPECT_EQ(group.techs[0].ident, "tech_a");
    EXPECT_THAT(group.actions, IsEmpty());
}

TEST_F(InitiativeFolderTest, MissingGroupFileIsAnErrorButTheSheetsAreStillRead)
{
    // Undoes what SetUp put in place, so the group's own file is the one thing that fails here.
    // The error is reported, yet it must not stop the sheets from being read afterwards.
    std::filesystem::remove(Root() / "initiatives.json");
    WriteTechs(R"("ident")"
               "\n"
               R"("tech_a")");
    InitiativeVariables group;

    const Error<> result = Load(group);

    ASSERT_TRUE(result.HasError());
    EXPECT_THAT(result.ErrorText(), HasSubstr("does not exist"));
    EXPECT_THAT(result.ErrorText(), HasSubstr("initiatives.json"));
    ASSERT_EQ(group.techs.size(), 1u);
    EXPECT_EQ(group.techs[0].ident, "tech_a");
}

TEST_F(InitiativeFolderTest, MissingColumnsKeepTheirDefaults)
{
    // Two columns stand in for the full header, so the other fields have no cell at all. The
    // second row also leaves a present cell empty, and both situations must end in the default.
    WriteTechs(R"("ident","tab_classification")"
               "\n"
               R"("tech_a","Civilian")"
               "\n"
               R"("tech_b","")");
    InitiativeVariables group;

    ASSERT_FALSE(Load(group).HasError());

    ASSERT_EQ(group.techs.size(), 2u);
    for (const TechVariables& tech : group.techs) {
        EXPECT_FLOAT_EQ(tech.mutation_chance, 1.0f);
        EXPECT_FLOAT_EQ(tech.inflation_modifier, 1.0f);
        EXPECT_FLOAT_EQ(tech.aa_cooldown_modifier_change, 1.0f);
        EXPECT_FLOAT_EQ(tech.decision_probability, 1.0f);
    }
    EXPECT_EQ(group.techs[0].tab_classification, TechVariables::Tab::Civilian);
    EXPECT_EQ(group.techs[1].tab_classification, TechVariables::Tab::Government) << "an empty cell keeps it";
}

TEST_F(InitiativeFolderTest, LenientCellsAreRead)
{
    // Cells as a person might type them. A percent sign divides by 100, so "12.5%" becomes 0.125,
    // and a comma groups thousands, so "1,250.5" becomes 1250.5. Toggles take words or numbers in
    // any of the cases used here, and enum names match without regard to case. The outcomes are
    // separated by a space instead of a comma, and the partner list is trimmed with its blank item
    // dropped.
    WriteTechs(R"("ident","inflation_change_perc","tech_income_change","padlock","preevolve","force_hide",)"
               R"("disabled","tab_classification","category","custom_command","special_outcomes","partner")"
               "\n"
               R"("a","12.5%","1,250.5","yes","OFF","Enabled","0.0","military","MEDIA","17","ddevolve zoneaction",)"
               R"(" Banker, ,!General ")");
    InitiativeVariables group;

    const Error<> result = Load(group);

    ASSERT_FALSE(result.HasError()) << result.ErrorText();
    ASSERT_EQ(group.techs.size(), 1u);
    const TechVariables& tech = group.techs[0];
    EXPECT_FLOAT_EQ(tech.inflation_change_perc, 0.125f);
    EXPECT_FLOAT_EQ(tech.tech_income_change, 1250.5f);
    EXPECT_TRUE(tech.padlock);
    EXPECT_FALSE(tech.preevolve);
    EXPECT_TRUE(tech.force_hide);
    EXPECT_FALSE(tech.disabled);
    EXPECT_EQ(tech.tab_classification, TechVariables::Tab::Military);
    EXPECT_EQ(tech.category, TechVariables::Category::media);
    EXPECT_EQ(tech.custom_command, TechVariables::CustomCommandType::versus_weapon_2) << "a member by its number";
    EXPECT_THAT(tech.special_outcomes, ElementsAre(SpecialOutcome::Type::DDEvolve, SpecialOutcome::Type::ZoneAction));
    EXPECT_THAT(tech.partner, ElementsAre("Banker", "!General"));
}

TEST_F(InitiativeFolderTest, UnparsableNumberIsOnlyAWarningAndKeepsTheDefault)
{
    // Both numeric cells hold words, one for a float and one for an integer. The defaults differ,
    // 1 and 0, so a reader that simply stored 0 on failure would be noticed in the first.
    WriteTechs(R"("ident","mutation_chance","grid_location")"
               "\n"
               R"("a","lots","seven")");
    InitiativeVariables group;

    EXPECT_FALSE(Load(group).HasError());

    ASSERT_EQ(group.techs.size(), 1u);
    EXPECT_FLOAT_EQ(group.techs[0].mutation_chance, 1.0f);
    EXPECT_EQ(group.techs[0].grid_location, 0);
    // Counts the lines that name this value, so reporting the same cell twice would fail as well.
    EXPECT_EQ(log.CountContaining("Warning", "Unable to parse value 'lots'"), 1);
}

TEST_F(InitiativeFolderTest, UnknownMemberFailsTheLoadAtItsRowAndKeepsTheRowsBefore)
{
    // The bad member sits in the middle row, so the test can tell rows read before it from rows
    // after it.
    WriteTechs(R"("ident","tab_classification")"
               "\n"
               R"("a","Civilian")"
               "\n"
               R"("b","Navy")"
               "\n"
               R"("c","Military")");
    InitiativeVariables group;

    const Error<> result = Load(group);

    ASSERT_TRUE(result.HasError());
    // The index starts at 0 at the first row below the header, so "b" is row 1, while the count of
    // 3 covers all data rows, including the one not reached.
    EXPECT_EQ(result.ErrorText(),
        Techs().string()
            + ": Failed to load initiative at index: 1 of count 3 with first error: "
              "Couldn't parse enum 'TechVariables.Tab' from value 'Navy'");
    // Unlike an unparsable number, an unknown enum name ends the load: "a" stays, "b" is not
    // added, and "c" is not read although it is valid.
    ASSERT_EQ(group.techs.size(), 1u);
    EXPECT_EQ(group.techs[0].ident, "a");
}

TEST_F(InitiativeFolderTest, UnknownMemberInAProjectNamesTheProjectSheet)
{
    // The same failure on the other sheet. The wording changes to "zoneaction", and the enum is
    // still named after TechVariables, where it is declared.
    WriteFile(Actions(),
        R"("ident","priority_type")"
        "\n"
        R"("well","Navy")");
    InitiativeVariables group;

    const Error<> result = Load(group);

    ASSERT_TRUE(result.HasError());
    EXPECT_EQ(result.ErrorText(),
        Actions().string()
            + ": Failed to load zoneaction at index: 0 of count 1 with first error: "
              "Couldn't parse enum 'TechVariables.ZoneActionPriorityType' from value 'Navy'");
    EXPECT_THAT(group.actions, IsEmpty());
}

TEST_F(InitiativeFolderTest, ProjectSheetFailureWinsOverInitiativeSheetFailure)
{
    WriteTechs(R"("ident","tab_classification")"
               "\n"
               R"("a","Navy")");
    // Both sheets now fail for different reasons, an unknown member in one and no content in the
    // other. The exact comparison below shows that the project sheet is still read after the first
    // failure and that its error alone is returned.
    WriteFile(Actions(), "");
    InitiativeVariables group;

    const Error<> result = Load(group);

    ASSERT_TRUE(result.HasError());
    EXPECT_EQ(result.ErrorText(), Actions().string() + ": CSV file is empty");
}

// The views point at string literals, which live as long as the program, so the cases can be
// copied freely.
struct MalformedSheetCase {
    std::string_view label;
    std::string_view text;
    std::string_view fragment; ///< Part of the error the reader must give.
};

// Joins the folder fixture with GoogleTest's parameter interface, so each malformed sheet runs in
// a prepared folder.
class MalformedSheetTest : public InitiativeFolderTest, public ::testing::WithParamInterface<MalformedSheetCase> { };

TEST_P(MalformedSheetTest, IsRefusedWithTheReasonAndLosesNothing)
{
    WriteTechs(GetParam().text);
    InitiativeVariables group;
    // An entry held before the load makes the difference visible between a refused sheet and one
    // that emptied the list first.
    group.techs.push_back(TechA());

    const Error<> result = Load(group);

    ASSERT_TRUE(result.HasError());
    EXPECT_THAT(result.ErrorText(), HasSubstr(std::string(GetParam().fragment)));
    EXPECT_THAT(result.ErrorText(), HasSubstr(Techs().string())) << "the refusal names the sheet's file";
    ASSERT_EQ(group.techs.size(), 1u) << "the list keeps what it held";
    EXPECT_EQ(group.techs[0].ident, "tech_a");
    EXPECT_EQ(ReadFile(Techs()), GetParam().text) << "the file is not touched";
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The last two cases ask only for the file name in the error, leaving the wording of
// the parse message open.
INSTANTIATE_TEST_SUITE_P(Sheets, MalformedSheetTest,
    ::testing::Values(MalformedSheetCase { "Empty", "", "CSV file is empty" },
        MalformedSheetCase { "UnclosedQuote", "\"ident\"\n\"tech_a", "techs.csv" },
        MalformedSheetCase { "UnquotedCell", "\"ident\"\ntech_a", "techs.csv" }),
    [](const ::testing::TestParamInfo<MalformedSheetCase>& sheet) { return std::string(sheet.param.label); });

TEST_F(InitiativeFolderTest, SaveIntoAFolderThatCannotBeMadeReportsTheFailure)
{
    // A regular file cannot have folders beneath it, so creating "blocker/scenario" fails without
    // relying on permissions, which an administrator account might bypass.
    WriteFile(Root() / "blocker", "a file, not a folder");
    InitiativeVariables group;
    group.techs.push_back(TechA());

    // Calls the group directly because the fixture's Save always uses the root folder.
    const Error<> result = group.Save((Root() / "blocker" / "scenario").string())();

    EXPECT_TRUE(result.HasError());
}

TEST(InitiativeVariablesTest, SubVariablesAreTheInitiativesThenTheProjects)
{
    InitiativeVariables group;
    // Both lists get their final size before the pointers are taken; growing a vector later could
    // move its elements and leave the pointers dangling.
    group.techs.resize(2);
    group.actions.resize(1);

    const std::vector<ScenarioVariables*> entries = group.GetSubVariables();

    ASSERT_EQ(entries.size(), 3u);
    // Addresses are compared, not contents: the entries must be the group's own records, so that
    // edits made through them reach the group.
    EXPECT_EQ(entries[0], &group.techs[0]);
    EXPECT_EQ(entries[1], &group.techs[1]);
    EXPECT_EQ(entries[2], &group.actions[0]);
    EXPECT_EQ(group.GetFilename(), "initiatives.json");
}

} // namespace
} // namespace com::korvunworks::foundation
