/*
 * Checks the geometry of polygons whose coordinates are relative to a position: containment,
 * centroid, winding, random and nearest points, crossings, paths, anchors and debug drawing, plus
 * the line segment type. Tests use either the imported fixture zones or small polygons built by
 * hand; the latter keep their points in the order given, so a test can set up a clockwise loop.
 * Query points and their answers are in world coordinates, while coordinates and bounds stay
 * relative.
 */
#include "tests/foundation/geometry/GizmoRecorder.h"
#include "tests/foundation/geometry/ShapeFixture.h"

#include "foundation/core/Rand.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace geometry_test;
using korvun::engine::LineSegment;
using korvun::engine::Rand;

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The position is zero, so coordinates and world points coincide until a test moves the square.
std::shared_ptr<SvgPolygon> UnitSquare()
{
    return std::make_shared<SvgPolygon>(Vector2 {}, std::vector<Vector2> { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } });
}

// West is an L, so its bounds alone cannot give the answer: (-100, 50) lies in the box from (-150,
// -100) to (0, 100) but outside the outline.
TEST(SvgPolygon, ContainmentOfTheConcaveFixtureZone)
{
    const SvgPolygon::List zones = ImportZones();
    const SvgPolygon& west = *Find(zones, "west");
    const SvgPolygon& round = *Find(zones, "round");
    struct Case {
        Vector2 point;
        bool in_west;
        bool in_round;
    };
    const std::vector<Case> cases {
        { { -100, -50 }, true, false }, // the foot of the L
        { { -25, 50 }, true, false }, // its upright
        { { -100, 50 }, false, false }, // the notch of the concave corner
        { { 50, 0 }, false, false }, // the neighbour
        { { 170, -80 }, false, true }, // the centre of the round zone
        { { 185, -95 }, false, false }, // inside its box, outside the circle
        { { -200, 0 }, false, false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(west.Contains(c.point), c.in_west) << c.point.x << "," << c.point.y;
        EXPECT_EQ(round.Contains(c.point), c.in_round) << c.point.x << "," << c.point.y;
    }
}

TEST(SvgPolygon, SquareContainmentAndEmptyPolygon)
{
    EXPECT_TRUE(UnitSquare()->Contains({ 0.5f, 0.25f }));
    EXPECT_FALSE(UnitSquare()->Contains({ 1.5f, 0.5f }));
    // The ray from the centre runs through the corner (1, 1): one crossing, not two.
    EXPECT_TRUE(UnitSquare()->Contains({ 0.5f, 0.5f }));
    EXPECT_TRUE(UnitSquare()->Contains({ 0.1f, 0.1f }));
    EXPECT_FALSE(SvgPolygon().Contains({ 0.0f, 0.0f }));
}

// The centroid weighs by area: the foot's 15000 and the upright's 5000 give x = (15000 * -75 +
// 5000 * -25) / 20000 = -62.5. The average is the plain mean of the corners and so differs, at
// (-66.67, 0).
TEST(SvgPolygon, CentroidAverageAndBoundsOfTheFixtureZones)
{
    const SvgPolygon::List zones = ImportZones();
    const SvgPolygon& west = *Find(zones, "west");
    // The L is a 150 x 100 foot centred on (-75, -50) and a 50 x 100 upright centred on (-25, 50).
    ExpectNear(west.ComputeCentroid(), { -62.5f, -25.0f });
    ExpectNear(west.ComputeAverage(), { -400.0f / 6.0f, 0.0f });
    EXPECT_EQ(west.absBounds(), (eng::Rect { -150.0f, -100.0f, 150.0f, 200.0f }));
    ExpectNear(Find(zones, "round")->ComputeCentroid(), { 170.0f, -80.0f });
    ExpectNear(Find(zones, "east")->ComputeCentroid(), { 50.0f, 0.0f });
}

// A clockwise loop reports 1. The repair reverses the whole list, so the last point becomes the
// first and edge numbers change with it; it returns true when it has turned the loop. Two points
// enclose nothing, report -1 and are left alone.
TEST(SvgPolygon, LoopDirectionAndItsRepair)
{
    auto clockwise
        = std::make_shared<SvgPolygon>(Vector2 {}, std::vector<Vector2> { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } });
    EXPECT_EQ(clockwise->ComputeLoopDirection(), 1);
    EXPECT_TRUE(clockwise->FixLoopDirection());
    EXPECT_EQ(clockwise->coordinates, (std::vector<Vector2> { { 1, 0 }, { 1, 1 }, { 0, 1 }, { 0, 0 } }));
    EXPECT_FALSE(clockwise->FixLoopDirection());
    SvgPolygon two(Vector2 {}, std::vector<Vector2> { { 0, 0 }, { 1, 0 } });
    EXPECT_EQ(two.ComputeLoopDirection(), -1);
    EXPECT_FALSE(two.FixLoopDirection());
}

