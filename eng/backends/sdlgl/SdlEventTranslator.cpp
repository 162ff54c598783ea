/*
 * Turns SDL events into calls on Input and flags in AppEvents. Translate handles one event at a
 * time and passes window events on to TranslateWindowEvent. Positions are converted from SDL's
 * top-left origin to drawable pixels with y growing upwards. Between events the translator
 * remembers which fingers are down, under small ids of its own, and whether the window is
 * minimised, so events must arrive in the order SDL gave them.
 */
#include "eng/backends/sdlgl/SdlEventTranslator.h"

#include "eng/backends/sdlgl/SdlKeyMap.h"
#include "eng/core/Backend.h"
#include "eng/input/Input.h"

#include <SDL.h>

#include <algorithm>

namespace eng {

namespace {

/// The game's mouse button index (0 left, 1 right, 2 middle, then the extra buttons), or -1.
int MouseButtonIndex(uint8_t sdl_button)
{
    switch (sdl_button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    // SDL counts from 1, so its fourth button, X1, becomes index 3. Numbers above the count Input
    // supports give -1, and the caller drops the event.
    default:
        // X1, X2 and beyond keep SDL's order after the three main buttons.
        return sdl_button <= Input::kMouseButtonCount ? sdl_button - 1 : -1;
    }
}

} // namespace

// Window points and drawable pixels differ on high-density screens. With a window of 800x600 and a
// drawable of 1600x1200, the point (100, 50) becomes (200, 1100). The lower bound of 1 avoids
// dividing by zero when the window has no size.
ScreenPoint SdlEventTranslator::FromWindowPoints(int x, int y) const
{
    float scale_x = static_cast<float>(m_view.drawable_width) / static_cast<float>(std::max(m_view.window_width, 1));
    float scale_y = static_cast<float>(m_view.drawable_height) / static_cast<float>(std::max(m_view.window_height, 1));
    return { static_cast<float>(x) * scale_x,
        static_cast<float>(m_view.drawable_height) - static_cast<float>(y) * scale_y };
}

// Finger positions come as fractions of the window from its top-left corner: y = 0.25 on a
// drawable 1200 high gives 900.
ScreenPoint SdlEventTranslator::FromNormalised(float x, float y) const
{
    return { x * static_cast<float>(m_view.drawable_width), (1.0f - y) * static_cast<float>(m_view.drawable_height) };
}

// Both ids must match, so equal finger ids on two touch devices stay apart. Answers -1 for a
// finger that is not being followed.
int SdlEventTranslator::KnownFingerId(int64_t touch_id, int64_t sdl_finger_id) const
{
    for (const Finger& finger : m_fingers)
        if (finger.touch_id == touch_id && finger.sdl_finger_id == sdl_finger_id) return finger.id;
    return -1;
}

// Gives the new finger the smallest free id: with 0 and 2 in use it gets 1. An id is also taken
// while Input still holds a touch under it, so a finger put down right after another was lifted
// does not take over that touch.
int SdlEventTranslator::AddFinger(int64_t touch_id, int64_t sdl_finger_id, const Input& input)
{
    auto taken = [&](int id) {
        return input.FindTouch(id) != nullptr
            || std::any_of(m_fingers.begin(), m_fingers.end(), [id](const Finger& finger) { return finger.id == id; });
    };
    int id = 0;
    while (taken(id))
        ++id;
    m_fingers.push_back({ touch_id, sdl_finger_id, id });
    return id;
}

void SdlEventTranslator::ReleaseFinger(int64_t touch_id, int64_t sdl_finger_id)
{
    std::erase_if(m_fingers,
        [&](const Finger& finger) { return finger.touch_id == touch_id && finger.sdl_finger_id == sdl_finger_id; });
}

// Sets just the flags an event concerns and leaves the others as they were; when several events
// touch the same flag, the last one wins.
void SdlEventTranslator::Translate(const SDL_Event& event, Input& input, AppEvents& app_events)
{
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        app_events.quit_requested = true;
        break;
    case SDL_APP_LOWMEMORY:
        app_events.low_memory = true;
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        app_events.pause = true;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        app_events.pause = false;
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event, input, app_events);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        Key key = KeyFromSdlKeycode(event.key.keysym.sym);
        if (key == Key::None) break;
        // Auto-repeated key-downs are dropped, so a held key is pressed once until its release.
        if (event.type == SDL_KEYUP)
            input.ReleaseKey(key);
        else if (event.key.repeat == 0)
            input.PressKey(key);
        break;
    }
    case SDL_MOUSEMOTION:
        // SDL can also report touches as mouse events. Those are skipped here and for buttons and
        // the wheel, because the finger events already deliver the touch.
        if (event.motion.which != SDL_TOUCH_MOUSEID) input.MouseMove(FromWindowPoints(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int button = MouseButtonIndex(event.button.button);
        if (event.button.which != SDL_TOUCH_MOUSEID && button >= 0)
            input.MouseButton(
                button, event.type == SDL_MOUSEBUTTONDOWN, FromWindowPoints(event.button.x, event.button.y));
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
        // Natural scrolling reports flipped values; the game wants y > 0 to mean away from the player.
        float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.Wheel({ event.wheel.preciseX * direction, event.wheel.preciseY * direction });
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& touch = event.tfinger;
        // The reverse case: touches that SDL makes up from the mouse would count a click twice.
        if (touch.touchId == SDL_MOUSE_TOUCHID) break;
        ScreenPoint position = FromNormalised(touch.x, touch.y);
        // A finger already followed keeps its id, even on a second down event; a new id is handed
        // out on a down event alone.
        int id = KnownFingerId(touch.touchId, touch.fingerId);
        if (id < 0 && event.type == SDL_FINGERDOWN) id = AddFinger(touch.touchId, touch.fingerId, input);
        if (id < 0) break; // a finger that was down before we started listening, or before focus came back
        if (event.type == SDL_FINGERDOWN) {
            input.TouchBegan(id, position);
        } else if (event.type == SDL_FINGERMOTION) {
            input.TouchMoved(id, position);
        } else {
            // The touch is ended first and the finger forgotten after, so that its final position
            // is reported under the id it had.
            input.TouchEnded(id, position);
            ReleaseFinger(touch.touchId, touch.fingerId);
        }
        break;
    }
    case SDL_TEXTINPUT:
        input.TypeText(event.text.text);
        break;
    case SDL_TEXTEDITING:
        // Start and length go on as SDL gives them, which counts them in characters, not in bytes.
        input.SetComposition({ event.edit.text, event.edit.start, event.edit.length });
        break;
    default:
        break;
    }
}

void SdlEventTranslator::TranslateWindowEvent(const SDL_Event& event, Input& input, AppEvents& app_events)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        app_events.focus = true;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        app_events.focus = false;
        // Releases while unfocused never reach us: let go of everything now so nothing stays held.
        input.ReleaseAll();
        // Forgotten together with the touches Input lets go of. Later moves or lifts of a finger
        // still on the screen then find no id and are ignored until it is put down anew.
        m_fingers.clear();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        m_minimised = true;
        app_events.pause = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        // A window can be maximised or restored without having been minimised. The remembered flag
        // keeps such an event from ending a pause that minimising did not start.
        if (m_minimised) app_events.pause = false;
        m_minimised = false;
        break;
    case SDL_WINDOWEVENT_LEAVE:
        input.MouseLeave();
        break;
    default:
        break;
    }
}

} // namespace eng
