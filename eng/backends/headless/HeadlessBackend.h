#pragma once

#include "eng/audio/MixingAudioDevice.h"
#include "eng/core/Backend.h"
#include "eng/core/Clock.h"
#include "eng/core/Screen.h"
#include "eng/net/FakeTransport.h"
#include "eng/render/RenderState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class InputScript;

/// The backend of tests and simulation runs: no window, sound or network. Every frame lasts exactly
/// 1 / target frame rate, on a virtual clock that starts at a configured UTC epoch, and input comes only from
/// an InputScript or from what a test queues, so a run replays exactly.
class HeadlessBackend final : public Backend {
public:
    /// 2020-01-01T00:00:00Z: a fixed start, so dates in headless runs do not depend on the day of the run.
    static Clock::UtcTime DefaultEpoch();

    explicit HeadlessBackend(Clock::UtcTime epoch = DefaultEpoch());
    ~HeadlessBackend() override;

    double FrameDeltaSeconds() override;
    void PollEvents(Input& input, AppEvents& events) override;
    void Present() override;
    void ApplyFrameSettings(const FrameSettings& settings) override;
    bool IsHeadless() const override { return true; }
    Clock* GetClock() override { return &m_clock; }
    /// The null renderer's data: the last draw list stays here for assertions (when kept), and render textures
    /// read back as their cameras cleared them.
    RenderState* GetRenderState() override { return &m_render; }
    /// Whether every frame builds a draw list. Nothing draws it here, so simulation runs and benchmarks leave it
    /// off; tests that read the list (or pixels of render textures the frame's cameras cleared) switch it on.
    /// Camera::Render draws on demand either way.
    void KeepDrawList(bool keep);
    bool KeepsDrawList() const { return m_keep_draw_list; }
    RenderState& GetRender() { return m_render; }
    /// A virtual display as large as the render state's screen; SetResolution resizes that screen.
    ScreenDevice* GetScreen() override { return &m_screen; }
    VirtualScreen& GetVirtualScreen() { return m_screen; }
    /// The null audio: voices advance by frame time at each present; while a capture runs they are mixed into a
    /// buffer tests can read.
    AudioDevice* GetAudioDevice() override { return &m_audio; }
    MixingAudioDevice& GetAudio() { return m_audio; }
    /// Web requests go to the fake transport (answers set up by the test) unless another one is set.
    Transport* GetTransport() override { return m_transport ? m_transport.get() : &m_fake_transport; }
    FakeTransport& GetFakeTransport() { return m_fake_transport; }
    /// A real transport for integration tests against a local server; null goes back to the fake.
    void SetTransport(std::unique_ptr<Transport> transport) { m_transport = std::move(transport); }
    /// The screen cameras draw to, in pixels (540 x 960 unless set).
    void SetScreenSize(int width, int height) { m_render.SetScreenSize(width, height); }

    VirtualClock& GetVirtualClock() { return m_clock; }
    const FrameSettings& AppliedFrameSettings() const { return m_settings; }
    /// 1 / target frame rate; a rate of 0 or less counts as 60.
    double FrameSeconds() const;
    /// Frames begun (the engine's frame count) and frames presented.
    int64_t FramesBegun() const { return m_frames_begun; }
    int64_t FramesPresented() const { return m_frames_presented; }

    /// Feeds the script's events of each frame (stamped with the engine's frame count).
    void SetInputScript(InputScript script);
    /// Input fed at the next frame's event step, after the script's events of that frame.
    void QueueInput(std::function<void(Input&)> feed);
    /// App events (focus, pause, low memory, quit) reported at the next frame's event step.
    void QueueAppEvents(const AppEvents& events);

private:
    VirtualClock m_clock;
    RenderState m_render;

    class Display final : public VirtualScreen {
    public:
        explicit Display(RenderState& render)
            : m_render(render)
        {
        }
        Resolution Current() const override { return { m_render.ScreenWidth(), m_render.ScreenHeight(), 60 }; }
        void SetResolution(int width, int height, bool full_screen) override
        {
            VirtualScreen::SetResolution(width, height, full_screen);
            m_render.SetScreenSize(width, height);
        }

    private:
        RenderState& m_render;
    };
    Display m_screen { m_render };
    MixingAudioDevice m_audio;
    FakeTransport m_fake_transport;
    std::unique_ptr<Transport> m_transport;
    FrameSettings m_settings;
    bool m_keep_draw_list = false;
    int64_t m_frames_begun = 0;
    int64_t m_frames_presented = 0;
    std::unique_ptr<InputScript> m_script;
    std::vector<std::function<void(Input&)>> m_queued_input;
    std::vector<AppEvents> m_queued_events;
};

} // namespace eng
