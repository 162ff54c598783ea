#pragma once

#include "eng/core/Math.h"
#include "eng/text/TextSettings.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct CharStyle {
    FontStyle style = FontStyle::Regular;
    Color color;

    bool operator==(const CharStyle&) const = default;
};

/// Text with its markup taken out: one style per remaining code point.
struct StyledText {
    std::u32string chars;
    std::vector<CharStyle> styles;
};

/// Takes out the tags <b>, </b>, <color=#rrggbb>, <color=#rrggbbaa> and </color>. Anything else that looks like a
/// tag, a closing tag with nothing open, or any tag when rich_text is off stays in the text as typed.
StyledText ParseRichText(std::u32string_view text, bool rich_text, FontStyle base_style, Color base_color);

} // namespace eng
