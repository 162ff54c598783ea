/*
 * Checks the surface mesh tool on a square grid whose height and area are known at each point. The
 * terrain builder makes a raw mesh, the tool imports it into triangles that know their neighbours,
 * and the tests then sample, split and cut that surface. As the depth is linear in x, a vertex
 * made by a cut can be checked from its position alone, and the pieces of a cut have to add up to
 * 400. The second half walks a closed loop over one or more terrains and checks the outlines,
 * ribbons, strips and beams built along it.
 */
#include "foundation/geometry/MeshTool3d.h"

#include "foundation/geometry/BorderVertex.h"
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

/// A terrain square from -10 to 10 in cells x cells quads at depth + slope * x (by default z = x / 2).
MutableMesh SlopedTerrain(int cells, float slope = 0.5f, float depth = 0.0f)
{
    // Vertices are laid out row by row, cells + 1 to a row. Two cells give a step of 10, 9
    // vertices and 8 triangles.
    MutableMesh mesh;
    const float step = 20.0f / static_cast<float>(cells);
    for (int y = 0; y <= cells; ++y)
        for (int x = 0; x <= cells; ++x) {
            const float px = -10.0f + step * static_cast<float>(x);
            mesh.vertices.push_back({ px, -10.0f + step * static_cast<float>(y), depth + px * slope });
        }
    const auto at = [&](int x, int y) { return y * (cells + 1) + x; };
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            // Both halves of a quad share the diagonal from its lower left to its upper right
            // corner. A quad's two triangles follow each other, so quad q owns triangles 2q and 2q
            // + 1, which the neighbour test relies on.
            mesh.triangles.insert(mesh.triangles.end(), { at(x, y), at(x + 1, y), at(x + 1, y + 1) });
            mesh.triangles.insert(mesh.triangles.end(), { at(x, y), at(x + 1, y + 1), at(x, y + 1) });
        }
    return mesh;
}

// Area is measured in the xy plane: the sloped terrain counts as 400, not as the 447 of its tilted
// surface.
float TotalArea(const MeshTool3d& tool)
{
    float area = 0;
    for (const TriangleRef& t : tool.triangles)
        area += t->Area();
    return area;
}

// Compares the objects themselves, not their corners. Neighbours are held weakly, so each has to
// be locked before it can be compared.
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
    // No triangle uses this vertex, yet the import keeps it: 4 + 1 = 5 vertices, the number the
    // error text names too.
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
            // Checks every ordered pair, so the stored lists must agree with the geometric test in
            // both directions: if one triangle lists another, it is listed in return.
            EXPECT_EQ(Listed(*t, other), t->IsNeighbourOf(*other, MeshTool3d::epsilon));
        }
        std::vector<Triangle*> seen;
        for (const std::weak_ptr<Triangle>& n : t->neighbours)
            seen.push_back(n.lock().get());
        // Sorting puts equal pointers side by side, which is where adjacent_find looks for a
        // repeat.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    }
    // The two halves of one quad share an edge; quads meeting at the centre touch at one corner only.
    EXPECT_TRUE(Listed(*tool.triangles[0], tool.triangles[1]));
    // Triangle 0 belongs to the lower left quad and triangle 7 to the upper right one; the vertex
    // in the middle is all they share.
    EXPECT_TRUE(Listed(*tool.triangles[0], tool.triangles[7]));
}

TEST(MeshTool3d, SamplesTheSurfaceInsideAndReportsMissesOutside)
{
    const MeshTool3d tool(SlopedTerrain(2));
    bool success = false;
    const Vertex inside = tool.SampleAt({ 4, -3 }, success);
    EXPECT_TRUE(success);
    EXPECT_NEAR(inside.position.z, 2.0f, 1e-4f);
    // A miss gives back the asked position at depth 0. That is also a real depth on this slope, at
    // x = 0, so the flag alone tells the two apart.
    const Vertex outside = tool.SampleAt({ 12, 3 }, success);
    EXPECT_FALSE(success);
    EXPECT_EQ(outside.position, (Vector3 { 12, 3, 0 }));
    EXPECT_FALSE(tool.PositionAt({ 12, 3 }).has_value());
    EXPECT_NEAR(tool.PositionAt({ -6, 1 })->z, -3.0f, 1e-4f);
}

