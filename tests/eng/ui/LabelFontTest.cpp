/*
 * Checks that a label can name its own typeface, swap it while running and fall back to the
 * engine's faces when the font is missing or broken. SetUp() fills a temporary data folder with
 * fonts and a title template, and CopyTitle() loads that template into the default canvas and lays
 * it out. The tests then look at the typeface, the faces the label draws with and the widths of
 * its words. The console is captured to check which load errors are reported.
 */
#include "UiFixture.h"

#include "eng/core/Console.h"
#include "eng/io/Files.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/text/Typeface.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextService.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include <filesystem>

namespace eng::test {

namespace {

const std::filesystem::path kSystemFonts = "/usr/share/fonts/truetype/dejavu";

/// A data folder with two typefaces the game could ship (copies of Debian's serif and monospaced faces), and a
/// title template whose label names one of them.
class LabelFontTest : public UiFixture {
protected:
    void SetUp() override
    {
        for (auto [from, to] : { std::pair { "DejaVuSerif.ttf", "Serif.ttf" },
                 { "DejaVuSerif-Bold.ttf", "Serif-Bold.ttf" }, { "DejaVuSansMono.ttf", "Mono.ttf" } }) {
            // A fatal failure in SetUp() keeps the test body from running, so a machine without
            // the fonts gets this hint and no further errors.
            ASSERT_TRUE(std::filesystem::exists(kSystemFonts / from)) << "install fonts-dejavu-core";
            std::filesystem::create_directories(temp.Path() / "fonts");
            std::filesystem::copy_file(kSystemFonts / from, temp.Path() / "fonts" / to);
        }
        // A file that exists but is no font, so that loading reports it as broken rather than
        // missing.
        ASSERT_FALSE(WriteFileText(temp.Path() / "fonts/Torn.ttf", "not a font").HasError());
        std::filesystem::create_directories(temp.Path() / "prefabs");
        ASSERT_FALSE(WriteFileText(temp.Path() / "prefabs/Title.json", R"({ "name": "Title", "components": [
            { "type": "eng.UiRect", "fields": { "sizeDelta": { "x": 600, "y": 60 } } },
            { "type": "eng.Label", "fields": { "text": "iiii mmmm", "fontSize": 24, "font": "fonts/Serif" } } ] })")
                         .HasError());
    }

    Label& CopyTitle()
    {
        Entity& title = Copy(*Resources::LoadTemplate("prefabs/Title"), &DefaultCanvas().Rect().GetTransform());
        Layout();
        return *title.Get<Label>();
    }

    /// The width of each space-separated word as laid out.
    static std::vector<float> WordWidths(Label& label)
    {
        // A glyph without width, such as a space, closes the open word, and the last word is
        // closed after the loop. A start of -1 means no word is open, so repeated spaces add
        // nothing, and glyphs must lie at x 0 or further right. "iiii mmmm" gives two widths.
        std::vector<float> widths;
        float start = -1.0f, end = 0.0f;
        for (const GlyphQuad& glyph : label.Laid().glyphs) {
            if (glyph.screen.width <= 0.0f) {
                if (start >= 0.0f) widths.push_back(end - start);
                start = -1.0f;
                continue;
            }
            if (start < 0.0f) start = glyph.screen.xMin();
            end = glyph.screen.xMax();
        }
        if (start >= 0.0f) widths.push_back(end - start);
        return widths;
    }

    // Members are built in this order and destroyed in reverse: data needs the folder's path, and
    // the folder must outlive data.
    test_support::TempFolder temp { "vesko-label-fonts" };
    test_support::ScopedPackagedData data { temp.Path() };
    ConsoleCapture console;
};

TEST_F(LabelFontTest, ALabelsFontFieldNamesItsTypefaceByPathWithTheStylesBesideIt)
{
    Label& label = CopyTitle();
    ASSERT_NE(label.Font(), nullptr);
    EXPECT_EQ(label.Font()->name, "Serif");
    EXPECT_TRUE(label.Font()->regular.ends_with("fonts/Serif.ttf"));
    EXPECT_TRUE(label.Font()->bold.ends_with("fonts/Serif-Bold.ttf"));
    EXPECT_TRUE(label.Font()->italic.empty()) << "no Serif-Italic: italic text takes the other styles";
    EXPECT_EQ(label.Faces().Fonts().Face(0)->Path(), label.Font()->regular);
    EXPECT_NE(&label.Faces(), &label.Service().FacesFor(nullptr)) << "its own atlas, apart from the engine's";
    EXPECT_EQ(Resources::Load<Typeface>("fonts/Serif"), label.Font()) << "opened once";
    // The streamed text is evaluated only on failure, when Texts() has an entry, so front() is not
    // called on an empty list.
    EXPECT_TRUE(console.Texts().empty()) << console.Texts().front();
}

TEST_F(LabelFontTest, SwappingTheFontAtRunTimeLaysTheLabelOutAgain)
{
    Label& label = CopyTitle();
    harness.Step();
    std::vector<float> serif = WordWidths(label);
    ASSERT_EQ(serif.size(), 2u);
    EXPECT_LT(serif[0] * 2.0f, serif[1]) << "a proportional face: i is far narrower than m";

    label.SetFont(Resources::Load<Typeface>("fonts/Mono"));
    harness.Step();
    std::vector<float> mono = WordWidths(label);
    ASSERT_EQ(mono.size(), 2u);
    // The bound admits a first word from one third to the full width of the second.
    EXPECT_NEAR(mono[0] * 1.5f, mono[1], mono[1] * 0.5f) << "monospaced: the words are of a size";
    EXPECT_EQ(label.Faces().Fonts().Face(0)->Path(), label.Font()->regular);

    label.SetFont(nullptr);
    harness.Step();
    EXPECT_EQ(&label.Faces(), &label.Service().FacesFor(nullptr)) << "back to the engine's faces";
    EXPECT_NE(WordWidths(label), mono);
}

TEST_F(LabelFontTest, AMissingOrBrokenFontDrawsInTheEnginesFacesWithOneLine)
{
    struct Case {
        const char* path;
        const char* line;
    } cases[] = {
        { "fonts/Nowhere", "Missing resource 'fonts/Nowhere'" },
        { "fonts/Torn", "Broken resource 'fonts/Torn': FreeType cannot open it as a scalable font" },
    };
    Label& label = CopyTitle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared so that the exact comparison below covers this case's load alone.
        console.Clear();
        label.SetFont(Resources::Load<Typeface>(c.path));
        harness.Step();
        EXPECT_EQ(console.Texts(), (std::vector<std::string> { c.line }));
        // Both kinds of failure give the label a typeface named Missing, not null, and its text is
        // drawn with the engine's faces.
        ASSERT_NE(label.Font(), nullptr);
        EXPECT_EQ(label.Font()->name, "Missing");
        EXPECT_EQ(&label.Faces(), &label.Service().FacesFor(nullptr));
        EXPECT_EQ(WordWidths(label).size(), 2u) << "the text still shows";
    }
}

} // namespace
} // namespace eng::test
