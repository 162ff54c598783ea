/*
 * Checks curve smoothing, integer border vertices, the border mesh and the polygon unions on small
 * shapes whose results can be worked out by hand. Border vertices hold positions at 10000 units
 * per world unit; the clipper unites loops of them while depth and bisector travel along, and
 * BorderTool3d turns such a loop into triangles. The later tests use plain float paths, comparing
 * loop counts and areas, and hold the tile union to the answer of the even-odd union. The tests
 * share no state, and a log capture has to exist before the call whose message it looks for.
 */
#include "foundation/geometry/BorderTool3d.h"
#include "foundation/geometry/BorderVertex.h"
#include "foundation/geometry/CatmullRom.h"
#include "foundation/geometry/PolygonClipper.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

using eng::Vector2;
using eng::Vector3;
using namespace korvun::engine;

TEST(CatmullRom, ClosedLoopPassesThroughEveryPoint)
{
    const std::vector<Vector2> loop { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 0, 0 } };
    const std::vector<Vector2> curve = CatmullRom::Interpolate(loop, 5, CatmullRomType::Uniform);
    // Five samples per segment include both ends, and neighbouring segments share one: 4 segments
    // * 4 steps + 1 = 17. Source point i therefore lands at index i * 4.
    ASSERT_EQ(curve.size(), 17u);
    for (size_t i = 0; i < loop.size(); ++i)
        EXPECT_EQ(curve[i * 4], loop[i]) << i;
    // Between the corners the curve bulges outward symmetrically.
    EXPECT_NEAR(curve[2].x, 5.0f, 1e-4f);
    // The repeated first point closes the loop, so the first segment takes (0, 10) and (10, 10) as
    // its outer neighbours. With the uniform midpoint weights (-1, 9, 9, -1) / 16 that gives y =
    // -20 / 16 = -1.25, below the edge.
    EXPECT_LT(curve[2].y, 0.0f);

    EXPECT_EQ(CatmullRom::Interpolate(loop, 5, CatmullRomType::None), loop);
    const std::vector<Vector2> two { { 0, 0 }, { 1, 1 } };
    // Two points leave no neighbour to bend towards, so the path comes back unchanged even though
    // a curve type is asked for.
    EXPECT_EQ(CatmullRom::Interpolate(two, 5, CatmullRomType::Centripetal), two);
}

TEST(CatmullRom, OpenPathWithChordalKnots)
{
    const std::vector<Vector2> path { { 0, 0 }, { 4, 0 }, { 4, 3 } };
    const std::vector<Vector2> curve = CatmullRom::Interpolate(path, 10, CatmullRomType::Chordal);
    // Two segments of ten samples share the middle point: 2 * 9 + 1 = 19, with path[1] at index 9.
    ASSERT_EQ(curve.size(), 19u);
    EXPECT_EQ(curve.front(), path[0]);
    EXPECT_EQ(curve[9], path[1]);
    EXPECT_EQ(curve.back(), path[2]);
    for (const Vector2& p : curve) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    // The Barry-Goldman form at a knot gives that control value.
    EXPECT_FLOAT_EQ(CatmullRom::Interpolate({ 1, 2, 4, 8 }, { 0, 1, 2, 3 }, 2.0f), 4.0f);
}

