/*
 * Builds chart and popup scenes in code, renders them in a real window and compares a frame with a
 * stored picture. Small helpers place rects and labels; each test then wires components to their
 * parts, feeds them data and lets the engine tick twice before the comparison. The backend must
 * exist before the engine and outlive it, which is why scenes live in an inner block. Positions,
 * colours and the random seed all show in the picture, so changing one calls for a new reference.
 */
#include "foundation/view/BarChart.h"
#include "foundation/view/Line.h"
#include "foundation/view/LineGraph.h"
#include "foundation/view/LineGraphLegend.h"
#include "foundation/view/PieChart.h"
#include "foundation/view/PieSlice.h"
#include "foundation/view/PopupBuilder.h"
#include "foundation/view/SimpleLines.h"
#include "foundation/view/SimpleLinesAxis.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/LayoutGroup.h"
#include "eng/ui/UiRect.h"
#include "foundation/core/Rand.h"
#include "tests/eng/backends/sdlgl/SdlScreenshot.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using com::korvunworks::foundation::Popup;
using com::korvunworks::foundation::PopupBuilder;
using korvun::ui::Bar;
using korvun::ui::BarChart;
using korvun::ui::Line;
using korvun::ui::LineGraph;
using korvun::ui::LineGraphLegend;
using korvun::ui::PieChart;
using korvun::ui::PieSlice;
using korvun::ui::SimpleLines;
using korvun::ui::SimpleLinesAxis;
using korvun::ui::SimpleLinesFill;

// The scenes are laid out in absolute positions for this size, and the reference files carry it in
// their names.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr eng::Color kPanel { 0.13f, 0.15f, 0.19f, 1 };
constexpr eng::Color kInk { 0.88f, 0.86f, 0.8f, 1 };

// Where the anchors coincide on an axis, size is the extent itself; where they span the parent, it
// is added to the parent's extent. A width of -48 in a parent 360 wide gives 312.
eng::UiRect& Element(const std::string& name, eng::Transform& parent, eng::Vector2 anchor_min, eng::Vector2 anchor_max,
    eng::Vector2 position, eng::Vector2 size, eng::Vector2 pivot = { 0.5f, 0.5f })
{
    // The parent goes in at creation, so the anchors set next already refer to it.
    eng::UiRect& rect = eng::CreateEntity(name, &parent).Add<eng::UiRect>();
    rect.SetAnchors(anchor_min, anchor_max);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// Anchors at opposite corners with no offset and no extra size make the child match its parent
// exactly.
eng::UiRect& Filling(const std::string& name, eng::UiRect& parent)
{
    return Element(name, parent.GetTransform(), { 0, 0 }, { 1, 1 }, {}, {});
}

// The label is added to the rect's own entity. The reference returned lets a caller hand it on to
// a chart or slice that fills in the text later.
eng::Label& Text(eng::UiRect& rect, const std::string& text, int size, eng::Color colour,
    eng::TextAlignment alignment = eng::TextAlignment::MiddleCenter)
{
    eng::Label& label = rect.GetEntity().Add<eng::Label>();
    label.fontSize = size;
    label.color = colour;
    label.alignment = alignment;
    label.SetText(text);
    return label;
}

/// A white disc with a one-pixel soft rim, the shape the slices are filled over.
std::shared_ptr<eng::Sprite> Disc(int size)
{
    // Everything starts as opaque white and the loop rewrites alpha alone, so the rim stays white
    // and takes on a tint without a dark edge.
    std::vector<uint8_t> rgba(static_cast<size_t>(size * size * 4), 255);
    // Pixels are numbered from 0, so the middle of 256 of them is 127.5, between the two central
    // ones, and the disc comes out symmetrical.
    const float centre = (static_cast<float>(size) - 1.0f) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float distance = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre);
            // For size 256, pixel (127, 0) lies about 127.501 from the centre: 127.5 - 127.501 +
            // 0.5 is just under a half, stored as 127. The corner goes negative and clamps to 0,
            // the inside clamps to 1.
            const float alpha = std::clamp(centre - distance + 0.5f, 0.0f, 1.0f);
            rgba[static_cast<size_t>((y * size + x) * 4 + 3)] = static_cast<uint8_t>(alpha * 255.0f);
        }
    return eng::Sprite::Create(std::make_shared<eng::Texture>(eng::Texture::FromTopDownRgba(size, size, rgba)));
}

/// Draws the next frame and compares it with tests/fixtures/screenshots/<name> (written anew, to be looked at
/// before it is committed, with VESKO_UPDATE_SCREENSHOTS=1).
void MatchReference(eng::SdlGlBackend& backend, eng::Engine& engine, const std::string& name)
{
    // An empty string means the frame matched; otherwise it holds the reason.
    const std::string failure = eng::test::NextFrameAgainstReference(
        backend, engine, std::filesystem::current_path() / "charts-window", name);
    EXPECT_TRUE(failure.empty()) << failure;
}

