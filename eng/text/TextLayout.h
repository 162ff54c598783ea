#pragma once

#include "eng/text/LaidOutText.h"
#include "eng/text/LineBreaker.h"
#include "eng/text/ParagraphShaper.h"
#include "eng/text/RichText.h"
#include "eng/text/TextSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {

class FontSet;
class GlyphAtlas;

/// Lays labels out: markup, bidi and shaping, line breaking, best fit, alignment and glyph quads. Headless and
/// window builds run this same code, so a label measures the same in both.
class TextLayout {
public:
    explicit TextLayout(FontSet& fonts);

    /// The full layout; the glyphs it draws are rasterised into atlas on first use.
    LaidOutText Layout(const TextSettings& settings, GlyphAtlas& atlas);

    /// Width at settings.font_size with lines broken only at the text's own line breaks.
    float PreferredWidth(const TextSettings& settings);
    /// Height at settings.font_size with lines wrapped to width (only at the text's own breaks without wrap).
    float PreferredHeight(const TextSettings& settings, float width);

private:
    struct Paragraph {
        ShapedParagraph shaped;
        int32_t offset = 0; ///< Index of its first code point in the whole text.
    };
    struct PlacedLine {
        int32_t paragraph = 0;
        LineSpan span;
        float width = 0.0f;
    };
    struct Prepared {
        StyledText styled;
        std::vector<Paragraph> paragraphs;
    };

    Prepared Prepare(const TextSettings& settings);
    std::vector<PlacedLine> BreakAll(const Prepared& prepared, float size, std::optional<float> max_width) const;
    float BlockHeight(size_t line_count, float size, float line_spacing) const;
    bool Fits(const Prepared& prepared, const TextSettings& settings, int32_t size) const;
    /// Whether wrapping at that size cuts a word between two lines.
    bool CutsAWord(const Prepared& prepared, const TextSettings& settings, int32_t size) const;
    int32_t ChooseSize(const Prepared& prepared, const TextSettings& settings) const;
    void PlaceLine(const Paragraph& paragraph, const PlacedLine& line, const TextLine& box, int32_t size,
        GlyphAtlas& atlas, LaidOutText& out) const;

    FontSet& m_fonts;
    ParagraphShaper m_shaper;
};

/// "\r\n" and a lone "\r" as "\n": how layout reads line breaks, so no carriage return is drawn as a glyph.
std::u32string UnifyLineBreaks(std::u32string text);

} // namespace eng