TEST(MeshTool3d, FindsATriangleJustOutsideAnEdgeButNotFurther)
{
    const MeshTool3d tool(SlopedTerrain(1));
    // The terrain ends at x = 10. A point 0.001 past the edge still finds a triangle, one 0.01
    // past it gets -1, the answer for none.
    EXPECT_GE(tool.GetTriangleAt({ 10.001f, 0 }, MeshTool3d::epsilon), 0);
    EXPECT_EQ(tool.GetTriangleAt({ 10.01f, 0 }, MeshTool3d::epsilon), -1);
    EXPECT_GE(tool.GetTriangleAt({ 1, 2 }, MeshTool3d::epsilon), 0);
}

TEST(MeshTool3d, InsertSplitsOneTriangleIntoThreeAroundTheNewVertex)
{
    LogCapture log;
    MeshTool3d tool(SlopedTerrain(1));
    TriangleRef parent;
    // The point lies strictly inside the lower right triangle, off the diagonal. One triangle goes
    // and three come, so 2 becomes 4, and the new vertex takes its depth from the slope, 5 / 2 =
    // 2.5.
    const std::vector<TriangleRef> made = tool.Insert({ 5, -5 }, parent);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_NE(parent, nullptr);
    EXPECT_EQ(tool.triangles.size(), 4u);
    for (const TriangleRef& t : made)
        EXPECT_TRUE(std::any_of(t->vertices.begin(), t->vertices.end(), [](const VertexRef& v) {
            return v->position == Vector3 { 5, -5, 2.5f };
        }));
    // An unchanged total shows that the three new triangles fill the old one with no gap or
    // overlap.
    EXPECT_NEAR(TotalArea(tool), 400.0f, 1e-3f);

    // A failed insert leaves the triangles as they were and sets the parent back to null, though
    // the call before had filled it in.
    EXPECT_TRUE(tool.Insert({ 30, 30 }, parent).empty());
    EXPECT_EQ(parent, nullptr);
    EXPECT_EQ(tool.triangles.size(), 4u);
    EXPECT_TRUE(log.Contains(
        "Error", "Could not insert coordinate. It does not lie inside any triangle. There are 4 triangles."));
}

TEST(MeshTool3d, InvolvedTrianglesGrowByARingOfNeighboursPerDepth)
{
    const MeshTool3d tool(SlopedTerrain(4));
    // The zone is smaller than one 5 x 5 cell and holds no terrain vertex, so its triangles can be
    // found only by asking which of them contain a corner of the zone.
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
    // The wider search starts with the direct finds in the same order and appends the ring after
    // them.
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

    // Both cuts are made from the same terrain, which is const and so cannot be changed by the
    // first of them.
    const MeshTool3d inside = terrain.Extract(zone, 1);
    EXPECT_NEAR(TotalArea(inside), c.insideArea, 0.01f);
    // The cut edges run along the zone's outline, so each triangle lies on one side of it and its
    // centroid is enough to tell which.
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
    // The corners of this zone that lie past x = 10 or y = 10 have no surface under them, so this
    // case alone may log errors.
    EXPECT_TRUE(log.At("Error").empty() || std::string(c.name) == "reachingPastTheEdge");
}

// The triangle's area is half the cross product of two sides, (9 * 9 - 1 * 4) / 2 = 38.5. The last
// square overlaps the terrain just from 6 to 10 on both axes, 4 * 4 = 16. The names become part of
// the test names, so they have to stay plain letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Zones, ZoneCuts,
    ::testing::Values(CutCase { "squareInside", { { -5, -5 }, { 5, -5 }, { 5, 5 }, { -5, 5 } }, 100.0f },
        CutCase { "slantedTriangle", { { -3, -2 }, { 6, -1 }, { 1, 7 } }, 38.5f },
        CutCase { "reachingPastTheEdge", { { 6, 6 }, { 16, 6 }, { 16, 16 }, { 6, 16 } }, 16.0f }),
    [](const ::testing::TestParamInfo<CutCase>& cut) { return std::string(cut.param.name); });

