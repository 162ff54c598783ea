/*
 * Answers questions about a zone's closed loop of points: its bounds, whether a point lies inside,
 * and which border point is nearest. The points are read afresh on each call, so Stretch, which
 * overwrites them, affects all later answers. An empty loop contains nothing.
 */
#include "game/world/ZoneOutline.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

OutlineBounds ZoneOutline::Bounds() const
{
    if (points.empty()) return {};
    OutlineBounds bounds { points[0].x, points[0].y, points[0].x, points[0].y };
    for (const eng::Vector2& p : points) {
        bounds.xMin = std::min(bounds.xMin, p.x);
        bounds.yMin = std::min(bounds.yMin, p.y);
        bounds.xMax = std::max(bounds.xMax, p.x);
        bounds.yMax = std::max(bounds.yMax, p.y);
    }
    return bounds;
}

bool ZoneOutline::Contains(eng::Vector2 p, float scale) const
{
    bool inside = false;
    const size_t n = points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const eng::Vector2 a { points[i].x * scale, points[i].y * scale };
        const eng::Vector2 b { points[j].x * scale, points[j].y * scale };
        // The edge must have its ends on different sides of the horizontal through p, which also
        // rules out dividing by zero. Each crossing to the right of p flips the result, so one
        // means inside and two mean outside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

eng::Vector2 ZoneOutline::NearestPointOnBorder(eng::Vector2 p) const
{
    eng::Vector2 best = points.empty() ? eng::Vector2 {} : points[0];
    float best_distance = -1.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        const LineSegment edge { points[i], points[(i + 1) % points.size()] };
        const eng::Vector2 q = edge.NearestPoint(p);
        const float d = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
        if (best_distance < 0.0f || d < best_distance) {
            best = q;
            best_distance = d;
        }
    }
    return best;
}

void ZoneOutline::Stretch(eng::Vector2 factors)
{
    for (eng::Vector2& p : points)
        p = { p.x * factors.x, p.y * factors.y };
}

float LineSegment::Length() const
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

eng::Vector2 LineSegment::NearestPoint(eng::Vector2 p) const
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    if (length2 <= 0.0f) return a;
    // Clamping keeps the point on the segment: from (0,0) to (10,0), p = (14,3) gives t = 1.4, cut
    // to 1, so the end (10,0).
    const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0f, 1.0f);
    return { a.x + t * dx, a.y + t * dy };
}

} // namespace korvun::game
