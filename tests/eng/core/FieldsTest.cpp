/*
 * Checks the field lists that describe an object's members by name, type and attributes. A sample
 * struct adds its members in a Reflect method, and a smaller record gets the same through a macro.
 * Fields::Of turns an object into entries bound to its live members, so the tests write through an
 * entry and look at the member, or the other way round. Wrong-typed access, version ranges, enum
 * names, nested records, lists and references are each tried on that one struct.
 */
#include "eng/core/Fields.h"

#include <gtest/gtest.h>

#include <memory>

namespace fields_test {

enum class Difficulty : int32_t { Casual = 0, Normal = 1, Hard = 2 };
// Gives the enum its type name and value names. Without such a line a field reports the plain type
// name enum and no value names, as Small does below.
ENG_ENUM(Difficulty, "Difficulty", { "Casual", 0 }, { "Normal", 1 }, { "Hard", 2 })

enum class Small : int8_t { Low = -1, High = 100 };

struct Objective {
    std::string text;
    int32_t reward = 0;
};
// Gives Objective its field list without a Reflect method. Entries follow the order written here,
// text at 0 and reward at 1, and tests index them that way.
ENG_RECORD(Objective, text, reward)

struct Marker : eng::Object { };
// Has the same base as Marker but is not a Marker, so a Handle<Marker> field must refuse it.
struct Other : eng::Object { };

// Holds one or more members of each field type the tests expect. A new member needs its Add call
// in Reflect and a row at the same position in the expected table.
struct Campaign {
    bool hardcore = false;
    uint8_t flags = 0;
    int16_t slot = 0;
    int32_t startYear = 0;
    int64_t seed = 0;
    uint64_t steam_id = 0;
    float speed = 1.0f;
    double elapsed = 0.0;
    std::string name;
    Difficulty difficulty = Difficulty::Normal;
    Small small = Small::Low;
    eng::Vector2 pan;
    eng::Vector3 focus;
    eng::Quaternion turn;
    eng::Color tint;
    eng::Rect area;
    Objective first;
    std::vector<Objective> objectives;
    std::vector<float> weights;
    std::vector<Difficulty> unlocked;
    eng::Handle<Marker> marker;

    // The order of the calls is the order of the entries. Each call binds the member itself, so
    // entries must not be used after the object is gone.
    void Reflect(eng::Fields& f)
    {
        f.Add("hardcore", hardcore);
        f.Add("flags", flags);
        f.Add("slot", slot);
        f.Add("startYear", startYear).Min(1900).Max(2100).Tooltip("Year the campaign starts").Column();
        // There is no upper end, so the field counts as stored from version 41 on: not in 40, but
        // still in 100.
        f.Add("seed", seed).Since(41);
        // Both ends are included: versions 39 to 44 hold the field, 38 and 45 do not.
        f.Add("steam_id", steam_id).Since(39).Until(44);
        f.Add("speed", speed).Column("game speed");
        f.Add("elapsed", elapsed);
        f.Add("name", name).Attribute("multiline").Attribute("group", "Header");
        f.Add("difficulty", difficulty);
        f.Add("small", small);
        f.Add("pan", pan);
        f.Add("focus", focus);
        f.Add("turn", turn);
        f.Add("tint", tint);
        f.Add("area", area);
        f.Add("first", first);
        f.Add("objectives", objectives);
        f.Add("weights", weights);
        f.Add("unlocked", unlocked);
        f.Add("marker", marker);
    }
};

} // namespace fields_test

