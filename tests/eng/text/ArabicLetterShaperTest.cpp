#include "TextFixture.h"

#include "eng/text/ArabicLetterShaper.h"
#include "eng/text/Utf8.h"

#include <gtest/gtest.h>

namespace eng::test {

namespace {

using ShapedForDisplay = TextFixture;

struct ShaperCase {
    const char* name;
    std::u32string line; ///< Logical order.
    std::u32string display; ///< Left to right, presentation forms.
};

class ArabicLetterShaperCases : public ::testing::TestWithParam<ShaperCase> { };

TEST_P(ArabicLetterShaperCases, ShapesAndReversesForLeftToRightDisplay)
{
    EXPECT_EQ(ArabicLetterShaper::ShapeLine(GetParam().line), GetParam().display);
}

INSTANTIATE_TEST_SUITE_P(Lines, ArabicLetterShaperCases,
    ::testing::Values(
        // Seen joins the lam-alef ligature; meem stands alone after the alef.
        ShaperCase { "LamAlefLigature", U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3" },
        ShaperCase { "InitialMedialFinal", U"\u0628\u0628\u0628", U"\uFE90\uFE92\uFE91" },
        ShaperCase { "MarksStayAfterTheirLetter", U"\u0628\u064E\u0628", U"\uFE90\uFE91\u064E" },
        // Peh has forms of its own; the Pashto letter between joins both sides but has no form to take.
        ShaperCase { "PersianAndPashtoLetters", U"\u067E\u069A\u0628", U"\uFE90\u069A\uFB58" },
        ShaperCase { "LatinAloneIsUnchanged", U"Turn 12", U"Turn 12" },
        ShaperCase { "LatinRunKeepsItsOrder", U"\u0645\u0646 Turn 12", U"Turn 12 \uFEE6\uFEE3" },
        ShaperCase { "SpacesOnlyJoinLatinOrDigits", U"a, b", U"b a," },
        ShaperCase { "NumbersKeepTheirOrder", U"\u0645\u0646 1,234.5", U"1,234.5 \uFEE6\uFEE3" },
        ShaperCase { "BracketsAroundArabicAreMirrored", U"(\u0628\u0628)", U"(\uFE90\uFE91)" },
        ShaperCase { "BracketsInsideARunAreMirroredToo", U"<b>", U">b<" }, ShaperCase { "EmptyLine", U"", U"" }),
    [](const ::testing::TestParamInfo<ShaperCase>& param_info) { return std::string(param_info.param.name); });

TEST(ArabicLetterShaper, Utf8LinesShapeTheSame)
{
    EXPECT_EQ(ArabicLetterShaper::ShapeLine(std::string("\u0628\u0628 x")), std::string("x \uFE90\uFE91"));
}

TEST_F(ShapedForDisplay, ShapedLineLaidOutAsGivenMatchesTheLogicalLayout)
{
    // The localised label's path (shape here, lay out as given) and the layout's own bidi and shaping agree, up to
    // a space that one path takes from the Arabic face and the other from the Latin one.
    for (const char* text : { "\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645",
             "\u0628\u0628\u0628 Turn 12 \u0635\u062F\u064A\u0642\u064A" }) {
        TextSettings visual = Settings(ArabicLetterShaper::ShapeLine(std::string(text)));
        visual.direction = TextDirection::Visual;
        const LaidOutText by_shaper = Lay(visual);
        const LaidOutText by_layout = Lay(Settings(text));
        ASSERT_EQ(by_shaper.glyphs.size(), by_layout.glyphs.size()) << text;
        EXPECT_NEAR(by_shaper.preferred_width, by_layout.preferred_width, 2.0f) << text;
        for (size_t i = 0; i < by_shaper.glyphs.size(); ++i)
            EXPECT_NEAR(by_shaper.glyphs[i].screen.x, by_layout.glyphs[i].screen.x, 2.0f) << text << " glyph " << i;
    }
}

} // namespace

} // namespace eng::test
