#include "eng/text/RichText.h"
#include "eng/text/Utf8.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace eng::test {

namespace {

const Color WHITE = Color::White();
const Color RED { 1, 0, 0, 1 };
const Color BLUE { 0, 0, 1, 1 };
const Color HALF_GREEN { 0, 1, 0, 128.0f / 255.0f };

/// One letter per expected code point: '.' regular white, 'B' bold white, 'r' red, 'R' bold red, 'u' blue,
/// 'g' translucent green.
CharStyle StyleFor(char code)
{
    static const std::map<char, CharStyle> styles = {
        { '.', { FontStyle::Regular, WHITE } },
        { 'B', { FontStyle::Bold, WHITE } },
        { 'r', { FontStyle::Regular, RED } },
        { 'R', { FontStyle::Bold, RED } },
        { 'u', { FontStyle::Regular, BLUE } },
        { 'g', { FontStyle::Regular, HALF_GREEN } },
    };
    return styles.at(code);
}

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
    ASSERT_EQ(styled.styles.size(), c.expected_styles.size());
    for (size_t i = 0; i < styled.styles.size(); ++i)
        EXPECT_EQ(styled.styles[i], StyleFor(c.expected_styles[i])) << "code point " << i;
}

INSTANTIATE_TEST_SUITE_P(Markup, RichTextCases,
    ::testing::Values(MarkupCase { "plain", true, "plain", "....." },
        MarkupCase { "<b>bold</b> x", true, "bold x", "BBBB.." },
        MarkupCase { "<color=#ff0000>red</color>!", true, "red!", "rrr." },
        MarkupCase { "<color=#FF0000><b>x</b>y</color>", true, "xy", "Rr" },
        MarkupCase { "<color=#00ff0080>g</color>", true, "g", "g" },
        MarkupCase { "<color=#ff0000>r<color=#0000ff>b</color>r</color>", true, "rbr", "rur" },
        MarkupCase { "<b>unclosed", true, "unclosed", "BBBBBBBB" },
        MarkupCase { "<i>x</i>", true, "<i>x</i>", "........" }, MarkupCase { "</b>x", true, "</b>x", "....." },
        MarkupCase { "<color=red>x</color>", true, "<color=red>x</color>", "...................." },
        MarkupCase { "<color=#ff000>x", true, "<color=#ff000>x", "..............." },
        MarkupCase { "a < b > c", true, "a < b > c", "........." },
        MarkupCase { "<b>x</b>", false, "<b>x</b>", "........" },
        MarkupCase { "<b>\u0633\u0644\u0627\u0645</b>", true, "\u0633\u0644\u0627\u0645", "BBBB" }));

TEST(RichText, BaseStyleAndColourApplyOutsideTags)
{
    const StyledText styled = ParseRichText(U"a<color=#0000ff>b</color>", true, FontStyle::Bold, RED);
    ASSERT_EQ(styled.styles.size(), 2u);
    EXPECT_EQ(styled.styles[0], (CharStyle { FontStyle::Bold, RED }));
    EXPECT_EQ(styled.styles[1], (CharStyle { FontStyle::Bold, BLUE }));
}

} // namespace

} // namespace eng::test
