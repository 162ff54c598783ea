/*
 * Pins the mapping between keys, their numeric codes and their names, in both directions. A table
 * holds the numbers that settings files store, and further tests cover the letters, the mouse
 * buttons and the values that belong to no key. A changed number would make a stored binding mean
 * another key.
 */
#include "eng/input/Key.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    eng::Key key;
    int32_t code;
    const char* name;
};

// The numbers the settings file stores for bindings, with their display names.
const KeyCase kSettingsKeys[] = {
    { eng::Key::None, 0, "None" },
    { eng::Key::Tab, 9, "Tab" },
    { eng::Key::Return, 13, "Return" },
    { eng::Key::Escape, 27, "Escape" },
    { eng::Key::Space, 32, "Space" },
    { eng::Key::Alpha0, 48, "Alpha0" },
    { eng::Key::Alpha1, 49, "Alpha1" },
    { eng::Key::Alpha5, 53, "Alpha5" },
    { eng::Key::Alpha9, 57, "Alpha9" },
    { eng::Key::A, 97, "A" },
    { eng::Key::Q, 113, "Q" },
    { eng::Key::W, 119, "W" },
    { eng::Key::Z, 122, "Z" },
    { eng::Key::KeypadMinus, 269, "KeypadMinus" },
    { eng::Key::KeypadPlus, 270, "KeypadPlus" },
    { eng::Key::UpArrow, 273, "UpArrow" },
    { eng::Key::DownArrow, 274, "DownArrow" },
    { eng::Key::RightArrow, 275, "RightArrow" },
    { eng::Key::LeftArrow, 276, "LeftArrow" },
    { eng::Key::Mouse0, 323, "Mouse0" },
    { eng::Key::Mouse3, 326, "Mouse3" },
    { eng::Key::Mouse6, 329, "Mouse6" },
};

TEST(KeyTest, SettingsKeysHaveTheirStoredNumbersAndDisplayNames)
{
    for (const KeyCase& c : kSettingsKeys) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(eng::KeyCode(c.key), c.code);
        EXPECT_EQ(eng::KeyName(c.key), c.name);
        // KeyFromName returns an optional, so an unknown name fails this comparison as well as a
        // wrong key.
        EXPECT_EQ(eng::KeyFromName(c.name), c.key);
        EXPECT_EQ(eng::KeyFromCode(c.code), c.key);
    }
}

TEST(KeyTest, EveryLetterIsItsLowerCaseAsciiCodeNamedInUpperCase)
{
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        eng::Key key = eng::KeyFromCode(letter);
        // For 'q', code 113, the arithmetic 'q' - 'a' + 'A' gives the name "Q".
        EXPECT_EQ(eng::KeyName(key), std::string(1, static_cast<char>(letter - 'a' + 'A')));
    }
}

TEST(KeyTest, MouseButtonsMapToTheSevenMouseKeys)
{
    EXPECT_EQ(eng::MouseButtonKey(0), eng::Key::Mouse0);
    EXPECT_EQ(eng::MouseButtonKey(6), eng::Key::Mouse6);
    // Buttons 0 to 6 map to codes 323 to 329; a number on either side gives None instead of a
    // neighbouring code.
    EXPECT_EQ(eng::MouseButtonKey(7), eng::Key::None);
    EXPECT_EQ(eng::MouseButtonKey(-1), eng::Key::None);
}

TEST(KeyTest, UnnamedCodesShowTheirNumberAndUnknownNamesFindNothing)
{
    // A code without a name survives KeyFromCode and is shown as decimal text, sign included.
    EXPECT_EQ(eng::KeyName(eng::KeyFromCode(1000)), "1000");
    EXPECT_EQ(eng::KeyName(eng::KeyFromCode(-5)), "-5");
    // Names match whole and in exact case: "a" and "up" are refused, and "Alpha01" is not taken
    // for "Alpha1".
    for (const char* name : { "", "a", "Alpha10", "Alpha", "Mouse7", "F0", "F13", "Alpha01", "Keypad-1", "up" })
        EXPECT_FALSE(eng::KeyFromName(name).has_value()) << name;
}

} // namespace
