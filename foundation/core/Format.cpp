#include "foundation/core/Format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace korvun::engine {

namespace {

// en-GB number symbols: every number the game writes uses them, whatever the player's language.
constexpr char kDecimalMark = '.';
constexpr char kGroupSeparator = ',';
constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kInfinity = "\xE2\x88\x9E"; // U+221E

/// An exact decimal number: 0.digits x 10^point. digits has no leading or trailing zeros; empty is zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    bool IsZero() const { return digits.empty(); }
};

void Normalise(Decimal& number)
{
    size_t first = number.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        number.digits.clear();
        number.point = 0;
        return;
    }
    number.digits.erase(0, first);
    number.point -= static_cast<int>(first);
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
}

Decimal FromUnsigned(uint64_t magnitude, bool negative)
{
    Decimal number;
    number.negative = negative;
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    number.digits.assign(buffer, end);
    number.point = static_cast<int>(number.digits.size());
    Normalise(number);
    return number;
}

Decimal FromSigned(int64_t value)
{
    uint64_t magnitude = value < 0 ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return FromUnsigned(magnitude, value < 0);
}

/// Reads "d.ddddde+XX" as written by to_chars in scientific form.
Decimal FromScientific(std::string_view text, bool negative)
{
    Decimal number;
    number.negative = negative;
    size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') number.digits.push_back(c);
    int exponent = 0;
    std::string_view exponent_text = text.substr(e + 1);
    if (!exponent_text.empty() && exponent_text.front() == '+') exponent_text.remove_prefix(1);
    std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);
    number.point = exponent + 1;
    Normalise(number);
    return number;
}

/// The exact value of a finite double (every binary fraction has a finite decimal expansion).
Decimal ExactDecimal(double value)
{
    if (value == 0.0) return Decimal { std::signbit(value), {}, 0 };
    // value = mantissa x 2^exponent with an odd mantissa; its exact decimal form has about digits(mantissa) +
    // |exponent| x log10(5) (or log10(2) for a positive exponent) significant digits. Asking for just those keeps
    // this exact without printing the 767 digits a double could need.
    int binary_exponent = 0;
    double fraction = std::frexp(std::fabs(value), &binary_exponent);
    auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    int exponent = binary_exponent - 53;
    const int trailing = std::countr_zero(mantissa);
    mantissa >>= trailing;
    exponent += trailing;
    const int mantissa_digits = static_cast<int>(std::floor(std::log10(static_cast<double>(mantissa)))) + 1;
    const double digits_per_bit = exponent >= 0 ? 0.30103 : 0.69898;
    const int significant = mantissa_digits + static_cast<int>(std::ceil(std::abs(exponent) * digits_per_bit)) + 1;
    static thread_local std::string buffer(800, '\0');
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
        std::chars_format::scientific, std::min(significant, 767));
    return FromScientific(
        std::string_view(buffer.data(), static_cast<size_t>(end - buffer.data())), std::signbit(value));
}

/// The shortest decimal that reads back as the same value.
template <class F> Decimal ShortestDecimal(F value)
{
    if (value == F(0)) return Decimal { std::signbit(value), {}, 0 };
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return FromScientific(std::string_view(buffer, static_cast<size_t>(end - buffer)), std::signbit(value));
}

/// Keeps the first `keep` digits, rounding half away from zero on the exact digits that follow.
void RoundToDigits(Decimal& number, int keep)
{
    if (keep >= static_cast<int>(number.digits.size())) return;
    if (keep < 0) {
        number.digits.clear();
        number.point = 0;
        return;
    }
    bool round_up = number.digits[static_cast<size_t>(keep)] >= '5';
    number.digits.resize(static_cast<size_t>(keep));
    if (round_up) {
        int i = keep - 1;
        while (i >= 0 && number.digits[static_cast<size_t>(i)] == '9') {
            number.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++number.digits[static_cast<size_t>(i)];
        } else {
            number.digits.insert(number.digits.begin(), '1');
            ++number.point;
        }
    }
    Normalise(number);
}

void RoundToFraction(Decimal& number, int decimals)
{
    RoundToDigits(number, number.point + decimals);
}

/// The digit at `index` counted from the first significant digit (zeros outside the stored digits).
char DigitAt(const Decimal& number, int index)
{
    if (index < 0 || index >= static_cast<int>(number.digits.size())) return '0';
    return number.digits[static_cast<size_t>(index)];
}

std::string IntegerDigits(const Decimal& number)
{
    std::string digits;
    for (int i = 0; i < number.point; ++i)
        digits.push_back(DigitAt(number, i));
    return digits;
}

