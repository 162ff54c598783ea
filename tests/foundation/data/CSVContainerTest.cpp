/*
 * Checks CSVContainer from raw text to filled objects: parsing quoted cells, looking up rows and
 * columns, converting cells to typed values, loading a reflected struct and opening sheets by name
 * or path. Most tests build a sheet through the Sheet helper, then compare both the answers and
 * the messages that the shared env member has collected by level. Message texts are matched word
 * for word in many places, so they are part of the tested behaviour, and the id "test sheet" given
 * by the helper appears inside them. UnitRow stands in for a game table and is filled by Load,
 * which walks its reflected fields and then calls its PostCSVLoad. Refused input is checked as a
 * Result holding an error, as a thrown CSVFormatError or as an empty optional, depending on the
 * entry point.
 */
#include "foundation/data/CSVContainer.h"

#include "LocaleTestEnvironment.h"
#include "eng/core/Fields.h"
#include "foundation/core/Rand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace korvun::engine {
namespace {

using ::testing::ElementsAre;
using testing::FixtureFolder;
using ::testing::HasSubstr;
using testing::LocaleTestEnvironment;

enum class Difficulty : int32_t { Casual = 0, Normal = 1, Brutal = 2, MegaBrutal = 3 };
// The registered name, not the C++ one, is what load errors quote, as in "Couldn't parse enum
// 'korvun.game.Difficulty' from value 'impossible'".
ENG_ENUM(Difficulty, "korvun.game.Difficulty", { "Casual", 0 }, { "Normal", 1 }, { "Brutal", 2 }, { "MegaBrutal", 3 })

/// A roster row as a game table would declare it.
struct UnitRow : IExcelCreatable {
    std::string ident;
    std::string name;
    std::string description;
    // The starting values here and below differ from what the sheets hold, so a test can tell a
    // field that was filled from one that was left alone.
    int32_t cost = -1;
    float upkeep = -1;
    bool active = false;
    Requirement needs = Requirement::No;
    eng::Color tint;
    std::vector<std::string> tags;
    // An empty or unreadable cell must leave this 99 in place, although TryParse on a vector
    // clears it when a part fails.
    std::vector<int32_t> ranks { 99 };
    std::vector<float> speeds { 9.0f };
    Difficulty difficulty = Difficulty::MegaBrutal;
    std::vector<Difficulty> difficulties { Difficulty::MegaBrutal };
    int32_t secret = 7; ///< Marked as a column but kept to itself: must not be filled.
    eng::Vector2 spawn; ///< A kind sheets cannot fill.
    int32_t notInSheet = 5; ///< Listed, not a column.
    std::string summary; ///< Derived after loading.
    int postLoadCalls = 0;

    // The strings are the header names Load looks for, so they have to match the sheet's first
    // row. Errors are expected in this listing order: 'secret' comes back before 'spawn'.
    void Reflect(eng::Fields& f)
    {
        f.Add("ident", ident).Column();
        f.Add("name", name).Column();
        f.Add("description", description).Column();
        f.Add("cost", cost).Column();
        f.Add("upkeep", upkeep).Column();
        f.Add("active", active).Column();
        f.Add("needs", needs).Column();
        f.Add("tint", tint).Column();
        f.Add("tags", tags).Column();
        f.Add("ranks", ranks).Column();
        f.Add("speeds", speeds).Column();
        f.Add("difficulty", difficulty).Column();
        f.Add("difficulties", difficulties).Column();
        // The attribute makes Load answer with an error for this field instead of a value, and the
        // field keeps its 7.
        f.Add("secret", secret).Column().Attribute(CSVContainer::PRIVATE_FIELD);
        f.Add("spawn", spawn).Column();
        // Without Column() the field gets neither a value nor an error from Load.
        f.Add("notInSheet", notInSheet);
    }
    // Runs once per Load, after the columns are filled and even when some fields gave errors. It
    // receives the sheet and the row index, so it can read cells that have no field of their own.
    void PostCSVLoad(CSVContainer& csv, int index) override
    {
        ++postLoadCalls;
        // For row 0 of the roster this gives "rifleman/0". An absent ident cell would give "?/0".
        summary = csv.GetValue(index, "ident").value_or("?") + "/" + std::to_string(index);
    }
};

// Parses text that is expected to be valid. The check is EXPECT because ASSERT cannot be used in a
// function that returns a value; after a refusal the caller gets a sheet with no rows, so its own
// count check fails next.
CSVContainer Sheet(std::string_view text, bool parseCol = true, int skiprows = 0)
{
    CSVContainer::Result parsed = CSVContainer::Parse(text, "test sheet", parseCol, skiprows);
    EXPECT_FALSE(parsed.HasError()) << parsed.error().value_or("");
    return parsed.GetValue();
}

class CSVContainerTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so every test starts with its own env.
    LocaleTestEnvironment env { FixtureFolder("sheets") };
};

// ---- Reading the text ----

TEST_F(CSVContainerTest, QuotedCellsKeepCommasLineBreaksDoubledQuotesAndBackslashes)
{
    // The third cell holds both ways of writing a quote. A doubled quote becomes one quote, while
    // a backslash before a quote stays in the value together with that quote and does not end the
    // cell.
    CSVContainer sheet = Sheet("\"a\",\"b\",\"c\"\n"
                               "\"one, two\",\"line\nbreak\",\"say \"\"hi\"\" and \\\"bye\\\" now\"\n");
    ASSERT_EQ(sheet.Count(), 1);
    EXPECT_THAT(sheet.colIds, ElementsAre("a", "b", "c"));
    EXPECT_EQ(sheet.GetValue(0, "a"), "one, two");
    EXPECT_EQ(sheet.GetValue(0, "b"), "line\nbreak");
    EXPECT_EQ(sheet.GetValue(0, "c"), "say \"hi\" and \\\"bye\\\" now");
    EXPECT_TRUE(env.At("Warning").empty());
}

