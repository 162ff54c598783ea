#pragma once

#include "eng/input/Key.h"

#include <cstdint>

namespace eng {

/// The key an SDL keycode stands for in the settings numbering, or Key::None for keys the game has no code
/// for. Keys that type an ASCII character keep that code (letters lower case, digits, punctuation).
Key KeyFromSdlKeycode(int32_t sdl_keycode);

} // namespace eng
