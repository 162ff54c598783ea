#pragma once

#include "eng/text/Font.h"
#include "eng/text/RichText.h"
#include "eng/text/TextSettings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class FontSet;

/// A stretch of a paragraph with one bidi level, script and face, shaped as one piece.
struct ShapedRun {
    int32_t begin = 0; ///< Code points of the paragraph, logical order, [begin, end).
    int32_t end = 0;
    uint8_t level = 0; ///< Bidi embedding level; odd is right to left.
    int32_t face = -1; ///< FontSet face index, -1 when no font could draw it.
    float em_per_unit = 0.0f; ///< Converts the face's font units to ems.
    std::vector<ShapedGlyph> glyphs; ///< Visual order within the run; clusters index the paragraph.
};

/// One paragraph (text between line breaks) resolved for bidi and shaped, independent of pixel size.
struct ShapedParagraph {
    std::u32string chars;
    std::vector<CharStyle> styles;
    uint8_t base_level = 0;
    std::vector<uint8_t> levels; ///< One per code point.
    std::vector<float> advances; ///< Ems per code point; a cluster's whole advance sits on its first code point.
    std::vector<uint8_t> cluster_starts; ///< 1 where a line may be cut inside a word.
    std::vector<ShapedRun> runs; ///< Logical order.
};

/// Splits a paragraph into bidi runs (FriBidi), picks a face per script, and shapes each run (HarfBuzz).
class ParagraphShaper {
public:
    explicit ParagraphShaper(FontSet& fonts);

    ShapedParagraph Shape(std::u32string_view chars, const std::vector<CharStyle>& styles, TextDirection direction,
        std::string_view language);

private:
    void ResolveLevels(ShapedParagraph& paragraph, TextDirection direction) const;

    FontSet& m_fonts;
};

/// Reorders items (one per level) for display by the bidi rule L2: from the highest level down to the lowest odd
/// one, every maximal stretch at that level or above is reversed.
template <typename T> void ReorderByLevels(std::vector<T>& items, std::vector<uint8_t> levels)
{
    if (items.empty()) return;
    uint8_t highest = 0;
    uint8_t lowest_odd = 255;
    for (uint8_t level : levels) {
        highest = std::max(highest, level);
        if (level % 2 == 1) lowest_odd = std::min(lowest_odd, level);
    }
    for (int level = highest; level >= lowest_odd && level > 0; --level) {
        size_t i = 0;
        while (i < items.size()) {
            if (levels[i] < level) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < items.size() && levels[end] >= level)
                ++end;
            std::reverse(
                items.begin() + static_cast<std::ptrdiff_t>(i), items.begin() + static_cast<std::ptrdiff_t>(end));
            std::reverse(
                levels.begin() + static_cast<std::ptrdiff_t>(i), levels.begin() + static_cast<std::ptrdiff_t>(end));
            i = end;
        }
    }
}

} // namespace eng
