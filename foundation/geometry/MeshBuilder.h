#pragma once

#include "foundation/geometry/Vertex.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {
class Mesh;
}

namespace korvun::engine {

/// Collects triangles of full vertices, welding vertices that match within 0.0001 (position, normal, UVs and
/// colour) into shared indices, and makes an engine mesh of them. Welding searches every stored vertex, so
/// builders serve meshes made once when a shape is set up.
class MeshBuilder {
public:
    explicit MeshBuilder(int estimatedNumVertices = 0);

    void AddVertex(const VertexRef& vertex);
    void AddTriangle(const VertexRef& a, const VertexRef& b, const VertexRef& c);
    void AddTriangle(eng::Vector3 a, eng::Vector3 b, eng::Vector3 c);
    /// Two triangles: (a, b, c) then (c, d, a).
    void AddQuad(const VertexRef& a, const VertexRef& b, const VertexRef& c, const VertexRef& d);
    void AddQuad(eng::Vector3 a, eng::Vector3 b, eng::Vector3 c, eng::Vector3 d);
    /// Positions, normals, the four UV sets, colours and the indices of the vertices; then normals, tangents
    /// and bounds are recomputed, each only when asked.
    std::shared_ptr<eng::Mesh> ToMesh(bool recalculateNormals, bool recalculateTangents, bool recalculateBounds) const;
    /// Debug drawing under the tag: the three edges of each run of three stored vertices, in `color`.
    void OnDrawGizmos(std::string_view tag, eng::Color color) const;

    std::vector<VertexRef> vertices; ///< Distinct vertices in order of first use.
    std::vector<int32_t> indices; ///< Three per triangle.
};

} // namespace korvun::engine
