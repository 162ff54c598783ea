/*
 * Checks the path from a loop of 2D points to a mesh, along with vertex welding and edge
 * bookkeeping, against numbers worked out by hand. MeshTool2d takes the loop, with an optional
 * position and world size, and returns a MutableMesh holding either the filled shape or a ribbon
 * along its outline. MeshBuilder instead collects triangles and quads and hands over an engine
 * mesh through ToMesh. Several tests read vertices by array index, so they depend on the order in
 * which points are written.
 */
#include "tests/foundation/geometry/ShapeFixture.h"

#include "foundation/geometry/Edge.h"
#include "foundation/geometry/MeshBuilder.h"
#include "foundation/geometry/MeshTool2d.h"
#include "tests/foundation/geometry/GizmoRecorder.h"

#include "eng/render/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace geometry_test;
using eng::Vector3;
using korvun::engine::Edge;
using korvun::engine::MeshBuilder;
using korvun::engine::MeshTool2d;
using korvun::engine::MutableMesh;
using korvun::engine::Vertex;
using Outline = MeshTool2d::Outline;
using Overlap = MeshTool2d::OverlapStrategy;

// Count, area and position together show an exact cover: n points give n - 2 triangles, their
// areas add up to the zone's, and their centres lie inside. The area alone would let an overlap
// hide a gap of the same size.
TEST(MeshTool2d, FixtureZonesAreCoveredExactlyByTheirTriangles)
{
    const SvgPolygon::List zones = ImportZones();
    struct Case {
        const char* ident;
        double area;
    };
    // The round zone is a 48-gon of radius 20: 0.5 x 48 x 400 x sin(7.5 degrees).
    for (const Case c : { Case { "west", 20000.0 }, Case { "east", 20000.0 },
             Case { "round", 0.5 * 48 * 400 * std::sin(3.14159265358979 / 24) } }) {
        const SvgPolygon& zone = *Find(zones, c.ident);
        MeshTool2d tool(zone);
        const MutableMesh mesh = tool.GenerateMesh();
        EXPECT_EQ(mesh.name, "Procedural mesh");
        ASSERT_EQ(mesh.triangles.size(), 3 * (zone.coordinates.size() - 2)) << c.ident;
        double covered = 0.0;
        for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
            const Vector3 a = mesh.vertices[static_cast<size_t>(mesh.triangles[t])];
            const Vector3 b = mesh.vertices[static_cast<size_t>(mesh.triangles[t + 1])];
            const Vector3 d = mesh.vertices[static_cast<size_t>(mesh.triangles[t + 2])];
            // Twice the signed area, negative for clockwise corners with y up. For (0,0), (0,1),
            // (1,0) it is 0 x 0 - 1 x 1 = -1, so the subtraction below adds 0.5 to the covered
            // area.
            const double twice = (static_cast<double>(b.x) - a.x) * (static_cast<double>(d.y) - a.y)
                - (static_cast<double>(b.y) - a.y) * (static_cast<double>(d.x) - a.x);
            EXPECT_LT(twice, 0.0) << c.ident << ": triangles run clockwise";
            covered -= twice / 2.0;
            // Mesh vertices are relative to the zone's position, so it is added back before asking
            // Contains, which works in map coordinates.
            const Vector2 centre { (a.x + b.x + d.x) / 3.0f + zone.position.x,
                (a.y + b.y + d.y) / 3.0f + zone.position.y };
            EXPECT_TRUE(zone.Contains(centre)) << c.ident << ": a triangle lies outside";
        }
        EXPECT_NEAR(covered, c.area, c.area * 1e-5) << c.ident;
        // Map UVs put the map's corners at 0 and 1; the box UVs span the shape.
        ASSERT_EQ(mesh.uv1.size(), zone.coordinates.size());
        // The map is 400 by 300 and centred on the origin, so a point at x = 100 gets u = (100 +
        // 200) / 400 = 0.75.
        const Vector2 world = Vector2 { mesh.vertices[0].x, mesh.vertices[0].y } + zone.position;
        EXPECT_NEAR(mesh.uv1[0].x, (world.x + 200.0f) / 400.0f, 1e-5f);
        EXPECT_NEAR(mesh.uv1[0].y, (world.y + 150.0f) / 300.0f, 1e-5f);
        const eng::Rect box = mesh.ComputeUvBounds(2);
        EXPECT_NEAR(box.x, 0.0f, 1e-6f);
        EXPECT_NEAR(box.width, 1.0f, 1e-6f);
        EXPECT_LE(mesh.ComputeUvBounds(1).xMax(), 1.0f + 1e-6f);
    }
}

