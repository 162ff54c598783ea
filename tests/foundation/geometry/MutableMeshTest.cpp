/*
 * Checks the mesh container that sits between geometry code and the engine's own mesh, and a small
 * tracker of smallest and largest values. A MutableMesh is filled by hand or from an engine mesh,
 * can be merged or measured, and goes back out through ToMesh or PopulateVertexHelper. The
 * round-trip test runs over a table of channels, each entry pairing a way to fill an engine mesh
 * with ways to compare and detect the channel, so a further channel is covered by adding an entry.
 */
#include "foundation/geometry/MutableMesh.h"
#include "foundation/geometry/Extrema.h"

#include "eng/render/Mesh.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using eng::Vector2;
using eng::Vector3;
using korvun::engine::Extrema;
using korvun::engine::MutableMesh;

TEST(Extrema, TracksBothEndsWithTheirItems)
{
    Extrema<std::string> scores;
    // With nothing observed the range is negative infinity, which no pair of finite scores can
    // give.
    EXPECT_EQ(scores.range(), -INFINITY);
    std::vector<bool> answers;
    for (const auto& [score, item] :
        std::vector<std::pair<float, std::string>> { { 3.0f, "a" }, { 5.0f, "b" }, { 5.0f, "c" }, { 1.0f, "d" } })
        answers.push_back(scores.Consider(score, item));
    // Consider returns true when a score reaches either end, ties included. The first score, 3,
    // sets both ends; 5 replaces the maximum; the second 5 joins "b" in the list; 1 becomes the
    // minimum and drops "a".
    EXPECT_EQ(answers, (std::vector<bool> { true, true, true, true }));
    EXPECT_EQ(scores.maxima, 5.0f);
    EXPECT_EQ(scores.maximaData, (std::vector<std::string> { "b", "c" }));
    EXPECT_EQ(scores.minima, 1.0f);
    EXPECT_EQ(scores.minimaData, (std::vector<std::string> { "d" }));
    EXPECT_EQ(scores.observations(), 4);
    EXPECT_EQ(scores.range(), 4.0f);

    // A score between the ends changes neither but is still counted, unlike NaN below, which is
    // left out of the count.
    EXPECT_FALSE(scores.Consider(2.0f, "between"));
    EXPECT_EQ(scores.observations(), 5);
    test_support::LogCapture log;
    EXPECT_FALSE(scores.Consider(NAN, "nan"));
    EXPECT_EQ(scores.observations(), 5);
    EXPECT_TRUE(log.Contains("Warning", "Extrema<T> considerd NaN and ignored it."));

    Extrema<int> single;
    // The first score must become both ends even when it is infinite. A strict "less than" against
    // a starting minimum of infinity would leave the minimum without its item.
    EXPECT_TRUE(single.Consider(INFINITY, 7));
    EXPECT_EQ(single.minimaData, std::vector<int> { 7 });
    EXPECT_EQ(single.maximaData, std::vector<int> { 7 });
    EXPECT_TRUE(std::isnan(single.range())); // infinity minus infinity
}

MutableMesh MeshOf(std::vector<Vector3> vertices, std::vector<int32_t> triangles)
{
    MutableMesh mesh;
    mesh.vertices = std::move(vertices);
    mesh.triangles = std::move(triangles);
    return mesh;
}

