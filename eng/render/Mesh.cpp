#include "eng/render/Mesh.h"

#include "eng/core/Console.h"

#include <algorithm>
#include <string>

namespace eng {

namespace {
const std::vector<Vector2> kNoUvs;
const std::vector<int32_t> kNoTriangles;
} // namespace

void Mesh::SetVertices(std::vector<Vector3> vertices)
{
    m_vertices = std::move(vertices);
    RecalculateBounds();
    ++m_version;
}

const std::vector<Vector2>& Mesh::UVs(int channel) const
{
    if (channel < 0 || channel >= kUvChannels) return kNoUvs;
    return m_uvs[channel];
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs)
{
    if (channel < 0 || channel >= kUvChannels) {
        Console::PrintError("mesh \"" + name + "\": there is no UV set " + std::to_string(channel));
        return;
    }
    m_uvs[channel] = std::move(uvs);
    ++m_version;
}

void Mesh::SetColors(std::vector<Color> colors)
{
    m_colors = std::move(colors);
    ++m_version;
}

void Mesh::SetSubMeshCount(int count)
{
    m_submeshes.resize(static_cast<size_t>(std::max(count, 0)));
    ++m_version;
}

const std::vector<int32_t>& Mesh::Triangles(int submesh) const
{
    if (submesh < 0 || submesh >= SubMeshCount()) return kNoTriangles;
    return m_submeshes[static_cast<size_t>(submesh)];
}

bool Mesh::SetTriangles(std::vector<int32_t> triangles, int submesh)
{
    if (submesh < 0) {
        Console::PrintError("mesh \"" + name + "\": negative submesh index");
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Console::PrintError("mesh \"" + name + "\": " + std::to_string(triangles.size())
            + " triangle indices is not a whole number of triangles");
        return false;
    }
    for (int32_t index : triangles)
        if (index < 0 || index >= VertexCount()) {
            Console::PrintError("mesh \"" + name + "\": triangle index " + std::to_string(index) + " is outside its "
                + std::to_string(VertexCount()) + " vertices");
            return false;
        }
    if (submesh >= SubMeshCount()) m_submeshes.resize(static_cast<size_t>(submesh) + 1);
    m_submeshes[static_cast<size_t>(submesh)] = std::move(triangles);
    ++m_version;
    return true;
}

std::vector<int32_t> Mesh::AllTriangles() const
{
    std::vector<int32_t> all;
    for (const auto& submesh : m_submeshes)
        all.insert(all.end(), submesh.begin(), submesh.end());
    return all;
}

void Mesh::Clear()
{
    m_vertices.clear();
    for (auto& uvs : m_uvs)
        uvs.clear();
    m_colors.clear();
    m_submeshes.assign(1, {});
    m_bounds = {};
    ++m_version;
}

void Mesh::RecalculateBounds()
{
    if (m_vertices.empty()) {
        m_bounds = {};
        return;
    }
    m_bounds = Bounds::FromMinMax(m_vertices.front(), m_vertices.front());
    for (Vector3 vertex : m_vertices)
        m_bounds.Encapsulate(vertex);
}

} // namespace eng
