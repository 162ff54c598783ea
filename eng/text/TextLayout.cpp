/*
 * Lays text out into positioned glyph quads, lines and maps between logical and display order.
 * Prepare decodes, strips markup and shapes each paragraph once without fixing a pixel size, so
 * ChooseSize can try many sizes by breaking the same result again. Layout then breaks at the
 * chosen size, truncates, aligns the block and hands each line to PlaceLine, which appends quads
 * and fetches glyph images from the atlas. The two preferred-size queries stop after line breaking
 * and so need no atlas.
 */
#include "eng/text/TextLayout.h"

#include "eng/text/FontSet.h"
#include "eng/text/GlyphAtlas.h"
#include "eng/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Slack for float rounding when comparing with the rectangle. BreakLines allows the same amount;
// with less here, a line it accepted could be counted as not fitting.
constexpr float FIT_TOLERANCE = 0.001f;

/// How far across the spare room a line sits: 0 flush left, 0.5 centred, 1 flush right.
float HorizontalFraction(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::UpperLeft:
    case TextAlignment::MiddleLeft:
    case TextAlignment::LowerLeft:
        return 0.0f;
    case TextAlignment::UpperCenter:
    case TextAlignment::MiddleCenter:
    case TextAlignment::LowerCenter:
        return 0.5f;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
        return 1.0f;
    }
    return 0.0f;
}

/// How far down the spare room the block of lines sits: 0 top, 0.5 middle, 1 bottom.
float VerticalFraction(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::UpperLeft:
    case TextAlignment::UpperCenter:
    case TextAlignment::UpperRight:
        return 0.0f;
    case TextAlignment::MiddleLeft:
    case TextAlignment::MiddleCenter:
    case TextAlignment::MiddleRight:
        return 0.5f;
    case TextAlignment::LowerLeft:
    case TextAlignment::LowerCenter:
    case TextAlignment::LowerRight:
        return 1.0f;
    }
    return 0.0f;
}

// No value means lines end only at the text's own breaks, while 0 is a real limit at which each
// line still takes at least one cluster. A negative width is treated as 0.
std::optional<float> WrapWidth(const TextSettings& settings, float width)
{
    if (!settings.wrap) return std::nullopt;
    return std::max(width, 0.0f);
}

} // namespace

// Must run before the markup is parsed, because styles and every later index count characters of
// the unified text. "a\r\nb\rc" becomes "a\nb\nc".
std::u32string UnifyLineBreaks(std::u32string text)
{
    // Sheet cells written on another system keep their "\r\n"; a lone "\r" breaks a line too.
    std::u32string unified;
    unified.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'\r') {
            unified.push_back(text[i]);
            continue;
        }
        unified.push_back(U'\n');
        // Skips the second half of a pair, which would otherwise add an empty line.
        if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
    }
    return unified;
}

TextLayout::TextLayout(FontSet& fonts)
    : m_fonts(fonts)
    , m_shaper(fonts)
{
}

// Nothing here depends on the final size; font_size serves only to turn size tags into relative
// scales. Empty text yields no paragraphs, hence no lines and zero height.
TextLayout::Prepared TextLayout::Prepare(const TextSettings& settings)
{
    Prepared prepared;
    prepared.styled = ParseRichText(UnifyLineBreaks(DecodeUtf8(settings.text)), settings.rich_text, settings.style,
        settings.color, static_cast<float>(settings.font_size), settings.markup_size_scale);
    const std::u32string& chars = prepared.styled.chars;
    if (chars.empty()) return prepared;
    size_t begin = 0;
    while (true) {
        // A failed find returns npos, which min turns into the end of the text.
        const size_t end = std::min(chars.find(U'\n', begin), chars.size());
        const std::vector<CharStyle> styles(prepared.styled.styles.begin() + static_cast<std::ptrdiff_t>(begin),
            prepared.styled.styles.begin() + static_cast<std::ptrdiff_t>(end));
        Paragraph paragraph;
        // Shaping indexes from the paragraph's start; this offset leads back to positions in the
        // whole text.
        paragraph.offset = static_cast<int32_t>(begin);
        paragraph.shaped = m_shaper.Shape(
            std::u32string_view(chars).substr(begin, end - begin), styles, settings.direction, settings.language);
        // Sized characters take their room in every measurement of the line.
        for (size_t i = 0; i < paragraph.shaped.advances.size() && i < styles.size(); ++i)
            paragraph.shaped.advances[i] *= styles[i].scale;
        prepared.paragraphs.push_back(std::move(paragraph));
        // Checked after the push, so text ending in a line break gets a last, empty paragraph:
        // "ab\n" gives two.
        if (end == chars.size()) break;
        begin = end + 1;
    }
    return prepared;
}

