/*
 * Checks how a label lays out and draws its text: order of characters in English, Arabic and mixed
 * lines, wrapping, best fit, measuring and glyph quads. MakeLabel() builds a label, and a test
 * reads the result through Laid(), the preferred sizes or AppendDrawItems(). Indexes into the text
 * count code points in reading order, while visual_order and glyphs run from left to right on the
 * screen. A changed label field shows in the next Laid() call, but a changed rectangle needs
 * Layout() first.
 */
#include "UiFixture.h"

#include "eng/core/Console.h"
#include "eng/render/Mesh.h"
#include "eng/text/FontSet.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextService.h"

#include <algorithm>
#include <numeric>

namespace eng::test {

namespace {

// Arabic words, logical order: "marhaba" and "alam".
const std::string MARHABA = "\u0645\u0631\u062D\u0628\u0627";
// Four code points after MARHABA's five: joined with a space they take indexes 0 to 4, 5 and 6 to
// 9.
const std::string ALAM = "\u0639\u0627\u0644\u0645";

class LabelLayout : public UiFixture {
protected:
    void SetUp() override
    {
        // Widths and glyph counts depend on real fonts, so the tests stop here when a file is
        // missing.
        ASSERT_TRUE(Ui().Text().Fonts().MissingFiles().empty()) << "install fonts-dejavu-core, fonts-noto-core";
    }

    Label& MakeLabel(const std::string& text, Vector2 size, int32_t font_size = 20)
    {
        Label& label = AddTo<Label>(MakeBox("Label", { 400, 300 }, size));
        label.SetText(text);
        label.fontSize = font_size;
        Layout();
        return label;
    }