TEST(BorderVertex, QuantisedPositionsAndTheClipperHooks)
{
    const BorderVertex truncated(1.99f, -1.99f, 0.0f);
    // Conversion cuts towards zero on both sides; rounding down would turn -1.99 into -2. One unit
    // then reads back as 0.0001.
    EXPECT_EQ(truncated.quantized, (IntPoint3 { 1, -1, 0 }));
    EXPECT_FLOAT_EQ(truncated.position().x, 0.0001f);
    EXPECT_FLOAT_EQ(truncated.position().y, -0.0001f);

    const BorderVertex low(IntPoint3 { 5, 6, 1 }, Vector3 { 1, 0, 0 });
    const BorderVertex high(IntPoint3 { 5, 6, 9 }, Vector3 { 0, 1, 0 });
    // The operator looks at x and y alone, so vertices at one spot match whatever depth they
    // carry. Equals also tells these two apart, which differ in z and bisector.
    EXPECT_TRUE(low == high);
    EXPECT_FALSE(low.Equals(high));
    EXPECT_TRUE(low.Equals(BorderVertex(IntPoint3 { 5, 6, 1 }, Vector3 { 1, 0, 0 })));
    // Negative and positive zero compare equal as floats but differ in their bits, so a hash over
    // the raw bits would separate vertices that are equal.
    EXPECT_EQ(BorderVertex(IntPoint3 { 1, 2, 3 }, Vector3 { -0.0f, 0, 0 }).GetHashCode(),
        BorderVertex(IntPoint3 { 1, 2, 3 }, Vector3 { 0.0f, 0, 0 }).GetHashCode());

    BorderVertex target(IntPoint3 { 100, 200, 0 }, Vector3 {});
    // The hook copies z and bisector from its first argument into its second and leaves the
    // target's x and y alone.
    BorderVertex::ZAssignFunction(high, target);
    EXPECT_EQ(target.quantized, (IntPoint3 { 100, 200, 9 }));
    EXPECT_EQ(target.bisector, (Vector3 { 0, 1, 0 }));

    BorderVertex a = low;
    BorderVertex b(IntPoint3 { 7, 8, 3 }, Vector3 { 0, 0, 1 });
    // Depth and bisector change places while x and y stay put, so a second swap has to restore the
    // start.
    BorderVertex::ZSwapFunction(a, b);
    EXPECT_EQ(a.quantized, (IntPoint3 { 5, 6, 3 }));
    EXPECT_EQ(b.bisector, (Vector3 { 1, 0, 0 }));
    BorderVertex::ZSwapFunction(a, b);
    EXPECT_TRUE(a.Equals(low));

    test_support::LogCapture log;
    BorderVertex crossing(IntPoint3 { 0, 0, 0 }, Vector3 { 2, 2, 2 });
    BorderVertex::ZFillFunction(
        BorderVertex(0, 0, 1), BorderVertex(0, 0, 2), BorderVertex(0, 0, 2), BorderVertex(0, 0, 2), crossing);
    EXPECT_EQ(crossing.quantized.z, 1); // mean 1.75, truncated
    EXPECT_EQ(crossing.bisector, (Vector3 { 2, 2, 2 }));
    EXPECT_TRUE(log.Contains("Debug", "ZFillFunction called. It's not implemented."));
}

TEST(BorderTool3d, BandAndSkirtsOfASquareLoop)
{
    // A 1 x 1 world-unit square in clipper units, bisectors pointing inward.
    const std::vector<BorderVertex> loop { BorderVertex(IntPoint3 { 0, 0, 0 }, Vector3 { 0.1f, 0.1f, 0 }),
        BorderVertex(IntPoint3 { 10000, 0, 0 }, Vector3 { -0.1f, 0.1f, 0 }),
        BorderVertex(IntPoint3 { 10000, 10000, 0 }, Vector3 { -0.1f, -0.1f, 0 }),
        BorderVertex(IntPoint3 { 0, 10000, 0 }, Vector3 { 0.1f, -0.1f, 0 }) };
    const MeshBuilder band = BorderTool3d(loop).Generate(1.0f, 0.5f, 0.0f);
    // One quad of two triangles per edge makes 6 indices, 24 for the four edges.
    EXPECT_EQ(band.indices.size(), 6 * loop.size());
    EXPECT_EQ(band.vertices.size(), 4 * 2u + 2u); // corners shared by neighbouring edges, the seam at u = 0 and 4
    float longest = 0.0f;
    for (const VertexRef& v : band.vertices)
        longest = std::max(longest, v->uv1.x);
    EXPECT_FLOAT_EQ(longest, 4.0f); // the loop's full length
    // The inner edge of the first corner sits inside x bisector away.
    const bool has_inner = std::any_of(band.vertices.begin(), band.vertices.end(), [](const VertexRef& v) {
        return Vertex::IsSimilar(v->position, Vector3 { 0.1f, 0.1f, 0 }, 1e-6f);
    });
    EXPECT_TRUE(has_inner);

    const MeshBuilder slab = BorderTool3d(loop).Generate(1.0f, 0.5f, 2.0f);
    // With a height there are three quads per edge, the band and two skirts: 3 * 6 = 18 indices.
    EXPECT_EQ(slab.indices.size(), 18 * loop.size());
    EXPECT_TRUE(std::any_of(
        slab.vertices.begin(), slab.vertices.end(), [](const VertexRef& v) { return v->position.z == 2.0f; }));
    // An empty loop has no edges and must give an empty mesh, not fail.
    EXPECT_TRUE(BorderTool3d({}).Generate(1, 1, 1).indices.empty());
}

