/*
 * Checks the text formatter, from single number specifiers up to whole templates. A table of cases
 * drives one parameterised test for numbers, and separate tests cover placeholder order, doubled
 * braces, widths, refused templates, enums and objects. Numbers are expected in one fixed style,
 * whatever the language. A template that cannot be filled throws FormatError and is not written in
 * part.
 */
#include "foundation/core/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace korvun::engine {
namespace {

// One row of the table: a template, its single argument and the exact text expected.
struct FormatCase {
    const char* format;
    FormatArg argument;
    const char* expected;
};

class FormatNumberRules : public testing::TestWithParam<FormatCase> { };

TEST_P(FormatNumberRules, WritesTheNumberAsTheGameShowsIt)
{
    const FormatCase& c = GetParam();
    // The argument is passed as a span of one element. The template is added to a failure message
    // to show which row failed.
    EXPECT_EQ(FormatWithArgs(c.format, std::span(&c.argument, 1)), c.expected) << c.format;
}

// Percentages are multiplied by 100 before rounding, so -0.255 becomes -25.5 and then -26%. Plain
// text turns scientific at 1E+15, while 1e14 is still written out; on the small side 0.0001 stays
// plain and 1.5e-5 does not. Booleans, texts and NaN ignore a number specifier. In custom pictures
// 0 forces a digit and # shows one only where needed, so 0.5 in "#.##" is ".5". After a semicolon
// comes the form for negative numbers; zero uses the first form.
INSTANTIATE_TEST_SUITE_P(Format, FormatNumberRules,
    testing::Values(
        // Digit groups use "," in every language.
        FormatCase { "{0:N0}", 1234567, "1,234,567" }, FormatCase { "{0:N0}", -1234567, "-1,234,567" },
        FormatCase { "{0:N0}", 999, "999" }, FormatCase { "{0:N0}", 1000, "1,000" },
        FormatCase { "{0:N0}", 1234.5, "1,235" }, FormatCase { "{0:N}", 1234.5, "1,234.50" },
        FormatCase { "{0:N2}", int64_t(-9876543210), "-9,876,543,210.00" },
        // Fixed decimals round half away from zero on the exact binary value.
        FormatCase { "{0:F2}", 1.005, "1.00" }, // 1.00499999999999989...
        FormatCase { "{0:F2}", 0.125, "0.13" }, FormatCase { "{0:F2}", -0.125, "-0.13" },
        FormatCase { "{0:F0}", 2.5, "3" }, FormatCase { "{0:F0}", -2.5, "-3" }, FormatCase { "{0:F0}", 0.49, "0" },
        FormatCase { "{0:F2}", 1.999, "2.00" }, FormatCase { "{0:F3}", 3.14159f, "3.142" },
        FormatCase { "{0:F6}", 0.1, "0.100000" }, FormatCase { "{0:F2}", 42, "42.00" },
        FormatCase { "{0:F2}", -1.5, "-1.50" }, FormatCase { "{0:F1}", 99.95, "100.0" },
        FormatCase { "{0:F2}", 123456789.0, "123456789.00" },
        // A negative number that rounds to zero shows no sign.
        FormatCase { "{0:F2}", -0.001, "0.00" }, FormatCase { "{0:F0}", -0.0, "0" },
        // Integers padded to at least four digits, the sign before the zeros.
        FormatCase { "{0:D4}", 7, "0007" }, FormatCase { "{0:D4}", 12345, "12345" },
        FormatCase { "{0:D4}", -42, "-0042" }, FormatCase { "{0:D4}", 0, "0000" }, FormatCase { "{0:D}", 5, "5" },
        FormatCase { "{0:D2}", uint64_t(18446744073709551615ull), "18446744073709551615" },
        // Percentages.
        FormatCase { "{0:P0}", 0.5, "50%" }, FormatCase { "{0:P1}", 0.1234, "12.3%" },
        FormatCase { "{0:P0}", -0.255, "-26%" }, FormatCase { "{0:P2}", 12.5, "1,250.00%" },
        // The ordinary text form.
        FormatCase { "{0}", 0.1, "0.1" }, FormatCase { "{0}", 1.0 / 3.0, "0.3333333333333333" },
        FormatCase { "{0}", 0.1f, "0.1" }, FormatCase { "{0}", 1e15, "1E+15" },
        FormatCase { "{0}", 1e14, "100000000000000" }, FormatCase { "{0}", 1.5e-5, "1.5E-05" },
        FormatCase { "{0}", 0.0001, "0.0001" }, FormatCase { "{0}", -2.0, "-2" },
        FormatCase { "{0}", std::numeric_limits<double>::quiet_NaN(), "NaN" },
        FormatCase { "{0}", -std::numeric_limits<double>::infinity(), "-\xE2\x88\x9E" },
        FormatCase { "{0:F2}", std::numeric_limits<float>::quiet_NaN(), "NaN" },
        FormatCase { "{0}", int64_t(-9223372036854775807 - 1), "-9223372036854775808" },
        FormatCase { "{0}", true, "True" }, FormatCase { "{0:F2}", false, "False" },
        FormatCase { "{0:F2}", "text", "text" },
        // Scientific and hexadecimal.
        FormatCase { "{0:E3}", 12345.678, "1.235E+004" }, FormatCase { "{0:e2}", -0.000123, "-1.23e-004" },
        FormatCase { "{0:X}", 255, "FF" }, FormatCase { "{0:x4}", 255, "00ff" },
        FormatCase { "{0:G3}", 1234.5, "1.23E+03" },
        // Custom pictures.
        FormatCase { "{0:0.000}", 2.0 / 3.0, "0.667" }, FormatCase { "{0:0.00}", 5, "5.00" },
        FormatCase { "{0:0}", 2.5, "3" }, FormatCase { "{0:00.}", 5, "05" },
        FormatCase { "{0:#,##0}", 1234567, "1,234,567" }, FormatCase { "{0:+0;-#}", 5, "+5" },
        FormatCase { "{0:+0;-#}", -5, "-5" }, FormatCase { "{0:+0;-#}", 0, "+0" },
        FormatCase { "{0:0.0E0}", 12345.0, "1.2E4" }, FormatCase { "{0:0.#}", 1.0, "1" },
        FormatCase { "{0:0.#}", 1.25, "1.3" }, FormatCase { "{0:0%}", 0.25, "25%" }, FormatCase { "{0:'#'0}", 7, "#7" },
        FormatCase { "{0:#.##}", 0.5, ".5" }));

TEST(Format, FillsPlaceholdersInAnyOrderAndRepeats)
{
    // The number in the braces is the argument's position, so arguments may be used out of order
    // and more than once.
    EXPECT_EQ(Format("{1} and {0}, {1} again", "a", 2), "2 and a, 2 again");
    EXPECT_EQ(Format("[{2:D4}] {0}: {1}", "Warning", "text", 7), "[0007] Warning: text");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
}

TEST(Format, DoubledBracesAreLiteral)
{
    EXPECT_EQ(Format("{{0}} is {0}", 1), "{0} is 1");
    // Doubled braces are reduced even without arguments, so the template is parsed in that case
    // too.
    EXPECT_EQ(Format("}}{{"), "}{");
    // Read from the left: two braces give a literal one, then comes {0}, and the last two close
    // with a literal one.
    EXPECT_EQ(Format("{{{0}}}", 5), "{5}");
}

TEST(Format, WidthPadsToTheLeftOrTheRight)
{
    // A positive width puts the spaces on the left, a negative one on the right.
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    // The specifier is applied first: 1.5 becomes "1.50", and two spaces then fill the width of 6.
    EXPECT_EQ(Format("[{0,6:F2}]", 1.5), "[  1.50]");
    EXPECT_EQ(Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]"); // one character, two bytes
}

TEST(Format, RefusesTextsItCannotFill)
{
    // The faults are a position without an argument, braces left open or unmatched, and a missing
    // position or width. The last one, {0:D4}, is well formed but refused because D takes integers
    // and the argument is 1.5.
    for (const char* bad : { "{1}", "{0", "0}", "{}", "{x}", "{0:F2", "text { more", "{0,}", "{0:D4}" })
        EXPECT_THROW(Format(bad, 1.5), FormatError) << bad;
    EXPECT_THROW(Format("{0}"), FormatError);
    // Caught by hand to look at the message, which has to name the placeholder that failed. FAIL()
    // covers the case that nothing is thrown.
    try {
        Format("{2}", 1, 2);
        FAIL();
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("{2}"), std::string::npos) << e.what();
    }
}

