/*
 * Tests the outline operations of SvgPolygon: finding a shared border, joining neighbours, the
 * union of a list, growing and shrinking, removing acute corners and smoothing. Expected results
 * come from hand-made shapes or from the zones fixture, where west is an L of area 20000 and east
 * a rectangle of the same area. Polygon points are relative to the polygon's position, so tests
 * compare world points wherever that position is not zero. Signed area gives the direction of a
 * loop, and IsSimple guards against outlines that cross themselves.
 */
#include "tests/foundation/geometry/ShapeFixture.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace geometry_test;

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The points are relative to the position, so with the default position they are world points as
// well.
std::shared_ptr<SvgPolygon> Polygon(std::vector<Vector2> points, Vector2 position = {})
{
    return std::make_shared<SvgPolygon>(position, std::move(points));
}

/// A regular polygon of n corners, counter-clockwise.
std::vector<Vector2> Regular(int n, Vector2 centre, float radius)
{
    std::vector<Vector2> points;
    for (int k = 0; k < n; ++k) {
        // Corner k sits at k/n of a full turn. For n = 8 and radius 100 around the origin, corner
        // 0 is (100, 0) and corner 2 is about (0, 100), which makes the signed area positive.
        const float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(n);
        points.push_back({ centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle) });
    }
    return points;
}

