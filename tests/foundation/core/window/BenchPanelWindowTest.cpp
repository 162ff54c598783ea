/*
 * Draws the benchmark panel and the debug shapes in a real window and judges them by counting
 * bright pixels in screenshots. The fixture opens the window, builds the engine on it and adds a
 * camera with a black background, so what is bright comes from the code under test. A test sets up
 * its drawing first, then calls Frame, which runs one engine tick and returns the picture.
 */
#include "foundation/core/Bench.h"
#include "foundation/core/DebugGizmos.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/io/Png.h"
#include "eng/render/Camera.h"
#include "eng/ui/ImmediateDraw.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace korvun::engine {
namespace {

/// A 640 x 480 window, its frames read back as screenshots.
class OverlayWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(eng::test::KeepSdlVideoForTheProcess());
        backend = eng::SdlGlBackend::Create({ "Overlay", 640, 480 });
        ASSERT_NE(backend, nullptr);
        engine = std::make_unique<eng::Engine>(*backend);
        eng::Entity& holder = eng::CreateEntity("Camera");
        holder.tag = "MainCamera";
        // Centred on the window with a half-height of 240, the camera maps one world unit to one
        // pixel. World y grows upwards while screenshot rows grow downwards, so world y 120
        // appears at row 360.
        holder.GetTransform().SetPosition({ 320.0f, 240.0f, -10.0f });
        camera = &holder.Add<eng::Camera>();
        camera->orthographicSize = 240.0f;
        camera->backgroundColor = eng::Color::Black();
    }
    void TearDown() override
    {
        // The engine was built on a reference to the backend, so it has to go first.
        engine.reset();
        backend.reset();
    }

    eng::PngImage Frame()
    {
        const std::filesystem::path path = folder.Path() / ("frame" + std::to_string(++frames) + ".png");
        // The request has to come before the tick, which draws the frame and writes the file. The
        // counter gives each frame its own file, so an old picture cannot be read by mistake.
        backend->RequestScreenshot(path);
        engine->Tick();
        EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
        eng::IoValue<eng::PngImage> read = eng::ReadPng(path);
        EXPECT_FALSE(read.HasError());
        return read.HasError() ? eng::PngImage {} : read.Value();
    }

    /// How many pixels of a box (from the top-left of the screen) are bright.
    static int BrightPixels(const eng::PngImage& image, int left, int top, int width, int height)
    {
        int bright = 0;
        for (int y = top; y < top + height && y < image.height; ++y)
            for (int x = left; x < left + width && x < image.width; ++x) {
                // Pixels are four bytes each, row after row from the top. The loops stop at the
                // right and bottom edges, but left and top must not be negative.
                const size_t at
                    = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
                if (image.rgba[at] > 128 && image.rgba[at + 1] > 128 && image.rgba[at + 2] > 128) ++bright;
            }
        return bright;
    }

    test_support::TempFolder folder { "vesko-overlay" };
    std::unique_ptr<eng::SdlGlBackend> backend;
    std::unique_ptr<eng::Engine> engine;
    eng::Camera* camera = nullptr;
    int frames = 0;
};

TEST_F(OverlayWindowTest, TheBenchmarkPanelDrawsEachMeasurementInARow)
{
    Bench::Suite suite("Simulation", false);
    suite.Begin("zones");
    suite.End("zones");
    suite.Begin("insurgents");
    suite.End("insurgents");
    float bottom = 0;
    eng::Connection panel
        = eng::ImmediateDraw::Current().Drawing().Connect([&](eng::ImmediateDraw&) { bottom = suite.LogToGUI(0); });
    // The handler above runs during this tick, so bottom holds its result only from here on.
    const eng::PngImage image = Frame();
    // Rows start 100 + 32 units from the top: the idents at x 25, the times at x 255, one row per measurement.
    EXPECT_FLOAT_EQ(bottom, 100 + 2 * 32 - 50);
    EXPECT_GT(BrightPixels(image, 25, 132, 200, 32), 20) << "first ident";
    EXPECT_GT(BrightPixels(image, 255, 132, 200, 32), 20) << "first time";
    EXPECT_GT(BrightPixels(image, 25, 164, 200, 32), 20) << "second ident";
    EXPECT_EQ(BrightPixels(image, 0, 300, 640, 180), 0) << "below the panel";
    EXPECT_EQ(BrightPixels(image, 0, 0, 640, 120), 0) << "above the panel";
}

TEST_F(OverlayWindowTest, DebugShapesAreDrawnOverTheSceneEveryFrame)
{
    eng::CreateEntity("Gizmos").Add<DebugGizmos>();
    // On a pixel row's centre, so the multisampled one-pixel line lights that row fully.
    DebugGizmos::DrawLine(
        "zones", eng::Vector3 { 100, 240.5f, 0 }, eng::Vector3 { 540, 240.5f, 0 }, eng::Color::White());
    DebugGizmos::DrawCube("zones", { 320, 120, 0 }, eng::Color::White(), 1000); // 40 units wide
    const eng::PngImage image = Frame();
    // World y 240.5 falls in row 239, inside the box of rows 237 to 242. The line is 440 pixels
    // long, so 300 leaves room for its ends and for blending.
    EXPECT_GT(BrightPixels(image, 100, 237, 440, 6), 300) << "the line across the middle";
    // The cube covers x 300 to 340 and rows 340 to 380. The box lies five pixels inside it and
    // holds 900 pixels.
    EXPECT_GT(BrightPixels(image, 305, 345, 30, 30), 800) << "the cube";
    EXPECT_EQ(BrightPixels(image, 0, 0, 640, 100), 0);
    // A hidden tag is not drawn.
    DebugGizmos::SetEnabled("zones", false);
    EXPECT_EQ(BrightPixels(Frame(), 0, 0, 640, 480), 0);
}

} // namespace
} // namespace korvun::engine
