#pragma once

#include "eng/core/Math.h"

#include <SDL.h>

#include <string>

#include <gtest/gtest.h>

namespace eng::test {

/// The X server's own pointer can report motion into the window at any frame (late under load), which would
/// move the test's pointer away between a press and its release. Only the pointer events the test pushes
/// (window id 0) reach the engine.
inline int KeepOnlyPushedPointerEvents(void*, SDL_Event* event)
{
    switch (event->type) {
    case SDL_MOUSEMOTION:
        return event->motion.windowID == 0;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return event->button.windowID == 0;
    case SDL_MOUSEWHEEL:
        return event->wheel.windowID == 0;
    default:
        return 1;
    }
}

/// Input as SDL delivers it.
inline void Push(SDL_Event event)
{
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

/// A motion, or a left-button press or release, at a screen point counted from the bottom-left as the
/// interface counts (SDL counts window points from the top-left of a window window_height high).
inline void Mouse(Uint32 type, Vector2 screen, int window_height)
{
    SDL_Event event {};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = static_cast<Sint32>(screen.x);
        event.motion.y = static_cast<Sint32>(static_cast<float>(window_height) - screen.y);
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<Sint32>(screen.x);
        event.button.y = static_cast<Sint32>(static_cast<float>(window_height) - screen.y);
    }
    Push(event);
}

/// A key press or release as SDL delivers it.
inline void Key(Uint32 type, SDL_Keycode key)
{
    SDL_Event event {};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    Push(event);
}

/// Text typed into the focused field, as a keyboard's input method delivers it.
inline void Text(const std::string& text)
{
    SDL_Event event {};
    event.type = SDL_TEXTINPUT;
    text.copy(event.text.text, sizeof(event.text.text) - 1);
    Push(event);
}

} // namespace eng::test
