/*
 * Turns a zone's stored geometry into meshes and names the fields of the zone and region records.
 * The outline is read as a run of overlapping triangles and the fill as an index list, but both
 * paths create their corners through WhiteVertex and finish with a MeshBuilder. The conversions
 * only read the zone and build a new mesh on each call, so a caller that draws repeatedly should
 * keep the result.
 */
#include "customscenarios/MapScenarioData.h"

#include "foundation/geometry/MeshBuilder.h"
#include "foundation/geometry/Vertex.h"

#include "eng/render/Mesh.h"

#include <array>

namespace com::korvunworks::foundation {

namespace {

// Makes a new vertex on every call, even for a position already used, so corners shared by two
// triangles are separate objects when they reach the builder.
korvun::engine::VertexRef WhiteVertex(
    eng::Vector3 position, const std::vector<eng::Vector2>& uv1, const std::vector<eng::Vector2>& uv2, size_t index)
{
    auto vertex = std::make_shared<korvun::engine::Vertex>(position);
    // A coordinate set shorter than the vertices leaves the rest at zero rather than reading past its end.
    if (index < uv1.size()) vertex->SetUv1(uv1[index]);
    if (index < uv2.size()) vertex->SetUv2(uv2[index]);
    vertex->color = eng::Color { 1.0f, 1.0f, 1.0f, 1.0f };
    return vertex;
}

} // namespace

std::shared_ptr<eng::Mesh> MapScenarioData::Zone::ConvertOutlineToMesh() const
{
    return ConvertToMesh(outlineMesh, outlineMeshUV1, outlineMeshUV2);
}

std::shared_ptr<eng::Mesh> MapScenarioData::Zone::ConvertToMesh(const std::vector<eng::Vector3>& vertices,
    const std::vector<eng::Vector2>& uv1, const std::vector<eng::Vector2>& uv2)
{
    korvun::engine::MeshBuilder builder(static_cast<int>(vertices.size()));
    // Steps by two, so each triangle starts on the last vertex of the one before: five vertices
    // give (0, 1, 2) and (2, 3, 4). With four, only (0, 1, 2) is built. Writing the test as i + 2
    // < size, not i < size - 2, keeps the unsigned size from wrapping round when there are fewer
    // than two vertices.
    for (size_t i = 0; i + 2 < vertices.size(); i += 2)
        builder.AddTriangle(WhiteVertex(vertices[i], uv1, uv2, i), WhiteVertex(vertices[i + 1], uv1, uv2, i + 1),
            WhiteVertex(vertices[i + 2], uv1, uv2, i + 2));
    return builder.ToMesh(false, false, true);
}

std::shared_ptr<eng::Mesh> MapScenarioData::Zone::ConvertFillToMesh() const
{
    korvun::engine::MeshBuilder builder(static_cast<int>(fillMesh.size()));
    // An incomplete group at the end is ignored: seven indices give two triangles and the last
    // index is not read.
    for (size_t t = 0; t + 2 < fillTriangles.size(); t += 3) {
        std::array<korvun::engine::VertexRef, 3> corners;
        bool inside = true;
        for (size_t k = 0; k < 3; ++k) {
            const int32_t index = fillTriangles[t + k];
            // Asset data from outside: an index past the vertices drops its triangle instead of reading wild.
            if (index < 0 || static_cast<size_t>(index) >= fillMesh.size()) {
                inside = false;
                break;
            }
            const auto at = static_cast<size_t>(index);
            corners[k] = WhiteVertex(fillMesh[at], fillMeshUV1, fillMeshUV2, at);
        }
        // After an early break some corners are still null, so the flag must be tested before they
        // are handed to the builder.
        if (inside) builder.AddTriangle(corners[0], corners[1], corners[2]);
    }
    return builder.ToMesh(false, false, true);
}

// Only the identifying text and the starting values are marked as columns; the geometry, the
// position and the zone type are listed without the mark.
void MapScenarioData::Zone::Reflect(eng::Fields& f)
{
    f.Add("ident", ident).Column();
    f.Add("outline", outline);
    f.Add("outlineMesh", outlineMesh);
    f.Add("outlineMeshUV1", outlineMeshUV1);
    f.Add("outlineMeshUV2", outlineMeshUV2);
    f.Add("fillMesh", fillMesh);
    f.Add("fillMeshUV1", fillMeshUV1);
    f.Add("fillMeshUV2", fillMeshUV2);
    f.Add("fillTriangles", fillTriangles);
    f.Add("position", position);
    f.Add("coreZoneType", coreZoneType);
    f.Add("base_terrain", base_terrain).Column();
    f.Add("real_zone_name", real_zone_name).Column();
    f.Add("gov_support_perc", gov_support_perc).Column();
    f.Add("taliban_bias", taliban_bias).Column();
    f.Add("initial_population", initial_population).Column();
}

void MapScenarioData::Reflect(eng::Fields& f)
{
    f.Add("zones", zones);
    f.Add("worldSize", worldSize);
    f.Add("oldTextureSize", oldTextureSize);
    f.Add("textureSize", textureSize);
}

} // namespace com::korvunworks::foundation
