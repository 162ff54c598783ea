#pragma once

#include "eng/input/Input.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Input for headless tests: events stamped with the frame they arrive in. The test (or the headless
/// backend) calls Feed once per frame after Input::BeginFrame; events of one frame arrive in the order they
/// were added.
///
/// The same script can be loaded from JSON:
///
///     { "events": [
///         { "frame": 1, "event": "touch_began", "finger": 0, "x": 100, "y": 200 },
///         { "frame": 2, "event": "touch_moved", "finger": 0, "x": 110, "y": 200 },
///         { "frame": 3, "event": "touch_ended", "finger": 0, "x": 110, "y": 200 },
///         { "frame": 4, "event": "key_down", "key": "Space" },      // or "key": 32
///         { "frame": 5, "event": "key_up", "key": "Space" },
///         { "frame": 6, "event": "text", "text": "hello" } ] }
///
/// Events: touch_began, touch_moved, touch_ended (finger, x, y), touch_canceled (finger), mouse_move (x, y),
/// mouse_down, mouse_up (button, x, y), wheel (x, y), key_down, key_up (key), text (text), composition (text,
/// cursor, selection_length).
class InputScript {
public:
    enum class EventKind : uint8_t {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCanceled,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        KeyDown,
        KeyUp,
        Text,
        Composition,
    };

    struct Event {
        int64_t frame = 0;
        EventKind kind = EventKind::KeyDown;
        int finger = 0;
        int button = 0;
        ScreenPoint position; ///< Also the wheel delta.
        Key key = Key::None;
        TextComposition text; ///< Typed text, or the composition.
    };

    InputScript& TouchBegan(int64_t frame, int finger, ScreenPoint position);
    InputScript& TouchMoved(int64_t frame, int finger, ScreenPoint position);
    InputScript& TouchEnded(int64_t frame, int finger, ScreenPoint position);
    InputScript& TouchCanceled(int64_t frame, int finger);
    InputScript& MouseMove(int64_t frame, ScreenPoint position);
    InputScript& MouseButton(int64_t frame, int button, bool down, ScreenPoint position);
    InputScript& Wheel(int64_t frame, ScreenPoint delta);
    InputScript& PressKey(int64_t frame, Key key);
    InputScript& ReleaseKey(int64_t frame, Key key);
    InputScript& TypeText(int64_t frame, std::string_view utf8);
    InputScript& SetComposition(int64_t frame, TextComposition composition);

    /// Feeds the events stamped with this frame.
    void Feed(int64_t frame, Input& input) const;

    const std::vector<Event>& Events() const { return m_events; }
    /// The last frame with an event (-1 when empty).
    int64_t LastFrame() const;

    /// Reads a script from JSON text; on failure answers nothing and puts the reason in error.
    static std::optional<InputScript> FromJsonText(std::string_view text, std::string& error);
    static std::optional<InputScript> LoadFile(const std::filesystem::path& path, std::string& error);

private:
    InputScript& AddEvent(Event event);

    std::vector<Event> m_events; ///< Sorted by frame; insertion order within a frame.
};

} // namespace eng