TEST(MutableMesh, MergeShiftsIndicesAndKeepsTheFirstMeshsChannels)
{
    MutableMesh a = MeshOf({ { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } }, { 0, 1, 2 });
    a.uv1 = { { 0, 0 }, { 1, 0 }, { 0, 1 } };
    a.name = "first";
    MutableMesh b = MeshOf({ { 5, 5, 0 }, { 6, 5, 0 }, { 6, 6, 0 }, { 5, 6, 0 } }, { 0, 1, 2, 0, 2, 3 });
    b.uv1 = { { 9, 9 }, { 8, 8 }, { 7, 7 }, { 6, 6 } };
    b.uv2 = { { 1, 1 }, { 1, 1 }, { 1, 1 }, { 1, 1 } };
    // The first mesh has 3 vertices, so the second's indices grow by 3: 0, 2, 3 becomes 3, 5, 6.
    // Keeping the second mesh's uv2 would leave 4 values for 7 vertices, so that channel is
    // dropped.
    const std::optional<MutableMesh> merged = MutableMesh::Merge({ a, b });
    ASSERT_TRUE(merged.has_value());
    EXPECT_EQ(merged->vertices.size(), 7u);
    EXPECT_EQ(merged->vertices[3], (Vector3 { 5, 5, 0 }));
    EXPECT_EQ(merged->triangles, (std::vector<int32_t> { 0, 1, 2, 3, 4, 5, 3, 5, 6 }));
    EXPECT_EQ(merged->uv1[4], (Vector2 { 8, 8 }));
    EXPECT_FALSE(merged->hasUv2()); // only the second mesh had it
    EXPECT_FALSE(merged->name.has_value());

    // A single mesh also loses its name, and an empty list gives no mesh at all rather than an
    // empty one.
    const std::optional<MutableMesh> alone = MutableMesh::Merge({ a });
    ASSERT_TRUE(alone.has_value());
    EXPECT_EQ(alone->vertices, a.vertices);
    EXPECT_FALSE(alone->name.has_value());
    EXPECT_FALSE(MutableMesh::Merge({}).has_value());
}

TEST(MutableMesh, BoundsAndChannels)
{
    // Bounds ignore z: x runs from 1 to 3 and y from -1 to 2, hence a size of 2 by 3. With no
    // vertices the width is negative infinity, which tells that case from a single point, whose
    // width is 0.
    const eng::Rect bounds = MeshOf({ { 1, 2, 5 }, { 3, -1, 0 } }, {}).ComputeBounds();
    EXPECT_EQ(bounds, (eng::Rect { 1, -1, 2, 3 }));
    const eng::Rect empty = MutableMesh().ComputeBounds();
    EXPECT_EQ(empty.x, INFINITY);
    EXPECT_EQ(empty.width, -INFINITY);

    MutableMesh mesh;
    mesh.uv3 = { { 0.5f, 0.25f }, { -1, 2 } };
    // Index 2 means uv3. There u runs from -1 to 0.5 and v from 0.25 to 2, so the size is 1.5 by
    // 1.75. For a bad index GetUvChannel returns null while ComputeUvBounds throws, so callers of
    // the former must check.
    EXPECT_EQ(mesh.ComputeUvBounds(2), (eng::Rect { -1, 0.25f, 1.5f, 1.75f }));
    EXPECT_EQ(mesh.GetUvChannel(0), &mesh.uv1);
    EXPECT_EQ(mesh.GetUvChannel(7), &mesh.uv8);
    EXPECT_EQ(mesh.GetUvChannel(8), nullptr);
    EXPECT_EQ(mesh.GetUvChannel(-1), nullptr);
    EXPECT_THROW(mesh.ComputeUvBounds(8), std::out_of_range);
    EXPECT_FALSE(mesh.hasNormals());
    mesh.normals = {};
    EXPECT_FALSE(mesh.hasNormals());
}

TEST(MutableMesh, InterfaceVerticesTakeTheGivenColourUnlessTheMeshHasItsOwn)
{
    const MutableMesh plain = MeshOf({ { 0, 0, 0 }, { 10, 0, 0 }, { 0, 10, 0 } }, { 0, 1, 2 });
    eng::Mesh white;
    plain.PopulateVertexHelper(white, nullptr);
    EXPECT_EQ(white.Colors(), std::vector<eng::Color>(3, eng::Color::White()));

    eng::Mesh stream;
    stream.SetVertices({ { 7, 7, 7 } }); // already holds a vertex: the new triangles count on from it
    const eng::Color tint { 1.0f, 0.0f, 0.0f, 1.0f };
    plain.PopulateVertexHelper(stream, nullptr, tint);
    EXPECT_EQ(stream.VertexCount(), 4);
    EXPECT_EQ(stream.Triangles(), (std::vector<int32_t> { 1, 2, 3 }));
    // Index 2 is the second added vertex, since index 0 belongs to the one stored beforehand.
    EXPECT_EQ(stream.Colors()[2], tint);

    MutableMesh coloured = plain;
    coloured.colors = { { 0, 0, 1, 1 }, { 0, 1, 0, 1 }, { 1, 0, 0, 1 } };
    eng::Mesh own;
    // The mesh has colours of its own, so the tint passed here has no effect.
    coloured.PopulateVertexHelper(own, nullptr, tint);
    EXPECT_EQ(own.Colors()[0], (eng::Color { 0, 0, 1, 1 }));
}

