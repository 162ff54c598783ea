/*
 * Answers geometric questions about a closed outline and makes moved, scaled or drawn forms of it.
 * Points are stored relative to `position`, so a query on a world point subtracts the position
 * first, works on the relative points and adds it back to its result. `bounds` is a cached box,
 * also relative, that the random points and the anchors read through absBounds. The constructors
 * without a bounds argument and Stretch refresh it, while code that edits the points directly must
 * call RecomputeBounds before those queries.
 */
#include "foundation/geometry/SvgPolygon.h"
#include "foundation/core/Utils.h"

#include "foundation/core/DebugGizmos.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/geometry/GeometryUtils.h"

#include "eng/core/Fields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace korvun::engine {

using eng::Vector2;

SvgPolygon::SvgPolygon(Vector2 position_, std::vector<Vector2> coordinates_)
    : coordinates(std::move(coordinates_))
    , position(position_)
{
    RecomputeBounds();
}

SvgPolygon::SvgPolygon(Vector2 position_, std::vector<Vector2> coordinates_, Vector2 worldsize_)
    : coordinates(std::move(coordinates_))
    , position(position_)
    , worldsize(worldsize_)
{
    RecomputeBounds();
}

// The bounds are taken as given, relative to the position, and not checked against the points. A
// box that is too small keeps RandomPoint from reaching part of the outline.
SvgPolygon::SvgPolygon(Vector2 position_, std::vector<Vector2> coordinates_, eng::Rect bounds_)
    : coordinates(std::move(coordinates_))
    , position(position_)
    , bounds(bounds_)
{
}

SvgPolygon::SvgPolygon(Vector2 position_, std::vector<Vector2> coordinates_, Vector2 worldsize_, eng::Rect bounds_)
    : coordinates(std::move(coordinates_))
    , position(position_)
    , worldsize(worldsize_)
    , bounds(bounds_)
{
}

std::shared_ptr<SvgPolygon> SvgPolygon::CopyOf(const SvgPolygon& other)
{
    auto copy = std::make_shared<SvgPolygon>();
    copy->position = other.position;
    copy->worldsize = other.worldsize;
    copy->coordinates = other.coordinates;
    return copy;
}

// The position is ignored because the box stays relative to it, so moving a polygon leaves its
// bounds valid. The search starts from the first point and not from zero, or an outline from (5,
// 5) to (8, 9) would get a box reaching back to the origin.
eng::Rect SvgPolygon::ComputeBounds(Vector2, const std::vector<Vector2>& coordinates)
{
    if (coordinates.empty()) return {};
    Vector2 min = coordinates[0];
    Vector2 max = coordinates[0];
    for (const Vector2& p : coordinates) {
        min = { std::min(min.x, p.x), std::min(min.y, p.y) };
        max = { std::max(max.x, p.x), std::max(max.y, p.y) };
    }
    return { min.x, min.y, max.x - min.x, max.y - min.y };
}

void SvgPolygon::ReverseLoopDirection()
{
    std::reverse(coordinates.begin(), coordinates.end());
}

// Sums twice the signed area with the sign turned round. The square (0,0), (1,0), (1,1), (0,1)
// gives 0 + 0 - 2 + 0 = -2, hence -1 for counter-clockwise. A sum of exactly zero answers 1.
int SvgPolygon::ComputeLoopDirection() const
{
    const size_t n = coordinates.size();
    if (n < 3) return -1;
    float sum = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 p = coordinates[i];
        const Vector2 q = coordinates[(i + 1) % n];
        sum += (q.x - p.x) * (p.y + q.y);
    }
    return sum < 0.0f ? -1 : 1;
}

// Reversing renumbers the points, so indices taken earlier, such as the offsets in a BorderDetail,
// no longer fit once this answers true.
bool SvgPolygon::FixLoopDirection()
{
    if (ComputeLoopDirection() == CorrectDirection) return false;
    ReverseLoopDirection();
    return true;
}

// Position and points take the same factors, so the outline scales about the world origin. The
// copy's bounds are still zero, and RecomputeBounds has to run before absBounds is used on it.
std::shared_ptr<SvgPolygon> SvgPolygon::CopyAndScale(float x, float y) const
{
    std::shared_ptr<SvgPolygon> copy = CopyOf(*this);
    copy->position = { position.x * x, position.y * y };
    for (Vector2& p : copy->coordinates)
        p = { p.x * x, p.y * y };
    return copy;
}

