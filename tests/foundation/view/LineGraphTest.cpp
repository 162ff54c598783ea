/*
 * Takes series from their points to the finished line, fill and axis meshes, and covers lookup by
 * name, the legend and stacking. LineGraph keeps pointers to the Line objects it is given, so a
 * series changed after being added shows the change in the next draw, and it has to live as long
 * as the graph may draw it. The graphics scale points to the 100 x 50 rectangle, x by the last
 * point's x and y as a share of the height.
 */
#include "foundation/view/LineGraph.h"
#include "foundation/view/Line.h"
#include "foundation/view/LineGraphLegend.h"
#include "foundation/view/SimpleLines.h"
#include "foundation/view/SimpleLinesAxis.h"

#include "tests/support/LogCapture.h"

#include "eng/core/Entity.h"
#include "eng/render/Mesh.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"
#include "tests/eng/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using korvun::ui::Line;
using korvun::ui::LineGraph;
using korvun::ui::LineGraphLegend;
using korvun::ui::SimpleLines;
using korvun::ui::SimpleLinesAxis;
using korvun::ui::SimpleLinesFill;

constexpr eng::Color kBlue { 0, 0, 1, 1 };
constexpr eng::Color kPaleBlue { 0.5f, 0.5f, 1, 0.5f };

/// A 100 x 50 graph whose pivot is its lower-left corner, so mesh positions read as rectangle units.
class LineGraphTest : public eng::test::UiFixture {
protected:
    LineGraphTest()
    {
        eng::UiRect& rect = MakeRect("Graph", { 0, 0 }, { 0, 0 }, { 50, 50 }, { 100, 50 }, { 0, 0 });
        graph = &AddTo<LineGraph>(rect);
        // Stretched over the whole parent by its anchors, as are the axis and the lines, so all
        // three share the graph's coordinates.
        fill = &AddTo<SimpleLinesFill>(MakeRect("Fill", { 0, 0 }, { 1, 1 }, {}, {}, { 0, 0 }, &rect));
        axis = &AddTo<SimpleLinesAxis>(MakeRect("Axis", { 0, 0 }, { 1, 1 }, {}, {}, { 0, 0 }, &rect));
        lines = &AddTo<SimpleLines>(MakeRect("Lines", { 0, 0 }, { 1, 1 }, {}, {}, { 0, 0 }, &rect));
        graph->fillGraphic = *fill;
        graph->axisGraphic = *axis;
        graph->lineGraphic = *lines;
    }
    // Redraws the whole graph, whichever graphic is asked for, so tests may change series or
    // settings between calls.
    std::shared_ptr<const eng::Mesh> Built(eng::Graphic& graphic)
    {
        graph->Draw();
        Layout();
        return graphic.GetMesh();
    }
    static eng::Vector2 At(const eng::Mesh& mesh, size_t vertex)
    {
        return { mesh.Vertices()[vertex].x, mesh.Vertices()[vertex].y };
    }

    LineGraph* graph = nullptr;
    SimpleLinesFill* fill = nullptr;
    SimpleLinesAxis* axis = nullptr;
    SimpleLines* lines = nullptr;
};

TEST_F(LineGraphTest, PointsMapFromZeroToTheLastXAndFromMinToMax)
{
    Line series(0, 10, 1.0f, kBlue, "money", 0, true);
    // Points written straight into the list hold y as a share of the range, while AddPoint takes a
    // raw value and converts it. With a last x of 40, the point (5, 0.5) lands at 5 / 40 * 100 =
    // 12.5 and 0.5 * 50 = 25.
    series.points = { { 0, 0 }, { 5, 0.5f }, { 10, 1 }, { 20, 1.2f }, { 40, -0.1f } };
    graph->Add(series);
    Layout();
    lines->Draw(graph->lines());
    lines->GetMesh();
    struct Case {
        size_t index;
        eng::Vector2 expected;
    };
    const std::vector<Case> cases {
        { 0, { 0, 0 } }, { 1, { 12.5f, 25 } }, { 2, { 25, 50 } }, { 3, { 50, 50 } }, // clamped to the top
        { 4, { 100, 0 } }, // clamped to the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const eng::Vector2 point = lines->GetPoint(series, c.index);
        EXPECT_NEAR(point.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(point.y, c.expected.y, 1e-4f);
    }
    // The scale comes from the last point and not from the largest x: here that is 0, so 3 / 0
    // must not reach the result.
    Line at_zero(0, 10, 1.0f, kBlue, "at zero", 0, true);
    at_zero.points = { { 3, 0.5f }, { 0, 0.5f } };
    EXPECT_FLOAT_EQ(lines->GetPoint(at_zero, 0).x, 0) << "a last x of 0 puts every point at the left edge";
    Line huge(0, 10, 1.0f, kBlue, "huge", 0, true);
    huge.points = { { 0, 1e30f }, { 1, -1e30f } };
    EXPECT_FLOAT_EQ(lines->GetPoint(huge, 0).y, 50);
    EXPECT_FLOAT_EQ(lines->GetPoint(huge, 1).y, 0);
    // Minimum and maximum are both 5, so a plain division by the range would give NaN for 5 and
    // infinity for 7. The exact position is left open; it only has to be finite.
    Line no_range(5, 5, 1.0f, kBlue, "no range", 0, true);
    no_range.AddPoint(0, 5);
    no_range.AddPoint(1, 7);
    for (size_t i = 0; i < 2; ++i) {
        const eng::Vector2 point = lines->GetPoint(no_range, i);
        EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y)) << "a series of no range still draws in place";
    }
}