TEST(MeshTool3d, CutoutKeepsTheUntouchedTrianglesThemselves)
{
    const MeshTool3d terrain(SlopedTerrain(4));
    const SvgPolygon zone = Zone({ { -9, -9 }, { -6, -9 }, { -6, -6 }, { -9, -6 } });
    // The depth has to match the one given to Cutout, since the check below expects the involved
    // triangles to be exactly the ones replaced.
    const std::vector<TriangleRef> involved = terrain.FindInvolved(zone, 1);
    const MeshTool3d outside = terrain.Cutout(zone, 1);
    for (const TriangleRef& t : terrain.triangles) {
        const bool cut = std::find(involved.begin(), involved.end(), t) != involved.end();
        const bool kept = std::find(outside.triangles.begin(), outside.triangles.end(), t) != outside.triangles.end();
        // Each terrain triangle is either involved in the cut or found in the result as the very
        // same object, never both and never neither.
        EXPECT_NE(cut, kept);
    }
}

TEST(MeshTool3d, MeshOfTheToolWeldsSharedCorners)
{
    const MeshTool3d terrain(SlopedTerrain(2));
    const MeshBuilder builder = terrain.GenerateMesh();
    // 8 triangles make 24 indices, but their corners fall on the 9 grid points, so equal corners
    // are merged into one vertex.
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
    // The twin has the same position as b but is another object, so these edges share nothing and
    // the answer is null.
    EXPECT_EQ(MeshTool3d::GetSharedVertex(Edge(a, b), Edge(twinOfB, c)), nullptr);
}

std::vector<Vertex> Loop(std::vector<Vector2> points)
{
    // The points get depth 0. Where results below lie at 5, that depth was sampled from the
    // terrain and not taken from the loop.
    std::vector<Vertex> loop;
    for (const Vector2& p : points)
        loop.emplace_back(Vector3 { p.x, p.y, 0 });
    return loop;
}

/// The clockwise 2 x 2 square the outline walks are checked on.
const std::vector<Vertex> kSquare = Loop({ { 0, 0 }, { 0, 2 }, { 2, 2 }, { 2, 0 } });

TEST(TerrainOutlines, TheSurfaceNearestTheCameraWins)
{
    const MeshTool3d far(SlopedTerrain(1, 0, 3));
    const MeshTool3d near(SlopedTerrain(1, 0, 1));
    const MeshTool3d twin(SlopedTerrain(1, 0, 1));
    const MeshTool3d* used = nullptr;
    // The smaller z is the nearer one: the surface at 1 wins over the one at 3, although it comes
    // second in the list.
    EXPECT_FLOAT_EQ(MeshTool3d::GetSampleClosestToCamera({ &far, &near }, { 1, 1 }, used).position.z, 1.0f);
    EXPECT_EQ(used, &near);
    // At equal depth the first in the list is kept.
    MeshTool3d::GetSampleClosestToCamera({ &near, &twin }, { 1, 1 }, used);
    EXPECT_EQ(used, &near);
    // Off both terrains the point comes back at depth 0 and used names the first of the list, not
    // null, so used does not tell whether anything was hit.
    const Vertex off = MeshTool3d::GetSampleClosestToCamera({ &far, &near }, { 40, 1 }, used);
    EXPECT_EQ(off.position, (Vector3 { 40, 1, 0 }));
    EXPECT_EQ(used, &far);
}

TEST(TerrainOutlines, OutlineSamplesEachSideFromItsStartJustLeftOfTravel)
{
    const MeshTool3d flat(SlopedTerrain(4, 0, 5));
    const std::vector<Vertex> outline = flat.GenerateOutline(kSquare, { &flat }, 1.0f);
    // The walk begins with the closing side, from the last corner (2, 0) back to (0, 0). A side of
    // length 2 at spacing 1 gives two samples, its end being left to the next side, so four sides
    // give 8. Left of travel is outside for a clockwise loop.
    const std::vector<Vector2> expected { { 2, -1e-5f }, { 1, -1e-5f }, { -1e-5f, 0 }, { -1e-5f, 1 }, { 0, 2 + 1e-5f },
        { 1, 2 + 1e-5f }, { 2 + 1e-5f, 2 }, { 2 + 1e-5f, 1 } };
    ASSERT_EQ(outline.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // The tolerance is a tenth of the 1e-5 offset, so a sample lying right on the side would
        // fail.
        EXPECT_NEAR(outline[i].position.x, expected[i].x, 1e-6f) << i;
        EXPECT_NEAR(outline[i].position.y, expected[i].y, 1e-6f) << i;
        EXPECT_FLOAT_EQ(outline[i].position.z, 5.0f);
    }
}

