/*
 * Decides whether a world point lies in a 2D collider, and how far in the world that can be true.
 * OverlapPoint takes the point into local space, removes the offset and asks the shape's
 * ContainsLocal; WorldReach goes the other way, from LocalBounds through the offset out to a world
 * rectangle. The two must agree, because ColliderGrid may leave a collider out for points beyond
 * its reach. Setters and reflected writes end in ShapeChanged, so bounds worked out earlier are
 * not kept.
 */
#include "eng/physics/Collider2D.h"

#include "eng/core/Fields.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

/// Whether p lies on the segment a-b, within a small tolerance for rounding.
bool OnSegment(Vector2 p, Vector2 a, Vector2 b)
{
    Vector2 ab = b - a;
    Vector2 ap = p - a;
    float cross = ab.x * ap.y - ab.y * ap.x;
    float length = ab.Magnitude();
    // Both ends coincide, so the divisions below would be by about zero; the distance to the point
    // decides instead.
    if (length < 1e-9f) return Vector2::Distance(p, a) < 1e-5f;
    // Cross over length is the distance from the line. With a = (0, 0), b = (2, 0) and p = (1,
    // 0.000005) it is 0.00001 / 2 = 0.000005, so p counts as on it.
    if (std::abs(cross) / length > 1e-5f) return false;
    float t = Vector2::Dot(ap, ab) / (length * length);
    return t >= -1e-6f && t <= 1.0f + 1e-6f;
}

/// Even-odd crossing test; points on an edge count as inside.
bool InsidePath(const std::vector<Vector2>& path, Vector2 p, bool& on_edge)
{
    bool inside = false;
    size_t count = path.size();
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        Vector2 a = path[i];
        Vector2 b = path[j];
        if (OnSegment(p, a, b)) on_edge = true;
        // An end exactly at p's height counts as below it, so a path rising through a shared
        // corner is crossed once, not twice. Level edges never pass, which keeps the divisor below
        // from being zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            // In the square from (0, 0) to (1, 1), the point (0.5, 0.5) has crossings at x = 0 and
            // x = 1; only the second lies to its right, so one flip leaves it inside.
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

} // namespace

bool Collider2D::IsActive() const
{
    return enabled && GetEntity().ActiveInHierarchy() && !IsDestroyPending();
}

bool Collider2D::OverlapPoint(Vector2 world_point) const
{
    const Transform& transform = GetTransform();
    Vector3 world { world_point.x, world_point.y, transform.Position().z };
    Vector3 local = transform.InverseTransformPoint(world);
    return ContainsLocal(Vector2 { local.x, local.y } - m_offset);
}

void Collider2D::SetOffset(Vector2 offset)
{
    m_offset = offset;
    ShapeChanged();
}

Collider2D::Reach Collider2D::WorldReach(Rect& within) const
{
    Vector2 lo;
    Vector2 hi;
    if (!LocalBounds(lo, hi)) return Reach::Nowhere;
    // The shape test's own tolerances (edges, rounding) reach a little past the shape.
    float local_margin = 1e-4f + 1e-5f * std::max({ std::abs(lo.x), std::abs(lo.y), std::abs(hi.x), std::abs(hi.y) });
    lo = lo + m_offset - Vector2 { local_margin, local_margin };
    hi = hi + m_offset + Vector2 { local_margin, local_margin };

    // OverlapPoint takes a world point at the collider's depth into local space: on that plane the step is
    // the affine map local = a * (x, y) + b. The world rectangle is the local one taken back through it.
    const Transform& transform = GetTransform();
    const Matrix4x4& inverse = transform.WorldToLocalMatrix();
    float z = transform.Position().z;
    double a00 = inverse.Get(0, 0), a01 = inverse.Get(0, 1), a10 = inverse.Get(1, 0), a11 = inverse.Get(1, 1);
    double b0 = static_cast<double>(inverse.Get(0, 2)) * z + inverse.Get(0, 3);
    double b1 = static_cast<double>(inverse.Get(1, 2)) * z + inverse.Get(1, 3);
    double determinant = a00 * a11 - a01 * a10;
    // The determinant is weighed against the square of the largest entry, so a uniform scale does
    // not pass for an edge-on view: at scale 1000 the entries are 0.001 and the determinant is
    // 0.000001, equal to that square.
    double size = std::max({ std::abs(a00), std::abs(a01), std::abs(a10), std::abs(a11) });
    if (!std::isfinite(determinant) || !std::isfinite(b0) || !std::isfinite(b1)
        || std::abs(determinant) <= 1e-9 * size * size)
        return Reach::Anywhere;

    // An affine map turns the rectangle into a parallelogram, whose extremes lie at its corners,
    // so four points are enough under any rotation.
    double x_min = INFINITY, y_min = INFINITY, x_max = -INFINITY, y_max = -INFINITY;
    for (Vector2 corner : { lo, Vector2 { hi.x, lo.y }, hi, Vector2 { lo.x, hi.y } }) {
        double u = corner.x - b0, v = corner.y - b1;
        // With scale 2 and the entity at x = 10, a00 = a11 = 0.5 and b0 = -5: local x = -0.5 gives
        // u = 4.5 and x = 0.5 * 4.5 / 0.25 = 9.
        double x = (a11 * u - a01 * v) / determinant;
        double y = (a00 * v - a10 * u) / determinant;
        x_min = std::min(x_min, x), x_max = std::max(x_max, x);
        y_min = std::min(y_min, y), y_max = std::max(y_max, y);
    }
    // Rounding on the way into local space, scaled back out.
    double margin = 1e-4 * (1.0 + std::max({ std::abs(x_min), std::abs(x_max), std::abs(y_min), std::abs(y_max) }));
    x_min -= margin, y_min -= margin, x_max += margin, y_max += margin;
    if (!std::isfinite(x_min) || !std::isfinite(x_max) || !std::isfinite(y_min) || !std::isfinite(y_max))
        return Reach::Anywhere;
    within = Rect { static_cast<float>(x_min), static_cast<float>(y_min), static_cast<float>(x_max - x_min),
        static_cast<float>(y_max - y_min) };
    return Reach::Within;
}

