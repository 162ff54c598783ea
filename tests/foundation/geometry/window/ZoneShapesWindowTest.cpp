/*
 * Draws the zones of an SVG fixture in a real window and checks the saved picture. Each parsed
 * polygon goes through the mesh tool twice, for a fill and for an outline, and both become
 * entities seen by one orthographic camera. A single tick renders the frame and writes the
 * screenshot, which is read back, sampled at a few pixels and then compared with a stored
 * reference.
 */
#include "foundation/geometry/MeshTool2d.h"
#include "foundation/geometry/SvgPolygon.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/io/Png.h"
#include "eng/render/Camera.h"
#include "eng/render/Material.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Shader.h"
#include "tests/apps/vesko/ScreenshotComparison.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using eng::Color;
using eng::Color32;
using eng::PngImage;
using korvun::engine::MeshTool2d;
using korvun::engine::MutableMesh;
using korvun::engine::SvgPolygon;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

std::filesystem::path FixturePath(const char* relative)
{
    return std::filesystem::path(VESKO_SOURCE_DIR) / relative;
}

/// One renderer of a mesh made by the mesh tool, in a single colour, placed at the zone's position.
void AddMesh(const std::string& name, MutableMesh mesh, eng::Vector2 position, float depth, Color colour)
{
    // One colour is needed for each vertex. The mesh was passed by value, so the caller's mesh
    // stays uncoloured.
    mesh.colors.assign(mesh.vertices.size(), colour);
    eng::Entity& entity = eng::CreateEntity(name);
    entity.GetTransform().SetPosition({ position.x, position.y, depth });
    entity.Add<eng::MeshFilter>().mesh = mesh.ToMesh(true, false, true);
    entity.Add<eng::MeshRenderer>().SetSharedMaterial(
        std::make_shared<eng::Material>(eng::Shader::Find("Unlit/VertexColor")));
}

// Reads a pixel with y counted from the bottom, as in the world, while the image stores its top
// row first. At height 300, y = 100 is row 199. There are four bytes a pixel, and x and y must lie
// inside the image.
Color32 At(const PngImage& image, int x, int y)
{
    const size_t row = static_cast<size_t>(image.height - 1 - y);
    const size_t at = (row * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return { image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3] };
}

TEST(ZoneShapesWindow, FixtureZonesFilledAndOutlined)
{
    ASSERT_TRUE(eng::test::KeepSdlVideoForTheProcess());
    const auto zones = SvgPolygon::ParseFromFile(FixturePath("tests/fixtures/shapes/zones.svg").string(),
        { static_cast<float>(kWidth), static_cast<float>(kHeight) });
    ASSERT_FALSE(zones.HasError()) << zones.ErrorText();

    std::unique_ptr<eng::SdlGlBackend> backend = eng::SdlGlBackend::Create({ "ZoneShapesWindow", kWidth, kHeight });
    ASSERT_NE(backend, nullptr);
    {
        // The engine uses the backend by reference, so this inner block ends its life before the
        // backend is reset below.
        eng::Engine engine(*backend);
        // The map's centre is the world origin, one world unit a pixel.
        eng::Entity& holder = eng::CreateEntity("Camera");
        holder.GetTransform().SetPosition({ 0.0f, 0.0f, -10.0f });
        eng::Camera& camera = holder.Add<eng::Camera>();
        // This is half the visible height: 150 units up and 150 down fill the 300 pixels.
        camera.orthographicSize = kHeight / 2.0f;
        camera.backgroundColor = Color { 0.1f, 0.12f, 0.16f, 1.0f };

        const Color fills[] = { { 0.42f, 0.56f, 0.31f, 1 }, { 0.71f, 0.55f, 0.24f, 1 }, { 0.24f, 0.44f, 0.71f, 1 } };
        int index = 0;
        // The index moves on once a zone, so fill colours follow the order of the zones in the
        // file and repeat after three. The pixel checks below rely on that order.
        for (const auto& zone : zones.GetValue()) {
            MeshTool2d tool(*zone);
            AddMesh(zone->ident + " fill", tool.GenerateMesh(), zone->position, 0.0f, fills[index++ % 3]);
            // Depth -1 is nearer to the camera at -10 than the fill at 0, so the outline shows on
            // top of it.
            AddMesh(zone->ident + " outline",
                tool.GenerateOutline(3.0f, MeshTool2d::Outline::Inside, false, MeshTool2d::OverlapStrategy::None, 0),
                zone->position, -1.0f, Color { 0.95f, 0.93f, 0.85f, 1 });
        }

        const std::filesystem::path folder = std::filesystem::current_path() / "zone-shapes-window";
        std::filesystem::create_directories(folder);
        const std::filesystem::path screenshot = folder / "zones_400x300.png";
        // Removes the picture of an earlier run, so that what is read back below can only come
        // from this one.
        std::filesystem::remove(screenshot);
        // The request has to come before the tick, since that one frame is what gets captured.
        backend->RequestScreenshot(screenshot);
        engine.Tick();
        ASSERT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
        const eng::IoValue<PngImage> actual = eng::ReadPng(screenshot);
        ASSERT_FALSE(actual.HasError()) << actual.ErrorText();
        const PngImage& image = actual.Value();

        // Pixels that follow from the shapes alone: world (x, y) is pixel (x + 200, y + 150).
        auto near = [](Color32 pixel, Color colour) {
            // Allows a difference of 3 in each of red, green and blue to absorb rounding, and
            // ignores alpha. A component of 0.42 is about 107 of 255, so roughly 104 to 110
            // passes.
            const Color32 want = Color32::From(colour);
            return std::abs(pixel.r - want.r) <= 3 && std::abs(pixel.g - want.g) <= 3
                && std::abs(pixel.b - want.b) <= 3;
        };
        EXPECT_TRUE(near(At(image, -100 + 200, -50 + 150), fills[0])) << "the foot of the concave zone";
        EXPECT_TRUE(near(At(image, -100 + 200, 50 + 150), camera.backgroundColor)) << "its notch stays empty";
        EXPECT_TRUE(near(At(image, 50 + 200, 0 + 150), fills[1])) << "the neighbour";
        EXPECT_TRUE(near(At(image, 170 + 200, -80 + 150), fills[2])) << "the round zone";
        // This is pixel (51, 100). The outline is only 3 units wide and lies inside the zone, so
        // the sample must stay close to the zone's edge.
        EXPECT_TRUE(near(At(image, -149 + 200, -50 + 150), Color { 0.95f, 0.93f, 0.85f, 1 })) << "the outline";

        const eng::test::ReferenceCheck check = eng::test::CheckAgainstReference(screenshot, "zones_400x300.png");
        // When the check has just written the reference there is nothing to compare with, so the
        // test counts as skipped, not passed.
        if (check.updated) GTEST_SKIP() << "reference written";
        EXPECT_TRUE(check.failure.empty()) << check.failure;
    }
    backend.reset();
}

} // namespace
