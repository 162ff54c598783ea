// What a game takes of a scenario: every number within the range it is played with, every choice one of its
// options. Loading keeps what an author typed; only a game refuses it, naming the file, the field and the value.

#include "customscenarios/AllScenarioGroups.h"
#include "customscenarios/Scenario.h"
#include "customscenarios/attributes/AttributeBundleGenerator.h"
#include "eng/core/Fields.h"

#include "tests/support/TempFolderTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace com::korvunworks::foundation;

/// One record of each kind a scenario holds, with the fields its editor gives a range or a list.
struct RecordKind {
    std::string name;
    // Builds a new record on each call, so a test can spoil one without affecting the next.
    std::function<std::unique_ptr<ScenarioVariables>()> make;
};

// The tests below see just the kinds listed here, so a new record type has to be added to be
// covered. Perks, zones and the two sheet rows are listed beside the groups that hold them,
// because each record checks its own fields.
const std::vector<RecordKind>& EveryRecordKind()
{
    static const std::vector<RecordKind> kinds {
        { "meta", [] { return std::make_unique<MetaVariables>("folder"); } },
        { "overview", [] { return std::make_unique<OverviewVariables>(); } },
        { "perk", [] { return std::make_unique<PerkVariables>(); } },
        { "region", [] { return std::make_unique<RegionVariables>(); } },
        { "civilian", [] { return std::make_unique<CivilianVariables>(); } },
        { "military", [] { return std::make_unique<MilitaryVariables>(); } },
        { "insurgent", [] { return std::make_unique<InsurgentVariables>(); } },
        { "zone", [] { return std::make_unique<ZoneVariables>(); } },
        { "initiative", [] { return std::make_unique<TechVariables>(); } },
        { "zone project", [] { return std::make_unique<ZoneActionVariables>(); } },
    };
    return kinds;
}

/// The play range of a field's number editor; none for a field without one.
std::optional<PlayRange> PlayRangeOf(const AttributeList& attributes)
{
    // The whole-number editor is asked first, so its range would win if a field had both kinds.
    if (auto whole = AttributeBundleGenerator::GetAttribute<IntegerAttribute>(attributes)) return whole->playable;
    if (auto real = AttributeBundleGenerator::GetAttribute<FloatAttribute>(attributes)) return real->playable;
    return std::nullopt;
}

// Writes through the entry into the record it was reflected from. Other field types are left
// unchanged without a word, so the caller checks the type first. Converting a double outside the
// range of int32_t is undefined, so the caller must keep whole numbers within it.
void SetNumber(const eng::FieldEntry& field, double value)
{
    if (field.Type() == eng::FieldType::Int32)
        field.Value<int32_t>() = static_cast<int32_t>(value);
    else if (field.Type() == eng::FieldType::Float)
        field.Value<float>() = static_cast<float>(value);
}

// Walks the fields of one record to find the ranges and tries the values on another. For a whole
// number from 0 to 10000, 0 and 10000 must pass while 10001 and -1 must be refused.
TEST(ScenarioPlayable, EveryNumberOfEveryRecordPlaysAtTheEdgesOfItsRangeAndIsRefusedByNameJustPastThem)
{
    int checked = 0;
    for (const RecordKind& kind : EveryRecordKind()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<ScenarioVariables> record = kind.make();
        ASSERT_FALSE(record->CheckPlayableFields().HasError())
            << "a new record plays: " << record->CheckPlayableFields().ErrorText();
        eng::Fields fields;
        record->Reflect(fields);
        for (const eng::FieldEntry& field : fields) {
            const std::optional<PlayRange> range
                = PlayRangeOf(AttributeBundleGenerator::AttributesOf(record->Attributes(), field.Name()));
            if (!range) continue;
            SCOPED_TRACE(field.Name());
            const bool whole = field.Type() == eng::FieldType::Int32;
            ASSERT_TRUE(whole || field.Type() == eng::FieldType::Float) << field.TypeName();
            // A second record for each field, so that the field under test is the only one away
            // from its initial value and a refusal can be blamed on it.
            std::unique_ptr<ScenarioVariables> fresh = kind.make();
            eng::Fields freshFields;
            fresh->Reflect(freshFields);
            const eng::FieldEntry& target = *freshFields.Find(field.Name());
            const double limit = static_cast<double>(std::numeric_limits<int32_t>::max());
            struct Value {
                double number;
                bool plays;
            };
            std::vector<Value> values { { range->min, true }, { range->max, true } };
            // A whole number goes one past the bound, unless that would leave the 32-bit range. A
            // real number goes 1% of the bound plus 1 past it: at 1000000000 a step of 1 would be
            // rounded away in a float, and at 0 a step of 1% would be no step. A bound of 100
            // gives 102.
            if (!whole || range->max + 1 <= limit)
                values.push_back({ range->max + (whole ? 1.0 : range->max * 0.01 + 1.0), false });
            if (!whole || range->min - 1 >= -limit)
                values.push_back({ range->min - (whole ? 1.0 : std::abs(range->min) * 0.01 + 1.0), false });
            // NaN compares false with both bounds, so a check that only asks for "below min" or
            // "above max" would let it through.
            if (!whole) values.push_back({ std::numeric_limits<double>::quiet_NaN(), false });
            for (const Value& value : values) {
                SetNumber(target, value.number);
                const Error<> result = fresh->CheckPlayableFields();
                EXPECT_EQ(result.HasError(), !value.plays) << value.number << ": " << result.ErrorText();
                if (result.HasError()) {
                    EXPECT_EQ(result.ErrorText().rfind("\"" + field.Name() + "\" is ", 0), 0u) << result.ErrorText();
                }
                ++checked;
            }
        }
    }
    // Guards against loops that find nothing and pass. A field adds at most five checks, so more
    // than 600 means at least 121 fields with a range.
    EXPECT_GT(checked, 600) << "every group's numbers are reached";
}