std::string FractionDigits(const Decimal& number, int decimals)
{
    std::string digits;
    for (int i = 0; i < decimals; ++i)
        digits.push_back(DigitAt(number, number.point + i));
    return digits;
}

void AppendGrouped(std::string& out, std::string_view digits)
{
    for (size_t i = 0; i < digits.size(); ++i) {
        out.push_back(digits[i]);
        size_t remaining = digits.size() - 1 - i;
        if (remaining > 0 && remaining % 3 == 0) out.push_back(kGroupSeparator);
    }
}

/// F, N and P: the rounded number with `decimals` decimals. A number that rounds to zero shows no sign.
std::string FixedPoint(Decimal number, int decimals, bool grouped)
{
    RoundToFraction(number, decimals);
    std::string out;
    if (number.negative && !number.IsZero()) out.push_back('-');
    std::string integer = IntegerDigits(number);
    if (integer.empty()) integer = "0";
    if (grouped)
        AppendGrouped(out, integer);
    else
        out += integer;
    if (decimals > 0) {
        out.push_back(kDecimalMark);
        out += FractionDigits(number, decimals);
    }
    return out;
}

std::string ExponentText(int exponent, int min_digits, bool always_sign)
{
    std::string out;
    if (exponent < 0)
        out.push_back('-');
    else if (always_sign)
        out.push_back('+');
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < min_digits) out.append(static_cast<size_t>(min_digits) - digits.size(), '0');
    return out + digits;
}

/// "d.dddE+ddd" with `decimals` digits after the point.
std::string Scientific(Decimal number, int decimals, char e, int exponent_digits)
{
    RoundToDigits(number, decimals + 1);
    std::string out;
    if (number.negative && !number.IsZero()) out.push_back('-');
    out.push_back(DigitAt(number, 0));
    if (decimals > 0) {
        out.push_back(kDecimalMark);
        for (int i = 1; i <= decimals; ++i)
            out.push_back(DigitAt(number, i));
    }
    out.push_back(e);
    out += ExponentText(number.IsZero() ? 0 : number.point - 1, exponent_digits, true);
    return out;
}

/// The general form of an already rounded number: plain digits unless the exponent reaches `sci_from` or
/// falls below -4, then "d.ddE+XX".
std::string General(const Decimal& number, int sci_from, char e)
{
    std::string out;
    if (number.negative && !number.IsZero()) out.push_back('-');
    if (number.IsZero()) return out + "0";
    int exponent = number.point - 1;
    int count = static_cast<int>(number.digits.size());
    if (exponent >= sci_from || exponent < -4) {
        out.push_back(number.digits[0]);
        if (count > 1) {
            out.push_back(kDecimalMark);
            out.append(number.digits, 1);
        }
        out.push_back(e);
        out += ExponentText(exponent, 2, true);
        return out;
    }
    std::string integer = IntegerDigits(number);
    out += integer.empty() ? "0" : integer;
    if (count > number.point) {
        out.push_back(kDecimalMark);
        for (int i = number.point; i < count; ++i)
            out.push_back(DigitAt(number, i));
    }
    return out;
}

struct StandardSpecifier {
    char letter = 0;
    std::optional<int> precision;
};

/// "F2", "N", "D4": a letter and up to two digits. Anything else is a custom picture.
std::optional<StandardSpecifier> ParseStandard(std::string_view spec)
{
    if (spec.empty() || !((spec[0] >= 'A' && spec[0] <= 'Z') || (spec[0] >= 'a' && spec[0] <= 'z')))
        return std::nullopt;
    std::string_view digits = spec.substr(1);
    if (digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    StandardSpecifier standard { spec[0], std::nullopt };
    if (!digits.empty()) {
        int precision = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), precision);
        standard.precision = precision;
    }
    return standard;
}

[[noreturn]] void ThrowBadSpecifier(std::string_view spec, std::string_view kind)
{
    throw FormatError("Format specifier '" + std::string(spec) + "' does not apply to " + std::string(kind) + ".");
}

std::string Hex(uint64_t bits, int min_digits, bool upper)
{
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
    std::string digits(buffer, end);
    if (upper)
        std::transform(digits.begin(), digits.end(), digits.begin(),
            [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; });
    if (static_cast<int>(digits.size()) < min_digits)
        digits.insert(0, static_cast<size_t>(min_digits) - digits.size(), '0');
    return digits;
}

// ---- Custom pictures ("0.000", "#,##0", "+0;-#", "0.0E0", "00.", "0%") ----