TEST(MeshTool2d, ShapesWithoutWorldSizeHaveNoUvs)
{
    MeshTool2d tool(std::vector<Vector2> { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
    const MutableMesh mesh = tool.GenerateMesh();
    EXPECT_TRUE(tool.uvs.empty());
    EXPECT_FALSE(mesh.hasUv1());
    EXPECT_EQ(mesh.triangles.size(), 6u);
}

// The direction is -1 for a loop running counter-clockwise with y up, 1 for clockwise and 0 for
// two points, which enclose no area. FixLoopDirection reverses a clockwise loop and returns
// whether it did.
TEST(MeshTool2d, LoopDirection)
{
    MeshTool2d tool(std::vector<Vector2> { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
    EXPECT_EQ(tool.ComputeLoopDirection(), -1);
    EXPECT_FALSE(tool.FixLoopDirection());
    tool.ReverseLoopDirection();
    EXPECT_EQ(tool.ComputeLoopDirection(), 1);
    EXPECT_TRUE(tool.FixLoopDirection());
    EXPECT_EQ(tool.coordinates[1], (Vector3 { 10, 0, 0 }));
    EXPECT_EQ(MeshTool2d(std::vector<Vector2> { { 0, 0 }, { 1, 1 } }).ComputeLoopDirection(), 0);
}

TEST(MeshTool2d, OutlineRibbonsInsideAndOutside)
{
    // (5, 0) lies on a straight side, so it moves along the normal, while both sides meeting at
    // (0, 0) move. With thickness 4 that corner goes to (4, 4), about 5.66 units away, which keeps
    // the ribbon 4 wide along both sides.
    const std::vector<Vector2> loop { { 0, 0 }, { 5, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    MeshTool2d tool(loop, { 0, 0 }, { 100, 100 });
    struct Case {
        float thickness;
        Outline side;
        Vector2 straight; ///< Where (5, 0) moves.
        Vector2 corner; ///< Where (0, 0) moves.
    };
    // The last row is not the first one scaled down, which would give (5, 0.5) and (0.5, 0.5). At
    // thickness 0.5 both points move 0.125, the corner along its diagonal, so about 0.088 in x and
    // in y.
    const std::vector<Case> cases {
        { 4.0f, Outline::Inside, { 5, 4 }, { 4, 4 } },
        { 4.0f, Outline::Outside, { 5, -4 }, { -4, -4 } },
        { 0.5f, Outline::Inside, { 5, 0.125f }, { 0.125f * 0.70710678f, 0.125f * 0.70710678f } },
    };
    for (const Case& c : cases) {
        const MutableMesh ribbon = tool.GenerateOutline(c.thickness, c.side, false, Overlap::None, 0);
        // Neighbouring quads share no vertices: a loop point gets six, two triangles' worth, so
        // five points give 30. The offset of point i is therefore at index 2 + 6 * i.
        ASSERT_EQ(ribbon.vertices.size(), 6 * loop.size());
        ASSERT_EQ(ribbon.triangles.size(), 6 * loop.size());
        // Group i writes point i, offset i+1, offset i, point i+1, offset i+1, point i.
        const Vector3 straight = ribbon.vertices[2 + 6 * 1];
        const Vector3 corner = ribbon.vertices[2 + 6 * 0];
        EXPECT_NEAR(straight.x, c.straight.x, 1e-4f);
        EXPECT_NEAR(straight.y, c.straight.y, 1e-4f);
        EXPECT_NEAR(corner.x, c.corner.x, 1e-4f);
        EXPECT_NEAR(corner.y, c.corner.y, 1e-4f);
        // The second value of uv2 is 1 on the loop and 0 on the offset edge; passing true as the
        // third argument swaps them, as the flipped ribbon shows.
        EXPECT_EQ(ribbon.uv2[0], (Vector2 { 0, 1 }));
        EXPECT_EQ(ribbon.uv2[1], (Vector2 { 0, 0 }));
        EXPECT_EQ(ribbon.triangles[7], 7);
    }
    const MutableMesh flipped = tool.GenerateOutline(4.0f, Outline::Inside, true, Overlap::None, 0);
    EXPECT_EQ(flipped.uv2[0], (Vector2 { 0, 0 }));
    EXPECT_EQ(flipped.uv2[2], (Vector2 { 0, 1 }));
    EXPECT_NEAR(flipped.uv1[0].x, 0.5f, 1e-6f); // (0, 0) is the map's centre
}

TEST(MeshTool2d, FoldedCornersMergeAtTheirMean)
{
    // A peninsula 2 units wide: the inside ribbon's moves at its two tip corners, (21, 40) to (15, 34) and
    // (19, 40) to (25, 34), cross 1.4 units from the tip and are merged at their mean.
    const std::vector<Vector2> loop { { 0, 0 }, { 40, 0 }, { 40, 10 }, { 21, 10 }, { 21, 40 }, { 19, 40 }, { 19, 10 },
        { 0, 10 } };
    MeshTool2d tool(loop, {}, { 100, 100 });
    const MutableMesh plain = tool.GenerateOutline(6.0f, Outline::Inside, false, Overlap::None, 0);
    // The tip corners are 2 units apart but their offsets move 6 units towards each other in x, so
    // they pass. Merged, both land at x = (15 + 25) / 2 = 20; without a strategy they stay apart.
    const MutableMesh merged = tool.GenerateOutline(6.0f, Outline::Inside, false, Overlap::Centroid, 3);
    // Offsets of points 4 and 5 (group i holds offset i at index 2).
    const Vector3 four = merged.vertices[2 + 6 * 4];
    const Vector3 five = merged.vertices[2 + 6 * 5];
    EXPECT_EQ(four, five);
    EXPECT_NEAR(four.x, 20.0f, 1e-4f);
    EXPECT_NEAR(four.y, 34.0f, 1e-4f);
    EXPECT_NE(plain.vertices[2 + 6 * 4], plain.vertices[2 + 6 * 5]);

    // The same peninsula begun at its left tip corner: the pair to merge lies across the loop's end and start.
    std::vector<Vector2> rotated(loop.begin() + 5, loop.end());
    rotated.insert(rotated.end(), loop.begin(), loop.begin() + 5);
    const MutableMesh across
        = MeshTool2d(rotated, {}, { 100, 100 }).GenerateOutline(6.0f, Outline::Inside, false, Overlap::Centroid, 3);
    // The old point 5 is now point 0 and the old point 4 is point 7, so their offsets sit at 2 and
    // 2 + 6 x 7 = 44. A merge that did not wrap round the list would miss this pair.
    EXPECT_EQ(across.vertices[2 + 6 * 7], across.vertices[2]);
    EXPECT_NEAR(across.vertices[2].x, 20.0f, 1e-4f);
    EXPECT_NEAR(across.vertices[2].y, 34.0f, 1e-4f);
}

TEST(MeshBuilder, WeldsMatchingVertices)
{
    MeshBuilder builder(8);
    builder.AddQuad(Vector3 { 0, 0, 0 }, Vector3 { 1, 0, 0 }, Vector3 { 1, 1, 0 }, Vector3 { 0, 1, 0 });
    EXPECT_EQ(builder.vertices.size(), 4u);
    EXPECT_EQ(builder.indices, (std::vector<int32_t> { 0, 1, 2, 2, 3, 0 }));
    // Off by 0.00005 in x, this still counts as vertex 1: no vertex is stored, but index 1 is
    // appended.
    builder.AddVertex(std::make_shared<Vertex>(Vector3 { 1.00005f, 0, 0 }));
    EXPECT_EQ(builder.vertices.size(), 4u);
    EXPECT_EQ(builder.indices.back(), 1);
    // The position matches vertex 1 but the UV does not, so the vertex stays separate and both UVs
    // survive.
    auto different_uv = std::make_shared<Vertex>(Vector3 { 1, 0, 0 }, Vector2 { 0.5f, 0 });
    builder.AddVertex(different_uv);
    EXPECT_EQ(builder.vertices.size(), 5u);

    MeshBuilder quad(4);
    quad.AddQuad(Vector3 { 0, 0, 0 }, Vector3 { 1, 0, 0 }, Vector3 { 1, 1, 0 }, Vector3 { 0, 1, 0 });
    const std::shared_ptr<eng::Mesh> mesh = quad.ToMesh(true, false, true);
    EXPECT_EQ(mesh->VertexCount(), 4);
    EXPECT_EQ(mesh->Triangles(), quad.indices);
}

TEST(MeshBuilder, DebugDrawingDrawsEachRunOfThreeStoredVerticesAsATriangle)
{
    geometry_test::GizmoRecorder gizmos;
    MeshBuilder builder(6);
    // The two triangles have no corner in common, so nothing is welded and stored vertices 0 to 2
    // and 3 to 5 are exactly the triangles drawn.
    builder.AddTriangle(Vector3 { 0, 0, 0 }, Vector3 { 4, 0, 0 }, Vector3 { 0, 3, 0 });
    builder.AddTriangle(Vector3 { 10, 0, 0 }, Vector3 { 14, 0, 0 }, Vector3 { 10, 3, 0 });
    builder.OnDrawGizmos("built", { 0, 1, 0, 1 });
    EXPECT_EQ(gizmos.Drawn(),
        (std::vector<std::string> { "green line (0,0,0) (4,0,0)", "green line (4,0,0) (0,3,0)",
            "green line (0,3,0) (0,0,0)", "green line (10,0,0) (14,0,0)", "green line (14,0,0) (10,3,0)",
            "green line (10,3,0) (10,0,0)" }));
}

TEST(MeshBuilder, ToMeshCarriesTheVerticesChannelsAndHonoursItsFlags)
{
    // The second value of uv3 and uv4 is the set's own number, so swapped channels would show, and
    // u tells the three vertices apart within a channel.
    auto vertex = [](Vector3 position, float u) {
        auto v = std::make_shared<Vertex>(position, eng::Vector2 { position.x, position.y }, eng::Vector2 { 0, u });
        v->uv3 = { u, 3 };
        v->uv4 = { u, 4 };
        v->normal = { 0, 0, -1 };
        v->color = { u, 0.5f, 0.25f, 1 };
        return v;
    };
    MeshBuilder builder(3);
    builder.AddTriangle(vertex({ 0, 0, 0 }, 0), vertex({ 1, 0, 0 }, 1), vertex({ 0, 1, 0 }, 0.5f));
    const std::shared_ptr<eng::Mesh> kept = builder.ToMesh(false, false, false);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        ASSERT_EQ(kept->UVs(c).size(), 3u);
    }
    EXPECT_EQ(kept->UVs(2)[1], (eng::Vector2 { 1, 3 }));
    EXPECT_EQ(kept->UVs(3)[1], (eng::Vector2 { 1, 4 }));
    EXPECT_EQ(kept->Normals(), (std::vector<Vector3>(3, Vector3 { 0, 0, -1 })));
    EXPECT_EQ(kept->Colors()[1], (eng::Color { 1, 0.5f, 0.25f, 1 }));
    EXPECT_TRUE(kept->Tangents().empty());

    // The triangle runs counter-clockwise seen from +z, so recomputed normals face +z instead of the given -z.
    const std::shared_ptr<eng::Mesh> recomputed = builder.ToMesh(true, true, true);
    EXPECT_NEAR(recomputed->Normals()[0].z, 1.0f, 1e-6f);
    ASSERT_EQ(recomputed->Tangents().size(), 3u);
    // The first UV set equals x and y, so u grows along +x and the tangent follows it.
    EXPECT_NEAR(recomputed->Tangents()[0].x, 1.0f, 1e-6f);
}

TEST(Edge, SlotsDirectionAndCrossing)
{
    auto a = std::make_shared<Vertex>(Vector3 { 0, 0, 0 });
    // The z of 2 counts for the middle but not for Intersects, which works in x and y: there the
    // edge runs from (0, 0) to (4, 0) and is crossed at (1, 0).
    auto b = std::make_shared<Vertex>(Vector3 { 4, 0, 2 });
    Edge edge(a, b);
    EXPECT_EQ(edge.middle(), (Vector3 { 2, 0, 1 }));
    EXPECT_NEAR(edge.normalized().Magnitude(), 1.0f, 1e-6f);
    // A length close to zero gives the zero vector instead of a direction made from a tiny
    // divisor.
    EXPECT_EQ(Edge(a, std::make_shared<Vertex>(Vector3 { 0.000001f, 0, 0 })).normalized(), (Vector3 {}));
    auto t1 = std::make_shared<korvun::engine::Triangle>(a, b, std::make_shared<Vertex>(Vector3 { 0, 3, 0 }));
    auto t2 = std::make_shared<korvun::engine::Triangle>(a, b, std::make_shared<Vertex>(Vector3 { 0, -3, 0 }));
    // An edge without triangles counts as boundary, one with two does not. Adding and removing
    // return whether the edge changed: t1 is refused while both are held, and cannot be removed
    // twice.
    EXPECT_TRUE(edge.IsBoundaryOfMesh());
    EXPECT_TRUE(edge.AddTriangle(t1));
    EXPECT_TRUE(edge.AddTriangle(t2));
    EXPECT_FALSE(edge.AddTriangle(t1));
    EXPECT_FALSE(edge.IsBoundaryOfMesh());
    EXPECT_TRUE(edge.RemoveTriangle(t1));
    EXPECT_FALSE(edge.RemoveTriangle(t1));
    EXPECT_EQ(edge.Intersects({ 1, -1 }, { 1, 1 }), (std::optional<Vector2> { Vector2 { 1, 0 } }));
}

} // namespace