// Two generators start at the same seed and advance in step, so the comparison fails as soon as a
// call draws from anything but the generator it was given.
TEST(SvgPolygon, RandomInnerPointsFallInsideAndReplayFromTheirSeed)
{
    const SvgPolygon::List zones = ImportZones();
    for (const char* ident : { "west", "round" }) {
        const SvgPolygon& zone = *Find(zones, ident);
        Rand first(7);
        Rand second(7);
        for (int i = 0; i < 50; ++i) {
            const Vector2 p = zone.RandomPoint(first, 1000);
            EXPECT_TRUE(zone.Contains(p)) << ident;
            EXPECT_EQ(p, zone.RandomPoint(second, 1000));
        }
    }
    // Re-seeding the shared generator makes the seeded form replay too.
    const SvgPolygon& west = *Find(zones, "west");
    EXPECT_EQ(west.RandomPoint(42), west.RandomPoint(42));
}

// With a timeout of 1 no attempt is made, and the result is the polygon's position, here the
// corner (3, 4) of the moved square. The return value does not flag this; the warning does.
TEST(SvgPolygon, RandomPointGivesUpAtItsTimeout)
{
    test_support::LogCapture log;
    auto square = UnitSquare();
    square->ident = "tiny";
    square->position = { 3.0f, 4.0f };
    Rand rng(1);
    const uint32_t before = rng.GetState();
    EXPECT_EQ(square->RandomPoint(rng, 1), square->position);
    EXPECT_EQ(rng.GetState(), before); // no draw at all
    EXPECT_TRUE(log.Contains("Warning", "Could not generate a randompoint inside SVGPolygon with ident 'tiny'."));
}

// From (-90, 60) the inner wall at x = -50 is 40 away and the notch floor at y = 0 is 60 away, so
// the wall wins. From (10, 120) the projection falls past the end of the edge and is clamped to
// the corner.
TEST(SvgPolygon, NearestBorderPoints)
{
    const SvgPolygon::List zones = ImportZones();
    const SvgPolygon& west = *Find(zones, "west");
    struct Case {
        Vector2 from;
        Vector2 nearest;
    };
    const std::vector<Case> cases {
        { { -90, 60 }, { -50, 60 } }, // in the notch, nearest the upright's inner wall
        { { -100, -90 }, { -100, -100 } }, // inside, near the bottom
        { { 20, 50 }, { 0, 50 } }, // outside to the east
        { { 10, 120 }, { 0, 100 } }, // beyond a corner: the corner
    };
    for (const Case& c : cases)
        ExpectNear(west.NearestPointOnBorder(c.from), c.nearest);

    test_support::LogCapture log;
    SvgPolygon lone(Vector2 { 5, 5 }, std::vector<Vector2> { { 1, 1 } });
    // One point makes no edge and is handled like none: the answer is (0, 0), not the point's
    // world place (6, 6).
    EXPECT_EQ(lone.NearestPointOnBorder({ 0, 0 }), (Vector2 {}));
    EXPECT_TRUE(
        log.Contains("Warning", "Computing NearestPointOnBorder on a SvgPolygon instance without coordinates."));
}

