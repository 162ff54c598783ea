/*
 * Turns cell texts into numbers, flags and lists without keeping any state. Each parser first sets
 * its result to zero or false and answers whether the text was accepted, so a refused cell leaves
 * that default behind. The whole-number parsers differ in the spaces and commas they take, then
 * share DigitsToInt for the range check. ParseFloat handles infinity and percentages itself and
 * leaves the rest to ParseNumber.
 */
#include "foundation/data/CSVCells.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace korvun::engine {

namespace {

// Compares with the ASCII digits directly, so no locale plays a part and bytes of multi-byte
// characters simply fail the test.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// The white space a number may carry around it: tab to carriage return and the blank.
bool IsNumberSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Narrows the view without copying. A text of nothing but spaces becomes empty, which the number
// parsers then refuse.
std::string_view TrimNumberSpace(std::string_view text)
{
    while (!text.empty() && IsNumberSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsNumberSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

/// Digits only, at least one, into an int32 with the sign applied; false on overflow.
bool DigitsToInt(std::string_view digits, bool negative, int32_t& value)
{
    if (digits.empty()) return false;
    int64_t magnitude = 0;
    for (char c : digits) {
        magnitude = magnitude * 10 + (c - '0');
        // Tested after every digit, so the 64-bit sum cannot overflow however long the text is.
        // One more than the int32 maximum passes here because 2147483648 is valid behind a minus.
        if (magnitude > int64_t { std::numeric_limits<int32_t>::max() } + 1) return false;
    }
    int64_t signed_value = negative ? -magnitude : magnitude;
    // Now that the sign is known, "-2147483648" is accepted and "2147483648" is refused.
    if (signed_value > std::numeric_limits<int32_t>::max() || signed_value < std::numeric_limits<int32_t>::min())
        return false;
    value = static_cast<int32_t>(signed_value);
    return true;
}

/// Strips a leading sign; answers whether it was a minus.
bool TakeSign(std::string_view& text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        bool negative = text.front() == '-';
        text.remove_prefix(1);
        return negative;
    }
    return false;
}

} // namespace

bool CSVCells::ParseInt(std::string_view text, int32_t& value)
{
    value = 0;
    bool negative = TakeSign(text);
    // The first character after the sign must be a digit, so an empty text, a lone sign, ",5" and
    // "+-5" are all refused.
    if (text.empty() || !IsDigit(text.front())) return false;
    std::string digits;
    for (char c : text) {
        // Commas are skipped without checking group sizes: "1,000" gives 1000, and "1,0" gives 10.
        if (IsDigit(c))
            digits.push_back(c);
        else if (c != ',')
            return false;
    }
    return DigitsToInt(digits, negative, value);
}

bool CSVCells::ParseIntPart(std::string_view text, int32_t& value)
{
    value = 0;
    // Trimming comes before the sign is taken, so " -5 " gives -5. In "- 5" the inner space
    // remains and is refused as a non-digit.
    text = TrimNumberSpace(text);
    bool negative = TakeSign(text);
    for (char c : text)
        if (!IsDigit(c)) return false;
    return DigitsToInt(text, negative, value);
}

bool CSVCells::ParseNumber(std::string_view text, float& value)
{
    value = 0;
    text = TrimNumberSpace(text);
    // Rebuild the number without group separators, checking the grammar on the way, then let from_chars
    // round it to the nearest float.
    std::string plain;
    // A plus is dropped rather than copied, since from_chars does not accept one in front of a
    // number.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        if (text.front() == '-') plain.push_back('-');
        text.remove_prefix(1);
    }
    size_t i = 0;
    bool any_digit = false;
    bool integer_digit = false;
    // A comma counts as a separator only once an integer digit was seen: "1,234.5" becomes
    // "1234.5", while ",5" stops here and is refused for having no digit.
    while (i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && integer_digit))) {
        if (text[i] != ',') {
            plain.push_back(text[i]);
            integer_digit = any_digit = true;
        }
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        plain.push_back('.');
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            plain.push_back(text[i]);
            any_digit = true;
            ++i;
        }
    }
    // One digit on either side of the point is enough, so ".5" and "5." pass but "." does not.
    if (!any_digit) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain.push_back(text[i++]);
        size_t exponent_start = i;
        while (i < text.size() && IsDigit(text[i]))
            plain.push_back(text[i++]);
        // An exponent mark needs digits behind it. Without this test from_chars would stop before
        // the "e" of "1e" and still report a number.
        if (i == exponent_start) return false;
    }
    // Whatever the grammar did not consume refuses the whole cell, as in "12abc", "1.2.3" or
    // "1.5,0".
    if (i != text.size()) return false;
    float parsed = 0;
    const char* begin = plain.data();
    const char* end = plain.data() + plain.size();
    auto [ptr, ec] = std::from_chars(begin, end, parsed, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large for a float reads as infinity, too small as zero, as spreadsheet tools treat them.
        bool negative = plain.front() == '-';
        size_t e = plain.find('e');
        bool tiny = e != std::string::npos && plain.size() > e + 1 && plain[e + 1] == '-';
        parsed = tiny ? (negative ? -0.0f : 0.0f)
                      : (negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity());
    } else if (ec != std::errc {} || ptr != end) {
        return false;
    }
    value = parsed;
    return true;
}

bool CSVCells::ParseFloat(std::string_view text, float& value)
{
    value = 0;
    // Compared untrimmed, so the word with spaces around it falls through to ParseNumber, which
    // refuses it.
    if (EqualsIgnoreCase(text, "infinity") || EqualsIgnoreCase(text, "-infinity")) {
        value
            = text.starts_with('-') ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    if (IsPercentage(text)) {
        float percent = 0;
        // ParseNumber trims what is left after the sign is cut off, so "12.5 %" reads like
        // "12.5%". The "%" itself must be the last character.
        if (!ParseNumber(text.substr(0, text.size() - 1), percent)) return false;
        value = percent * 0.01f;
        return true;
    }
    return ParseNumber(text, value);
}

bool CSVCells::ParseBool(std::string_view text, bool& value)
{
    value = false;
    std::string lower = Lower(text);
    std::string_view trimmed = TrimNumberSpace(lower);
    // Only these two words may have spaces around them; the lists below are compared with the
    // untrimmed text, so " true " is accepted and " on " is not.
    if (trimmed == "true" || trimmed == "false") {
        value = trimmed == "true";
        return true;
    }
    static constexpr std::array<std::string_view, 5> TRUE_WORDS { "on", "enabled", "1.0", "1", "yes" };
    static constexpr std::array<std::string_view, 7> FALSE_WORDS { "off", "disabled", "0.0", "0", "-1", "-1.0", "no" };
    for (std::string_view word : TRUE_WORDS)
        if (lower == word) {
            value = true;
            return true;
        }
    // The answer means that the word was recognised; value is already false from the start.
    for (std::string_view word : FALSE_WORDS)
        if (lower == word) return true;
    return false;
}

std::vector<std::string> CSVCells::Split(std::string_view text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // Runs one step past the last character so that the final part is closed without a trailing
    // separator. In "a, b" the comma closes "a", the space finds nothing since start, and the end
    // closes "b". An empty text gives an empty list.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',' || text[i] == ' ') {
            if (i > start) parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

std::string CSVCells::Lower(std::string_view text)
{
    std::string lower(text);
    // Changes only A to Z, so multi-byte UTF-8 characters pass through intact and the length stays
    // the same.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool CSVCells::EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    // Folds each pair of characters in place, under the same A to Z rule as Lower, without
    // building lowered copies.
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

} // namespace korvun::engine
