/*
 * Converts key codes to display names and back, with both directions reading the same two tables
 * so that they cannot drift apart. Letters are handled by arithmetic, individual keys by a table
 * search and numbered runs by a prefix plus a range. A code without a name comes out as its
 * decimal number, which the reverse lookup does not accept: code 400 gives "400", but "400" gives
 * no key.
 */
#include "eng/input/Key.h"

#include <array>
#include <string>

namespace eng {

namespace {

struct NamedKey {
    Key key;
    std::string_view name;
};

/// Keys whose names are not made from a pattern (digits, letters, keypad digits, F keys, mouse buttons).
constexpr std::array<NamedKey, 28> kNamedKeys { {
    { Key::None, "None" },
    { Key::Backspace, "Backspace" },
    { Key::Tab, "Tab" },
    { Key::Return, "Return" },
    { Key::Escape, "Escape" },
    { Key::Space, "Space" },
    { Key::Delete, "Delete" },
    { Key::KeypadPeriod, "KeypadPeriod" },
    { Key::KeypadDivide, "KeypadDivide" },
    { Key::KeypadMultiply, "KeypadMultiply" },
    { Key::KeypadMinus, "KeypadMinus" },
    { Key::KeypadPlus, "KeypadPlus" },
    { Key::KeypadEnter, "KeypadEnter" },
    { Key::UpArrow, "UpArrow" },
    { Key::DownArrow, "DownArrow" },
    { Key::RightArrow, "RightArrow" },
    { Key::LeftArrow, "LeftArrow" },
    { Key::Insert, "Insert" },
    { Key::Home, "Home" },
    { Key::End, "End" },
    { Key::PageUp, "PageUp" },
    { Key::PageDown, "PageDown" },
    { Key::RightShift, "RightShift" },
    { Key::LeftShift, "LeftShift" },
    { Key::RightControl, "RightControl" },
    { Key::LeftControl, "LeftControl" },
    { Key::RightAlt, "RightAlt" },
    { Key::LeftAlt, "LeftAlt" },
} };

/// A name made of a prefix and a number in a range: "Alpha0".."Alpha9", "F1".."F12"...
struct NumberedKeys {
    std::string_view prefix;
    // Code of the key numbered first_number; the codes after it must run without gaps, since
    // number and code are converted by offset alone.
    int32_t first_code;
    int first_number;
    int last_number;
};

constexpr std::array<NumberedKeys, 4> kNumberedKeys { {
    { "Alpha", 48, 0, 9 },
    { "Keypad", 256, 0, 9 },
    { "F", 282, 1, 12 },
    { "Mouse", 323, 0, 6 },
} };

} // namespace

std::string KeyName(Key key)
{
    int32_t code = KeyCode(key);
    if (code >= KeyCode(Key::A) && code <= KeyCode(Key::Z)) return std::string(1, static_cast<char>(code - 'a' + 'A'));
    for (const NamedKey& named : kNamedKeys)
        if (named.key == key) return std::string(named.name);
    for (const NumberedKeys& range : kNumberedKeys) {
        // F5 has code 286, so 286 - 282 + 1 = 5. A code outside this run gives a number outside
        // its range and the next run is tried.
        int number = code - range.first_code + range.first_number;
        if (number >= range.first_number && number <= range.last_number)
            return std::string(range.prefix) + std::to_string(number);
    }
    return std::to_string(code);
}

std::optional<Key> KeyFromName(std::string_view name)
{
    // Tested first, so "F" is the letter key and not a function-key prefix lacking its number.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return KeyFromCode(name[0] - 'A' + 'a');
    for (const NamedKey& named : kNamedKeys)
        if (named.name == name) return named.key;
    for (const NumberedKeys& range : kNumberedKeys) {
        if (!name.starts_with(range.prefix) || name.size() == range.prefix.size()) continue;
        std::string_view digits = name.substr(range.prefix.size());
        // Two digits are enough for the ranges in the table and keep the sum small. A leading zero
        // is refused so that "F05" does not become a second spelling of "F5".
        if (digits.size() > 2 || (digits.size() == 2 && digits[0] == '0')) continue;
        int number = 0;
        bool all_digits = true;
        for (char c : digits) {
            all_digits = all_digits && c >= '0' && c <= '9';
            number = number * 10 + (c - '0');
        }
        // "F12" gives 282 + 12 - 1 = 293, while "F13" is past the range and finds nothing.
        if (all_digits && number >= range.first_number && number <= range.last_number)
            return KeyFromCode(range.first_code + number - range.first_number);
    }
    return std::nullopt;
}

} // namespace eng
