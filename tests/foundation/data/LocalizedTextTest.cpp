/*
 * Checks how label text is prepared for right-to-left languages, first by calling the static steps
 * of LocalizedText on plain strings, then through labels in a headless interface. The fixture
 * tests switch the locale first, build a label or row under that language, and read back text,
 * alignment, direction or glyph positions. Text present when a label becomes active is its English
 * source, and later language switches start again from it. Components are therefore configured
 * while their entity is inactive.
 */
#include "foundation/data/LocalizedText.h"

#include "LocaleTestEnvironment.h"
#include "tests/eng/ui/UiFixture.h"

#include "eng/text/Utf8.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::engine {
namespace {

using testing::LocaleTestEnvironment;

std::string TurnedBack(std::string text)
{
    // The step edits code points in place, so UTF-8 is decoded first; swapping single bytes would
    // tear multi-byte letters apart.
    std::u32string chars = eng::DecodeUtf8(text);
    LocalizedText::ReverseUnReversables(chars);
    return eng::EncodeUtf8(chars);
}

// The given text is in reversed character order, as it stands before the runs are turned back.
struct TextCase {
    std::string given;
    std::string expected;
};

TEST(LocalizedTextSteps, RunsThatMustReadLeftToRightAreTurnedBack)
{
    // Runs are turned back one by one and keep their places: "21 nruT" becomes "12 Turn", not
    // "Turn 12". Words of letters joined by a blank count as one run, so "dlrow olleH" comes back
    // as "Hello world". Placeholders, tags and numbers with separators stay whole.
    for (const TextCase& c : std::vector<TextCase> {
             { "}0{ >b< 5.432,1", "{0} <b> 1,234.5" },
             { "abc", "cba" },
             { ">", ">" },
             { "dlrow olleH", "Hello world" },
             { "21 nruT", "12 Turn" },
         })
        EXPECT_EQ(TurnedBack(c.given), c.expected) << c.given;
}

TEST(LocalizedTextSteps, TagsBracketsLinesColoursAndTitles)
{
    // Reversal leaves a closing tag in front of its opening one, so the two trade roles. Brackets
    // are mirrored singly and need no matching partner.
    EXPECT_EQ(LocalizedText::SwapSpecialCharacters("</b>x<b>"), "<b>x</b>");
    EXPECT_EQ(LocalizedText::SwapSpecialCharacters("(a]"), ")a[");
    // The missing half of a pair is added right beside the lone tag, leaving the text outside it.
    // An added closing tag repeats the value too, as in </color=#FF0000>, and ">a<" is no tag and
    // stays.
    EXPECT_EQ(LocalizedText::FixBrokenTags("</b>abc"), "<b></b>abc");
    EXPECT_EQ(LocalizedText::FixBrokenTags("abc<b>"), "abc<b></b>");
    EXPECT_EQ(LocalizedText::FixBrokenTags("abc"), "abc");
    EXPECT_EQ(LocalizedText::FixBrokenTags(">a<"), ">a<");
    EXPECT_EQ(LocalizedText::FixBrokenTags("abc<color=#FF0000>"), "abc<color=#FF0000></color=#FF0000>");
    // The true flag belongs to "c " and the break falls before it. With 1 as the last argument
    // both lines end in a newline; with 0 and no flags set the single line gets none.
    EXPECT_EQ(LocalizedText::CreateLines({ "a ", "b ", "c " }, { false, false, true }, 1),
        (std::vector<std::string> { "a b \n", "c \n" }));
    EXPECT_EQ(LocalizedText::CreateLines({ "a ", "b ", "c " }, { false, false, false }, 0),
        (std::vector<std::string> { "a b c " }));
    // The last line comes first, which undoes the line order left by reversing a whole text.
    EXPECT_EQ(LocalizedText::CombineLines({ "first\n", "second\n" }, ""), "second\nfirst\n");
    EXPECT_EQ(LocalizedText::ColourFixerRightToLeft("no  tags here"), "no  tags here");
    // The colour value moves from the opening tag to the closing one, and both tags land behind
    // the text, each followed by a blank.
    EXPECT_EQ(LocalizedText::ColourFixerRightToLeft("<color=#00FF00>ab</color>"), "ab<color> </color=#00FF00> ");
    // A period that reversal put in front of a title goes back behind it, also in the middle of a
    // sentence.
    EXPECT_EQ(LocalizedText::FixTitlePeriods(".Quellmark is here"), "Quellmark. is here");
    EXPECT_EQ(LocalizedText::FixTitlePeriods("see .Morbix"), "see Morbix.");
}

/// A headless interface with the localisation service of the tests.
class LocalizedTextTest : public eng::test::UiFixture {
protected:
    LocalizedText& MakeLabel(const std::string& english, eng::Vector2 size = { 600, 60 })
    {
        eng::UiRect& rect = MakeBox("Title", { 400, 300 }, size);
        // Activation takes the current text as the English source, so font size and text must be
        // set before the entity is switched on again.
        rect.GetEntity().SetActive(false);
        LocalizedText& label = AddTo<LocalizedText>(rect);
        label.fontSize = 20;
        label.SetText(english);
        rect.GetEntity().SetActive(true);
        Layout();
        return label;
    }
    void Switch(const Language& language) { Locale::SwitchLanguage(language); }

