/*
 * Checks triangles and the code built on them: corner order and blending, a grid and a splitting
 * tree that look triangles up by point, ear clipping, and debug drawing. Make lays planar corners
 * at z 0 and hands them to Triangle, which stores them clockwise, so a(), b() and c() may differ
 * from the order passed in. Grid and tree hold shared references, and the tests compare the
 * triangles they return by pointer, not by shape.
 */
#include "foundation/geometry/Triangle.h"
#include "foundation/geometry/MeshTool3d.h"
#include "foundation/geometry/TriangleGrid.h"
#include "foundation/geometry/TriangleIntersectTree.h"
#include "foundation/geometry/Triangulator.h"
#include "tests/foundation/geometry/GizmoRecorder.h"

#include "foundation/core/Rand.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using eng::Vector2;
using eng::Vector3;
using namespace korvun::engine;

TriangleRef Make(Vector2 a, Vector2 b, Vector2 c)
{
    return std::make_shared<Triangle>(std::make_shared<Vertex>(Vector3 { a.x, a.y, 0 }),
        std::make_shared<Vertex>(Vector3 { b.x, b.y, 0 }), std::make_shared<Vertex>(Vector3 { c.x, c.y, 0 }));
}

Vector2 Planar(const VertexRef& v)
{
    return { v->position.x, v->position.y };
}

