/*
 * Checks that KeyFromSdlKeycode turns SDL's key codes into the engine's Key values, with KeyCode
 * giving the plain number behind a Key where the number itself matters.
 */
#include "eng/backends/sdlgl/SdlKeyMap.h"

#include <SDL_keycode.h>

#include <gtest/gtest.h>

namespace eng {
namespace {

// SDL's codes for these keys are ASCII as well, so the number stays the same on both sides.
TEST(SdlKeyMap, LettersAndDigitsKeepTheirLowerCaseAsciiCodes)
{
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_a), Key::A);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_w), Key::W);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_z), Key::Z);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_0), Key::Alpha0);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_9), Key::Alpha9);
    EXPECT_EQ(KeyCode(KeyFromSdlKeycode(SDLK_MINUS)), '-');
}

TEST(SdlKeyMap, ControlKeysMatchTheSettingsNumbering)
{
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_ESCAPE), Key::Escape);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_RETURN), Key::Return);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_BACKSPACE), Key::Backspace);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_TAB), Key::Tab);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_SPACE), Key::Space);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_DELETE), Key::Delete);
}

// SDL builds these codes from scancodes with a high bit set, so they need a real translation. The
// written-out numbers, such as 273 for the up arrow, catch a renumbering of Key that comparing
// names would miss.
TEST(SdlKeyMap, ArrowsKeypadAndFunctionKeysGetTheirOwnCodes)
{
    EXPECT_EQ(KeyCode(KeyFromSdlKeycode(SDLK_UP)), 273);
    EXPECT_EQ(KeyCode(KeyFromSdlKeycode(SDLK_DOWN)), 274);
    EXPECT_EQ(KeyCode(KeyFromSdlKeycode(SDLK_RIGHT)), 275);
    EXPECT_EQ(KeyCode(KeyFromSdlKeycode(SDLK_LEFT)), 276);
    EXPECT_EQ(KeyCode(KeyFromSdlKeycode(SDLK_KP_MINUS)), 269);
    EXPECT_EQ(KeyCode(KeyFromSdlKeycode(SDLK_KP_PLUS)), 270);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_KP_0), Key::Keypad0);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_KP_ENTER), Key::KeypadEnter);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_F1), Key::F1);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_F12), Key::F12);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_LSHIFT), Key::LeftShift);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_RCTRL), Key::RightControl);
}

// A key without a counterpart must give None, not SDL's raw number, which could be taken for some
// other key.
TEST(SdlKeyMap, KeysWithoutACodeAreNone)
{
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_UNKNOWN), Key::None);
    EXPECT_EQ(KeyFromSdlKeycode(SDLK_AUDIOPLAY), Key::None);
}

} // namespace
} // namespace eng
