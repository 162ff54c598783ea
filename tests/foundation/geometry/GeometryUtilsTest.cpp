/*
 * Checks the 2D geometry helpers and the style declaration parser against small tables of inputs
 * with exact or hand-computed answers. Most inputs sit on a boundary: touching ends, parallel
 * lines, a segment of no length, a point on the line, an empty list. Each test is independent and
 * calls the helpers directly.
 */
#include "foundation/geometry/GeometryUtils.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using eng::Vector2;
using korvun::engine::GeometryUtils;

TEST(GeometryUtils, SegmentCrossings)
{
    struct Case {
        const char* name;
        Vector2 a, b, u, v;
        std::optional<Vector2> crossing;
    };
    // Shared end points count as a crossing. In the last two rows the infinite lines do meet, at
    // (2, 0) past the first segment's end and at (0.5, 0) before the second one's start, so both
    // positions have to be limited to their segment.
    const std::vector<Case> cases {
        { "cross", { 0, 0 }, { 2, 2 }, { 0, 2 }, { 2, 0 }, Vector2 { 1, 1 } },
        { "touching ends", { 0, 0 }, { 1, 0 }, { 1, 0 }, { 1, 5 }, Vector2 { 1, 0 } },
        { "parallel", { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 }, std::nullopt },
        { "boxes apart", { 0, 0 }, { 1, 1 }, { 2, 0 }, { 3, 1 }, std::nullopt },
        { "beyond one end", { 0, 0 }, { 1, 0 }, { 2, -1 }, { 2, 1 }, std::nullopt },
        { "crossing outside the second", { 0, 0 }, { 4, 0 }, { 1, 1 }, { 2, 3 }, std::nullopt },
    };
    for (const Case& c : cases) {
        const std::optional<Vector2> crossing = GeometryUtils::LineSegmentIntersection(c.a, c.b, c.u, c.v);
        // Stops the test on a mismatch, so the expected value is not read below when it is empty.
        ASSERT_EQ(crossing.has_value(), c.crossing.has_value()) << c.name;
        if (crossing) {
            EXPECT_EQ(*crossing, *c.crossing) << c.name;
        }
    }
}

TEST(GeometryUtils, RayTests)
{
    struct Case {
        const char* name;
        Vector2 origin, direction, p1, p2;
        bool hit;
    };
    // The segment's ends count as hits, but a segment passing through the ray's origin does not:
    // the distance along the ray must be above zero.
    const std::vector<Case> cases {
        { "ahead", { 0, 0 }, { 1, 0 }, { 2, -1 }, { 2, 1 }, true },
        { "behind", { 0, 0 }, { 1, 0 }, { -2, -1 }, { -2, 1 }, false },
        { "through an end", { 0, 0 }, { 1, 0 }, { 2, 0 }, { 2, 1 }, true },
        { "at the origin", { 0, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 }, false },
        { "parallel", { 0, 0 }, { 1, 0 }, { 1, 1 }, { 3, 1 }, false },
        { "past the segment", { 0, 0 }, { 1, 0 }, { 2, 1 }, { 2, 3 }, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeometryUtils::LineSegmentRayTest(c.origin, c.direction, c.p1, c.p2), c.hit) << c.name;
}

TEST(GeometryUtils, NearestPointsSidesAndWave)
{
    EXPECT_EQ(GeometryUtils::SegmentNearestPoint({ 5, 5 }, { 0, 0 }, { 10, 0 }), (Vector2 { 5, 0 }));
    // The projection falls at -0.5 of the segment and is held to 0, the start; the next one falls
    // at 1.5 and is held to 1.
    EXPECT_EQ(GeometryUtils::SegmentNearestPoint({ -5, 5 }, { 0, 0 }, { 10, 0 }), (Vector2 { 0, 0 }));
    EXPECT_EQ(GeometryUtils::SegmentNearestPoint({ 15, 5 }, { 0, 0 }, { 10, 0 }), (Vector2 { 10, 0 }));
    // A segment of no length would make the projection divide by zero, so its single point is the
    // answer.
    EXPECT_EQ(GeometryUtils::SegmentNearestPoint({ 15, 5 }, { 2, 2 }, { 2, 2 }), (Vector2 { 2, 2 }));
    EXPECT_EQ(GeometryUtils::SideToLine({ 0, 0 }, { 1, 0 }, { 0, 1 }), 1);
    // A point exactly on the line counts as the positive side, so the result is not 0 here.
    EXPECT_EQ(GeometryUtils::SideToLine({ 0, 0 }, { 1, 0 }, { 5, 0 }), 1);
    EXPECT_EQ(GeometryUtils::SideToLine({ 0, 0 }, { 1, 0 }, { 0, -1 }), -1);

    struct Case {
        float t, wave;
    };
    // The wave climbs to 1 at 0.25, still holds it at 0.4, is halfway down at 0.625 and rests at 0
    // from 0.75. It repeats after 1, so 1.125 reads as 0.125. Negative input is mirrored: wrapping
    // -0.125 to 0.875 would give 0, not 0.5.
    for (const Case c :
        { Case { 0.0f, 0.0f }, Case { 0.125f, 0.5f }, Case { 0.25f, 1.0f }, Case { 0.4f, 1.0f }, Case { 0.625f, 0.5f },
            Case { 0.75f, 0.0f }, Case { 0.9f, 0.0f }, Case { 1.125f, 0.5f }, Case { -0.125f, 0.5f } })
        EXPECT_NEAR(GeometryUtils::Wave(c.t), c.wave, 1e-5f) << c.t;
}

TEST(GeometryUtils, BezierPointsAndCssDeclarations)
{
    const std::vector<Vector2> controls { { 0, 0 }, { 1, 2 }, { 2, 0 } };
    EXPECT_EQ(GeometryUtils::BezierCurve(controls, 0.0f), (Vector2 { 0, 0 }));
    // The weights at one half are 1/4, 1/2 and 1/4, so y = 2 * 1/2 = 1: the curve does not reach
    // the middle control point.
    EXPECT_EQ(GeometryUtils::BezierCurve(controls, 0.5f), (Vector2 { 1, 1 }));
    EXPECT_EQ(GeometryUtils::BezierCurve(controls, 1.0f), (Vector2 { 2, 0 }));
    test_support::LogCapture log;
    EXPECT_EQ(GeometryUtils::BezierCurve({}, 0.5f), (Vector2 {}));
    EXPECT_TRUE(log.Contains("Warning", "Cannot calculate a bezier curve point without any control points."));

    // Spaces around names and values are trimmed while those inside a value stay, and the last
    // declaration needs no semicolon.
    const auto css = GeometryUtils::ParseCSS(" fill : red;enable-background: new 0 0 10 20 ; stroke:none");
    EXPECT_EQ(css.at("fill"), "red");
    EXPECT_EQ(css.at("enable-background"), "new 0 0 10 20");
    EXPECT_EQ(css.at("stroke"), "none");
    EXPECT_TRUE(GeometryUtils::ParseCSS("   ").empty());
}

} // namespace