    // Built after the interface of the base class and destroyed before it. A new fixture per test
    // means no language choice carries over.
    LocaleTestEnvironment env;
};

TEST_F(LocalizedTextTest, EnglishIsShownAsWrittenAndLaidOutLeftToRight)
{
    Switch(Locale::EN());
    LocalizedText& label = MakeLabel("Turn 12");
    EXPECT_TRUE(label.isLocalized);
    EXPECT_EQ(label.englishCache, "Turn 12");
    EXPECT_EQ(label.Text(), "Turn 12");
    const eng::LaidOutText& laid = label.Laid();
    // Seven characters give seven glyphs, the blank included. Stopping here on a mismatch keeps
    // the loop from comparing the wrong glyphs.
    ASSERT_EQ(laid.glyphs.size(), 7u);
    for (size_t i = 1; i < laid.glyphs.size(); ++i) {
        EXPECT_GT(laid.glyphs[i].source_index, laid.glyphs[i - 1].source_index);
        EXPECT_GT(laid.glyphs[i].screen.x, laid.glyphs[i - 1].screen.x);
    }
}

TEST_F(LocalizedTextTest, RightToLeftLanguagesShowLatinAndNumbersReadableInRightToLeftWordOrder)
{
    Switch(Locale::DA());
    EXPECT_EQ(MakeLabel("Hello world").Text(), "Hello world ");
    // "Turn 12" reversed is "21 nruT"; turning the runs back gives "12 Turn", which reads Turn
    // first from the right. The blank at the end is part of the expected result.
    EXPECT_EQ(MakeLabel("Turn 12").Text(), "12 Turn ");
    LocalizedText& right = MakeLabel("Hello world");
    EXPECT_EQ(right.alignment, eng::TextAlignment::UpperRight);
    // The text is already in display order, so the layout must not reorder it again.
    EXPECT_EQ(right.direction, eng::TextDirection::Visual);
}

TEST_F(LocalizedTextTest, AnArabicScriptLabelIsLaidOutRightToLeftByGlyphOrder)
{
    // "salam" then "alaikum" in the Dari of the language table: the first word is read first, on the right.
    const std::string salam = "\u0633\u0644\u0627\u0645";
    const std::string alaikum = "\u0639\u0644\u06CC\u06A9\u0645";
    Switch(Locale::DA());
    LocalizedText& label = MakeLabel(salam + " " + alaikum);
    ASSERT_TRUE(label.HasFont());
    const eng::LaidOutText& laid = label.Laid();
    ASSERT_FALSE(laid.glyphs.empty());
    // Shaped letters of the first word: its sin (initial form U+FEB3) must be the rightmost glyph of the line.
    float sin_x = -1, rightmost = -1;
    // The source index points into the laid-out, shaped text, not into the string given to the
    // label. Only the first word has a sin, so at most one glyph matches.
    for (const eng::GlyphQuad& glyph : laid.glyphs) {
        if (glyph.page < 0) continue; // blanks draw nothing
        rightmost = std::max(rightmost, glyph.screen.x);
        if (laid.text[static_cast<size_t>(glyph.source_index)] == U'\uFEB3') sin_x = glyph.screen.x;
    }
    // Needed beside the next check: if nothing matched and nothing was drawn, both values would
    // still be -1 and compare equal.
    EXPECT_GE(sin_x, 0) << "the first letter was not shaped into its initial form";
    EXPECT_EQ(sin_x, rightmost);
    // The same text in English order keeps left-to-right glyphs for the engine to reorder itself.
    Switch(Locale::EN());
    EXPECT_EQ(label.direction, eng::TextDirection::FirstStrong);
    EXPECT_EQ(label.Text(), salam + " " + alaikum);
}

TEST_F(LocalizedTextTest, NeverLocalizedLabelsKeepTheirTextInEveryLanguage)
{
    Switch(Locale::DA());
    // MakeLabel is not used because it activates the label before returning, and neverLocalize has
    // to be set before that.
    eng::UiRect& rect = MakeBox("Code", { 400, 300 }, { 300, 40 });
    rect.GetEntity().SetActive(false);
    LocalizedText& label = AddTo<LocalizedText>(rect);
    label.neverLocalize = true;
    label.SetText("Hello world");
    rect.GetEntity().SetActive(true);
    EXPECT_FALSE(label.isLocalized);
    // A localized label would show a blank at the end here, so the exact text proves the steps
    // were skipped.
    EXPECT_EQ(label.Text(), "Hello world");
    Switch(Locale::EN());
    EXPECT_EQ(label.Text(), "Hello world");
}

TEST_F(LocalizedTextTest, SwitchingBackFromRightToLeftRestoresAlignmentAndBestFit)
{
    Switch(Locale::EN());
    LocalizedText& label = MakeLabel("Hello world");
    label.alignment = eng::TextAlignment::MiddleLeft;
    // The label is already active, so the stored default is changed together with the current
    // alignment.
    label.defaultAnchor = eng::TextAlignment::MiddleLeft;
    label.bestFit = true;
    label.disableBestFitForSomeLanguages = true;
    Switch(Locale::JA());
    // Japanese switches best fit off for this label; the return to English below must bring it
    // back.
    EXPECT_FALSE(label.bestFit);
    Switch(Locale::DA());
    EXPECT_EQ(label.alignment, eng::TextAlignment::MiddleRight);
    Switch(Locale::EN());
    EXPECT_EQ(label.alignment, eng::TextAlignment::MiddleLeft);
    EXPECT_TRUE(label.bestFit);
    EXPECT_EQ(label.Text(), "Hello world");
}

TEST_F(LocalizedTextTest, ANewEnglishSourceIsShownAndKeptAcrossSwitches)
{
    Switch(Locale::EN());
    LocalizedText& label = MakeLabel("Turn 12");
    // SetText on an active label changes only what is shown. The next switch goes back to the
    // source "Turn 12", while SetEnglishText replaces that source.
    label.SetText("shown once");
    EXPECT_EQ(label.Text(), "shown once");
    Switch(Locale::DE());
    EXPECT_EQ(label.Text(), "Turn 12");
    label.SetEnglishText("Turn 13");
    Switch(Locale::EN());
    EXPECT_EQ(label.Text(), "Turn 13");
}

TEST_F(LocalizedTextTest, LongRightToLeftTextBreaksIntoLinesWithTheFirstWordsOnTop)
{
    // Four words; only the first has a sin, shaped at its start into the initial form U+FEB3.
    const std::string words = "\u0633\u0644\u0627\u0645 \u0646\u0627\u0646 "
                              "\u06A9\u0627\u0631 \u062E\u0648\u0628";
    Switch(Locale::DA());
    // A width of 90 is too narrow for the four words, which forces at least one break.
    LocalizedText& label = MakeLabel(words, { 90, 200 });
    const std::string shown = label.Text();
    const size_t first_break = shown.find('\n');
    ASSERT_NE(first_break, std::string::npos) << shown;
    EXPECT_NE(shown.substr(0, first_break).find("\uFEB3"), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(first_break).find("\uFEB3"), std::string::npos) << shown;
}

TEST_F(LocalizedTextTest, ARowSwapsItsChildrenForRightToLeftLanguagesAndBack)
{
    Switch(Locale::EN());
    eng::Entity& row = eng::CreateEntity("Row");
    eng::Entity& money = eng::CreateEntity("Money", &row.GetTransform());
    eng::Entity& icon = eng::CreateEntity("Icon", &row.GetTransform());
    row.SetActive(false);
    eng::HorizontalLayoutGroup& layout = row.Add<eng::HorizontalLayoutGroup>();
    RightToLeftSwap& swap = row.Add<RightToLeftSwap>();
    swap.group = layout;
    swap.swapObjects = { money, icon };
    // Under a right-to-left language money, listed first, moves to index 1 and icon to index 0.
    swap.rtlOrder = { 1, 0 };
    swap.swapToRightAnchor = true;
    row.SetActive(true);
    EXPECT_EQ(money.GetTransform().GetSiblingIndex(), 0);
    EXPECT_EQ(layout.childAlignment, eng::TextAlignment::UpperLeft);
    Switch(Locale::PA());
    swap.SwapPositions();
    EXPECT_EQ(money.GetTransform().GetSiblingIndex(), 1);
    EXPECT_EQ(icon.GetTransform().GetSiblingIndex(), 0);
    EXPECT_EQ(layout.childAlignment, eng::TextAlignment::UpperRight);
    Switch(Locale::EN());
    swap.SwapPositions();
    EXPECT_EQ(money.GetTransform().GetSiblingIndex(), 0);
    EXPECT_EQ(layout.childAlignment, eng::TextAlignment::UpperLeft);
}

} // namespace
} // namespace korvun::engine