TEST(ChartsWindow, AStatisticsGraphBesideTheSupportPie)
{
    // Comes before the backend is created, as the video it keeps is what the window needs.
    ASSERT_TRUE(eng::test::KeepSdlVideoForTheProcess());
    std::unique_ptr<eng::SdlGlBackend> backend = eng::SdlGlBackend::Create({ "ChartsWindow", kWidth, kHeight });
    ASSERT_NE(backend, nullptr);
    {
        // The block makes sure the engine is gone before the backend it refers to is reset below.
        eng::Engine engine(*backend);
        eng::Canvas& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
        eng::UiRect& root = canvas.Rect();
        Filling("Background", root).GetEntity().Add<eng::Image>().color = { 0.07f, 0.08f, 0.1f, 1 };

        // The line graph: three series over twelve sampled turns, the money series rescaled on the way.
        eng::UiRect& panel = Element("GraphPanel", root.GetTransform(), { 0, 0 }, { 0, 0 }, { 200, 180 }, { 360, 300 });
        panel.GetEntity().Add<eng::Image>().color = kPanel;
        Text(Element("Title", panel.GetTransform(), { 0, 1 }, { 1, 1 }, { 0, -18 }, { 0, 28 }), "Statistics", 18, kInk);
        // Leaves 312 by 212 of the panel, with 54 free above for the title and 34 below, where the
        // legend takes up 3 to 25.
        eng::UiRect& area = Element("Graph", panel.GetTransform(), { 0, 0 }, { 1, 1 }, { 6, -10 }, { -48, -88 });
        LineGraph& graph = area.GetEntity().Add<LineGraph>();
        // Fill, axis and lines each cover the whole graph area, so the three share one coordinate
        // frame and lie over one another.
        SimpleLinesFill& fill = Filling("Fill", area).GetEntity().Add<SimpleLinesFill>();
        SimpleLinesAxis& axis = Filling("Axis", area).GetEntity().Add<SimpleLinesAxis>();
        axis.color = { 0.45f, 0.47f, 0.52f, 1 };
        axis.encase = true;
        axis.graphPaper = true;
        // Twelve samples at turns 0 to 11 have eleven gaps between them.
        axis.xTicks = 11;
        axis.yTicks = 4;
        SimpleLines& lines = Filling("Lines", area).GetEntity().Add<SimpleLines>();
        eng::UiRect& key = Element("Legend", panel.GetTransform(), { 0, 0 }, { 1, 0 }, { 0, 14 }, { -60, 22 });
        eng::HorizontalLayoutGroup& row = key.GetEntity().Add<eng::HorizontalLayoutGroup>();
        row.spacing = 12;
        LineGraphLegend& legend = key.GetEntity().Add<LineGraphLegend>();
        legend.fontSize = 15;
        // The graph gets its four parts before the lines are added to it further down.
        graph.legend = legend;
        graph.fillGraphic = fill;
        graph.axisGraphic = axis;
        graph.lineGraphic = lines;

        Line money(0, 60, 2.0f, { 0.95f, 0.76f, 0.26f, 1 }, { 0.95f, 0.76f, 0.26f, 0.18f }, "money", 0);
        // This series has a line colour and no fill colour, unlike the other two.
        Line reputation(0, 100, 2.0f, { 0.36f, 0.62f, 0.95f, 1 }, "reputation", 0, false);
        Line soldiers(0, 40, 2.0f, { 0.9f, 0.33f, 0.3f, 1 }, { 0.9f, 0.33f, 0.3f, 0.22f }, "soldiers", 0);
        const float money_by_turn[] = { 20, 26, 31, 35, 44, 52, 58, 71, 66, 80, 96, 92 };
        const float reputation_by_turn[] = { 50, 48, 55, 61, 58, 64, 70, 67, 73, 78, 76, 82 };
        const float soldiers_by_turn[] = { 4, 6, 6, 9, 12, 11, 15, 18, 17, 21, 20, 24 };
        for (int turn = 0; turn < 12; ++turn) {
            const float value = money_by_turn[turn];
            // Rescaled before the point goes in, so a value is never above the maximum when added.
            // One step is enough for these numbers: 71 takes 60 to 90, and 96 takes 90 to 135.
            if (value > money.max) money.RescaleLine(money.max * 1.5f);
            money.AddPoint(static_cast<float>(turn), value);
            reputation.AddPoint(static_cast<float>(turn), reputation_by_turn[turn]);
            soldiers.AddPoint(static_cast<float>(turn), soldiers_by_turn[turn]);
        }
        // Each line has all its points before it is handed to the graph.
        graph.Add(soldiers);
        graph.Add(money);
        graph.Add(reputation);
        graph.FillDirection(-1);

        // The support pie: supportive, neutral and hostile with their percentages.
        eng::UiRect& pie_panel
            = Element("PiePanel", root.GetTransform(), { 0, 0 }, { 0, 0 }, { 500, 180 }, { 240, 300 });
        pie_panel.GetEntity().Add<eng::Image>().color = kPanel;
        Text(
            Element("Title", pie_panel.GetTransform(), { 0, 1 }, { 1, 1 }, { 0, -18 }, { 0, 28 }), "Support", 18, kInk);
        eng::UiRect& pie_rect
            = Element("Pie", pie_panel.GetTransform(), { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 0, -14 }, { 190, 190 });
        PieChart& pie = pie_rect.GetEntity().Add<PieChart>();
        pie.rect = pie_rect;
        eng::UiRect& slice_rect
            = Element("SliceTemplate", pie_rect.GetTransform(), { 0.5f, 0.5f }, { 0.5f, 0.5f }, {}, { 190, 190 });
        eng::Image& disc = Element("Fill", slice_rect.GetTransform(), { 0.5f, 0.5f }, { 0.5f, 0.5f }, {}, { 190, 190 })
                               .GetEntity()
                               .Add<eng::Image>();
        // The slices share one full disc, and the radial fill set below shows just a wedge of it.
        disc.sprite = Disc(256);
        disc.type = eng::ImageType::Filled;
        disc.fillMethod = eng::FillMethod::Radial360;
        disc.fillOrigin = 2;
        eng::UiRect& percent_rect
            = Element("Percentage", slice_rect.GetTransform(), { 0.5f, 0.5f }, { 0.5f, 0.5f }, {}, { 60, 22 });
        // Starts out empty, because this is the label the slice uses for its percentage.
        eng::Label& percent = Text(percent_rect, "", 15, { 0.05f, 0.06f, 0.08f, 1 });
        // Switched off before PieSlice is added, so that component is not active while its
        // references are still unset, and the template itself is not drawn.
        slice_rect.GetEntity().SetActive(false);
        PieSlice& slice_template = slice_rect.GetEntity().Add<PieSlice>();
        slice_template.gfx = disc;
        slice_template.percentage = percent;
        slice_template.rect = slice_rect;
        slice_template.displayIcon = false;
        pie.sliceTemplate = slice_template;
        pie.percentageTextRadius = 0.62f;
        // The three values add up to 100, so the slices should take 0.46, 0.32 and 0.22 of the
        // disc.
        pie.AddSlice("supportive", 46, { 0.42f, 0.7f, 0.42f, 1 });
        pie.AddSlice("neutral", 32, { 0.72f, 0.72f, 0.68f, 1 });
        pie.AddSlice("hostile", 22, { 0.86f, 0.36f, 0.32f, 1 });

        engine.Tick();
        engine.Tick();
        // Fills are fractions of the full circle, so together they make 1 whatever the values; the
        // tolerance allows for float rounding in the sum.
        float whole = 0;
        for (int32_t i = 0; i < pie.Count(); ++i)
            whole += pie.GetSlice(i)->Fill();
        EXPECT_NEAR(whole, 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(money.max, 135.0f) << "rescaled twice as the money grew";
        // Legend entries are found by the line's name. This check is fatal because the next line
        // dereferences the entry.
        ASSERT_NE(legend.Entry("money"), nullptr);
        EXPECT_EQ(legend.Entry("money")->color, money.lineColor);

        MatchReference(*backend, engine, "charts_640x360.png");
    }
    backend.reset();
}

/// A window with a tagged master canvas over a dark background, built by `build`, drawn and compared.
void Screenshot(const std::string& name, const std::function<void(eng::Canvas&)>& build)
{
    // A fatal failure here leaves this helper alone, not the test that called it.
    ASSERT_TRUE(eng::test::KeepSdlVideoForTheProcess());
    std::unique_ptr<eng::SdlGlBackend> backend = eng::SdlGlBackend::Create({ "ChartsWindow", kWidth, kHeight });
    ASSERT_NE(backend, nullptr);
    {
        eng::Engine engine(*backend);
        eng::Canvas& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
        // The popup test hands no canvas to its builder, so this tag is what marks the canvas out.
        // Keep it in step with the code that looks for it.
        canvas.GetEntity().tag = "master canvas";
        eng::UiRect& background = Element("Background", canvas.Rect().GetTransform(), { 0, 0 }, { 1, 1 }, {}, {});
        background.GetEntity().Add<eng::Image>().color = { 0.07f, 0.08f, 0.1f, 1 };
        // Runs after the background is made and before the first tick, so the scene is complete
        // when the first frame starts.
        build(canvas);
        engine.Tick();
        engine.Tick();
        MatchReference(*backend, engine, name);
    }
    backend.reset();
}

TEST(ChartsWindow, ABarChartOfFrameTimings)
{
    Screenshot("barchart_640x360.png", [](eng::Canvas& canvas) {
        // The default generator is shared, so its state depends on what ran before. Seeding it
        // ahead of the chart's work makes the colours the same each run.
        korvun::engine::Rand::Default().Seed(11); // the bars' colours
        eng::UiRect& panel
            = Element("Benchmarks", canvas.Rect().GetTransform(), { 0.5f, 0.5f }, { 0.5f, 0.5f }, {}, { 560, 300 });
        panel.GetEntity().Add<eng::Image>().color = kPanel;
        Text(Element("Title", panel.GetTransform(), { 0, 1 }, { 1, 1 }, { 0, -20 }, { 0, 28 }), "Frame timings", 18,
            kInk, eng::TextAlignment::MiddleCenter);
        // The pivot is the top left corner, so the area starts 150 in and 48 down. The 150 leaves
        // room for the titles, and 240 in height holds five rows: 5 * 34 + 4 * 8 = 202.
        eng::UiRect& area
            = Element("Chart", panel.GetTransform(), { 0, 1 }, { 0, 1 }, { 150, -48 }, { 160, 240 }, { 0, 1 });
        eng::VerticalLayoutGroup& rows = area.GetEntity().Add<eng::VerticalLayoutGroup>();
        rows.spacing = 8;
        // The group only places the rows. Without these four settings it could resize them to the
        // area's width of 160, though a row is 360 wide.
        rows.childControlWidth = false;
        rows.childControlHeight = false;
        rows.childForceExpandWidth = false;
        rows.childForceExpandHeight = false;
        rows.childAlignment = eng::TextAlignment::UpperLeft;
        // Off until barTemplate is set, so the chart is not active without it.
        area.GetEntity().SetActive(false);
        BarChart& chart = area.GetEntity().Add<BarChart>();

        // A child of the panel and not of the area, which keeps the template out of the rows being
        // laid out.
        eng::UiRect& row = Element("BarTemplate", panel.GetTransform(), { 0, 1 }, { 0, 1 }, {}, { 360, 34 }, { 0, 1 });
        row.GetEntity().SetActive(false);
        Bar& bar = row.GetEntity().Add<Bar>();
        // The pivot is at the left edge, so a change of width moves the right end and all bars
        // start at the same place. The 10 is just a starting width.
        eng::UiRect& fill = Element("Image", row.GetTransform(), { 0, 0.5f }, { 0, 0.5f }, {}, { 10, 22 }, { 0, 0.5f });
        bar.imageTransform = fill;
        bar.image = fill.GetEntity().Add<eng::Image>();
        // With its pivot at the right, the title spans 12 to 142 of the panel and ends 8 short of
        // the bar.
        bar.title
            = Text(Element("Title", row.GetTransform(), { 0, 0.5f }, { 0, 0.5f }, { -8, 0 }, { 130, 30 }, { 1, 0.5f }),
                "", 15, kInk, eng::TextAlignment::MiddleRight);
        // The value reads in a column of its own, right of the longest bar.
        bar.value
            = Text(Element("Value", row.GetTransform(), { 0, 0.5f }, { 0, 0.5f }, { 330, 0 }, { 80, 30 }, { 0, 0.5f }),
                "", 14, kInk, eng::TextAlignment::MiddleLeft);
        chart.barTemplate = bar;
        area.GetEntity().SetActive(true);

        chart.SetData("simulate", 4.25f);
        chart.SetData("draw map", 2.5f);
        chart.SetData("interface", 1.75f);
        chart.SetData("pathfinding", 0.6f);
        chart.SetData("audio", 0.2f);
        // Called once all the data is in. The count below is read without a tick, so the bars have
        // to exist as soon as this returns.
        chart.DrawGraph();
        EXPECT_EQ(chart.bars.size(), 5u);
    });
}

TEST(ChartsWindow, TheGenericPopupWithItsButtons)
{
    // The canvas argument goes unused; the builder is given a prefab path and no parent.
    Screenshot("popup_640x360.png", [](eng::Canvas&) {
        PopupBuilder<Popup> builder("PC/popups/GenericPopup");
        builder.AddTitle("Supplies delivered");
        builder.AddDescription("The airlift reached the valley. The clinics will open again next week.");
        builder.AddImage(std::string("sprites/ui/Chip"));
        // The null callbacks do no harm here, as nothing presses a button.
        builder.AddNegativeButton("Later", nullptr);
        builder.AddPositiveButton("Visit", std::string("sprites/ui/ArrowHead"), nullptr);
        builder.AddCloseButton(nullptr);
        // Shown last, when all its parts have been added. A failure returns from this lambda only,
        // so Screenshot() still goes on to compare the frame.
        ASSERT_NE(builder.Show(), nullptr);
    });
}

} // namespace
