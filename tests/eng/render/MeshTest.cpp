/*
 * Checks what a mesh works out from its vertices and triangles, and the per-vertex data it stores.
 * The normal and tangent tests use small meshes whose answers can be found by hand, then compare
 * vectors with a small tolerance. The last test goes through texture coordinate sets and colours,
 * and reads the captured console to see that a set out of range is refused.
 */
#include "eng/render/Mesh.h"
#include "eng/core/Console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace eng {
namespace {

// Compares with a tolerance, since normalized float vectors need not come out exact.
void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

/// A unit square in the x-y plane facing a camera that looks along +z, with texture coordinates like its place.
Mesh FlatSquare()
{
    Mesh mesh;
    mesh.SetVertices({ { 0, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 }, { 1, 0, 0 } });
    mesh.SetUVs(0, { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 } });
    // The winding decides the facing: for triangle 0, 1, 2 the cross product of the edges (0, 1,
    // 0) and (1, 1, 0) is (0, 0, -1), towards the viewer.
    mesh.SetTriangles({ 0, 1, 2, 0, 2, 3 });
    return mesh;
}

TEST(MeshTest, RecalculatedNormalsFaceTheViewerAndWeighTrianglesByArea)
{
    Mesh square = FlatSquare();
    uint64_t version = square.Version();
    square.RecalculateNormals();
    EXPECT_GT(square.Version(), version);
    ASSERT_EQ(square.Normals().size(), 4u);
    for (Vector3 normal : square.Normals())
        ExpectNear(normal, { 0, 0, -1 });

    // A large triangle facing -z and a small one facing -y share vertex 0.
    Mesh corner;
    // The edge cross products are (0, 0, -16) for the large triangle and (0, -1, 0) for the small
    // one. Their sum (0, -1, -16) has length sqrt(257), which gives the z expected below, about
    // -0.998.
    corner.SetVertices({ { 0, 0, 0 }, { 0, 4, 0 }, { 4, 0, 0 }, { 1, 0, 0 }, { 0, 0, 1 } });
    corner.SetTriangles({ 0, 1, 2, 0, 3, 4 });
    corner.RecalculateNormals();
    Vector3 shared = corner.Normals()[0];
    EXPECT_NEAR(shared.Magnitude(), 1.0f, 1e-5f);
    EXPECT_LT(shared.y, 0.0f);
    EXPECT_NEAR(shared.z, -16.0f / std::sqrt(257.0f), 1e-5f) << "sixteen times the area, sixteen times the say";
    // Vertex 3 belongs to the small triangle alone, so nothing is mixed into its normal.
    ExpectNear(corner.Normals()[3], { 0, -1, 0 });

    Mesh lonely;
    // A vertex in no triangle has nothing to add up. It is expected to get (0, 0, -1) and not a
    // zero vector.
    lonely.SetVertices({ { 0, 0, 0 } });
    lonely.RecalculateNormals();
    ExpectNear(lonely.Normals()[0], { 0, 0, -1 });
}

TEST(MeshTest, RecalculatedTangentsRunAlongTheTextureAndAreSquareToTheNormals)
{
    Mesh square = FlatSquare();
    square.RecalculateTangents();
    ASSERT_EQ(square.Normals().size(), 4u) << "normals are made first when missing";
    ASSERT_EQ(square.Tangents().size(), 4u);
    for (const Vector4& tangent : square.Tangents()) {
        ExpectNear({ tangent.x, tangent.y, tangent.z }, { 1, 0, 0 });
        // Only the size of w is checked, so either sign passes.
        EXPECT_EQ(std::abs(tangent.w), 1.0f);
    }
    Mesh turned = FlatSquare();
    // From vertex 0 to vertex 1 the position moves along +y while u goes from 0 to 1, so the
    // tangent must be (0, 1, 0).
    turned.SetUVs(0, { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } }); // u runs up the square
    turned.RecalculateTangents();
    ExpectNear({ turned.Tangents()[0].x, turned.Tangents()[0].y, turned.Tangents()[0].z }, { 0, 1, 0 });
}

TEST(MeshTest, EightUvSetsAndEightBitColours)
{
    ConsoleCapture console;
    Mesh mesh = FlatSquare();
    mesh.SetUVs(7, { { 1, 1 }, { 2, 2 }, { 3, 3 }, { 4, 4 } });
    EXPECT_EQ(mesh.UVs(7)[3], (Vector2 { 4, 4 }));
    EXPECT_TRUE(console.Texts().empty());
    // Sets are numbered from 0 to 7. Index 8 costs one console line, and reading it back gives an
    // empty list.
    mesh.SetUVs(8, { { 1, 1 } });
    EXPECT_EQ(console.Texts().size(), 1u) << "a ninth set is refused";
    EXPECT_TRUE(mesh.UVs(8).empty());

    const std::vector<Color32> colours { { 255, 0, 0, 255 }, { 0, 128, 0, 255 }, { 0, 0, 255, 64 }, { 1, 2, 3, 4 } };
    mesh.SetColors32(colours);
    EXPECT_EQ(mesh.Colors32(), colours);
    EXPECT_FLOAT_EQ(mesh.Colors()[0].r, 1.0f);
    mesh.Clear();
    EXPECT_TRUE(mesh.Normals().empty());
    EXPECT_TRUE(mesh.UVs(7).empty());
}

} // namespace
} // namespace eng
