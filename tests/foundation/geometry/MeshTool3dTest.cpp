#include "foundation/geometry/MeshTool3d.h"

#include "foundation/geometry/Edge.h"
#include "foundation/geometry/MutableMesh.h"
#include "foundation/geometry/SvgPolygon.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using eng::Vector2;
using eng::Vector3;
using namespace korvun::engine;
using test_support::LogCapture;

/// A sloping terrain square from -10 to 10 in cells x cells quads; depth rises with x (z = x / 2).
MutableMesh SlopedTerrain(int cells)
{
    MutableMesh mesh;
    const float step = 20.0f / static_cast<float>(cells);
    for (int y = 0; y <= cells; ++y)
        for (int x = 0; x <= cells; ++x) {
            const float px = -10.0f + step * static_cast<float>(x);
            mesh.vertices.push_back({ px, -10.0f + step * static_cast<float>(y), px * 0.5f });
        }
    const auto at = [&](int x, int y) { return y * (cells + 1) + x; };
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            mesh.triangles.insert(mesh.triangles.end(), { at(x, y), at(x + 1, y), at(x + 1, y + 1) });
            mesh.triangles.insert(mesh.triangles.end(), { at(x, y), at(x + 1, y + 1), at(x, y + 1) });
        }
    return mesh;
}

float TotalArea(const MeshTool3d& tool)
{
    float area = 0;
    for (const TriangleRef& t : tool.triangles)
        area += t->Area();
    return area;
}

bool Listed(const Triangle& t, const TriangleRef& other)
{
    return std::any_of(
        t.neighbours.begin(), t.neighbours.end(), [&](const std::weak_ptr<Triangle>& n) { return n.lock() == other; });
}

SvgPolygon Zone(std::vector<Vector2> outline)
{
    return SvgPolygon({ 0, 0 }, std::move(outline));
}

TEST(MeshTool3d, ImportDropsFlatTrianglesAndKeepsTheRest)
{
    LogCapture log;
    MutableMesh mesh = SlopedTerrain(1);
    mesh.vertices.push_back({ 20, 20, 0 });
    mesh.triangles.insert(mesh.triangles.end(), { 0, 1, 1 }); // two corners on one vertex
    mesh.triangles.insert(mesh.triangles.end(), { 0, 1, 99 }); // a corner past the vertices
    const MeshTool3d tool(mesh);
    EXPECT_EQ(tool.triangles.size(), 2u);
    EXPECT_EQ(tool.vertices.size(), 5u);
    EXPECT_TRUE(log.Contains("Debug", "Ignoring triangle with 0 area when importing."));
    EXPECT_EQ(log.CountContaining("Error", "past the mesh's 5 vertices"), 1);
}

TEST(MeshTool3d, NeighboursShareACornerAndNeverRepeatOrSelfList)
{
    const MeshTool3d tool(SlopedTerrain(2));
    ASSERT_EQ(tool.triangles.size(), 8u);
    for (const TriangleRef& t : tool.triangles) {
        EXPECT_FALSE(Listed(*t, t));
        for (const TriangleRef& other : tool.triangles) {
            if (other == t) continue;
            EXPECT_EQ(Listed(*t, other), t->IsNeighbourOf(*other, MeshTool3d::epsilon));
        }
        std::vector<Triangle*> seen;
        for (const std::weak_ptr<Triangle>& n : t->neighbours)
            seen.push_back(n.lock().get());
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    }
    // The two halves of one quad share an edge; quads meeting at the centre touch at one corner only.
    EXPECT_TRUE(Listed(*tool.triangles[0], tool.triangles[1]));
    EXPECT_TRUE(Listed(*tool.triangles[0], tool.triangles[7]));
}

TEST(MeshTool3d, SamplesTheSurfaceInsideAndReportsMissesOutside)
{
    const MeshTool3d tool(SlopedTerrain(2));
    bool success = false;
    const Vertex inside = tool.SampleAt({ 4, -3 }, success);
    EXPECT_TRUE(success);
    EXPECT_NEAR(inside.position.z, 2.0f, 1e-4f);
    const Vertex outside = tool.SampleAt({ 12, 3 }, success);
    EXPECT_FALSE(success);
    EXPECT_EQ(outside.position, (Vector3 { 12, 3, 0 }));
    EXPECT_FALSE(tool.PositionAt({ 12, 3 }).has_value());
    EXPECT_NEAR(tool.PositionAt({ -6, 1 })->z, -3.0f, 1e-4f);
}

TEST(MeshTool3d, FindsATriangleJustOutsideAnEdgeButNotFurther)
{
    const MeshTool3d tool(SlopedTerrain(1));
    EXPECT_GE(tool.GetTriangleAt({ 10.001f, 0 }, MeshTool3d::epsilon), 0);
    EXPECT_EQ(tool.GetTriangleAt({ 10.01f, 0 }, MeshTool3d::epsilon), -1);
    EXPECT_GE(tool.GetTriangleAt({ 1, 2 }, MeshTool3d::epsilon), 0);
}

TEST(MeshTool3d, InsertSplitsOneTriangleIntoThreeAroundTheNewVertex)
{
    LogCapture log;
    MeshTool3d tool(SlopedTerrain(1));
    TriangleRef parent;
    const std::vector<TriangleRef> made = tool.Insert({ 5, -5 }, parent);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_NE(parent, nullptr);
    EXPECT_EQ(tool.triangles.size(), 4u);
    for (const TriangleRef& t : made)
        EXPECT_TRUE(std::any_of(t->vertices.begin(), t->vertices.end(), [](const VertexRef& v) {
            return v->position == Vector3 { 5, -5, 2.5f };
        }));
    EXPECT_NEAR(TotalArea(tool), 400.0f, 1e-3f);

    EXPECT_TRUE(tool.Insert({ 30, 30 }, parent).empty());
    EXPECT_EQ(parent, nullptr);
    EXPECT_EQ(tool.triangles.size(), 4u);
    EXPECT_TRUE(log.Contains(
        "Error", "Could not insert coordinate. It does not lie inside any triangle. There are 4 triangles."));
}