/// Splits a picture at its unquoted ';' into at most three sections.
std::vector<std::string_view> SplitSections(std::string_view picture)
{
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < picture.size(); ++i) {
        char c = picture[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';' && sections.size() < 2) {
            sections.push_back(picture.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(picture.substr(start));
    return sections;
}

struct Picture {
    int integer_placeholders = 0;
    int min_integer_digits = 0; ///< Placeholders from the first '0' up to the point.
    int decimal_placeholders = 0;
    int min_decimals = 0; ///< Up to the last '0' after the point.
    bool grouped = false;
    int scale_thousands = 0;
    int percent = 0;
    int permille = 0;
    bool scientific = false;
    bool exponent_always_signed = false;
    int exponent_digits = 0;
};

Picture AnalysePicture(std::string_view section)
{
    Picture picture;
    bool after_point = false;
    bool seen_zero = false;
    int pending_commas = 0; // commas after the last integer placeholder: each scales by 1000
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            size_t close = section.find(c, i + 1);
            i = close == std::string_view::npos ? section.size() : close;
        } else if (c == '0' || c == '#') {
            if (after_point) {
                ++picture.decimal_placeholders;
                if (c == '0') picture.min_decimals = picture.decimal_placeholders;
            } else {
                if (pending_commas > 0 && picture.integer_placeholders > 0) picture.grouped = true;
                pending_commas = 0;
                ++picture.integer_placeholders;
                if (c == '0') seen_zero = true;
                if (seen_zero) ++picture.min_integer_digits;
            }
        } else if (c == ',' && !after_point) {
            ++pending_commas;
        } else if (c == '.' && !after_point) {
            after_point = true;
            picture.scale_thousands += pending_commas;
            pending_commas = 0;
        } else if (c == '%') {
            ++picture.percent;
        } else if (section.substr(i, 3) == "\xE2\x80\xB0") { // U+2030 per mille
            ++picture.permille;
            i += 2;
        } else if ((c == 'E' || c == 'e') && !picture.scientific) {
            size_t j = i + 1;
            bool sign = false;
            if (j < section.size() && (section[j] == '+' || section[j] == '-')) {
                sign = section[j] == '+';
                ++j;
            }
            size_t zeros = j;
            while (zeros < section.size() && section[zeros] == '0')
                ++zeros;
            if (zeros > j) {
                picture.scientific = true;
                picture.exponent_always_signed = sign;
                picture.exponent_digits = static_cast<int>(zeros - j);
                i = zeros - 1;
            }
        }
    }
    if (!after_point) picture.scale_thousands += pending_commas;
    return picture;
}