enum class GameSpeedForTest { Pause, Play };
constexpr EnumEntry<GameSpeedForTest> kSpeedNames[]
    = { { GameSpeedForTest::Pause, "Pause" }, { GameSpeedForTest::Play, "Play" } };
// The parameter has no name because its type alone selects this overload; it supplies the table of
// names for the enum.
constexpr std::span<const EnumEntry<GameSpeedForTest>> EnumEntries(GameSpeedForTest)
{
    return kSpeedNames;
}

struct ZoneForTest {
    std::string ToString() const { return "Zone Herat"; }
};

TEST(Format, WritesNamedEnumsByNameAndObjectsByTheirText)
{
    // The value 7 has no entry in the table, so it is written as a number instead of being
    // refused.
    EXPECT_EQ(Format("{0} {1}", GameSpeedForTest::Play, static_cast<GameSpeedForTest>(7)), "Play 7");
    // An object is written through its ToString().
    EXPECT_EQ(Format("{0}", ZoneForTest {}), "Zone Herat");
    // A char is written as a character but an int8_t as a number, although both are one-byte
    // character types in C++.
    EXPECT_EQ(Format("{0}{1}", 'x', static_cast<int8_t>(-3)), "x-3");
}

TEST(Format, FormatValueAppliesOneSpecifier)
{
    // Takes the bare specifier, without braces or a position, and applies the same grouping and
    // rounding as {0:N2}.
    EXPECT_EQ(FormatValue(1234.5678, "N2"), "1,234.57");
    EXPECT_EQ(FormatValue(3, ""), "3");
}

} // namespace
} // namespace korvun::engine