TEST(PolygonClipper, BorderLoopUnionCarriesVertexData)
{
    // Two overlapping squares whose vertices carry z and bisectors; their outline keeps each source corner's
    // data and gives the two new crossings the truncated mean depth of the crossing edges' ends.
    auto square = [](int32_t x0, int32_t y0, int32_t size, int32_t z) {
        std::vector<BorderVertex> loop;
        for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>> {
                 { x0, y0 }, { x0 + size, y0 }, { x0 + size, y0 + size }, { x0, y0 + size } })
            loop.emplace_back(IntPoint3 { x, y, z }, Vector3 { static_cast<float>(x), static_cast<float>(y), 0 });
        return loop;
    };
    const auto united = PolygonClipper::UnionBorderLoops({ square(0, 0, 10000, 4), square(5000, 5000, 10000, 8) });
    ASSERT_TRUE(united.has_value());
    ASSERT_EQ(united->size(), 2u); // even-odd: the overlap is a hole
    int corners = 0;
    int crossings = 0;
    for (const auto& loop : *united)
        for (const BorderVertex& v : loop) {
            // A source corner has to keep both its square's depth and its own mark. The depth is
            // needed too, because the corner at (0, 0) has a zero bisector just as a crossing
            // does.
            const bool from_first = v.quantized.z == 4
                && v.bisector == Vector3 { static_cast<float>(v.x()), static_cast<float>(v.y()), 0 };
            const bool from_second = v.quantized.z == 8
                && v.bisector == Vector3 { static_cast<float>(v.x()), static_cast<float>(v.y()), 0 };
            if (from_first || from_second) {
                ++corners;
            } else {
                // The squares cross at (10000, 5000) and (5000, 10000). Each crossing edge has two
                // ends of one depth, so the mean is (4 + 4 + 8 + 8) / 4 = 6.
                EXPECT_EQ(v.quantized.z, 6) << v.x() << "," << v.y();
                EXPECT_EQ(v.bisector, Vector3 {});
                ++crossings;
            }
        }
    EXPECT_EQ(crossings, 4); // each crossing is on both the outline and the hole
    EXPECT_EQ(corners, 8);

    // United as subject and clip, the overlap stays inside: one outline, the crossings' depth as before.
    const auto joined = PolygonClipper::UnionBorderLoops({ square(0, 0, 10000, 4) }, { square(5000, 5000, 10000, 8) });
    ASSERT_TRUE(joined.has_value());
    ASSERT_EQ(joined->size(), 1u);
    // The outline has three corners of each square and two crossings. The corners at (5000, 5000)
    // and (10000, 10000) lie inside the other square and drop out.
    EXPECT_EQ(joined->front().size(), 8u);
    for (const BorderVertex& v : joined->front())
        EXPECT_TRUE(v.quantized.z == 4 || v.quantized.z == 8 || v.quantized.z == 6) << v.x() << "," << v.y();
}