bool SvgPolygon::Contains(Vector2 point, float) const
{
    const size_t n = coordinates.size();
    if (n == 0) return false;
    // Crossings of the ray from the point along (1, 1), counted in coordinates turned by 45 degrees: u across
    // the ray, w along it. An edge counts when its ends lie on different sides of the ray (one end strictly
    // above, the other on or below), so a ray through a corner counts that corner once, not twice.
    const Vector2 local = point - position;
    const float u0 = local.x - local.y;
    const float w0 = local.x + local.y;
    bool inside = false;
    Vector2 previous = coordinates[n - 1];
    for (size_t i = 0; i < n; ++i) {
        const Vector2 current = coordinates[i];
        const float u1 = previous.x - previous.y;
        const float u2 = current.x - current.y;
        // Differing sides also mean that u1 and u2 differ, so the division below cannot be by
        // zero.
        if ((u1 > u0) != (u2 > u0)) {
            const float w1 = previous.x + previous.y;
            const float w2 = current.x + current.y;
            const float w = w1 + (u0 - u1) * (w2 - w1) / (u2 - u1);
            // Only crossings ahead of the point count. In the square from (0,0) to (2,2), the
            // point (1, 0.5) has u0 0.5 and w0 1.5; the bottom edge is met at w 0.5, behind it,
            // and the right edge at 3.5, so one crossing remains and the point is inside.
            if (w > w0) inside = !inside;
        }
        previous = current;
    }
    return inside;
}

namespace {

/// Tests the world segment a->b against the edges 0->1, ..., (n-2)->(n-1), then the closing edge, handing
/// each crossing to visit until it answers false.
template <class Visit> void WalkCrossings(const SvgPolygon& polygon, Vector2 a, Vector2 b, Visit&& visit)
{
    const std::vector<Vector2>& points = polygon.coordinates;
    const int n = static_cast<int>(points.size());
    if (n < 2) return;
    // The segment is moved into the polygon's relative coordinates once, which spares moving each
    // point; the crossing is moved back when it is reported.
    const Vector2 from = a - polygon.position;
    const Vector2 to = b - polygon.position;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const std::optional<Vector2> crossing
            = Utils::LineSegmentIntersection(from, to, points[static_cast<size_t>(i)], points[static_cast<size_t>(j)]);
        if (!crossing) continue;
        LineIntersectsPolygon hit;
        hit.location = *crossing + polygon.position;
        hit.a = i;
        hit.b = j;
        if (!visit(hit)) return;
    }
}

} // namespace

std::vector<LineIntersectsPolygon> SvgPolygon::IntersectionAll(Vector2 a, Vector2 b) const
{
    std::vector<LineIntersectsPolygon> crossings;
    WalkCrossings(*this, a, b, [&](const LineIntersectsPolygon& hit) {
        crossings.push_back(hit);
        return true;
    });
    return crossings;
}

// Edges are tried in index order, so this is the crossing with the lowest edge index, which need
// not be the one nearest to a.
std::optional<LineIntersectsPolygon> SvgPolygon::Intersection(Vector2 a, Vector2 b) const
{
    std::optional<LineIntersectsPolygon> first;
    WalkCrossings(*this, a, b, [&](const LineIntersectsPolygon& hit) {
        first = hit;
        return false;
    });
    return first;
}

// The mean of the corners, so closely spaced points pull it towards them, unlike ComputeCentroid.
// It needs at least one point, as the sum is divided by their number.
Vector2 SvgPolygon::ComputeAverage() const
{
    Vector2 sum;
    for (const Vector2& p : coordinates)
        sum += p;
    return sum / static_cast<float>(coordinates.size()) + position;
}

// Weights each edge by its cross product. For the square from (0,0) to (2,2), area_twice is 8 and
// weighted is (24, 24), which gives (1, 1). The loop direction does not matter, since both sums
// change sign with it, but the area must not be zero.
Vector2 SvgPolygon::ComputeCentroid() const
{
    const size_t n = coordinates.size();
    float area_twice = 0.0f;
    Vector2 weighted;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 p = coordinates[i];
        const Vector2 q = coordinates[(i + 1) % n];
        const float c = p.x * q.y - q.x * p.y;
        area_twice += c;
        weighted += (p + q) * c;
    }
    return weighted / (3.0f * area_twice) + position;
}

Vector2 SvgPolygon::RandomPoint() const
{
    return RandomPoint(Rand::Default(), 1000);
}

Vector2 SvgPolygon::RandomPoint(int32_t seed) const
{
    // The seed stays in effect after the call, so later draws from the shared generator continue
    // from it.
    Rand::Default().Seed(seed);
    return RandomPoint(Rand::Default(), 1000);
}

Vector2 SvgPolygon::RandomPoint(IRand& rng, int timeout) const
{
    // Draws from the box and rejects points outside the outline, so the bounds must be current.
    // Thin outlines reject more draws, and the position returned on failure may itself lie
    // outside.
    const eng::Rect box = absBounds();
    while (--timeout > 0) {
        const float x = rng.RandomFloat(box.x, box.x + box.width);
        const float y = rng.RandomFloat(box.y, box.y + box.height);
        if (Contains({ x, y })) return { x, y };
    }
    Log::Warning("Could not generate a randompoint inside SVGPolygon with ident '{0}'.", ident);
    return position;
}

std::vector<Vector2> SvgPolygon::ToPath() const
{
    std::vector<Vector2> path;
    path.reserve(coordinates.size());
    for (const Vector2& p : coordinates) {
        // The position is added before truncating: 0.6 + 0.6 gives 1, where truncating each part
        // first would give 0.
        const Vector2 world = p + position;
        path.push_back({ std::trunc(world.x), std::trunc(world.y) });
    }
    return path;
}

