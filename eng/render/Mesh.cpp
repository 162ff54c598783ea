/*
 * Edits triangle geometry and derives normals, tangents and bounds from it. The setters replace a
 * whole array and raise the version that tells the renderer to upload again. SetTriangles checks
 * its indices against the vertices present, so the vertices come first. Normals are built from
 * vertices and triangles, and tangents from those plus UV channel 0, so recalculate them in that
 * order after moving vertices.
 */
#include "eng/render/Mesh.h"

#include "eng/core/Console.h"

#include <algorithm>
#include <string>

namespace eng {

namespace {
// UVs and Triangles return references, so a bad channel or submesh needs an empty list that
// outlives the call.
const std::vector<Vector2> kNoUvs;
const std::vector<int32_t> kNoTriangles;
} // namespace

void Mesh::SetVertices(std::vector<Vector3> vertices)
{
    m_vertices = std::move(vertices);
    // Only the bounds follow the new positions; normals, tangents and index lists stay as they
    // were set.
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
    // A negative count is treated as 0, which leaves no submesh at all.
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
    // Every check runs before anything is stored, so a refused list leaves the submeshes and the
    // version untouched. With 4 vertices the valid indices are 0 to 3. An empty list passes and
    // empties the submesh.
    for (int32_t index : triangles)
        if (index < 0 || index >= VertexCount()) {
            Console::PrintError("mesh \"" + name + "\": triangle index " + std::to_string(index) + " is outside its "
                + std::to_string(VertexCount()) + " vertices");
            return false;
        }
    // Setting submesh 2 on a mesh with one submesh grows it to three, with submesh 1 empty.
    if (submesh >= SubMeshCount()) m_submeshes.resize(static_cast<size_t>(submesh) + 1);
    m_submeshes[static_cast<size_t>(submesh)] = std::move(triangles);
    ++m_version;
    return true;
}

std::vector<int32_t> Mesh::AllTriangles() const
{
    std::vector<int32_t> all;
    // All submeshes index the same vertex array, so the lists join without offsets.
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
    m_normals.clear();
    m_tangents.clear();
    // Back to one empty submesh, as in a new mesh. The version still counts up instead of
    // restarting, so the change is noticed.
    m_submeshes.assign(1, {});
    m_bounds = {};
    ++m_version;
}

std::vector<Color32> Mesh::Colors32() const
{
    std::vector<Color32> colors;
    colors.reserve(m_colors.size());
    for (Color colour : m_colors)
        colors.push_back(Color32::From(colour));
    return colors;
}

void Mesh::SetColors32(const std::vector<Color32>& colors)
{
    std::vector<Color> converted;
    converted.reserve(colors.size());
    for (Color32 colour : colors)
        converted.push_back(colour.ToColor());
    SetColors(std::move(converted));
}

void Mesh::SetNormals(std::vector<Vector3> normals)
{
    m_normals = std::move(normals);
    ++m_version;
}

void Mesh::SetTangents(std::vector<Vector4> tangents)
{
    m_tangents = std::move(tangents);
    ++m_version;
}

void Mesh::RecalculateNormals()
{
    std::vector<Vector3> normals(m_vertices.size());
    // Taking all submeshes together smooths the normals of vertices that two submeshes share.
    std::vector<int32_t> triangles = AllTriangles();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        auto a = static_cast<size_t>(triangles[t]), b = static_cast<size_t>(triangles[t + 1]),
             c = static_cast<size_t>(triangles[t + 2]);
        // The cross product's length is twice the area: larger triangles weigh more.
        Vector3 face = Vector3::Cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        // The corners (0,0,0), (0,1,0), (1,0,0) give (0,0,-1): length 1 for an area of 0.5. The
        // sum is left unnormalised until every triangle has been added, which keeps the area
        // weights.
        for (size_t corner : { a, b, c })
            normals[corner] += face;
    }
    // A sum of zero also arises when opposite faces cancel out; it has no direction to normalise.
    for (Vector3& normal : normals)
        normal = normal.Magnitude() > 0.0f ? normal.Normalized() : Vector3 { 0.0f, 0.0f, -1.0f };
    SetNormals(std::move(normals));
}

void Mesh::RecalculateTangents()
{
    // Comparing sizes catches missing normals as well as ones left from a different vertex count.
    if (m_normals.size() != m_vertices.size()) RecalculateNormals();
    const std::vector<Vector2>& uvs = m_uvs[0];
    std::vector<Vector3> along_u(m_vertices.size());
    std::vector<Vector3> along_v(m_vertices.size());
    std::vector<int32_t> triangles = AllTriangles();
    // Without one UV per vertex the sums stay zero, and the loop below picks a fallback tangent
    // for each vertex.
    if (uvs.size() == m_vertices.size())
        for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
            auto a = static_cast<size_t>(triangles[t]), b = static_cast<size_t>(triangles[t + 1]),
                 c = static_cast<size_t>(triangles[t + 2]);
            Vector3 e1 = m_vertices[b] - m_vertices[a];
            Vector3 e2 = m_vertices[c] - m_vertices[a];
            Vector2 d1 = uvs[b] - uvs[a];
            Vector2 d2 = uvs[c] - uvs[a];
            float determinant = d1.x * d2.y - d2.x * d1.y;
            // The triangle has no area in UV space, so u and v have no direction there and the
            // division would fail.
            if (determinant == 0.0f) continue;
            float r = 1.0f / determinant;
            // Solves e1 = u * d1.x + v * d1.y and e2 = u * d2.x + v * d2.y. With e1 (2,0,0), d1
            // (1,0), e2 (0,3,0) and d2 (0,1), the determinant is 1, u is (2,0,0) and v is (0,3,0).
            Vector3 u = (e1 * d2.y - e2 * d1.y) * r;
            Vector3 v = (e2 * d1.x - e1 * d2.x) * r;
            for (size_t corner : { a, b, c }) {
                along_u[corner] += u;
                along_v[corner] += v;
            }
        }
    std::vector<Vector4> tangents(m_vertices.size());
    for (size_t i = 0; i < m_vertices.size(); ++i) {
        Vector3 n = m_normals[i];
        // Gram-Schmidt: the tangent made square to the normal.
        Vector3 t = along_u[i] - n * Vector3::Dot(n, along_u[i]);
        // Any direction square to the normal will do here. A normal along y makes this cross
        // product zero too, and then the x axis serves.
        if (t.Magnitude() <= 0.0f) t = Vector3::Cross(n, { 0.0f, 1.0f, 0.0f });
        if (t.Magnitude() <= 0.0f) t = { 1.0f, 0.0f, 0.0f };
        t = t.Normalized();
        // For n (0,0,-1) and t (1,0,0) the cross product is (0,-1,0); a v along +y opposes it, so
        // w is -1. A zero v gives 1.
        float handedness = Vector3::Dot(Vector3::Cross(n, t), along_v[i]) < 0.0f ? -1.0f : 1.0f;
        tangents[i] = { t.x, t.y, t.z, handedness };
    }
    SetTangents(std::move(tangents));
}

// Leaves the version alone; SetVertices raises it after calling this.
void Mesh::RecalculateBounds()
{
    if (m_vertices.empty()) {
        m_bounds = {};
        return;
    }
    // Starting from a vertex keeps other points out of the box: x values of 5 and 7 span 5 to 7,
    // not 0 to 7.
    m_bounds = Bounds::FromMinMax(m_vertices.front(), m_vertices.front());
    for (Vector3 vertex : m_vertices)
        m_bounds.Encapsulate(vertex);
}

} // namespace eng
