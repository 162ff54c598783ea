#pragma once

#include "eng/core/AssetInfo.h"
#include "eng/core/Math.h"
#include "eng/render/Bounds.h"
#include "eng/render/Texture.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

/// Editable triangle geometry: positions, normals, tangents, eight UV sets, vertex colours and one index list
/// per submesh. Every
/// change bumps the version, and the renderer uploads when it differs from what it uploaded last. Missing UVs
/// read as zero and missing colours as white when drawn.
class Mesh {
public:
    static constexpr int kUvChannels = 8;

    std::string name;

    const std::vector<Vector3>& Vertices() const { return m_vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    int VertexCount() const { return static_cast<int>(m_vertices.size()); }

    /// Channels 0 to 7; other channels are refused (logged). The renderer draws with the first two.
    const std::vector<Vector2>& UVs(int channel) const;
    void SetUVs(int channel, std::vector<Vector2> uvs);
    const std::vector<Color>& Colors() const { return m_colors; }
    void SetColors(std::vector<Color> colors);
    /// The colours as 8-bit channels (stored as the colours above).
    std::vector<Color32> Colors32() const;
    void SetColors32(const std::vector<Color32>& colors);

    /// One per vertex, or empty.
    const std::vector<Vector3>& Normals() const { return m_normals; }
    void SetNormals(std::vector<Vector3> normals);
    /// One per vertex, or empty: xyz along the first UV set's u, w the sign of the bitangent.
    const std::vector<Vector4>& Tangents() const { return m_tangents; }
    void SetTangents(std::vector<Vector4> tangents);
    /// Each vertex's normal from the triangles that use it, weighted by their area (unit length; vertices of
    /// no triangle get 0, 0, -1, facing a camera that looks along +z).
    void RecalculateNormals();
    /// Each vertex's tangent from the first UV set and the normals (recalculated first when there are none).
    void RecalculateTangents();

    int SubMeshCount() const { return static_cast<int>(m_submeshes.size()); }
    /// Grows with empty index lists or drops the last ones.
    void SetSubMeshCount(int count);
    const std::vector<int32_t>& Triangles(int submesh = 0) const;
    /// Three indices a triangle. Refused (logged) when the count is not a multiple of three or an index is
    /// outside the vertices set so far; set the vertices first.
    bool SetTriangles(std::vector<int32_t> triangles, int submesh = 0);
    /// All submeshes' indices, in submesh order.
    std::vector<int32_t> AllTriangles() const;

    /// Drops every vertex, UV, colour and index (the submesh count goes back to 1).
    void Clear();

    const Bounds& GetBounds() const { return m_bounds; }
    /// Bounds of the vertices (set again by SetVertices already).
    void RecalculateBounds();

    uint64_t Version() const { return m_version; }

private:
    std::vector<Vector3> m_vertices;
    std::vector<Vector2> m_uvs[kUvChannels];
    std::vector<Color> m_colors;
    std::vector<Vector3> m_normals;
    std::vector<Vector4> m_tangents;
    std::vector<std::vector<int32_t>> m_submeshes { 1 };
    Bounds m_bounds;
    uint64_t m_version = 1;
};
ENG_ASSET(Mesh, "Mesh")

} // namespace eng
