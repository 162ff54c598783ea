/*
 * Tests how input attributes write initial values, bring stored values back within limits,
 * validate typed ones and name their symbols. Most tests reflect a ProbeRecord through
 * AttributeFieldTest, hand one field to an attribute, then check the record, the number of
 * reported writes and the captured log. A value the field cannot hold is logged and leaves the
 * field as it was, and sanitising writes only when the value changes. Small option lists defined
 * here feed the dropdown and map select tests.
 */
#include "customscenarios/attributes/EditorAttributes.h"

#include "eng/core/Fields.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace com::korvunworks::foundation {
namespace {

// Numbers are spelled out because tests compare them with integer fields and identifiers: Autumn
// stored as an integer must read 2.
enum class Season : int32_t { Spring = 0, Summer = 1, Autumn = 2, Winter = 3 };
// The one-byte base type is the point: a dropdown value of 1000 cannot fit in it.
enum class Weekday : uint8_t { Monday = 0, Tuesday = 1 };

/// A small option list of the test's own: three seasons, out of value order.
class SeasonList : public DropdownDataSource<Season> {
public:
    SeasonList()
    {
        AddOption(Season::Summer, "Summer");
        AddOption(Season::Autumn, "Autumn");
        AddOption(Season::Winter, "Winter", "icons/snow");
    }
};

class EmptyList : public DropdownDataSource<Season> { };

class CityList : public DropdownDataSource<std::string> {
public:
    CityList()
    {
        AddOption("Korvun", "Korvun");
        AddOption("Lazar", "Lazar");
    }
};

/// One field of every plain kind an attribute may describe.
struct ProbeRecord {
    // The starting values are chosen to differ from what the tests assign, so a field that was
    // never written is recognisable, for instance by -1 or "unset".
    bool flag = false;
    int32_t count = -1;
    int64_t population = -1;
    uint8_t small = 9;
    float ratio = -1.0f;
    double share = -1.0;
    std::string name = "unset";
    Season season = Season::Spring;
    Weekday weekday = Weekday::Monday;

    // The names given here are the ones Field() looks up, so a new probe field has to be added
    // here too.
    void Reflect(eng::Fields& fields)
    {
        fields.Add("flag", flag);
        fields.Add("count", count);
        fields.Add("population", population);
        fields.Add("small", small);
        fields.Add("ratio", ratio);
        fields.Add("share", share);
        fields.Add("name", name);
        fields.Add("season", season);
        fields.Add("weekday", weekday);
    }
};

/// A record and its reflected fields, with a count of the writes each field reported.
class AttributeFieldTest : public ::testing::Test {
protected:
    // Relies on the member order: record is declared before fields and so already exists when it
    // is reflected. The hooks are set in the body, by which time the write counter exists too.
    AttributeFieldTest()
        : fields(eng::Fields::Of(record))
    {
        // Each hook copies the field's name, so it does not depend on the loop variable later.
        for (eng::FieldEntry& entry : fields)
            entry.OnWrite([this, name = entry.Name()] { ++writes[name]; });
    }
    // Dereferences the result of Find directly, so pass only names that ProbeRecord reflects.
    const eng::FieldEntry& Field(std::string_view name) { return *fields.Find(name); }