namespace {

using eng::FieldType;
using fields_test::Campaign;
using fields_test::Difficulty;

TEST(FieldsTest, EntriesComeInDeclarationOrderWithTheirKinds)
{
    struct Expected {
        const char* name;
        FieldType type;
        const char* type_name;
    };
    // The type name is not always the C++ one: a uint8_t is called byte, a list names its element
    // type, and an enum shows its own name if it has been given one.
    const Expected expected[] = {
        { "hardcore", FieldType::Bool, "bool" },
        { "flags", FieldType::UInt8, "byte" },
        { "slot", FieldType::Int16, "int16" },
        { "startYear", FieldType::Int32, "int32" },
        { "seed", FieldType::Int64, "int64" },
        { "steam_id", FieldType::UInt64, "uint64" },
        { "speed", FieldType::Float, "float" },
        { "elapsed", FieldType::Double, "double" },
        { "name", FieldType::String, "string" },
        { "difficulty", FieldType::Enum, "Difficulty" },
        { "small", FieldType::Enum, "enum" },
        { "pan", FieldType::Vector2, "Vector2" },
        { "focus", FieldType::Vector3, "Vector3" },
        { "turn", FieldType::Quaternion, "Quaternion" },
        { "tint", FieldType::Color, "Color" },
        { "area", FieldType::Rect, "Rect" },
        { "first", FieldType::Record, "record" },
        { "objectives", FieldType::List, "list<record>" },
        { "weights", FieldType::List, "list<float>" },
        { "unlocked", FieldType::List, "list<Difficulty>" },
        { "marker", FieldType::Reference, "reference" },
    };
    Campaign campaign;
    eng::Fields fields = eng::Fields::Of(campaign);
    // Stops the test on a size mismatch, because the loop uses the entry's position to index the
    // expected table.
    ASSERT_EQ(fields.Size(), std::size(expected));
    for (std::size_t i = 0; i < fields.Size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(fields[i].Name(), expected[i].name);
        EXPECT_EQ(fields[i].Type(), expected[i].type);
        EXPECT_EQ(fields[i].TypeName(), expected[i].type_name);
    }
}

TEST(FieldsTest, TypedAccessReadsAndWritesTheLiveMember)
{
    Campaign campaign;
    eng::Fields fields = eng::Fields::Of(campaign);
    fields.Find("startYear")->Value<int32_t>() = 1994;
    fields.Find("name")->Value<std::string>() = "Khost";
    fields.Find("tint")->Value<eng::Color>() = { 1, 0.5f, 0, 1 };
    EXPECT_EQ(campaign.startYear, 1994);
    EXPECT_EQ(campaign.name, "Khost");
    EXPECT_EQ(campaign.tint, (eng::Color { 1, 0.5f, 0, 1 }));

    // Changed on the member after the entries were made. The entry still reads 3.0, since it
    // refers to the member and keeps no copy of the value.
    campaign.speed = 3.0f;
    EXPECT_EQ(fields.Find("speed")->Value<float>(), 3.0f);
}

TEST(FieldsTest, AskingForTheWrongTypeIsAProgrammingError)
{
    Campaign campaign;
    eng::Fields fields = eng::Fields::Of(campaign);
    eng::FieldEntry& year = *fields.Find("startYear");
    // The type must match exactly: an int32_t member is refused even as the wider int64_t.
    // TryValue answers with null where Value throws.
    EXPECT_EQ(year.TryValue<int64_t>(), nullptr);
    EXPECT_EQ(year.TryValue<float>(), nullptr);
    EXPECT_THROW(year.Value<int16_t>(), std::logic_error);
    EXPECT_THROW(year.EnumValue(), std::logic_error);
    EXPECT_THROW(year.Nested(), std::logic_error);
    EXPECT_THROW(year.ListSize(), std::logic_error);
    EXPECT_THROW(year.Referenced(), std::logic_error);
    // Value names can be attached to enum fields alone, so giving them to a number throws as well.
    EXPECT_THROW(year.Names(fields_test::EngEnumInfo(eng::EnumTag<Difficulty> {})), std::logic_error);
    EXPECT_EQ(fields.Find("no such field"), nullptr);
}

TEST(FieldsTest, AttributesChainAndReadBack)
{
    Campaign campaign;
    eng::Fields fields = eng::Fields::Of(campaign);
    const eng::FieldEntry& year = *fields.Find("startYear");
    EXPECT_EQ(year.MinValue(), 1900.0);
    EXPECT_EQ(year.MaxValue(), 2100.0);
    EXPECT_EQ(year.TooltipText(), "Year the campaign starts");
    EXPECT_TRUE(year.IsSheetColumn());
    // Column was called without a name here, so the field's own name stands in; speed, below,
    // passed one and reports that instead.
    EXPECT_EQ(year.ColumnName(), "startYear");

    EXPECT_EQ(fields.Find("speed")->ColumnName(), "game speed");
    EXPECT_FALSE(fields.Find("slot")->IsSheetColumn());
    EXPECT_FALSE(fields.Find("slot")->MinValue().has_value());

    const eng::FieldEntry& name = *fields.Find("name");
    EXPECT_TRUE(name.HasAttribute("multiline"));
    EXPECT_EQ(name.AttributeValue("group"), "Header");
    EXPECT_FALSE(name.AttributeValue("hidden").has_value());
    // Two Attribute calls give two attributes, one with a value and one without. HasAttribute asks
    // for presence, while AttributeValue is empty for a name that was never set.
    EXPECT_EQ(name.Attributes().size(), 2u);
}

TEST(FieldsTest, ACopiedEntryHasItsOwnAttributesAndTheSameLiveValue)
{
    Campaign campaign;
    eng::Fields fields = eng::Fields::Of(campaign);
    // Copying an entry duplicates its attributes but not the value behind it. The new tooltip
    // stays with the copy, while writing 1950 through the copy changes the campaign.
    eng::FieldEntry copy = *fields.Find("startYear");
    copy.Tooltip("Another year").Attribute("hidden");
    EXPECT_EQ(copy.MinValue(), 1900.0);
    EXPECT_EQ(copy.MaxValue(), 2100.0);
    EXPECT_EQ(copy.ColumnName(), "startYear");
    EXPECT_EQ(copy.TooltipText(), "Another year");
    EXPECT_EQ(fields.Find("startYear")->TooltipText(), "Year the campaign starts");
    EXPECT_FALSE(fields.Find("startYear")->HasAttribute("hidden"));
    copy.Value<int32_t>() = 1950;
    EXPECT_EQ(campaign.startYear, 1950);

    // An entry without attributes copied over one with them leaves it none.
    copy = *fields.Find("slot");
    EXPECT_EQ(copy.Name(), "slot");
    EXPECT_FALSE(copy.MinValue().has_value());
    EXPECT_EQ(copy.TooltipText(), "");
    EXPECT_TRUE(copy.Attributes().empty());
}

TEST(FieldsTest, VersionGatesSayWhichFilesHoldAField)
{
    Campaign campaign;
    eng::Fields fields = eng::Fields::Of(campaign);
    struct Case {
        const char* field;
        int32_t version;
        bool stored;
    };
    // A field without version limits, such as startYear, is stored in every version tried, 0
    // included. The others are tried on both sides of each limit.
    const Case cases[] = {
        { "startYear", 0, true },
        { "startYear", 36, true },
        { "seed", 40, false },
        { "seed", 41, true },
        { "seed", 100, true },
        { "steam_id", 38, false },
        { "steam_id", 39, true },
        { "steam_id", 44, true },
        { "steam_id", 45, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(fields.Find(c.field)->StoredInVersion(c.version), c.stored) << c.field << " v" << c.version;
    EXPECT_EQ(fields.Find("seed")->SinceVersion(), 41);
    EXPECT_EQ(fields.Find("steam_id")->UntilVersion(), 44);
}

TEST(FieldsTest, EnumsReadAndWriteAsIntegersWithTheirNames)
{
    Campaign campaign;
    eng::Fields fields = eng::Fields::Of(campaign);
    eng::FieldEntry& difficulty = *fields.Find("difficulty");
    // The member starts as Normal, whose value is 1. Writing 2 through the entry makes the member
    // Hard.
    EXPECT_EQ(difficulty.EnumValue(), 1);
    difficulty.SetEnumValue(2);
    EXPECT_EQ(campaign.difficulty, Difficulty::Hard);

    const eng::EnumInfo* names = difficulty.EnumNames();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->NameOf(0), "Casual");
    EXPECT_FALSE(names->NameOf(7).has_value());
    // The second argument asks for case to be ignored: casual finds Casual with it and nothing
    // without it.
    EXPECT_EQ(names->ValueOf("casual", true), 0);
    EXPECT_FALSE(names->ValueOf("casual", false).has_value());
    EXPECT_EQ(names->ValueOf("HARD", true), 2);

    eng::FieldEntry& small = *fields.Find("small");
    EXPECT_EQ(small.EnumNames(), nullptr);
    EXPECT_EQ(small.EnumValue(), -1);
    // The limit is the underlying int8_t, from -128 to 127, and not the list of named values. So
    // 128 and -129 are the nearest values that do not fit.
    EXPECT_TRUE(small.EnumCanHold(100));
    EXPECT_FALSE(small.EnumCanHold(128));
    EXPECT_FALSE(small.EnumCanHold(-129));
}

TEST(FieldsTest, EnumNamesCanBeGivenWhereTheFieldIsListed)
{
    static constexpr eng::EnumValueName kSmallNames[] = { { "Low", -1 }, { "High", 100 } };
    static constexpr eng::EnumInfo kSmall { "Small", kSmallNames };
    fields_test::Small value = fields_test::Small::High;
    eng::Fields fields;
    // Names attached to the entry serve an enum that has none of its own, and the type name
    // changes from enum to Small with them.
    fields.Add("small", value).Names(kSmall);
    EXPECT_EQ(fields[0].TypeName(), "Small");
    EXPECT_EQ(fields[0].EnumNames()->NameOf(fields[0].EnumValue()), "High");
}

TEST(FieldsTest, NestedRecordsAndListsBindToTheirElements)
{
    Campaign campaign;
    eng::Fields fields = eng::Fields::Of(campaign);

    eng::Fields first = fields.Find("first")->Nested();
    ASSERT_EQ(first.Size(), 2u);
    EXPECT_EQ(first[0].Name(), "text");
    // The nested fields are bound to the record inside the campaign, so this sets
    // campaign.first.reward without copying anything back.
    first[1].Value<int32_t>() = 50;
    EXPECT_EQ(campaign.first.reward, 50);

    eng::FieldEntry& objectives = *fields.Find("objectives");
    EXPECT_EQ(objectives.ElementType(), FieldType::Record);
    // Resizing through the entry changes the vector itself, so any element entries have to be
    // taken after it. With three elements, index 2 is the last and index 3 throws.
    objectives.ResizeList(3);
    ASSERT_EQ(campaign.objectives.size(), 3u);
    eng::Fields third = objectives.ListElement(2).Nested();
    third.Find("text")->Value<std::string>() = "Hold the pass";
    EXPECT_EQ(campaign.objectives[2].text, "Hold the pass");
    EXPECT_THROW(objectives.ListElement(3), std::out_of_range);

    eng::FieldEntry& unlocked = *fields.Find("unlocked");
    unlocked.ResizeList(1);
    // An element's entry carries the list's name, since elements have none of their own, and takes
    // its value names from the element type.
    eng::FieldEntry element = unlocked.ListElement(0);
    EXPECT_EQ(element.Type(), FieldType::Enum);
    EXPECT_EQ(element.Name(), "unlocked");
    element.SetEnumValue(2);
    EXPECT_EQ(campaign.unlocked[0], Difficulty::Hard);
    EXPECT_EQ(element.EnumNames()->type_name, "Difficulty");
}

TEST(FieldsTest, RecordsDeclaredWithTheMacroListTheirMembersByName)
{
    // The entries refer to this object, so it has to be a named variable that lives as long as
    // they do.
    fields_test::Objective objective { "Take the dam", 7 };
    eng::Fields fields = eng::Fields::Of(objective);
    ASSERT_EQ(fields.Size(), 2u);
    EXPECT_EQ(fields[0].Name(), "text");
    EXPECT_EQ(fields[0].Value<std::string>(), "Take the dam");
    EXPECT_EQ(fields[1].Name(), "reward");
    EXPECT_EQ(fields[1].Value<int32_t>(), 7);
}

TEST(FieldsTest, ReferencesAcceptOnlyTheirTypeAndReadEmptyOnceTheObjectIsGone)
{
    Campaign campaign;
    eng::Fields fields = eng::Fields::Of(campaign);
    eng::FieldEntry& marker = *fields.Find("marker");

    auto target = std::make_unique<fields_test::Marker>();
    fields_test::Other other;
    EXPECT_TRUE(marker.ReferenceAccepts(*target));
    EXPECT_FALSE(marker.ReferenceAccepts(other));

    EXPECT_TRUE(marker.SetReferenced(target.get()));
    EXPECT_EQ(campaign.marker.Get(), target.get());
    EXPECT_EQ(marker.Referenced(), target.get());

    // Setting a reference reports refusal by returning false and does not throw, so the caller has
    // to look at the result.
    EXPECT_FALSE(marker.SetReferenced(&other));
    EXPECT_EQ(campaign.marker.Get(), target.get()) << "a refused object must leave the reference as it was";

    // Destroying the target is enough to empty the reference; nothing has to clear the field
    // first.
    target.reset();
    EXPECT_EQ(marker.Referenced(), nullptr);

    fields_test::Marker again;
    ASSERT_TRUE(marker.SetReferenced(&again));
    // Null is accepted for any reference field and clears it, which is different from a refused
    // object, where the old target stays.
    EXPECT_TRUE(marker.SetReferenced(nullptr));
    EXPECT_FALSE(campaign.marker);
}

} // namespace
