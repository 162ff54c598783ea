/*
 * Renders a single label through the UI system and measures which screenshot pixels match a colour
 * test. Each case passes marked-up text to Draw or DrawWhite, which sets the label, ticks the
 * engine once and returns a Lit with the pixel count and bounding box. The cases then compare
 * sizes or counts instead of exact images, so small differences in glyph shape do not matter.
 */
#include "eng/backends/sdlgl/SdlGlBackend.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/io/Png.h"
#include "eng/text/FontSet.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextService.h"
#include "eng/ui/UiRect.h"
#include "eng/ui/UiSystem.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace eng {
namespace {

/// Where lit pixels of a colour test lie in a screenshot, pixels from the bottom-left.
struct Lit {
    int count = 0;
    // The minimums start above any window coordinate and the maximums below, so the first matching
    // pixel replaces all four.
    int min_x = 1 << 20, max_x = -1, min_y = 1 << 20, max_y = -1;
    // Both ends are inclusive: rows 100 to 113 make 14. Without the count check, an empty result
    // would give a huge negative height.
    int Height() const { return count ? max_y - min_y + 1 : 0; }
};

/// A 320 x 240 window with one canvas and one label filling it, black behind.
class LabelWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::KeepSdlVideoForTheProcess());
        std::string pattern = (std::filesystem::temp_directory_path() / "vesko-labels-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        backend = SdlGlBackend::Create({ "LabelWindowTest", 320, 240 });
        ASSERT_NE(backend, nullptr);
        // Black fails every colour test used below, so the background never counts as lit.
        backend->SetClearColour({ 0, 0, 0 });
        engine = std::make_unique<Engine>(*backend);
        // A missing font file stops the test here, before it can show up as a puzzling glyph
        // failure.
        ASSERT_TRUE(UiSystem::Of(*engine).Text().Fonts().MissingFiles().empty());
        Canvas& canvas = CreateEntity("Canvas").Add<Canvas>();
        Entity& holder = CreateEntity("Label", &canvas.GetTransform());
        UiRect& rect = holder.Add<UiRect>();
        // Anchors at opposite corners with a zero size delta stretch the label over its whole
        // parent canvas.
        rect.SetAnchors({ 0, 0 }, { 1, 1 });
        rect.SetSizeDelta({ 0, 0 });
        label = &holder.Add<Label>();
        label->fontSize = 20;
        label->alignment = TextAlignment::MiddleLeft;
    }
    void TearDown() override
    {
        // Released before the backend it refers to.
        engine.reset();
        backend.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    /// Draws the text and answers where pixels that pass the test lie.
    template <class Test> Lit Draw(const std::string& text, Test&& test)
    {
        label->SetText(text);
        std::filesystem::path path = m_folder / ("frame" + std::to_string(++m_frames) + ".png");
        backend->RequestScreenshot(path);
        engine->Tick();
        IoValue<PngImage> read = ReadPng(path);
        EXPECT_FALSE(read.HasError());
        Lit lit;
        if (read.HasError()) return lit;
        const PngImage& image = read.Value();
        for (int row = 0; row < image.height; ++row)
            for (int x = 0; x < image.width; ++x) {
                size_t at = (static_cast<size_t>(row) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
                if (!test(image.rgba[at], image.rgba[at + 1], image.rgba[at + 2])) continue;
                // Flips the top-down image row so that y grows upwards, as Lit expects.
                int y = image.height - 1 - row;
                ++lit.count;
                lit.min_x = std::min(lit.min_x, x);
                lit.max_x = std::max(lit.max_x, x);
                lit.min_y = std::min(lit.min_y, y);
                lit.max_y = std::max(lit.max_y, y);
            }
        return lit;
    }
    Lit DrawWhite(const std::string& text)
    {
        // All three channels must exceed 128, which leaves out the dimmer antialiased edge pixels
        // and saturated colours such as yellow.
        return Draw(text, [](int r, int g, int b) { return r > 128 && g > 128 && b > 128; });
    }

    std::unique_ptr<SdlGlBackend> backend;
    std::unique_ptr<Engine> engine;
    Label* label = nullptr;

private:
    std::filesystem::path m_folder;
    int m_frames = 0;
};

TEST_F(LabelWindowTest, SizeTagsDrawTallerLetters)
{
    Lit plain = DrawWhite("H");
    Lit sized = DrawWhite("<size=40>H</size>");
    // Two blank frames would both have height 0 and satisfy the comparison below.
    ASSERT_GT(plain.count, 0);
    // The tag asks for 40 against the label's 20, hence the factor of two; a plain height of 14
    // accepts 25 to 31.
    EXPECT_NEAR(sized.Height(), 2 * plain.Height(), 3);
}

TEST_F(LabelWindowTest, ItalicLettersLeanRight)
{
    // The sideways shift of a slant grows with letter height, so a large size lifts it clear of
    // the 5-pixel margin.
    label->fontSize = 60;
    Lit upright = DrawWhite("l");
    Lit italic = DrawWhite("<i>l</i>");
    ASSERT_GT(upright.count, 0);
    ASSERT_GT(italic.count, 0);
    EXPECT_GT(italic.max_x - italic.min_x, upright.max_x - upright.min_x + 5) << "a slanted stem is wider";
}

TEST_F(LabelWindowTest, NamedColoursColourTheirText)
{
    // No pixel can pass both tests, since lime needs red below 60 and yellow needs it above 200.
    auto lime = [](int r, int g, int b) { return g > 200 && r < 60 && b < 60; };
    auto yellow = [](int r, int g, int b) { return r > 200 && g > 200 && b < 60; };
    EXPECT_GT(Draw("<color=lime>MMMM</color>", lime).count, 40);
    EXPECT_EQ(Draw("<color=lime>MMMM</color>", yellow).count, 0);
    EXPECT_GT(Draw("<color=yellow>MMMM</color>", yellow).count, 40);
    // Untagged text must not pick up the colour of the tags drawn before it.
    EXPECT_EQ(Draw("MMMM", lime).count, 0);
}

TEST_F(LabelWindowTest, ChineseAndThaiLabelsDrawTheirGlyphs)
{
    for (const char* text : { "\u4E2D\u6587", "\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22" }) {
        SCOPED_TRACE(text);
        label->SetText(text);
        const LaidOutText& laid = label->Laid();
        // An empty layout would let the glyph loop pass without checking anything.
        ASSERT_FALSE(laid.glyphs.empty());
        for (const GlyphQuad& glyph : laid.glyphs)
            EXPECT_GE(glyph.page, 0) << "every glyph comes from a face that has it";
        EXPECT_GT(DrawWhite(text).count, 30);
    }
}

} // namespace
} // namespace eng
