/*
 * Checks where text is broken into lines and how right-to-left lines are ordered afterwards.
 * Rectangle widths are measured from sample text with the same fonts, so the cases hold no pixel
 * widths of their own. Lines are compared in logical order, and a separate test looks at the drawn
 * order.
 */
#include "TextFixture.h"

#include "eng/text/Utf8.h"

namespace eng::test {

namespace {

using LineBreaking = TextFixture;

// Three words of 4, 5 and 5 letters in reading order. Joined by spaces they take indexes 0-3, 5-9
// and 11-15, which the reordering test below relies on.
const std::string SALAM = "\u0633\u0644\u0627\u0645";
const std::string ALAIKUM = "\u0639\u0644\u064A\u0643\u0645";
const std::string SADIQI = "\u0635\u062F\u064A\u0642\u064A";

// One text, a width given by way of a sample, and the lines that must come out.
struct BreakCase {
    const char* name;
    std::string text;
    std::string width_of; ///< The rectangle is as wide as this text on one line...
    float width_delta; ///< ...plus this many pixels.
    bool wrap;
    std::vector<std::string> lines; ///< Logical order.
};

class LineBreakCases : public TextFixture, public ::testing::WithParamInterface<BreakCase> { };

TEST_P(LineBreakCases, BreaksAtTheRightWords)
{
    const BreakCase& c = GetParam();
    // Sample and text both use the size set by Settings(), so a delta of 0 is an exact fit and -1
    // is one pixel too narrow.
    const float width = layout.PreferredWidth(Settings(c.width_of)) + c.width_delta;
    TextSettings settings = Settings(c.text, width);
    settings.wrap = c.wrap;
    const LaidOutText laid = Lay(settings);
    std::vector<std::string> lines;
    for (const std::u32string& line : LineTexts(laid))
        lines.push_back(EncodeUtf8(line));
    EXPECT_EQ(lines, c.lines);
    // Without wrapping a line may be wider than the rectangle, so the limit is checked for wrapped
    // cases only. The small margin absorbs float rounding.
    if (c.wrap) {
        for (const TextLine& line : laid.lines)
            EXPECT_LE(line.box.width, width + 0.01f);
    }
}

// A word too wide for any line is cut by width: ten letters at four per line give 4, 4 and 2. In
// "a bbbbbbbb c" the long word first leaves the line of "a", then fills two lines, so "c" needs a
// fourth.
INSTANTIATE_TEST_SUITE_P(Widths, LineBreakCases,
    ::testing::Values(BreakCase { "ExactFitStaysOnTheLine", "one two three four", "one two three", 0.0f, true,
                          { "one two three", "four" } },
        BreakCase { "OnePixelShortMovesTheWord", "one two three four", "one two three", -1.0f, true,
            { "one two", "three four" } },
        BreakCase { "NoWrapKeepsOneLine", "one two three four", "one", 0.0f, false, { "one two three four" } },
        BreakCase {
            "OwnLineBreaksAlwaysBreak", "one\ntwo three", "one two three", 10.0f, true, { "one", "two three" } },
        BreakCase { "OwnLineBreaksWithoutWrap", "one\n\ntwo", "o", 0.0f, false, { "one", "", "two" } },
        BreakCase { "SpacesAtABreakVanish", "one    two", "one", 1.0f, true, { "one", "two" } },
        BreakCase { "SpacesEndingTheTextStay", "one ", "one   ", 0.0f, true, { "one " } },
        BreakCase { "WordWiderThanTheLineIsCut", "aaaaaaaaaa", "aaaa", 0.0f, true, { "aaaa", "aaaa", "aa" } },
        BreakCase { "LongWordGoesToItsOwnLineFirst", "a bbbbbbbb c", "bbbb", 0.0f, true, { "a", "bbbb", "bbbb", "c" } },
        BreakCase { "ArabicBreaksInReadingOrder", SALAM + " " + ALAIKUM + " " + SADIQI, SALAM + " " + ALAIKUM, 0.0f,
            true, { SALAM + " " + ALAIKUM, SADIQI } }),
    [](const ::testing::TestParamInfo<BreakCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(LineBreaking, RightToLeftLinesAreReorderedAfterBreaking)
{
    const float width = layout.PreferredWidth(Settings(SALAM + " " + ALAIKUM));
    const LaidOutText laid = Lay(Settings(SALAM + " " + ALAIKUM + " " + SADIQI, width));
    ASSERT_EQ(laid.lines.size(), 2u);
    // The first line holds the first two words, the first one on the right; the break space is not shown.
    std::vector<int32_t> expected;
    // Indexes 9 to 5 are the second word, 4 is the space between the words and 3 to 0 are the
    // first word, listed from left to right.
    for (int32_t i = 9; i >= 0; --i)
        expected.push_back(i);
    for (int32_t i = 15; i >= 11; --i)
        expected.push_back(i);
    EXPECT_EQ(laid.visual_order, expected);
    // The space at index 10 was used up by the break, so it has no drawn position and visual_order
    // lists 15 of the 16 characters.
    EXPECT_EQ(laid.visual_position[10], -1);
}

} // namespace

} // namespace eng::test
