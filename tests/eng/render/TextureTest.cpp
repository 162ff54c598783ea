/*
 * Checks textures, render textures and the drawing that fills them, down to single pixels. Most
 * tests write or load pixels and read them back, minding that row 0 is the bottom row while image
 * files and byte lists start at the top. The headless tests need a harness with a kept draw list,
 * and there a target reads back as the colour it was cleared to. The last test covers the triangle
 * checks of Mesh.
 */
#include "eng/render/Texture.h"
#include "eng/core/Console.h"
#include "eng/core/Entity.h"
#include "eng/render/Blit.h"
#include "eng/render/Camera.h"
#include "eng/render/Mesh.h"
#include "eng/render/RenderTexture.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <cstdint>
#include <vector>

namespace eng {
namespace {

/// A 4 x 2 picture: a red top row over a blue bottom row.
std::vector<uint8_t> RedOverBlueTopDown()
{
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 4; ++i)
        rgba.insert(rgba.end(), { 255, 0, 0, 255 });
    for (int i = 0; i < 4; ++i)
        rgba.insert(rgba.end(), { 0, 0, 255, 255 });
    return rgba;
}

// Encodes a 4 x 2 RGBA picture; the size is fixed in the call below, so other sizes do not fit.
std::vector<uint8_t> AsJpeg(const std::vector<uint8_t>& rgba)
{
    std::vector<uint8_t> jpeg;
    // The writer may hand over its output in several pieces, so the callback appends to the vector
    // passed as context. The numbers are width, height, channels and quality.
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &jpeg, 4, 2, 4, rgba.data(), 100);
    return jpeg;
}

TEST(TextureTest, LoadImageTakesPngAndJpegBytesAndRefusesOthersUnchanged)
{
    std::vector<uint8_t> top_down = RedOverBlueTopDown();
    Texture source = Texture::FromTopDownRgba(4, 2, top_down);
    IoValue<std::vector<uint8_t>> png = source.EncodeToPNG();
    ASSERT_FALSE(png.HasError());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int tolerance; ///< JPEG is lossy.
    };
    // PNG must come back exactly; a JPEG channel may be off by up to 40.
    const Case cases[] = { { "png", png.Value(), 0 }, { "jpeg", AsJpeg(top_down), 40 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts with another size and another format, so a load that kept either would fail the
        // checks below.
        Texture texture(1, 1, TextureFormat::Alpha8);
        uint64_t version = texture.Version();
        ASSERT_TRUE(texture.LoadImage(c.bytes));
        EXPECT_EQ(texture.Width(), 4);
        EXPECT_EQ(texture.Height(), 2);
        EXPECT_EQ(texture.Format(), TextureFormat::RGBA32);
        EXPECT_GT(texture.Version(), version) << "applied";
        // Row 1 is the upper of the two rows. A picture loaded upside down would swap red and blue
        // here.
        Color32 top = texture.GetPixel32(1, 1);
        Color32 bottom = texture.GetPixel32(1, 0);
        EXPECT_NEAR(top.r, 255, c.tolerance);
        EXPECT_NEAR(top.b, 0, c.tolerance);
        EXPECT_NEAR(bottom.r, 0, c.tolerance);
        EXPECT_NEAR(bottom.b, 255, c.tolerance);
    }
    Texture kept = Texture::FromTopDownRgba(4, 2, top_down);
    // Twenty bytes hold the PNG signature but end inside the header chunk, so the data looks like
    // a PNG and still cannot be decoded.
    std::vector<uint8_t> truncated(png.Value().begin(), png.Value().begin() + 20);
    for (const std::vector<uint8_t>& broken : { std::vector<uint8_t> { 'G', 'I', 'F', '8' }, truncated }) {
        EXPECT_FALSE(kept.LoadImage(broken));
        EXPECT_EQ(kept.TopDownRgba(), top_down);
    }
}

TEST(TextureTest, OpaqueTexturesKeepThreeBytesAPixelAndReadAsOpaque)
{
    Texture opaque(3, 2, TextureFormat::RGB24);
    EXPECT_EQ(opaque.BytesPerPixel(), 3);
    // 3 x 2 pixels at 3 bytes each, with no padding at the end of a row.
    EXPECT_EQ(opaque.PixelData().size(), 18u);
    EXPECT_EQ(opaque.GetPixel32(0, 0), (Color32 { 0, 0, 0, 255 }));
    opaque.SetPixel32(2, 1, { 10, 20, 30, 40 });
    EXPECT_EQ(opaque.GetPixel32(2, 1), (Color32 { 10, 20, 30, 255 })) << "no alpha is kept";
}

TEST(TextureTest, AMipmapChainHalvesDownToOnePixel)
{
    struct Case {
        int width, height;
        bool mipmaps;
        int levels;
    };
    // The longer side sets the count: 256 halves to 1 in 9 levels, while 64 gets there after 7 and
    // stays at 1. 5 x 3 goes to 2 x 1 and 1 x 1, which makes 3 levels.
    for (const Case c :
        { Case { 256, 64, true, 9 }, Case { 1, 1, true, 1 }, Case { 5, 3, true, 3 }, Case { 256, 256, false, 1 } })
        EXPECT_EQ(Texture(c.width, c.height, TextureFormat::RGBA32, c.mipmaps).MipmapCount(), c.levels)
            << c.width << " x " << c.height;
}

