/*
 * Translates SDL keycodes into the engine's Key values, passing ASCII codes through by number and
 * looking the rest up in a table.
 */
#include "eng/backends/sdlgl/SdlKeyMap.h"

#include <SDL_keycode.h>

#include <array>
#include <utility>

namespace eng {

namespace {

// Holds the keys whose SDL code lies outside ASCII, because SDL builds those from the scancode
// with a high bit set. The array size is part of the type, so adding an entry means raising the
// count too.
constexpr std::array<std::pair<SDL_Keycode, Key>, 43> NON_ASCII_KEYS = { {
    { SDLK_KP_0, Key::Keypad0 },
    { SDLK_KP_1, Key::Keypad1 },
    { SDLK_KP_2, Key::Keypad2 },
    { SDLK_KP_3, Key::Keypad3 },
    { SDLK_KP_4, Key::Keypad4 },
    { SDLK_KP_5, Key::Keypad5 },
    { SDLK_KP_6, Key::Keypad6 },
    { SDLK_KP_7, Key::Keypad7 },
    { SDLK_KP_8, Key::Keypad8 },
    { SDLK_KP_9, Key::Keypad9 },
    { SDLK_KP_PERIOD, Key::KeypadPeriod },
    { SDLK_KP_DIVIDE, Key::KeypadDivide },
    { SDLK_KP_MULTIPLY, Key::KeypadMultiply },
    { SDLK_KP_MINUS, Key::KeypadMinus },
    { SDLK_KP_PLUS, Key::KeypadPlus },
    { SDLK_KP_ENTER, Key::KeypadEnter },
    { SDLK_UP, Key::UpArrow },
    { SDLK_DOWN, Key::DownArrow },
    { SDLK_RIGHT, Key::RightArrow },
    { SDLK_LEFT, Key::LeftArrow },
    { SDLK_INSERT, Key::Insert },
    { SDLK_HOME, Key::Home },
    { SDLK_END, Key::End },
    { SDLK_PAGEUP, Key::PageUp },
    { SDLK_PAGEDOWN, Key::PageDown },
    { SDLK_F1, Key::F1 },
    { SDLK_F2, Key::F2 },
    { SDLK_F3, Key::F3 },
    { SDLK_F4, Key::F4 },
    { SDLK_F5, Key::F5 },
    { SDLK_F6, Key::F6 },
    { SDLK_F7, Key::F7 },
    { SDLK_F8, Key::F8 },
    { SDLK_F9, Key::F9 },
    { SDLK_F10, Key::F10 },
    { SDLK_F11, Key::F11 },
    { SDLK_F12, Key::F12 },
    { SDLK_RSHIFT, Key::RightShift },
    { SDLK_LSHIFT, Key::LeftShift },
    { SDLK_RCTRL, Key::RightControl },
    { SDLK_LCTRL, Key::LeftControl },
    { SDLK_RALT, Key::RightAlt },
    { SDLK_LALT, Key::LeftAlt },
} };

} // namespace

// For example, the A key arrives as 97, falls between space (32) and delete (127) and goes to
// KeyFromCode as it is; SDLK_F1 is far above that range and is found in the table.
Key KeyFromSdlKeycode(int32_t sdl_keycode)
{
    // SDL gives keys that type an ASCII character that character's code, as the settings numbering does.
    if (sdl_keycode == SDLK_BACKSPACE || sdl_keycode == SDLK_TAB || sdl_keycode == SDLK_RETURN
        || sdl_keycode == SDLK_ESCAPE || (sdl_keycode >= SDLK_SPACE && sdl_keycode <= SDLK_DELETE))
        return KeyFromCode(sdl_keycode);
    for (const auto& [sdl, key] : NON_ASCII_KEYS)
        if (sdl == sdl_keycode) return key;
    // A key in neither group ends here, so callers must expect None.
    return Key::None;
}

} // namespace eng
