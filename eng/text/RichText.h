#pragma once

#include "eng/core/Math.h"
#include "eng/text/TextSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct CharStyle {
    FontStyle style = FontStyle::Regular;
    Color color;
    float scale = 1.0f; ///< Of the text's size (a <size=N> tag).

    bool operator==(const CharStyle&) const = default;
};

/// Text with its markup taken out: one style per remaining code point.
struct StyledText {
    std::u32string chars;
    std::vector<CharStyle> styles;
};

/// Takes out the tags <b>, </b>, <i>, </i>, <color=#rrggbb>, <color=#rrggbbaa>, <color=name> (black, blue,
/// brown, cyan, darkblue, gray, grey, green, lightblue, lime, magenta, maroon, navy, olive, orange, purple, red,
/// silver, teal, white, yellow), </color>, <size=N> and </size>. A size tag's N, times markup_size_scale, is the
/// characters' size in pixels; their scale is that over base_size. Anything else that looks like a tag, a
/// closing tag with nothing open, or any tag when rich_text is off stays in the text as typed.
StyledText ParseRichText(std::u32string_view text, bool rich_text, FontStyle base_style, Color base_color,
    float base_size = 0.0f, float markup_size_scale = 1.0f);

/// The colour of a name a <color=name> tag may use (lower case), if it is one.
std::optional<Color> NamedColor(std::u32string_view name);

} // namespace eng