std::vector<TextLayout::PlacedLine> TextLayout::BreakAll(
    const Prepared& prepared, float size, std::optional<float> max_width) const
{
    std::vector<PlacedLine> lines;
    for (size_t p = 0; p < prepared.paragraphs.size(); ++p) {
        const ShapedParagraph& shaped = prepared.paragraphs[p].shaped;
        // An empty paragraph still returns one empty span, so a blank line takes up its height.
        for (const LineSpan& span : BreakLines(shaped, size, max_width))
            lines.push_back({ static_cast<int32_t>(p), span, SpanWidth(shaped, span, size) });
    }
    return lines;
}

// Spacing applies between lines, not after the last: three lines of height 20 at spacing 1.5 take
// 20 + 2 * 20 * 1.5 = 80.
float TextLayout::BlockHeight(size_t line_count, float size, float line_spacing) const
{
    if (line_count == 0) return 0.0f;
    const float line_height = m_fonts.LineHeight(size);
    return line_height + static_cast<float>(line_count - 1) * line_height * line_spacing;
}

// Breaks the text again at the candidate size, since the number of lines depends on it. The width
// check matters even when wrapping, because a single cluster can be wider than the rectangle.
bool TextLayout::Fits(const Prepared& prepared, const TextSettings& settings, int32_t size) const
{
    const auto pixels = static_cast<float>(size);
    const std::vector<PlacedLine> lines = BreakAll(prepared, pixels, WrapWidth(settings, settings.rect_size.x));
    if (BlockHeight(lines.size(), pixels, settings.line_spacing) > settings.rect_size.y + FIT_TOLERANCE) return false;
    return std::all_of(lines.begin(), lines.end(),
        [&](const PlacedLine& line) { return line.width <= settings.rect_size.x + FIT_TOLERANCE; });
}

// A line cuts a word when the characters on both sides of its end are not spaces. At an ordinary
// wrap the character at end is a space, as BreakLines leaves those out of the line, and a line
// reaching the paragraph's end is ruled out by the bounds check.
bool TextLayout::CutsAWord(const Prepared& prepared, const TextSettings& settings, int32_t size) const
{
    const std::vector<PlacedLine> lines
        = BreakAll(prepared, static_cast<float>(size), WrapWidth(settings, settings.rect_size.x));
    return std::any_of(lines.begin(), lines.end(), [&](const PlacedLine& line) {
        const std::u32string& chars = prepared.paragraphs[static_cast<size_t>(line.paragraph)].shaped.chars;
        const auto end = static_cast<size_t>(line.span.end);
        return line.span.end > line.span.begin && end < chars.size() && chars[end] != U' ' && chars[end - 1] != U' ';
    });
}

int32_t TextLayout::ChooseSize(const Prepared& prepared, const TextSettings& settings) const
{
    if (!settings.best_fit) return std::max(settings.font_size, 0);
    // Copes with limits given in the wrong order: minimum 40 and maximum 20 make both 20. The
    // floor of 1 keeps the search on positive sizes.
    const int32_t smallest = std::max(std::min(settings.best_fit_min_size, settings.best_fit_max_size), 1);
    const int32_t largest = std::max(settings.best_fit_max_size, smallest);
    // There is nothing smaller to try, so this size is used although it overflows; Layout reports
    // that through fits.
    if (!Fits(prepared, settings, smallest)) return smallest;
    // A size at which every word stays whole is taken over a larger one that cuts a word across two lines.
    const bool wholeWords = !CutsAWord(prepared, settings, smallest);
    const auto fitsAt = [&](int32_t size) {
        return Fits(prepared, settings, size) && (!wholeWords || !CutsAWord(prepared, settings, size));
    };
    // Fitting only gets easier as the size shrinks, so the largest size that fits can be bisected.
    int32_t fits = smallest;
    // fits holds a size that passed and too_big one that failed or lies past the range. For 10 to
    // 20 with 14 the largest that passes, the sizes tried are 15, 12, 13 and 14.
    int32_t too_big = largest + 1;
    while (too_big - fits > 1) {
        const int32_t middle = fits + (too_big - fits) / 2;
        if (fitsAt(middle)) {
            fits = middle;
        } else {
            too_big = middle;
        }
    }
    return fits;
}

