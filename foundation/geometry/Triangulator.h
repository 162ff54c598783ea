#pragma once

#include "eng/core/Math.h"

#include <cstdint>
#include <vector>

namespace korvun::engine {

/// Ear-clipping triangulation of a simple polygon (x and y of the points). Every zone and region mesh is
/// triangulated here; no Steiner points are added.
class Triangulator {
public:
    explicit Triangulator(std::vector<eng::Vector3> points)
        : m_points(std::move(points))
    {
    }

    /// Indices into the points, three per clockwise triangle. Fewer than 3 points: an error and nothing; a
    /// polygon that is not simple stops early with the triangles found so far.
    std::vector<int32_t> Triangulate() const;
    /// Signed area, positive for counter-clockwise points.
    float Area() const;
    /// Whether corner V[u], V[v], V[w] turns strictly left and holds no other remaining point.
    bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;
    /// Points on an edge count as inside.
    static bool InsideTriangle(eng::Vector2 A, eng::Vector2 B, eng::Vector2 C, eng::Vector2 P);

    std::vector<eng::Vector3> m_points;
};

} // namespace korvun::engine
