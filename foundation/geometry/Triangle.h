#pragma once

#include "foundation/geometry/Vertex.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace korvun::engine {

/// Three shared vertices, clockwise in x and y, with the planar geometry the terrain tools need.
class Triangle {
public:
    /// Keeps the vertices themselves; corners that run counter-clockwise (or lie on one line) get a and c
    /// swapped, so every triangle runs clockwise.
    Triangle(VertexRef a, VertexRef b, VertexRef c);
    /// A deep copy with three new vertices and no neighbours.
    static std::shared_ptr<Triangle> Copy(const Triangle& other);

    const VertexRef& a() const { return vertices[0]; }
    const VertexRef& b() const { return vertices[1]; }
    const VertexRef& c() const { return vertices[2]; }
    VertexRef& operator[](int i) { return vertices[static_cast<size_t>(i)]; }
    const VertexRef& operator[](int i) const { return vertices[static_cast<size_t>(i)]; }

    /// Barycentric weights of a planar point; infinite or NaN for a degenerate triangle.
    std::array<float, 3> GetWeights(eng::Vector2 p) const;
    eng::Vector3 GetPosition(eng::Vector2 p) const;
    float Area() const;
    bool Contains(eng::Vector2 p) const;
    float SqDistanceTo(eng::Vector2 p) const;
    float DistanceTo(eng::Vector2 p) const;
    bool Intersects(eng::Vector2, eng::Vector2) const { return false; }
    /// Some corner of this one is close to some corner of other.
    bool IsNeighbourOf(const Triangle& other, float epsilon) const;
    bool CoordinatesAreSame(const Triangle& other) const;
    /// The corners' mean over x and y, each weighted 0.333334.
    eng::Vector2 Centroid3d() const;
    eng::Vector2 Centroid2d() const { return Centroid3d(); }
    Vertex Centroid() const;
    /// A point from two draws of the shared generator; not uniform over the area (it favours c).
    eng::Vector3 RandomPoint() const;
    /// Debug drawing under the tag: the lines a->b, b->c, c->a in `color` and a cube of scale 1 at each corner
    /// in the debug drawing's current colour.
    void DrawGizmos(std::string_view tag, eng::Color color) const;

    std::array<VertexRef, 3> vertices;
    /// Triangles sharing a corner position, filled by the terrain tools; not owned.
    std::vector<std::weak_ptr<Triangle>> neighbours;
};

using TriangleRef = std::shared_ptr<Triangle>;

} // namespace korvun::engine
