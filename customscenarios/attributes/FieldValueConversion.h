#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {
class FieldEntry;
}

namespace com::korvunworks::foundation::field_values {

// Attributes hold their values in one type (int32, float, text) while the fields they describe may be of any
// plain kind: a flag kept as an integer, an integer limit on a float field, an enumeration behind a dropdown.
// These convert between the two and throw std::invalid_argument or std::out_of_range, with a message naming
// the field, when the value cannot be held by the field.

/// Writes a whole number: a flag field takes "not zero", a real field the number, a text field its digits.
void WriteInteger(const eng::FieldEntry& field, int64_t value);
/// Writes a real number; integer and enumeration fields take it rounded to the nearest whole number.
void WriteReal(const eng::FieldEntry& field, double value);
/// Writes a flag: integer fields take 0 or 1.
void WriteBool(const eng::FieldEntry& field, bool value);
/// Writes a text; number fields take the number it spells.
void WriteText(const eng::FieldEntry& field, std::string value);

/// A field's value as an int32.
struct Int32Reading {
    int32_t value = 0;
    bool saturated = false; ///< The field held more than an int32 can: value is the nearest int32.
};
/// The value as a whole number (reals rounded to the nearest), saturated to the int32 range so that a
/// value far out of range is clamped like any other rather than refused.
Int32Reading ReadInt32Saturated(const eng::FieldEntry& field);
/// The value as a float32.
float ReadFloat(const eng::FieldEntry& field);
/// The number a field of a number kind (flags and enumerations included) holds; none for other kinds.
std::optional<double> ReadNumber(const eng::FieldEntry& field);
/// The value as text, for the kinds that have one; none for records, lists and the other structured kinds.
std::optional<std::string> ReadAsText(const eng::FieldEntry& field);

/// The number of characters (UTF-8 code points) of a text; a stray byte of a broken sequence counts as one.
int32_t CharacterCount(std::string_view text);
/// The first `count` characters of a text, never cutting a character in half.
std::string FirstCharacters(std::string_view text, int32_t count);

} // namespace com::korvunworks::foundation::field_values
