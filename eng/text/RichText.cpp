/*
 * Strips inline markup from text and records the resulting style of each remaining character.
 * ParseRichText makes one pass, keeping nesting counters for bold and italic and stacks for
 * colours and sizes; a recognised tag changes that state and produces no output. Whatever is not
 * recognised falls through to the plain path and is copied with the current state, so chars and
 * styles grow in step and keep equal length.
 */
#include "eng/text/RichText.h"

#include <optional>

namespace eng {

namespace {

std::optional<int> HexDigit(char32_t c)
{
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
    return std::nullopt;
}

/// "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseHexColor(std::u32string_view value)
{
    // Only these lengths leave whole pairs of digits after the hash, so the low digit read below
    // stays in range.
    if ((value.size() != 7 && value.size() != 9) || value[0] != U'#') return std::nullopt;
    float channels[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    // Without an alpha pair the fourth channel keeps 1: "#ff8000" gives 1, 128/255, 0 and 1.
    for (size_t channel = 0; channel * 2 + 1 < value.size(); ++channel) {
        const std::optional<int> high = HexDigit(value[channel * 2 + 1]);
        const std::optional<int> low = HexDigit(value[channel * 2 + 2]);
        if (!high || !low) return std::nullopt;
        channels[channel] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return Color { channels[0], channels[1], channels[2], channels[3] };
}

/// A positive whole or decimal number of pixels.
std::optional<float> ParseSize(std::u32string_view value)
{
    // Capping the length also keeps the accumulated number small.
    if (value.empty() || value.size() > 8) return std::nullopt;
    float number = 0.0f;
    float fraction = 0.0f;
    bool point = false;
    for (char32_t c : value) {
        // Only the first point is accepted; a second fails the digit test below and rejects the
        // value. For "12.5" number reaches 12, then gains 5 times 0.1.
        if (c == U'.' && !point) {
            point = true;
            fraction = 0.1f;
            continue;
        }
        if (c < U'0' || c > U'9') return std::nullopt;
        float digit = static_cast<float>(c - U'0');
        if (point) {
            number += digit * fraction;
            fraction *= 0.1f;
        } else {
            number = number * 10.0f + digit;
        }
    }
    // Also rejects a lone point, which leaves number at 0.
    if (number <= 0.0f) return std::nullopt;
    return number;
}

} // namespace

// The match is exact, including case, so "Red" finds nothing.
std::optional<Color> NamedColor(std::u32string_view name)
{
    struct Named {
        std::u32string_view name;
        Color color;
    };
    static constexpr Named names[] = {
        { U"black", { 0, 0, 0, 1 } },
        { U"blue", { 0, 0, 1, 1 } },
        { U"brown", { 0.647f, 0.165f, 0.165f, 1 } },
        { U"cyan", { 0, 1, 1, 1 } },
        { U"darkblue", { 0, 0, 0.627f, 1 } },
        { U"gray", { 0.502f, 0.502f, 0.502f, 1 } },
        { U"green", { 0, 0.502f, 0, 1 } },
        { U"grey", { 0.502f, 0.502f, 0.502f, 1 } },
        { U"lightblue", { 0.678f, 0.847f, 0.902f, 1 } },
        { U"lime", { 0, 1, 0, 1 } },
        { U"magenta", { 1, 0, 1, 1 } },
        { U"maroon", { 0.502f, 0, 0, 1 } },
        { U"navy", { 0, 0, 0.502f, 1 } },
        { U"olive", { 0.502f, 0.502f, 0, 1 } },
        { U"orange", { 1, 0.647f, 0, 1 } },
        { U"purple", { 0.502f, 0, 0.502f, 1 } },
        { U"red", { 1, 0, 0, 1 } },
        { U"silver", { 0.753f, 0.753f, 0.753f, 1 } },
        { U"teal", { 0, 0.502f, 0.502f, 1 } },
        { U"white", { 1, 1, 1, 1 } },
        { U"yellow", { 1, 0.922f, 0.016f, 1 } },
    };
    for (const Named& named : names)
        if (named.name == name) return named.color;
    return std::nullopt;
}

StyledText ParseRichText(std::u32string_view text, bool rich_text, FontStyle base_style, Color base_color,
    float base_size, float markup_size_scale)
{
    StyledText out;
    out.chars.reserve(text.size());
    out.styles.reserve(text.size());
    // Counters rather than flags, so with nested bold tags the first closing tag leaves the outer
    // one in force.
    int bold_depth = 0;
    int italic_depth = 0;
    std::vector<Color> colors;
    std::vector<float> scales;
    size_t i = 0;
    while (i < text.size()) {
        if (rich_text && text[i] == U'<') {
            // The tag runs to the nearest closing bracket, with no allowance for spaces: " b " is
            // not the bold tag and stays as text.
            const size_t close = text.find(U'>', i + 1);
            if (close != std::u32string_view::npos) {
                const std::u32string_view tag = text.substr(i + 1, close - i - 1);
                bool taken = true;
                if (tag == U"b") {
                    ++bold_depth;
                } else if (tag == U"/b" && bold_depth > 0) {
                    --bold_depth;
                } else if (tag == U"i") {
                    ++italic_depth;
                } else if (tag == U"/i" && italic_depth > 0) {
                    --italic_depth;
                } else if (tag == U"/color" && !colors.empty()) {
                    // Uncovers the enclosing colour, or base_color once the stack is empty.
                    colors.pop_back();
                } else if (tag.starts_with(U"color=")) {
                    std::u32string_view value = tag.substr(6);
                    const std::optional<Color> color
                        = value.starts_with(U"#") ? ParseHexColor(value) : NamedColor(value);
                    if (color) colors.push_back(*color);
                    // A value that does not parse pushes nothing and leaves the tag visible, so
                    // its closing tag will not find an entry of its own on the stack.
                    taken = color.has_value();
                } else if (tag == U"/size" && !scales.empty()) {
                    scales.pop_back();
                } else if (tag.starts_with(U"size=")) {
                    const std::optional<float> size = ParseSize(tag.substr(5));
                    // Stored relative to the base so layout can apply it at another size: 30 with
                    // markup scale 1 over a base of 20 gives 1.5. A base of 0 would divide by
                    // zero, so the tag is then kept as text.
                    if (size && base_size > 0.0f) scales.push_back(*size * markup_size_scale / base_size);
                    taken = size.has_value() && base_size > 0.0f;
                } else {
                    taken = false;
                }
                if (taken) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For an unrecognised tag only the opening bracket is copied here; scanning resumes at the
        // next character, so a valid tag further on is still found.
        out.chars.push_back(text[i]);
        // Tags can only add to the base style: closing a bold tag does not undo a bold base.
        const bool bold = bold_depth > 0 || IsBold(base_style);
        const bool italic = italic_depth > 0 || IsItalic(base_style);
        out.styles.push_back({ StyleOf(bold, italic), colors.empty() ? base_color : colors.back(),
            scales.empty() ? 1.0f : scales.back() });
        ++i;
    }
    return out;
}

} // namespace eng