TEST(MutableMesh, EngineMeshCarriesPositionsUvsColoursAndTriangles)
{
    MutableMesh mesh = MeshOf({ { 0, 0, 0 }, { 10, 0, 0 }, { 0, 10, 1 } }, { 0, 2, 1 });
    mesh.name = "Procedural mesh";
    mesh.uv2 = { { 0, 0 }, { 1, 0 }, { 0, 1 } };
    mesh.colors32 = { { 255, 0, 0, 255 }, { 0, 255, 0, 255 }, { 0, 0, 255, 255 } };
    // uv1 is empty while uv2 is filled, so the engine's channel 0 must stay empty and not take
    // uv2's values. Byte colours come out as fractions of 255, so 255 becomes 1.
    const std::shared_ptr<eng::Mesh> engine = mesh.ToMesh(true, false, true);
    EXPECT_EQ(engine->name, "Procedural mesh");
    EXPECT_EQ(engine->Vertices(), mesh.vertices);
    EXPECT_EQ(engine->Triangles(), mesh.triangles);
    EXPECT_EQ(engine->UVs(1), mesh.uv2);
    EXPECT_TRUE(engine->UVs(0).empty());
    EXPECT_EQ(engine->Colors()[1], (eng::Color { 0, 1, 0, 1 }));

    // Positions and UVs survive the way back, but the name is not read from the engine mesh.
    const MutableMesh back(*engine);
    EXPECT_EQ(back.vertices, mesh.vertices);
    EXPECT_EQ(back.uv2, mesh.uv2);
    EXPECT_FALSE(back.name.has_value());
}

/// One engine mesh channel: how to fill it on an engine mesh, whether two meshes hold the same values there,
/// and whether a mutable mesh has it.
struct MeshChannel {
    std::string name;
    // Writes three values, one per vertex of OneTriangle, so it suits a mesh of exactly three
    // vertices.
    std::function<void(eng::Mesh&)> fill;
    std::function<bool(const eng::Mesh&, const eng::Mesh&)> same;
    std::function<bool(const MutableMesh&)> present;
};

// Built once on first use and kept until the program ends, so the returned reference stays valid.
const std::vector<MeshChannel>& MeshChannels()
{
    static const std::vector<MeshChannel> channels = [] {
        std::vector<MeshChannel> list {
            { "normals",
                [](eng::Mesh& m) {
                    m.SetNormals({ { 0, 0, 1 }, { 0, 1, 0 }, { 1, 0, 0 } });
                },
                [](const eng::Mesh& a, const eng::Mesh& b) { return a.Normals() == b.Normals(); },
                [](const MutableMesh& m) { return m.hasNormals(); } },
            { "tangents",
                [](eng::Mesh& m) {
                    m.SetTangents({ { 1, 0, 0, 1 }, { 0, 1, 0, -1 }, { 0, 0, 1, 1 } });
                },
                [](const eng::Mesh& a, const eng::Mesh& b) { return a.Tangents() == b.Tangents(); },
                [](const MutableMesh& m) { return m.hasTangents(); } },
            { "8-bit colours",
                [](eng::Mesh& m) {
                    // 128 and 64 lie between the extremes, so rounding on the way there and back
                    // would show.
                    m.SetColors32({ { 255, 0, 0, 255 }, { 0, 128, 0, 255 }, { 0, 0, 255, 64 } });
                },
                [](const eng::Mesh& a, const eng::Mesh& b) { return a.Colors32() == b.Colors32(); },
                [](const MutableMesh& m) { return m.hasColors32() && m.hasColors(); } },
        };
        // Every UV set, each with values of its own.
        for (int c = 0; c < eng::Mesh::kUvChannels; ++c) {
            const auto v = static_cast<float>(c);
            // These lambdas outlive the loop, so they hold copies of c and v. The second UV value
            // is the channel index, for instance (0, 2) in uv3, which makes swapped channels
            // compare unequal. Dereferencing GetUvChannel(c) needs c to stay within 0 to 7.
            list.push_back({ "uv" + std::to_string(c + 1),
                [c, v](eng::Mesh& m) {
                    m.SetUVs(c, { { 0, v }, { 1, v }, { 2, v } });
                },
                [c](const eng::Mesh& a, const eng::Mesh& b) { return a.UVs(c) == b.UVs(c); },
                [c](const MutableMesh& m) { return !m.GetUvChannel(c)->empty(); } });
        }
        return list;
    }();
    return channels;
}