LaidOutText TextLayout::Layout(const TextSettings& settings, GlyphAtlas& atlas)
{
    const Prepared prepared = Prepare(settings);
    LaidOutText out;
    out.text = prepared.styled.chars;
    // Characters that no line shows, such as line breaks and spaces dropped at a wrap, keep this
    // -1.
    out.visual_position.assign(out.text.size(), -1);
    out.font_size = ChooseSize(prepared, settings);

    // Preferred measurements use the asked size even when best fit picks another.
    const auto asked = static_cast<float>(std::max(settings.font_size, 0));
    const std::vector<PlacedLine> unwrapped = BreakAll(prepared, asked, std::nullopt);
    for (const PlacedLine& line : unwrapped)
        out.preferred_width = std::max(out.preferred_width, line.width);
    out.preferred_height = BlockHeight(
        BreakAll(prepared, asked, WrapWidth(settings, settings.rect_size.x)).size(), asked, settings.line_spacing);

    const auto size = static_cast<float>(out.font_size);
    std::vector<PlacedLine> lines = BreakAll(prepared, size, WrapWidth(settings, settings.rect_size.x));
    out.fits = Fits(prepared, settings, out.font_size);
    if (settings.vertical_overflow == VerticalOverflow::Truncate) {
        size_t kept = lines.size();
        // Drops whole lines from the end; if even the first is too tall, none remain.
        while (kept > 0 && BlockHeight(kept, size, settings.line_spacing) > settings.rect_size.y + FIT_TOLERANCE)
            --kept;
        lines.resize(kept);
    }

    const float line_height = m_fonts.LineHeight(size);
    const float ascent = m_fonts.Ascent(size);
    const float pitch = line_height * settings.line_spacing;
    const float horizontal = HorizontalFraction(settings.alignment);
    // Computed after truncation, so the kept lines are what gets aligned. It goes negative when
    // the block is taller than the rectangle: a height of 50, a block of 80 and middle alignment
    // give -15, spilling equally at both ends.
    const float top = (settings.rect_size.y - BlockHeight(lines.size(), size, settings.line_spacing))
        * VerticalFraction(settings.alignment);
    for (size_t i = 0; i < lines.size(); ++i) {
        const PlacedLine& line = lines[i];
        const Paragraph& paragraph = prepared.paragraphs[static_cast<size_t>(line.paragraph)];
        TextLine box;
        box.box.x = (settings.rect_size.x - line.width) * horizontal;
        box.box.y = top + static_cast<float>(i) * pitch;
        box.box.width = line.width;
        box.box.height = line_height;
        box.baseline = box.box.y + ascent;
        box.begin = paragraph.offset + line.span.begin;
        box.end = paragraph.offset + line.span.end;
        PlaceLine(paragraph, line, box, out.font_size, atlas, out);
        out.lines.push_back(box);
    }
    return out;
}