// A backslash and a quote in the middle of a cell are text, but here the same pair stands before a
// line end or the end of the text, where the quote has to close the value. The empty end string
// covers the end of the text.
TEST_F(CSVContainerTest, ALastCellEndingInABackslashClosesWithOrWithoutAFinalLineEnd)
{
    for (const std::string_view end : { "", "\n", "\r\n", "\r" }) {
        const std::string text = "\"name\",\"folder\"\n\"Hq\",\"C:\\dir\\\"" + std::string(end);
        CSVContainer::Result parsed = CSVContainer::Parse(text, "test sheet", true, 0);
        ASSERT_FALSE(parsed.HasError()) << parsed.ErrorText();
        EXPECT_EQ(parsed.GetValue().GetValue(0, "folder"), "C:\\dir\\") << "line end of " << end.size();
        EXPECT_EQ(parsed.GetValue().GetValue(0, "name"), "Hq");
    }
    // The same at the end of a row that is not the last.
    CSVContainer sheet = Sheet("\"name\",\"folder\"\n\"Hq\",\"C:\\dir\\\"\n\"Camp\",\"D:\\\"\n");
    // Two rows prove that the quote after "C:\dir\" closed the cell. Otherwise the value would run
    // on into the Camp row.
    ASSERT_EQ(sheet.Count(), 2);
    EXPECT_EQ(sheet.GetValue(0, "folder"), "C:\\dir\\");
    EXPECT_EQ(sheet.GetValue(1, "folder"), "D:\\");
}

// A carriage return followed by a line feed has to count as one line end. Taken as two, it would
// leave a blank line between rows, and a blank line is refused as malformed.
TEST_F(CSVContainerTest, LineEndKindsParseAlikeAndAFinalLineEndAddsNoRow)
{
    const std::vector<std::string> texts { "\"h1\",\"h2\"\n\"a\",\"b\"\n\"c\",\"d\"",
        "\"h1\",\"h2\"\r\n\"a\",\"b\"\r\n\"c\",\"d\"\r\n", "\"h1\",\"h2\"\r\"a\",\"b\"\r\"c\",\"d\"\r",
        "\"h1\",\"h2\"\n\"a\",\"b\"\n\"c\",\"d\"\n" };
    for (const std::string& text : texts) {
        CSVContainer sheet = Sheet(text);
        ASSERT_EQ(sheet.Count(), 2) << text;
        EXPECT_EQ(sheet.GetValue(1, 0), "c");
        EXPECT_EQ(sheet.GetValue(1, 1), "d") << text;
    }
    EXPECT_TRUE(env.At("Warning").empty());
}

// The header sets the width at 3, so a row of two values is filled up with an absent cell, not an
// empty string. The line number in the warning counts data rows from 0 and leaves the header out.
TEST_F(CSVContainerTest, ShortRowLeavesCellsAbsentWithOneWarning)
{
    CSVContainer sheet = Sheet("\"a\",\"b\",\"c\"\n\"1\",\"2\"\n\"x\",\"y\",\"z\"\n");
    ASSERT_EQ(sheet.Count(), 2);
    EXPECT_EQ(sheet.csv[0][1], "2");
    EXPECT_FALSE(sheet.csv[0][2].has_value());
    EXPECT_EQ(sheet.GetValue(0, "c"), std::nullopt);
    EXPECT_EQ(sheet.GetValue(1, "c"), "z");
    EXPECT_THAT(env.At("Warning"), ElementsAre("Issue parsing line 0! Expected values per row is 3 but got 2"));
}

// The two warnings are expected in this order: first the surplus value with the raw line quoted,
// then the mismatch of counts. The row itself is cut to the header's two values.
TEST_F(CSVContainerTest, LongRowDropsTheSurplusValueWithTwoWarnings)
{
    CSVContainer sheet = Sheet("\"a\",\"b\"\n\"1\",\"2\",\"3\"\n");
    ASSERT_EQ(sheet.Count(), 1);
    EXPECT_THAT(sheet.csv[0], ElementsAre("1", "2"));
    EXPECT_THAT(env.At("Warning"),
        ElementsAre("Parsed 3 values on line 0, when 2 where expected. Line: '\"1\",\"2\",\"3\"'",
            "Issue parsing line 0! Expected values per row is 2 but got 3"));
}

// With one line skipped, the second line becomes the header. The line break inside "two\nlines"
// belongs to the value, so one data row remains.
TEST_F(CSVContainerTest, SkippedLinesAndQuotedLineEndsAreNotRows)
{
    CSVContainer sheet = Sheet("\"exported by\",\"tool\"\n\"id\",\"note\"\n\"a\",\"two\nlines\"\n", true, 1);
    EXPECT_THAT(sheet.colIds, ElementsAre("id", "note"));
    ASSERT_EQ(sheet.Count(), 1);
    EXPECT_EQ(sheet.GetValue(0, "note"), "two\nlines");
}

// A count of 1 is therefore no proof that a sheet has data. Code that loops over the rows meets
// one row as wide as the header, with no value in any cell.
TEST_F(CSVContainerTest, HeaderWithoutDataIsOneRowOfAbsentCells)
{
    CSVContainer sheet = Sheet("\"a\",\"b\"\n");
    ASSERT_EQ(sheet.Count(), 1);
    EXPECT_FALSE(sheet.csv[0][0].has_value());
    EXPECT_FALSE(sheet.csv[0][1].has_value());
}