// Holds positions and triangles alone, so a channel found later was put there by the test or by
// ToMesh.
eng::Mesh OneTriangle()
{
    eng::Mesh mesh;
    mesh.SetVertices({ { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } });
    mesh.SetTriangles({ 0, 1, 2 });
    return mesh;
}

TEST(MutableMesh, CopyOfAnEngineMeshCarriesEveryChannelThereAndBack)
{
    for (const MeshChannel& channel : MeshChannels()) {
        SCOPED_TRACE(channel.name);
        eng::Mesh source = OneTriangle();
        channel.fill(source);
        const MutableMesh copy(source);
        // Two empty lists would also compare equal below, so the channel's presence is checked as
        // well.
        EXPECT_TRUE(channel.present(copy));
        // Recomputing is off, as it would replace the copied normals and tangents and the
        // comparison would no longer test the copy.
        const std::shared_ptr<eng::Mesh> back = copy.ToMesh(false, false, false);
        EXPECT_TRUE(channel.same(*back, source));
        EXPECT_EQ(back->Vertices(), source.Vertices());
        EXPECT_EQ(back->Triangles(), source.Triangles());
    }
    // A channel the engine mesh lacks stays absent on the way there and back.
    const MutableMesh bare(OneTriangle());
    EXPECT_FALSE(bare.hasNormals() || bare.hasTangents() || bare.hasColors() || bare.hasColors32() || bare.hasUv1()
        || bare.hasUv8());
    const std::shared_ptr<eng::Mesh> back = bare.ToMesh(false, false, false);
    EXPECT_TRUE(back->Normals().empty());
    EXPECT_TRUE(back->Tangents().empty());
    EXPECT_TRUE(back->Colors().empty());
}

TEST(MutableMesh, ToMeshRecomputesNormalsAndTangentsOnlyWhenAsked)
{
    MutableMesh mesh(OneTriangle());
    // Tangents follow growing u, which these UVs run along x, hence the expected tangent x of 1
    // below.
    mesh.uv1 = { { 0, 0 }, { 1, 0 }, { 0, 1 } };
    struct Case {
        bool normals;
        bool tangents;
    };
    for (const Case c : { Case { false, false }, Case { true, false }, Case { false, true }, Case { true, true } }) {
        SCOPED_TRACE(std::to_string(c.normals) + std::to_string(c.tangents));
        // The mesh has no normals or tangents of its own, so what the engine mesh holds comes from
        // the flags.
        const std::shared_ptr<eng::Mesh> engine = mesh.ToMesh(c.normals, c.tangents, true);
        // Tangents need normals, so asking for tangents brings normals along.
        EXPECT_EQ(engine->Normals().size(), c.normals || c.tangents ? 3u : 0u);
        EXPECT_EQ(engine->Tangents().size(), c.tangents ? 3u : 0u);
        if (c.normals) {
            // The triangle lies in the xy plane, so its normal runs along z; the sign is left open
            // here.
            EXPECT_NEAR(std::fabs(engine->Normals()[0].z), 1.0f, 1e-6f);
        }
        if (c.tangents) {
            EXPECT_NEAR(engine->Tangents()[0].x, 1.0f, 1e-6f); // along u
        }
    }
}

} // namespace