// Crossings come in the order of the polygon's edges, not along the segment. Going east from x =
// -200 the wall at x = -50 is met first, yet it is listed second, because its edge 3-4 comes after
// edge 1-2 at x = 0. Intersection gives the first in edge order, so it need not be the crossing
// nearest the start.
TEST(SvgPolygon, SegmentCrossingsListEdgesInLoopOrder)
{
    const SvgPolygon::List zones = ImportZones();
    const SvgPolygon& west = *Find(zones, "west");
    // A horizontal line at y = 50 from the far west to the east crosses the upright's two walls.
    const std::vector<korvun::engine::LineIntersectsPolygon> all = west.IntersectionAll({ -200, 50 }, { 50, 50 });
    ASSERT_EQ(all.size(), 2u);
    ExpectNear(all[0].location, { 0, 50 });
    EXPECT_EQ(all[0].a, 1);
    EXPECT_EQ(all[0].b, 2);
    ExpectNear(all[1].location, { -50, 50 });
    EXPECT_EQ(all[1].a, 3);
    EXPECT_EQ(all[1].b, 4);
    const auto first = west.Intersection({ -200, 50 }, { 50, 50 });
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->a, 1);
    // The closing edge is named by the last index and 0.
    const auto closing = west.Intersection({ -160, -50 }, { -140, -50 });
    ASSERT_TRUE(closing.has_value());
    EXPECT_EQ(closing->a, 5);
    EXPECT_EQ(closing->b, 0);
    EXPECT_FALSE(west.Intersection({ -100, -50 }, { -90, -40 }).has_value());
}

TEST(SvgPolygon, PathsCopiesAndStretch)
{
    SvgPolygon polygon(Vector2 { 10.5f, -2.5f }, std::vector<Vector2> { { 0.7f, 0.2f }, { 3.0f, -0.9f }, { 1, 4 } });
    polygon.ident = "kept";
    // Values are truncated towards zero: 10.5 + 3.0 = 13.5 becomes 13 and -2.5 + 0.2 = -2.3
    // becomes -2, where rounding would give 14 and flooring -3.
    EXPECT_EQ(polygon.ToPath(), (std::vector<Vector2> { { 11, -2 }, { 13, -3 }, { 11, 1 } }));
    eng::Matrix4x4 shift = eng::Matrix4x4::Identity();
    shift.Set(0, 3, 100.0f);
    // The matrix acts before the factor: (11.2 + 100) * 10 = 1112. The other way round the result
    // would be 212.
    EXPECT_EQ(polygon.ToPath(10.0f, shift), (std::vector<Vector2> { { 1112, -23 }, { 1135, -34 }, { 1115, 15 } }));

    const auto copy = SvgPolygon::CopyOf(polygon);
    EXPECT_TRUE(copy->ident.empty());
    EXPECT_EQ(copy->bounds, eng::Rect {});
    EXPECT_EQ(copy->coordinates, polygon.coordinates);
    const auto scaled = polygon.CopyAndScale(2.0f, -1.0f);
    EXPECT_EQ(scaled->position, (Vector2 { 21.0f, 2.5f }));
    // A negative factor mirrors the points without reversing the list: the third point stays
    // third.
    EXPECT_EQ(scaled->coordinates[2], (Vector2 { 2.0f, -4.0f }));

    polygon.Stretch({ 2.0f, 0.5f });
    EXPECT_EQ(polygon.position, (Vector2 { 21.0f, -1.25f }));
    // Stretch works in place, and the bounds fit the new points: x runs from 0.7 * 2 = 1.4 to 3 *
    // 2 = 6, a width of 4.6.
    EXPECT_NEAR(polygon.bounds.x, 1.4f, 1e-5f);
    EXPECT_NEAR(polygon.bounds.y, -0.45f, 1e-5f);
    EXPECT_NEAR(polygon.bounds.width, 4.6f, 1e-5f);
    EXPECT_NEAR(polygon.bounds.height, 2.45f, 1e-5f);
}