std::string ApplyPicture(std::string_view section, Decimal number, bool write_sign)
{
    Picture picture = AnalysePicture(section);
    if (!number.IsZero()) {
        number.point += 2 * picture.percent + 3 * picture.permille - 3 * picture.scale_thousands;
    }
    int exponent = 0;
    if (picture.scientific && !number.IsZero()) {
        int leading = std::max(picture.integer_placeholders, 1);
        exponent = number.point - leading;
        number.point = leading;
    }
    RoundToFraction(number, picture.decimal_placeholders);
    if (picture.scientific && !number.IsZero() && number.point > std::max(picture.integer_placeholders, 1)) {
        // Rounding carried into a new digit (9.99 -> 10.0): shift it back into the mantissa.
        ++exponent;
        --number.point;
    }

    std::string integer = IntegerDigits(number);
    if (static_cast<int>(integer.size()) < picture.min_integer_digits)
        integer.insert(0, static_cast<size_t>(picture.min_integer_digits) - integer.size(), '0');
    std::string fraction = FractionDigits(number, picture.decimal_placeholders);
    while (static_cast<int>(fraction.size()) > picture.min_decimals && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();

    std::string out;
    if (write_sign && number.negative && !number.IsZero()) out.push_back('-');
    int integer_seen = 0; // integer placeholders passed so far
    int fraction_seen = 0;
    bool after_point = false;
    bool exponent_done = false;
    auto emit_integer_digit = [&](int digit_index) {
        // digit_index counts from the left of `integer`; separators follow the en-GB groups of three.
        out.push_back(integer[static_cast<size_t>(digit_index)]);
        size_t remaining = integer.size() - 1 - static_cast<size_t>(digit_index);
        if (picture.grouped && remaining > 0 && remaining % 3 == 0) out.push_back(kGroupSeparator);
    };
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '\\') {
            if (i + 1 < section.size()) out.push_back(section[++i]);
        } else if (c == '\'' || c == '"') {
            size_t close = section.find(c, i + 1);
            size_t stop = close == std::string_view::npos ? section.size() : close;
            out.append(section.substr(i + 1, stop - i - 1));
            i = stop;
        } else if (c == '0' || c == '#') {
            if (after_point) {
                if (fraction_seen < static_cast<int>(fraction.size()))
                    out.push_back(fraction[static_cast<size_t>(fraction_seen)]);
                ++fraction_seen;
            } else {
                int remaining_placeholders = picture.integer_placeholders - integer_seen;
                int first_index = static_cast<int>(integer.size()) - remaining_placeholders;
                if (integer_seen == 0)
                    for (int d = 0; d < first_index; ++d)
                        emit_integer_digit(d); // digits beyond the placeholders go with the first one
                if (first_index >= 0) emit_integer_digit(first_index);
                ++integer_seen;
            }
        } else if (c == '.' && !after_point) {
            after_point = true;
            if (!fraction.empty()) out.push_back(kDecimalMark);
        } else if (c == ',' && !after_point) {
            // grouping or scaling, already applied
        } else if ((c == 'E' || c == 'e') && picture.scientific && !exponent_done) {
            size_t j = i + 1;
            if (j < section.size() && (section[j] == '+' || section[j] == '-')) ++j;
            while (j < section.size() && section[j] == '0')
                ++j;
            out.push_back(c);
            out += ExponentText(exponent, picture.exponent_digits, picture.exponent_always_signed);
            exponent_done = true;
            i = j - 1;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string CustomNumber(std::string_view spec, const Decimal& number)
{
    std::vector<std::string_view> sections = SplitSections(spec);
    if (sections.size() == 1) return ApplyPicture(sections[0], number, true);
    Decimal magnitude = number;
    magnitude.negative = false;
    if (number.IsZero() && sections.size() == 3) return ApplyPicture(sections[2], magnitude, false);
    if (number.negative && !number.IsZero()) {
        if (sections[1].empty()) return ApplyPicture(sections[0], number, true);
        return ApplyPicture(sections[1], magnitude, false);
    }
    return ApplyPicture(sections[0], magnitude, false);
}

std::string FormatNumber(const Decimal& number, std::string_view spec, bool integer_source)
{
    std::optional<StandardSpecifier> standard = ParseStandard(spec);
    if (!standard) return CustomNumber(spec, number);
    char letter = standard->letter;
    switch (letter) {
    case 'F':
    case 'f':
        return FixedPoint(number, standard->precision.value_or(2), false);
    case 'N':
    case 'n':
        return FixedPoint(number, standard->precision.value_or(2), true);
    case 'P':
    case 'p': {
        Decimal percent = number;
        if (!percent.IsZero()) percent.point += 2;
        return FixedPoint(percent, standard->precision.value_or(2), true) + "%";
    }
    case 'E':
    case 'e':
        return Scientific(number, standard->precision.value_or(6), letter, 3);
    default:
        ThrowBadSpecifier(spec, integer_source ? "an integer" : "a number");
    }
}

std::string FormatWholeNumber(const Decimal& number, uint64_t bits, std::string_view spec)
{
    if (spec.empty()) return General(number, std::numeric_limits<int>::max(), 'E');
    std::optional<StandardSpecifier> standard = ParseStandard(spec);
    if (!standard) return CustomNumber(spec, number);
    char letter = standard->letter;
    switch (letter) {
    case 'D':
    case 'd': {
        std::string digits = IntegerDigits(number);
        int width = standard->precision.value_or(0);
        if (static_cast<int>(digits.size()) < width) digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
        if (digits.empty()) digits = "0";
        return (number.negative && !number.IsZero() ? "-" : "") + digits;
    }
    case 'X':
    case 'x':
        return Hex(bits, standard->precision.value_or(0), letter == 'X');
    case 'G':
    case 'g': {
        Decimal rounded = number;
        int precision = standard->precision.value_or(0);
        if (precision > 0) RoundToDigits(rounded, precision);
        return General(rounded, precision > 0 ? precision : std::numeric_limits<int>::max(), letter == 'G' ? 'E' : 'e');
    }
    default:
        return FormatNumber(number, spec, true);
    }
}

template <class F> std::string FormatFloating(F value, std::string_view spec)
{
    if (std::isnan(value)) return std::string(kNaN);
    if (std::isinf(value)) return (value < 0 ? "-" : "") + std::string(kInfinity);
    constexpr int kSciFrom = std::is_same_v<F, float> ? 7 : 15;
    std::optional<StandardSpecifier> standard = ParseStandard(spec);
    if (spec.empty() || (standard && (standard->letter == 'R' || standard->letter == 'r')))
        return General(ShortestDecimal(value), kSciFrom, 'E');
    if (standard && (standard->letter == 'G' || standard->letter == 'g')) {
        int precision = standard->precision.value_or(0);
        char e = standard->letter == 'G' ? 'E' : 'e';
        if (precision == 0) return General(ShortestDecimal(value), kSciFrom, e);
        Decimal rounded = ExactDecimal(static_cast<double>(value));
        RoundToDigits(rounded, precision);
        return General(rounded, precision, e);
    }
    if (standard
        && (standard->letter == 'D' || standard->letter == 'd' || standard->letter == 'X' || standard->letter == 'x'))
        ThrowBadSpecifier(spec, "a fractional number");
    return FormatNumber(ExactDecimal(static_cast<double>(value)), spec, false);
}

/// Counts UTF-8 code points, the characters a width pads to.
size_t CharacterCount(std::string_view text)
{
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

std::string FormatValue(const FormatArg& value, std::string_view specifier)
{
    auto whole_number = [&](const Decimal& number, uint64_t bits) {
        if (specifier.empty()) return FormatWholeNumber(number, bits, specifier);
        std::optional<StandardSpecifier> standard = ParseStandard(specifier);
        if (standard && std::string_view("DdXxGg").find(standard->letter) != std::string_view::npos)
            return FormatWholeNumber(number, bits, specifier);
        return FormatNumber(number, specifier, true);
    };
    switch (value.kind()) {
    case FormatArg::Kind::Bool:
        return value.AsBool() ? "True" : "False";
    case FormatArg::Kind::Signed:
        return whole_number(FromSigned(value.AsSigned()), static_cast<uint64_t>(value.AsSigned()));
    case FormatArg::Kind::Unsigned:
        return whole_number(FromUnsigned(value.AsUnsigned(), false), value.AsUnsigned());
    case FormatArg::Kind::Float:
        return FormatFloating(static_cast<float>(value.AsDouble()), specifier);
    case FormatArg::Kind::Double:
        return FormatFloating(value.AsDouble(), specifier);
    case FormatArg::Kind::Text:
        break;
    }
    return value.AsText();
}

std::string FormatWithArgs(std::string_view format, FormatArgs args)
{
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    size_t i = 0;
    const size_t n = format.size();
    while (i < n) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            throw FormatError(
                "Input string was not in a correct format: unmatched '}' at position " + std::to_string(i) + ".");
        }
        if (c != '{') {
            // The text up to the next brace goes in whole: most of a text is such runs.
            size_t brace = i;
            while (brace < n && format[brace] != '{' && format[brace] != '}')
                ++brace;
            out.append(format.substr(i, brace - i));
            i = brace;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        const size_t open = i++;
        auto fail = [&](std::string_view why) {
            throw FormatError("Input string was not in a correct format: " + std::string(why)
                + " in the placeholder at position " + std::to_string(open) + ".");
        };
        size_t index = 0;
        size_t index_digits = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + static_cast<size_t>(format[i] - '0');
            if (index > 1000000) fail("an argument number too large");
            ++i;
            ++index_digits;
        }
        if (index_digits == 0) fail("no argument number");
        while (i < n && format[i] == ' ')
            ++i;
        int width = 0;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ')
                ++i;
            bool left = false;
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            size_t width_digits = 0;
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                width = width * 10 + (format[i] - '0');
                if (width > 100000) fail("a width too large");
                ++i;
                ++width_digits;
            }
            if (width_digits == 0) fail("no width");
            if (left) width = -width;
            while (i < n && format[i] == ' ')
                ++i;
        }
        std::string_view spec;
        if (i < n && format[i] == ':') {
            size_t start = ++i;
            while (i < n && format[i] != '}') {
                if (format[i] == '{') fail("a '{' inside the format specifier");
                ++i;
            }
            spec = format.substr(start, i - start);
        }
        if (i >= n || format[i] != '}') fail("no closing '}'");
        ++i;
        if (index >= args.size())
            throw FormatError("Index (zero based) must be greater than or equal to zero and less than the size of the "
                              "argument list: placeholder {"
                + std::to_string(index) + "} with " + std::to_string(args.size()) + " argument(s).");
        std::string text = FormatValue(args[index], spec);
        size_t length = CharacterCount(text);
        size_t pad = static_cast<size_t>(width < 0 ? -width : width);
        if (pad > length) {
            if (width > 0) out.append(pad - length, ' ');
            out += text;
            if (width < 0) out.append(pad - length, ' ');
        } else {
            out += text;
        }
    }
    return out;
}

} // namespace korvun::engine
