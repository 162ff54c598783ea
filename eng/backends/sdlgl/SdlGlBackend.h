#pragma once

#include "eng/backends/sdlgl/GlDrawCensus.h"
#include "eng/core/Backend.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// What the window looks like when it opens.
struct WindowSettings {
    std::string title = "Vesko";
    int width = 540; ///< In screen points; the drawable has more pixels on high-DPI screens.
    int height = 960;
    /// Samples per pixel the screen is drawn with (the quality settings' anti-aliasing), resolved onto the
    /// window at each present: 0 or 1 draws without multisampling. Unset: what the quality presets choose for
    /// the device the window draws on (SdlGlBackend::PresetAntiAliasing).
    std::optional<int> antiAliasing = std::nullopt;
};

struct ClearColour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

enum class ScreenshotStatus { None, Pending, Written, Failed };

/// The interactive backend: one resizable SDL2 window with an OpenGL 3.3 core context. It measures real
/// frame times, turns SDL events into input, and presents with vsync or, without it, paces frames to the
/// target frame rate itself. It draws the engine's draw list; while that is empty, a cleared background and
/// a test triangle.
class SdlGlBackend final : public Backend {
    struct State;
    /// Only Create may construct, yet make_unique must reach the constructor.
    struct CreateKey {
        explicit CreateKey() = default;
    };

public:
    /// Opens the window and its GL context; nullptr, after logging why, when SDL or GL cannot start.
    static std::unique_ptr<SdlGlBackend> Create(const WindowSettings& settings);
    SdlGlBackend(CreateKey, std::unique_ptr<State> state);

    SdlGlBackend(const SdlGlBackend&) = delete;
    SdlGlBackend& operator=(const SdlGlBackend&) = delete;
    ~SdlGlBackend() override;

    double FrameDeltaSeconds() override;
    /// The virtual clock of a fixed frame time; null (the system clock) otherwise.
    Clock* GetClock() override;
    void PollEvents(Input& input, AppEvents& events) override;
    void Present() override;
    void ApplyFrameSettings(const FrameSettings& settings) override;
    /// Draws with the quality's sample count from the next present.
    void ApplyQuality(const QualitySettings& quality) override { SetAntiAliasing(quality.antiAliasing); }
    bool IsHeadless() const override { return false; }
    /// Global shader values and the draw list the GL renderer draws at Present.
    RenderState* GetRenderState() override;
    /// SDL2_mixer; voices advance by each frame's measured time at Present.
    AudioDevice* GetAudioDevice() override;
    /// libcurl, polled at Present.
    Transport* GetTransport() override;
    /// The window and its display.
    ScreenDevice* GetScreen() override;
    std::string GetClipboardText() override;
    void SetClipboardText(std::string text) override;

    /// From now on every frame lasts exactly `seconds`, of game and of real time, however long the machine takes
    /// to draw it, and frames are no longer paced: scripted window sessions then play alike on a quiet and on a
    /// loaded machine. Call it before the engine is made, which takes its clock then. With `epoch` the wall clock
    /// starts there instead of now, so what a picture shows of the date (a countdown to the next week) is the same
    /// on any day.
    void UseFixedFrameTime(double seconds, std::optional<std::chrono::system_clock::time_point> epoch = std::nullopt);
    /// How long the last present waited to keep the target frame rate (0 under vsync, or when late).
    double LastPacingSeconds() const;
    /// Samples per pixel the screen was last drawn with (1 without multisampling).
    int SampleCount() const;
    /// Samples per pixel asked for now (the window's settings, then the quality settings'); 0 or 1: none.
    int AntiAliasing() const;
    /// Whether the driver draws on the processor rather than on a graphics card.
    bool IsSoftwareRasteriser() const;
    /// Whether a driver of that GL_RENDERER name draws on the processor.
    static bool IsSoftwareRendererName(std::string_view renderer);
    /// The samples per pixel the quality presets choose on a device. None on a software rasteriser: it knows
    /// only 4 (it rounds 2 up to 4), which triples the cost of a frame filling a desktop screen, past its budget;
    /// elsewhere the engine's default.
    static int PresetAntiAliasing(bool software_rasteriser);
    /// The samples per pixel drawn for a count asked: on a software rasteriser one for a count below 4, which it
    /// would round up to 4 (the quality presets' 2 would triple the frame); elsewhere the count asked.
    static int DrawnSamples(int asked, bool software_rasteriser);
    /// Takes effect at the next present (a quality-settings change), as DrawnSamples gives it for the device.
    void SetAntiAliasing(int samples);
    int DrawableWidth() const; ///< Pixels.
    int DrawableHeight() const; ///< Pixels.
    void SetClearColour(ClearColour colour);

    /// Writes the next presented frame to `path` as PNG (rows top-down, opaque); the outcome is known after
    /// that Present.
    void RequestScreenshot(std::filesystem::path path);
    /// Counts the draw calls of the next frame, render textures drawn during it included; LastCensus has them
    /// after its present. Counting makes that frame slower.
    void CountNextFrame();
    /// The last counted frame's draws; empty before one was counted.
    const DrawCensus& LastCensus() const;
    ScreenshotStatus GetScreenshotStatus() const;

private:
    std::unique_ptr<State> m_state;
};

} // namespace eng
