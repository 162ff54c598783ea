/*
 * Cuts a polygon into triangles by clipping one convex, empty corner at a time. Triangulate uses
 * the sign of Area to list the points counter-clockwise, then asks Snip about successive corners,
 * which in turn tests the remaining points with InsideTriangle.
 */
#include "foundation/geometry/Triangulator.h"

#include "foundation/core/Log.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace korvun::engine {

using eng::Vector2;

namespace {

Vector2 Planar(const eng::Vector3& p)
{
    return { p.x, p.y };
}

} // namespace

float Triangulator::Area() const
{
    const size_t n = m_points.size();
    float area = 0.0f;
    // p trails q by one and starts at the last point, which closes the outline.
    for (size_t p = n - 1, q = 0; q < n; p = q++)
        area += m_points[p].x * m_points[q].y - m_points[q].x * m_points[p].y;
    return area * 0.5f;
}

std::vector<int32_t> Triangulator::Triangulate() const
{
    const int n = static_cast<int>(m_points.size());
    std::vector<int32_t> indices;
    if (n < 3) {
        Log::Error("Triangulating a polygon with fewer than 3 vertices.");
        return indices;
    }
    std::vector<int> V(static_cast<size_t>(n));
    if (Area() > 0.0f)
        std::iota(V.begin(), V.end(), 0);
    else
        for (int i = 0; i < n; ++i)
            V[static_cast<size_t>(i)] = n - 1 - i;

    int nv = n;
    int count = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        if (--count <= 0) return indices; // no ear within 2 nv tries: not a simple polygon
        int u = v;
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;
        if (Snip(u, v, w, nv, V)) {
            indices.push_back(V[static_cast<size_t>(u)]);
            indices.push_back(V[static_cast<size_t>(v)]);
            indices.push_back(V[static_cast<size_t>(w)]);
            V.erase(V.begin() + v);
            --nv;
            // Each cut restores the full allowance of tries for the smaller outline.
            count = 2 * nv;
        }
    }
    // Reversing the whole list turns the counter-clockwise triangles clockwise: a square numbered
    // 0 to 3 counter-clockwise is cut into 3 0 1 and 1 2 3, which becomes 3 2 1 and 1 0 3.
    std::reverse(indices.begin(), indices.end());
    return indices;
}

bool Triangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const
{
    const Vector2 A = Planar(m_points[static_cast<size_t>(V[static_cast<size_t>(u)])]);
    const Vector2 B = Planar(m_points[static_cast<size_t>(V[static_cast<size_t>(v)])]);
    const Vector2 C = Planar(m_points[static_cast<size_t>(V[static_cast<size_t>(w)])]);
    // Twice the signed area of the corner; zero or less means straight or reflex, which is no ear.
    if ((B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x) < std::numeric_limits<float>::denorm_min()) return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(A, B, C, Planar(m_points[static_cast<size_t>(V[static_cast<size_t>(p)])]))) return false;
    }
    return true;
}

// Expects A, B, C counter-clockwise; in the other order an inner point gives negative products and
// is reported outside.
bool Triangulator::InsideTriangle(Vector2 A, Vector2 B, Vector2 C, Vector2 P)
{
    auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
    return cross(C - B, P - B) >= 0.0f && cross(B - A, P - A) >= 0.0f && cross(A - C, P - C) >= 0.0f;
}

} // namespace korvun::engine
