/*
 * Checks how a map zone turns its stored outline and fill data into meshes. The outline is a strip
 * whose triangles follow from the vertex count alone, while the fill is driven by an index list,
 * which may hold entries that do not fit the vertices.
 */
#include "customscenarios/MapScenarioData.h"

#include "eng/render/Mesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace com::korvunworks::foundation::test {
namespace {

// Vertices zigzag between y 0 and 1 as x grows, so three neighbours never lie on one line.
std::vector<eng::Vector3> Strip(int count)
{
    std::vector<eng::Vector3> vertices;
    for (int i = 0; i < count; ++i)
        vertices.push_back({ static_cast<float>(i), static_cast<float>(i % 2), 0.0f });
    return vertices;
}

struct OutlineCase {
    int vertices;
    std::vector<int32_t> triangles;
};

TEST(MapScenarioDataTest, AnOutlineStripSharesOneVertexBetweenConsecutiveTriangles)
{
    // Triangles start at every second vertex: five vertices give 0,1,2 and 2,3,4. With four,
    // vertex 3 is left over, and fewer than three give an empty mesh, not a null one.
    const OutlineCase cases[] = {
        { 5, { 0, 1, 2, 2, 3, 4 } },
        { 4, { 0, 1, 2 } },
        { 3, { 0, 1, 2 } },
        { 2, {} },
        { 0, {} },
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(c.vertices);
        MapScenarioData::Zone zone;
        zone.outlineMesh = Strip(c.vertices);
        // Both texture coordinate lists are kept as long as the vertex list.
        for (int i = 0; i < c.vertices; ++i) {
            zone.outlineMeshUV1.push_back({ 0.1f * static_cast<float>(i), 0.0f });
            zone.outlineMeshUV2.push_back({ 0.0f, 0.2f * static_cast<float>(i) });
        }
        const auto mesh = zone.ConvertOutlineToMesh();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->Triangles(), c.triangles);
        for (const eng::Color& colour : mesh->Colors())
            EXPECT_EQ(colour, (eng::Color { 1.0f, 1.0f, 1.0f, 1.0f }));
    }
}

TEST(MapScenarioDataTest, AFillBuildsOneTrianglePerThreeIndicesFromTheIndexedVertices)
{
    MapScenarioData::Zone zone;
    zone.fillMesh = { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 } };
    zone.fillMeshUV1 = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    zone.fillMeshUV2 = zone.fillMeshUV1;
    zone.fillTriangles = { 0, 1, 2, 2, 3, 0 };
    const auto mesh = zone.ConvertFillToMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->Triangles().size(), 6U);
    const std::vector<eng::Vector3>& vertices = mesh->Vertices();
    const std::vector<eng::Vector3> expected { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 1, 1, 0 }, { 0, 1, 0 },
        { 0, 0, 0 } };
    // Corners are compared by position through the index list, so the test holds whether the mesh
    // shares vertices or repeats them.
    for (size_t k = 0; k < expected.size(); ++k) {
        const eng::Vector3 corner = vertices.at(static_cast<size_t>(mesh->Triangles()[k]));
        EXPECT_EQ(corner.x, expected[k].x);
        EXPECT_EQ(corner.y, expected[k].y);
    }
}

TEST(MapScenarioDataTest, FillIndicesOutsideTheVerticesDropTheirTriangle)
{
    MapScenarioData::Zone zone;
    zone.fillMesh = { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 } };
    // Three triangles over three vertices: the second uses index 7 and the third -1, so only the
    // first remains, leaving three indices.
    zone.fillTriangles = { 0, 1, 2, 0, 1, 7, -1, 0, 1 };
    const auto mesh = zone.ConvertFillToMesh();
    EXPECT_EQ(mesh->Triangles().size(), 3U);
}

} // namespace
} // namespace com::korvunworks::foundation::test
