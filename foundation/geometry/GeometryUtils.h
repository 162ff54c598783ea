#pragma once

#include "eng/core/Math.h"

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvun::engine {

/// Planar helpers the shapes and meshes share: segment crossings, ray tests, nearest points, side tests, the
/// wave curve, Bezier curves and the CSS declarations of a shape file's root element.
class GeometryUtils {
public:
    /// a.x * b.y - a.y * b.x.
    static float Cross(eng::Vector2 a, eng::Vector2 b) { return a.x * b.y - a.y * b.x; }

    /// The crossing of segments a-b and u-v, or none: boxes that do not overlap, parallel segments and
    /// crossings outside either segment give none; the ends of both segments count as on them.
    static std::optional<eng::Vector2> LineSegmentIntersection(
        eng::Vector2 a, eng::Vector2 b, eng::Vector2 u, eng::Vector2 v);

    /// Whether the ray from origin along direction crosses p1-p2 (ends included) strictly ahead of the origin;
    /// a ray parallel to the segment (cross product below 1e-6 in magnitude) never crosses.
    static bool LineSegmentRayTest(eng::Vector2 origin, eng::Vector2 direction, eng::Vector2 p1, eng::Vector2 p2);

    /// The foot of the perpendicular from point onto a-b, clamped to the segment.
    static eng::Vector2 SegmentNearestPoint(eng::Vector2 point, eng::Vector2 a, eng::Vector2 b);

    /// +1 when p lies left of the line p1->p2 or on it, else -1.
    static int SideToLine(eng::Vector2 p1, eng::Vector2 p2, eng::Vector2 p);

    /// Rises from 0 to 1 up to q1, holds 1 up to q2, falls to 0 at q3; t is wrapped into [0, 1] first.
    static float Wave(float q1, float q2, float q3, float t);
    static float Wave(float t) { return Wave(0.25f, 0.5f, 0.75f, t); }

    /// The point at delta (0..1) of the Bezier curve over all the points; none given: a warning and zero.
    static eng::Vector2 BezierCurve(std::span<const eng::Vector2> points, float delta);

    /// The point at t (0..1) of the smooth curve through the midpoints of consecutive points, each point the
    /// control of the piece around it; closeLoop joins the last point back to the first.
    static eng::Vector2 MidPointCubicCurve(std::span<const eng::Vector2> points, float t, bool closeLoop);

    /// "name: value; name: value" declarations, names and values trimmed of spaces.
    static std::map<std::string, std::string> ParseCSS(std::string_view raw);

    static float SqrDistance(eng::Vector2 a, eng::Vector2 b)
    {
        const eng::Vector2 d = a - b;
        return d.x * d.x + d.y * d.y;
    }
    /// The unit vector, or zero for a vector of length 1e-5 or less.
    static eng::Vector2 Normalized(eng::Vector2 v)
    {
        const float length = v.Magnitude();
        return length > 1e-5f ? v / length : eng::Vector2 {};
    }
};

} // namespace korvun::engine