// Empty text is not an error: the helper's HasError check passes, and only the two warnings tell
// that there was nothing to read.
TEST_F(CSVContainerTest, EmptyTextGivesNoRowsAndNoHeader)
{
    CSVContainer sheet = Sheet("");
    EXPECT_EQ(sheet.Count(), 0);
    EXPECT_TRUE(sheet.colIds.empty());
    EXPECT_TRUE(env.Contains("Warning", "CSV string is empty"));
    EXPECT_TRUE(env.Contains("Warning", "Can't retrieve column names. CSV is empty."));
}

TEST_F(CSVContainerTest, MalformedTextIsAnErrorNeverACrash)
{
    const std::vector<std::string> texts {
        "\"a\",\"b\"\n\"1\",2\n", // a value without quotes
        "\"a\",\"b\"\n\n\"1\",\"2\"\n", // a blank line
        "\"a\",\"b\"\n\"1\",\n\"2\",\"3\"", // a comma at the end of a line
        "\"a\",\"b\"\n\"1\",\"2\n", // a quote never closed
        "\"a\",\"b\"\n\"1\",\"2\"\"\n", // a doubled quote that never closes the value
        "\"a\",\"b\",", // a trailing comma at the very end
    };
    for (const std::string& text : texts) {
        CSVContainer::Result parsed = CSVContainer::Parse(text, "broken", true, 0);
        EXPECT_TRUE(parsed.HasError()) << text;
        EXPECT_THAT(parsed.error().value_or(""), HasSubstr("Malformed CSV text")) << text;
        // The constructor without an id refuses the same texts by throwing, so both ways in are
        // held to the same rules.
        EXPECT_THROW(CSVContainer(text, true, 0), CSVFormatError);
    }
    // The message names the line an editor would show, counting line breaks inside quoted values.
    CSVContainer::Result parsed
        = CSVContainer::Parse("\"a\",\"b\"\n\"two\nlines\",\"x\"\n\"1\",2\n", "broken", true, 0);
    EXPECT_EQ(parsed.error(), "Malformed CSV text on line 4: value 2 is not enclosed in double quotes: '2' (broken)");
}

TEST_F(CSVContainerTest, RuleCharactersAreFoundAtEveryPlaceOfALongValue)
{
    // The splitter looks at eight characters at a time: a quote, comma or line end at each place of a value
    // longer than a few words, and bytes with the top bit set around it, must end or stay in the value alike.
    for (const char rule : { ',', '"', '\n', '\r' }) {
        // Forty places cover every offset within a group of eight five times over, including
        // values that begin in one group and end in another.
        for (size_t at = 0; at < 40; ++at) {
            std::string plain(40, 'v');
            // The high byte sits seven places further on and wraps around: for place 35 it lands
            // on 42 % 40 = 2. It never falls on the place of the rule character, so the next
            // assignment cannot overwrite it.
            plain[(at + 7) % 40] = '\xC3';
            std::string value = plain;
            value[at] = rule;
            // A quote in a value is doubled; a comma or line end inside quotes stays text.
            std::string written = value;
            // The written form grows to 41 characters, and the parser has to bring it back to 40.
            if (rule == '"') written.insert(at, 1, '"');
            // The plain values after the tested one show that it ended in the right place, since a
            // wrong end would shift or merge them.
            const std::string text = "\"" + written + "\",\"" + plain + "\"\n\"" + plain + "\",\"x\"\n";
            const CSVContainer::Result parsed = CSVContainer::Parse(text, "long", false, 0);
            // The rule character is printed as a number because a raw line end would break up the
            // message.
            ASSERT_FALSE(parsed.HasError()) << int(rule) << " at " << at << ": " << parsed.error().value_or("");
            const CSVContainer& sheet = parsed.GetValue();
            ASSERT_EQ(sheet.Count(), 2) << int(rule) << " at " << at;
            EXPECT_EQ(sheet.GetValue(0, 0), value) << int(rule) << " at " << at;
            EXPECT_EQ(sheet.GetValue(0, 1), plain) << int(rule) << " at " << at;
            EXPECT_EQ(sheet.GetValue(1, 0), plain) << int(rule) << " at " << at;
            EXPECT_EQ(sheet.GetValue(1, 1), "x") << int(rule) << " at " << at;
        }
    }
    // Unquoted, a comma at any place splits the line into as many values as the first line has.
    for (size_t at = 1; at < 30; ++at) {
        // At place 29 the comma is the last character, and the empty value after it still counts,
        // which makes 2. The 20 commas on the second line must not be counted.
        std::string line(30, 'w');
        line[at] = ',';
        EXPECT_EQ(CSVText::CountValuesOnFirstLine(line + "\n" + std::string(20, ',')), 2) << at;
    }
}

// One refused text with the parseCol and skiprows arguments it is parsed with.
struct RefusedSheetCase {
    const char* text;
    bool header;
    int skip;
    const char* refusal; ///< The whole text of the refusal.
};

