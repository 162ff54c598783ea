/*
 * Turns text into colors and derives new colors from given ones. TryParseColor chooses one of
 * three readings by how the text starts: a functional form such as "rgb(", a "#" with hex digits,
 * or otherwise a name looked up in htmlColors. ParseColor wraps it and answers with a fixed color
 * on failure. Random and Compliment go through HSV, where a full turn of hue is 1.
 */
#include "foundation/core/Colors.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace korvun::engine {

namespace {

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Answers -1 for a character that is no hex digit, which ParseHexColor takes as failure.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view TrimBlanks(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

/// A decimal number with "." as the decimal point, whatever the locale; blanks around it allowed.
std::optional<float> ParseDecimal(std::string_view text)
{
    text = TrimBlanks(text);
    bool negative = false;
    // The sign is taken off by hand because std::from_chars does not accept a leading "+".
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Turns away a second sign, as in "+-1", and the words "inf" and "nan", which std::from_chars
    // would accept.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return std::nullopt;
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text, so "0.5x" fails instead of giving 0.5.
    if (ec != std::errc {} || end != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

// Empty parts are kept: "1,,3" gives "1", "" and "3", and an empty text gives one empty part. The
// parts are views into the given text and must not outlive it.
std::vector<std::string_view> SplitAtCommas(std::string_view text)
{
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (;;) {
        const size_t comma = text.find(',', from);
        parts.push_back(text.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (comma == std::string_view::npos) return parts;
        from = comma + 1;
    }
}

// Channels are taken as written, neither scaled nor clamped: "rgb(1, 0.5, 0)" gives { 1, 0.5, 0, 1
// }. Text after the first ")" and parts beyond the fourth are ignored.
bool ParseFunctionalColor(eng::Color& col, std::string_view text)
{
    const size_t close = text.find(')');
    if (close == std::string_view::npos) return false;
    // The caller has already matched a prefix ending in "(", so an opening bracket is sure to be
    // found before the closing one.
    const size_t open = text.rfind('(', close);
    const std::vector<std::string_view> parts = SplitAtCommas(text.substr(open + 1, close - open - 1));
    if (parts.size() < 3) return false;
    const std::optional<float> r = ParseDecimal(parts[0]);
    const std::optional<float> g = ParseDecimal(parts[1]);
    const std::optional<float> b = ParseDecimal(parts[2]);
    if (!r || !g || !b) return false;
    float a = 1.0f;
    // A fourth part that is no number gives alpha 0 and does not fail the parse.
    if (parts.size() > 3) a = ParseDecimal(parts[3]).value_or(0.0f);
    col = { *r, *g, *b, a };
    return true;
}

bool ParseHexColor(eng::Color& col, std::string_view digits)
{
    // Keeps the loop below within the eight values.
    if (digits.size() > 8) return false;
    std::array<int, 8> values {};
    for (size_t i = 0; i < digits.size(); ++i) {
        values[i] = HexDigit(digits[i]);
        if (values[i] < 0) return false;
    }
    const auto channel = [](int byte) { return static_cast<float>(byte) / 255.0f; };
    switch (digits.size()) {
    case 2: {
        // Two digits set all four channels, alpha included: "80" gives 128 / 255, about 0.5, in
        // each.
        const float level = channel(values[0] * 16 + values[1]);
        col = { level, level, level, level };
        return true;
    }
    case 3:
    case 4: {
        // A single digit d stands for the byte dd.
        const float alpha = digits.size() == 4 ? channel(values[3] * 17) : 1.0f;
        // For "f80" the bytes are 15 * 17 = 255, 8 * 17 = 136 and 0, the same as for "ff8800".
        col = { channel(values[0] * 17), channel(values[1] * 17), channel(values[2] * 17), alpha };
        return true;
    }
    case 6:
    case 8: {
        const float alpha = digits.size() == 8 ? channel(values[6] * 16 + values[7]) : 1.0f;
        col = { channel(values[0] * 16 + values[1]), channel(values[2] * 16 + values[3]),
            channel(values[4] * 16 + values[5]), alpha };
        return true;
    }
    // Lengths 0, 1, 5 and 7 end up here.
    default:
        return false;
    }
}

} // namespace

const std::map<std::string, eng::Color, std::less<>>& Colors::htmlColors()
{
    static const std::map<std::string, eng::Color, std::less<>> s_colors = [] {
        std::map<std::string, eng::Color, std::less<>> colors;
        const auto add = [&colors](std::string name, eng::Color color) {
            // Only the first letter is lowered here, while TryParseColor lowers the whole text it
            // looks up. A listed name is therefore found only if the rest of it is already in
            // lower case.
            name[0] = LowerAscii(name[0]);
            colors.emplace(std::move(name), color);
        };
#define KORVUN_ADD_NAMED_COLOR(name, rgb) add(#name, Colors::name);
        KORVUN_NAMED_COLORS(KORVUN_ADD_NAMED_COLOR)
#undef KORVUN_ADD_NAMED_COLOR
        return colors;
    }();
    return s_colors;
}

bool Colors::TryParseColor(eng::Color& col, std::string_view colString)
{
    // Every failure leaves the caller with Transparent, not with the color it passed in.
    col = Transparent;
    if (colString.empty()) return false;

    // Only these spellings count as functional; a mixed one such as "Rgb(" is looked up as a name
    // and not found.
    for (std::string_view prefix : { "RGBA(", "rgba(", "RGB(", "rgb(" })
        if (colString.starts_with(prefix)) {
            if (ParseFunctionalColor(col, colString)) return true;
            col = Transparent;
            return false;
        }

    if (colString.front() != '#') {
        std::string lower(colString);
        std::transform(lower.begin(), lower.end(), lower.begin(), LowerAscii);
        const auto& colors = htmlColors();
        const auto found = colors.find(lower);
        if (found == colors.end()) return false;
        col = found->second;
        return true;
    }

    if (ParseHexColor(col, colString.substr(1))) return true;
    col = Transparent;
    return false;
}

eng::Color Colors::ParseColor(std::string_view colorString)
{
    eng::Color col;
    if (TryParseColor(col, colorString)) return col;
    Log::Error("Could not parse color '{0}'. Returning Cornflowerblue.", std::string(colorString));
    return Cornflowerblue;
}

eng::Color Colors::Random()
{
    return Random(Rand::Default());
}

eng::Color Colors::Random(IRand& rng)
{
    // Saturation and value stay at 1, so only the hue varies.
    return HSVToRGB(rng.RandomFloat(0.0f, 1.0f), 1.0f, 1.0f);
}

eng::Color Colors::Compliment(eng::Color color)
{
    float h = 0.0f;
    float s = 0.0f;
    float v = 0.0f;
    RGBToHSV(color, h, s, v);
    // Half a turn of hue, wrapped: 0.75 becomes 0.25, and red (hue 0) becomes cyan (hue 0.5).
    // Grays have saturation 0 and keep their shade. The result has alpha 1, whatever the input
    // had.
    return HSVToRGB(std::fmod(h + 0.5f, 1.0f), s, v);
}

eng::Color Colors::Alpha(eng::Color color, float alpha)
{
    color.a = alpha;
    return color;
}

eng::Color Colors::Darken(eng::Color color, float amount)
{
    // Amount 0 changes nothing and 1 gives black; a channel of 0.8 darkened by 0.25 becomes 0.6.
    return { color.r * (1.0f - amount), color.g * (1.0f - amount), color.b * (1.0f - amount), color.a };
}

eng::Color Colors::Lighten(eng::Color color, float amount)
{
    // Moves each channel the given part of its way to 1: 0.8 lightened by 0.25 becomes 0.85.
    return { color.r + (1.0f - color.r) * amount, color.g + (1.0f - color.g) * amount,
        color.b + (1.0f - color.b) * amount, color.a };
}

bool Colors::Compare(eng::Color a, eng::Color b, float threshold)
{
    // Alpha is left out. The comparison is strict, so a threshold of 0 does not match even equal
    // colors.
    return std::abs(a.r - b.r) < threshold && std::abs(a.g - b.g) < threshold && std::abs(a.b - b.b) < threshold;
}

eng::Color Colors::HSVToRGB(float h, float s, float v)
{
    if (s == 0.0f) return { v, v, v, 1.0f };
    // The hue circle has six sectors, and f is the position within one. For h = 0.25 and s = v =
    // 1, sector is 1.5, f and q are 0.5, and case 1 gives { 0.5, 1, 0 }.
    const float sector = h * 6.0f;
    const float whole = std::floor(sector);
    const float f = sector - whole;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    int i = static_cast<int>(std::fmod(whole, 6.0f));
    // std::fmod keeps the sign, so a negative hue needs lifting: h = -0.25 gives whole = -2, then
    // i = 4, the same as h = 0.75. A hue of 1 wraps to sector 0.
    if (i < 0) i += 6;
    switch (i) {
    case 0:
        return { v, t, p, 1.0f };
    case 1:
        return { q, v, p, 1.0f };
    case 2:
        return { p, v, t, 1.0f };
    case 3:
        return { p, q, v, 1.0f };
    case 4:
        return { t, p, v, 1.0f };
    default:
        return { v, p, q, 1.0f };
    }
}

void Colors::RGBToHSV(eng::Color color, float& h, float& s, float& v)
{
    const float max = std::max({ color.r, color.g, color.b });
    const float min = std::min({ color.r, color.g, color.b });
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Grays have no hue; answering 0 here also avoids a division by zero below.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sector = 0.0f;
    if (max == color.r)
        sector = (color.g - color.b) / delta;
    else if (max == color.g)
        sector = 2.0f + (color.b - color.r) / delta;
    else
        sector = 4.0f + (color.r - color.g) / delta;
    h = sector / 6.0f;
    // Reds leaning to blue come out negative: { 1, 0, 0.5 } has sector -0.5, so h is about -0.083
    // and becomes 0.917.
    if (h < 0.0f) h += 1.0f;
}

} // namespace korvun::engine