TEST(SvgPolygonBorders, NeighbouringSquaresShareOneEdge)
{
    const auto a = Polygon({ { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
    const auto b = Polygon({ { 1, 0 }, { 2, 0 }, { 2, 1 }, { 1, 1 } });
    test_support::LogCapture log;
    const SvgPolygon::BorderDetail border = SvgPolygon::SharedBorder(a, b, 0.5f, true);
    // Offsets are corner indices, first and last along the border. Both squares run
    // counter-clockwise, so the common edge from (1, 1) to (1, 0) goes from 2 down to 1 in a, but
    // from 3 across the end of the list to 0 in b.
    EXPECT_EQ(border.offsets_a, (std::array<int, 2> { 2, 1 }));
    EXPECT_EQ(border.offsets_b, (std::array<int, 2> { 3, 0 }));
    ASSERT_EQ(border.linesegments.size(), 1u);
    EXPECT_EQ(border.linesegments[0].a, (Vector2 { 1, 1 }));
    EXPECT_EQ(border.linesegments[0].b, (Vector2 { 1, 0 }));
    EXPECT_FLOAT_EQ(border.edgeLength, 1.0f);
    EXPECT_TRUE(log.Contains("Debug", "Border range from 2 to 1 with 1 steps."));
}

TEST(SvgPolygonBorders, FixtureNeighboursFindTheirSharedBorder)
{
    const SvgPolygon::List zones = ImportZones();
    const SvgPolygon::BorderDetail border
        = SvgPolygon::SharedBorder(Find(zones, "west"), Find(zones, "east"), 5, false);
    EXPECT_EQ(border.offsets_a, (std::array<int, 2> { 2, 1 }));
    EXPECT_EQ(border.offsets_b, (std::array<int, 2> { 2, 3 }));
    ASSERT_EQ(border.linesegments.size(), 1u);
    ExpectNear(border.linesegments[0].a, { 0, 100 });
    ExpectNear(border.linesegments[0].b, { 0, -100 });
    EXPECT_NEAR(border.edgeLength, 200.0f, 1e-3f);

    // Zones that do not touch: both walks stop at once.
    const SvgPolygon::BorderDetail apart
        = SvgPolygon::SharedBorder(Find(zones, "west"), Find(zones, "round"), 5, false);
    // Equal start and end offsets mean that no edge is shared, which is why the segment list is
    // empty and the length 0.
    EXPECT_EQ(apart.offsets_a[0], apart.offsets_a[1]);
    EXPECT_EQ(apart.offsets_b[0], apart.offsets_b[1]);
    EXPECT_TRUE(apart.linesegments.empty());
    EXPECT_EQ(apart.edgeLength, 0.0f);
}

TEST(SvgPolygonBorders, WalksAlongALongSharedBorderStopAfterAHundredSteps)
{
    // Two strips sharing a straight border of 300 unit edges, each point of it on both strips.
    std::vector<Vector2> lower { { 0, -10 }, { 300, -10 } };
    for (int x = 300; x >= 0; --x)
        lower.push_back({ static_cast<float>(x), 0.0f });
    std::vector<Vector2> upper;
    for (int x = 0; x <= 300; ++x)
        upper.push_back({ static_cast<float>(x), 0.0f });
    upper.push_back({ 300, 10 });
    upper.push_back({ 0, 10 });
    const SvgPolygon::BorderDetail border = SvgPolygon::SharedBorder(Polygon(lower), Polygon(upper), 0.5f, false);
    // From the shared corner (300, 0) the forward walk stops at once; the backward walk alternates between
    // the two strips for its 100 steps, so each advances 50 edges.
    EXPECT_EQ(border.offsets_a, (std::array<int, 2> { 52, 2 }));
    // In the lower strip index i stands for x = 302 - i from index 2 on, so 52 is x = 250, the
    // same point as index 250 in the upper strip. Fifty edges of one unit lie between there and
    // the corner.
    EXPECT_EQ(border.offsets_b, (std::array<int, 2> { 250, 300 }));
    EXPECT_EQ(border.linesegments.size(), 50u);
    EXPECT_NEAR(border.edgeLength, 50.0f, 1e-3f);
}

TEST(SvgPolygonBorders, TwoNeighboursJoinIntoOneOutline)
{
    const SvgPolygon::List zones = ImportZones();
    const auto merged = SvgPolygon::Merge(Find(zones, "west"), Find(zones, "east"));
    // The two ends of the shared border appear once each and the edge between them is gone, so 6 +
    // 4 corners become 8.
    const std::vector<Vector2> expected { { 0, 100 }, { -50, 100 }, { -50, 0 }, { -150, 0 }, { -150, -100 },
        { 0, -100 }, { 100, -100 }, { 100, 100 } };
    const std::vector<Vector2> world = WorldPoints(*merged);
    ASSERT_EQ(world.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ExpectNear(world[i], expected[i]);
    // The joined polygon sits midway between the two positions, so its stored points are shifted
    // to match; only the world points can be compared with the inputs.
    ExpectNear(merged->position, (Find(zones, "west")->position + Find(zones, "east")->position) / 2.0f);
    EXPECT_EQ(merged->bounds, eng::Rect {}); // until RecomputeBounds
    EXPECT_TRUE(merged->ident.empty());
    EXPECT_NEAR(SignedArea(world), 40000.0, 0.5);
    EXPECT_TRUE(IsSimple(world));
}

TEST(SvgPolygonBorders, UnionOfNeighboursIsOneOutline)
{
    const SvgPolygon::List zones = ImportZones();
    const SvgPolygon::List pair { Find(zones, "west"), Find(zones, "east") };
    // The list version takes one matrix per polygon. It returns outlines at position zero, so
    // their coordinates can be used as world points below.
    const SvgPolygon::List united = SvgPolygon::Merge(pair, { eng::Matrix4x4::Identity(), eng::Matrix4x4::Identity() });
    ASSERT_EQ(united.size(), 1u);
    const SvgPolygon& outline = *united[0];
    EXPECT_EQ(outline.position, (Vector2 {}));
    EXPECT_NEAR(SignedArea(outline.coordinates), 40000.0, 1.0);
    EXPECT_TRUE(IsSimple(outline.coordinates));
    EXPECT_TRUE(outline.Contains({ -100, -50 }));
    EXPECT_TRUE(outline.Contains({ 50, 50 }));
    // This point lies in the notch of the L, inside the bounding box but outside both zones.
    EXPECT_FALSE(outline.Contains({ -100, 50 }));
    const eng::Rect box = outline.absBounds();
    EXPECT_NEAR(box.x, -150.0f, 1e-3f);
    EXPECT_NEAR(box.y, -100.0f, 1e-3f);
    EXPECT_NEAR(box.width, 250.0f, 1e-3f);
    EXPECT_NEAR(box.height, 200.0f, 1e-3f);
}

TEST(SvgPolygonBorders, UnionLeavesOverlapsOutAndDropsTinyOutlines)
{
    test_support::LogCapture log;
    const auto outer = Polygon(Regular(8, { 0, 0 }, 100));
    const auto inner = Polygon(Regular(8, { 0, 0 }, 40));
    const SvgPolygon::List united
        = SvgPolygon::Merge({ outer, inner }, { eng::Matrix4x4::Identity(), eng::Matrix4x4::Identity() });
    ASSERT_EQ(united.size(), 2u);
    // The outline runs counter-clockwise and the hole the overlap left clockwise.
    EXPECT_GT(SignedArea(united[0]->coordinates), 0.0);
    EXPECT_LT(SignedArea(united[1]->coordinates), 0.0);
    // The hole's area is negative, so the sum is the ring between the octagons: about 28284 - 4525
    // = 23759.
    EXPECT_NEAR(SignedArea(united[0]->coordinates) + SignedArea(united[1]->coordinates),
        SignedArea(outer->coordinates) - SignedArea(inner->coordinates), 40.0); // the path is cut to 1/1000 units

    const SvgPolygon::List rectangle
        = SvgPolygon::Merge({ Polygon({ { 0, 0 }, { 10, 0 }, { 10, 5 }, { 0, 5 } }) }, { eng::Matrix4x4::Identity() });
    // The outline is valid but has only four corners, so the filter for tiny outlines removes it,
    // and a list holding just this rectangle comes back empty.
    EXPECT_TRUE(rectangle.empty());
    EXPECT_TRUE(log.Contains("Verbose",
        "Dropped dodgy SvgPolygon with only 4 vertices. Likely there's no visual impact - it's just a side effect from "
        "merging polygons."));
    EXPECT_TRUE(SvgPolygon::Merge(SvgPolygon::List {}, {}).empty());
}

// A zone drawn badly (a spike, a loop that touches or crosses itself) south of two good neighbours: the union
// still answers, with the faulty zone cut into the simple loops that cover what it covers.
TEST(SvgPolygonBorders, UnionRepairsAFaultyOutlineAndNamesItsZone)
{
    struct Case {
        const char* fault;
        std::vector<Vector2> outline;
        size_t outlines; ///< What remains after tiny outlines are dropped.
        double area;
        Vector2 inside;
    };
    // The good neighbours give 40000 in each case. The spike has no width, so its zone adds a
    // plain 100 x 100 square. The touching loop adds that square plus 30 x 50 and 20 x 20, making
    // 51900. The bow crosses at (50, -200), and only its upper triangle of 5000 is kept.
    const std::vector<Case> cases {
        { "a spike",
            { { 0, -100 }, { 0, -200 }, { 50, -200 }, { 50, -260 }, { 50, -200 }, { 100, -200 }, { 100, -100 } }, 1,
            50000.0, { 50, -150 } },
        { "a loop touching itself",
            { { 0, -100 }, { 0, -200 }, { 100, -200 }, { 100, -250 }, { 150, -250 }, { 150, -230 }, { 130, -230 },
                { 130, -200 }, { 100, -200 }, { 100, -100 } },
            2, 51900.0, { 110, -240 } },
        // The lower half of the bow meets the rest at one point only, and as a triangle it is too small to keep.
        { "a loop crossing itself", { { 0, -100 }, { 100, -300 }, { 0, -300 }, { 100, -100 } }, 1, 45000.0,
            { 50, -120 } },
    };
    const SvgPolygon::List zones = ImportZones();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        auto broken = Polygon(c.outline);
        broken->ident = "south";
        // Created anew for each case, so that a warning from an earlier outline cannot satisfy the
        // check for this one.
        test_support::LogCapture log;
        const SvgPolygon::List united = SvgPolygon::Merge({ Find(zones, "west"), Find(zones, "east"), broken },
            { eng::Matrix4x4::Identity(), eng::Matrix4x4::Identity(), eng::Matrix4x4::Identity() });
        ASSERT_EQ(united.size(), c.outlines);
        double area = 0.0;
        bool covered = false;
        bool neighbours = false;
        for (const auto& outline : united) {
            area += SignedArea(outline->coordinates);
            EXPECT_TRUE(IsSimple(outline->coordinates));
            // The faulty zone may end up in any of the outlines, so one that contains the point is
            // enough.
            covered = covered || outline->Contains(c.inside);
            neighbours = neighbours || outline->Contains({ -100, -50 });
        }
        EXPECT_NEAR(area, c.area, 1.0);
        EXPECT_TRUE(covered);
        EXPECT_TRUE(neighbours) << "the good neighbours are still there";
        EXPECT_TRUE(log.Contains("Warning",
            "The outline of zone 'south' has spikes or touches or crosses itself; it was cut into simple loops "
            "before the union"));
        EXPECT_TRUE(log.At("Error").empty());
    }
}

TEST(SvgPolygonBorders, UnionLeavesGoodOutlinesAsTheyAre)
{
    // The counterpart to the repair test: sound outlines must not be reported as repaired.
    test_support::LogCapture log;
    const SvgPolygon::List zones = ImportZones();
    EXPECT_EQ(SvgPolygon::Merge({ Find(zones, "west"), Find(zones, "east") },
                  { eng::Matrix4x4::Identity(), eng::Matrix4x4::Identity() })
                  .size(),
        1u);
    EXPECT_TRUE(log.At("Warning").empty());
}

TEST(SvgPolygonBorders, FastGrowMovesCornersAlongTheirBisectors)
{
    const SvgPolygon::List zones = ImportZones();
    const auto west = Find(zones, "west");
    const std::vector<Vector2> grown = WorldPoints(*west->Grow(10));
    // Each corner moves so that both of its edges shift by 10. The outer corner (0, -100) goes to
    // (10, -110), while the inner corner (-50, 0) goes to (-60, 10), into the notch.
    const std::vector<Vector2> expected { { -160, -110 }, { 10, -110 }, { 10, 110 }, { -60, 110 }, { -60, 10 },
        { -160, 10 } };
    for (size_t i = 0; i < expected.size(); ++i)
        ExpectNear(grown[i], expected[i]);
    EXPECT_TRUE(IsSimple(grown));
    const auto shrunk = west->Shrink(10);
    EXPECT_TRUE(IsSimple(WorldPoints(*shrunk)));
    // The perimeter is 700, and five outer corners less one inner corner leave four corner squares
    // of 100 to add back: 20000 - 7000 + 400 = 13400.
    EXPECT_NEAR(SignedArea(WorldPoints(*shrunk)), 13400.0, 0.5);
    EXPECT_EQ(shrunk->ident, "west");
    EXPECT_EQ(shrunk->position, west->position);

    // A point on a straight run moves perpendicular by the offset; a needle tip at most 1.87 times it.
    const auto run = Polygon({ { 0, 0 }, { 5, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } })->Grow(2);
    ExpectNear(run->coordinates[1], { 5, -2 });
    const auto needle = Polygon({ { 0, 0 }, { 100, 1 }, { 0, 2 } })->Grow(1);
    // Without the cap the tip would move about 100 units for an offset of 1, because its half
    // angle is only about 0.01 radians.
    ExpectNear(needle->coordinates[1], { 101.87f, 1.0f });
}

TEST(SvgPolygonBorders, AccurateOffsetsKeepTheOutlineSimple)
{
    const SvgPolygon::List zones = ImportZones();
    const auto west = Find(zones, "west");
    struct Case {
        float offset;
        double area;
    };
    // With four net corner squares the area is 20000 + 700 d + 4 d², where d is the offset. For d
    // = -20 that is 20000 - 14000 + 1600 = 7600.
    for (const Case c : { Case { 10.0f, 27400.0 }, Case { -10.0f, 13400.0 }, Case { -20.0f, 7600.0 } }) {
        const auto offset = west->GrowSlowAndAccurate(c.offset);
        // An offset that leaves nothing returns null, so the result is checked before it is used.
        ASSERT_TRUE(offset) << c.offset;
        const std::vector<Vector2> world = WorldPoints(*offset);
        EXPECT_EQ(world.size(), 6u) << c.offset;
        EXPECT_NEAR(SignedArea(world), c.area, 1.0) << c.offset;
        EXPECT_TRUE(IsSimple(world)) << c.offset;
        EXPECT_EQ(offset->ident, "west");
        // The bounds already fit the new points here, unlike after joining two polygons, where
        // they stay empty until recomputed.
        EXPECT_EQ(offset->bounds, SvgPolygon::ComputeBounds({}, offset->coordinates));
    }
    // The offset of the first point comes first.
    ExpectNear(WorldPoints(*west->GrowSlowAndAccurate(10))[0], { -160, -110 });
    ExpectNear(WorldPoints(*west->ShrinkSlowAndAccurate(10))[0], { -140, -90 });
}

TEST(SvgPolygonBorders, AccurateShrinkThatSplitsOrEmptiesTheOutline)
{
    test_support::LogCapture log;
    // A dumbbell: two 40 x 40 squares joined by a 4 unit wide neck; shrinking by 5 cuts the neck.
    const auto dumbbell = Polygon({ { 0, 0 }, { 40, 0 }, { 40, 18 }, { 60, 18 }, { 60, 0 }, { 100, 0 }, { 100, 40 },
        { 60, 40 }, { 60, 22 }, { 40, 22 }, { 40, 40 }, { 0, 40 } });
    dumbbell->ident = "dumbbell";
    const auto piece = dumbbell->ShrinkSlowAndAccurate(5);
    ASSERT_TRUE(piece);
    // Each 40 x 40 square loses 5 on every side and becomes 30 x 30. Only one of the two equal
    // pieces is returned, and the warning names the polygon that was split.
    EXPECT_NEAR(SignedArea(piece->coordinates), 900.0, 1.0);
    EXPECT_EQ(log.CountContaining("Warning", "for polygon 'dumbbell'"), 1);
    // Thirty is more than half of a square's width, so no area survives and the result is null.
    EXPECT_EQ(dumbbell->ShrinkSlowAndAccurate(30), nullptr);
}

TEST(SvgPolygonBorders, AcuteCornersMoveInPlaceAndInOrder)
{
    // The thin spike's tip comes first and moves between its neighbours; the corners after it then see an
    // angle of 0 degrees and move as well.
    auto spike = Polygon({ { 10, 50 }, { 0, 0 }, { 20, 0 } });
    // The tip measures about 22.6 degrees, below the limit of 30. The base corners start at about
    // 78.7 degrees and fall under it only because the tip has already moved, so the order of the
    // corners decides the count.
    EXPECT_EQ(spike->RemoveAcuteAngles(30.0f), 3);
    auto square = Polygon({ { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
    EXPECT_EQ(square->RemoveAcuteAngles(45.0f), 0);
    EXPECT_EQ(square->coordinates[2], (Vector2 { 1, 1 }));
}

TEST(SvgPolygonBorders, SmoothedArraysAndBorderVertices)
{
    const auto square = Polygon({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }, { 100.5f, -3.5f });
    const std::vector<Vector2> spline = square->CatmullSpline(4);
    // Four samples for each of the four edges, with every fourth one on an original corner. The
    // results stay relative to the position, as the comparison with the raw coordinates shows.
    ASSERT_EQ(spline.size(), 16u);
    for (size_t i = 0; i < 4; ++i)
        ExpectNear(spline[i * 4], square->coordinates[i]);
    const std::vector<Vector2> bezier = square->BezierCurve(2);
    ASSERT_EQ(bezier.size(), 8u);
    EXPECT_EQ(bezier[0], (Vector2 { 0, 0 }));
    EXPECT_FALSE(square->MidPointCubicCurve(3).empty());

    const std::vector<korvun::engine::BorderVertex> border = square->ToBorder();
    ASSERT_EQ(border.size(), 4u);
    // Quantizing works on world points and drops the fraction toward zero: (100.5, -3.5) becomes
    // (100, -3), where rounding down would give -4.
    EXPECT_EQ(border[0].quantized, (korvun::engine::IntPoint3 { 100, -3, 0 }));
    EXPECT_EQ(border[2].quantized, (korvun::engine::IntPoint3 { 110, 6, 0 }));

    struct Case {
        int a, b, value, modspace;
        bool in_range;
    };
    for (const Case c : { Case { 2, 5, 3, 8, true }, Case { 2, 5, 6, 8, false }, Case { 6, 1, 7, 8, false },
             Case { 6, 1, 0, 8, true } })
        EXPECT_EQ(SvgPolygon::InModRange(c.a, c.b, c.value, c.modspace), c.in_range)
            << c.a << " " << c.b << " " << c.value;
}

} // namespace
