/*
 * Opens real windows through SdlGlBackend and judges them mostly by the screenshots they write,
 * read back as PNG pixels. Each test starts with a fresh backend and its own temporary folder;
 * tests that need other window options reset that backend and create another. A screenshot is
 * requested first and written when the frame is presented, by Present itself or through
 * Engine::Tick, so the file can be read only after that. The anti-aliasing tests draw a tilted
 * white square on black and compare the greys along its edges with the sample count the backend
 * reports.
 */
#include "eng/backends/sdlgl/SdlGlBackend.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/QualitySettings.h"
#include "eng/input/Input.h"
#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "eng/render/Camera.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace eng {
namespace {

/// A 200x150 window of the real backend and a temporary folder for its screenshots.
class SdlGlBackendTest : public ::testing::Test {
protected:
    // The process-wide hold on SDL video comes before the first backend, so that closing a backend
    // never drops the last share.
    void SetUp() override
    {
        ASSERT_TRUE(test::KeepSdlVideoForTheProcess()) << SDL_GetError();
        // mkdtemp overwrites the six X's in place, so the pattern must be a writable string, and
        // it names the folder only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "vesko-backend-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        backend = SdlGlBackend::Create({ "SdlGlBackendTest", 200, 150 });
        ASSERT_NE(backend, nullptr);
    }
    // GoogleTest calls this even when SetUp failed, so backend may be null and m_folder empty
    // here. The error_code overload keeps a failed removal from throwing.
    void TearDown() override
    {
        backend.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path Shot(const char* name) const { return m_folder / name; }

    /// Presents one frame with a screenshot and reads it back.
    PngImage PresentAndCapture(const std::filesystem::path& path)
    {
        // The request alone writes nothing: the status stays Pending until Present has drawn the
        // frame and saved it.
        backend->RequestScreenshot(path);
        EXPECT_EQ(backend->GetScreenshotStatus(), ScreenshotStatus::Pending);
        backend->Present();
        EXPECT_EQ(backend->GetScreenshotStatus(), ScreenshotStatus::Written);
        IoValue<PngImage> read = ReadPng(path);
        EXPECT_FALSE(read.HasError()) << read.ErrorText();
        return read.Value();
    }

    std::unique_ptr<SdlGlBackend> backend;

private:
    std::filesystem::path m_folder;
};

// The drawable size is in pixels, so it equals the asked size only on a display with one pixel per
// window point.
TEST_F(SdlGlBackendTest, IsAWindowOfTheAskedSize)
{
    EXPECT_FALSE(backend->IsHeadless());
    EXPECT_EQ(backend->DrawableWidth(), 200);
    EXPECT_EQ(backend->DrawableHeight(), 150);
}

TEST_F(SdlGlBackendTest, ScreenshotHasTheClearColourAroundTheTriangle)
{
    backend->SetClearColour({ 1.0f, 0.5f, 0.0f });
    PngImage image = PresentAndCapture(Shot("clear.png"));
    ASSERT_EQ(image.width, 200);
    ASSERT_EQ(image.height, 150);
    // Four bytes make a pixel, so the first four are one corner of the picture.
    std::array<uint8_t, 4> corner { image.rgba[0], image.rgba[1], image.rgba[2], image.rgba[3] };
    EXPECT_EQ(corner[0], 255);
    // 0.5 * 255 is 127.5, which a driver may round either way.
    EXPECT_NEAR(corner[1], 128, 1);
    EXPECT_EQ(corner[2], 0);
    EXPECT_EQ(corner[3], 255);
}

/// Grey pixels of a picture that holds only a white shape on black: the blended edges.
int BlendedPixels(const PngImage& image)
{
    int count = 0;
    for (size_t at = 0; at + 3 < image.rgba.size(); at += 4) {
        int r = image.rgba[at];
        // Red stands for all three channels, since they are equal in a grey. The limits leave out
        // near-black and near-white, so plain background and plain shape are not counted.
        if (r > 8 && r < 247) ++count;
    }
    return count;
}

/// One frame of a white square turned a little on black, written to the screenshot.
void DrawTurnedWhiteSquare(SdlGlBackend& backend, const std::filesystem::path& shot)
{
    // The engine lasts for this call only, but the backend is the caller's, who can still ask it
    // for the sample count afterwards.
    Engine engine(backend);
    Entity& eye = CreateEntity("Camera");
    eye.GetTransform().SetPosition({ 0, 0, -10 });
    Camera& camera = eye.Add<Camera>();
    camera.backgroundColor = Color::Black();
    auto white = std::make_shared<Texture>(4, 4);
    white->Fill({ 255, 255, 255, 255 });
    white->Apply();
    Entity& shape = CreateEntity("Shape");
    // At 30 degrees the edges cut through pixels at a slant, so samples of one pixel fall on both
    // sides. An upright square could lie along the pixel borders and show no grey at all.
    shape.GetTransform().SetLocalEulerAngles({ 0, 0, 30 });
    shape.Add<SpriteRenderer>().sprite = Sprite::Create(white, { 0.5f, 0.5f }, 1.0f);
    // The request must come before Tick, which presents the frame.
    backend.RequestScreenshot(shot);
    engine.Tick();
}

TEST_F(SdlGlBackendTest, MultisamplingSmoothsTheEdgesOfAShapeWhenTheDisplayOffersIt)
{
    backend.reset();
    std::optional<int> without;
    // 0 has to run first: it fills without, which the run with 4 samples reads.
    for (int samples : { 0, 4 }) {
        SCOPED_TRACE(samples);
        backend = SdlGlBackend::Create({ "Anti-aliasing", 200, 150, samples });
        ASSERT_NE(backend, nullptr);
        DrawTurnedWhiteSquare(*backend, Shot(samples == 0 ? "edges0.png" : "edges4.png"));
        IoValue<PngImage> image = ReadPng(Shot(samples == 0 ? "edges0.png" : "edges4.png"));
        ASSERT_FALSE(image.HasError());
        if (samples == 0) {
            EXPECT_EQ(backend->SampleCount(), 1);
            without = BlendedPixels(image.Value());
        } else if (backend->SampleCount() > 1) {
            // The margin of 50 pixels keeps a few stray greys from passing as smoothing. A display
            // that grants a single sample skips this check.
            EXPECT_GT(BlendedPixels(image.Value()), *without + 50) << "blended pixels along the edges";
        }
        // Closes each window before the next opens. After the last round backend is null, which
        // TearDown accepts.
        backend.reset();
    }
}

TEST_F(SdlGlBackendTest, TheQualitySettingsChooseTheSamplesFromTheNextFrame)
{
    backend.reset();
    // The window starts with the default quality's sample count, so the first Tick has nothing to
    // change.
    backend = SdlGlBackend::Create({ "Samples", 200, 150, QualitySettings {}.antiAliasing });
    ASSERT_NE(backend, nullptr);
    Engine engine(*backend);
    CreateEntity("Camera").Add<Camera>();
    engine.Tick();
    if (backend->SampleCount() < 4) GTEST_SKIP() << "the display offers " << backend->SampleCount() << " samples";
    struct Case {
        int asked;
        int fewest; ///< A graphics card may give more samples than asked.
        int most;
        int on_software; ///< The software rasteriser has 4 alone: it would fill 4 for 2, so 2 draws one.
    };
    // The order goes down from the default to one sample and then back up to 4, so raising the
    // count is tried as well as lowering it.
    for (Case c : { Case { 2, 2, 4, 1 }, Case { 0, 1, 1, 1 }, Case { 1, 1, 1, 1 }, Case { 4, 4, 4, 4 } }) {
        // Starts from the current settings, so that antiAliasing is the only one that changes.
        QualitySettings quality = engine.GetQuality();
        quality.antiAliasing = c.asked;
        engine.SetQuality(quality);
        engine.Tick();
        if (backend->IsSoftwareRasteriser()) {
            EXPECT_EQ(backend->SampleCount(), c.on_software) << c.asked << " asked";
            continue;
        }
        EXPECT_GE(backend->SampleCount(), c.fewest) << c.asked << " asked";
        EXPECT_LE(backend->SampleCount(), c.most) << c.asked << " asked";
    }
}

// The word LLVM cannot decide the matter: llvmpipe draws on the processor, but the radeonsi name
// of a real card carries LLVM too.
TEST(SoftwareRasteriserNames, AreToldFromGraphicsCards)
{
    struct Case {
        const char* renderer;
        bool software;
    };
    for (Case c : { Case { "llvmpipe (LLVM 15.0.6, 256 bits)", true }, Case { "softpipe", true },
             Case { "Software Rasterizer", true }, Case { "Google SwiftShader", true },
             Case { "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false },
             Case { "NVIDIA GeForce RTX 3080/PCIe/SSE2", false },
             Case { "AMD Radeon RX 6700 XT (radeonsi, navi22, LLVM 15.0.6, DRM 3.49)", false } })
        EXPECT_EQ(SdlGlBackend::IsSoftwareRendererName(c.renderer), c.software) << c.renderer;
}

/// The shades of grey in a picture of a white shape on black.
int Shades(const PngImage& image)
{
    // Marks each red value that occurs, so a shade counts once however many pixels have it. A
    // picture of 0, 128 and 255 gives 3.
    std::array<bool, 256> seen {};
    for (size_t at = 0; at + 3 < image.rgba.size(); at += 4)
        seen[image.rgba[at]] = true;
    return static_cast<int>(std::count(seen.begin(), seen.end(), true));
}

// If the backend reported 2 samples but drew 4, the edges could show five shades where three are
// allowed. Only too many shades fail; fewer are fine, as not every mix has to occur.
TEST_F(SdlGlBackendTest, TheSamplesReportedAreTheSamplesTheEdgesShow)
{
    backend.reset();
    backend = SdlGlBackend::Create({ "Reported samples", 200, 150, 2 });
    ASSERT_NE(backend, nullptr);
    DrawTurnedWhiteSquare(*backend, Shot("reported.png"));
    IoValue<PngImage> image = ReadPng(Shot("reported.png"));
    ASSERT_FALSE(image.HasError()) << image.ErrorText();
    // Each edge pixel is covered by none, some or all of its samples: one shade more than the samples.
    EXPECT_LE(Shades(image.Value()), backend->SampleCount() + 1)
        << "the edges show more shades than " << backend->SampleCount() << " samples can make";
}

// Uses the window from SetUp, which was created without a sample count, so the backend had to
// choose one by the kind of device.
TEST_F(SdlGlBackendTest, AWindowWithoutASampleCountDrawsWhatThePresetsChooseForItsDevice)
{
    const int chosen = SdlGlBackend::PresetAntiAliasing(backend->IsSoftwareRasteriser());
    EXPECT_EQ(backend->AntiAliasing(), chosen);
    DrawTurnedWhiteSquare(*backend, Shot("preset.png"));
    IoValue<PngImage> image = ReadPng(Shot("preset.png"));
    ASSERT_FALSE(image.HasError()) << image.ErrorText();
    // 0 and 1 both mean a single sample per pixel.
    if (chosen <= 1) {
        EXPECT_EQ(backend->SampleCount(), 1);
        EXPECT_LE(Shades(image.Value()), 2) << "one sample per pixel leaves the edges black or white";
    } else {
        // A card may round the count up, so more than chosen is accepted.
        EXPECT_GE(backend->SampleCount(), chosen);
    }
}

// Once the file is deleted, a request that was still alive would write it again at the second
// Present. The status keeps telling how the last request ended.
TEST_F(SdlGlBackendTest, AScreenshotIsTakenOnceForOneRequest)
{
    std::filesystem::path path = Shot("once.png");
    PresentAndCapture(path);
    ASSERT_TRUE(FileExists(path));
    ASSERT_FALSE(DeleteFile(path).HasError());
    backend->Present();
    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(backend->GetScreenshotStatus(), ScreenshotStatus::Written);
}

// Unlike the translator's tests, this goes through SDL's own queue. SDL_PushEvent returns 1 only
// when the event was queued, and a single PollEvents call must deliver both events.
TEST_F(SdlGlBackendTest, QueuedSdlEventsReachInputAndAppEvents)
{
    SDL_Event key {};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_KP_PLUS;
    ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();

    Input input;
    // The frame must be open before PollEvents, so that the press belongs to it.
    input.BeginFrame(0.0);
    AppEvents events;
    backend->PollEvents(input, events);
    EXPECT_TRUE(input.KeyDown(Key::KeypadPlus));
    EXPECT_TRUE(events.quit_requested);
}

} // namespace
} // namespace eng