TEST_F(LineGraphTest, UnclampedPointsMayLeaveTheRectangleBelowWithAWarning)
{
    test_support::LogCapture log;
    lines->clampLines = false;
    Layout();
    lines->Draw({});
    lines->GetMesh();
    Line series(0, 10, 1.0f, kBlue, "money", 0, true);
    // The last x of 10 sets the scale: -5 / 10 * 100 = -50 and -0.5 * 50 = -25.
    series.points = { { -5, -0.5f }, { 10, 0.5f } };
    const eng::Vector2 low = lines->GetPoint(series, 0);
    EXPECT_FLOAT_EQ(low.x, -50);
    EXPECT_FLOAT_EQ(low.y, -25);
    EXPECT_TRUE(log.Contains("Warning", "Point has gone negative, send help!!"));
}

TEST_F(LineGraphTest, ATwoPointSeriesIsOneBandAsWideAsTwiceItsThickness)
{
    // The thickness is laid off on both sides of the line: at height 0.5 * 50 = 25 a value of 2
    // gives 23 to 27.
    Line series(0, 1, 2.0f, kBlue, "flat", 0, false);
    series.points = { { 0, 0.5f }, { 1, 0.5f } };
    graph->Add(series);
    const std::shared_ptr<const eng::Mesh> mesh = Built(*lines);
    ASSERT_EQ(mesh->Vertices().size(), 4u);
    ASSERT_EQ(mesh->Triangles().size(), 6u);
    // Vertices A, B', B, A': a horizontal segment from left to right has its A side below the line.
    EXPECT_FLOAT_EQ(At(*mesh, 0).x, 0);
    EXPECT_FLOAT_EQ(At(*mesh, 0).y, 23);
    EXPECT_FLOAT_EQ(At(*mesh, 1).x, 100);
    EXPECT_FLOAT_EQ(At(*mesh, 1).y, 27);
    EXPECT_FLOAT_EQ(At(*mesh, 2).y, 27);
    EXPECT_FLOAT_EQ(At(*mesh, 3).y, 23);
    for (const eng::Color colour : mesh->Colors())
        EXPECT_EQ(colour, kBlue);
    EXPECT_TRUE(Built(*fill)->Vertices().empty()) << "a series without its fill flag fills nothing";
}

TEST_F(LineGraphTest, EmptyAndSinglePointSeriesDrawNothing)
{
    // Both have the fill flag on, so an empty fill mesh is due to the lack of a second point.
    Line empty(0, 1, 2.0f, kBlue, "empty", 0, true);
    Line single(0, 1, 2.0f, kBlue, "single", 0, true);
    single.AddPoint(3, 0.5f);
    graph->Add(empty);
    graph->Add(single);
    EXPECT_TRUE(Built(*lines)->Vertices().empty());
    EXPECT_TRUE(Built(*fill)->Vertices().empty());
}

