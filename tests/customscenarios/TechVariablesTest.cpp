/*
 * Checks the record behind one initiative: its sheet columns, its defaults, its governor filter
 * and its prerequisites. Prerequisites exist in two forms, six single choices used for editing and
 * two lists that go to the sheet. Loading a row fills the choices from the lists, and
 * WriteChoicesToRequirements goes the other way. The tests fix what each direction keeps, drops or
 * leaves alone.
 */
#include "customscenarios/TechVariables.h"

#include "foundation/data/CSVContainer.h"
#include "foundation/data/CSVWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace com::korvunworks::foundation {
namespace {

using korvun::engine::CSVContainer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Asks the record to describe its fields, then keeps those the sheet builder selects, in sheet
// order. The names are copied into strings so that they outlive the local field list.
std::vector<std::string> ColumnNames(TechVariables& tech)
{
    eng::Fields fields;
    tech.Reflect(fields);
    std::vector<std::string> names;
    for (const eng::FieldEntry* column : korvun::engine::CSVTextBuilder::GetFields(fields))
        names.push_back(column->ColumnName());
    return names;
}

TEST(TechVariablesTest, SheetHasTheNinetyThreeColumnsAndNoEditorOnlyField)
{
    TechVariables tech;
    const std::vector<std::string> names = ColumnNames(tech);

    // Stops the test on a wrong count, because the fixed indexes below would otherwise read past
    // the end. They count from zero, so names[82] is the 83rd column.
    ASSERT_EQ(names.size(), 93u);
    EXPECT_EQ(names.front(), "name");
    EXPECT_EQ(names[50], "init_group_1");
    EXPECT_EQ(names[82], "ident");
    EXPECT_EQ(names.back(), "special_outcomes");
    for (const char* editorOnly : { "color", "andChoice1", "orChoice3", "required_techs" })
        EXPECT_THAT(names, ::testing::Not(::testing::Contains(editorOnly)));
}

TEST(TechVariablesTest, NewRecordHasTheDefaultsOfANewInitiative)
{
    const TechVariables tech;

    // The modifiers start at 1 while the cost starts at 0, so a zero-filled record is not a valid
    // new initiative.
    EXPECT_FLOAT_EQ(tech.inflation_modifier, 1.0f);
    EXPECT_FLOAT_EQ(tech.inflation_sensitivity, 1.0f);
    EXPECT_FLOAT_EQ(tech.aa_cooldown_modifier_change, 1.0f);
    EXPECT_FLOAT_EQ(tech.mutation_chance, 1.0f);
    EXPECT_FLOAT_EQ(tech.decision_probability, 1.0f);
    EXPECT_FLOAT_EQ(tech.dollar_cost_to_do, 0.0f);
    EXPECT_EQ(tech.tab_classification, TechVariables::Tab::Government);
    EXPECT_EQ(tech.hex_style, HexBackground::Type::StandardHex);
    EXPECT_EQ(tech.color, (eng::Color { 0.39215687f, 0.58431375f, 0.92941177f, 1.0f }));
    EXPECT_THAT(tech.required_initiatives_and, IsEmpty());
    EXPECT_THAT(tech.special_outcomes, IsEmpty());
    EXPECT_THAT(tech.required_techs, IsEmpty());
}

TEST(TechVariablesTest, CustomCommandsAreNumberedInOrder)
{
    EXPECT_EQ(static_cast<int32_t>(TechVariables::CustomCommandType::versus_recruitdrive), 25);
    EXPECT_EQ(static_cast<int32_t>(TechVariables::CustomCommandType::coalition_pmc), 67);
    EXPECT_EQ(static_cast<int32_t>(TechVariables::CustomCommandType::reset_tech_cost), 84);
    const eng::EnumInfo& names = EngEnumInfo(eng::EnumTag<TechVariables::CustomCommandType> {});
    // The last value is 84, so 85 names means numbering from 0 without gaps. Adding a command
    // anywhere but at the end moves the numbers checked here.
    EXPECT_EQ(names.values.size(), 85u);
    EXPECT_EQ(names.NameOf(84), "reset_tech_cost");
}

struct PartnerCase {
    std::vector<std::string> partner;
    std::string governor;
    bool allowed;
};

class PartnerFilterTest : public ::testing::TestWithParam<PartnerCase> { };

TEST_P(PartnerFilterTest, AllowsTheGovernorsOfTheList)
{
    TechVariables tech;
    tech.partner = GetParam().partner;

    EXPECT_EQ(tech.IsAllowedForPartner(GetParam().governor), GetParam().allowed);
}

// An empty list or "all" lets everyone in, and case is ignored. A leading "!" shuts out that
// governor. Once a list holds such an entry, those not named are allowed: "Banker", "!General"
// admits Smuggler, whereas "Banker" alone turns General away. A lone "!" excludes only the empty
// name.
INSTANTIATE_TEST_SUITE_P(Governors, PartnerFilterTest,
    ::testing::Values(PartnerCase { {}, "WARLORD", true }, PartnerCase { { "!Warlord" }, "warlord", false },
        PartnerCase { { "!Warlord" }, "General", true }, PartnerCase { { "all" }, "SMUGGLER", true },
        PartnerCase { { "ALL" }, "Banker", true }, PartnerCase { { "Banker" }, "banker", true },
        PartnerCase { { "Banker" }, "General", false }, PartnerCase { { "Banker", "!General" }, "General", false },
        PartnerCase { { "Banker", "!General" }, "Banker", true },
        PartnerCase { { "Banker", "!General" }, "Smuggler", true }, PartnerCase { { "!" }, "", false },
        PartnerCase { { "!" }, "General", true }));

TEST(TechVariablesTest, DependsOnMatchesAnyChoiceExactly)
{
    TechVariables tech;
    // The name sits in the last "or" choice, so the search has to look beyond the first ones.
    // Unlike the governor filter, it compares case.
    tech.orChoice3 = "Tech_A";
    TechVariables prerequisite;
    prerequisite.ident = "tech_a";

    EXPECT_FALSE(tech.DependsOn(prerequisite)) << "idents are case-sensitive";
    prerequisite.ident = "Tech_A";
    EXPECT_TRUE(tech.DependsOn(prerequisite));
}

TEST(TechVariablesTest, RemoveDependencyClearsEveryChoiceNamingTheInitiative)
{
    TechVariables tech;
    tech.andChoice1 = "roads";
    tech.andChoice3 = "wells";
    tech.orChoice2 = "roads";
    TechVariables roads;
    roads.ident = "roads";

    tech.RemoveDependency(&roads);
    // Null is accepted and changes nothing.
    tech.RemoveDependency(nullptr);

    EXPECT_EQ(tech.andChoice1, "");
    // The remaining choice stays in its place; the gap left by the cleared first choice is not
    // closed up.
    EXPECT_EQ(tech.andChoice3, "wells");
    EXPECT_EQ(tech.orChoice2, "");
    EXPECT_FALSE(tech.DependsOn(roads));
}

TEST(TechVariablesTest, RowPrerequisitesFillTheFirstThreeChoicesAndTheTriple)
{
    // The second cell is one quoted value holding four items. There are only three "and" choices,
    // so "d" reaches the triple but no choice.
    CSVContainer csv(R"("ident","required_initiatives_and","required_initiatives_or")"
                     "\n"
                     R"("x","a,b,c,d","")",
        "techs.csv", true, 0);
    TechVariables tech;
    // Set before loading to show that an empty cell does not clear the choices already there.
    tech.orChoice2 = "kept";

    EXPECT_THAT(csv.Load(0, tech), IsEmpty());

    EXPECT_EQ(tech.andChoice1, "a");
    EXPECT_EQ(tech.andChoice2, "b");
    EXPECT_EQ(tech.andChoice3, "c");
    EXPECT_EQ(tech.orChoice1, "");
    EXPECT_EQ(tech.orChoice2, "kept") << "a choice without an item keeps its value";
    ASSERT_EQ(tech.required_techs.size(), 1u);
    // The triple takes its name from the row's own ident.
    EXPECT_EQ(tech.required_techs[0].tech, "x");
    EXPECT_THAT(tech.required_techs[0].requiredAnd, ElementsAre("a", "b", "c", "d"));
    EXPECT_THAT(tech.required_techs[0].requiredOr, IsEmpty());
}

TEST(TechVariablesTest, ChoicesAreWrittenAsThreeItemsEachWithTheEmptyOnesKept)
{
    TechVariables tech;
    tech.andChoice2 = "roads";

    tech.WriteChoicesToRequirements();

    // Empty choices are written as empty items so that position survives: the second choice stays
    // the second item.
    EXPECT_THAT(tech.required_initiatives_and, ElementsAre("", "roads", ""));
    EXPECT_THAT(tech.required_initiatives_or, ElementsAre("", "", ""));
}

TEST(TechVariablesTest, CopyKeepsEveryField)
{
    TechVariables original;
    original.ident = "roads";
    original.orChoice1 = "wells";
    original.special_outcomes = { sources::SpecialOutcome::Type::CheatEvolve };
    // This list is not a sheet column, so a copy made by way of the sheet columns would lose it.
    original.required_techs.push_back({ "roads", { "a" }, {} });

    const TechVariables copy(original);

    EXPECT_EQ(copy.ident, "roads");
    EXPECT_EQ(copy.orChoice1, "wells");
    EXPECT_THAT(copy.special_outcomes, ElementsAre(sources::SpecialOutcome::Type::CheatEvolve));
    EXPECT_EQ(copy.required_techs, original.required_techs);
}

} // namespace
} // namespace com::korvunworks::foundation
