/*
 * Converts between reflected fields and the plain types around them: whole numbers, reals, flags
 * and text. The writers switch on the field's type, store the value and then call Written(); a
 * refused value throws before anything is stored. WriteReal, WriteBool and WriteText convert their
 * input and pass whole-number kinds on to WriteInteger, which checks the range. The numeric
 * readers try WholeOf before going through a double, so integers stay exact as long as possible.
 * The last functions count and cut UTF-8 text by code point.
 */
#include "customscenarios/attributes/FieldValueConversion.h"

#include "eng/core/Fields.h"
#include "foundation/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace com::korvunworks::foundation::field_values {

namespace {

using eng::FieldEntry;
using eng::FieldType;

// Reports a kind or text that admits no conversion, as invalid_argument; a number that merely does
// not fit is reported as out_of_range instead.
[[noreturn]] void ThrowCannotHold(const FieldEntry& field, std::string_view what)
{
    throw std::invalid_argument(
        "Cannot convert " + std::string(what) + " to the " + field.TypeName() + " field '" + field.Name() + "'");
}

[[noreturn]] void ThrowOutOfRange(const FieldEntry& field, const std::string& value)
{
    throw std::out_of_range(
        "Value " + value + " is out of range for the " + field.TypeName() + " field '" + field.Name() + "'");
}

// Compares in 64 bits before narrowing, so 300 for a uint8 field throws instead of being stored as
// 44. Written() is left to WriteInteger.
template <class I> void StoreInteger(const FieldEntry& field, int64_t value)
{
    if constexpr (std::is_unsigned_v<I>) {
        if (value < 0 || static_cast<uint64_t>(value) > std::numeric_limits<I>::max())
            ThrowOutOfRange(field, std::to_string(value));
    } else {
        if (value < std::numeric_limits<I>::min() || value > std::numeric_limits<I>::max())
            ThrowOutOfRange(field, std::to_string(value));
    }
    field.Value<I>() = static_cast<I>(value);
}

/// A real rounded to the nearest whole number (halves to even), refused when it has none.
int64_t RoundedToWhole(const FieldEntry& field, double value)
{
    // 2^63 is exactly representable; anything at or beyond it cannot be an int64.
    constexpr double kLimit = 9223372036854775808.0;
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. NaN and the infinities come
    // through unchanged, for the isfinite test to catch.
    const double rounded = std::nearbyint(value);
    // The two ends differ because -2^63 is a valid int64 and 2^63 is not. The test must come
    // before the cast, which is undefined for a double outside that range.
    if (!std::isfinite(rounded) || rounded >= kLimit || rounded < -kLimit)
        ThrowOutOfRange(field, korvun::engine::Format("{0}", value));
    return static_cast<int64_t>(rounded);
}

// The whole text must be a decimal number that an int64 holds: "12" gives 12, while "12a", " 12",
// "+12" and "1.0" give none.
std::optional<int64_t> ParseWhole(std::string_view text)
{
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Like ParseWhole, allows no leading space or trailing characters. It also accepts "1e3", "inf"
// and "nan", so a caller that needs a finite number has to test for that itself.
std::optional<double> ParseReal(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

/// Whether a field keeps a whole number (enumerations included; flags are written apart).
bool IsWholeKind(FieldType type)
{
    switch (type) {
    case FieldType::UInt8:
    case FieldType::Int16:
    case FieldType::Int32:
    case FieldType::Int64:
    case FieldType::UInt64:
    case FieldType::UInt32:
    case FieldType::Enum:
        return true;
    default:
        return false;
    }
}

/// The value of a field that keeps a whole number an int64 holds (flags as 0 and 1); none for other kinds,
/// uint64 included.
std::optional<int64_t> WholeOf(const FieldEntry& field)
{
    switch (field.Type()) {
    case FieldType::Bool:
        return field.Value<bool>() ? 1 : 0;
    case FieldType::UInt8:
        return field.Value<uint8_t>();
    case FieldType::Int16:
        return field.Value<int16_t>();
    case FieldType::Int32:
        return field.Value<int32_t>();
    case FieldType::Int64:
        return field.Value<int64_t>();
    case FieldType::UInt32:
        return field.Value<uint32_t>();
    case FieldType::Enum:
        return field.EnumValue();
    // uint64 ends up here because its upper half would turn negative as an int64; callers treat
    // that type separately.
    default:
        return std::nullopt;
    }
}

/// The value of a number field, as a real (exact for every whole number up to 2^53).
double NumberOf(const FieldEntry& field)
{
    // Above 2^53 neighbouring integers merge: 9007199254740993 becomes 9007199254740992.
    if (std::optional<int64_t> whole = WholeOf(field)) return static_cast<double>(*whole);
    switch (field.Type()) {
    case FieldType::UInt64:
        return static_cast<double>(field.Value<uint64_t>());
    case FieldType::Float:
        return field.Value<float>();
    case FieldType::Double:
        return field.Value<double>();
    case FieldType::String: {
        const std::string& text = field.Value<std::string>();
        if (std::optional<double> parsed = ParseReal(text)) return *parsed;
        throw std::invalid_argument("The text '" + text + "' of field '" + field.Name() + "' is not a number");
    }
    default:
        throw std::invalid_argument("The " + field.TypeName() + " field '" + field.Name() + "' holds no number");
    }
}

} // namespace

std::optional<double> ReadNumber(const FieldEntry& field)
{
    // Text is turned away before NumberOf can parse it: a string field holding "5" gives none
    // here, yet 5 through ReadFloat.
    if (field.Type() == FieldType::String) return std::nullopt;
    try {
        return NumberOf(field);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

// Throws out_of_range when the field's type cannot hold the number and invalid_argument when its
// kind takes no numbers; either way the field keeps its old value.
void WriteInteger(const FieldEntry& field, int64_t value)
{
    switch (field.Type()) {
    case FieldType::Bool:
        field.Value<bool>() = value != 0;
        break;
    case FieldType::UInt8:
        StoreInteger<uint8_t>(field, value);
        break;
    case FieldType::Int16:
        StoreInteger<int16_t>(field, value);
        break;
    case FieldType::Int32:
        StoreInteger<int32_t>(field, value);
        break;
    case FieldType::Int64:
        field.Value<int64_t>() = value;
        break;
    case FieldType::UInt64:
        if (value < 0) ThrowOutOfRange(field, std::to_string(value));
        field.Value<uint64_t>() = static_cast<uint64_t>(value);
        break;
    case FieldType::UInt32:
        StoreInteger<uint32_t>(field, value);
        break;
    // Every int64 lies within a float's range, so nothing is refused, but past 2^24 digits are
    // lost: 16777217 is stored as 16777216.
    case FieldType::Float:
        field.Value<float>() = static_cast<float>(value);
        break;
    case FieldType::Double:
        field.Value<double>() = static_cast<double>(value);
        break;
    case FieldType::String:
        field.Value<std::string>() = std::to_string(value);
        break;
    case FieldType::Enum:
        if (!field.EnumCanHold(value)) ThrowOutOfRange(field, std::to_string(value));
        field.SetEnumValue(value);
        break;
    default:
        ThrowCannotHold(field, "the number " + std::to_string(value));
    }
    // Cases that stored a value break out to this single call; the refusing ones have already
    // thrown.
    field.Written();
}

// Each case that stores a value calls Written() itself, because the whole-number branch leaves
// that to WriteInteger and a shared call at the end would repeat it.
void WriteReal(const FieldEntry& field, double value)
{
    switch (field.Type()) {
    case FieldType::Float:
        field.Value<float>() = static_cast<float>(value);
        field.Written();
        return;
    case FieldType::Double:
        field.Value<double>() = value;
        field.Written();
        return;
    case FieldType::String:
        field.Value<std::string>() = korvun::engine::Format("{0}", value);
        field.Written();
        return;
    case FieldType::Bool:
        // NaN compares unequal to 0.0 and would otherwise be stored as true.
        if (std::isnan(value)) ThrowCannotHold(field, "NaN");
        field.Value<bool>() = value != 0.0;
        field.Written();
        return;
    default:
        // Rounds first and checks the range second: 2.5 goes into an int32 field as 2, while 300.2
        // for a uint8 field becomes 300 and throws. Passing through int64 means a uint64 field
        // takes reals only below 2^63.
        if (IsWholeKind(field.Type())) return WriteInteger(field, RoundedToWhole(field, value));
        ThrowCannotHold(field, "the number " + korvun::engine::Format("{0}", value));
    }
}

void WriteBool(const FieldEntry& field, bool value)
{
    // WriteInteger would store "1" or "0" in a text field; these words match what ReadAsText gives
    // for a flag and what WriteText accepts for one.
    if (field.Type() == FieldType::String) {
        field.Value<std::string>() = value ? "True" : "False";
        field.Written();
        return;
    }
    WriteInteger(field, value ? 1 : 0);
}

void WriteText(const FieldEntry& field, std::string value)
{
    switch (field.Type()) {
    case FieldType::String:
        field.Value<std::string>() = std::move(value);
        field.Written();
        return;
    case FieldType::Bool:
        // Only these four spellings count; "TRUE", "1" and an empty text are refused.
        if (value == "True" || value == "true") return WriteBool(field, true);
        if (value == "False" || value == "false") return WriteBool(field, false);
        // ThrowCannotHold does not return, so control cannot fall into the real-number case.
        ThrowCannotHold(field, "the text '" + value + "'");
    case FieldType::Float:
    case FieldType::Double:
        if (std::optional<double> real = ParseReal(value)) return WriteReal(field, *real);
        ThrowCannotHold(field, "the text '" + value + "'");
    default:
        // Whole kinds need plain digits: "1.0" is refused here, although WriteReal would take the
        // number 1.0. An enumeration takes its number, not its name.
        if (IsWholeKind(field.Type()))
            if (std::optional<int64_t> whole = ParseWhole(value)) return WriteInteger(field, *whole);
        ThrowCannotHold(field, "the text '" + value + "'");
    }
}

// The second member tells whether clamping changed the number: an int64 field holding 3000000000
// reads as 2147483647 and true. Rounding alone does not set it, so 2.5 reads as 2 and false.
Int32Reading ReadInt32Saturated(const FieldEntry& field)
{
    static constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    static constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    const auto saturate = [](int64_t value) {
        const int64_t clamped = std::clamp(value, kMin, kMax);
        return Int32Reading { static_cast<int32_t>(clamped), clamped != value };
    };
    // Compared as unsigned, since WholeOf gives nothing for this type and NumberOf would pass it
    // through a double.
    if (field.Type() == FieldType::UInt64) {
        const uint64_t value = field.Value<uint64_t>();
        if (value > static_cast<uint64_t>(kMax)) return { static_cast<int32_t>(kMax), true };
        return { static_cast<int32_t>(value), false };
    }
    if (std::optional<int64_t> whole = WholeOf(field)) return saturate(*whole);
    const double value = NumberOf(field);
    // NaN compares false with both limits, so clamp would let it through to an undefined cast.
    if (std::isnan(value)) ThrowCannotHold(field, "NaN");
    const double rounded = std::nearbyint(value);
    // Both int32 limits are exact as doubles, so the cast below stays in range; an infinity ends
    // at a limit with the flag set.
    const double clamped = std::clamp(rounded, static_cast<double>(kMin), static_cast<double>(kMax));
    return { static_cast<int32_t>(clamped), clamped != rounded };
}

// Text fields are parsed, so "1.5" reads as 1.5; a field without a number makes NumberOf throw
// invalid_argument.
float ReadFloat(const FieldEntry& field)
{
    if (field.Type() == FieldType::Float) return field.Value<float>();
    return static_cast<float>(NumberOf(field));
}

std::optional<std::string> ReadAsText(const FieldEntry& field)
{
    switch (field.Type()) {
    case FieldType::String:
        return field.Value<std::string>();
    case FieldType::Bool:
        return std::string(field.Value<bool>() ? "True" : "False");
    case FieldType::Float:
        // Formatted as a float, because 0.1f widened to a double is about 0.100000001490116.
        return korvun::engine::Format("{0}", field.Value<float>());
    case FieldType::Double:
        return korvun::engine::Format("{0}", field.Value<double>());
    case FieldType::UInt64:
        return std::to_string(field.Value<uint64_t>());
    case FieldType::Enum:
        // A value without a name, or an enumeration without a name table, falls back to its
        // number.
        if (const eng::EnumInfo* names = field.EnumNames())
            if (std::optional<std::string_view> name = names->NameOf(field.EnumValue())) return std::string(*name);
        return std::to_string(field.EnumValue());
    default:
        if (std::optional<int64_t> whole = WholeOf(field)) return std::to_string(*whole);
        return std::nullopt;
    }
}

namespace {

/// The length of the UTF-8 sequence a lead byte starts; 1 for a byte that starts none, so broken text
/// still advances one byte at a time.
size_t SequenceLength(std::string_view text, size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 1;
    // Leads C2 to DF start two bytes, E0 to EF three and F0 to F4 four; ASCII, stray continuation
    // bytes and the remaining values keep length 1.
    if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else if (lead >= 0xE0)
        length = lead <= 0xEF ? 3 : 1;
    else if (lead >= 0xC2)
        length = 2;
    // A sequence cut off by the end of the text counts as one byte, which also keeps the loop
    // below within bounds.
    if (at + length > text.size()) return 1;
    // Continuation bytes have 10 as their top bits. In E2 82 41 the third byte fails, so the lead
    // counts alone and the next call starts at 82.
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
    return length;
}

} // namespace

// "é€" is five bytes and counts as 2; each broken byte counts as one character.
int32_t CharacterCount(std::string_view text)
{
    int32_t count = 0;
    for (size_t at = 0; at < text.size(); at += SequenceLength(text, at))
        ++count;
    return count;
}

// Steps exactly as CharacterCount does, so the cut never splits a sequence: one character of "é€"
// is its first two bytes. A count of zero or less gives an empty text, and one past the end gives
// the whole text.
std::string FirstCharacters(std::string_view text, int32_t count)
{
    size_t at = 0;
    for (int32_t taken = 0; taken < count && at < text.size(); ++taken)
        at += SequenceLength(text, at);
    return std::string(text.substr(0, at));
}

} // namespace com::korvunworks::foundation::field_values
