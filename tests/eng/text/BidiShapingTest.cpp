#include "TextFixture.h"

#include "eng/text/ParagraphShaper.h"

#include <numeric>

namespace eng::test {

namespace {

using BidiShaping = TextFixture;

// Arabic words, logical order.
const std::string SALAM = "\u0633\u0644\u0627\u0645"; // seen lam alef meem; lam-alef joins into one glyph
const std::string MARHABA = "\u0645\u0631\u062D\u0628\u0627";
const std::string ALAM = "\u0639\u0627\u0644\u0645";
const std::string RAQM = "\u0631\u0642\u0645";

std::vector<int32_t> Range(int32_t from, int32_t to)
{
    std::vector<int32_t> out;
    for (int32_t i = from; from <= to ? i <= to : i >= to; from <= to ? ++i : --i)
        out.push_back(i);
    return out;
}

std::vector<int32_t> Join(std::initializer_list<std::vector<int32_t>> parts)
{
    std::vector<int32_t> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

struct OrderCase {
    const char* name;
    std::string text;
    TextDirection direction;
    std::vector<int32_t> visual_order; ///< Logical indices, left to right.
};

class VisualOrderCases : public TextFixture, public ::testing::WithParamInterface<OrderCase> { };

TEST_P(VisualOrderCases, DisplaysCodePointsInBidiOrder)
{
    TextSettings settings = Settings(GetParam().text);
    settings.direction = GetParam().direction;
    const LaidOutText laid = Lay(settings);
    EXPECT_EQ(laid.visual_order, GetParam().visual_order);
    for (size_t i = 0; i < laid.visual_order.size(); ++i)
        EXPECT_EQ(laid.visual_position[static_cast<size_t>(laid.visual_order[i])], static_cast<int32_t>(i));
}

INSTANTIATE_TEST_SUITE_P(Lines, VisualOrderCases,
    ::testing::Values(OrderCase { "English", "Turn 12", TextDirection::FirstStrong, Range(0, 6) },
        OrderCase { "ArabicWordReversed", SALAM, TextDirection::FirstStrong, Range(3, 0) },
        // "مرحبا hello عالم": right to left overall, the Latin word inside still reads left to right.
        OrderCase { "LatinInsideArabic", MARHABA + " hello " + ALAM, TextDirection::FirstStrong,
            Join({ Range(15, 12), { 11 }, Range(6, 10), { 5 }, Range(4, 0) }) },
        OrderCase { "ArabicInsideEnglish", "I said " + SALAM + " now", TextDirection::FirstStrong,
            Join({ Range(0, 6), Range(10, 7), Range(11, 14) }) },
        OrderCase {
            "NumberInsideArabic", RAQM + " 123", TextDirection::FirstStrong, Join({ Range(4, 6), Range(3, 0) }) },
        OrderCase { "ForcedRightToLeftMovesTrailingPunctuation", "hello world!", TextDirection::RightToLeft,
            Join({ { 11 }, Range(0, 10) }) },
        OrderCase { "VisualTextIsKeptAsGiven", SALAM, TextDirection::Visual, Range(0, 3) }),
    [](const ::testing::TestParamInfo<OrderCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(BidiShaping, ArabicGlyphsRunRightToLeftAndLamAlefJoins)
{
    const LaidOutText laid = Lay(Settings(SALAM));
    // Seen, the lam-alef ligature, meem: three glyphs, drawn from the last letter to the first.
    ASSERT_EQ(laid.glyphs.size(), 3u);
    EXPECT_EQ(laid.glyphs[0].source_index, 3);
    EXPECT_EQ(laid.glyphs[1].source_index, 1);
    EXPECT_EQ(laid.glyphs[2].source_index, 0);
    for (size_t i = 1; i < laid.glyphs.size(); ++i)
        EXPECT_GT(laid.glyphs[i].screen.x, laid.glyphs[i - 1].screen.x);
}

struct JoiningCase {
    std::u32string word;
    /// What each letter should look like, logical order: a presentation form, or the letter itself where the font
    /// draws the isolated form with the letter's own glyph.
    std::vector<char32_t> presentation_forms;
};

class ArabicJoiningCases : public TextFixture, public ::testing::WithParamInterface<JoiningCase> { };

TEST_P(ArabicJoiningCases, ShapingPicksContextualForms)
{
    ParagraphShaper shaper(fonts);
    const std::u32string& word = GetParam().word;
    const ShapedParagraph shaped
        = shaper.Shape(word, std::vector<CharStyle>(word.size(), CharStyle {}), TextDirection::FirstStrong, "fa");
    ASSERT_EQ(shaped.runs.size(), 1u);
    const ShapedRun& run = shaped.runs[0];
    const Font* font = fonts.Face(run.face);
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(run.glyphs.size(), word.size());
    for (const ShapedGlyph& glyph : run.glyphs) {
        const char32_t form = GetParam().presentation_forms[glyph.cluster];
        EXPECT_EQ(glyph.glyph, font->GlyphIndex(form)) << "letter " << glyph.cluster;
    }
}

INSTANTIATE_TEST_SUITE_P(Beh, ArabicJoiningCases,
    ::testing::Values(JoiningCase { U"\u0628", { 0x0628 } }, // isolated
        JoiningCase { U"\u0628\u0628", { 0xFE91, 0xFE90 } }, // initial, final
        JoiningCase { U"\u0628\u0628\u0628", { 0xFE91, 0xFE92, 0xFE90 } }, // initial, medial, final
        // Reh never joins to the letter after it, so the beh after it starts again.
        JoiningCase { U"\u0628\u0631\u0628", { 0xFE91, 0xFEAE, 0x0628 } }));

TEST(ReorderByLevels, ReversesEachStretchFromTheHighestLevelDown)
{
    struct Case {
        std::vector<uint8_t> levels;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        { { 0, 0, 0 }, { 0, 1, 2 } },
        { { 1, 1, 1 }, { 2, 1, 0 } },
        { { 1, 1, 2, 2, 1 }, { 4, 2, 3, 1, 0 } }, // a number inside right-to-left text
        { { 0, 1, 1, 0, 1 }, { 0, 2, 1, 3, 4 } },
    };
    for (const Case& c : cases) {
        std::vector<int> items(c.levels.size());
        std::iota(items.begin(), items.end(), 0);
        ReorderByLevels(items, c.levels);
        EXPECT_EQ(items, c.expected);
    }
}

} // namespace

} // namespace eng::test