TEST_F(CSVContainerTest, RefusedSheetsGiveTheSameWordsAsAResultAndAsAThrow)
{
    const RefusedSheetCase cases[] = {
        { "\"a\",\"b\"\n\"1\",2\n", true, 0,
            "Malformed CSV text on line 2: value 2 is not enclosed in double quotes: '2' (broken)" },
        // The header is read on its own after the rows, and its fault is named as well.
        { "\"a\",b\n\"1\",\"2\"\n", true, 0,
            "Malformed CSV text on line 1: value 2 is not enclosed in double quotes: 'b' (broken)" },
        { "\"x\",\"y\"\n\"a\",b\n\"1\",\"2\"\n", true, 1,
            "Malformed CSV text on line 2: value 2 is not enclosed in double quotes: 'b' (broken)" },
        { "\"a\",\"b\"\n\"1\",\"2\n", false, 0,
            "Malformed CSV text on line 2: a quoted value is not closed before the end of the text (broken)" },
        { "\"a\",\"b\"\n\n\"1\",\"2\"\n", false, 0,
            "Malformed CSV text on line 2: value 1 is not enclosed in double quotes: '' (broken)" },
    };
    for (const RefusedSheetCase& c : cases) {
        const CSVContainer::Result parsed = CSVContainer::Parse(c.text, "broken", c.header, c.skip);
        ASSERT_TRUE(parsed.HasError()) << c.text;
        EXPECT_EQ(parsed.error().value_or(""), c.refusal) << c.text;
        // A refused Result still answers GetValue, with an empty sheet. Neither rows nor column
        // names that were read before the fault may show through.
        EXPECT_EQ(parsed.GetValue().Count(), 0) << c.text;
        EXPECT_TRUE(parsed.GetValue().colIds.empty()) << c.text;
        // The exception is caught by hand because its text has to be compared, and EXPECT_THROW
        // checks the type alone.
        try {
            CSVContainer thrown(c.text, "broken", c.header, c.skip);
            ADD_FAILURE() << "not thrown: " << c.text;
        } catch (const CSVFormatError& e) {
            EXPECT_EQ(std::string(e.what()), c.refusal) << c.text;
        }
    }
    // The rows already read are kept only when the header reads too.
    const CSVContainer::Result fine = CSVContainer::Parse("\"a\",\"b\"\n\"1\",\"2\"\n", "fine", true, 0);
    ASSERT_FALSE(fine.HasError());
    EXPECT_EQ(fine.GetValue().Count(), 1);
    EXPECT_EQ(fine.GetValue().csvId, "fine");
    EXPECT_THAT(fine.GetValue().colIds, ElementsAre("a", "b"));
}

// An error is an acceptable answer for any text here. What is checked is that a sheet which was
// accepted keeps its own rules: even rows, and column indices that lie within the header.
TEST_F(CSVContainerTest, AnyTextIsEitherASheetOfEvenRowsOrAnError)
{
    // Texts stitched from the characters the rules care about, as a hand-edited or truncated sheet has them.
    constexpr std::string_view PIECES[] = { "\"", "\"\"", ",", "\n", "\r", "\r\n", "a", " ", "\\", "\\\"", "\"x\"" };
    // The seed is fixed, and each failure prints its text, so a failing case can be studied from
    // the test output.
    Rand rng(20261218);
    int sheets = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = rng.RandomInt(0, 24);
        // The index drawn below relies on RandomInt leaving out its upper bound: there are 11
        // pieces, and 11 would read past the array.
        for (int i = 0; i < length; ++i)
            text += PIECES[rng.RandomInt(0, static_cast<int32_t>(std::size(PIECES)))];
        for (bool header : { true, false }) {
            CSVContainer::Result parsed = CSVContainer::Parse(text, "random", header, rng.RandomInt(0, 3));
            if (parsed.HasError()) continue;
            ++sheets;
            const CSVContainer& sheet = parsed.GetValue();
            // The width comes from the first line of the whole text, even when that line is
            // skipped. Empty text has no rows and is given width 0.
            const size_t width = text.empty() ? 0 : static_cast<size_t>(CSVText::CountValuesOnFirstLine(text));
            for (const CSVRow& row : sheet.csv)
                ASSERT_EQ(row.size(), width) << text;
            for (const auto& [name, index] : sheet.colMap)
                ASSERT_LT(static_cast<size_t>(index), sheet.colIds.size()) << text;
            // Columns run from -1 to one past the last. The answers are thrown away, as the point
            // is that a lookup just outside the row returns at all.
            for (int row = 0; row < sheet.Count(); ++row)
                for (int col = -1; col <= static_cast<int>(width); ++col)
                    (void)sheet.GetValue(row, col);
        }
    }
    EXPECT_GT(sheets, 100); // the stitching makes valid sheets too, not only errors
}

// The second "cost" is stored under a longer key that ends in its column index, 4, while colIds
// keeps the name as written. The plain name goes on meaning the first column, so a repeated header
// cannot change what existing lookups read.
TEST_F(CSVContainerTest, RepeatedHeaderNameIsKeyedApartAndFoundFirstByName)
{
    CSVContainer sheet = Sheet("\"id\",\"cost\",\"a\",\"b\",\"cost\"\n\"x\",\"1\",\"\",\"\",\"2\"\n");
    EXPECT_EQ(sheet.GetColumnIndex("cost"), 1);
    EXPECT_EQ(sheet.GetColumnIndex("cost_duplicate_column_korvun_cookies_daffodil4"), 4);
    EXPECT_EQ(sheet.GetValue(0, "cost"), "1");
    EXPECT_EQ(sheet.GetValue(0, "cost_duplicate_column_korvun_cookies_daffodil4"), "2");
    EXPECT_EQ(sheet.colIds[4], "cost");
}

// ---- Queries ----

