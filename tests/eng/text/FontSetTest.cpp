/*
 * Checks which font face serves a character in a given style, how a font set copes with files that
 * are not there, and how character advances scale. A character goes through ScriptOf and
 * ChooseFace to a face number, which Face turns into a font whose path is compared. Cases built on
 * the fixture fail in SetUp when system fonts are missing, while the two plain tests build their
 * own FontSet under a ConsoleCapture.
 */
#include "TextFixture.h"

#include "eng/core/Console.h"

namespace eng::test {

namespace {

using Fonts = TextFixture;

// One character and style with the file that must serve it. The name becomes the end of the test's
// name, so it has to be unique and free of spaces and punctuation.
struct FaceCase {
    const char* name;
    char32_t code;
    FontStyle style;
    const char* expected_file; ///< The tail of the chosen face's path.
};

class FaceChoiceCases : public TextFixture, public ::testing::WithParamInterface<FaceCase> { };

TEST_P(FaceChoiceCases, PicksTheFaceForTheScriptAndStyle)
{
    const FaceCase& c = GetParam();
    const Font* font = fonts.Face(fonts.ChooseFace(c.code, ScriptOf(c.code), c.style));
    // Stops here on null, because the next line reads through the pointer.
    ASSERT_NE(font, nullptr);
    // Comparing only the tail keeps the test independent of the install directory. It still tells
    // styles apart: a path ending in "DejaVuSans-Bold.ttf" does not end in "DejaVuSans.ttf".
    EXPECT_TRUE(font->Path().ends_with(c.expected_file)) << font->Path();
}

// The italic rows show the fallback inside a script: Latin has an oblique file, while Arabic
// italic resolves to the upright Arabic file and not to a Latin oblique one.
INSTANTIATE_TEST_SUITE_P(Characters, FaceChoiceCases,
    ::testing::Values(FaceCase { "Latin", U'a', FontStyle::Regular, "DejaVuSans.ttf" },
        FaceCase { "LatinBold", U'a', FontStyle::Bold, "DejaVuSans-Bold.ttf" },
        FaceCase { "Arabic", U'\u0633', FontStyle::Regular, "NotoSansArabic-Regular.ttf" },
        FaceCase { "ArabicBold", U'\u0633', FontStyle::Bold, "NotoSansArabic-Bold.ttf" },
        FaceCase { "ArabicPresentationForm", U'\uFE91', FontStyle::Regular, "NotoSansArabic-Regular.ttf" },
        // The Arabic face has no question mark: the Latin face lends its own.
        FaceCase { "MissingGlyphFallsBack", U'?', FontStyle::Regular, "DejaVuSans.ttf" },
        FaceCase { "LatinItalic", U'a', FontStyle::Italic, "DejaVuSans-Oblique.ttf" },
        FaceCase { "LatinBoldItalic", U'a', FontStyle::BoldItalic, "DejaVuSans-BoldOblique.ttf" },
        FaceCase { "ArabicItalicStandsUpright", U'\u0633', FontStyle::Italic, "NotoSansArabic-Regular.ttf" },
        FaceCase { "Thai", U'\u0E01', FontStyle::Regular, "NotoSansThai-Regular.ttf" },
        FaceCase { "Devanagari", U'\u0915', FontStyle::Regular, "NotoSansDevanagari-Regular.ttf" },
        FaceCase { "ChineseSimplified", U'\u4E2D', FontStyle::Regular, "DroidSansFallbackFull.ttf" },
        FaceCase { "Japanese", U'\u3042', FontStyle::Regular, "DroidSansFallbackFull.ttf" },
        FaceCase { "Korean", U'\uD55C', FontStyle::Regular, "NanumGothic.ttf" }),
    [](const ::testing::TestParamInfo<FaceCase>& param_info) { return std::string(param_info.param.name); });

TEST(FontSet, MissingFilesAreReportedOnceAndTextStillLaysOut)
{
    // Has to exist before the font set, whose constructor already reports the missing files.
    ConsoleCapture console;
    FontSet fonts({ "/nonexistent/a.ttf", "/nonexistent/b.ttf", "/nonexistent/c.ttf", "/nonexistent/d.ttf", "", "",
        { "/nonexistent/fallback.ttf" } });
    // An assertion rather than an expectation, since element 0 is read next.
    ASSERT_EQ(console.Messages().size(), 4u);
    EXPECT_EQ(console.Messages()[0].kind, ConsoleMessageKind::Error);
    EXPECT_NE(console.Texts()[0].find("/nonexistent/a.ttf"), std::string::npos);
    EXPECT_EQ(fonts.MissingFiles().size(), 4u);

    GlyphAtlas atlas(fonts);
    TextLayout layout(fonts);
    TextSettings settings;
    settings.text = "Hello <b>\u0633\u0644\u0627\u0645</b>";
    settings.rect_size = { 50.0f, 50.0f };
    // Best fit is on too, so choosing a size must also work when every glyph has zero width.
    settings.best_fit = true;
    const LaidOutText laid = layout.Layout(settings, atlas);
    EXPECT_EQ(console.Messages().size(), 4u) << "laying out reports nothing more";
    ASSERT_EQ(laid.glyphs.size(), laid.text.size());
    for (const GlyphQuad& quad : laid.glyphs) {
        // Page -1 marks a quad that has no image in the atlas.
        EXPECT_EQ(quad.page, -1);
        EXPECT_EQ(quad.screen.width, 0.0f);
    }
    ASSERT_EQ(laid.lines.size(), 1u);
    EXPECT_EQ(laid.preferred_width, 0.0f);
    // Only widths collapse to zero; a line keeps a height even without a loaded face.
    EXPECT_GT(laid.lines[0].box.height, 0.0f);
    EXPECT_EQ(atlas.PageCount(), 0);
}

// Replaces a single path of the system defaults. The count of one message therefore also needs the
// other default files to be installed.
TEST(FontSet, AMissingBoldFileFallsBackToRegular)
{
    FontFiles files = FontFiles::SystemDefaults();
    files.latin_bold = "/nonexistent/bold.ttf";
    ConsoleCapture console;
    const FontSet fonts(files);
    EXPECT_EQ(console.Messages().size(), 1u);
    const Font* font = fonts.Face(fonts.ChooseFace(U'a', ScriptOf(U'a'), FontStyle::Bold));
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->Path().ends_with("DejaVuSans.ttf"));
}

TEST_F(Fonts, CharacterAdvancesScaleWithSizeAndStyle)
{
    // Doubling the size must double the advance exactly. Rounding to whole pixels would break
    // this: 19.5 would become 20, yet twice the size would give 39.
    EXPECT_FLOAT_EQ(
        fonts.Advance(U'm', FontStyle::Regular, 40.0f), 2.0f * fonts.Advance(U'm', FontStyle::Regular, 20.0f));
    EXPECT_GT(fonts.Advance(U'm', FontStyle::Bold, 20.0f), fonts.Advance(U'm', FontStyle::Regular, 20.0f));
    EXPECT_GT(fonts.Advance(U'\uFE91', FontStyle::Regular, 20.0f), 0.0f);
    // A lone letter measures what the layout gives it.
    EXPECT_FLOAT_EQ(fonts.Advance(U'm', FontStyle::Regular, 20.0f), layout.PreferredWidth(Settings("m")));
}

} // namespace

} // namespace eng::test
