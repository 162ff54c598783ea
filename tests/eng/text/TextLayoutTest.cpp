/*
 * Checks the finished layout: alignment, line stacking, best fit, truncation, preferred sizes,
 * colours, faces and the quads that point into the atlas. Most tests fill a TextSettings through
 * the fixture, lay it out with the shared atlas and compare lines or glyphs with a second layout
 * or a measured width, so few numbers depend on the font. Screen coordinates grow downwards, and
 * quads come in drawn order from left to right.
 */
#include "TextFixture.h"

#include <cmath>

namespace eng::test {

namespace {

using Layout = TextFixture;

// Larger than the two test lines in both directions, so nothing wraps and there is free room for
// the alignment to share out.
constexpr float RECT_WIDTH = 400.0f;
constexpr float RECT_HEIGHT = 300.0f;

// An alignment with the share of free room that must lie before the text in each direction.
struct AlignmentCase {
    TextAlignment alignment;
    float horizontal; ///< 0 flush left, 0.5 centred, 1 flush right.
    float vertical; ///< 0 top, 0.5 middle, 1 bottom.
};

class AlignmentCases : public TextFixture, public ::testing::WithParamInterface<AlignmentCase> { };

TEST_P(AlignmentCases, PlacesEachLineAndTheBlock)
{
    TextSettings settings = Settings("short\na much longer line", RECT_WIDTH, RECT_HEIGHT);
    settings.alignment = GetParam().alignment;
    const LaidOutText laid = Lay(settings);
    ASSERT_EQ(laid.lines.size(), 2u);
    // From the top of the first line to the bottom of the last, since the block moves vertically
    // as a whole.
    const float block_height = laid.lines[1].box.yMax() - laid.lines[0].box.y;
    EXPECT_NEAR(laid.lines[0].box.y, (RECT_HEIGHT - block_height) * GetParam().vertical, 0.01f);
    // Horizontally each line is placed by its own width, so the short and the long line start at
    // different places unless flush left.
    for (const TextLine& line : laid.lines)
        EXPECT_NEAR(line.box.x, (RECT_WIDTH - line.box.width) * GetParam().horizontal, 0.01f);
    // Glyphs follow their line: the first drawn glyph starts near the line's start.
    EXPECT_NEAR(laid.glyphs.front().screen.x, laid.lines[0].box.x, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Nine, AlignmentCases,
    ::testing::Values(AlignmentCase { TextAlignment::UpperLeft, 0.0f, 0.0f },
        AlignmentCase { TextAlignment::UpperCenter, 0.5f, 0.0f },
        AlignmentCase { TextAlignment::UpperRight, 1.0f, 0.0f },
        AlignmentCase { TextAlignment::MiddleLeft, 0.0f, 0.5f },
        AlignmentCase { TextAlignment::MiddleCenter, 0.5f, 0.5f },
        AlignmentCase { TextAlignment::MiddleRight, 1.0f, 0.5f },
        AlignmentCase { TextAlignment::LowerLeft, 0.0f, 1.0f },
        AlignmentCase { TextAlignment::LowerCenter, 0.5f, 1.0f },
        AlignmentCase { TextAlignment::LowerRight, 1.0f, 1.0f }));

// Settings() uses size 20, so the tag's 40 doubles the letter.
TEST_F(Layout, SizeTagsDrawLargerGlyphsAndWidenTheirLine)
{
    const LaidOutText plain = Lay(Settings("aM"));
    const LaidOutText sized = Lay(Settings("a<size=40>M</size>"));
    ASSERT_EQ(plain.glyphs.size(), 2u);
    ASSERT_EQ(sized.glyphs.size(), 2u);
    // Images are whole pixels high, and a rounding of one pixel in the plain letter counts twice
    // after doubling.
    EXPECT_NEAR(sized.glyphs[1].screen.height, 2.0f * plain.glyphs[1].screen.height, 2.0f);
    EXPECT_NEAR(sized.glyphs[0].screen.height, plain.glyphs[0].screen.height, 0.5f) << "the rest keeps its size";
    // The line must grow by about one more plain 'M'. Image width and advance differ a little, so
    // 0.8 of the image is asked for.
    EXPECT_GT(sized.lines[0].box.width, plain.lines[0].box.width + plain.glyphs[1].screen.width * 0.8f);
    // The two quads come from separate layouts, so the larger letter must not push the baseline of
    // its line down either.
    EXPECT_EQ(sized.glyphs[1].screen.yMax(), plain.glyphs[1].screen.yMax()) << "both stand on the baseline";
}

// "\r\n" counts as one break and a lone "\r" as one too, so "\r\r" and "\n\r\n" each leave an
// empty line in between. A break at the very end opens an empty last line.
TEST_F(Layout, CarriageReturnsBreakLinesAndDrawNoGlyph)
{
    struct Case {
        const char* text;
        std::vector<std::u32string> lines;
    };
    const Case cases[] = {
        { "Khost\r\nGardez", { U"Khost", U"Gardez" } },
        { "Khost\rGardez", { U"Khost", U"Gardez" } },
        { "Khost\r\rGardez", { U"Khost", U"", U"Gardez" } },
        { "Khost\n\r\nGardez", { U"Khost", U"", U"Gardez" } },
        { "Khost\r", { U"Khost", U"" } },
    };
    const LaidOutText plain = Lay(Settings("KhostGardez"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LaidOutText laid = Lay(Settings(c.text));
        // LineTexts cuts each line out of laid.text by its begin and end, so this also shows that
        // the break characters lie outside those ranges.
        EXPECT_EQ(LineTexts(laid), c.lines);
        EXPECT_EQ(laid.text.find(U'\r'), std::u32string::npos);
        float widest = 0.0f;
        for (const TextLine& line : laid.lines)
            widest = std::max(widest, line.box.width);
        EXPECT_LE(widest, plain.preferred_width) << "no advance for a carriage return";
    }
}

// Spacing scales the step from line to line but not the height of a line. With a line height of 24
// and spacing 1.5, three lines need 24 + 2 * 36 = 96. At 0.5 the lines overlap, and the same sum
// still holds.
TEST_F(Layout, LinesStackByLineHeightTimesSpacing)
{
    struct Case {
        float spacing;
    };
    for (const Case c : { Case { 1.0f }, Case { 1.5f }, Case { 0.5f } }) {
        TextSettings settings = Settings("a\nb\nc");
        settings.line_spacing = c.spacing;
        const LaidOutText laid = Lay(settings);
        ASSERT_EQ(laid.lines.size(), 3u);
        const float line_height = laid.lines[0].box.height;
        EXPECT_GT(line_height, 20.0f); // more than the font size: room for ascenders and descenders
        // From the first line to the third there are two steps.
        EXPECT_NEAR(laid.lines[2].box.y - laid.lines[0].box.y, 2.0f * line_height * c.spacing, 0.01f);
        EXPECT_NEAR(laid.preferred_height, line_height + 2.0f * line_height * c.spacing, 0.01f);
        EXPECT_GT(laid.lines[0].baseline, laid.lines[0].box.y);
        EXPECT_LT(laid.lines[0].baseline, laid.lines[0].box.yMax());
    }
}

// A rectangle and wrap mode for the same sentence; the name ends the test's name.
struct BestFitCase {
    const char* name;
    float width;
    float height;
    bool wrap;
};

class BestFitCases : public TextFixture, public ::testing::WithParamInterface<BestFitCase> { };

// The expected size is not written down, as it depends on the font. The test checks instead that
// the chosen size fits and that the next one up is ruled out.
TEST_P(BestFitCases, PicksTheLargestSizeThatFits)
{
    const BestFitCase& c = GetParam();
    TextSettings settings = Settings("The quick brown fox jumps over the lazy dog", c.width, c.height);
    settings.wrap = c.wrap;
    settings.best_fit = true;
    settings.best_fit_min_size = 6;
    settings.best_fit_max_size = 60;
    const LaidOutText fitted = Lay(settings);
    EXPECT_TRUE(fitted.fits);
    EXPECT_GE(fitted.font_size, settings.best_fit_min_size);
    EXPECT_LE(fitted.font_size, settings.best_fit_max_size);
    for (const TextLine& line : fitted.lines) {
        EXPECT_LE(line.box.width, c.width + 0.01f);
        EXPECT_LE(line.box.yMax(), c.height + 0.01f);
    }
    // One size larger either does not fit or would cut a word across two lines.
    if (fitted.font_size < settings.best_fit_max_size) {
        // Everything but the size stays the same. Best fit has to be off, or font_size would not
        // be the size laid out.
        TextSettings bigger = settings;
        bigger.best_fit = false;
        bigger.font_size = fitted.font_size + 1;
        // With wrapping, a layout can fit by cutting a word in two, which best fit avoids. So the
        // widest word is measured by itself; without wrapping no word is cut and only the fit
        // counts.
        const bool cutsAWord = c.wrap && LongestWordWidth(settings.text, bigger.font_size) > c.width;
        EXPECT_TRUE(!Lay(bigger).fits || cutsAWord) << "size " << bigger.font_size << " fits too";
    }
}

TEST_F(Layout, BestFitShrinksALongWordRatherThanCuttingIt)
{
    // At 40 pixels "Insurgent" is wider than the box, which has room in height for it cut over two lines.
    TextSettings settings = Settings("Insurgent Tide", 110.0f, 200.0f);
    settings.best_fit = true;
    settings.best_fit_min_size = 10;
    settings.best_fit_max_size = 40;
    const LaidOutText laid = Lay(settings);
    EXPECT_TRUE(laid.fits);
    // The maximum has to be refused although the height would allow it.
    EXPECT_LT(laid.font_size, 40);
    EXPECT_LE(LongestWordWidth(settings.text, laid.font_size), 110.0f);
    TextSettings larger = settings;
    larger.best_fit = false;
    // One size up must make the widest word too wide, which shows that the text shrank no further
    // than needed.
    larger.font_size = laid.font_size + 1;
    EXPECT_GT(LongestWordWidth(settings.text, larger.font_size), 110.0f) << "a larger size keeps the words whole too";
}

// "RoomForTheLargest" ends at the maximum of 60, so the check of the next size is skipped there.
// In "OneLineWithoutWrap" the width decides, as the height has room to spare.
INSTANTIATE_TEST_SUITE_P(Rects, BestFitCases,
    ::testing::Values(BestFitCase { "WideAndShort", 600.0f, 40.0f, true },
        BestFitCase { "NarrowAndTall", 120.0f, 400.0f, true }, BestFitCase { "Square", 200.0f, 200.0f, true },
        BestFitCase { "OneLineWithoutWrap", 300.0f, 200.0f, false },
        BestFitCase { "RoomForTheLargest", 5000.0f, 5000.0f, true }),
    [](const ::testing::TestParamInfo<BestFitCase>& param_info) { return std::string(param_info.param.name); });

// The text is still laid out, at the minimum size, and the fits flag is what tells the caller that
// it overflows.
TEST_F(Layout, BestFitFallsBackToTheSmallestSizeWhenNothingFits)
{
    TextSettings settings = Settings("The quick brown fox", 10.0f, 5.0f);
    settings.best_fit = true;
    settings.best_fit_min_size = 8;
    settings.best_fit_max_size = 30;
    const LaidOutText laid = Lay(settings);
    EXPECT_EQ(laid.font_size, 8);
    EXPECT_FALSE(laid.fits);
}

// The upper limit is inclusive: 44 itself is chosen.
TEST_F(Layout, RoomForTheLargestSizeUsesIt)
{
    TextSettings settings = Settings("Hi", 5000.0f, 5000.0f);
    settings.best_fit = true;
    settings.best_fit_max_size = 44;
    EXPECT_EQ(Lay(settings).font_size, 44);
}

// A line is kept only if its whole height fits. Room for 2.5 lines keeps two, exactly 3 keeps all
// three, and half a line keeps none; with Overflow the height drops nothing.
TEST_F(Layout, TruncationDropsLinesThatDoNotFitTheHeight)
{
    // The line height is measured first, so the case heights can be given as multiples of it.
    const LaidOutText one_line = Lay(Settings("a"));
    const float line_height = one_line.lines[0].box.height;
    struct Case {
        VerticalOverflow overflow;
        float height;
        size_t lines;
    };
    for (const Case c : { Case { VerticalOverflow::Overflow, line_height * 2.5f, 3 },
             Case { VerticalOverflow::Truncate, line_height * 2.5f, 2 },
             Case { VerticalOverflow::Truncate, line_height * 3.0f, 3 },
             Case { VerticalOverflow::Truncate, line_height * 0.5f, 0 } }) {
        TextSettings settings = Settings("a\nb\nc", 100.0f, c.height);
        settings.vertical_overflow = c.overflow;
        const LaidOutText laid = Lay(settings);
        EXPECT_EQ(laid.lines.size(), c.lines) << "height " << c.height;
        // There is one letter per line, so the counts match only if the glyphs of dropped lines go
        // too and line breaks yield no quad.
        EXPECT_EQ(laid.glyphs.size(), c.lines);
    }
}

// The preferred width is tight: it holds the text on one line, and one pixel less wraps the last
// word. Each sample therefore needs a space to break at.
TEST_F(Layout, PreferredWidthIsTheRoomForOneLine)
{
    for (const char* text : { "one two three", "Turn 12", "\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645" }) {
        const float preferred = layout.PreferredWidth(Settings(text));
        EXPECT_GT(preferred, 0.0f);
        EXPECT_EQ(Lay(Settings(text, preferred)).lines.size(), 1u) << text;
        EXPECT_EQ(Lay(Settings(text, preferred - 1.0f)).lines.size(), 2u) << text;
    }
}

// Preferred sizes are computed at font_size and not at the fitted size, and the small rectangle of
// 10 by 10 plays no part in them.
TEST_F(Layout, PreferredSizeIgnoresBestFitAndFollowsTheWrapWidth)
{
    TextSettings settings = Settings("one two three\nfour", 10.0f, 10.0f);
    settings.best_fit = true;
    settings.best_fit_min_size = 4;
    const LaidOutText laid = Lay(settings);
    // The widest line between the text's own breaks, unaffected by the wrapping at width 10.
    const float widest = layout.PreferredWidth(Settings("one two three"));
    EXPECT_FLOAT_EQ(laid.preferred_width, widest);
    const float line_height = Lay(Settings("x")).lines[0].box.height;
    struct Case {
        float width;
        int lines;
    };
    // At the full width only the text's own break counts, giving 2 lines. At the width of "one
    // two" the word "three" wraps, giving 3.
    for (const Case c : { Case { widest, 2 }, Case { layout.PreferredWidth(Settings("one two")), 3 } })
        EXPECT_NEAR(layout.PreferredHeight(settings, c.width), line_height * static_cast<float>(c.lines), 0.01f);
    // With wrapping off the given width no longer matters, so even 1 pixel gives the two lines of
    // the text's own break.
    settings.wrap = false;
    EXPECT_NEAR(layout.PreferredHeight(settings, 1.0f), line_height * 2.0f, 0.01f);
}

// Empty text gives no line at all, unlike a text ending in a break, which does get an empty last
// line.
TEST_F(Layout, EmptyTextHasNoLines)
{
    const LaidOutText laid = Lay(Settings(""));
    EXPECT_TRUE(laid.lines.empty());
    EXPECT_TRUE(laid.glyphs.empty());
    EXPECT_EQ(laid.preferred_width, 0.0f);
    EXPECT_EQ(laid.preferred_height, 0.0f);
}

// Markup and the colour of each quad it must give. Spaces count, as they have a quad too.
struct ColourCase {
    std::string text;
    std::vector<Color> glyph_colors; ///< Left to right.
};

class ColourCases : public TextFixture, public ::testing::WithParamInterface<ColourCase> { };

TEST_P(ColourCases, ColoursTheTaggedGlyphs)
{
    const LaidOutText laid = Lay(Settings(GetParam().text));
    std::vector<Color> colors;
    for (const GlyphQuad& quad : laid.glyphs)
        colors.push_back(quad.color);
    EXPECT_EQ(colors, GetParam().glyph_colors);
}

const Color W = Color::White();
const Color R { 1, 0, 0, 1 };
const Color G { 0, 1, 0, 1 };

// In the right-to-left case the drawn order is the second word, the space, then the red first
// word: three white quads followed by two red ones.
INSTANTIATE_TEST_SUITE_P(Tags, ColourCases,
    ::testing::Values(ColourCase { "a<color=#ff0000>bc</color>d", { W, R, R, W } },
        ColourCase { "<color=#ff0000>a<color=#00ff00>b</color></color>", { R, G } },
        // Right to left: the coloured first word is drawn on the right.
        ColourCase { "<color=#ff0000>\u0645\u0646</color> \u0628\u0647", { W, W, W, R, R } },
        ColourCase { "<color=#ff0000>Turn</color> <color=#00ff00>12</color>", { R, R, R, R, W, G, G } }));

// The tagged text gives 4 + 1 + 4 = 9 quads. Index 4 is the space, so the regular word starts at
// 5.
TEST_F(Layout, BoldTagUsesTheBoldFace)
{
    const LaidOutText tagged = Lay(Settings("<b>Wide</b> Wide"));
    TextSettings bold_settings = Settings("Wide");
    bold_settings.style = FontStyle::Bold;
    const LaidOutText bold = Lay(bold_settings);
    const LaidOutText regular = Lay(Settings("Wide"));
    ASSERT_EQ(tagged.glyphs.size(), 9u);
    ASSERT_EQ(bold.glyphs.size(), 4u);
    ASSERT_EQ(regular.glyphs.size(), 4u);
    float tagged_bold_width = 0.0f;
    float tagged_regular_width = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(tagged.glyphs[i].screen.width, bold.glyphs[i].screen.width) << i;
        // All layouts here share the fixture's atlas, so the same face, glyph and size must come
        // back with the same rectangle.
        EXPECT_EQ(tagged.glyphs[i].atlas, bold.glyphs[i].atlas) << "the same bold image " << i;
        EXPECT_EQ(tagged.glyphs[5 + i].atlas, regular.glyphs[i].atlas) << "the same regular image " << i;
        tagged_bold_width += tagged.glyphs[i].screen.width;
        tagged_regular_width += tagged.glyphs[5 + i].screen.width;
    }
    EXPECT_GT(tagged_bold_width, tagged_regular_width);
    EXPECT_GT(bold.preferred_width, regular.preferred_width);
}

// Follows each quad back to the atlas page and adds up the coverage under it, so a wrong rectangle
// over empty pixels would be noticed.
TEST_F(Layout, GlyphQuadsPointAtInkedAtlasPixels)
{
    const LaidOutText laid = Lay(Settings("Ag \u0633\u0644\u0627\u0645"));
    ASSERT_FALSE(laid.glyphs.empty());
    for (const GlyphQuad& quad : laid.glyphs) {
        // Blank glyphs have no page to look up, so they are checked and skipped before atlas.Page
        // is called.
        if (quad.page < 0) {
            EXPECT_EQ(quad.screen.width, 0.0f) << "only blank glyphs have no image";
            // source_index counts code points in laid.text.
            EXPECT_EQ(laid.text[static_cast<size_t>(quad.source_index)], U' ');
            continue;
        }
        const AtlasPage& page = atlas.Page(quad.page);
        // Images are drawn one atlas pixel to one screen pixel, without scaling.
        EXPECT_EQ(quad.screen.width, quad.atlas.width);
        EXPECT_EQ(quad.screen.height, quad.atlas.height);
        int ink = 0;
        // Coverage is stored row by row, so a pixel's index is its row times the page width plus
        // its column. The quad's own corner is added to both.
        for (int y = 0; y < static_cast<int>(quad.atlas.height); ++y)
            for (int x = 0; x < static_cast<int>(quad.atlas.width); ++x)
                ink += page.coverage[static_cast<size_t>(
                    (static_cast<int>(quad.atlas.y) + y) * page.width + static_cast<int>(quad.atlas.x) + x)];
        EXPECT_GT(ink, 0);
        // Glyph images sit on the baseline: the top above it, the left edge near the pen.
        EXPECT_LT(quad.screen.y, laid.lines[0].baseline);
    }
}

} // namespace

} // namespace eng::test
