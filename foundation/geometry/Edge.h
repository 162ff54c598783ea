#pragma once

#include "foundation/geometry/Triangle.h"

#include <array>
#include <optional>

namespace korvun::engine {

/// The link between two vertices of a triangle mesh, with room for the triangles on either side.
class Edge {
public:
    Edge(VertexRef s, VertexRef t_)
        : p { std::move(s), std::move(t_) }
    {
    }

    eng::Vector3 middle() const { return (p[0]->position + p[1]->position) * 0.5f; }
    /// The unit vector from the first end to the second; zero when they are 0.00001 apart or less.
    eng::Vector3 normalized() const;
    /// Into the first empty slot; false (nothing changed) when both are taken.
    bool AddTriangle(const TriangleRef& triangle);
    bool RemoveTriangle(const TriangleRef& triangle);
    bool IsBoundaryOfMesh() const { return !t[0] || !t[1]; }
    /// Where the edge's planar projection crosses segment a-b.
    std::optional<eng::Vector2> Intersects(eng::Vector2 a, eng::Vector2 b) const;

    std::array<TriangleRef, 2> t;
    std::array<VertexRef, 2> p;
};

} // namespace korvun::engine