TEST(TerrainOutlines, ShrinkMovesAClockwiseLoopInwardsWithAClampedMitre)
{
    const MeshTool3d flat(SlopedTerrain(4, 0, 5));
    const std::vector<Vertex> square = Loop({ { 0, 0 }, { 0, 1 }, { 0, 2 }, { 2, 2 }, { 2, 0 } });
    const std::vector<Vertex> moved = MeshTool3d::Shrink(square, flat, 0.5f);
    ASSERT_EQ(moved.size(), square.size());
    // A full mitre at a right angle would be 1.414 times the distance and move the corner by 0.5
    // on each axis. The factor is held at 1.25, which gives about 0.442 instead.
    const float corner = 0.70710678f * 1.25f * 0.5f;
    EXPECT_NEAR(moved[0].position.x, corner, 1e-4f);
    EXPECT_NEAR(moved[0].position.y, corner, 1e-4f);
    // This point lies in the middle of a straight side, so it moves by the plain distance,
    // straight inwards.
    EXPECT_NEAR(moved[1].position.x, 0.5f, 1e-6f);
    EXPECT_NEAR(moved[1].position.y, 1.0f, 1e-6f);
    EXPECT_NEAR(moved[3].position.x, 2 - corner, 1e-4f);
    EXPECT_NEAR(moved[3].position.y, 2 - corner, 1e-4f);
    EXPECT_FLOAT_EQ(moved[3].position.z, 5.0f);
}

TEST(TerrainOutlines, RibbonStandsOnTheOutlineWithUvsAlongTheLoop)
{
    const MeshTool3d flat(SlopedTerrain(4, 0, 5));
    const MeshBuilder ribbon = flat.GenerateRibbon(kSquare, { &flat }, 1.0f, 1.0f, 0.0f);
    // A loop of length 8 at spacing 1 has 8 segments, with two triangles each.
    ASSERT_EQ(ribbon.indices.size(), 16u * 3u);
    Extrema<float> u;
    for (const VertexRef& v : ribbon.vertices) {
        u.Consider(v->uv1.x, 0);
        // The edge with v = 1 stands one unit nearer the camera than the surface, 5 - 1 = 4; the
        // other edge lies on it.
        if (v->uv1.y == 1)
            EXPECT_NEAR(v->position.z, 4.0f, 1e-5f);
        else
            EXPECT_NEAR(v->position.z, 5.0f, 1e-5f);
    }
    EXPECT_FLOAT_EQ(u.minima, 0.0f);
    // u grows with the distance walked, which is the loop's length of 8 and a trace more because
    // the samples lie just outside it; the tolerance allows for that.
    EXPECT_NEAR(u.maxima, 8.0f, 1e-3f);
}