// Appends to out, so lines must be placed top to bottom for glyphs and visual_order to come out
// line by line.
void TextLayout::PlaceLine(const Paragraph& paragraph, const PlacedLine& line, const TextLine& box, int32_t size,
    GlyphAtlas& atlas, LaidOutText& out) const
{
    const ShapedParagraph& shaped = paragraph.shaped;
    const LineSpan span = line.span;

    // Code points in display order.
    std::vector<int32_t> order;
    std::vector<uint8_t> levels;
    for (int32_t i = span.begin; i < span.end; ++i) {
        order.push_back(i);
        levels.push_back(shaped.levels[static_cast<size_t>(i)]);
    }
    // Reordering only this line's characters keeps wrapping in logical order. Levels 0 0 1 1 show
    // positions 0 1 3 2.
    ReorderByLevels(order, levels);
    for (int32_t index : order) {
        // The size before the push is the index the character is about to get, which keeps the two
        // maps inverse to each other.
        out.visual_position[static_cast<size_t>(paragraph.offset + index)]
            = static_cast<int32_t>(out.visual_order.size());
        out.visual_order.push_back(paragraph.offset + index);
    }

    // The pieces of runs on this line, put in display order the same way; each piece is already visual inside.
    std::vector<const ShapedRun*> pieces;
    std::vector<uint8_t> piece_levels;
    for (const ShapedRun& run : shaped.runs) {
        // A run can span several lines, so it is taken whenever it overlaps this one; its other
        // glyphs are skipped by cluster below.
        if (run.end <= span.begin || run.begin >= span.end) continue;
        pieces.push_back(&run);
        piece_levels.push_back(run.level);
    }
    ReorderByLevels(pieces, piece_levels);

    const auto pixels = static_cast<float>(size);
    float pen = box.box.x;
    for (const ShapedRun* run : pieces) {
        for (const ShapedGlyph& glyph : run->glyphs) {
            const auto cluster = static_cast<int32_t>(glyph.cluster);
            if (cluster < span.begin || cluster >= span.end) continue;
            const float size_scale = shaped.styles[glyph.cluster].scale;
            // Converts font units to pixels: an advance of 500 at 1000 units per em, size 20 and
            // scale 1.5 comes to 15.
            const float scale = pixels * size_scale * run->em_per_unit;
            // The atlas is keyed by whole pixel sizes, so only the image size is rounded; advances
            // use the exact scale.
            const auto glyph_size = static_cast<int32_t>(std::lround(static_cast<float>(size) * size_scale));
            // Rounds the drawn origin but not pen, so rounding errors do not build up along the
            // line.
            const float origin_x = std::round(pen + static_cast<float>(glyph.x_offset) * scale);
            // Font offsets point up while layout y points down, hence the subtraction.
            const float origin_y = std::round(box.baseline - static_cast<float>(glyph.y_offset) * scale);
            GlyphQuad quad;
            // Stays in place for glyphs without an image, which are still appended so that spaces
            // keep a quad and a source index.
            quad.screen = { origin_x, origin_y, 0.0f, 0.0f };
            if (run->face != FontSet::NO_FACE && glyph_size > 0) {
                const AtlasGlyph& image = atlas.Glyph(run->face, glyph.glyph, glyph_size);
                if (image.page >= 0) {
                    quad.page = image.page;
                    quad.screen = { origin_x + static_cast<float>(image.left), origin_y - static_cast<float>(image.top),
                        static_cast<float>(image.width), static_cast<float>(image.height) };
                    quad.atlas = { static_cast<float>(image.x), static_cast<float>(image.y),
                        static_cast<float>(image.width), static_cast<float>(image.height) };
                }
            }
            quad.color = shaped.styles[glyph.cluster].color;
            quad.source_index = paragraph.offset + cluster;
            out.glyphs.push_back(quad);
            // Uses the same factors as the measured advances, so the pen ends at the line's width
            // apart from float rounding.
            pen += static_cast<float>(glyph.x_advance) * scale;
        }
    }
}

// Gives the same figure as preferred_width from Layout, without choosing a size or placing glyphs.
float TextLayout::PreferredWidth(const TextSettings& settings)
{
    const Prepared prepared = Prepare(settings);
    float width = 0.0f;
    for (const PlacedLine& line : BreakAll(prepared, static_cast<float>(std::max(settings.font_size, 0)), std::nullopt))
        width = std::max(width, line.width);
    return width;
}

// Wraps to the given width instead of the settings' rectangle; with wrapping off the width has no
// effect.
float TextLayout::PreferredHeight(const TextSettings& settings, float width)
{
    const Prepared prepared = Prepare(settings);
    const auto size = static_cast<float>(std::max(settings.font_size, 0));
    return BlockHeight(BreakAll(prepared, size, WrapWidth(settings, width)).size(), size, settings.line_spacing);
}

} // namespace eng
