#pragma once

#include <cstdint>
#include <vector>

union SDL_Event;

namespace eng {

class Input;
struct AppEvents;
struct ScreenPoint;

/// Window size in screen points and its drawable in pixels; they differ on high-DPI screens.
struct ViewSize {
    int window_width = 1;
    int window_height = 1;
    int drawable_width = 1;
    int drawable_height = 1;
};

/// Turns SDL events into input records and app events. Pointer positions become drawable pixels with the
/// origin at the bottom-left; the mouse is finger -1 (Input decides whether it acts as a touch), SDL's touch
/// fingers get small ids from 0, the lowest free one first. Mouse events SDL makes up from touches, and
/// touches it makes up from the mouse, are dropped so nothing arrives twice.
class SdlEventTranslator {
public:
    void SetViewSize(const ViewSize& size) { m_view = size; }
    const ViewSize& GetViewSize() const { return m_view; }

    void Translate(const SDL_Event& event, Input& input, AppEvents& app_events);

private:
    ScreenPoint FromWindowPoints(int x, int y) const;
    ScreenPoint FromNormalised(float x, float y) const;
    /// The id of a finger already down, or -1.
    int KnownFingerId(int64_t touch_id, int64_t sdl_finger_id) const;
    /// A new id for a finger that just touched: the lowest one neither down nor still shown as ended.
    int AddFinger(int64_t touch_id, int64_t sdl_finger_id, const Input& input);
    void ReleaseFinger(int64_t touch_id, int64_t sdl_finger_id);
    void TranslateWindowEvent(const SDL_Event& event, Input& input, AppEvents& app_events);

    struct Finger {
        int64_t touch_id = 0;
        int64_t sdl_finger_id = 0;
        int id = 0;
    };

    ViewSize m_view;
    std::vector<Finger> m_fingers;
    bool m_minimised = false;
};

} // namespace eng