TEST(TerrainOutlines, StripKeepsTheTerrainUvsInItsSecondSet)
{
    MutableMesh terrain = SlopedTerrain(4, 0, 5);
    // Maps -10 to 10 onto 0 to 1. As this is linear, interpolation must give a new vertex the same
    // function of its position, which the check on uv2 uses.
    for (const Vector3& p : terrain.vertices)
        terrain.uv1.push_back({ p.x / 20.0f + 0.5f, p.y / 20.0f + 0.5f });
    const MeshTool3d tool(terrain);
    const MeshBuilder strip = tool.GenerateStrip(kSquare, { &tool }, 1.0f, 0.25f, 0.25f);
    ASSERT_EQ(strip.indices.size(), 16u * 3u);
    for (const VertexRef& v : strip.vertices) {
        EXPECT_NEAR(v->uv2.x, v->position.x / 20.0f + 0.5f, 1e-5f);
        EXPECT_NEAR(v->uv2.y, v->position.y / 20.0f + 0.5f, 1e-5f);
    }
    // The seam corner starts the first segment at u 0 and closes the last at the loop's length.
    const VertexRef& first = strip.vertices[static_cast<size_t>(strip.indices[2])];
    EXPECT_FLOAT_EQ(first->uv1.x, 0.0f);
    const VertexRef& last = strip.vertices[static_cast<size_t>(strip.indices[strip.indices.size() - 2])];
    // One vertex cannot carry both u 0 and u 8, so the seam has a vertex for each. The last u
    // passes 8 because of the small offset outwards.
    EXPECT_GT(last->uv1.x, 8.0f);
}

TEST(TerrainOutlines, BeamHasATopAndTwoSidesPerSegment)
{
    const MeshTool3d flat(SlopedTerrain(4, 0, 5));
    const MeshBuilder beam = flat.GenerateBeam(kSquare, { &flat }, 0.25f, 1.0f, 0.5f);
    // 8 segments of three faces, top and two sides, at two triangles a face and three indices a
    // triangle. There is no underside.
    EXPECT_EQ(beam.indices.size(), 8u * 6u * 3u);
    for (const VertexRef& v : beam.vertices)
        EXPECT_TRUE(std::abs(v->position.z - 5.0f) < 1e-5f || std::abs(v->position.z - 4.5f) < 1e-5f) << v->position.z;
}

TEST(TerrainOutlines, BorderVerticesAreQuantizedWithInwardBisectors)
{
    const MeshTool3d sloped(SlopedTerrain(4));
    const SvgPolygon zone = Zone({ { -2, -2 }, { 2, -2 }, { 2, 2 }, { -2, 2 } });
    const std::vector<BorderVertex> border = MeshTool3d::GenerateBorderVertices({ &sloped }, zone, 0.5f, 1.0f);
    // The zone's outline is 16 long, so spacing 1 gives 16 vertices.
    ASSERT_EQ(border.size(), 16u);
    // Coordinates are stored as whole ten-thousandths: (-2, -2) has depth -1 and becomes (-20000,
    // -20000, -10000).
    EXPECT_EQ(border[0].quantized, (IntPoint3 { -20000, -20000, -10000 }));
    EXPECT_EQ(border[1].quantized, (IntPoint3 { -10000, -20000, -5000 }));
    // Inwards from the middle of the lower side is +y.
    EXPECT_NEAR(border[2].bisector.y, 1.0f, 1e-4f);
    EXPECT_NEAR(border[2].bisector.x, 0.0f, 1e-4f);

    // With a third argument of zero the bisectors stay zero, whereas 0.5 above gave one of length
    // 1.
    for (const BorderVertex& v : MeshTool3d::GenerateBorderVertices({ &sloped }, zone, 0.0f, 1.0f))
        EXPECT_EQ(v.bisector, (Vector3 {}));
}

TEST(TerrainOutlines, LineLoopSkipsPointsOffTheMeshAndRunsBackwards)
{
    LogCapture log;
    const MeshTool3d sloped(SlopedTerrain(2));
    const SvgPolygon zone = Zone({ { 0, 0 }, { 4, 0 }, { 40, 40 }, { 0, 4 } });
    const std::vector<Vertex> loop = sloped.GenerateLineLoop(zone);
    // Of four corners, (40, 40) lies off the terrain and is left out with one log entry. The rest
    // come in reverse order, so (0, 4) is first, (4, 0) second at depth 2, and the zone's first
    // corner last.
    ASSERT_EQ(loop.size(), 3u);
    EXPECT_EQ(loop[0].position, (Vector3 { 0, 4, 0 }));
    EXPECT_EQ(loop[2].position, (Vector3 { 0, 0, 0 }));
    EXPECT_NEAR(loop[1].position.z, 2.0f, 1e-5f);
    EXPECT_EQ(log.CountContaining("Editor", "Could not sample SvgPolygon coordinate in meshtool at"), 1);
}

} // namespace
