/*
 * Collects stateless planar helpers: intersection, ray and nearest-point tests, an eased pulse,
 * two curve evaluators and a small parser for style declarations. Results depend on the arguments
 * alone, so calls need no order.
 */
#include "foundation/geometry/GeometryUtils.h"

#include "foundation/core/Log.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace korvun::engine {

using eng::Vector2;

std::optional<Vector2> GeometryUtils::LineSegmentIntersection(Vector2 a, Vector2 b, Vector2 u, Vector2 v)
{
    // Segments whose bounding boxes are apart on either axis cannot meet, which settles many pairs
    // before any division.
    if (std::max(a.x, b.x) < std::min(u.x, v.x) || std::max(u.x, v.x) < std::min(a.x, b.x)) return std::nullopt;
    if (std::max(a.y, b.y) < std::min(u.y, v.y) || std::max(u.y, v.y) < std::min(a.y, b.y)) return std::nullopt;
    const Vector2 r = b - a;
    const Vector2 q = v - u;
    const float denominator = Cross(r, q);
    // Parallel segments give no point, and that includes collinear ones that overlap.
    if (denominator == 0.0f) return std::nullopt;
    const Vector2 w = u - a;
    const float t = Cross(w, q) / denominator;
    const float s = Cross(w, r) / denominator;
    // Both parameters must lie in 0 to 1, ends included, so segments that merely touch at an end
    // point count as crossing.
    if (t < 0.0f || t > 1.0f || s < 0.0f || s > 1.0f) return std::nullopt;
    return a + r * t;
}

bool GeometryUtils::LineSegmentRayTest(Vector2 origin, Vector2 direction, Vector2 p1, Vector2 p2)
{
    const Vector2 edge = p2 - p1;
    const float denominator = Cross(direction, edge);
    if (std::fabs(denominator) < 1e-6f) return false;
    const Vector2 w = p1 - origin;
    // Distances along the ray are in multiples of direction. From (0,0) towards (1,0), the segment
    // (2,-1) to (2,1) gives along_ray 2 and along_edge 0.5, a hit. A segment passing through the
    // origin itself gives 0 and is no hit.
    const float along_ray = Cross(w, edge) / denominator;
    const float along_edge = Cross(w, direction) / denominator;
    return along_ray > 0.0f && along_edge >= 0.0f && along_edge <= 1.0f;
}

Vector2 GeometryUtils::SegmentNearestPoint(Vector2 point, Vector2 a, Vector2 b)
{
    const Vector2 ab = b - a;
    const float length_sq = Vector2::Dot(ab, ab);
    // Guards the division below when both ends coincide.
    if (length_sq == 0.0f) return a;
    const float t = Vector2::Dot(point - a, ab) / length_sq;
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return a + ab * t;
}

int GeometryUtils::SideToLine(Vector2 p1, Vector2 p2, Vector2 p)
{
    // A point exactly on the line counts as side 1; for the line (0,0) to (1,0), the point (0,1)
    // gives 1 and (0,-1) gives -1.
    return (p2.x - p1.x) * (p.y - p1.y) - (p2.y - p1.y) * (p.x - p1.x) >= 0.0f ? 1 : -1;
}

// A pulse that eases from 0 to 1 up to q1, holds 1 until q2, eases back to 0 at q3 and then stays
// 0. With q1 = 0.25, t = 0.125 gives 0.5. The range tests also keep both divisors above zero.
float GeometryUtils::Wave(float q1, float q2, float q3, float t)
{
    constexpr float pi = 3.14159265f;
    // Values outside 0 to 1 are folded back by their fraction: 1.25 becomes 0.25, and -0.25 is
    // mirrored to 0.25. Exactly 1 is left as it is.
    if (t > 1.0f) t = t - std::floor(t);
    if (t < 0.0f) t = std::fabs(t - std::trunc(t));
    if (t > 0.0f && t <= q1) return 1.0f - (std::cos(pi * t / q1) * 0.5f + 0.5f);
    if (t > q1 && t <= q2) return 1.0f;
    if (t > q2 && t <= q3) return std::cos(pi * (t - q2) / (q3 - q2)) * 0.5f + 0.5f;
    return 0.0f;
}

Vector2 GeometryUtils::BezierCurve(std::span<const Vector2> points, float delta)
{
    if (points.empty()) {
        Log::Warning("Cannot calculate a bezier curve point without any control points.");
        return {};
    }
    // De Casteljau's construction evaluates the Bernstein form without large binomials.
    std::vector<Vector2> work(points.begin(), points.end());
    // Each level blends neighbours in place and shortens the list by one. With delta 0.5, (0,0),
    // (1,2), (2,0) become (0.5,1), (1.5,1) and then (1,1).
    for (size_t level = work.size() - 1; level > 0; --level)
        for (size_t i = 0; i < level; ++i)
            work[i] = work[i] + (work[i + 1] - work[i]) * delta;
    return work[0];
}

Vector2 GeometryUtils::MidPointCubicCurve(std::span<const Vector2> points, float t, bool closeLoop)
{
    const int n = static_cast<int>(points.size());
    if (n == 0) return {};
    if (n < 3) return n == 1 ? points[0] : Vector2::Lerp(points[0], points[1], t);
    auto at = [&](int i) { return points[static_cast<size_t>((i % n + n) % n)]; };
    // An open curve runs from the first point to the last through the midpoints between; a closed one
    // has a piece around every point.
    const int pieces = closeLoop ? n : n - 2;
    const float scaled = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(pieces);
    // At t = 1 scaled equals pieces, so the cap keeps the last piece with u = 1. For 5 open
    // points, t = 0.5 gives scaled 1.5, hence piece 1, u 0.5 and centre 2.
    const int piece = std::min(static_cast<int>(scaled), pieces - 1);
    const float u = scaled - static_cast<float>(piece);
    const int centre = closeLoop ? piece : piece + 1;
    Vector2 start = (at(centre - 1) + at(centre)) * 0.5f;
    Vector2 end = (at(centre) + at(centre + 1)) * 0.5f;
    if (!closeLoop && piece == 0) start = points[0];
    if (!closeLoop && piece == pieces - 1) end = points[static_cast<size_t>(n - 1)];
    const Vector2 control = at(centre);
    const float v = 1.0f - u;
    return start * (v * v) + control * (2.0f * u * v) + end * (u * u);
}

// Splits at semicolons and then at the first colon, so a value may itself contain colons. Pieces
// without a colon or with a blank name are skipped, and a repeated name keeps its last value. Only
// spaces are trimmed.
std::map<std::string, std::string> GeometryUtils::ParseCSS(std::string_view raw)
{
    auto trim = [](std::string_view text) {
        const size_t first = text.find_first_not_of(' ');
        if (first == std::string_view::npos) return std::string();
        const size_t last = text.find_last_not_of(' ');
        return std::string(text.substr(first, last - first + 1));
    };
    std::map<std::string, std::string> declarations;
    size_t start = 0;
    while (start < raw.size()) {
        size_t end = raw.find(';', start);
        if (end == std::string_view::npos) end = raw.size();
        const std::string_view declaration = raw.substr(start, end - start);
        const size_t colon = declaration.find(':');
        if (colon != std::string_view::npos) {
            std::string name = trim(declaration.substr(0, colon));
            if (!name.empty()) declarations[name] = trim(declaration.substr(colon + 1));
        }
        // After the last declaration this lands beyond raw.size(), which ends the loop.
        start = end + 1;
    }
    return declarations;
}

} // namespace korvun::engine