TEST_F(LineGraphTest, AZigZagIsMitredOnlyAwayFromItsLastJoint)
{
    Line series(0, 1, 1.0f, kBlue, "zigzag", 0, false);
    series.points = { { 0, 0 }, { 1, 1 }, { 2, 0 }, { 3, 1 } };
    graph->Add(series);
    const std::shared_ptr<const eng::Mesh> mesh = Built(*lines);
    ASSERT_EQ(mesh->Vertices().size(), 12u);
    // Joint at point 1 is mitred: the first band's end corners are the second band's start corners.
    EXPECT_FLOAT_EQ(At(*mesh, 3).x, At(*mesh, 4).x);
    EXPECT_FLOAT_EQ(At(*mesh, 3).y, At(*mesh, 4).y);
    EXPECT_FLOAT_EQ(At(*mesh, 1).x, At(*mesh, 6).x);
    EXPECT_FLOAT_EQ(At(*mesh, 1).y, At(*mesh, 6).y);
    EXPECT_NEAR(At(*mesh, 3).x, 100.0f / 3.0f, 1e-3f) << "the mitre lies straight above and below the peak";
    EXPECT_NEAR(At(*mesh, 1).x, 100.0f / 3.0f, 1e-3f);
    // Square corners would lie 2 apart, one thickness to each side; on this slope the edges meet
    // about 3.6 apart.
    EXPECT_GT(std::abs(At(*mesh, 3).y - At(*mesh, 1).y), 2.0f) << "and reaches further than a square end";
    // Joint at point 2: both bands keep square ends, which overlap.
    EXPECT_FALSE(At(*mesh, 7).x == At(*mesh, 8).x && At(*mesh, 7).y == At(*mesh, 8).y);
    // Point 2 is a low point of the zigzag, at y 0. A square end puts its corners exactly one
    // thickness from it, here 1.
    const eng::Vector2 peak = lines->GetPoint(series, 2);
    EXPECT_NEAR(std::hypot(At(*mesh, 7).x - peak.x, At(*mesh, 7).y - peak.y), 1.0f, 1e-4f);
    EXPECT_NEAR(std::hypot(At(*mesh, 8).x - peak.x, At(*mesh, 8).y - peak.y), 1.0f, 1e-4f);
}

TEST_F(LineGraphTest, FillsReachTheBottomOrWithStackingTheSeriesBefore)
{
    Line lower(0, 1, 1.0f, kBlue, kPaleBlue, "lower", 0);
    lower.points = { { 0, 0.2f }, { 1, 0.4f } };
    Line upper(0, 1, 1.0f, kBlue, kPaleBlue, "upper", 0);
    upper.points = { { 0, 0.6f }, { 1, 0.8f } };
    graph->Add(lower);
    graph->Add(upper);
    std::shared_ptr<const eng::Mesh> mesh = Built(*fill);
    ASSERT_EQ(mesh->Vertices().size(), 8u);
    // P0, Q, P, Q0 of the upper series, down to the bottom.
    EXPECT_FLOAT_EQ(At(*mesh, 4).y, 0);
    EXPECT_FLOAT_EQ(At(*mesh, 5).y, 40);
    EXPECT_FLOAT_EQ(At(*mesh, 6).y, 30);
    EXPECT_FLOAT_EQ(At(*mesh, 7).y, 0);
    EXPECT_EQ(mesh->Colors()[4], kPaleBlue);

    // Vertices 4 and 7 are the floor corners of the upper series; they rise to the lower one's 0.2
    // * 50 = 10 and 0.4 * 50 = 20.
    graph->StackFill(true);
    mesh = Built(*fill);
    EXPECT_FLOAT_EQ(At(*mesh, 0).y, 0) << "the first series still fills down to the bottom";
    EXPECT_FLOAT_EQ(At(*mesh, 4).y, 10) << "the second fills down to the first";
    EXPECT_FLOAT_EQ(At(*mesh, 7).y, 20);

    // Its last segment, quad 2, runs from point 1 to point 2, and the series below has no point 2.
    // The segment then rests on the bottom even at point 1, where the lower series still has a
    // value.
    Line longer(0, 1, 1.0f, kBlue, kPaleBlue, "longer", 0);
    longer.points = { { 0, 0.6f }, { 1, 0.8f }, { 2, 0.9f } };
    graph->RemoveLine("upper");
    graph->Add(longer);
    mesh = Built(*fill);
    ASSERT_EQ(mesh->Vertices().size(), 12u);
    EXPECT_FLOAT_EQ(At(*mesh, 8).y, 0) << "past the end of the series below, the fill goes to the bottom";
}

