/*
 * Runs one set of checks over the civilian, military and insurgent groups and then a few on single
 * fields. The shared checks go through the field list of a group or its JSON form, so a new field
 * is covered without new test code. Their usual pattern is to scramble a record, pass it through a
 * save, a load or a reset, and let FieldsThatDiffer name the fields that are not as expected.
 * Files go through temporary folders, and File() of the fixture names the same file that the group
 * itself saves and loads.
 */
#include "customscenarios/CivilianVariables.h"
#include "customscenarios/InsurgentVariables.h"
#include "customscenarios/MilitaryVariables.h"
#include "customscenarios/attributes/AttributeBundleGenerator.h"
#include "tests/customscenarios/GroupFieldChecks.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <set>

namespace {

using namespace com::korvunworks::foundation;
using customscenarios_test::AsJson;
using customscenarios_test::Carries;
using customscenarios_test::FieldsThatDiffer;
using customscenarios_test::ScrambleEveryField;
using customscenarios_test::WriteText;

/// One group of a scenario and the folder its file goes to.
template <class Group> class ScenarioGroupTest : public ::testing::Test {
protected:
    std::string Root() const { return m_folder.Path().string(); }
    // A default group is made just to ask for its file name, which must be present because it is
    // dereferenced unchecked.
    std::filesystem::path File() const { return m_folder.Path() / *Group().GetFilename(); }

    /// A group read from a file holding the text.
    Group LoadedFrom(std::string_view text)
    {
        // The text must be on disk before the load, and at exactly the path that the group builds
        // from Root().
        WriteText(File(), text);
        Group group;
        const Error<> result = group.Load(Root())();
        EXPECT_FALSE(result.HasError()) << result.ErrorText();
        return group;
    }

private:
    // The test framework makes a new fixture for each test, so each one works with its own folder
    // object.
    test_support::TempFolder m_folder { "scenario-group" };
};

using FlatGroups = ::testing::Types<CivilianVariables, MilitaryVariables, InsurgentVariables>;
// Each typed test below runs once per type in FlatGroups; adding a group to that list puts it
// under all of them.
TYPED_TEST_SUITE(ScenarioGroupTest, FlatGroups);

TYPED_TEST(ScenarioGroupTest, EveryFieldComesBackFromItsFileAsSaved)
{
    TypeParam saved;
    // Without the scramble, a load that did nothing would pass, since both records would still
    // hold their constructor values.
    ScrambleEveryField(saved);
    // The fixture depends on the type parameter, so its members are found only through this->.
    ASSERT_FALSE(saved.Save(this->Root())().HasError());
    ASSERT_TRUE(std::filesystem::is_regular_file(this->File()));

    TypeParam loaded;
    const Error<> result = loaded.Load(this->Root())();
    ASSERT_FALSE(result.HasError()) << result.ErrorText();
    EXPECT_EQ(AsJson(loaded), AsJson(saved));
}

TYPED_TEST(ScenarioGroupTest, EmptyFileLoadsEveryInitialValue)
{
    TypeParam fresh;
    // An object without keys is a valid file: the load must succeed and leave each field as in a
    // new record.
    TypeParam loaded = this->LoadedFrom("{}");
    EXPECT_EQ(FieldsThatDiffer(loaded, fresh), std::vector<std::string> {});
}

TYPED_TEST(ScenarioGroupTest, FileWithSomeKeysKeepsTheInitialValueOfTheOthers)
{
    // The file holds the first and the last field, scrambled; everything between stays initial.
    TypeParam scrambled;
    ScrambleEveryField(scrambled);
    // Kept in a variable because the iterators below point into it. The ordered form keeps the
    // fields in the order in which they were written, so the first and last entries are the ends
    // of the file.
    const nlohmann::ordered_json every = AsJson(scrambled);
    nlohmann::ordered_json subset = nlohmann::ordered_json::object();
    const auto first = every.begin();
    const auto last = std::prev(every.end());
    subset[first.key()] = first.value();
    subset[last.key()] = last.value();

    TypeParam loaded = this->LoadedFrom(subset.dump());
    TypeParam fresh;
    // File order again, since the names are compared as a list and not as a set.
    const std::vector<std::string> expected { first.key(), last.key() };
    EXPECT_EQ(FieldsThatDiffer(loaded, fresh), expected);
}

TYPED_TEST(ScenarioGroupTest, InitialValuesReachEveryScrambledField)
{
    TypeParam fresh;
    TypeParam group;
    ScrambleEveryField(group);
    eng::Fields fields = eng::Fields::Of(group);
    // Fatal, because the last check proves nothing for a field that still holds its initial value:
    // it would agree even if AssignInitialValues() passed it over.
    ASSERT_EQ(FieldsThatDiffer(group, fresh).size(), fields.Size()) << "the scramble must reach every field";

    group.AssignInitialValues(AttributeBundleGenerator {});
    // The constructor values and the editor's initial values agree, so a record made by a JSON reader (a new
    // list entry) starts where a record given its initial values does.
    EXPECT_EQ(FieldsThatDiffer(group, fresh), std::vector<std::string> {});
}

TYPED_TEST(ScenarioGroupTest, SanitisingKeepsNumbersFarOutsideTheSuggestedRanges)
{
    TypeParam group;
    eng::Fields fields = eng::Fields::Of(group);
    for (const eng::FieldEntry& field : fields) {
        // Value() refers into the group, so the assignment changes the record itself. Fields of
        // other types keep their constructor values.
        if (field.Type() == eng::FieldType::Int32) field.Value<int32_t>() = -2'000'000;
        if (field.Type() == eng::FieldType::Float) field.Value<float>() = 1.0e9f;
    }
    // Copied after the extreme values are set and before sanitising, so any number pulled back
    // into a range shows up as a difference.
    TypeParam expected = group;
    group.SanitiseValues(AttributeBundleGenerator {});
    EXPECT_EQ(FieldsThatDiffer(group, expected), std::vector<std::string> {});
}

TYPED_TEST(ScenarioGroupTest, EveryFieldHasOneEditorWithHelpTextInFileOrder)
{
    TypeParam group;
    eng::Fields fields = eng::Fields::Of(group);
    const AttributeTable& table = group.Attributes();
    // Fatal, because the loop uses one index for both lists. Comparing the names at each index
    // then fixes the order as well.
    ASSERT_EQ(table.size(), fields.Size());
    for (size_t i = 0; i < fields.Size(); ++i) {
        SCOPED_TRACE(fields[i].Name());
        EXPECT_EQ(table[i].field, fields[i].Name());
        int inputs = 0, descriptions = 0;
        for (const auto& attribute : table[i].attributes) {
            // Each comparison adds 1 for a match and 0 otherwise. The cast also accepts classes
            // derived from the attribute, so a special kind of input counts as the field's one
            // editor.
            inputs += dynamic_cast<const InputPropertyAttribute*>(attribute.get()) != nullptr;
            descriptions += dynamic_cast<const DescriptionAttribute*>(attribute.get()) != nullptr;
        }
        EXPECT_EQ(inputs, 1);
        EXPECT_EQ(descriptions, 1);
    }
}

/// A representative row: a field's initial value as the record holds it after AssignInitialValues.
struct InitialValueRow {
    // Name of the field as its JSON key.
    std::string field;
    // A double takes whole and fractional values alike; it is narrowed to float before comparing.
    double initial;
};

template <class Group> void ExpectInitialValues(const std::vector<InitialValueRow>& rows)
{
    Group group;
    // Scrambled first, so that a matching value must come from AssignInitialValues() and cannot be
    // left over from the constructor.
    ScrambleEveryField(group);
    group.AssignInitialValues(AttributeBundleGenerator {});
    const nlohmann::ordered_json json = AsJson(group);
    for (const InitialValueRow& row : rows) {
        SCOPED_TRACE(row.field);
        ASSERT_TRUE(json.contains(row.field));
        // Both sides are compared as float, because a value such as 0.08 differs between float and
        // double.
        EXPECT_FLOAT_EQ(json.at(row.field).get<float>(), static_cast<float>(row.initial));
    }
}

TEST(CivilianVariablesTest, RepresentativeInitialValues)
{
    ExpectInitialValues<CivilianVariables>(
        { { "starting_authority", 80 }, { "dollar_currency", 28 }, { "base_pot_turn_increase", 0.08 },
            { "corruption_increase_mod", 1.1 }, { "expert_build_cost", 1 }, { "max_authority_income", 0.42 } });
}

TEST(MilitaryVariablesTest, RepresentativeInitialValues)
{
    ExpectInitialValues<MilitaryVariables>(
        { { "int_soldier_strength_mult", 20 }, { "nat_soldier_train_time", 90 }, { "coalition_deployment_time", 210 },
            { "soldier_tank_strength", 3.5 }, { "tank_attachment_training_mod", 5 } });
}

TEST(InsurgentVariablesTest, RepresentativeInitialValues)
{
    ExpectInitialValues<InsurgentVariables>({ { "invasion_shock", 115 }, { "attack_mission_cooldown", 11 },
        { "rebel_raid_max_steps", 2 }, { "chance_of_flee_failure", 0.2 }, { "cave_limit", 5 } });
}

TEST(CivilianVariablesTest, WholeNumberEditorOnAFloatKeepsAFraction)
{
    test_support::TempFolder folder { "civilian" };
    // The field takes 80.5 unrounded although its editor shows whole numbers, and the 31 written
    // without a fraction loads into a float too.
    WriteText(folder.Path() / "civilian.json", R"({"starting_authority": 80.5, "dollar_currency": 31})");
    CivilianVariables civilian;
    ASSERT_FALSE(civilian.Load(folder.Path().string())().HasError());
    EXPECT_FLOAT_EQ(civilian.starting_authority, 80.5f);
    EXPECT_FLOAT_EQ(civilian.dollar_currency, 31.0f);
}

TEST(CivilianVariablesTest, WholeNumberFieldBeyondIntegerRangeNeverLoadsAsIs)
{
    // Such a value cannot come from the editor; the load either refuses the file by name or brings the value
    // to the nearest whole number the editor can show.
    test_support::TempFolder folder { "civilian" };
    // 1e10 lies far above 2147483647, the largest 32-bit integer, while the second key is ordinary
    // and must not suffer from the first.
    WriteText(folder.Path() / "civilian.json", R"({"starting_authority": 1e10, "dollar_currency": 31})");
    CivilianVariables civilian;
    const Error<> result = civilian.Load(folder.Path().string())();
    if (result.HasError()) {
        EXPECT_NE(result.ErrorText().find("civilian.json"), std::string::npos) << result.ErrorText();
    } else {
        // As a float the limit becomes 2147483648, because float cannot hold 2147483647 exactly;
        // the cast applies the same rounding to the expected value.
        EXPECT_FLOAT_EQ(civilian.starting_authority, static_cast<float>(std::numeric_limits<int32_t>::max()));
        EXPECT_FLOAT_EQ(civilian.dollar_currency, 31.0f);
    }
}

TEST(MilitaryVariablesTest, ZeroTrainingTimeIsKept)
{
    test_support::TempFolder folder { "military" };
    // Zero is a value like any other here: it must not be taken for a missing key and replaced by
    // the initial time.
    WriteText(folder.Path() / "military.json", R"({"int_soldier_train_time": 0})");
    MilitaryVariables military;
    ASSERT_FALSE(military.Load(folder.Path().string())().HasError());
    EXPECT_EQ(military.int_soldier_train_time, 0);
}

TEST(MilitaryVariablesTest, OnlyTheManualAbilitiesHaveTheirOwnLoader)
{
    MilitaryVariables military;
    eng::Fields fields = eng::Fields::Of(military);
    std::set<std::string> customLoaded;
    for (const eng::FieldEntry& field : fields)
        if (Carries<CustomLoaderAttribute>(military.Attributes(), field.Name())) customLoaded.insert(field.Name());
    // Comparing the whole set works both ways: it fails when one of the three loses its loader and
    // when a further field gains one.
    EXPECT_EQ(customLoaded, (std::set<std::string> { "manual_garrisons", "manual_drones", "manual_airstrikes" }));
}

TEST(InsurgentVariablesTest, AdvancedFieldIsStoredLikeAnyOther)
{
    InsurgentVariables insurgent;
    // The two checks make sure that the field tested below is an advanced one and that the
    // attribute is not simply found on every field.
    ASSERT_TRUE(Carries<AdvancedAttribute>(insurgent.Attributes(), "attack_mission_cooldown"));
    ASSERT_FALSE(Carries<AdvancedAttribute>(insurgent.Attributes(), "invasion_shock"));

    test_support::TempFolder folder { "insurgent" };
    // 17 differs from the initial 11, so a save or load that left out the advanced field would be
    // noticed.
    insurgent.attack_mission_cooldown = 17;
    insurgent.kill_player = true;
    ASSERT_FALSE(insurgent.Save(folder.Path().string())().HasError());
    InsurgentVariables loaded;
    ASSERT_FALSE(loaded.Load(folder.Path().string())().HasError());
    EXPECT_EQ(loaded.attack_mission_cooldown, 17);
    EXPECT_TRUE(loaded.kill_player);
}

} // namespace