// The expected order is top, right, bottom, left, centre. The top anchor is ((90 + 130) / 2, 110)
// = (110, 110), and z enters the transform as 0.
TEST(SvgPolygon, AnchorsAreTheMiddlesOfTheWorldBoundsSidesMappedThroughTheTransform)
{
    // A triangle placed at (100, 50): its world bounds run from (90, 50) to (130, 110).
    const SvgPolygon triangle({ 100.0f, 50.0f }, { { -10.0f, 0.0f }, { 30.0f, 0.0f }, { 0.0f, 60.0f } });
    struct Case {
        const char* name;
        std::function<eng::Vector3(eng::Vector3)> transform;
        korvun::engine::UIAnchors expected;
    };
    const std::vector<Case> cases {
        { "unchanged", [](eng::Vector3 p) { return p; },
            { { 110.0f, 110.0f, 0.0f }, { 130.0f, 80.0f, 0.0f }, { 110.0f, 50.0f, 0.0f }, { 90.0f, 80.0f, 0.0f },
                { 110.0f, 80.0f, 0.0f } } },
        { "halved and lifted",
            [](eng::Vector3 p) {
                return eng::Vector3 { p.x * 0.5f, p.y * 0.5f, p.z + 1.0f };
            },
            { { 55.0f, 55.0f, 1.0f }, { 65.0f, 40.0f, 1.0f }, { 55.0f, 25.0f, 1.0f }, { 45.0f, 40.0f, 1.0f },
                { 55.0f, 40.0f, 1.0f } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(triangle.GetAnchors(c.transform), c.expected);
    }
}

TEST(LineSegment, IndexingLengthAndNearestPoint)
{
    test_support::LogCapture log;
    const LineSegment segment({ 0, 0 }, { 3, 4 });
    EXPECT_EQ(segment[1], (Vector2 { 3, 4 }));
    EXPECT_EQ(segment[2], (Vector2 { 0, 0 }));
    EXPECT_TRUE(log.Contains("Error", "Linesegment indexing out-of-bounds at index 2"));
    EXPECT_FLOAT_EQ(segment.Length(), 5.0f);
    EXPECT_FLOAT_EQ(segment.LengthSq(), 25.0f);
    EXPECT_EQ(segment.Nearest({ -5, 0 }), (Vector2 { 0, 0 }));
    // The point projects at (4 * 3 + 3 * 4) / 25 = 0.96 of the segment, which gives (2.88, 3.84).
    ExpectNear(segment.Nearest({ 4, 3 }), { 3.0f * 24.0f / 25.0f, 4.0f * 24.0f / 25.0f }, 1e-6f);
}

// The first line runs from the last point to the first, which closes the loop, and a marker sits
// at the start of the line drawn before it. In the placed form the world point (5, 15) doubles to
// (10, 30) and z goes from 1 to 2, while the matrix's shift of 100 does not show, because vectors
// are not translated.
TEST(SvgPolygon, DebugDrawingDrawsEachEdgeFromThePreviousPointWithOptionalVertexMarkers)
{
    GizmoRecorder gizmos;
    const SvgPolygon square({ 5, 5 }, { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
    square.DrawGizmos("plain", { 0, 1, 0, 1 }, 2.0f);
    square.DrawGizmos("marked", { 0, 1, 0, 1 }, 0.0f, { 1, 0, 0, 1 }, 3.0f);
    // Placed through a matrix that doubles everything: the position (z 1) and the points (z 0) as vectors.
    square.DrawGizmos("placed", { 0, 1, 0, 1 }, eng::Matrix4x4::TRS({ 100, 100, 0 }, {}, { 2, 2, 2 }));
    EXPECT_EQ(gizmos.Drawn(),
        (std::vector<std::string> { "green line (5,15,2) (5,5,2)", "green line (5,5,2) (15,5,2)",
            "green line (15,5,2) (15,15,2)", "green line (15,15,2) (5,15,2)", "green line (5,15,0) (5,5,0)",
            "red sphere (5,15,0) 300%", "green line (5,5,0) (15,5,0)", "red sphere (5,5,0) 300%",
            "green line (15,5,0) (15,15,0)", "red sphere (15,5,0) 300%", "green line (15,15,0) (5,15,0)",
            "red sphere (15,15,0) 300%", "green line (10,30,2) (10,10,2)", "green line (10,10,2) (30,10,2)",
            "green line (30,10,2) (30,30,2)", "green line (30,30,2) (10,30,2)" }));
    const SvgPolygon empty;
    empty.DrawGizmos("empty", { 0, 1, 0, 1 });
    // The recorder still holds what the three calls above drew, 4 + 8 + 4 = 16 entries, so an
    // unchanged count is the check.
    EXPECT_EQ(gizmos.Drawn().size(), 16u) << "nothing for an outline without points";
}

} // namespace