// Tries each option of a choice and then three numbers outside the list. With options 0, 1 and 2,
// the refused ones are 3, -1 and 2147483647. The number one past the largest option catches a
// check that is off by one.
TEST(ScenarioPlayable, EveryChoiceOfEveryRecordPlaysAsOneOfItsOptionsAndIsRefusedByNameOtherwise)
{
    int checked = 0;
    for (const RecordKind& kind : EveryRecordKind()) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<ScenarioVariables> record = kind.make();
        eng::Fields fields;
        record->Reflect(fields);
        for (const eng::FieldEntry& field : fields) {
            const auto list = AttributeBundleGenerator::GetAttribute<DropdownAttribute>(
                AttributeBundleGenerator::AttributesOf(record->Attributes(), field.Name()));
            // A list may also belong to a field that is not an enumeration; such fields are
            // skipped, as the values here are set by number.
            if (!list || field.Type() != eng::FieldType::Enum) continue;
            SCOPED_TRACE(field.Name());
            int64_t largest = 0;
            for (const DataOption* option : list->GetDataOptions()) {
                field.SetEnumValue(option->GetIdent().Number());
                EXPECT_FALSE(record->CheckPlayableFields().HasError()) << record->CheckPlayableFields().ErrorText();
                largest = std::max(largest, option->GetIdent().Number());
                ++checked;
            }
            for (const int64_t outside : { largest + 1, int64_t { -1 }, int64_t { 2147483647 } }) {
                field.SetEnumValue(outside);
                const Error<> result = record->CheckPlayableFields();
                ASSERT_TRUE(result.HasError()) << outside;
                EXPECT_EQ(result.ErrorText().rfind("\"" + field.Name() + "\" is " + std::to_string(outside)
                                  + ", which is none of its options (",
                              0),
                    0u)
                    << result.ErrorText();
            }
            // The same record serves all its fields, so this one goes back to a valid option. Left
            // at 2147483647, it would make the checks of the next field fail.
            field.SetEnumValue(list->GetDataOptions().front()->GetIdent().Number());
        }
    }
    EXPECT_GT(checked, 60) << "every group's choices are reached";
}

/// A scenario in a folder, every lab off.
class ScenarioForAGame : public test_support::TempFolderTest {
protected:
    Scenario scenario { MetaVariables("Coast"), folder.string() };
    std::string File(const char* name) const { return (std::filesystem::path(scenario.path) / name).string(); }
};

