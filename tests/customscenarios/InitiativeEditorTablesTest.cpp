/*
 * Checks the attribute tables that drive the editor for initiatives and zone projects against the
 * records they describe. One helper lists a record's field names, a second walks the table beside
 * that list, and a third looks up whether a field carries a given kind of attribute. The remaining
 * tests apply the initial values to fresh records and compare them with the expected editor
 * defaults, then probe single fields for dropdown, advanced, header and boolean attributes.
 */
#include "customscenarios/TechVariables.h"
#include "customscenarios/ZoneActionVariables.h"
#include "customscenarios/attributes/AttributeBundleGenerator.h"
#include "customscenarios/attributes/EditorAttributes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace com::korvunworks::foundation {
namespace {

std::vector<std::string> FieldNames(ScenarioVariables& record)
{
    eng::Fields fields;
    // Reflect fills the list handed to it, so the names come out in the order the record reports
    // its fields; the order check below rests on that.
    record.Reflect(fields);
    std::vector<std::string> names;
    for (const eng::FieldEntry& field : fields)
        names.push_back(field.Name());
    return names;
}

/// Every row of a table names one of the record's fields, in the record's order, once.
void ExpectTableFollowsTheFields(ScenarioVariables& record)
{
    const std::vector<std::string> names = FieldNames(record);
    size_t previous = 0;
    bool first = true;
    for (const FieldAttributes& row : record.Attributes()) {
        // The search always starts at the front, so a repeated or misplaced row is still found and
        // then fails on its index rather than as an unknown field.
        const auto found = std::find(names.begin(), names.end(), row.field);
        ASSERT_NE(found, names.end()) << row.field << " is no field";
        const size_t index = static_cast<size_t>(found - names.begin());
        // Index 0 is a valid position, so the first row needs a flag instead of a comparison with
        // the starting 0. The comparison is strict: indices 3, 5, 5 fail at the second 5, which is
        // how a duplicate row shows up.
        if (!first) {
            EXPECT_GT(index, previous) << row.field << " is out of order";
        }
        previous = index;
        first = false;
        EXPECT_FALSE(row.attributes.empty()) << row.field;
    }
}

template <class Kind> bool Has(const ScenarioVariables& record, const std::string& field)
{
    // The cast also accepts kinds derived from the one asked for. A field without a row gives
    // false, just like a row lacking that kind.
    for (const FieldAttributes& row : record.Attributes())
        if (row.field == field)
            for (const auto& attribute : row.attributes)
                if (dynamic_cast<const Kind*>(attribute.get())) return true;
    return false;
}

TEST(InitiativeEditorTablesTest, TablesFollowTheFieldsOfTheirRecords)
{
    TechVariables tech;
    ZoneActionVariables action;

    ExpectTableFollowsTheFields(tech);
    ExpectTableFollowsTheFields(action);
    // The walk above looks at existing rows only, so a dropped row would pass it; the fixed counts
    // catch that.
    EXPECT_EQ(tech.Attributes().size(), 50u);
    EXPECT_EQ(action.Attributes().size(), 21u);
}

TEST(InitiativeEditorTablesTest, NewInitiativeInTheEditorGetsTheEditorsValues)
{
    TechVariables tech;
    tech.AssignInitialValues(AttributeBundleGenerator {});

    EXPECT_EQ(tech.tech_icon, "techicons/military_airstrikesNat");
    EXPECT_EQ(tech.tech_overlay, "techoverlays/blank_40");
    EXPECT_EQ(tech.tech_corner, "techoverlays/blank_40");
    EXPECT_FLOAT_EQ(tech.aa_cooldown_modifier_change, 0.0f) << "the editor starts it at 0, a sheet row at 1";
    EXPECT_FLOAT_EQ(tech.inflation_modifier, 1.0f);
    EXPECT_FLOAT_EQ(tech.mutation_chance, 1.0f) << "no editor field: the constructor value stays";
    EXPECT_EQ(tech.hex_style, HexBackground::Type::StandardHex);
}

TEST(InitiativeEditorTablesTest, NewProjectInTheEditorGetsTheEditorsValues)
{
    ZoneActionVariables action;
    action.AssignInitialValues(AttributeBundleGenerator {});

    EXPECT_EQ(action.name, "{name} Completed");
    EXPECT_EQ(action.news_title_success, "{name} built in {zone}");
    EXPECT_EQ(action.news_title_destroyed, "{name} destroyed in {zone}");
    EXPECT_FLOAT_EQ(action.cost_to_build, 10.0f);
    EXPECT_TRUE(action.local_intel_req);
    EXPECT_FLOAT_EQ(action.local_gov_perception_change, 0.65f);
    EXPECT_FLOAT_EQ(action.local_hostile_perception_gov_change, -1.8f);
    EXPECT_FLOAT_EQ(action.destroy_chance, 0.005f);
    EXPECT_EQ(action.max_fire_cap, 99);
    EXPECT_EQ(action.minimum_time_to_do, 3) << "no editor field: the constructor value stays";
}

TEST(InitiativeEditorTablesTest, KindsAreChosenFromDropdowns)
{
    const TechVariables tech;
    const ZoneActionVariables action;

    for (const char* field :
        { "hex_style", "change_bool_to_true", "change_bool_to_false", "enable_aa", "aa_ident", "give_attachments" })
        EXPECT_TRUE(Has<DropdownAttribute>(tech, field)) << field;
    EXPECT_TRUE(Has<DropdownAttribute>(action, "priority_type"));
}

TEST(InitiativeEditorTablesTest, CostMultipliersAreAdvanced)
{
    const TechVariables tech;

    EXPECT_TRUE(Has<AdvancedAttribute>(tech, "inflation_multiplier_change"));
    EXPECT_TRUE(Has<AdvancedAttribute>(tech, "military_tech_time_discount_change"));
    EXPECT_TRUE(Has<AdvancedAttribute>(tech, "civilian_tech_time_discount_change"));
    EXPECT_FALSE(Has<AdvancedAttribute>(tech, "inflation_change_perc"));
    EXPECT_TRUE(Has<SectionHeaderAttribute>(tech, "init_group_1"));
    EXPECT_TRUE(Has<BooleanAttribute>(tech, "int_manpower_change"));
}

} // namespace
} // namespace com::korvunworks::foundation