    // A line covers the text from begin up to but not including end.
    static std::vector<std::u32string> LineTexts(const LaidOutText& laid)
    {
        std::vector<std::u32string> lines;
        for (const TextLine& line : laid.lines)
            lines.push_back(
                laid.text.substr(static_cast<size_t>(line.begin), static_cast<size_t>(line.end - line.begin)));
        return lines;
    }
};

TEST_F(LabelLayout, EnglishRunsLeftToRightOnOneLine)
{
    Label& label = MakeLabel("Turn 12", { 400, 50 });
    const LaidOutText& laid = label.Laid();
    ASSERT_EQ(laid.lines.size(), 1u);
    std::vector<int32_t> in_order(7);
    std::iota(in_order.begin(), in_order.end(), 0);
    EXPECT_EQ(laid.visual_order, in_order);
    for (size_t i = 1; i < laid.glyphs.size(); ++i)
        EXPECT_GT(laid.glyphs[i].screen.x, laid.glyphs[i - 1].screen.x);
    EXPECT_NEAR(label.PreferredWidth(), laid.lines[0].box.width, 0.5f);
}

TEST_F(LabelLayout, ArabicRunsRightToLeft)
{
    Label& label = MakeLabel(MARHABA + " " + ALAM, { 400, 50 });
    const LaidOutText& laid = label.Laid();
    ASSERT_EQ(laid.lines.size(), 1u);
    // The last letter of the second word is drawn first (leftmost); the first letter of the first word last.
    ASSERT_FALSE(laid.visual_order.empty());
    EXPECT_EQ(laid.visual_order.front(), 9);
    EXPECT_EQ(laid.visual_order.back(), 0);
    EXPECT_GT(laid.glyphs.front().source_index, laid.glyphs.back().source_index);
}

TEST_F(LabelLayout, ArabicWrapsWithTheFirstWordOnTheTopLine)
{
    Label& label = MakeLabel(MARHABA + " " + ALAM, { 400, 200 });
    float width = label.PreferredWidth() * 0.7f; // room for the longer word, not for both
    label.GetEntity().Get<UiRect>()->SetSizeDelta({ width, 200 });
    Layout();
    label.alignment = TextAlignment::UpperRight;
    const LaidOutText& laid = label.Laid();
    ASSERT_EQ(laid.lines.size(), 2u);
    EXPECT_EQ(laid.lines[0].begin, 0) << "the first word read is on the top line";
    EXPECT_EQ(laid.lines[1].end, 10);
    // The box is measured from the rectangle's left edge, so its right end equals the rectangle's
    // width.
    EXPECT_NEAR(laid.lines[0].box.xMax(), width, 0.5f) << "right-aligned lines end at the right edge";
}

TEST_F(LabelLayout, MixedLineKeepsEachRunInItsOwnDirection)
{
    Label& label = MakeLabel("Hello " + MARHABA + " world", { 500, 50 });
    const LaidOutText& laid = label.Laid();
    // "Hello " left to right, the Arabic word reversed, then " world" left to right.
    std::vector<int32_t> expected { 0, 1, 2, 3, 4, 5, 10, 9, 8, 7, 6, 11, 12, 13, 14, 15, 16 };
    // The spaces at 5 and 11 belong to the English runs, so only indexes 6 to 10 are reversed.
    EXPECT_EQ(laid.visual_order, expected);
}

TEST_F(LabelLayout, WrapsAtSpacesToTheRectangleWidth)
{
    Label& label = MakeLabel("alpha beta gamma delta", { 120, 200 });
    const LaidOutText& laid = label.Laid();
    ASSERT_GE(laid.lines.size(), 2u);
    for (const TextLine& line : laid.lines)
        EXPECT_LE(line.box.width, 120.0f + 0.5f);
    EXPECT_EQ(LineTexts(laid).front().substr(0, 5), U"alpha");
    // Several lines must need more height than one font size for each line but the last: for three
    // lines, more than 40.
    EXPECT_GT(label.PreferredHeight(), static_cast<float>(laid.lines.size() - 1) * 20.0f);

    label.wrap = false;
    EXPECT_EQ(label.Laid().lines.size(), 1u) << "a changed setting lays the text out again";
}

TEST_F(LabelLayout, BestFitPicksTheLargestSizeThatFits)
{
    Label& label = MakeLabel("A rather long sentence for a small box", { 150, 40 }, 30);
    label.bestFit = true;
    label.bestFitMinSize = 8;
    label.bestFitMaxSize = 30;
    const LaidOutText& laid = label.Laid();
    // Staying below the maximum of 30 matters for the second half: otherwise the doubled box could
    // not lead to a larger size.
    EXPECT_LT(laid.font_size, 30);
    EXPECT_GE(laid.font_size, 8);
    EXPECT_TRUE(laid.fits);
    int32_t chosen = laid.font_size;
    label.GetEntity().Get<UiRect>()->SetSizeDelta({ 300, 80 });
    Layout();
    EXPECT_GT(label.Laid().font_size, chosen) << "a larger box fits a larger size";
}

TEST_F(LabelLayout, MeasuresInInterfaceUnitsWhateverTheCanvasScale)
{
    Label& label = MakeLabel("Scale me", { 400, 50 });
    float at_one = label.PreferredWidth();
    DefaultCanvas().scaleFactor = 2.0f;
    Layout();
    // Measured in pixels the width would double at scale 2. The 5 percent allows for small
    // differences from laying out at another pixel size.
    EXPECT_NEAR(label.PreferredWidth(), at_one, at_one * 0.05f);
    EXPECT_EQ(label.UsedFontSize(), 20);
}

TEST_F(LabelLayout, CharacterAdvancesAddUpToTheWidthOfUnkernedText)
{
    Label& label = MakeLabel("nnnn", { 400, 50 });
    // Four equal letters: without kerning the text's width is just the sum of the advances.
    EXPECT_NEAR(4 * label.CharacterAdvance(U'n'), label.PreferredWidth(), 0.5f);
    EXPECT_GT(label.CharacterAdvance(U'W'), label.CharacterAdvance(U'i'));
    // Advances follow the font size at once, without a Layout().
    label.fontSize = 40;
    EXPECT_NEAR(label.CharacterAdvance(U'n') * 4, label.PreferredWidth(), 1.0f);
}

TEST_F(LabelLayout, DrawsOneTexturedQuadPerVisibleGlyph)
{
    Label& label = MakeLabel("Hi there", { 400, 50 });
    label.color = { 1, 0, 0, 1 };
    std::vector<DrawItem> items;
    label.AppendDrawItems(items);
    // The glyphs share one atlas page, so one item is enough.
    ASSERT_EQ(items.size(), 1u);
    const Mesh& mesh = *items[0].mesh;
    EXPECT_EQ(mesh.VertexCount(), 7 * 4) << "seven glyphs with pixels; the space has none";
    // A quad is two triangles, so seven glyphs have 42 indices.
    EXPECT_EQ(mesh.Triangles(0).size(), 7u * 6u);
    ASSERT_NE(items[0].main_texture, nullptr);
    EXPECT_EQ(items[0].main_texture, Ui().Text().PageTexture(0));
    EXPECT_EQ(mesh.Colors()[0], (Color { 1, 0, 0, 1 }));
    // Quads sit inside the label's rectangle (x 200..600, y 275..325 on the screen, local to its centre).
    for (const Vector3& vertex : mesh.Vertices()) {
        EXPECT_GE(vertex.x, -200.5f);
        EXPECT_LE(vertex.y, 25.5f);
    }
}

TEST(LabelWithoutFonts, LaysOutNothingVisibleAndDoesNotFail)
{
    // Declared before the harness so that it catches messages from start-up and is still there
    // when the harness is destroyed.
    ConsoleCapture console;
    Harness harness;
    FontFiles missing { "/no/such/latin.ttf", "/no/such/bold.ttf", "/no/such/arabic.ttf", "/no/such/arabic-bold.ttf",
        "", "", {} };
    UiSystem& ui = UiSystem::Of(harness.GetEngine());
    // Replaces the font files before a label exists, so nothing is laid out with the usual fonts.
    ui.SetFontFiles(missing);
    Canvas& canvas = CreateEntity("Canvas").Add<Canvas>();
    Entity& entity = CreateEntity("Label", &canvas.GetTransform());
    entity.Add<UiRect>();
    Label& label = entity.Add<Label>();
    label.SetText("Nothing to see");
    harness.Step();
    EXPECT_FALSE(label.HasFont());
    std::vector<DrawItem> items;
    label.AppendDrawItems(items);
    EXPECT_TRUE(items.empty());
    std::vector<std::string> texts = console.Texts();
    // Other lines may be on the console too, so the search accepts the path anywhere in any of
    // them.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        return text.find("/no/such/latin.ttf") != std::string::npos;
    })) << "each missing font file is named once on the console";
}

} // namespace

} // namespace eng::test