TEST_F(CSVContainerTest, UnknownColumnsAndRowsAnswerDefaultsWithTheirMessages)
{
    CSVContainer sheet = Sheet("\"id\",\"name\"\n\"a\",\"Alpha\"\n\"b\",\"Bravo\"\n");
    // 0 is also a real column index, so the answer alone does not show that the name was unknown.
    // HasColumn does.
    EXPECT_EQ(sheet.GetColumnIndex("missing"), 0);
    EXPECT_TRUE(env.Contains("Warning", "Attempt to locate column 'missing' was unsuccesful"));
    // Column 0 does hold "a" in row 0, so -1 proves that FindRow does not fall back on the 0 that
    // GetColumnIndex gives for an unknown name.
    EXPECT_EQ(sheet.FindRow("missing", "a"), -1);
    EXPECT_EQ(sheet.FindRow("name", "Bravo"), 1);
    EXPECT_EQ(sheet.FindRow("name", "bravo"), -1);
    EXPECT_EQ(sheet.FindRow(0, [](std::string_view cell) { return cell.starts_with("b"); }), 1);
    EXPECT_FALSE(sheet.HasColumn("missing"));
    EXPECT_TRUE(sheet.HasColumn("name"));

    EXPECT_EQ(sheet.GetValue(0, "missing"), std::nullopt);
    EXPECT_TRUE(env.Contains(
        "Error", "Unable to retrieve value from csv \"test sheet\". Row \"0\" does not have column index \"missing\""));
    EXPECT_EQ(sheet.GetValue(5, "name"), std::nullopt);
    EXPECT_TRUE(env.Contains("Error", "Row 5 is out of bounds in csv file 'test sheet'"));
    // Lookups by index answer bad positions with an empty string, which looks just like a blank
    // cell, while lookups by name answer with no value.
    EXPECT_EQ(sheet.GetValue(1, 7), "");
    EXPECT_TRUE(env.Contains("Warning", "Column 7 is out of bounds in csv file 'test sheet' on row 1"));
    EXPECT_EQ(sheet.GetValue(-1, 0), "");
}

TEST_F(CSVContainerTest, SheetWithoutHeaderAnswersByIndexOnly)
{
    CSVContainer sheet = Sheet("\"a\",\"7\"\n\"b\",\"8\"\n", false);
    EXPECT_EQ(sheet.Count(), 2);
    EXPECT_TRUE(sheet.colIds.empty());
    EXPECT_FALSE(sheet.HasColumn("x"));
    EXPECT_EQ(sheet.GetValue(0, "x"), std::nullopt);
    // HasColumn and GetValue leave two of these messages between them. The count has to be taken
    // before TryParse, which looks up the same name again.
    EXPECT_EQ(env.Count("Warning", "Attempt to locate column 'x' was unsuccesful, no colIDs currently exists!"), 2);
    int32_t value = 0;
    EXPECT_FALSE(sheet.TryParse(0, "x", value));
    EXPECT_TRUE(sheet.TryParse(1, 1, value));
    EXPECT_EQ(value, 8);
    eng::Color colour;
    // The cell "7" is no colour, and reporting that by column index leads to a lookup of '1' as a
    // name, which a sheet without a header cannot answer.
    EXPECT_FALSE(sheet.TryParse(0, 1, colour));
    EXPECT_TRUE(env.Contains("Warning", "Attempt to locate column '1' was unsuccesful, no colIDs currently exists!"));
}

// Runs of commas and blanks produce no empty parts: "a, b,,c d " gives four, and an empty cell
// gives an empty list instead of a list with one empty string.
TEST_F(CSVContainerTest, ListCellsSplitAtCommasAndBlanks)
{
    CSVContainer sheet = Sheet("\"tags\",\"empty\"\n\"a, b,,c d \",\"\"\n");
    EXPECT_THAT(sheet.GetArray(0, "tags"), ElementsAre("a", "b", "c", "d"));
    EXPECT_TRUE(sheet.GetArray(0, "empty").empty());
    std::vector<std::string> parts;
    EXPECT_TRUE(sheet.TryParse(0, "tags", parts));
    EXPECT_EQ(parts.size(), 4u);
}

// ---- Typed readers ----

struct NumberCase {
    std::string cell;
    bool isInt;
    // Also the value expected after a failed read, since TryParse sets its output to 0 when it
    // answers false.
    int32_t asInt;
    bool isFloat;
    float asFloat;
};

// Whole numbers allow a sign and commas between digits but no leading blank, point, exponent or
// percent sign; floats allow all of these, and "12.5%" is divided by 100 to give 0.125. 2147483648
// is one more than int32_t can hold, so the whole number is refused rather than wrapped. The
// messages below name rows by position in this list, so a case inserted near the top shifts them.
TEST_F(CSVContainerTest, NumberCellsFollowTheSheetRules)
{
    const std::vector<NumberCase> cases {
        { "1,000", true, 1000, true, 1000.0f },
        { "-42", true, -42, true, -42.0f },
        { "+7", true, 7, true, 7.0f },
        { " 5", false, 0, true, 5.0f },
        { "12.5%", false, 0, true, 0.125f },
        { "2.5e3", false, 0, true, 2500.0f },
        { "3.", false, 0, true, 3.0f },
        { ".5", false, 0, true, 0.5f },
        { "2147483648", false, 0, true, 2147483648.0f },
        { "abc", false, 0, false, 0 },
        { "1.2.3", false, 0, false, 0 },
        { ",5", false, 0, false, 0 },
        { "%", false, 0, false, 0 },
    };
    std::string text = "\"v\"\n";
    for (const NumberCase& c : cases)
        text += "\"" + c.cell + "\"\n";
    CSVContainer sheet = Sheet(text);
    for (size_t i = 0; i < cases.size(); ++i) {
        const int row = static_cast<int>(i);
        // Starts at -1 so that an expected 0 shows that TryParse wrote to it.
        int32_t whole = -1;
        EXPECT_EQ(sheet.TryParse(row, "v", whole), cases[i].isInt) << cases[i].cell;
        EXPECT_EQ(whole, cases[i].asInt) << cases[i].cell;
        float number = -1;
        EXPECT_EQ(sheet.TryParse(row, "v", number), cases[i].isFloat) << cases[i].cell;
        EXPECT_FLOAT_EQ(number, cases[i].asFloat) << cases[i].cell;
    }
    EXPECT_TRUE(
        env.Contains("Warning", "Unable to parse value ' 5' at row: 3, column: v, into type int. File: test sheet"));
    EXPECT_TRUE(
        env.Contains("Warning", "Unable to parse value 'abc' at row: 9, column: v, into type float. File: test sheet"));
    EXPECT_TRUE(env.Contains(
        "Warning", "Unable to parse percentage '%' at row: 12, column: v, into type float. File: test sheet"));
}

