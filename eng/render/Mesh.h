#pragma once

#include "eng/core/AssetInfo.h"
#include "eng/core/Math.h"
#include "eng/render/Bounds.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

/// Editable triangle geometry: positions, three UV sets, vertex colours and one index list per submesh. Every
/// change bumps the version, and the renderer uploads when it differs from what it uploaded last. Missing UVs
/// read as zero and missing colours as white when drawn.
class Mesh {
public:
    static constexpr int kUvChannels = 3;

    std::string name;

    const std::vector<Vector3>& Vertices() const { return m_vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    int VertexCount() const { return static_cast<int>(m_vertices.size()); }

    /// Channel 0, 1 or 2; other channels are refused (logged).
    const std::vector<Vector2>& UVs(int channel) const;
    void SetUVs(int channel, std::vector<Vector2> uvs);
    const std::vector<Color>& Colors() const { return m_colors; }
    void SetColors(std::vector<Color> colors);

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
    std::vector<std::vector<int32_t>> m_submeshes { 1 };
    Bounds m_bounds;
    uint64_t m_version = 1;
};
ENG_ASSET(Mesh, "Mesh")

} // namespace eng
