#pragma once

#include "eng/core/QualitySettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace eng {

class AudioDevice;
class Clock;
class Input;
class RenderState;
class ScreenDevice;
class Transport;

/// What the platform told us this frame beyond pointer and key input.
struct AppEvents {
    bool quit_requested = false;
    /// The operating system asked the program to end: no screen may keep it running, unlike a window close.
    bool terminate_requested = false;
    std::optional<bool> focus; ///< Set when focus was gained (true) or lost (false) this frame.
    std::optional<bool> pause; ///< Set when the app was minimised/paused (true) or resumed (false).
    bool low_memory = false;
};

/// Frame-rate and vsync settings the game asks for (30 fps / sync 2 when idle, 60 / sync 1 in play).
struct FrameSettings {
    int target_frame_rate = 60;
    int vsync_count = 1;
};

/// The seam between the frame loop and a platform: the headless backend serves tests and simulation runs,
/// the SDL2/OpenGL backend a real window. The engine calls these in this order once per frame.
class Backend {
public:
    virtual ~Backend() = default;

    /// Seconds since the previous frame, as this backend measures it (fixed in headless runs).
    virtual double FrameDeltaSeconds() = 0;
    /// Fills this frame's input records and app events.
    virtual void PollEvents(Input& input, AppEvents& events) = 0;
    /// Draws the finished frame and waits as the frame settings ask.
    virtual void Present() = 0;
    virtual void ApplyFrameSettings(const FrameSettings& settings) = 0;
    /// Takes up the quality choices this backend acts on (the window: samples per pixel, from its next frame).
    virtual void ApplyQuality(const QualitySettings& quality) { static_cast<void>(quality); }
    virtual bool IsHeadless() const = 0;
    /// The clock this backend's time follows (a virtual clock in headless runs); null for the system clock.
    virtual Clock* GetClock() { return nullptr; }
    /// The render data this backend draws (or keeps, headless); null for a backend that has none.
    virtual RenderState* GetRenderState() { return nullptr; }
    /// Where audio sources play (it advances with each presented frame); null for a backend without sound.
    virtual AudioDevice* GetAudioDevice() { return nullptr; }
    /// What web requests travel on (polled with each presented frame); null for a backend without one.
    virtual Transport* GetTransport() { return nullptr; }
    /// The display eng::Screen reads and changes; null for a backend without one.
    virtual ScreenDevice* GetScreen() { return nullptr; }
    /// The clipboard's text: the system's in a window, one kept in the backend otherwise.
    virtual std::string GetClipboardText() { return m_clipboard; }
    virtual void SetClipboardText(std::string text) { m_clipboard = std::move(text); }

private:
    std::string m_clipboard;
};

} // namespace eng
