#pragma once

#include "eng/input/Key.h"

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

/// A position in window pixels, origin at the bottom-left corner, y up (backends flip their y).
struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const ScreenPoint&) const = default;
    ScreenPoint operator+(ScreenPoint other) const { return { x + other.x, y + other.y }; }
    ScreenPoint operator-(ScreenPoint other) const { return { x - other.x, y - other.y }; }
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// One finger as the platform reports it this frame. The mouse, when it acts as a touch, is finger -1.
struct Touch {
    int finger_id = 0;
    ScreenPoint position;
    ScreenPoint delta_position; ///< Movement since the previous frame.
    float delta_time = 0.0f; ///< Seconds since this finger last changed (began, moved or ended).
    TouchPhase phase = TouchPhase::Began;
    int tap_count = 1; ///< 2 for the second quick tap at about the same place, and so on.
};

/// Text being composed by an input method, not yet typed.
struct TextComposition {
    std::string text; ///< UTF-8.
    int cursor = 0; ///< In code points from the start.
    int selection_length = 0;

    bool operator==(const TextComposition&) const = default;
};

/// This frame's input. The frame loop calls BeginFrame first; then the backend (or a test's InputScript)
/// feeds what happened; then the game reads it. Down/up edges and typed text last exactly one frame.
class Input {
public:
    static constexpr int kMouseFinger = -1;
    static constexpr int kMouseButtonCount = 7;
    static constexpr double kMultiTapSeconds = 0.3; ///< Longest gap between taps counted as one series.
    static constexpr float kMultiTapPixels = 20.0f; ///< Farthest distance between taps of one series.

    /// Starts a frame at this real time (seconds, monotonic): clears the edges of the previous frame, drops
    /// ended touches, turns the others stationary and resets the wheel and typed text.
    void BeginFrame(double real_time_seconds);

    // ---- What the game reads ----

    /// Active touches in the order they began (including the mouse as finger -1 when MouseActsAsTouch).
    const std::vector<Touch>& Touches() const { return m_touches; }
    const Touch* FindTouch(int finger_id) const;
    int TouchCount() const { return static_cast<int>(m_touches.size()); }

    bool KeyDown(Key key) const; ///< Went down this frame.
    bool KeyHeld(Key key) const; ///< Held now (also in the frame it went down).
    bool KeyUp(Key key) const; ///< Went up this frame.
    bool AnyKeyDown() const; ///< Any key or mouse button went down this frame.
    bool AnyKeyHeld() const;
    /// Every key and mouse button that went down this frame, by code (a key-binding screen waits for one).
    std::vector<Key> KeysDown() const;

    ScreenPoint MousePosition() const { return m_mouse_position; } ///< Last known pointer (hover) position.
    bool MousePresent() const { return m_mouse_present; } ///< The pointer is over the window.
    bool MouseButtonDown(int button) const { return KeyDown(MouseButtonKey(button)); }
    bool MouseButtonHeld(int button) const { return KeyHeld(MouseButtonKey(button)); }
    bool MouseButtonUp(int button) const { return KeyUp(MouseButtonKey(button)); }
    ScreenPoint WheelDelta() const { return m_wheel; } ///< Scroll this frame; y > 0 scrolls up/away.

    const std::string& TypedText() const { return m_typed_text; } ///< UTF-8 typed this frame.
    const TextComposition& Composition() const { return m_composition; }

    /// Whether a held left mouse button appears among the touches as finger -1 (the phone layout in a
    /// desktop window). On by default.
    bool MouseActsAsTouch() const { return m_mouse_as_touch; }
    void SetMouseActsAsTouch(bool on) { m_mouse_as_touch = on; }

    // ---- What backends and scripts feed ----

    void PressKey(Key key); ///< A repeat while held is ignored.
    void ReleaseKey(Key key); ///< Ignored when the key is not held.
    void MouseMove(ScreenPoint position);
    void MouseLeave() { m_mouse_present = false; }
    void MouseButton(int button, bool down, ScreenPoint position);
    void Wheel(ScreenPoint delta);
    void TouchBegan(int finger_id, ScreenPoint position);
    void TouchMoved(int finger_id, ScreenPoint position);
    void TouchEnded(int finger_id, ScreenPoint position);
    void TouchCanceled(int finger_id);
    void TypeText(std::string_view utf8);
    void SetComposition(TextComposition composition) { m_composition = std::move(composition); }
    /// Focus lost: every held key and button goes up and every touch is canceled, so nothing stays stuck.
    void ReleaseAll();

private:
    struct FingerState {
        double last_change = 0.0;
        bool end_pending = false; ///< Began and ended within one frame: the end shows next frame.
        TouchPhase pending_phase = TouchPhase::Ended;
    };
    struct TapSeries {
        int finger_id = 0;
        double time = 0.0;
        ScreenPoint position;
        int count = 0;
    };
    Touch* FindTouchMutable(int finger_id);
    void MarkChanged(Touch& touch, FingerState& state) const;
    void EndTouch(int finger_id, std::optional<ScreenPoint> position, TouchPhase phase);
    static bool ValidKey(Key key) { return KeyCode(key) > 0 && KeyCode(key) < kKeyCodeLimit; }

    double m_now = 0.0;
    std::vector<Touch> m_touches;
    std::vector<FingerState> m_finger_states; ///< Parallel to m_touches.
    std::vector<TapSeries> m_tap_series;
    std::bitset<kKeyCodeLimit> m_held;
    std::bitset<kKeyCodeLimit> m_down;
    std::bitset<kKeyCodeLimit> m_up;
    ScreenPoint m_mouse_position;
    bool m_mouse_present = false;
    bool m_mouse_as_touch = true;
    ScreenPoint m_wheel;
    std::string m_typed_text;
    TextComposition m_composition;
};

} // namespace eng
