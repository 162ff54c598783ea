#include "eng/render/Texture.h"
#include "eng/core/Entity.h"
#include "eng/render/Camera.h"
#include "eng/render/Mesh.h"
#include "eng/render/RenderTexture.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(TextureTest, PixelWritesShowAtApply)
{
    Texture lookup(4, 2);
    uint64_t version = lookup.Version();
    struct Case {
        int x, y;
        Color32 colour;
    } cases[] = { { 0, 0, { 255, 0, 0, 255 } }, { 3, 1, { 0, 0, 255, 128 } }, { 2, 0, { 10, 20, 30, 40 } } };
    for (const Case& c : cases)
        lookup.SetPixel32(c.x, c.y, c.colour);
    EXPECT_TRUE(lookup.HasPendingChanges());
    EXPECT_EQ(lookup.Version(), version) << "uploads wait for Apply";
    lookup.Apply();
    EXPECT_GT(lookup.Version(), version);
    EXPECT_FALSE(lookup.HasPendingChanges());
    for (const Case& c : cases)
        EXPECT_EQ(lookup.GetPixel32(c.x, c.y), c.colour);
    // Rows are stored from the bottom up.
    EXPECT_EQ(lookup.PixelData()[(1 * 4 + 3) * 4 + 2], 255);
}

TEST(TextureTest, OutsideWritesAreIgnoredAndReadsClamp)
{
    Texture texture(2, 2);
    texture.SetPixel(1, 1, { 0.0f, 1.0f, 0.0f, 1.0f });
    texture.SetPixel(2, 0, Color::White());
    texture.SetPixel(-1, 5, Color::White());
    EXPECT_EQ(texture.GetPixel32(7, 9), (Color32 { 0, 255, 0, 255 }));
    EXPECT_EQ(texture.GetPixel32(0, 0), (Color32 { 0, 0, 0, 0 }));
    EXPECT_FALSE(texture.SetPixelData(std::vector<uint8_t>(3)));
    Texture degenerate(0, -3);
    EXPECT_EQ(degenerate.Width(), 1);
    EXPECT_EQ(degenerate.Height(), 1);
    EXPECT_EQ(Texture::FromTopDownRgba(2, 2, std::vector<uint8_t>(5, 9)).GetPixel32(1, 1), (Color32 { 9, 0, 0, 0 }))
        << "a short image fills what it has";
}

TEST(TextureTest, TopDownImagesAreFlippedIntoBottomUpRows)
{
    std::vector<uint8_t> rgba = { 255, 0, 0, 255, /* top row */ 0, 0, 255, 255 /* bottom row */ };
    Texture texture = Texture::FromTopDownRgba(1, 2, rgba);
    EXPECT_EQ(texture.GetPixel32(0, 1), (Color32 { 255, 0, 0, 255 }));
    EXPECT_EQ(texture.GetPixel32(0, 0), (Color32 { 0, 0, 255, 255 }));
    EXPECT_EQ(texture.TopDownRgba(), rgba);
}

TEST(TextureTest, CoverageReadsAsWhiteWithAlpha)
{
    Texture page(1, 1, TextureFormat::Alpha8);
    std::vector<uint8_t> coverage = { 10, 20, 30, 40, 50, 60 }; // 3 x 2, top row first
    page.SetCoverageTopDown(3, 2, coverage);
    EXPECT_EQ(page.Width(), 3);
    EXPECT_EQ(page.Format(), TextureFormat::Alpha8);
    EXPECT_EQ(page.GetPixel32(0, 1), (Color32 { 255, 255, 255, 10 }));
    EXPECT_EQ(page.GetPixel32(2, 0), (Color32 { 255, 255, 255, 60 }));
}

TEST(RenderTextureTest, HeadlessReadBackIsTheClearedPictureOfTheRightSize)
{
    test::Harness harness;
    auto target = std::make_shared<RenderTexture>(8, 4);
    EXPECT_EQ(target->ReadPixels(), std::vector<uint8_t>(8 * 4 * 4, 0)) << "never drawn: transparent";
    auto& camera = CreateEntity("Grab camera").Add<Camera>();
    camera.targetTexture = target;
    camera.backgroundColor = { 1.0f, 0.0f, 0.0f, 1.0f };
    harness.Step();
    Texture grabbed = target->ReadToTexture();
    EXPECT_EQ(grabbed.Width(), 8);
    EXPECT_EQ(grabbed.Height(), 4);
    EXPECT_EQ(grabbed.GetPixel32(5, 3), (Color32 { 255, 0, 0, 255 }));
}

TEST(MeshTest, RefusesTrianglesOutsideItsVertices)
{
    Mesh mesh;
    mesh.SetVertices({ { 0, 0, 0 }, { 2, 0, 0 }, { 0, 3, -1 } });
    EXPECT_EQ(mesh.GetBounds(), (Bounds { { 1.0f, 1.5f, -0.5f }, { 1.0f, 1.5f, 0.5f } }));
    uint64_t version = mesh.Version();
    EXPECT_FALSE(mesh.SetTriangles({ 0, 1, 3 }));
    EXPECT_FALSE(mesh.SetTriangles({ 0, 1 }));
    EXPECT_EQ(mesh.Version(), version);
    EXPECT_TRUE(mesh.SetTriangles({ 0, 1, 2 }, 1));
    EXPECT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_EQ(mesh.AllTriangles(), (std::vector<int32_t> { 0, 1, 2 }));
    mesh.Clear();
    EXPECT_EQ(mesh.SubMeshCount(), 1);
    EXPECT_EQ(mesh.VertexCount(), 0);
}

} // namespace
} // namespace eng
