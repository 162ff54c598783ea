#include "apps/korvun-sim/SummaryText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace korvun::sim {

namespace {

/// From here on the library writes a whole number with an exponent ("1e+15").
constexpr double kWholeNumbersWrittenPlain = 1e15;

} // namespace

void AppendJsonNumber(std::string& text, double value)
{
    if (!std::isfinite(value)) {
        text += "null";
        return;
    }
    std::array<char, 64> digits {};
    char* end = digits.data();
    // Most of a series' values are whole (its turns, its counts): below 10^15 the library writes a whole number as
    // its digits and ".0", which an integer's conversion gives at a fraction of the general one's cost.
    if (const double magnitude = std::abs(value);
        magnitude < kWholeNumbersWrittenPlain && std::trunc(magnitude) == magnitude) {
        if (std::signbit(value)) *end++ = '-';
        end = std::to_chars(end, digits.data() + digits.size(), static_cast<int64_t>(magnitude)).ptr;
        *end++ = '.';
        *end++ = '0';
    } else {
        // The library's own conversion, so the digits are the ones its dump would write.
        end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
    }
    text.append(digits.data(), static_cast<size_t>(end - digits.data()));
}

void JsonNumberSeries::Append(std::string& text, double value)
{
    // Bits, not values: 0.0 and -0.0 compare equal and read differently.
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    if (bits != m_lastBits) {
        m_lastBits = bits;
        m_lastText.clear();
        AppendJsonNumber(m_lastText, value);
    }
    text += m_lastText;
}

void AppendJsonInteger(std::string& text, int64_t value)
{
    std::array<char, 24> digits {};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    text.append(digits.data(), static_cast<size_t>(end - digits.data()));
}

void AppendJsonText(std::string& text, std::string_view value)
{
    // A plain text (printable ASCII, no quote or backslash: the game's idents) reads in the library's dump as it
    // is, quoted; any other takes the dump itself, which escapes it and refuses what is not UTF-8.
    const bool plain
        = std::all_of(value.begin(), value.end(), [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; });
    if (!plain) {
        text += nlohmann::ordered_json(value).dump();
        return;
    }
    text += '"';
    text += value;
    text += '"';
}

std::string JsonTextWith(const nlohmann::ordered_json& object, std::span<const WrittenMember> written)
{
    if (!object.is_object()) return object.dump();
    std::string text = "{";
    bool first = true;
    for (const auto& [name, value] : object.items()) {
        if (!first) text += ',';
        first = false;
        AppendJsonText(text, name);
        text += ':';
        const WrittenMember* own = nullptr;
        for (const WrittenMember& member : written)
            if (member.first == name) own = &member;
        if (own != nullptr)
            text += own->second;
        else
            text += value.dump();
    }
    text += '}';
    return text;
}

} // namespace korvun::sim