TEST_F(CSVContainerTest, InfinityAndShortIntegers)
{
    CSVContainer sheet = Sheet("\"a\",\"b\",\"c\"\n\"Infinity\",\"70000\",\"\"\n");
    float number = 0;
    EXPECT_TRUE(sheet.TryParse(0, "a", number));
    EXPECT_EQ(number, std::numeric_limits<float>::infinity());
    int16_t small = 0;
    // Unlike int32_t, the short type accepts a number that is too large and keeps the low 16 bits:
    // 70000 - 65536 = 4464.
    EXPECT_TRUE(sheet.TryParse(0, "b", small));
    EXPECT_EQ(small, static_cast<int16_t>(70000 - 65536));
    // Empty cells answer false without a word.
    env.Clear();
    int32_t whole = 3;
    // The 3 is replaced by 0 even though the read fails without a message.
    EXPECT_FALSE(sheet.TryParse(0, "c", whole));
    EXPECT_EQ(whole, 0);
    EXPECT_TRUE(env.At("Warning").empty());
}

// Case does not matter. Blanks around "true" are accepted, but " yes" with a leading blank is
// refused, so the words do not all follow the same trimming rule. Of the numbers, -1 counts as
// false just as 0 does.
TEST_F(CSVContainerTest, SwitchWordsReadAsBools)
{
    const std::vector<std::pair<std::string, std::optional<bool>>> cases { { "true", true }, { " TRUE ", true },
        { "False", false }, { "on", true }, { "Enabled", true }, { "1.0", true }, { "1", true }, { "yes", true },
        { "off", false }, { "disabled", false }, { "0.0", false }, { "0", false }, { "-1", false }, { "-1.0", false },
        { "no", false }, { "maybe", std::nullopt }, { " yes", std::nullopt } };
    std::string text = "\"flag\"\n";
    for (const auto& [cell, expected] : cases)
        text += "\"" + cell + "\"\n";
    CSVContainer sheet = Sheet(text);
    for (size_t i = 0; i < cases.size(); ++i) {
        // Starts as true so that a failed read is seen to set it to false.
        bool value = true;
        const bool read = sheet.TryParse(static_cast<int>(i), "flag", value);
        EXPECT_EQ(read, cases[i].second.has_value()) << cases[i].first;
        EXPECT_EQ(value, cases[i].second.value_or(false)) << cases[i].first;
    }
    EXPECT_TRUE(env.Contains(
        "Warning", "Unable to parse value 'maybe' at row: 15, column: flag, into type bool. File: test sheet"));
}

TEST_F(CSVContainerTest, RequirementsAndColours)
{
    CSVContainer sheet
        = Sheet("\"need\",\"tint\"\n\"YES\",\"#f00\"\n\"optional\",\"Cornflowerblue\"\n\"sometimes\",\"\"\n");
    Requirement need = Requirement::Optional;
    EXPECT_TRUE(sheet.TryParse(0, "need", need));
    EXPECT_EQ(need, Requirement::Yes);
    EXPECT_TRUE(sheet.TryParse(1, "need", need));
    EXPECT_EQ(need, Requirement::Optional);
    EXPECT_FALSE(sheet.TryParse(2, "need", need));
    EXPECT_TRUE(env.Contains("Warning",
        "Unable to parse value 'sometimes' at row: 2, column: need, into type Requirement. File: test sheet"));

    eng::Color colour;
    EXPECT_TRUE(sheet.TryParse(0, "tint", colour));
    EXPECT_EQ(colour, (eng::Color { 1, 0, 0, 1 }));
    EXPECT_TRUE(sheet.TryParse(1, "tint", colour));
    EXPECT_FLOAT_EQ(colour.b, 237.0f / 255.0f);
    // An empty colour cell is reported with a warning, unlike an empty number cell, and the colour
    // read before is replaced by zeros, alpha included.
    EXPECT_FALSE(sheet.TryParse(2, "tint", colour));
    EXPECT_EQ(colour, (eng::Color { 0, 0, 0, 0 }));
    EXPECT_TRUE(
        env.Contains("Warning", "Unable to parse value '' at row: 2, column: tint, into type Color. File: test sheet"));
}