// Each case starts from a new scenario that plays, spoils one value and turns the group's lab on.
// The same scenario with all six labs off is checked as well, and must then be refused only for
// the groups a game takes regardless of labs.
TEST_F(ScenarioForAGame, AGroupIsCheckedWhenTheGameTakesItAndTheRefusalNamesItsFileAndEntry)
{
    struct Case {
        std::string name;
        std::function<void(Scenario&)> change; ///< Sets a value no game is played with.
        std::function<void(Scenario&)> take; ///< Turns the group's lab on.
        std::string refusal; ///< The whole refusal, after the folder.
    };
    const auto none = [](Scenario&) {};
    const std::vector<Case> cases {
        { "the overview, always taken",
            [](Scenario& s) { s.overview.difficulty = static_cast<Difficulty::Type>(2147483647); }, none,
            "overview.json: \"difficulty\" is 2147483647, which is none of its options (0, 1, 2, 3, 4)" },
        { "a perk of the overview",
            [](Scenario& s) {
                s.overview.perks.resize(3);
                s.overview.perks[2].perkType = static_cast<sources::Perk::Type>(3);
            },
            none, "overview.json: perks[2] \"perkType\" is 3, which is none of its options (0, 1, 2)" },
        { "the meta record, always taken", [](Scenario& s) { s.meta.variableLevel = static_cast<VariableLevel>(2); },
            none, "meta.json: \"variableLevel\" is 2, which is none of its options (0, 1)" },
        { "the civilian group", [](Scenario& s) { s.civilian.base_pot_turn_increase = 3e38f; },
            [](Scenario& s) { s.meta.hasCivilianLab = true; }, "civilian.json: \"base_pot_turn_increase\" is " },
        { "the military group", [](Scenario& s) { s.military.nat_soldier_train_time = -1; },
            [](Scenario& s) { s.meta.hasMilitaryLab = true; },
            "military.json: \"nat_soldier_train_time\" is -1, outside the 0 to 10000 a game is played with" },
        { "the insurgent group", [](Scenario& s) { s.insurgent.invasion_shock = 2147483647; },
            [](Scenario& s) { s.meta.hasInsurgentLab = true; },
            "insurgent.json: \"invasion_shock\" is 2147483647, outside the 0 to 20000 a game is played with" },
        { "the region group", [](Scenario& s) { s.region.initial_rebel_zones = -2147483647 - 1; },
            [](Scenario& s) { s.meta.hasRegionLab = true; },
            "region.json: \"initial_rebel_zones\" is -2147483648, outside the 0 to 1000 a game is played with" },
        { "an entry of the zones group",
            [](Scenario& s) {
                s.zone.zones.resize(4);
                s.zone.zones[3].initial_population = -100;
            },
            [](Scenario& s) { s.meta.hasZoneLab = true; },
            "zones.json: zones[3] \"initial_population\" is -100, outside the 0 to 8000000 a game is played with" },
        { "a row of the initiatives sheet",
            [](Scenario& s) {
                s.initiative.techs.resize(2);
                s.initiative.techs[1].dollar_cost_to_do = -1e30f;
            },
            [](Scenario& s) { s.meta.hasInitiativeLab = true; },
            "techs.csv: the row on line 3: \"dollar_cost_to_do\" is " },
        { "a row of the zone-projects sheet",
            [](Scenario& s) {
                s.initiative.actions.resize(1);
                s.initiative.actions[0].cost_to_build = std::numeric_limits<float>::infinity();
            },
            [](Scenario& s) { s.meta.hasInitiativeLab = true; },
            "actions.csv: the row on line 2: \"cost_to_build\" is " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario = Scenario { MetaVariables("Coast"), folder.string() };
        ASSERT_FALSE(scenario.CheckPlayable(25).HasError()) << scenario.CheckPlayable(25).ErrorText();
        c.change(scenario);
        if (c.take) c.take(scenario);
        Scenario untaken = scenario;
        untaken.meta.hasCivilianLab = untaken.meta.hasMilitaryLab = untaken.meta.hasInsurgentLab = false;
        untaken.meta.hasRegionLab = untaken.meta.hasZoneLab = untaken.meta.hasInitiativeLab = false;
        const Error<> refused = scenario.CheckPlayable(25);
        ASSERT_TRUE(refused.HasError());
        // Only the start of the message is compared. The cases with very large or infinite real
        // numbers stop after "is ", which leaves open how such a number is printed.
        EXPECT_EQ(refused.ErrorText().rfind(File("") + c.refusal, 0), 0u) << refused.ErrorText();
        // Derived from the wording of the case name, so the names matter: a new case for a group
        // without a lab needs "always" or "overview" in its name, and other cases must avoid both
        // words.
        const bool alwaysTaken
            = c.name.find("always") != std::string::npos || c.name.find("overview") != std::string::npos;
        EXPECT_EQ(untaken.CheckPlayable(25).HasError(), alwaysTaken) << "a group whose lab is off sets nothing";
    }
}

// Reading and playing are judged apart: the same four values load unchanged, and both groups are
// then refused by CheckPlayable. The official scenario number is different, as the load itself
// refuses one outside the table.
TEST_F(ScenarioForAGame, AValueNoGameIsPlayedWithLoadsAsTheAuthorTypedIt)
{
    // The unnamed stream is destroyed at the end of the statement, which closes the file before it
    // is loaded.
    std::ofstream(folder / "overview.json") << R"({"difficulty":2147483647,"start_year":-4})";
    std::ofstream(folder / "civilian.json") << R"({"corruption_max":-5,"inflation_multiplier":1e38})";
    OverviewVariables overview;
    ASSERT_FALSE(overview.Load(folder.string())().HasError());
    EXPECT_EQ(static_cast<int64_t>(overview.difficulty), 2147483647);
    EXPECT_EQ(overview.start_year, -4);
    CivilianVariables civilian;
    ASSERT_FALSE(civilian.Load(folder.string())().HasError());
    EXPECT_FLOAT_EQ(civilian.corruption_max, -5.0f);
    EXPECT_FLOAT_EQ(civilian.inflation_multiplier, 1e38f);
    EXPECT_TRUE(overview.CheckPlayable(folder.string()).HasError());
    EXPECT_TRUE(civilian.CheckPlayable(folder.string()).HasError());
}

} // namespace