TEST(OnDemandDrawing, HeadlessRenderAndBlitReadBackWhatTheyClearedToAndRefuseWithoutATarget)
{
    test::Harness harness;
    harness.GetBackend().KeepDrawList(true);
    ConsoleCapture console;
    Entity& holder = CreateEntity("Grab camera");
    Camera& grab = holder.Add<Camera>();
    // A disabled camera takes no part in frames, but a direct Render call still has to work.
    grab.enabled = false;
    grab.backgroundColor = { 0, 1, 0, 1 };
    EXPECT_FALSE(grab.Render());
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_NE(console.Texts()[0].find("no target texture"), std::string::npos);

    auto target = std::make_shared<RenderTexture>(4, 4);
    grab.targetTexture = target;
    ASSERT_TRUE(grab.Render());
    EXPECT_EQ(target->ReadToTexture().GetPixel32(2, 2), (Color32 { 0, 255, 0, 255 }));
    // The test has not called Step, so there is no frame whose passes could be listed.
    EXPECT_TRUE(harness.GetBackend().GetRender().LastDrawList().passes.empty()) << "not part of a frame";

    // The green left by the camera must be gone after this, which shows that the blit cleared the
    // target.
    ASSERT_TRUE(Blit(std::make_shared<Texture>(2, 2), target));
    EXPECT_EQ(target->ReadToTexture().GetPixel32(2, 2), (Color32 { 0, 0, 0, 0 })) << "a blit clears first";
    // Emptied so that the one line counted below comes from the call without a source.
    console.Clear();
    EXPECT_FALSE(Blit(nullptr, target));
    EXPECT_EQ(console.Texts().size(), 1u);
}

TEST(TextureTest, PixelWritesShowAtApply)
{
    Texture lookup(4, 2);
    uint64_t version = lookup.Version();
    // The pixel at (3, 1) is also looked up in the raw bytes at the end: row 1 times width 4 plus
    // column 3 is pixel 7, and its blue is byte 7 * 4 + 2 = 30.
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
    // Both writes miss the 2 x 2 picture. Had x = 2 wrapped round to 0, the white would show in
    // pixel (0, 0), which is read below.
    texture.SetPixel(2, 0, Color::White());
    texture.SetPixel(-1, 5, Color::White());
    // Reads are clamped instead: (7, 9) becomes (1, 1), the green pixel.
    EXPECT_EQ(texture.GetPixel32(7, 9), (Color32 { 0, 255, 0, 255 }));
    EXPECT_EQ(texture.GetPixel32(0, 0), (Color32 { 0, 0, 0, 0 }));
    // Three bytes cannot fill the picture, so the call is refused.
    EXPECT_FALSE(texture.SetPixelData(std::vector<uint8_t>(3)));
    // Sizes below 1 are raised to 1, so a texture has at least one pixel.
    Texture degenerate(0, -3);
    EXPECT_EQ(degenerate.Width(), 1);
    EXPECT_EQ(degenerate.Height(), 1);
    // The image starts at the top left, so the first four bytes fill pixel (0, 1) and the fifth is
    // the red of (1, 1). The other channels stay zero.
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
    // Takes on the new size and keeps one byte a pixel. The first byte, 10, is the top left pixel
    // (0, 1); the last, 60, is the bottom right one (2, 0).
    page.SetCoverageTopDown(3, 2, coverage);
    EXPECT_EQ(page.Width(), 3);
    EXPECT_EQ(page.Format(), TextureFormat::Alpha8);
    EXPECT_EQ(page.GetPixel32(0, 1), (Color32 { 255, 255, 255, 10 }));
    EXPECT_EQ(page.GetPixel32(2, 0), (Color32 { 255, 255, 255, 60 }));
}

TEST(RenderTextureTest, HeadlessReadBackIsTheClearedPictureOfTheRightSize)
{
    test::Harness harness;
    harness.GetBackend().KeepDrawList(true); // the frame's passes tell what each texture was cleared to
    auto target = std::make_shared<RenderTexture>(8, 4);
    EXPECT_EQ(target->ReadPixels(), std::vector<uint8_t>(8 * 4 * 4, 0)) << "never drawn: transparent";
    auto& camera = CreateEntity("Grab camera").Add<Camera>();
    camera.targetTexture = target;
    camera.backgroundColor = { 1.0f, 0.0f, 0.0f, 1.0f };
    // The camera is enabled and has a target, so an ordinary frame clears the texture to red with
    // no Render call.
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
    // The bounds hold a centre and half sizes: x runs from 0 to 2, which gives centre 1 and half
    // size 1; z runs from -1 to 0, which gives -0.5 and 0.5.
    EXPECT_EQ(mesh.GetBounds(), (Bounds { { 1.0f, 1.5f, -0.5f }, { 1.0f, 1.5f, 0.5f } }));
    uint64_t version = mesh.Version();
    // With three vertices the highest index is 2. The next call fails because two indices make no
    // whole triangle. Neither may touch the version.
    EXPECT_FALSE(mesh.SetTriangles({ 0, 1, 3 }));
    EXPECT_FALSE(mesh.SetTriangles({ 0, 1 }));
    EXPECT_EQ(mesh.Version(), version);
    // Filling submesh 1 raises the count to 2 and leaves submesh 0 empty, so AllTriangles holds
    // just these three indices.
    EXPECT_TRUE(mesh.SetTriangles({ 0, 1, 2 }, 1));
    EXPECT_EQ(mesh.SubMeshCount(), 2);
    EXPECT_EQ(mesh.AllTriangles(), (std::vector<int32_t> { 0, 1, 2 }));
    mesh.Clear();
    EXPECT_EQ(mesh.SubMeshCount(), 1);
    EXPECT_EQ(mesh.VertexCount(), 0);
}

} // namespace
} // namespace eng
