/*
 * Turns a line from logical into display order in two passes. FriBidi first gives the letters
 * their joined forms, which has to happen while each letter still stands beside its logical
 * neighbours. The result is then cut into units, and these are written out from last to first. No
 * state is kept between calls.
 */
#include "eng/text/ArabicLetterShaper.h"

#include "eng/text/FontSet.h"
#include "eng/text/Utf8.h"

#include <fribidi.h>
#include <hb.h>

#include <vector>

namespace eng {

namespace {

hb_unicode_general_category_t CategoryOf(char32_t c)
{
    return hb_unicode_general_category(hb_unicode_funcs_get_default(), static_cast<hb_codepoint_t>(c));
}

bool IsMark(char32_t c)
{
    const hb_unicode_general_category_t category = CategoryOf(c);
    return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK
        || category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK
        || category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// Asked after shaping, so it has to hold for presentation forms too: they keep the Arabic script
// and a letter category. Digits fail the category test and therefore land in runs, which keep
// their order.
bool IsArabicLetter(char32_t c)
{
    const hb_unicode_general_category_t category = CategoryOf(c);
    return ScriptOf(c) == ArabicScript()
        && (category == HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER
            || category == HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER);
}

// Decimal digits of any script count, not just 0 to 9.
bool IsLatinLetterOrDigit(char32_t c)
{
    if (CategoryOf(c) == HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER) return true;
    return ScriptOf(c) == static_cast<uint32_t>(HB_SCRIPT_LATIN);
}

char32_t Mirrored(char32_t c)
{
    switch (c) {
    case U'(':
        return U')';
    case U')':
        return U'(';
    case U'<':
        return U'>';
    case U'>':
        return U'<';
    case U'[':
        return U']';
    case U']':
        return U'[';
    default:
        return c;
    }
}

/// Contextual forms by FriBidi. A lam-alef ligature takes the alef's place and leaves a filler where the lam was,
/// which is dropped.
std::u32string PresentationForms(std::u32string_view line)
{
    const auto length = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiChar> chars(line.begin(), line.end());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size(), 1);
    std::vector<FriBidiArabicProp> joining(line.size());
    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_RTL;
    // A result of 0 means failure; the whole line then counts as right to left, level 1 being odd.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data()) == 0)
        levels.assign(line.size(), 1);
    fribidi_get_joining_types(chars.data(), length, joining.data());
    // These three calls build on each other: the joining types are read from the characters,
    // rewritten in place as the form each letter takes, and then used to replace the characters.
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    fribidi_shape_arabic(FRIBIDI_FLAG_SHAPE_ARAB_PRES | FRIBIDI_FLAG_SHAPE_ARAB_LIGA, levels.data(), length,
        joining.data(), chars.data());
    std::u32string out;
    out.reserve(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        // The second condition keeps a fill character that the input itself held. Lam and alef
        // thus go in as two characters and come out as one, so the result can be shorter than the
        // line.
        if (chars[i] == FRIBIDI_CHAR_FILL && line[i] != FRIBIDI_CHAR_FILL) continue;
        out.push_back(static_cast<char32_t>(chars[i]));
    }
    return out;
}

} // namespace

std::u32string ArabicLetterShaper::ShapeLine(std::u32string_view line)
{
    const std::u32string shaped = PresentationForms(line);
    const size_t count = shaped.size();
    // Cut the line into units that move as wholes: a letter with its marks, a space, or a run that must keep its
    // order. Brackets belong to runs and are mirrored wherever they are.
    struct Unit {
        size_t begin;
        size_t end;
    };
    std::vector<Unit> units;
    const auto in_run = [&](char32_t c) { return !IsArabicLetter(c) && c != U' '; };
    size_t i = 0;
    while (i < count) {
        const char32_t c = shaped[i];
        size_t end = i + 1;
        if (IsArabicLetter(c)) {
            // Without this the reversal would put marks ahead of their letter.
            while (end < count && IsMark(shaped[end]))
                ++end;
        } else if (in_run(c)) {
            while (end < count) {
                if (in_run(shaped[end])) {
                    ++end;
                } else if (shaped[end] == U' ' && end + 1 < count && IsLatinLetterOrDigit(shaped[end - 1])
                    && IsLatinLetterOrDigit(shaped[end + 1])) {
                    // Takes the space and the character after it together. "AB 12" stays one run,
                    // while "AB, 12" is cut at the space because a comma precedes it, giving
                    // "AB,", " " and "12".
                    end += 2;
                } else {
                    break;
                }
            }
        }
        // A space matches neither branch above and becomes a unit of its own, as end is still i +
        // 1.
        units.push_back({ i, end });
        i = end;
    }

    std::u32string out;
    out.reserve(count);
    // An Arabic letter, a space and "AB 12" come out as "AB 12", the space, then the letter.
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
        for (size_t k = unit->begin; k < unit->end; ++k)
            out.push_back(Mirrored(shaped[k]));
    }
    return out;
}

std::string ArabicLetterShaper::ShapeLine(std::string_view line)
{
    return EncodeUtf8(ShapeLine(DecodeUtf8(line)));
}

} // namespace eng
