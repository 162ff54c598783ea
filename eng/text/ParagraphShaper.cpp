/*
 * Turns one paragraph into shaped runs with an advance for each code point. Shape first resolves
 * bidi levels, then a script and a face per character, and cuts a run wherever one of the three
 * changes. Each run goes to its font, and the returned glyphs are added up into advances in ems
 * and marks for cluster starts. Results are indexed by paragraph position, so line breaking can
 * work on them at whatever pixel size is wanted.
 */
#include "eng/text/ParagraphShaper.h"

#include "eng/text/FontSet.h"

#include <fribidi.h>
#include <hb.h>

namespace eng {

namespace {

bool TakesNeighbourScript(uint32_t script)
{
    return script == static_cast<uint32_t>(HB_SCRIPT_COMMON) || script == static_cast<uint32_t>(HB_SCRIPT_INHERITED)
        || script == static_cast<uint32_t>(HB_SCRIPT_UNKNOWN);
}

/// Spaces, punctuation and marks belong to the script around them, so "كتاب، قلم" shapes as one Arabic run.
std::vector<uint32_t> ResolveScripts(std::u32string_view chars)
{
    std::vector<uint32_t> scripts(chars.size());
    uint32_t current = static_cast<uint32_t>(HB_SCRIPT_COMMON);
    // Finds the first definite script, so leading punctuation takes it: the bracket in "(abc"
    // becomes Latin. A paragraph without one stays common throughout.
    for (char32_t c : chars) {
        const uint32_t script = ScriptOf(c);
        if (!TakesNeighbourScript(script)) {
            current = script;
            break;
        }
    }
    for (size_t i = 0; i < chars.size(); ++i) {
        const uint32_t script = ScriptOf(chars[i]);
        if (!TakesNeighbourScript(script)) current = script;
        scripts[i] = current;
    }
    return scripts;
}

} // namespace

ParagraphShaper::ParagraphShaper(FontSet& fonts)
    : m_fonts(fonts)
{
}

// Fills base_level and one level per character. Visual direction skips the bidi algorithm and
// keeps level 0 everywhere, so nothing is reordered later.
void ParagraphShaper::ResolveLevels(ShapedParagraph& paragraph, TextDirection direction) const
{
    const size_t count = paragraph.chars.size();
    paragraph.base_level = direction == TextDirection::RightToLeft ? 1 : 0;
    paragraph.levels.assign(count, paragraph.base_level);
    if (direction == TextDirection::Visual || count == 0) return;

    const std::vector<FriBidiChar> chars(paragraph.chars.begin(), paragraph.chars.end());
    const auto length = static_cast<FriBidiStrIndex>(count);
    std::vector<FriBidiCharType> types(count);
    std::vector<FriBidiBracketType> brackets(count);
    std::vector<FriBidiLevel> levels(count);
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    // FRIBIDI_PAR_ON lets the first strong letter decide the base direction; FriBidi writes its
    // decision back into base.
    FriBidiParType base = direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
    // Zero signals failure; the uniform levels assigned above then stand.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data()) == 0) return;
    paragraph.base_level = FRIBIDI_IS_RTL(base) ? 1 : 0;
    for (size_t i = 0; i < count; ++i)
        paragraph.levels[i] = static_cast<uint8_t>(levels[i]);
}

// Needs one style per character, since styles is indexed by character position.
ShapedParagraph ParagraphShaper::Shape(
    std::u32string_view chars, const std::vector<CharStyle>& styles, TextDirection direction, std::string_view language)
{
    ShapedParagraph paragraph;
    paragraph.chars = std::u32string(chars);
    paragraph.styles = styles;
    ResolveLevels(paragraph, direction);
    const size_t count = chars.size();
    paragraph.advances.assign(count, 0.0f);
    paragraph.cluster_starts.assign(count, 0);
    if (count == 0) return paragraph;

    const std::vector<uint32_t> scripts = ResolveScripts(chars);
    std::vector<int32_t> faces(count);
    for (size_t i = 0; i < count; ++i) {
        // A combining mark stays in its base letter's face so the shaper can place it.
        const bool mark = ScriptOf(chars[i]) == static_cast<uint32_t>(HB_SCRIPT_INHERITED);
        faces[i] = (mark && i > 0) ? faces[i - 1] : m_fonts.ChooseFace(chars[i], scripts[i], styles[i].style);
    }

    size_t begin = 0;
    while (begin < count) {
        size_t end = begin + 1;
        while (end < count && paragraph.levels[end] == paragraph.levels[begin] && scripts[end] == scripts[begin]
            && faces[end] == faces[begin])
            ++end;
        ShapedRun run;
        run.begin = static_cast<int32_t>(begin);
        run.end = static_cast<int32_t>(end);
        run.level = paragraph.levels[begin];
        run.face = faces[begin];
        const bool right_to_left = run.level % 2 == 1;
        if (Font* font = m_fonts.Face(run.face)) {
            run.em_per_unit = 1.0f / static_cast<float>(font->UnitsPerEm());
            run.glyphs = font->Shape(chars, begin, end, right_to_left, scripts[begin], language);
        } else {
            // Nothing can draw these: one empty glyph each keeps every character placed and countable.
            for (size_t i = begin; i < end; ++i) {
                // Glyphs are listed in visual order, so a right-to-left run over [3, 6) gets
                // clusters 5, 4, 3. Its em_per_unit stays 0, so these glyphs add no width.
                const size_t cluster = right_to_left ? end - 1 - (i - begin) : i;
                run.glyphs.push_back({ 0, static_cast<uint32_t>(cluster), 0, 0, 0 });
            }
        }
        for (const ShapedGlyph& glyph : run.glyphs) {
            // Several glyphs may share a cluster, so their advances add up on its first code
            // point; the cluster's other code points keep 0 and are not marked as places to cut.
            paragraph.advances[glyph.cluster] += static_cast<float>(glyph.x_advance) * run.em_per_unit;
            paragraph.cluster_starts[glyph.cluster] = 1;
        }
        paragraph.runs.push_back(std::move(run));
        begin = end;
    }
    return paragraph;
}

} // namespace eng