void BoxCollider2D::SetSize(Vector2 size)
{
    m_size = size;
    ShapeChanged();
}

bool BoxCollider2D::ContainsLocal(Vector2 p) const
{
    float half_x = std::abs(m_size.x) * 0.5f;
    float half_y = std::abs(m_size.y) * 0.5f;
    return p.x >= -half_x && p.x <= half_x && p.y >= -half_y && p.y <= half_y;
}

bool BoxCollider2D::LocalBounds(Vector2& lo, Vector2& hi) const
{
    float half_x = std::abs(m_size.x) * 0.5f;
    float half_y = std::abs(m_size.y) * 0.5f;
    lo = { -half_x, -half_y };
    hi = { half_x, half_y };
    return std::isfinite(half_x) && std::isfinite(half_y);
}

void CircleCollider2D::SetRadius(float radius)
{
    m_radius = radius;
    ShapeChanged();
}

bool CircleCollider2D::ContainsLocal(Vector2 p) const
{
    return p.x * p.x + p.y * p.y <= m_radius * m_radius;
}

bool CircleCollider2D::LocalBounds(Vector2& lo, Vector2& hi) const
{
    float reach = std::abs(m_radius);
    lo = { -reach, -reach };
    hi = { reach, reach };
    return std::isfinite(reach);
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points)
{
    if (index < 0) return;
    // Growing keeps the existing paths and fills the gap with empty ones: index 3 on a single path
    // makes four, of which 1 and 2 stay empty and are skipped by the tests.
    if (static_cast<size_t>(index) >= m_paths.size()) m_paths.resize(static_cast<size_t>(index) + 1);
    m_paths[static_cast<size_t>(index)] = std::move(points);
    ShapeChanged();
}

const std::vector<Vector2>& PolygonCollider2D::Points() const
{
    static const std::vector<Vector2> none;
    return m_paths.empty() ? none : m_paths.front();
}

bool PolygonCollider2D::LocalBounds(Vector2& lo, Vector2& hi) const
{
    bool any = false;
    for (const auto& path : m_paths) {
        // Skips the same paths as ContainsLocal. If none is left, the result is false and
        // WorldReach answers Nowhere.
        if (path.size() < 3) continue;
        for (Vector2 point : path) {
            lo = any ? Vector2 { std::min(lo.x, point.x), std::min(lo.y, point.y) } : point;
            hi = any ? Vector2 { std::max(hi.x, point.x), std::max(hi.y, point.y) } : point;
            any = true;
        }
    }
    return any && std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y);
}

bool PolygonCollider2D::ContainsLocal(Vector2 p) const
{
    bool inside = false;
    for (const auto& path : m_paths) {
        if (path.size() < 3) continue;
        bool on_edge = false;
        if (InsidePath(path, p, on_edge)) inside = !inside;
        // An edge wins over the parity of all paths, so the rim of a hole is inside although the
        // hole itself, flipped twice, is not.
        if (on_edge) return true;
    }
    return inside;
}

void Collider2D::Reflect(Fields& fields)
{
    fields.Add("enabled", enabled);
    // A write through the fields bypasses SetOffset, so the hook reports the change. The enabled
    // flag needs none, as queries ask IsActive each time.
    fields.Add("offset", m_offset).OnWrite([this] { ShapeChanged(); });
}

void BoxCollider2D::Reflect(Fields& fields)
{
    Collider2D::Reflect(fields);
    fields.Add("size", m_size).OnWrite([this] { ShapeChanged(); });
}

void CircleCollider2D::Reflect(Fields& fields)
{
    Collider2D::Reflect(fields);
    fields.Add("radius", m_radius).Min(0).OnWrite([this] { ShapeChanged(); });
}

void PolygonCollider2D::Reflect(Fields& fields)
{
    Collider2D::Reflect(fields);
    fields.Add("paths", m_paths).OnWrite([this] { ShapeChanged(); });
}

} // namespace eng