// A counter-clockwise input is stored reversed: the last corner given becomes a(). GetWeights
// answers in stored order, so the point (0, 1) weighs fully on a().
TEST(Triangle, CornersRunClockwiseWithTheirPlanarGeometry)
{
    const TriangleRef t = Make({ 0, 0 }, { 1, 0 }, { 0, 1 });
    EXPECT_EQ(Planar(t->a()), (Vector2 { 0, 1 }));
    EXPECT_EQ(Planar(t->b()), (Vector2 { 1, 0 }));
    EXPECT_EQ(Planar(t->c()), (Vector2 { 0, 0 }));
    EXPECT_FLOAT_EQ(t->Area(), 0.5f);
    EXPECT_TRUE(t->Contains({ 0.25f, 0.25f }));
    EXPECT_FALSE(t->Contains({ 1, 1 }));
    EXPECT_EQ(t->GetWeights({ 0, 1 }), (std::array<float, 3> { 1, 0, 0 }));
    for (float w : t->GetWeights({ 1.0f / 3.0f, 1.0f / 3.0f }))
        EXPECT_NEAR(w, 1.0f / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(t->SqDistanceTo({ 2, 0 }), 1.0f);
    EXPECT_FLOAT_EQ(t->DistanceTo({ -3, 0.5f }), 3.0f);
    // Already clockwise: kept as given.
    const TriangleRef kept = Make({ 0, 1 }, { 1, 0 }, { 0, 0 });
    EXPECT_EQ(Planar(kept->a()), (Vector2 { 0, 1 }));

    const TriangleRef big = Make({ 0, 0 }, { 3, 0 }, { 0, 3 });
    // Each coordinate sums to 3, and the expected 1.000002 is 3 * 0.333334 rather than an exact
    // third.
    EXPECT_EQ(big->Centroid3d(), (Vector2 { 1.000002f, 1.000002f }));
}

TEST(Triangle, BlendedVerticesNeighboursAndCopies)
{
    auto a = std::make_shared<Vertex>(Vector3 { 0, 0, 10 });
    auto b = std::make_shared<Vertex>(Vector3 { 0, 4, 20 });
    auto c = std::make_shared<Vertex>(Vector3 { 4, 0, 30 });
    a->uv1 = { 1, 0 };
    const Triangle t(a, b, c);
    const Vertex at_a({ 0, 0 }, t);
    EXPECT_FLOAT_EQ(at_a.position.z, 10.0f);
    EXPECT_FLOAT_EQ(at_a.uv1.x, 1.0f);
    // (2, 2) is the middle of the side from b to c, so a weighs nothing and z is (20 + 30) / 2 =
    // 25.
    EXPECT_NEAR(t.GetPosition({ 2, 2 }).z, 25.0f, 1e-4f);

    const Triangle sharing(std::make_shared<Vertex>(Vector3 { 4, 0, 30 }),
        std::make_shared<Vertex>(Vector3 { 8, 0, 0 }), std::make_shared<Vertex>(Vector3 { 8, 4, 0 }));
    EXPECT_TRUE(t.IsNeighbourOf(sharing, 1e-6f));
    const Triangle near(std::make_shared<Vertex>(Vector3 { 4.0000005f, 0, 30 }),
        std::make_shared<Vertex>(Vector3 { 8, 0, 0 }), std::make_shared<Vertex>(Vector3 { 8, 4, 0 }));
    // The shared corner is now about 5e-7 off, within the tolerance 2e-6 but beyond 1e-7. Corners
    // are matched by position, since each triangle here has vertex objects of its own, and one
    // match is enough.
    EXPECT_TRUE(t.IsNeighbourOf(near, 2e-6f));
    EXPECT_FALSE(t.IsNeighbourOf(near, 1e-7f));
    EXPECT_FALSE(Vertex(Vector3 { 1, 0, 0 }).IsCloseTo(Vertex(Vector3 { 1.5f, 0, 0 }), 0.5f)); // strictly less

    const std::shared_ptr<Triangle> copy = Triangle::Copy(t);
    EXPECT_NE(copy->a(), t.a());
    EXPECT_TRUE(copy->CoordinatesAreSame(t));
    copy->a()->position.x = 9;
    EXPECT_EQ(t.a()->position.x, 0.0f);
}

TEST(TriangleGrid, CellsOfAFiftyUnitGrid)
{
    TriangleGrid grid(50, 50, 20, 20, 0, 0);
    using Cell = std::optional<std::pair<int, int>>;
    // 50 units in 20 cells make 2.5 per cell, and the grid runs from -25 to 25. An x of 24.9 gives
    // 49.9 / 2.5 = 19.96, cell 19; an x of 25 gives 20, past the last cell, so the upper edge is
    // outside.
    EXPECT_EQ(grid.GetCellCoordinatesAt({ -25, -25 }), (Cell { { 0, 0 } }));
    EXPECT_EQ(grid.GetCellCoordinatesAt({ 24.9f, 0 }), (Cell { { 19, 10 } }));
    EXPECT_EQ(grid.GetCellCoordinatesAt({ 25, 0 }), Cell {});
    test_support::LogCapture log;
    EXPECT_EQ(grid.GetCell(20, 0), nullptr);
    EXPECT_TRUE(log.Contains("Warning",
        "Attempted to retrieve non-existent cell [20, 0] in TriangleGrid instance. Range = [0, 0] to [20, 20]"));

    const TriangleRef small = Make({ 0.1f, 0.1f }, { 1, 0.2f }, { 0.3f, 1 });
    EXPECT_TRUE(grid.Add(small));
    EXPECT_EQ(grid.Count(), 1);
    EXPECT_EQ(grid.RefCount(), 1);
    EXPECT_EQ(grid.GetAt({ 0.4f, 0.4f }), small);
    const TriangleRef wide = Make({ -20, -20 }, { 20, -20 }, { 0, 20 });
    EXPECT_TRUE(grid.Add(wide));
    // The wide triangle spans 16 cell widths but adds three references, as many as its corners,
    // which fall in three different cells. Count tells triangles and RefCount cell entries, so
    // removing small takes one off each.
    EXPECT_EQ(grid.RefCount(), 4);
    EXPECT_TRUE(grid.Remove(small));
    EXPECT_EQ(grid.Count(), 1);
    EXPECT_EQ(grid.RefCount(), 3);
    EXPECT_FALSE(grid.Remove(small));
    EXPECT_FALSE(grid.Add(Make({ 100, 100 }, { 101, 100 }, { 100, 101 })));
    grid.SetPosition({ 100, 100 });
    // offset is the lower corner, the new centre less half the size: 100 - 25 = 75.
    EXPECT_EQ(grid.offset, (Vector2 { 75, 75 }));
}

TEST(TriangleIntersectTree, SplitsAlternatelyAndFindsPoints)
{
    test_support::LogCapture log;
    TriangleIntersectTree tree({ 0, 0, 10, 10 }, 1);
    const TriangleRef left = Make({ 1, 1 }, { 3, 1 }, { 1, 3 });
    const TriangleRef right = Make({ 6, 1 }, { 8, 1 }, { 6, 3 });
    const TriangleRef across = Make({ 4, 6 }, { 6, 6 }, { 4, 8 });
    tree.Add(left);
    tree.Add(right);
    // The second triangle is one too many for the root, which splits at x = 5 into two children:
    // three nodes, depth 1.
    EXPECT_EQ(tree.nodeCount(), 3);
    EXPECT_EQ(tree.depth(), 1);
    EXPECT_EQ((*tree.root.children)[0].rectArea, (eng::Rect { 0, 0, 5, 10 }));
    EXPECT_EQ((*tree.root.children)[0].GetTriangles(), std::vector<TriangleRef> { left });
    EXPECT_EQ((*tree.root.children)[1].GetTriangles(), std::vector<TriangleRef> { right });
    tree.Add(across);
    // This triangle runs from x = 4 to 6 and fits neither half, so the root keeps it. A lookup
    // therefore has to check the nodes it passes as well as the leaf it ends in.
    EXPECT_EQ(tree.root.GetOverlapping(), std::vector<TriangleRef> { across });
    EXPECT_EQ(tree.Count(), 3);

    EXPECT_EQ(tree.GetTriangle({ 1.5f, 1.5f }), left);
    EXPECT_EQ(tree.GetTriangle({ 4.5f, 6.5f }), across);
    EXPECT_EQ(tree.GetTriangle({ 9, 9 }), nullptr);
    const TriangleRef edge = Make({ 8, 8 }, { 10, 8 }, { 10, 10 });
    tree.Add(edge);
    EXPECT_EQ(tree.GetTriangle({ 10, 9 }), nullptr); // the right edge of the root is outside
    ASSERT_TRUE(tree.SampleAt({ 6.5f, 1.5f }).has_value());

    tree.Add(Make({ 20, 20 }, { 21, 20 }, { 20, 21 }));
    EXPECT_TRUE(log.Contains("Warning", "Triangle is outside the tree (Add)!?"));
    EXPECT_TRUE(tree.Remove(right));
    EXPECT_FALSE(tree.Remove(right));

    // A draw that lands on an emptied leaf answers none; the others lie on a stored triangle.
    int found = 0;
    // No seed is set here, so the test asks for at least one hit among fifty draws. The range
    // includes 10, because a stored triangle reaches x = 10.
    for (int i = 0; i < 50; ++i) {
        const std::optional<Vector2> p = tree.GetRandomPoint();
        if (!p) continue;
        ++found;
        EXPECT_TRUE(p->x >= 0 && p->x <= 10 && p->y >= 0 && p->y <= 10);
    }
    EXPECT_GT(found, 0);
    tree.Clear();
    EXPECT_EQ(tree.nodeCount(), 1);
    EXPECT_EQ(tree.GetRandomTriangle(), nullptr);
}

// Triangles come out clockwise whichever way the outline runs, and the indices refer to the
// caller's point order: 3, 2, 1 in the first square is (0, 1), (1, 1), (1, 0). Points on one line
// enclose nothing and give no indices.
TEST(Triangulator, EarClippingOfSquaresAndDegenerateInput)
{
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        std::vector<int32_t> indices;
    };
    const std::vector<Case> cases {
        { "counter-clockwise square", { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 } }, { 3, 2, 1, 1, 0, 3 } },
        { "clockwise square", { { 0, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 }, { 1, 0, 0 } }, { 0, 1, 2, 2, 3, 0 } },
        { "collinear", { { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 0 } }, {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Triangulator(c.points).Triangulate(), c.indices) << c.name;
    test_support::LogCapture log;
    EXPECT_TRUE(Triangulator({ { 0, 0, 0 }, { 1, 0, 0 } }).Triangulate().empty());
    EXPECT_TRUE(log.Contains("Error", "Triangulating a polygon with fewer than 3 vertices."));
    EXPECT_FLOAT_EQ(Triangulator({ { 0, 0, 0 }, { 2, 0, 0 }, { 0, 2, 0 } }).Area(), 2.0f);
}

TEST(Triangulator, ConcaveOutlinesAreCoveredExactly)
{
    // A comb: every triangle is clockwise, and together they cover the area exactly.
    const std::vector<Vector3> comb { { 0, 0, 0 }, { 10, 0, 0 }, { 10, 5, 0 }, { 8, 5, 0 }, { 8, 1, 0 }, { 6, 1, 0 },
        { 6, 5, 0 }, { 4, 5, 0 }, { 4, 1, 0 }, { 2, 1, 0 }, { 2, 5, 0 }, { 0, 5, 0 } };
    const std::vector<int32_t> indices = Triangulator(comb).Triangulate();
    // An outline of n corners without holes splits into n - 2 triangles: 12 corners give 10
    // triangles and 30 indices.
    ASSERT_EQ(indices.size(), 3u * (comb.size() - 2));
    float area = 0.0f;
    for (size_t t = 0; t < indices.size(); t += 3) {
        const Vector3 a = comb[static_cast<size_t>(indices[t])], b = comb[static_cast<size_t>(indices[t + 1])],
                      c = comb[static_cast<size_t>(indices[t + 2])];
        const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // The cross product is negative for a clockwise triangle. Requiring that of each one keeps
        // a turned triangle from cancelling an overlap in the sum.
        EXPECT_LT(twice, 0.0f);
        area -= twice / 2.0f;
    }
    EXPECT_FLOAT_EQ(area, 10.0f * 5.0f - 2.0f * 2.0f * 4.0f); // two notches of 2 x 4
}

TEST(Triangle, DebugDrawingOfATriangleAndOfEveryTriangleOfATerrain)
{
    geometry_test::GizmoRecorder gizmos;
    const TriangleRef triangle = Make({ 0, 0 }, { 0, 4 }, { 3, 0 });
    triangle->DrawGizmos("triangle", { 0, 1, 0, 1 });
    // The edges in the colour given, the corners as cubes in the debug drawing's own colour.
    EXPECT_EQ(gizmos.Drawn(),
        (std::vector<std::string> { "green line (0,0,0) (0,4,0)", "green line (0,4,0) (3,0,0)",
            "green line (3,0,0) (0,0,0)", "white cube (0,0,0) 4%", "white cube (0,4,0) 4%", "white cube (3,0,0) 4%" }));

    // Without this the six shapes of the single triangle would be counted along with the
    // terrain's.
    korvun::engine::DebugGizmos::Clear();
    const MeshTool3d terrain({ Make({ 0, 0 }, { 0, 4 }, { 3, 0 }), Make({ 3, 0 }, { 0, 4 }, { 3, 4 }) }, std::nullopt);
    terrain.DrawGizmos("terrain", { 1, 0, 0, 1 });
    const std::vector<std::string> drawn = gizmos.Drawn();
    // Two triangles have three edges each, and the one they share, from (0, 4) to (3, 0), is drawn
    // twice. A cube for each corner brings the total to 6 + 6 = 12.
    EXPECT_EQ(
        std::count_if(drawn.begin(), drawn.end(), [](const std::string& c) { return c.starts_with("red line"); }), 6);
    EXPECT_EQ(drawn.size(), 12u);
}

} // namespace
