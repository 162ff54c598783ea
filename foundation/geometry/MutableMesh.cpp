/*
 * Moves mesh data between plain arrays and engine meshes, measures it and joins several meshes
 * into one. The constructors copy an engine mesh's channels in; ToMesh writes the present ones to
 * a new engine mesh, while PopulateVertexHelper appends to an existing one. UV sets are reached by
 * number through GetUvChannel, so loops can treat them alike. Merging and appending both place
 * vertices behind earlier ones, and so must shift every triangle index by the number already
 * there.
 */
#include "foundation/geometry/MutableMesh.h"

#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"

#include <stdexcept>

namespace korvun::engine {

using eng::Vector2;
using eng::Vector3;

MutableMesh::MutableMesh(const eng::Mesh& mesh)
    : vertices(mesh.Vertices())
    , normals(mesh.Normals())
    , tangents(mesh.Tangents())
    , colors(mesh.Colors())
    , colors32(mesh.Colors32())
    , triangles(mesh.AllTriangles())
{
    // The pointer is used unchecked, so kUvChannels must not go past the eight sets GetUvChannel
    // knows.
    for (int c = 0; c < eng::Mesh::kUvChannels; ++c)
        *GetUvChannel(c) = mesh.UVs(c);
}

MutableMesh::MutableMesh(const eng::MeshFilter& meshFilter)
{
    // A filter without a mesh leaves this one empty.
    if (meshFilter.mesh) *this = MutableMesh(*meshFilter.mesh);
}

namespace {

template <class P> eng::Rect BoundsOf(const std::vector<P>& points)
{
    Extrema<float> xs;
    Extrema<float> ys;
    for (const P& p : points) {
        ExtremaExtensions::Consider(xs, p.x);
        ExtremaExtensions::Consider(ys, p.y);
    }
    // Points (1, 2) and (4, 6) give the corner (1, 2) and the size 3 by 4; z takes no part.
    return { xs.minima, ys.minima, xs.maxima - xs.minima, ys.maxima - ys.minima };
}

} // namespace

eng::Rect MutableMesh::ComputeBounds() const
{
    return BoundsOf(vertices);
}

eng::Rect MutableMesh::ComputeUvBounds(int channel) const
{
    const std::vector<Vector2>* uvs = GetUvChannel(channel);
    if (!uvs) throw std::out_of_range("MutableMesh has UV sets 0 to 7, not " + std::to_string(channel));
    return BoundsOf(*uvs);
}

const std::vector<Vector2>* MutableMesh::GetUvChannel(int index) const
{
    switch (index) {
    case 0:
        return &uv1;
    case 1:
        return &uv2;
    case 2:
        return &uv3;
    case 3:
        return &uv4;
    case 4:
        return &uv5;
    case 5:
        return &uv6;
    case 6:
        return &uv7;
    case 7:
        return &uv8;
    default:
        return nullptr;
    }
}

std::vector<Vector2>* MutableMesh::GetUvChannel(int index)
{
    // The cast to const picks the other overload, which keeps the numbering in one switch; without
    // it the call would recurse forever. Taking const off again is allowed because this overload
    // is chosen only for a non-const mesh.
    return const_cast<std::vector<Vector2>*>(static_cast<const MutableMesh&>(*this).GetUvChannel(index));
}

void MutableMesh::PopulateVertexHelper(eng::Mesh& vh, const eng::UiRect*, eng::Color color) const
{
    // Read before anything is appended, as it is the shift for the new indices: with ten vertices
    // already there, index 2 becomes 12.
    const size_t first = static_cast<size_t>(vh.VertexCount());
    const size_t count = vertices.size();
    // The interface mesh keeps every channel at one entry per vertex, so channels it lacked are filled first.
    auto extended = [&]<class T>(std::vector<T> channel, T filler) {
        channel.resize(first, filler);
        return channel;
    };
    std::vector<Vector3> positions = vh.Vertices();
    std::vector<eng::Color> colours = extended(vh.Colors(), eng::Color::White());
    std::vector<Vector2> uvs[eng::Mesh::kUvChannels];
    for (int c = 0; c < eng::Mesh::kUvChannels; ++c)
        uvs[c] = extended(vh.UVs(c), Vector2 {});
    for (size_t i = 0; i < count; ++i) {
        positions.push_back(vertices[i]);
        const eng::Color source = hasColors() ? colors[i] : color;
        // The trip through Color32 leaves only the colour steps that format can hold.
        colours.push_back(eng::Color32::From(source).ToColor());
        for (int c = 0; c < eng::Mesh::kUvChannels; ++c) {
            // A present set is read at i, so it needs an entry for every vertex; an absent one
            // adds zeros to keep the arrays level.
            const std::vector<Vector2>& set = *GetUvChannel(c);
            uvs[c].push_back(set.empty() ? Vector2 {} : set[i]);
        }
    }
    std::vector<int32_t> indices = vh.Triangles();
    // Stops before an incomplete triangle: of seven indices, the last is left out.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        for (size_t k = 0; k < 3; ++k)
            indices.push_back(triangles[t + k] + static_cast<int32_t>(first));
    vh.SetVertices(std::move(positions));
    vh.SetColors(std::move(colours));
    for (int c = 0; c < eng::Mesh::kUvChannels; ++c)
        vh.SetUVs(c, std::move(uvs[c]));
    vh.SetTriangles(std::move(indices));
}

std::shared_ptr<eng::Mesh> MutableMesh::ToMesh(
    bool recalculateNormals, bool recalculateTangents, bool recalculateBounds) const
{
    auto mesh = std::make_shared<eng::Mesh>();
    if (name) mesh->name = *name;
    mesh->SetVertices(vertices);
    if (hasNormals()) mesh->SetNormals(normals);
    if (hasTangents()) mesh->SetTangents(tangents);
    for (int c = 0; c < eng::Mesh::kUvChannels; ++c)
        if (!GetUvChannel(c)->empty()) mesh->SetUVs(c, *GetUvChannel(c));
    // The engine keeps one colour channel; the float colours are the finer of the two when both are present.
    if (hasColors())
        mesh->SetColors(colors);
    else if (hasColors32())
        mesh->SetColors32(colors32);
    mesh->SetTriangles(triangles);
    // Recomputing comes last, when positions and triangles are set, and replaces normals or
    // tangents stored above. Normals go first, so that the tangents find the fresh ones.
    if (recalculateNormals) mesh->RecalculateNormals();
    if (recalculateTangents) mesh->RecalculateTangents();
    if (recalculateBounds) mesh->RecalculateBounds();
    return mesh;
}

std::optional<MutableMesh> MutableMesh::Merge(const std::vector<MutableMesh>& meshes)
{
    if (meshes.empty()) return std::nullopt;
    size_t vertex_count = 0;
    size_t index_count = 0;
    for (const MutableMesh& mesh : meshes) {
        vertex_count += mesh.vertices.size();
        index_count += mesh.triangles.size();
    }
    // The first mesh alone decides the channels, so the order of the list matters for more than
    // the order of vertices. No name is carried over.
    const MutableMesh& first = meshes.front();
    MutableMesh merged;
    merged.vertices.resize(vertex_count);
    merged.triangles.resize(index_count);
    AllocIf(first.hasNormals(), vertex_count, merged.normals);
    AllocIf(first.hasTangents(), vertex_count, merged.tangents);
    AllocIf(first.hasColors(), vertex_count, merged.colors);
    AllocIf(first.hasColors32(), vertex_count, merged.colors32);
    for (int c = 0; c < 8; ++c)
        AllocIf(!first.GetUvChannel(c)->empty(), vertex_count, *merged.GetUvChannel(c));

    size_t v = 0;
    size_t t = 0;
    for (const MutableMesh& mesh : meshes) {
        CopyIf(true, mesh.vertices, merged.vertices, v);
        CopyIf(first.hasNormals(), mesh.normals, merged.normals, v);
        CopyIf(first.hasTangents(), mesh.tangents, merged.tangents, v);
        CopyIf(first.hasColors(), mesh.colors, merged.colors, v);
        CopyIf(first.hasColors32(), mesh.colors32, merged.colors32, v);
        for (int c = 0; c < 8; ++c)
            CopyIf(!first.GetUvChannel(c)->empty(), *mesh.GetUvChannel(c), *merged.GetUvChannel(c), v);
        // Indices count from their own mesh's first vertex: after a mesh of 4 vertices, index 2
        // becomes 6. Both offsets move on only once all of this mesh is copied.
        for (size_t j = 0; j < mesh.triangles.size(); ++j)
            merged.triangles[t + j] = mesh.triangles[j] + static_cast<int32_t>(v);
        v += mesh.vertices.size();
        t += mesh.triangles.size();
    }
    // A later mesh without a channel the first has leaves zeros there; its own extra channels are dropped.
    return merged;
}

} // namespace korvun::engine
