/*
 * Folds key, pointer, touch and text events into the state of one frame. BeginFrame ages what the
 * last frame left, then the feeding calls change it: keys through the held, down and up bitsets,
 * touches through m_touches and the FingerState at the same index. That index is the only link
 * between the two vectors, so they have to grow and shrink together. With the mouse acting as a
 * touch, the left button takes the same touch path as a finger.
 */
#include "eng/input/Input.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Input::BeginFrame(double real_time_seconds)
{
    // Set before the touches are aged, because MarkChanged measures against it.
    m_now = real_time_seconds;
    m_down.reset();
    m_up.reset();
    m_wheel = {};
    m_typed_text.clear();

    // Compacts both vectors with one shared write index, so the remaining touches keep their order
    // and their state. If the first of two has ended, the second is copied to slot 0 and both
    // vectors shrink to one.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_touches.size(); ++i) {
        Touch& touch = m_touches[i];
        FingerState& state = m_finger_states[i];
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
        touch.delta_position = {};
        if (state.end_pending) {
            // It began and ended within the last frame: show the end now, so the began was seen.
            touch.phase = state.pending_phase;
            state.end_pending = false;
            MarkChanged(touch, state);
        } else {
            touch.phase = TouchPhase::Stationary;
        }
        m_touches[kept] = touch;
        m_finger_states[kept] = state;
        ++kept;
    }
    m_touches.resize(kept);
    m_finger_states.resize(kept);
}

const Touch* Input::FindTouch(int finger_id) const
{
    for (const Touch& touch : m_touches)
        if (touch.finger_id == finger_id) return &touch;
    return nullptr;
}

Touch* Input::FindTouchMutable(int finger_id)
{
    return const_cast<Touch*>(FindTouch(finger_id));
}

bool Input::KeyDown(Key key) const
{
    // The check comes first because bitset::test throws for an index outside the set.
    return ValidKey(key) && m_down.test(static_cast<std::size_t>(KeyCode(key)));
}

bool Input::KeyHeld(Key key) const
{
    return ValidKey(key) && m_held.test(static_cast<std::size_t>(KeyCode(key)));
}

bool Input::KeyUp(Key key) const
{
    return ValidKey(key) && m_up.test(static_cast<std::size_t>(KeyCode(key)));
}

bool Input::AnyKeyDown() const
{
    return m_down.any();
}

std::vector<Key> Input::KeysDown() const
{
    std::vector<Key> keys;
    for (std::size_t code = 0; code < m_down.size(); ++code)
        if (m_down.test(code)) keys.push_back(static_cast<Key>(code));
    return keys;
}

bool Input::AnyKeyHeld() const
{
    return m_held.any();
}

void Input::PressKey(Key key)
{
    if (!ValidKey(key)) return;
    auto code = static_cast<std::size_t>(KeyCode(key));
    if (m_held.test(code)) return;
    m_held.set(code);
    m_down.set(code);
}

void Input::ReleaseKey(Key key)
{
    if (!ValidKey(key)) return;
    auto code = static_cast<std::size_t>(KeyCode(key));
    if (!m_held.test(code)) return;
    // Only the held bit is cleared: a key pressed and released within one frame reads as down and
    // up but not held, so a quick tap is not lost.
    m_held.reset(code);
    m_up.set(code);
}

void Input::MouseMove(ScreenPoint position)
{
    m_mouse_position = position;
    m_mouse_present = true;
    // Hovering makes no touch; only a finger that MouseButton began is moved.
    if (m_mouse_as_touch && FindTouch(kMouseFinger)) TouchMoved(kMouseFinger, position);
}

void Input::MouseButton(int button, bool down, ScreenPoint position)
{
    Key key = MouseButtonKey(button);
    if (key == Key::None) return;
    // Read before the key changes: a repeated down must not restart the touch, and an up without a
    // down must not end one.
    bool was_held = KeyHeld(key);
    m_mouse_position = position;
    m_mouse_present = true;
    if (down) {
        PressKey(key);
        if (button == 0 && !was_held && m_mouse_as_touch) TouchBegan(kMouseFinger, position);
    } else {
        ReleaseKey(key);
        if (button == 0 && was_held && m_mouse_as_touch) TouchEnded(kMouseFinger, position);
    }
}

void Input::Wheel(ScreenPoint delta)
{
    // Adds up, since several wheel events can arrive in one frame.
    m_wheel = m_wheel + delta;
}

