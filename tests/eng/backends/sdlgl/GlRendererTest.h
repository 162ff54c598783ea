/*
 * Builds a window, an engine and a camera for each test, then turns an engine tick into an image
 * whose pixels can be compared with expected colours. A test usually places sprites with AddSprite
 * and textures from Solid, calls Frame to draw and read back, and hands the result to
 * ExpectColour. Scene positions and pixel positions share one coordinate system, which holds only
 * while the camera keeps the values from SetUp.
 */
#pragma once

// The renderer's cases draw into one small window and read back what reached the screen.

#include "eng/backends/sdlgl/SdlGlBackend.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/io/Png.h"
#include "eng/render/Blit.h"
#include "eng/render/Camera.h"
#include "eng/render/RenderState.h"
#include "eng/render/Shader.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace eng {

/// A 320 x 240 window whose camera maps one world unit to one pixel, origin at the bottom-left.
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::KeepSdlVideoForTheProcess());
        // mkdtemp overwrites the XXXXXX in place, so the pattern has to be a writable string and
        // holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "vesko-renderer-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        backend = SdlGlBackend::Create({ "GlRendererTest", 320, 240 });
        ASSERT_NE(backend, nullptr);
        // A drawable larger than the window, as on a high-density display, would break the
        // unit-to-pixel mapping, so the test stops here.
        ASSERT_EQ(backend->DrawableWidth(), 320);
        ASSERT_EQ(backend->DrawableHeight(), 240);
        engine = std::make_unique<Engine>(*backend);
        Entity& holder = CreateEntity("Camera");
        // Half of 320 and half of 240: centring the view there puts world (0, 0) in the
        // bottom-left corner.
        holder.GetTransform().SetPosition({ 160.0f, 120.0f, -10.0f });
        camera = &holder.Add<Camera>();
        // Half the view height: 2 * 120 units over 240 pixels gives one unit per pixel.
        camera->orthographicSize = 120.0f;
        camera->backgroundColor = Color::Black();
    }
    void TearDown() override
    {
        // The engine was built on a reference to the backend, so it must go first.
        engine.reset();
        backend.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    static std::shared_ptr<Texture> Solid(Color32 colour, int size = 4)
    {
        auto texture = std::make_shared<Texture>(size, size);
        texture->Fill(colour);
        texture->Apply();
        return texture;
    }

    SpriteRenderer& AddSprite(std::string name, Vector3 centre, float size, std::shared_ptr<Texture> texture)
    {
        Entity& entity = CreateEntity(std::move(name));
        entity.GetTransform().SetPosition(centre);
        auto& renderer = entity.Add<SpriteRenderer>();
        // Texture pixels per world unit: a 4-pixel texture with size 40 gives 0.1, so the sprite
        // spans 40 units, or 40 pixels.
        renderer.sprite = Sprite::Create(texture, { 0.5f, 0.5f }, static_cast<float>(texture->Width()) / size);
        return renderer;
    }

    /// Runs one frame and answers its screenshot.
    PngImage Frame()
    {
        // A new name per call keeps a failed capture from being mistaken for an earlier frame.
        std::filesystem::path path = m_folder / ("frame" + std::to_string(++m_frames) + ".png");
        backend->RequestScreenshot(path);
        engine->Tick();
        EXPECT_EQ(backend->GetScreenshotStatus(), ScreenshotStatus::Written);
        IoValue<PngImage> read = ReadPng(path);
        EXPECT_FALSE(read.HasError());
        return read.HasError() ? PngImage {} : read.Value();
    }

    /// The pixel at x, y counted from the bottom-left, as the scene places things.
    static Color32 At(const PngImage& image, int x, int y)
    {
        if (image.width == 0) return {};
        // PNG rows run from the top: in a 240-row image, y = 0 is row 239.
        size_t row = static_cast<size_t>(image.height - 1 - y);
        size_t at = (row * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
        return { image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3] };
    }

    static void ExpectColour(const PngImage& image, int x, int y, Color32 expected, int tolerance = 3)
    {
        Color32 actual = At(image, x, y);
        // Differences are taken as int so they can go negative; with tolerance 3, 252 matches 255
        // and 251 does not. Alpha is not compared.
        auto near = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) <= tolerance; };
        EXPECT_TRUE(near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b))
            << "at (" << x << ", " << y << "): " << int(actual.r) << " " << int(actual.g) << " " << int(actual.b)
            << ", expected " << int(expected.r) << " " << int(expected.g) << " " << int(expected.b);
    }

    std::unique_ptr<SdlGlBackend> backend;
    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;

    static constexpr Color32 kBlack { 0, 0, 0, 255 };
    static constexpr Color32 kRed { 255, 0, 0, 255 };
    static constexpr Color32 kGreen { 0, 255, 0, 255 };
    static constexpr Color32 kBlue { 0, 0, 255, 255 };
    static constexpr Color32 kWhite { 255, 255, 255, 255 };

private:
    std::filesystem::path m_folder;
    int m_frames = 0;
};

} // namespace eng