std::vector<Vector2> SvgPolygon::ToPath(float upscale, const eng::Matrix4x4& transform) const
{
    std::vector<Vector2> path;
    path.reserve(coordinates.size());
    for (const Vector2& p : coordinates) {
        const Vector2 world = p + position;
        const eng::Vector3 placed = transform.MultiplyPoint3x4({ world.x, world.y, 0.0f });
        // Scaling before truncation decides how much of the fraction survives: with upscale 1000,
        // 1.2345 becomes 1234.
        path.push_back({ std::trunc(placed.x * upscale), std::trunc(placed.y * upscale) });
    }
    return path;
}

namespace {

// All four channels must be near zero, so a coloured value with alpha 0 does not count as
// transparent, and neither does opaque black.
bool IsTransparent(eng::Color color)
{
    const float r = color.r, g = color.g, b = color.b, a = color.a;
    return r * r + g * g + b * b + a * a < 1e-10f;
}

/// A vertex marker of an outline placed through a matrix.
class GizmoSphere : public DebugGizmos::IGizmo {
public:
    void Draw(IGizmoPainter& target) override { target.Sphere(position, scale); }
    eng::Vector3 position;
};

} // namespace

void SvgPolygon::DrawGizmos(
    IGizmoPainter& painter, eng::Color color, float z, eng::Color vertexColor, float vertexSize) const
{
    const size_t n = coordinates.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 from = coordinates[(i + n - 1) % n] + position;
        const Vector2 to = coordinates[i] + position;
        // Set again for each edge, because the sphere of the previous round may have changed the
        // drawing colour.
        painter.SetDrawingColor(color);
        painter.Line({ from.x, from.y, z }, { to.x, to.y, z });
        if (IsTransparent(vertexColor)) continue;
        painter.SetDrawingColor(vertexColor);
        painter.Sphere({ from.x, from.y, z }, vertexSize);
    }
}

void SvgPolygon::DrawGizmos(
    std::string_view tag, eng::Color color, float z, eng::Color vertexColor, float vertexSize) const
{
    DebugGizmos::DrawPolygon(tag, *this, color, z, vertexColor, vertexSize);
}

void SvgPolygon::DrawGizmos(std::string_view tag, eng::Color color, const eng::Matrix4x4& matrix,
    eng::Color vertexColor, float vertexSize) const
{
    if (!DebugGizmos::sharedInstance()) return;
    const eng::Vector3 origin = matrix.MultiplyVector({ position.x, position.y, 1.0f });
    auto placed = [&](Vector2 p) { return origin + matrix.MultiplyVector({ p.x, p.y, 0.0f }); };
    const size_t n = coordinates.size();
    for (size_t i = 0; i < n; ++i) {
        const eng::Vector3 from = placed(coordinates[(i + n - 1) % n]);
        DebugGizmos::DrawLine(tag, from, placed(coordinates[i]), color);
        if (IsTransparent(vertexColor)) continue;
        auto marker = std::make_unique<GizmoSphere>();
        marker->color = vertexColor;
        marker->scale = vertexSize;
        marker->position = from;
        DebugGizmos::DrawGizmo(tag, std::move(marker));
    }
}

UIAnchors SvgPolygon::GetAnchors(const std::function<eng::Vector3(eng::Vector3)>& transform) const
{
    return UIAnchors::FromRect(absBounds(), transform);
}

Vector2 SvgPolygon::NearestPointOnBorder(Vector2 worldpos) const
{
    const size_t n = coordinates.size();
    if (n < 2) {
        Log::Warning("Computing NearestPointOnBorder on a SvgPolygon instance without coordinates.");
        return {};
    }
    const Vector2 local = worldpos - position;
    Vector2 best;
    float best_distance = std::numeric_limits<float>::infinity();
    Vector2 previous = coordinates[n - 1];
    // Starts with the closing edge, from the last point to the first. On equal distances the edge
    // tried earlier wins.
    for (size_t i = 0; i < n; ++i) {
        const Vector2 candidate = Utils::SegmentNearestPoint(local, previous, coordinates[i]);
        const float distance = GeometryUtils::SqrDistance(candidate, local);
        if (distance < best_distance) {
            best_distance = distance;
            best = candidate;
        }
        previous = coordinates[i];
    }
    return best + position;
}

void SvgPolygon::Stretch(Vector2 stretch)
{
    for (Vector2& p : coordinates)
        p = { p.x * stretch.x, p.y * stretch.y };
    position = { position.x * stretch.x, position.y * stretch.y };
    // The stored box still has the old scale at this point, and absBounds would combine it with
    // the new position.
    RecomputeBounds();
}

void SvgPolygon::Reflect(eng::Fields& f)
{
    f.Add("ident", ident);
    f.Add("coordinates", coordinates);
    f.Add("position", position);
    f.Add("worldsize", worldsize);
    f.Add("bounds", bounds);
}

} // namespace korvun::engine