TEST_F(LineGraphTest, SeriesAreFoundByNameAndUpdatedThroughTheGraph)
{
    test_support::LogCapture log;
    auto& legend = AddTo<LineGraphLegend>(MakeRect("Legend", { 0, 0 }, { 0, 0 }, {}, { 50, 50 }));
    graph->legend = legend;
    Line money(0, 100, 1.0f, kBlue, "money", 0, true);
    graph->Add(money);
    EXPECT_EQ(graph->GetLine("money"), &money);
    // 50 in a range of 0 to 100 is stored as 0.5, and it arrives in the test's own object because
    // the graph holds no copy.
    graph->UpdateLine("money", eng::Vector2 { 4, 50 });
    ASSERT_EQ(money.points.size(), 1u);
    EXPECT_FLOAT_EQ(money.points[0].y, 0.5f);
    ASSERT_NE(legend.Entry("money"), nullptr);
    EXPECT_EQ(legend.Entry("money")->Text(), "money\t4");
    EXPECT_EQ(legend.Entry("money")->color, kBlue);
    // A list is appended to what is there: 1 + 2 = 3.
    graph->UpdateLine("money", std::vector<eng::Vector2> { { 5, 10 }, { 6, 20 } });
    EXPECT_EQ(money.points.size(), 3u);

    EXPECT_EQ(graph->GetLine("soldiers"), nullptr);
    EXPECT_TRUE(log.Contains("Warning", "Could not find line soldiers in line graph!"));
    // An unknown name only logs; the count of 3 below shows that the point did not go to the other
    // series.
    graph->UpdateLine("soldiers", eng::Vector2 { 1, 1 });
    EXPECT_TRUE(log.Contains("Warning", "Cannot locate line soldiers in line graph"));
    EXPECT_EQ(money.points.size(), 3u);

    Line other(0, 1, 1.0f, kBlue, "other", 0, true);
    graph->Add(other);
    graph->RemoveAllExcept(&other);
    ASSERT_EQ(graph->lines().size(), 1u);
    EXPECT_EQ(graph->lines()[0], &other);
    graph->RemoveLine("other");
    EXPECT_TRUE(graph->lines().empty());
}

TEST_F(LineGraphTest, StackingRaisesEachSeriesByTheOneBefore)
{
    test_support::LogCapture log;
    Line first(0, 1, 1.0f, kBlue, "first", 0, true);
    first.points = { { 0, 0.1f }, { 1, 0.1f }, { 2, 0.1f } };
    Line second(0, 1, 1.0f, kBlue, "second", 0, true);
    second.points = { { 0, 0.2f }, { 1, 0.2f } };
    Line third(0, 1, 1.0f, kBlue, "third", 0, true);
    third.points = { { 0, 0.3f }, { 1, 0.3f } };
    graph->SetLines({ &first, &second, &third });
    // Each series is raised by the already raised one before it: 0.2 + 0.1 = 0.3, then 0.3 + 0.3 =
    // 0.6. The first has a third point that the second lacks, so that pair stops after two points
    // and logs once; the second and third match in length.
    graph->StackAllPoints();
    EXPECT_FLOAT_EQ(second.points[0].y, 0.3f);
    EXPECT_FLOAT_EQ(second.points[1].y, 0.3f);
    EXPECT_FLOAT_EQ(third.points[0].y, 0.6f);
    EXPECT_FLOAT_EQ(third.points[1].y, 0.6f);
    EXPECT_EQ(log.CountContaining("Debug", "has more points than"), 1);
    EXPECT_TRUE(log.Contains("Debug", "Line second has more points than Line first, end StackAllPoints for first"));

    // Starts from the heights left by the call above and takes each series' own last point,
    // whatever its index: 0.3 + 0.1 = 0.4, then 0.6 + 0.4 = 1.0.
    graph->StackLastPoint();
    EXPECT_FLOAT_EQ(second.points[1].y, 0.4f);
    EXPECT_FLOAT_EQ(third.points[1].y, 1.0f) << "the running sum of all three";
    EXPECT_FLOAT_EQ(third.points[0].y, 0.6f);
}

TEST_F(LineGraphTest, EveryFrameRedrawsTheSeriesAsTheyStandNow)
{
    Line series(0, 1, 1.0f, kBlue, "money", 0, true);
    series.points = { { 0, 0 }, { 1, 1 } };
    graph->Add(series);
    harness.Step();
    EXPECT_EQ(lines->GetMesh()->Vertices().size(), 4u);
    // The series is not added again and no Draw is called, so the two bands, 8 vertices, come from
    // the frame reading the same object anew.
    series.AddPoint(2, 0.5f);
    harness.Step();
    EXPECT_EQ(lines->GetMesh()->Vertices().size(), 8u);
    EXPECT_EQ(fill->GetMesh()->Vertices().size(), 8u);
    EXPECT_EQ(axis->GetMesh()->Vertices().size(), 72u);
}

} // namespace
