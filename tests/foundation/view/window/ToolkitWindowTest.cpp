// The bar chart and the generic popup drawn in a real window and compared with their reference screenshots.

#include "foundation/view/BarChart.h"
#include "foundation/view/PopupBuilder.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/io/Png.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/LayoutGroup.h"
#include "eng/ui/UiRect.h"
#include "foundation/core/Rand.h"
#include "tests/apps/vesko/ScreenshotComparison.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using com::korvunworks::foundation::Popup;
using com::korvunworks::foundation::PopupBuilder;
using korvun::ui::Bar;
using korvun::ui::BarChart;

// Part of the reference files' names; the window is created at this size, so a change needs new
// pictures.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr eng::Color kPanel { 0.13f, 0.15f, 0.19f, 1 };
constexpr eng::Color kInk { 0.88f, 0.86f, 0.8f, 1 };

// Position is measured from the anchors to the pivot. The bar chart relies on this: a pivot on the
// left edge makes a rect grow to the right, one on the right edge makes it end at a fixed point.
eng::UiRect& Element(const std::string& name, eng::Transform& parent, eng::Vector2 anchor_min, eng::Vector2 anchor_max,
    eng::Vector2 position, eng::Vector2 size, eng::Vector2 pivot = { 0.5f, 0.5f })
{
    eng::UiRect& rect = eng::CreateEntity(name, &parent).Add<eng::UiRect>();
    rect.SetAnchors(anchor_min, anchor_max);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// Adds the label to the entity that already has the rect, and returns it so the bar template can
// keep a reference.
eng::Label& Text(eng::UiRect& rect, const std::string& text, int size, eng::Color colour, eng::TextAlignment alignment)
{
    eng::Label& label = rect.GetEntity().Add<eng::Label>();
    label.fontSize = size;
    label.color = colour;
    label.alignment = alignment;
    label.SetText(text);
    return label;
}

/// Builds a scene on the canvas, draws it and compares the frame with tests/fixtures/screenshots/<name>.
void Screenshot(const std::string& name, const std::function<void(eng::Canvas&)>& build)
{
    // Has to succeed before a window is opened. Failures in this helper end the helper, not its
    // caller.
    ASSERT_TRUE(eng::test::KeepSdlVideoForTheProcess());
    std::unique_ptr<eng::SdlGlBackend> backend = eng::SdlGlBackend::Create({ "ToolkitWindow", kWidth, kHeight });
    ASSERT_NE(backend, nullptr);
    {
        // Declared after the backend and inside a block, so the engine is destroyed first on the
        // normal path and on an early return alike.
        eng::Engine engine(*backend);
        eng::Canvas& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
        // Sets this canvas apart for code that is handed none, as in the popup test, where the
        // builder gets just a prefab path.
        canvas.GetEntity().tag = "master canvas";
        eng::UiRect& background = Element("Background", canvas.Rect().GetTransform(), { 0, 0 }, { 1, 1 }, {}, {});
        background.GetEntity().Add<eng::Image>().color = { 0.07f, 0.08f, 0.1f, 1 };
        build(canvas);
        engine.Tick();
        engine.Tick();
        // Lies under the working directory and is kept after the run, so the picture can be looked
        // at when the comparison fails.
        const std::filesystem::path folder = std::filesystem::current_path() / "toolkit-window";
        std::filesystem::create_directories(folder);
        const std::filesystem::path screenshot = folder / name;
        // An older run may have left a picture with this name. Removing it means the file read
        // below can only come from this run. Nothing happens if it is not there.
        std::filesystem::remove(screenshot);
        // The request is carried out by the tick that follows, so the status and the file are read
        // after that.
        backend->RequestScreenshot(screenshot);
        engine.Tick();
        ASSERT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
        const eng::IoValue<eng::PngImage> actual = eng::ReadPng(screenshot);
        ASSERT_FALSE(actual.HasError()) << actual.ErrorText();
        const std::filesystem::path reference
            = std::filesystem::path(VESKO_SOURCE_DIR) / "tests/fixtures/screenshots" / name;
        // Making a new reference on purpose: VESKO_UPDATE_SCREENSHOTS=1, then look at it before committing it.
        if (const char* update = std::getenv("VESKO_UPDATE_SCREENSHOTS"); update && std::string(update) == "1") {
            // Reached only with the variable set to exactly 1; an unset one gives null and fails
            // the test before the string is built. Without the overwrite option an existing
            // reference would make the copy fail.
            std::filesystem::copy_file(screenshot, reference, std::filesystem::copy_options::overwrite_existing);
            // Marks the test as skipped, so a run that writes references does not count as a
            // passed comparison. It also returns, which leaves out the checks below.
            GTEST_SKIP() << "reference written to " << reference;
        }
        // Read after the update branch, so a first reference can be written where there was none.
        const eng::IoValue<eng::PngImage> expected = eng::ReadPng(reference);
        ASSERT_FALSE(expected.HasError()) << expected.ErrorText();
        // The default limits are used twice: the channel limit while comparing pixels, and the
        // whole set when judging the result.
        const eng::test::ScreenshotTolerance tolerance;
        const eng::test::ScreenshotDifference difference
            = eng::test::CompareScreenshots(actual.Value(), expected.Value(), tolerance.channel_difference);
        EXPECT_TRUE(difference.Matches(tolerance)) << difference.Describe() << "; screenshot " << screenshot;
    }
    backend.reset();
}

TEST(ToolkitWindow, ABarChartOfFrameTimings)
{
    // The name is the same as in the other window test of this chart, and so is the scene. Both
    // compare with one reference, so they have to change together.
    Screenshot("barchart_640x360.png", [](eng::Canvas& canvas) {
        // Drawing from the shared generator before this line is harmless, but from here to
        // DrawGraph() an extra draw would shift the colours.
        korvun::engine::Rand::Default().Seed(11); // the bars' colours
        eng::UiRect& panel
            = Element("Benchmarks", canvas.Rect().GetTransform(), { 0.5f, 0.5f }, { 0.5f, 0.5f }, {}, { 560, 300 });
        panel.GetEntity().Add<eng::Image>().color = kPanel;
        Text(Element("Title", panel.GetTransform(), { 0, 1 }, { 1, 1 }, { 0, -20 }, { 0, 28 }), "Frame timings", 18,
            kInk, eng::TextAlignment::MiddleCenter);
        // The area begins 48 below the panel's top and is 240 high, which ends it 12 above the
        // bottom of the 300.
        eng::UiRect& area
            = Element("Chart", panel.GetTransform(), { 0, 1 }, { 0, 1 }, { 150, -48 }, { 160, 240 }, { 0, 1 });
        eng::VerticalLayoutGroup& rows = area.GetEntity().Add<eng::VerticalLayoutGroup>();
        rows.spacing = 8;
        // Control and expansion are off on both axes, so each row keeps the 34 by 360 of its
        // template and the spacing of 8 stays exact.
        rows.childControlWidth = false;
        rows.childControlHeight = false;
        rows.childForceExpandWidth = false;
        rows.childForceExpandHeight = false;
        rows.childAlignment = eng::TextAlignment::UpperLeft;
        // Inactive while the template is built and linked; switched on again just before the data
        // goes in.
        area.GetEntity().SetActive(false);
        BarChart& chart = area.GetEntity().Add<BarChart>();

        eng::UiRect& row = Element("BarTemplate", panel.GetTransform(), { 0, 1 }, { 0, 1 }, {}, { 360, 34 }, { 0, 1 });
        // The template serves as a pattern, so it stays inactive and does not show beside the real
        // bars.
        row.GetEntity().SetActive(false);
        Bar& bar = row.GetEntity().Add<Bar>();
        eng::UiRect& fill = Element("Image", row.GetTransform(), { 0, 0.5f }, { 0, 0.5f }, {}, { 10, 22 }, { 0, 0.5f });
        bar.imageTransform = fill;
        bar.image = fill.GetEntity().Add<eng::Image>();
        // The negative offset puts the title outside the row, in the 150 left free beside the
        // area.
        bar.title
            = Text(Element("Title", row.GetTransform(), { 0, 0.5f }, { 0, 0.5f }, { -8, 0 }, { 130, 30 }, { 1, 0.5f }),
                "", 15, kInk, eng::TextAlignment::MiddleRight);
        // The value reads in a column of its own, right of the longest bar.
        bar.value
            = Text(Element("Value", row.GetTransform(), { 0, 0.5f }, { 0, 0.5f }, { 330, 0 }, { 80, 30 }, { 0, 0.5f }),
                "", 14, kInk, eng::TextAlignment::MiddleLeft);
        chart.barTemplate = bar;
        area.GetEntity().SetActive(true);

        // The five labels differ, and each gets a bar of its own, as the count below confirms.
        chart.SetData("simulate", 4.25f);
        chart.SetData("draw map", 2.5f);
        chart.SetData("interface", 1.75f);
        chart.SetData("pathfinding", 0.6f);
        chart.SetData("audio", 0.2f);
        chart.DrawGraph();
        EXPECT_EQ(chart.bars.size(), 5u);
    });
}

TEST(ToolkitWindow, TheGenericPopupWithItsButtons)
{
    Screenshot("popup_640x360.png", [](eng::Canvas&) {
        PopupBuilder<Popup> builder("PC/popups/GenericPopup");
        builder.AddTitle("Supplies delivered");
        builder.AddDescription("The airlift reached the valley. The clinics will open again next week.");
        // Passed as a std::string, so the image is given by its path.
        builder.AddImage(std::string("sprites/ui/Chip"));
        builder.AddNegativeButton("Later", nullptr);
        builder.AddPositiveButton("Visit", std::string("sprites/ui/ArrowHead"), nullptr);
        builder.AddCloseButton(nullptr);
        // Builds the popup from what was added above, so it comes last. The pointer is checked
        // here because a missing popup would otherwise show only as a picture that differs.
        ASSERT_NE(builder.Show(), nullptr);
    });
}

} // namespace
