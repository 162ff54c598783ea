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
    if ((value.size() != 7 && value.size() != 9) || value[0] != U'#') return std::nullopt;
    float channels[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    for (size_t channel = 0; channel * 2 + 1 < value.size(); ++channel) {
        const std::optional<int> high = HexDigit(value[channel * 2 + 1]);
        const std::optional<int> low = HexDigit(value[channel * 2 + 2]);
        if (!high || !low) return std::nullopt;
        channels[channel] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return Color { channels[0], channels[1], channels[2], channels[3] };
}

} // namespace

StyledText ParseRichText(std::u32string_view text, bool rich_text, FontStyle base_style, Color base_color)
{
    StyledText out;
    out.chars.reserve(text.size());
    out.styles.reserve(text.size());
    int bold_depth = 0;
    std::vector<Color> colors;
    size_t i = 0;
    while (i < text.size()) {
        if (rich_text && text[i] == U'<') {
            const size_t close = text.find(U'>', i + 1);
            if (close != std::u32string_view::npos) {
                const std::u32string_view tag = text.substr(i + 1, close - i - 1);
                bool taken = true;
                if (tag == U"b") {
                    ++bold_depth;
                } else if (tag == U"/b" && bold_depth > 0) {
                    --bold_depth;
                } else if (tag == U"/color" && !colors.empty()) {
                    colors.pop_back();
                } else if (tag.starts_with(U"color=")) {
                    const std::optional<Color> color = ParseHexColor(tag.substr(6));
                    if (color) colors.push_back(*color);
                    taken = color.has_value();
                } else {
                    taken = false;
                }
                if (taken) {
                    i = close + 1;
                    continue;
                }
            }
        }
        out.chars.push_back(text[i]);
        out.styles.push_back(
            { bold_depth > 0 ? FontStyle::Bold : base_style, colors.empty() ? base_color : colors.back() });
        ++i;
    }
    return out;
}

} // namespace eng