void Input::TouchBegan(int finger_id, ScreenPoint position)
{
    // A finger that begins again without having ended (a lost end event) restarts as a new touch.
    if (Touch* old = FindTouchMutable(finger_id)) {
        // The index is taken before erasing, which invalidates the pointer, and serves both
        // vectors.
        std::size_t index = static_cast<std::size_t>(old - m_touches.data());
        m_touches.erase(m_touches.begin() + static_cast<std::ptrdiff_t>(index));
        m_finger_states.erase(m_finger_states.begin() + static_cast<std::ptrdiff_t>(index));
    }

    auto series = std::find_if(
        m_tap_series.begin(), m_tap_series.end(), [&](const TapSeries& s) { return s.finger_id == finger_id; });
    if (series == m_tap_series.end()) {
        m_tap_series.push_back({ finger_id, m_now, position, 0 });
        // push_back may reallocate, so the iterator is fetched again. The count of 0 makes this
        // first tap start a series.
        series = m_tap_series.end() - 1;
    }
    ScreenPoint gap = position - series->position;
    // Time runs from begin to begin, and distance is checked per axis. Taps at 1.00 and 1.25 s, 8
    // pixels apart, give count 2; a third at 1.60 s comes 0.35 s later and starts again at 1.
    bool continues = series->count > 0 && m_now - series->time <= kMultiTapSeconds
        && std::fabs(gap.x) <= kMultiTapPixels && std::fabs(gap.y) <= kMultiTapPixels;
    series->count = continues ? series->count + 1 : 1;
    series->time = m_now;
    series->position = position;

    Touch touch;
    touch.finger_id = finger_id;
    touch.position = position;
    touch.phase = TouchPhase::Began;
    touch.tap_count = series->count;
    m_touches.push_back(touch);
    m_finger_states.push_back({ m_now, false, TouchPhase::Ended });
}

void Input::TouchMoved(int finger_id, ScreenPoint position)
{
    Touch* touch = FindTouchMutable(finger_id);
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return;
    FingerState& state = m_finger_states[static_cast<std::size_t>(touch - m_touches.data())];
    if (state.end_pending || position == touch->position) return;
    // Moves within a frame add up: from x 100 to 104 to 110 the delta is 10.
    touch->delta_position = touch->delta_position + (position - touch->position);
    touch->position = position;
    // A touch that began this frame stays Began, so the game cannot miss its start; the move shows
    // in the position and delta alone.
    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
    MarkChanged(*touch, state);
}

void Input::MarkChanged(Touch& touch, FingerState& state) const
{
    // Several changes within one frame count from the change before this frame.
    if (state.last_change < m_now) {
        touch.delta_time = static_cast<float>(m_now - state.last_change);
        state.last_change = m_now;
    }
}

// Ends or cancels a finger, adding any last movement first; a cancel brings no position and leaves
// the touch where it was. Unknown or already ended fingers are ignored.
void Input::EndTouch(int finger_id, std::optional<ScreenPoint> position, TouchPhase phase)
{
    Touch* touch = FindTouchMutable(finger_id);
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) return;
    FingerState& state = m_finger_states[static_cast<std::size_t>(touch - m_touches.data())];
    if (state.end_pending) return;
    if (position && *position != touch->position) {
        touch->delta_position = touch->delta_position + (*position - touch->position);
        touch->position = *position;
    }
    // One touch can show only one phase a frame, so Began stays visible now and BeginFrame applies
    // the stored phase on the next frame.
    if (touch->phase == TouchPhase::Began) {
        state.end_pending = true;
        state.pending_phase = phase;
        return;
    }
    touch->phase = phase;
    MarkChanged(*touch, state);
}

void Input::TouchEnded(int finger_id, ScreenPoint position)
{
    EndTouch(finger_id, position, TouchPhase::Ended);
}

void Input::TouchCanceled(int finger_id)
{
    EndTouch(finger_id, std::nullopt, TouchPhase::Canceled);
}

void Input::TypeText(std::string_view utf8)
{
    m_typed_text += utf8;
}

void Input::ReleaseAll()
{
    for (std::size_t code = 0; code < m_held.size(); ++code)
        if (m_held.test(code)) m_up.set(code);
    m_held.reset();
    std::vector<int> fingers;
    for (const Touch& touch : m_touches)
        fingers.push_back(touch.finger_id);
    // A touch that began in this same frame still shows Began now and turns Canceled in the next,
    // as EndTouch defers it.
    for (int finger : fingers)
        TouchCanceled(finger);
    m_composition = {};
}

} // namespace eng
