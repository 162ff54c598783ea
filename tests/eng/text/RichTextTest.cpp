/*
 * Checks the markup parser alone, without fonts or layout. ParseRichText takes code points and
 * gives back the remaining characters with one style for each, so the tests compare the two side
 * by side. Known tags vanish and style what they enclose, while malformed or unknown ones stay in
 * the text as ordinary characters.
 */
#include "eng/text/RichText.h"
#include "eng/text/Utf8.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace eng::test {

namespace {

const Color WHITE = Color::White();
const Color RED { 1, 0, 0, 1 };
const Color BLUE { 0, 0, 1, 1 };
// The alpha of #00ff0080 is hex 80, which is 128 of 255 and slightly more than one half.
const Color HALF_GREEN { 0, 1, 0, 128.0f / 255.0f };

/// One letter per expected code point: '.' regular white, 'B' bold white, 'r' red, 'R' bold red, 'u' blue,
/// 'g' translucent green.
CharStyle StyleFor(char code)
{
    // Further letters are 'I' italic, 'J' bold italic, 'y' the named yellow and 'w' italic red.
    // The map is filled on the first call, after the colour constants are ready, and an unlisted
    // letter makes at() throw.
    static const std::map<char, CharStyle> styles = {
        { '.', { FontStyle::Regular, WHITE } },
        { 'B', { FontStyle::Bold, WHITE } },
        { 'r', { FontStyle::Regular, RED } },
        { 'R', { FontStyle::Bold, RED } },
        { 'u', { FontStyle::Regular, BLUE } },
        { 'g', { FontStyle::Regular, HALF_GREEN } },
        { 'I', { FontStyle::Italic, WHITE } },
        { 'J', { FontStyle::BoldItalic, WHITE } },
        { 'y', { FontStyle::Regular, { 1, 0.922f, 0.016f, 1 } } },
        { 'w', { FontStyle::Italic, { 1, 0, 0, 1 } } },
    };
    return styles.at(code);
}

// expected_styles holds a letter per code point, not per byte: the Arabic case has four letters
// for eight bytes of UTF-8.
struct MarkupCase {
    std::string markup;
    bool rich_text;
    std::string expected_text;
    std::string expected_styles;
};

class RichTextCases : public ::testing::TestWithParam<MarkupCase> { };

TEST_P(RichTextCases, TakesOutKnownTagsAndStylesTheRest)
{
    const MarkupCase& c = GetParam();
    const StyledText styled = ParseRichText(DecodeUtf8(c.markup), c.rich_text, FontStyle::Regular, WHITE);
    EXPECT_EQ(EncodeUtf8(styled.chars), c.expected_text);
    // Must hold before the loop, which uses one index for both sequences.
    ASSERT_EQ(styled.styles.size(), c.expected_styles.size());
    for (size_t i = 0; i < styled.styles.size(); ++i)
        EXPECT_EQ(styled.styles[i], StyleFor(c.expected_styles[i])) << "code point " << i;
}

// A closing tag brings back the enclosing colour, so red, blue, red gives "rur". An opening tag
// that is not understood leaves its closing tag in the text too: the "reddish" case keeps 15 + 1 +
// 8 = 24 characters. Without a name function the cases are numbered by position, so a row added in
// the middle renumbers the later ones.
INSTANTIATE_TEST_SUITE_P(Markup, RichTextCases,
    ::testing::Values(MarkupCase { "plain", true, "plain", "....." },
        MarkupCase { "<b>bold</b> x", true, "bold x", "BBBB.." },
        MarkupCase { "<color=#ff0000>red</color>!", true, "red!", "rrr." },
        MarkupCase { "<color=#FF0000><b>x</b>y</color>", true, "xy", "Rr" },
        MarkupCase { "<color=#00ff0080>g</color>", true, "g", "g" },
        MarkupCase { "<color=#ff0000>r<color=#0000ff>b</color>r</color>", true, "rbr", "rur" },
        MarkupCase { "<b>unclosed", true, "unclosed", "BBBBBBBB" }, MarkupCase { "<i>x</i>", true, "x", "I" },
        MarkupCase { "<b><i>x</i>y</b>", true, "xy", "JB" }, MarkupCase { "<color=yellow>y</color>", true, "y", "y" },
        MarkupCase { "<color=red><i>r</i></color>", true, "r", "w" },
        MarkupCase { "<color=reddish>r</color>", true, "<color=reddish>r</color>", "........................" },
        MarkupCase { "<u>x</u>", true, "<u>x</u>", "........" }, MarkupCase { "</b>x", true, "</b>x", "....." },
        MarkupCase { "<color=red>x</color>", true, "x", "r" },
        MarkupCase { "<color=#ff000>x", true, "<color=#ff000>x", "..............." },
        MarkupCase { "a < b > c", true, "a < b > c", "........." },
        MarkupCase { "<b>x</b>", false, "<b>x</b>", "........" },
        MarkupCase { "<b>\u0633\u0644\u0627\u0645</b>", true, "\u0633\u0644\u0627\u0645", "BBBB" }));

// A colour tag replaces the colour only: 'b' turns blue but stays bold from the base style.
TEST(RichText, BaseStyleAndColourApplyOutsideTags)
{
    const StyledText styled = ParseRichText(U"a<color=#0000ff>b</color>", true, FontStyle::Bold, RED);
    ASSERT_EQ(styled.styles.size(), 2u);
    EXPECT_EQ(styled.styles[0], (CharStyle { FontStyle::Bold, RED }));
    EXPECT_EQ(styled.styles[1], (CharStyle { FontStyle::Bold, BLUE }));
}

} // namespace

// The scale is the tag's size times markup_scale, divided by base_size: 40 * 1 / 20 = 2. A nested
// size is also taken against the base and not the enclosing tag, so 30 inside 10 gives 1.5.
TEST(RichTextSizes, SizeTagsScaleTheirCharactersAgainstTheBaseSize)
{
    struct Case {
        const char* markup;
        float base_size;
        float markup_scale;
        std::vector<float> scales;
    };
    // The last two sizes are not accepted, so their tags stay as text at scale 1: 10 + 1 + 7 = 18
    // characters and 8 + 1 + 7 = 16.
    const Case cases[] = {
        { "a<size=40>b</size>c", 20.0f, 1.0f, { 1.0f, 2.0f, 1.0f } },
        { "<size=10>a<size=30>b</size>c</size>", 20.0f, 1.0f, { 0.5f, 1.5f, 0.5f } },
        { "<size=20>a</size>", 40.0f, 2.0f, { 1.0f } }, // a canvas scale of 2 makes 20 units 40 pixels
        { "<size=big>a</size>", 20.0f, 1.0f, std::vector<float>(18, 1.0f) },
        { "<size=0>a</size>", 20.0f, 1.0f, std::vector<float>(16, 1.0f) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        const StyledText styled
            = ParseRichText(DecodeUtf8(c.markup), true, FontStyle::Regular, WHITE, c.base_size, c.markup_scale);
        // The count also shows whether the tags were taken out, as the characters themselves are
        // not compared here.
        ASSERT_EQ(styled.styles.size(), c.scales.size());
        for (size_t i = 0; i < c.scales.size(); ++i)
            EXPECT_FLOAT_EQ(styled.styles[i].scale, c.scales[i]) << i;
    }
}

} // namespace eng::test