// In "1 two" the first part is a good number, but the read still fails and leaves the list empty,
// not holding the 1. The warning quotes the bad part alone. On success the old contents are
// replaced, so the 9 is gone.
TEST_F(CSVContainerTest, NumberListsFailWholeOnABadPart)
{
    CSVContainer sheet = Sheet("\"ranks\"\n\" 1 -2, 3\"\n\"1 two\"\n");
    std::vector<int32_t> ranks { 9 };
    EXPECT_TRUE(sheet.TryParse(0, "ranks", ranks));
    EXPECT_THAT(ranks, ElementsAre(1, -2, 3));
    EXPECT_FALSE(sheet.TryParse(1, "ranks", ranks));
    EXPECT_TRUE(ranks.empty());
    EXPECT_TRUE(env.Contains(
        "Warning", "Unable to parse value 'two' at row: 1, column: ranks, into type int. File: test sheet"));

    std::vector<float> speeds;
    const std::vector<std::string> chunks { "0.5", " 1,500 ", "1e-2" };
    // This overload converts the parts it is handed instead of the cell's own text. As nothing is
    // split here, " 1,500 " stays one number, 1500, where a list cell would be cut at the comma.
    EXPECT_TRUE(sheet.TryParse(0, 0, speeds, chunks));
    EXPECT_THAT(speeds, ElementsAre(0.5f, 1500.0f, 0.01f));
    const std::vector<std::string> bad { "0.5", "fast" };
    EXPECT_FALSE(sheet.TryParse(0, 0, speeds, bad));
}

// ---- Filling objects ----

TEST_F(CSVContainerTest, PackagedSheetFillsEveryMarkedField)
{
    // The part before the dollar sign names the workbook and the part after it the tab. The id
    // keeps both.
    std::optional<CSVContainer> sheet = CSVContainer::CreateFromAsset("Units.xlsx$roster", true, 0);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->csvId, "Units.xlsx$roster");
    ASSERT_EQ(sheet->Count(), 2);

    UnitRow rifleman;
    std::vector<CSVContainer::LoadError> errors = sheet->Load(0, rifleman);
    EXPECT_EQ(rifleman.ident, "rifleman");
    EXPECT_EQ(rifleman.name, "Rifle \"Alpha\" Squad");
    EXPECT_EQ(rifleman.description, "Trains fast.\nHolds ground, mostly.");
    EXPECT_EQ(rifleman.cost, 1200);
    EXPECT_FLOAT_EQ(rifleman.upkeep, 0.125f);
    EXPECT_TRUE(rifleman.active);
    EXPECT_EQ(rifleman.needs, Requirement::Optional);
    EXPECT_EQ(rifleman.tint, (eng::Color { 1, 0, 0, 128.0f / 255.0f }));
    EXPECT_THAT(rifleman.tags, ElementsAre("infantry", "cheap"));
    EXPECT_THAT(rifleman.ranks, ElementsAre(1, 2, 3));
    EXPECT_THAT(rifleman.speeds, ElementsAre(0.5f, 1.5f));
    EXPECT_EQ(rifleman.difficulty, Difficulty::Casual);
    EXPECT_THAT(rifleman.difficulties, ElementsAre(Difficulty::Normal, Difficulty::Brutal));
    EXPECT_EQ(rifleman.secret, 7);
    EXPECT_EQ(rifleman.notInSheet, 5);
    EXPECT_EQ(rifleman.summary, "rifleman/0");
    EXPECT_EQ(rifleman.postLoadCalls, 1);

    // Each marked field that cannot be filled gives one error, and the rest of the row is loaded
    // all the same.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].error(),
        "Variable 'secret' is not public but has been marked as [FromSpreadsheet]. Data is not loaded.");
    EXPECT_EQ(errors[1].error(), "Could not load 'spawn' with field type 'Vector2' from spreadsheet.");
}

TEST_F(CSVContainerTest, EmptyCellsLeaveNumbersAndEmptyNameLists)
{
    // The workbook and the tab are given separately here and lead to the same roster sheet.
    std::optional<CSVContainer> sheet = CSVContainer::CreateFromAsset("Units.xlsx", "roster", true, 0);
    ASSERT_TRUE(sheet.has_value());
    UnitRow medic;
    sheet->Load(1, medic);
    EXPECT_EQ(medic.description, "Heals \\\"nearby\\\" units");
    EXPECT_EQ(medic.cost, 300);
    EXPECT_FALSE(medic.active);
    EXPECT_EQ(medic.needs, Requirement::Yes);
    EXPECT_THAT(medic.tags, ElementsAre("support"));
    // Empty cells are treated by kind: number lists keep their defaults, while the enum list
    // further down ends up empty.
    EXPECT_THAT(medic.ranks, ElementsAre(99));
    EXPECT_THAT(medic.speeds, ElementsAre(9.0f));
    EXPECT_EQ(medic.difficulty, Difficulty::Brutal);
    EXPECT_TRUE(medic.difficulties.empty());
}

// Load keeps a field's old value when its cell cannot be read, although TryParse alone would set a
// number to 0 or clear a list. One bad word spoils the whole list: "normal" is a known difficulty,
// but 'nightmare' is not, so the default stays.
TEST_F(CSVContainerTest, BadEnumAndListCellsAreReportedAndLeaveTheField)
{
    CSVContainer sheet = Sheet("\"difficulty\",\"difficulties\",\"ranks\",\"cost\"\n"
                               "\"impossible\",\"normal nightmare\",\"1 x\",\"cheap\"\n");
    UnitRow row;
    std::vector<CSVContainer::LoadError> errors = sheet.Load(0, row);
    EXPECT_EQ(row.difficulty, Difficulty::MegaBrutal);
    EXPECT_THAT(row.difficulties, ElementsAre(Difficulty::MegaBrutal));
    EXPECT_THAT(row.ranks, ElementsAre(99));
    EXPECT_EQ(row.cost, -1);
    std::vector<std::string> texts;
    for (const CSVContainer::LoadError& e : errors)
        texts.push_back(e.error().value_or(""));
    // The sheet has only four of the marked columns, so the check asks for these texts among the
    // errors and does not fix the full list. The bad cost is looked for in the log instead.
    EXPECT_THAT(texts,
        ::testing::IsSupersetOf({ std::string("Couldn't parse enum 'korvun.game.Difficulty' from value 'impossible'"),
            std::string("Couldn't parse enum 'korvun.game.Difficulty' from value 'nightmare'"),
            std::string("Could not load 'ranks' from value '1 x'.") }));
    EXPECT_TRUE(env.Contains(
        "Warning", "Unable to parse value 'cheap' at row: 0, column: cost, into type int. File: test sheet"));
}