    ProbeRecord record;
    eng::Fields fields;
    // Reading with [] inserts a zero for a missing name, so a check that nothing was written has
    // to use empty() before any such read.
    std::map<std::string, int> writes;
    test_support::LogCapture log;
};

// ---- Initial values ----

TEST_F(AttributeFieldTest, InitialValuesAreConvertedToTheFieldsType)
{
    // Each line pairs an attribute kind with a field type, several of them different: a flag goes
    // into an integer as 1, an integer into a real or a 64-bit field.
    BooleanAttribute("Flag", true).AssignInitialValue(Field("flag"));
    BooleanAttribute("Flag as number", true).AssignInitialValue(Field("count"));
    IntegerAttribute("Integer as real", 7, 0, 10, 0, 10).AssignInitialValue(Field("ratio"));
    IntegerAttribute("Integer as wide", 42, 0, 100, 0, 100).AssignInitialValue(Field("population"));
    FloatAttribute("Real", 0.25f, 0.0f, 1.0f, 0.0f, 1.0f).AssignInitialValue(Field("share"));
    StringAttribute("Name", "Korvun", 0, 25).AssignInitialValue(Field("name"));

    EXPECT_TRUE(record.flag);
    EXPECT_EQ(record.count, 1);
    EXPECT_EQ(record.ratio, 7.0f);
    EXPECT_EQ(record.population, 42);
    EXPECT_EQ(record.share, 0.25);
    EXPECT_EQ(record.name, "Korvun");
    EXPECT_EQ(writes["flag"], 1);
    EXPECT_EQ(writes["name"], 1);
}

TEST_F(AttributeFieldTest, FalseBecomesZeroInAnIntegerField)
{
    // Starts from 5, so the zero can come only from the assignment.
    record.count = 5;
    BooleanAttribute("Flag as number", false).AssignInitialValue(Field("count"));
    EXPECT_EQ(record.count, 0);
}

TEST_F(AttributeFieldTest, AnInitialValueTheFieldCannotHoldIsLoggedAndLeavesTheField)
{
    // 300 is within the attribute's own limits but above 255, the most an unsigned byte holds. It
    // must be refused, not wrapped to 44.
    IntegerAttribute("Too big", 300, 0, 1000, 0, 1000).AssignInitialValue(Field("small"));
    StringAttribute("Not a number", "many", 0, 25).AssignInitialValue(Field("count"));

    EXPECT_EQ(record.small, 9);
    EXPECT_EQ(record.count, -1);
    // A refused conversion must not report a write either, so listeners are not told of a change
    // that did not happen.
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(log.CountContaining("Error", "Failed to convert initial value to variable type. Exception: "), 2);
}

TEST_F(AttributeFieldTest, DropdownWritesTheOptionAtItsInitialIndex)
{
    // The initial index is a position in the list, not an enumerator's value: 2 selects Winter,
    // whose value is 3.
    DropdownAttribute::Of<SeasonList>("Season", { .initialIndex = 2 })->AssignInitialValue(Field("season"));
    EXPECT_EQ(record.season, Season::Winter);
    EXPECT_TRUE(log.At("Warning").empty());
}

TEST_F(AttributeFieldTest, DropdownInitialIndexOutOfBoundsFallsBackToTheFirstOption)
{
    // The list has three options, so index 5 has none. The fallback is the first option, Summer,
    // and not the enumerator with value zero.
    DropdownAttribute::Of<SeasonList>("Season", { .initialIndex = 5 })->AssignInitialValue(Field("season"));
    EXPECT_EQ(record.season, Season::Summer);
    EXPECT_TRUE(log.Contains("Warning", "Default initial index for 'Season' is out of bounds at index 5"));
}

TEST_F(AttributeFieldTest, DropdownInitialIndexOutOfBoundsIsSilentWhenIgnored)
{
    // The flag silences only the warning; the fallback to the first option is the same as without
    // it.
    DropdownAttribute::Of<SeasonList>("Season", { .initialIndex = 5, .ignoreIdentNotFoundError = true })
        ->AssignInitialValue(Field("season"));
    EXPECT_EQ(record.season, Season::Summer);
    EXPECT_TRUE(log.At("Warning").empty());
}

TEST_F(AttributeFieldTest, DropdownWithoutOptionsWritesNothing)
{
    // With no options there is nothing to fall back to, so the out-of-range index 3 causes neither
    // a write nor a warning.
    DropdownAttribute::Of<EmptyList>("Season", { .initialIndex = 3 })->AssignInitialValue(Field("season"));
    MapSelectAttribute::Of<EmptyList>("Map")->AssignInitialValue(Field("season"));
    EXPECT_TRUE(writes.empty());
    EXPECT_TRUE(log.At("Warning").empty());
}

TEST_F(AttributeFieldTest, DropdownOptionValuesReachTextAndIntegerFields)
{
    DropdownAttribute::Of<CityList>("City", { .initialIndex = 1 })->AssignInitialValue(Field("name"));
    // Option 1 is Autumn, and its underlying value 2 is what reaches the integer field.
    DropdownAttribute::Of<SeasonList>("Season as number", { .initialIndex = 1 })->AssignInitialValue(Field("count"));
    EXPECT_EQ(record.name, "Lazar");
    EXPECT_EQ(record.count, 2);
}

TEST_F(AttributeFieldTest, MapSelectWritesTheFirstOption)
{
    MapSelectAttribute::Of<SeasonList>("Map")->AssignInitialValue(Field("season"));
    EXPECT_EQ(record.season, Season::Summer);
}

TEST_F(AttributeFieldTest, DropdownValueOutsideTheEnumerationsRangeIsRefused)
{
    // The list holds plain integers, so 1000 gets as far as the field's conversion, where the
    // one-byte enumeration refuses it.
    auto list = std::make_shared<DropdownDataSource<int32_t>>();
    list->AddOption(1000, "Too far");
    DropdownAttribute("Weekday", list, {}).AssignInitialValue(Field("weekday"));
    EXPECT_EQ(record.weekday, Weekday::Monday);
    EXPECT_EQ(log.CountContaining("Error", "Failed to convert initial value"), 1);
}

// ---- Sanitising ----

struct IntegerClampCase {
    const char* name;
    int32_t stored;
    int32_t min;
    int32_t max;
    int32_t expected;
    bool written;
    // GoogleTest finds this through argument-dependent lookup and prints the case name instead of
    // the raw bytes of the struct.
    friend void PrintTo(const IntegerClampCase& c, std::ostream* out) { *out << c.name; }
};

// Takes its fields and counters from the fixture and its cases from WithParamInterface; the
// instantiation below supplies them.
class IntegerSanitiseTest : public AttributeFieldTest, public ::testing::WithParamInterface<IntegerClampCase> { };

TEST_P(IntegerSanitiseTest, ClampsAndWritesOnlyAChange)
{
    const IntegerClampCase& c = GetParam();
    record.count = c.stored;
    // The first pair after the initial value holds the limits that clamp. The last pair repeats
    // them here, so it cannot affect the outcome.
    IntegerAttribute("Count", 0, c.min, c.max, c.min, c.max).SanitiseCurrentValue(Field("count"));
    EXPECT_EQ(record.count, c.expected);
    EXPECT_EQ(writes["count"], c.written ? 1 : 0);
}

constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// Includes the edge where the value equals the maximum and must not be written again. WholeRange
// uses the extreme int32 values as limits, where arithmetic on them could overflow.
INSTANTIATE_TEST_SUITE_P(Cases, IntegerSanitiseTest,
    ::testing::Values(IntegerClampCase { "AboveMax", 7, 0, 5, 5, true },
        IntegerClampCase { "BelowMin", -3, 0, 5, 0, true }, IntegerClampCase { "Within", 3, 0, 5, 3, false },
        IntegerClampCase { "OnMax", 5, 0, 5, 5, false },
        IntegerClampCase { "WholeRange", 7, kIntMin, kIntMax, 7, false }),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AttributeFieldTest, IntegerSanitiseClampsAWideFieldPastTheInt32Range)
{
    // Five billion does not fit in 32 bits. It has to be compared at full width, since narrowing
    // it first would give an unrelated number that might lie within the limits.
    record.population = 5'000'000'000;
    IntegerAttribute("Population", 0, 0, kIntMax, 0, 100).SanitiseCurrentValue(Field("population"));
    EXPECT_EQ(record.population, kIntMax);

    record.population = 40;
    IntegerAttribute("Population", 0, 0, 10, 0, 10).SanitiseCurrentValue(Field("population"));
    EXPECT_EQ(record.population, 10);
}

TEST_F(AttributeFieldTest, IntegerSanitiseOfARealFieldClampsTheRoundedValue)
{
    // Read as an integer 2.4 is 2, which lies within 0 to 5, so the stored fraction is left alone
    // rather than replaced by 2.
    record.ratio = 2.4f;
    IntegerAttribute("Ratio", 0, 0, 5, 0, 5).SanitiseCurrentValue(Field("ratio"));
    EXPECT_EQ(record.ratio, 2.4f) << "within the limits once read as an integer: unchanged";

    // 9.6 is over the maximum, and the limit itself is written back as 5.0.
    record.ratio = 9.6f;
    IntegerAttribute("Ratio", 0, 0, 5, 0, 5).SanitiseCurrentValue(Field("ratio"));
    EXPECT_EQ(record.ratio, 5.0f);
}

TEST_F(AttributeFieldTest, FloatSanitiseClampsAndWritesOnlyAChange)
{
    const FloatAttribute ratio("Ratio", 0.5f, 0.0f, 1.0f, 0.0f, 1.0f);
    record.ratio = 1.5f;
    ratio.SanitiseCurrentValue(Field("ratio"));
    EXPECT_EQ(record.ratio, 1.0f);
    record.ratio = -0.5f;
    ratio.SanitiseCurrentValue(Field("ratio"));
    EXPECT_EQ(record.ratio, 0.0f);
    record.ratio = 0.75f;
    ratio.SanitiseCurrentValue(Field("ratio"));
    EXPECT_EQ(record.ratio, 0.75f);
    // Three calls but two writes: 1.5 and -0.5 were clamped, while 0.75 was already in range.
    EXPECT_EQ(writes["ratio"], 2);
}

TEST_F(AttributeFieldTest, FloatSanitiseReplacesANonNumberWithTheInitialValue)
{
    // Comparisons with a NaN are false, so testing against the minimum and maximum would let it
    // through; it needs a check of its own. Its replacement is the initial value 0.5, not a limit.
    record.share = std::nan("");
    FloatAttribute("Share", 0.5f, 0.0f, 1.0f, 0.0f, 1.0f).SanitiseCurrentValue(Field("share"));
    EXPECT_EQ(record.share, 0.5);
}

TEST_F(AttributeFieldTest, FlagsDropdownsAndPicturesAreNotSanitised)
{
    // 99 is neither a flag nor one of the seasons' values, yet these kinds must leave it as it is
    // and report no write.
    record.count = 99;
    BooleanAttribute("Flag", false).SanitiseCurrentValue(Field("count"));
    DropdownAttribute::Of<SeasonList>("Season")->SanitiseCurrentValue(Field("count"));
    ImageUploadAttribute("Picture", {}, "icons/a", ".*", 128, false).SanitiseCurrentValue(Field("name"));
    EXPECT_EQ(record.count, 99);
    EXPECT_TRUE(writes.empty());
}

std::string Repeated(std::string_view piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Minimum and maximum are counted in characters, not bytes, which the multi-byte cases depend on.
struct TextSanitiseCase {
    const char* name;
    std::string stored;
    int32_t min;
    int32_t max;
    std::string expected;
    friend void PrintTo(const TextSanitiseCase& c, std::ostream* out) { *out << c.name; }
};

class StringSanitiseTest : public AttributeFieldTest, public ::testing::WithParamInterface<TextSanitiseCase> { };

TEST_P(StringSanitiseTest, BringsTheTextIntoItsAllowedLength)
{
    const TextSanitiseCase& c = GetParam();
    record.name = c.stored;
    StringAttribute("Name", "Initial", c.min, c.max).SanitiseCurrentValue(Field("name"));
    EXPECT_EQ(record.name, c.expected);
    // A text that was already acceptable must not be written back, so the expected count follows
    // from comparing both columns.
    EXPECT_EQ(writes["name"], c.stored == c.expected ? 0 : 1);
}

// A text that is too long is shortened, but one that is too short is replaced by the initial text.
// In the accented case 30 characters take 60 bytes and are cut to 25, or 50 bytes. The 20 accented
// characters take 40 bytes and still stay whole, because bytes are not what is counted.
INSTANTIATE_TEST_SUITE_P(Cases, StringSanitiseTest,
    ::testing::Values(TextSanitiseCase { "TooLong", Repeated("a", 30), 0, 25, Repeated("a", 25) },
        TextSanitiseCase { "ExactlyMax", Repeated("a", 25), 0, 25, Repeated("a", 25) },
        TextSanitiseCase { "TooShort", "ab", 3, 25, "Initial" },
        TextSanitiseCase { "EmptyWithoutMinimum", "", 0, 25, "" },
        // Two bytes a character: the cut counts characters and keeps every one whole.
        TextSanitiseCase { "TooLongAccented", Repeated("\xC3\xA9", 30), 0, 25, Repeated("\xC3\xA9", 25) },
        TextSanitiseCase { "AccentedWithinMax", Repeated("\xC3\xA9", 20), 0, 25, Repeated("\xC3\xA9", 20) },
        TextSanitiseCase {
            "FourByteCharacters", Repeated("\xF0\x9F\x8F\xB0", 4), 0, 3, Repeated("\xF0\x9F\x8F\xB0", 3) }),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AttributeFieldTest, StringTooShortRevertsWithAnInformation)
{
    record.name = "ab";
    // Two characters against a minimum of three sends the text back to "Initial", and that is
    // logged as information, not as a warning.
    StringAttribute("Name", "Initial", 3, 25).SanitiseCurrentValue(Field("name"));
    EXPECT_TRUE(log.Contains("Info",
        "String has fewer than the minimum required characters. Reverted it to initial value. This is debatable."));
}

TEST(StringAttributeTest, NoTextBecomesTheInitialText)
{
    const StringAttribute name("Name", "Initial", 0, 25);
    // No text and an empty text are different things: the first becomes the initial text, the
    // second is kept because the minimum is 0.
    EXPECT_EQ(name.SanitisedText(std::nullopt), "Initial");
    EXPECT_EQ(name.SanitisedText(""), "");
    // The flag follows from the initial text: set when there is one, clear when it is empty.
    EXPECT_TRUE(name.initialIfEmpty);
    EXPECT_FALSE(StringAttribute("Name", "", 0, 25).initialIfEmpty);
}

TEST(StringAttributeTest, LongTextsHaveTheirOwnWidget)
{
    const LongStringAttribute description("Description", "", 0, StringAttribute::defaultMaxLenthLong, true);
    EXPECT_EQ(description.widgetType, WidgetType::LongTextInput);
    EXPECT_EQ(description.max, 999);
    EXPECT_TRUE(description.allowFormatters);
    EXPECT_EQ(StringAttribute("Name", "", 0, 25).widgetType, WidgetType::TextInput);
}

// ---- Validation ----

std::string ErrorOf(const Error<>& result)
{
    return result.HasError() ? result.ErrorText() : "<none>";
}

TEST(AttributeValidateTest, NumbersOutsideTheirLimitsNameTheLimit)
{
    const IntegerAttribute count("Count", 0, 1, 5, 1, 5);
    EXPECT_EQ(ErrorOf(count.Validate(0)), "Minimum value is 1");
    EXPECT_EQ(ErrorOf(count.Validate(6)), "Maximum value is 5");
    EXPECT_EQ(ErrorOf(count.Validate(5)), "<none>");

    // The last pair of numbers differs from the limits on purpose: 0.0 lies within 0 to 1 but is
    // still refused, which shows that validation uses 0.25 and 1.5.
    const FloatAttribute ratio("Ratio", 0.5f, 0.25f, 1.5f, 0.0f, 1.0f);
    EXPECT_EQ(ErrorOf(ratio.Validate(0.0f)), "Minimum value is 0.25");
    EXPECT_EQ(ErrorOf(ratio.Validate(2.0f)), "Maximum value is 1.5");
    EXPECT_EQ(ErrorOf(ratio.Validate(1.0f)), "<none>");
}

TEST(AttributeValidateTest, TextLengthsAreCountedInCharacters)
{
    const StringAttribute name("Name", "", 2, 5);
    EXPECT_EQ(ErrorOf(name.Validate("a")), "Type at least 2 characters");
    EXPECT_EQ(ErrorOf(name.Validate("abcd")), "<none>");
    // Validation refuses a text as soon as it reaches the maximum, so with limits 2 and 5 the
    // accepted lengths are 2 to 4. Sanitising, by contrast, keeps a text of exactly the maximum
    // length.
    EXPECT_EQ(ErrorOf(name.Validate("abcde")), "Max String length reached (5)");
    EXPECT_EQ(ErrorOf(name.Validate("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9")), "<none>") << "four characters, eight bytes";
}

TEST(AttributeValidateTest, OtherKinds)
{
    EXPECT_EQ(ErrorOf(BooleanAttribute("Flag", true).Validate(false)), "<none>");
    const ImageUploadAttribute picture(
        "Picture", { "icons" }, "icons/a", ".*", ImageUploadAttribute::defaultSize, true);
    // The empty text is refused with a message of its own, while a plain file name passes.
    EXPECT_EQ(ErrorOf(picture.Validate("")), "Empty string supplied");
    EXPECT_EQ(ErrorOf(picture.Validate("flag.png")), "<none>");

    const auto season = DropdownAttribute::Of<SeasonList>("Season");
    EXPECT_EQ(ErrorOf(season->Validate(OptionIdent::Of(Season::Autumn))), "<none>");
    EXPECT_EQ(ErrorOf(season->Validate(OptionIdent::Of(Season::Spring))), "Nonexistent option");
    // Autumn has the value 2, but an identifier also carries its type, so the bare integer does
    // not match it.
    EXPECT_EQ(ErrorOf(season->Validate(OptionIdent::Of(2))), "Nonexistent option") << "an int is not a season";
}

// ---- Dropdown lists ----

TEST(DropdownAttributeTest, OptionsByIndexAndByValue)
{
    const auto season = DropdownAttribute::Of<SeasonList>("Season");
    ASSERT_EQ(season->GetDataOptions().size(), 3u);
    // Lookups return either the option or an error text, so the result is checked before its
    // pointer is used.
    const Error<const DataOption*> third = season->GetDataOptionAtIndex(2);
    ASSERT_FALSE(third.HasError());
    EXPECT_EQ(third.GetValue()->title, "Winter");
    EXPECT_EQ(season->GetDataOptionAtIndex(3).ErrorText(), "Index out-of-bounds");
    EXPECT_EQ(season->GetDataOptionAtIndex(-1).ErrorText(), "Index out-of-bounds");
    // The position is returned, not the value: Autumn is 2 as an enumerator but stands at index 1.
    EXPECT_EQ(season->FindIndexForIdent(OptionIdent::Of(Season::Autumn)).GetValue(), 1);
    EXPECT_EQ(season->FindIndexForIdent(OptionIdent::Of(Season::Spring)).ErrorText(), "Nonexistent option");
    // -1 means no option has been picked yet; it is separate from the initial index, which
    // defaults to 0.
    EXPECT_EQ(season->currentIndex, -1);
    EXPECT_TRUE(season->changeBaseIconColor);
    EXPECT_EQ(season->iconColor, (eng::Color { 0.0f, 0.0f, 0.0f, 1.0f }));
}

// Throws while being constructed, to show what happens when building an option list fails.
class FailingList : public DropdownDataSource<Season> {
public:
    FailingList() { throw std::runtime_error("no seasons today"); }
};

TEST(DropdownAttributeTest, AListThatCannotBeMadeIsLoggedAndPassedOn)
{
    test_support::LogCapture log;
    // The exception is logged with the attribute's title and then passed on, so the caller still
    // has to handle it.
    EXPECT_THROW(DropdownAttribute::Of<FailingList>("Season"), std::runtime_error);
    EXPECT_TRUE(log.Contains("Error", "Exception in attribute with title 'Season'."));
}

TEST(DropdownAttributeTest, AFactoryThatMakesNothingLeavesNoSource)
{
    // A factory that returns null is tolerated: the option list is simply empty, and a lookup
    // reports an index error instead of touching the missing source.
    const DropdownAttribute none("Season", [] { return std::shared_ptr<IDataSource> {}; }, {});
    EXPECT_EQ(none.source, nullptr);
    EXPECT_TRUE(none.GetDataOptions().empty());
    EXPECT_EQ(none.GetDataOptionAtIndex(0).ErrorText(), "Index out-of-bounds");
}

TEST(DropdownAttributeTest, MapSelectIsADropdownOfItsOwnWidget)
{
    const auto map = MapSelectAttribute::Of<SeasonList>("Map");
    EXPECT_EQ(map->widgetType, WidgetType::MapSelect);
    EXPECT_EQ(map->initialIndex, 0);
    EXPECT_FALSE(map->ignoreIdentNotFoundError);
}

// ---- Symbols ----

TEST(AttributeSymbolsTest, EachKindNamesItsValues)
{
    // Comparing the whole map also catches a surplus symbol: a flag has no {min} or {max}. Its
    // value is written "True", with a capital letter.
    EXPECT_EQ(BooleanAttribute("Flag", true).GetSymbols(),
        (std::map<std::string, std::string> { { "{title}", "Flag" }, { "{initial}", "True" } }));
    EXPECT_EQ(IntegerAttribute("Count", 3, -1, 10, 0, 5).GetSymbols(),
        (std::map<std::string, std::string> {
            { "{title}", "Count" }, { "{initial}", "3" }, { "{min}", "-1" }, { "{max}", "10" } }));
    EXPECT_EQ(FloatAttribute("Ratio", 0.5f, 0.0f, 1.5f, 0.0f, 1.0f).GetSymbols().at("{max}"), "1.5");
    EXPECT_EQ(StringAttribute("Name", "Korvun", 1, 25).GetSymbols(),
        (std::map<std::string, std::string> {
            { "{title}", "Name" }, { "{initial}", "Korvun" }, { "{min}", "1" }, { "{max}", "25" } }));
    EXPECT_EQ(ImageUploadAttribute("Picture", {}, "", "", 64, false).GetSymbols().at("{size}"), "64");
    EXPECT_EQ(SectionHeaderAttribute("Heading").GetSymbols(),
        (std::map<std::string, std::string> { { "{title}", "Heading" } }));
}

TEST(ImageUploadAttributeTest, OffersTheCommonPictureFormats)
{
    EXPECT_EQ(ImageUploadAttribute::SupportedExtensions(), (std::vector<std::string> { "*.png", "*.jpg", "*.jpeg" }));
}

// ---- Non-input kinds ----

TEST_F(AttributeFieldTest, WidgetsWithoutValueOnlyWarnWhenAskedForOne)
{
    const SectionHeaderAttribute heading("Starting Variables");
    // A heading has no value to give or correct. Each of the two calls leaves the field alone and
    // logs one warning, which makes the count of two below.
    heading.AssignInitialValue(Field("count"));
    heading.SanitiseCurrentValue(Field("count"));
    EXPECT_EQ(record.count, -1);
    EXPECT_EQ(log.CountContaining("Warning", "It's a bit weird that this is invoked."), 2);
}

} // namespace
} // namespace com::korvunworks::foundation
