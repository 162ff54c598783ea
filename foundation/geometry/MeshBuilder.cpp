/*
 * Collects triangles into a shared vertex list plus an index list, then turns them into a mesh.
 * Quads split into triangles and triangles into single vertices, so all geometry passes through
 * the AddVertex that merges near-equal corners. ToMesh reads both lists without changing them, so
 * building can go on afterwards.
 */
#include "foundation/geometry/MeshBuilder.h"

#include "foundation/core/DebugGizmos.h"

#include "eng/render/Mesh.h"

namespace korvun::engine {

MeshBuilder::MeshBuilder(int estimatedNumVertices)
{
    // The test also keeps a negative estimate from becoming a huge size_t.
    if (estimatedNumVertices > 0) vertices.reserve(static_cast<size_t>(estimatedNumVertices));
}

// Appends exactly one index per call, which keeps the index list in threes for AddTriangle. The
// first stored match wins and the new vertex is dropped; otherwise the builder shares the caller's
// object, so later changes to it reach ToMesh. The linear search makes the cost of building grow
// with the square of the vertex count.
void MeshBuilder::AddVertex(const VertexRef& vertex)
{
    for (size_t i = 0; i < vertices.size(); ++i)
        if (vertices[i]->IsApproximately(*vertex, 0.0001f)) {
            indices.push_back(static_cast<int32_t>(i));
            return;
        }
    vertices.push_back(vertex);
    indices.push_back(static_cast<int32_t>(vertices.size() - 1));
}

void MeshBuilder::AddTriangle(const VertexRef& a, const VertexRef& b, const VertexRef& c)
{
    AddVertex(a);
    AddVertex(b);
    AddVertex(c);
}

void MeshBuilder::AddTriangle(eng::Vector3 a, eng::Vector3 b, eng::Vector3 c)
{
    AddTriangle(std::make_shared<Vertex>(a), std::make_shared<Vertex>(b), std::make_shared<Vertex>(c));
}

void MeshBuilder::AddQuad(const VertexRef& a, const VertexRef& b, const VertexRef& c, const VertexRef& d)
{
    // The halves share the edge c-a and keep the same winding. On an empty builder, four distinct
    // corners give indices 0, 1, 2, 2, 3, 0.
    AddTriangle(a, b, c);
    AddTriangle(c, d, a);
}

void MeshBuilder::AddQuad(eng::Vector3 a, eng::Vector3 b, eng::Vector3 c, eng::Vector3 d)
{
    AddQuad(std::make_shared<Vertex>(a), std::make_shared<Vertex>(b), std::make_shared<Vertex>(c),
        std::make_shared<Vertex>(d));
}

std::shared_ptr<eng::Mesh> MeshBuilder::ToMesh(
    bool recalculateNormals, bool recalculateTangents, bool recalculateBounds) const
{
    // Every array gets one entry per vertex in the same order, so one index addresses all
    // attributes.
    std::vector<eng::Vector3> positions;
    std::vector<eng::Vector3> normals;
    std::vector<eng::Vector2> uvs[4];
    std::vector<eng::Color> colours;
    for (const VertexRef& v : vertices) {
        positions.push_back(v->position);
        normals.push_back(v->normal);
        uvs[0].push_back(v->uv1);
        uvs[1].push_back(v->uv2);
        uvs[2].push_back(v->uv3);
        uvs[3].push_back(v->uv4);
        colours.push_back(v->color);
    }
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    for (int c = 0; c < 4; ++c)
        mesh->SetUVs(c, std::move(uvs[c]));
    mesh->SetColors(std::move(colours));
    mesh->SetTriangles(indices);
    if (recalculateNormals) mesh->RecalculateNormals();
    if (recalculateTangents) mesh->RecalculateTangents();
    if (recalculateBounds) mesh->RecalculateBounds();
    return mesh;
}

void MeshBuilder::OnDrawGizmos(std::string_view tag, eng::Color color) const
{
    for (size_t i = 0; i + 2 < vertices.size(); i += 3)
        for (size_t k = 0; k < 3; ++k)
            DebugGizmos::DrawLine(tag, vertices[i + k]->position, vertices[i + (k + 1) % 3]->position, color);
}

} // namespace korvun::engine