// ---- Sources ----

TEST_F(CSVContainerTest, NamesOfPackagedAndExportedSheets)
{
    // The .xlsx ending is dropped and the tab is joined with " - ". Exported sheets also get a
    // .csv ending and lie directly in the env folder.
    EXPECT_EQ(
        CSVContainer::AssetPath("initiative data.xlsx", "zone actions"), "generated/initiative data - zone actions");
    EXPECT_EQ(CSVContainer::PersistentFilePath("Perks.xlsx", "perks"), (env.folder() / "Perks - perks.csv").string());
}

TEST_F(CSVContainerTest, MissingSourcesLogAndGiveNoSheet)
{
    EXPECT_FALSE(CSVContainer::CreateFromAsset("Nothing.xlsx$here", true, 0).has_value());
    EXPECT_TRUE(env.Contains("Error",
        "Could not open Excel Asset 'Nothing.xlsx' sheet, tab 'here' with path 'resources/generated/Nothing - here'"));

    EXPECT_FALSE(CSVContainer::CreateFromFile("notab.xlsx", true, 0).has_value());
    EXPECT_TRUE(
        env.Contains("Error", "Excel File sheet 'notab.xlsx' contains no tab (for example: mysheet.xlsx$mytab)"));

    // A sheet that is not there logs two errors, one for the full file path and one for the
    // workbook and tab.
    EXPECT_FALSE(CSVContainer::CreateFromFile("Gone.xlsx$tab", true, 0).has_value());
    EXPECT_TRUE(env.Contains("Error", "File '" + (env.folder() / "Gone - tab.csv").string() + "' does not exist!"));
    EXPECT_TRUE(env.Contains("Error", "Could not open Excel Asset 'Gone.xlsx' sheet, tab 'tab'"));
}

TEST_F(CSVContainerTest, ExportedSheetInThePersistentFolder)
{
    // The text starts with a UTF-8 byte order mark. It has to be removed before parsing, or the
    // first header value would not begin with a quote and the sheet would be refused.
    env.WriteFile("Saved - tab.csv", "\xEF\xBB\xBF\"id\",\"v\"\r\n\"a\",\"Line\\nkept\"\r\n");
    std::optional<CSVContainer> sheet = CSVContainer::CreateFromFile("Saved.xlsx$tab", true, 0);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->csvId, "Saved.xlsx$tab");
    EXPECT_EQ(sheet->GetValue(0, "id"), "a");
    // Only packaged sheets turn backslash-n into line breaks.
    EXPECT_EQ(sheet->GetValue(0, "v"), "Line\\nkept");

    env.WriteFile("Empty - tab.csv", "");
    // An empty file gives no sheet at all, whereas empty text handed to Parse gives a sheet
    // without rows.
    EXPECT_FALSE(CSVContainer::CreateFromFile("Empty.xlsx$tab", true, 0).has_value());
    EXPECT_TRUE(env.Contains("Warning", "File '" + (env.folder() / "Empty - tab.csv").string() + "' is empty!"));
}

TEST_F(CSVContainerTest, MalformedPackagedSheetIsLoggedNotThrown)
{
    env.WriteFile("broken.csv", "\"a\",\"b\"\n\"1\",2\n");
    // Packaged lookups are pointed at the env folder, where the broken file was just written.
    eng::SetPackagedDataFolder(env.folder());
    EXPECT_FALSE(CSVContainer::CreateFromAsset("broken", true, 0).has_value());
    // Exactly one error may be logged. The check is ASSERT because the next line reads the first
    // entry.
    ASSERT_EQ(env.At("Error").size(), 1u);
    EXPECT_THAT(env.At("Error")[0], HasSubstr("is not enclosed in double quotes"));
}

// Loading by path reports faults through the Result, so a caller can tell a file that does not
// exist from an empty or malformed one. The full path becomes the sheet's id.
TEST_F(CSVContainerTest, SheetsAtAnyPathAnswerResults)
{
    CSVContainer::Result missing = CSVContainer::CreateFromPath((env.folder() / "none.csv").string(), true, 0);
    ASSERT_TRUE(missing.HasError());
    EXPECT_EQ(missing.error(), "CSV file does not exist");

    std::string empty = env.WriteFile("empty.csv", "").string();
    CSVContainer::Result none = CSVContainer::CreateFromPath(empty, true, 0);
    ASSERT_TRUE(none.HasError());
    EXPECT_EQ(none.error(), "CSV file is empty");

    std::string good = env.WriteFile("techs.csv", "\"ident\"\n\"radio\"\n").string();
    CSVContainer::Result sheet = CSVContainer::CreateFromPath(good, true, 0);
    ASSERT_FALSE(sheet.HasError());
    EXPECT_EQ(sheet.GetValue().csvId, good);
    EXPECT_EQ(sheet.GetValue().FindRow("ident", "radio"), 0);

    std::string broken = env.WriteFile("broken.csv", "\"ident\"\nradio\n").string();
    EXPECT_TRUE(CSVContainer::CreateFromPath(broken, true, 0).HasError());
}

} // namespace
} // namespace korvun::engine
