#include "eng/backends/sdlgl/SdlGlBackend.h"

#include "eng/input/Input.h"
#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace eng {
namespace {

/// A 200x150 window of the real backend and a temporary folder for its screenshots.
class SdlGlBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::KeepSdlVideoForTheProcess()) << SDL_GetError();
        std::string pattern = (std::filesystem::temp_directory_path() / "vesko-backend-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        backend = SdlGlBackend::Create({ "SdlGlBackendTest", 200, 150 });
        ASSERT_NE(backend, nullptr);
    }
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
    std::array<uint8_t, 4> corner { image.rgba[0], image.rgba[1], image.rgba[2], image.rgba[3] };
    EXPECT_EQ(corner[0], 255);
    EXPECT_NEAR(corner[1], 128, 1);
    EXPECT_EQ(corner[2], 0);
    EXPECT_EQ(corner[3], 255);
}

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
    input.BeginFrame(0.0);
    AppEvents events;
    backend->PollEvents(input, events);
    EXPECT_TRUE(input.KeyDown(Key::KeypadPlus));
    EXPECT_TRUE(events.quit_requested);
}

} // namespace
} // namespace eng
