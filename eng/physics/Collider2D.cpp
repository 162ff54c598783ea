#include "eng/physics/Collider2D.h"

#include "eng/core/Fields.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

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
    if (length < 1e-9f) return Vector2::Distance(p, a) < 1e-5f;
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
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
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
    return ContainsLocal(Vector2 { local.x, local.y } - offset);
}

bool BoxCollider2D::ContainsLocal(Vector2 p) const
{
    float half_x = std::abs(size.x) * 0.5f;
    float half_y = std::abs(size.y) * 0.5f;
    return p.x >= -half_x && p.x <= half_x && p.y >= -half_y && p.y <= half_y;
}

bool CircleCollider2D::ContainsLocal(Vector2 p) const
{
    return p.x * p.x + p.y * p.y <= radius * radius;
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points)
{
    if (index < 0) return;
    if (static_cast<size_t>(index) >= paths.size()) paths.resize(static_cast<size_t>(index) + 1);
    paths[static_cast<size_t>(index)] = std::move(points);
}

const std::vector<Vector2>& PolygonCollider2D::Points() const
{
    static const std::vector<Vector2> none;
    return paths.empty() ? none : paths.front();
}

bool PolygonCollider2D::ContainsLocal(Vector2 p) const
{
    bool inside = false;
    for (const auto& path : paths) {
        if (path.size() < 3) continue;
        bool on_edge = false;
        if (InsidePath(path, p, on_edge)) inside = !inside;
        if (on_edge) return true;
    }
    return inside;
}

void Collider2D::Reflect(Fields& fields)
{
    fields.Add("enabled", enabled);
    fields.Add("offset", offset);
}

void BoxCollider2D::Reflect(Fields& fields)
{
    Collider2D::Reflect(fields);
    fields.Add("size", size);
}

void CircleCollider2D::Reflect(Fields& fields)
{
    Collider2D::Reflect(fields);
    fields.Add("radius", radius).Min(0);
}

void PolygonCollider2D::Reflect(Fields& fields)
{
    Collider2D::Reflect(fields);
    fields.Add("paths", paths);
}

} // namespace eng
