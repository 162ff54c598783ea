#pragma once

#include "eng/core/Math.h"

#include <cstdint>
#include <string>

namespace eng {

/// Where the block of lines sits in its rectangle: vertical position first, then horizontal.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Regular, Bold, Italic, BoldItalic };

constexpr bool IsBold(FontStyle style)
{
    return style == FontStyle::Bold || style == FontStyle::BoldItalic;
}
constexpr bool IsItalic(FontStyle style)
{
    return style == FontStyle::Italic || style == FontStyle::BoldItalic;
}
constexpr FontStyle StyleOf(bool bold, bool italic)
{
    return bold ? (italic ? FontStyle::BoldItalic : FontStyle::Bold)
                : (italic ? FontStyle::Italic : FontStyle::Regular);
}

/// Truncate drops every line that does not fit entirely inside the rectangle's height.
enum class VerticalOverflow { Truncate, Overflow };

enum class TextDirection {
    FirstStrong, ///< Each paragraph takes its direction from its first strong character (left to right if none).
    RightToLeft, ///< Every paragraph is right to left, whatever its first letter.
    /// The text is already in display order (a right-to-left text its caller reversed and shaped into presentation
    /// forms): laid out left to right as given, without bidi reordering.
    Visual,
};

/// Everything a label hands to the layout. Sizes are in pixels of the layout's own frame.
struct TextSettings {
    /// UTF-8; with rich_text, the tags <b>, <i>, <color=#rrggbb[aa]> or <color=name>, <size=N> and their
    /// closing tags style it.
    std::string text;
    int32_t font_size = 14;
    FontStyle style = FontStyle::Regular;
    Color color = Color::White(); ///< Colour of glyphs outside any <color> tag.
    bool rich_text = true;
    Vector2 rect_size;
    bool wrap = true; ///< Break lines at spaces to stay inside rect_size.x.
    VerticalOverflow vertical_overflow = VerticalOverflow::Overflow;
    TextAlignment alignment = TextAlignment::UpperLeft; ///< Used as given, also for right-to-left text.
    float line_spacing = 1.0f; ///< Multiplies the distance from one line to the next.
    bool best_fit = false; ///< Use the largest size in [best_fit_min_size, best_fit_max_size] that fits the rectangle.
    int32_t best_fit_min_size = 10;
    int32_t best_fit_max_size = 40;
    TextDirection direction = TextDirection::FirstStrong;
    std::string language = "en"; ///< BCP 47 tag given to the shaper (language-specific forms).
    /// Pixels of the layout's frame per unit of a <size=N> tag (a label's canvas scale).
    float markup_size_scale = 1.0f;
};

} // namespace eng
