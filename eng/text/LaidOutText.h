#pragma once

#include "eng/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// Positions below are pixels in the layout frame: origin at the rectangle's top-left corner, y downwards.

/// One glyph to draw: a textured quad.
struct GlyphQuad {
    Rect screen; ///< Empty (zero size, at the pen position) for a glyph without pixels.
    Rect atlas; ///< Pixels of the atlas page; divide by the page size for texture coordinates.
    int32_t page = -1; ///< Atlas page, -1 when there is nothing to draw.
    Color color;
    int32_t source_index = 0; ///< The code point of LaidOutText::text it was shaped from (a ligature's first).
};

struct TextLine {
    Rect box; ///< Starts where alignment put the line; as wide as its advances, one line height tall.
    float baseline = 0.0f;
    int32_t begin = 0; ///< Code points of LaidOutText::text on this line, logical order, [begin, end).
    int32_t end = 0;
};

struct LaidOutText {
    std::u32string text; ///< The text without its markup; every index here points into it.
    std::vector<GlyphQuad> glyphs; ///< Line by line, each line left to right.
    std::vector<TextLine> lines; ///< Top to bottom; lines cut off by truncation are not here.
    /// Code points in display order, line by line, left to right. Spaces dropped at a wrap and line breaks
    /// are not shown, so they are not listed.
    std::vector<int32_t> visual_order;
    std::vector<int32_t> visual_position; ///< Per code point its index in visual_order, -1 when not shown.
    int32_t font_size = 0; ///< The size used: the best-fit choice or the asked size.
    bool fits = true; ///< Every line fits inside the rectangle at font_size (before truncation).
    float preferred_width = 0.0f; ///< At the asked size, broken only at the text's own line breaks.
    float preferred_height = 0.0f; ///< At the asked size, wrapped to the rectangle's width when wrapping.
};

} // namespace eng
