#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

/// Key codes in the numbering the settings file stores: letters and digits by their lower-case ASCII code,
/// the keypad from 256, arrows 273-276, function keys from 282, modifiers from 303, mouse buttons 323-329.
/// Any other 32-bit value may arrive from a settings file; it simply never goes down.
enum class Key : int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    Keypad0 = 256,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPeriod = 266,
    KeypadDivide = 267,
    KeypadMultiply = 268,
    KeypadMinus = 269,
    KeypadPlus = 270,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Insert = 277,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
    Mouse0 = 323,
    Mouse1,
    Mouse2,
    Mouse3,
    Mouse4,
    Mouse5,
    Mouse6,
};

/// Codes below this are tracked per frame; the highest named code is Mouse6 (329).
inline constexpr int32_t kKeyCodeLimit = 512;

constexpr int32_t KeyCode(Key key)
{
    return static_cast<int32_t>(key);
}
/// Any stored number as a key (unknown numbers are kept, they just never go down).
constexpr Key KeyFromCode(int32_t code)
{
    return static_cast<Key>(code);
}

/// The key for mouse button 0-6 (0 left, 1 right, 2 middle), or None outside that range.
constexpr Key MouseButtonKey(int button)
{
    return button >= 0 && button <= 6 ? KeyFromCode(323 + button) : Key::None;
}

/// Display name: "None", "Tab", "Alpha0".."Alpha9", "A".."Z", "KeypadMinus", "UpArrow", "Mouse0".."Mouse6"...
/// An unnamed code answers its decimal number.
std::string KeyName(Key key);
/// The key with that display name (exact spelling), if any.
std::optional<Key> KeyFromName(std::string_view name);

} // namespace eng
