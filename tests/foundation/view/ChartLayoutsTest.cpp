/*
 * Builds two charts from layout text and checks that the written values and references arrive on
 * the components of the copied entity. Each test parses its JSON, stops if that fails, copies the
 * template and reads the result through Get. The pie test goes on to add slices and draw them, so
 * it also covers what the slice template yields at run time.
 */
#include "foundation/view/LineGraph.h"
#include "foundation/view/PieChart.h"
#include "foundation/view/PieSlice.h"
#include "foundation/view/SimpleLines.h"
#include "foundation/view/SimpleLinesAxis.h"

#include "eng/core/Entity.h"
#include "eng/res/Template.h"
#include "eng/test/Harness.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

namespace {

using korvun::ui::LineGraph;
using korvun::ui::PieChart;
using korvun::ui::PieSlice;

/// A statistics graph as a layout file writes it: the graph over its fill, axis and line graphics.
constexpr const char* kGraph = R"({
  "name": "MoneyGraph",
  "components": [
    { "type": "eng.UiRect", "fields": {} },
    { "type": "korvun.ui.LineGraph", "fields": {
        "fillGraphic": "Fill#korvun.ui.SimpleLinesFill", "axisGraphic": "Axis#korvun.ui.SimpleLinesAxis",
        "lineGraphic": "Lines#korvun.ui.SimpleLines" } }
  ],
  "children": [
    { "name": "Fill", "components": [ { "type": "eng.UiRect", "fields": {} },
        { "type": "korvun.ui.SimpleLinesFill", "fields": { "stack": true, "clampLines": false } } ] },
    { "name": "Axis", "components": [ { "type": "eng.UiRect", "fields": {} },
        { "type": "korvun.ui.SimpleLinesAxis", "fields": { "encase": true, "graphPaper": true, "xTicks": 6,
          "yTicks": 4, "thickness": 1.5, "offset": true } } ] },
    { "name": "Lines", "components": [ { "type": "eng.UiRect", "fields": {} },
        { "type": "korvun.ui.SimpleLines", "fields": {} } ] }
  ]
})";

/// The support pie: an inactive slice template with its radial fill and percentage.
constexpr const char* kPie = R"({
  "name": "SupportPie",
  "components": [
    { "type": "eng.UiRect", "fields": {} },
    { "type": "korvun.ui.PieChart", "fields": { "template": "Slice#korvun.ui.PieSlice", "rect": ".#eng.UiRect",
        "iconHideAngle": 45, "textHidePercentage": 0.05, "percentageTextRadius": 0.6 } }
  ],
  "children": [
    { "name": "Slice", "active": false, "components": [
        { "type": "eng.UiRect", "fields": {} },
        { "type": "korvun.ui.PieSlice", "fields": { "gfx": "Slice/Fill#eng.Image", "rect": "Slice#eng.UiRect",
          "percentage": "Slice/Percentage#eng.Label", "displayIcon": false } } ],
      "children": [
        { "name": "Fill", "components": [ { "type": "eng.UiRect", "fields": {} },
            { "type": "eng.Image", "fields": { "type": "Filled", "fillMethod": "Radial360", "fillOrigin": 2 } } ] },
        { "name": "Percentage", "components": [ { "type": "eng.UiRect", "fields": {} },
            { "type": "eng.Label", "fields": {} } ] }
      ] }
  ]
})";

// A reference such as "Fill#korvun.ui.SimpleLinesFill" names a child and the component type wanted
// on it. After the copy it has to be resolved to that typed component, or the assertions on Get()
// stop the test.
TEST(ChartLayouts, ALayoutFileAuthorsALineGraphWithItsThreeGraphics)
{
    eng::test::Harness harness;
    auto parsed = eng::Template::Parse(kGraph, "prefabs/test/MoneyGraph");
    // Stops here on a parse error, since Value() is dereferenced next.
    ASSERT_FALSE(parsed.HasError()) << parsed.ErrorText();
    eng::Entity& copy = eng::Copy(*parsed.Value());
    const LineGraph* graph = copy.Get<LineGraph>();
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(graph->fillGraphic.Get(), nullptr);
    ASSERT_NE(graph->axisGraphic.Get(), nullptr);
    ASSERT_NE(graph->lineGraphic.Get(), nullptr);
    // The two flags are written with opposite values, so a reader that set both alike would fail.
    EXPECT_TRUE(graph->fillGraphic.Get()->stack);
    EXPECT_FALSE(graph->fillGraphic.Get()->clampLines);
    const korvun::ui::SimpleLinesAxis& axis = *graph->axisGraphic.Get();
    EXPECT_TRUE(axis.encase);
    EXPECT_TRUE(axis.graphPaper);
    EXPECT_TRUE(axis.offset);
    // 6 and 4 differ, so swapped tick fields would show.
    EXPECT_EQ(axis.xTicks, 6);
    EXPECT_EQ(axis.yTicks, 4);
    EXPECT_FLOAT_EQ(axis.thickness, 1.5f);
    // The Lines component is written without any field values to compare, so the name of its
    // entity tells whether the reference reached the right child.
    EXPECT_EQ(graph->lineGraphic.Get()->GetEntity().name, "Lines");
}

TEST(ChartLayouts, ALayoutFileAuthorsAPieWhoseTemplateMakesTheSlices)
{
    eng::test::Harness harness;
    auto parsed = eng::Template::Parse(kPie, "prefabs/test/SupportPie");
    ASSERT_FALSE(parsed.HasError()) << parsed.ErrorText();
    eng::Entity& copy = eng::Copy(*parsed.Value());
    PieChart* pie = copy.Get<PieChart>();
    ASSERT_NE(pie, nullptr);
    // This member is filled from the JSON key "template", not from a key of its own name.
    ASSERT_NE(pie->sliceTemplate.Get(), nullptr);
    EXPECT_FLOAT_EQ(pie->iconHideAngle, 45);
    EXPECT_FLOAT_EQ(pie->textHidePercentage, 0.05f);
    // The numbers are weights, not percentages: 3 and 1 total 4, so the shares are 3 / 4 = 0.75
    // and 1 / 4 = 0.25.
    PieSlice* supportive = pie->AddSlice("supportive", 3, { 0, 1, 0, 1 });
    PieSlice* hostile = pie->AddSlice("hostile", 1, { 1, 0, 0, 1 });
    ASSERT_NE(supportive, nullptr);
    ASSERT_NE(hostile, nullptr);
    // A share depends on the total of the slices, so the pie is drawn after both have been added.
    pie->Draw();
    ASSERT_NE(supportive->gfx.Get(), nullptr);
    // With one shared image the later fillAmount would overwrite the earlier one, and one of the
    // next two checks would fail.
    EXPECT_NE(supportive->gfx.Get(), hostile->gfx.Get()) << "each slice fills its own copy of the image";
    EXPECT_FLOAT_EQ(supportive->gfx.Get()->fillAmount, 0.75f);
    EXPECT_FLOAT_EQ(hostile->gfx.Get()->fillAmount, 0.25f);
    // The share is written as a whole percentage; 0.25 lies well above the textHidePercentage of
    // 0.05.
    EXPECT_EQ(hostile->percentage.Get()->Text(), "25%");
    // The template is authored inactive, so a slice made from it has to be activated along the
    // way.
    EXPECT_TRUE(supportive->GetEntity().ActiveSelf());
}

} // namespace