TEST(MeshTool3d, InvolvedTrianglesGrowByARingOfNeighboursPerDepth)
{
    const MeshTool3d tool(SlopedTerrain(4));
    const SvgPolygon corner = Zone({ { -9, -9 }, { -8, -9 }, { -8, -8 } });
    const std::vector<TriangleRef> direct = tool.FindInvolved(corner, 0);
    ASSERT_FALSE(direct.empty());
    for (const TriangleRef& t : direct) {
        bool touches = false;
        for (const VertexRef& v : t->vertices)
            touches = touches || corner.Contains({ v->position.x, v->position.y });
        for (const Vector2& p : corner.coordinates)
            touches = touches || t->Contains(p);
        EXPECT_TRUE(touches);
    }
    const std::vector<TriangleRef> ring = tool.FindInvolved(corner, 1);
    EXPECT_GT(ring.size(), direct.size());
    EXPECT_TRUE(std::equal(direct.begin(), direct.end(), ring.begin()));
    for (const TriangleRef& t : direct)
        for (const std::weak_ptr<Triangle>& n : t->neighbours)
            EXPECT_NE(std::find(ring.begin(), ring.end(), n.lock()), ring.end());
}

struct CutCase {
    const char* name;
    std::vector<Vector2> outline;
    float insideArea; ///< The part of the 20 x 20 terrain square the zone covers.
};

class ZoneCuts : public ::testing::TestWithParam<CutCase> { };

TEST_P(ZoneCuts, KeepTheInsideOrTheOutsideWithTheZonesArea)
{
    const CutCase& c = GetParam();
    LogCapture log;
    const MeshTool3d terrain(SlopedTerrain(4));
    const SvgPolygon zone = Zone(c.outline);

    const MeshTool3d inside = terrain.Extract(zone, 1);
    EXPECT_NEAR(TotalArea(inside), c.insideArea, 0.01f);
    for (const TriangleRef& t : inside.triangles)
        EXPECT_TRUE(zone.Contains(t->Centroid2d()));

    const MeshTool3d outside = terrain.Cutout(zone, 1);
    EXPECT_NEAR(TotalArea(outside), 400.0f - c.insideArea, 0.01f);
    for (const TriangleRef& t : outside.triangles)
        EXPECT_FALSE(zone.Contains(t->Centroid2d()));

    // Both stay on the slope: new vertices take the depth of the surface under them.
    for (const MeshTool3d* part : { &inside, &outside })
        for (const TriangleRef& t : part->triangles)
            for (const VertexRef& v : t->vertices)
                EXPECT_NEAR(v->position.z, v->position.x * 0.5f, 1e-4f);
    EXPECT_TRUE(log.At("Error").empty() || std::string(c.name) == "reachingPastTheEdge");
}

INSTANTIATE_TEST_SUITE_P(Zones, ZoneCuts,
    ::testing::Values(CutCase { "squareInside", { { -5, -5 }, { 5, -5 }, { 5, 5 }, { -5, 5 } }, 100.0f },
        CutCase { "slantedTriangle", { { -3, -2 }, { 6, -1 }, { 1, 7 } }, 38.5f },
        CutCase { "reachingPastTheEdge", { { 6, 6 }, { 16, 6 }, { 16, 16 }, { 6, 16 } }, 16.0f }),
    [](const ::testing::TestParamInfo<CutCase>& cut) { return std::string(cut.param.name); });

TEST(MeshTool3d, CutoutKeepsTheUntouchedTrianglesThemselves)
{
    const MeshTool3d terrain(SlopedTerrain(4));
    const SvgPolygon zone = Zone({ { -9, -9 }, { -6, -9 }, { -6, -6 }, { -9, -6 } });
    const std::vector<TriangleRef> involved = terrain.FindInvolved(zone, 1);
    const MeshTool3d outside = terrain.Cutout(zone, 1);
    for (const TriangleRef& t : terrain.triangles) {
        const bool cut = std::find(involved.begin(), involved.end(), t) != involved.end();
        const bool kept = std::find(outside.triangles.begin(), outside.triangles.end(), t) != outside.triangles.end();
        EXPECT_NE(cut, kept);
    }
}

TEST(MeshTool3d, MeshOfTheToolWeldsSharedCorners)
{
    const MeshTool3d terrain(SlopedTerrain(2));
    const MeshBuilder builder = terrain.GenerateMesh();
    EXPECT_EQ(builder.indices.size(), 24u);
    EXPECT_EQ(builder.vertices.size(), 9u);
}

TEST(MeshTool3d, SharedVertexIsTheSameObjectNotAnEqualPosition)
{
    const VertexRef a = std::make_shared<Vertex>(Vector3 { 0, 0, 0 });
    const VertexRef b = std::make_shared<Vertex>(Vector3 { 1, 0, 0 });
    const VertexRef c = std::make_shared<Vertex>(Vector3 { 2, 0, 0 });
    const VertexRef twinOfB = std::make_shared<Vertex>(Vector3 { 1, 0, 0 });
    EXPECT_EQ(MeshTool3d::GetSharedVertex(Edge(a, b), Edge(b, c)), b);
    EXPECT_EQ(MeshTool3d::GetSharedVertex(Edge(a, b), Edge(c, a)), a);
    EXPECT_EQ(MeshTool3d::GetSharedVertex(Edge(a, b), Edge(twinOfB, c)), nullptr);
}

} // namespace