TEST(PolygonClipper, SubjectsAndClipsUniteWhileEachSetIsTakenEvenOdd)
{
    using Path = PolygonClipper::Path;
    auto square = [](float x0, float y0, float size) {
        return Path { { x0, y0 }, { x0 + size, y0 }, { x0 + size, y0 + size }, { x0, y0 + size } };
    };
    // Shoelace sum with j trailing i by one corner, starting from the last. It keeps its sign, so
    // a hole running the other way is subtracted. For an empty loop j wraps round but is not used,
    // as the body does not run.
    auto area = [](const std::vector<Path>& loops) {
        float total = 0.0f;
        for (const Path& loop : loops)
            for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
                total += (loop[j].x * loop[i].y - loop[i].x * loop[j].y) * 0.5f;
        return total;
    };
    struct Case {
        const char* what;
        std::vector<Path> subjects;
        std::vector<Path> clips;
        float area;
        size_t loops;
    };
    // The first case is 100 + 100 - 25 = 175. In the third, the subjects cancel over a 5 by 10
    // strip and leave 100; the clip adds 25 of it back and bridges the two halves into one loop.
    const std::vector<Case> cases {
        { "overlapping subject and clip", { square(0, 0, 10) }, { square(5, 5, 10) }, 175.0f, 1 },
        { "nothing yet and one clip", {}, { square(0, 0, 10) }, 100.0f, 1 },
        { "two subjects overlapping cancel out, the clip covers the overlap again",
            { square(0, 0, 10), square(5, 0, 10) }, { square(5, 0, 5) }, 125.0f, 1 },
        { "apart", { square(0, 0, 10) }, { square(20, 0, 10) }, 200.0f, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto united = PolygonClipper::Union(c.subjects, c.clips);
        ASSERT_TRUE(united.has_value());
        EXPECT_EQ(united->size(), c.loops);
        EXPECT_NEAR(area(*united), c.area, 1e-3f);
    }
}

TEST(PolygonClipper, TilesMeetingCornerForCornerUniteAsTheClipperUnitesThem)
{
    using Path = PolygonClipper::Path;
    auto square = [](float x0, float y0, float size) {
        return Path { { x0, y0 }, { x0 + size, y0 }, { x0 + size, y0 + size }, { x0, y0 + size } };
    };
    auto clockwise = [](Path path) {
        std::reverse(path.begin(), path.end());
        return path;
    };
    // The loops as sets of corners, each with its sense, so that two answers starting at other corners compare.
    auto corners = [](const std::vector<Path>& loops) {
        std::vector<std::pair<bool, std::vector<std::pair<float, float>>>> sets;
        for (const Path& loop : loops) {
            std::vector<std::pair<float, float>> points;
            for (const Vector2& p : loop)
                points.emplace_back(p.x, p.y);
            std::sort(points.begin(), points.end());
            // Sorting the points drops their order, so the sign of the area is stored beside them
            // to keep an outline distinct from a hole with the same corners.
            sets.emplace_back(PolygonClipper::SignedArea(loop) > 0.0, std::move(points));
        }
        std::sort(sets.begin(), sets.end());
        return sets;
    };
    std::vector<Path> ring;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != 1 || j != 1) ring.push_back(square(static_cast<float>(i) * 10, static_cast<float>(j) * 10, 10));
    // A 3 by 3 block without its middle and one corner: the hole meets the outside at the corner between.
    std::vector<Path> holeAtCorner;
    // The front point is a tile's lowest corner, so just the tile starting at (20, 20) is left
    // out. Seven remain, and the hole meets the outside at (20, 20).
    for (const Path& tile : ring)
        if (tile.front().x < 20 || tile.front().y < 20) holeAtCorner.push_back(tile);
    struct Case {
        const char* what;
        std::vector<Path> tiles;
        bool united;
        size_t loops;
    };
    // A false expectation means the tile union gives no answer: where a corner lies inside another
    // tile's side, as (20, 10) does on the large square, or where a tile is repeated, flat or not
    // a number. In the last case the shared side has y = -0.0 in one tile and -10 + 10 = +0.0 in
    // the other, which must still match as the same corners.
    const std::vector<Case> cases {
        { "two squares sharing a side, one of them clockwise", { square(0, 0, 10), clockwise(square(10, 0, 10)) }, true,
            1 },
        { "a ring of eight around a hole", ring, true, 2 },
        { "apart", { square(0, 0, 10), square(20, 0, 10) }, true, 2 },
        { "touching at one corner only", { square(0, 0, 10), square(10, 10, 10) }, true, 2 },
        { "touching at one corner, the second clockwise", { square(0, 0, 10), clockwise(square(10, 10, 10)) }, true,
            2 },
        { "a checkerboard of five touching at four corners",
            { square(0, 0, 10), square(20, 0, 10), square(10, 10, 10), square(0, 20, 10), square(20, 20, 10) }, true,
            5 },
        { "a hole touching the outside at one corner", holeAtCorner, true, 2 },
        { "a block of four touching a fifth at one corner",
            { square(0, 0, 10), square(10, 0, 10), square(0, 10, 10), square(10, 10, 10), square(20, 20, 10) }, true,
            2 },
        { "one side met by two shorter ones", { square(0, 0, 20), square(20, 0, 10), square(20, 10, 10) }, false, 0 },
        { "the same tile twice", { square(0, 0, 10), square(0, 0, 10) }, false, 0 },
        { "a tile without area", { square(0, 0, 10), Path { { 10, 0 }, { 20, 0 }, { 30, 0 } } }, false, 0 },
        { "a tile with a corner that is not a number",
            { square(0, 0, 10), Path { { 10, 0 }, { 20, 0 }, { std::numeric_limits<float>::quiet_NaN(), 10 } } }, false,
            0 },
        { "zones whose shared side runs through minus zero",
            { Path { { -10, -0.0f }, { 0, -0.0f }, { 0, 10 }, { -10, 10 } }, square(-10, -10, 10) }, true, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The union takes pointers, so these refer to the tiles held in the case, which stay in
        // place for the whole iteration.
        std::vector<const Path*> tiles;
        for (const Path& tile : c.tiles)
            tiles.push_back(&tile);
        const auto united = PolygonClipper::UnionOfTiles(tiles);
        ASSERT_EQ(united.has_value(), c.united);
        // A refused set has no loops to compare, so the checks below apply to united sets.
        if (!united) continue;
        EXPECT_EQ(united->size(), c.loops);
        const auto clipped = PolygonClipper::UnionEvenOdd(c.tiles);
        ASSERT_TRUE(clipped.has_value());
        EXPECT_EQ(corners(*united), corners(*clipped));
    }
}

} // namespace
