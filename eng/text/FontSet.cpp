/*
 * Opens a list of font faces and picks one for a character by trying them in order of preference.
 * The first six slots have fixed meanings, so a styled face that did not open still occupies its
 * slot as null, and code that walks the list has to skip nulls. Measuring a character goes through
 * the same choice as drawing it would, then scales from font units to pixels.
 */
#include "eng/text/FontSet.h"

#include "eng/core/Console.h"

#include <hb.h>

#include <filesystem>

namespace eng {

namespace {

// These indices must match the order of the paths array in the constructor, which fills the slots.
constexpr int32_t LATIN_REGULAR = 0;
constexpr int32_t LATIN_BOLD = 1;
constexpr int32_t ARABIC_REGULAR = 2;
constexpr int32_t ARABIC_BOLD = 3;
constexpr int32_t LATIN_ITALIC = 4;
constexpr int32_t LATIN_BOLD_ITALIC = 5;
constexpr int32_t STYLED_FACES = 6;

/// The faces of a family for a style, best first: italic falls back to upright of the same weight.
std::vector<int32_t> FamilyFaces(bool arabic, FontStyle style)
{
    const bool bold = IsBold(style);
    // Arabic has no italic slots, so bold italic gives the same order as bold: 3, 2.
    if (arabic) return { bold ? ARABIC_BOLD : ARABIC_REGULAR, bold ? ARABIC_REGULAR : ARABIC_BOLD };
    std::vector<int32_t> faces;
    // Latin bold italic gives 5, 1, 0; plain italic gives 4, 0, 1.
    if (IsItalic(style)) faces.push_back(bold ? LATIN_BOLD_ITALIC : LATIN_ITALIC);
    faces.push_back(bold ? LATIN_BOLD : LATIN_REGULAR);
    faces.push_back(bold ? LATIN_REGULAR : LATIN_BOLD);
    return faces;
}

} // namespace

FontFiles FontFiles::SystemDefaults()
{
    // Noto Naskh Arabic stands in on systems that ship only it.
    const std::string noto = "/usr/share/fonts/truetype/noto/";
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    std::string arabic = "NotoSansArabic";
    // The name changes only if the first font is absent and the second present. With neither, the
    // first name stays and the constructor reports it.
    if (!std::filesystem::exists(noto + arabic + "-Regular.ttf")
        && std::filesystem::exists(noto + "NotoNaskhArabic-Regular.ttf"))
        arabic = "NotoNaskhArabic";
    // Values follow the declaration order of FontFiles.
    FontFiles files {
        dejavu + "DejaVuSans.ttf",
        dejavu + "DejaVuSans-Bold.ttf",
        noto + arabic + "-Regular.ttf",
        noto + arabic + "-Bold.ttf",
        dejavu + "DejaVuSans-Oblique.ttf",
        dejavu + "DejaVuSans-BoldOblique.ttf",
        {},
    };
    // The order here is the order in which ChooseFace tries them.
    for (const std::string& fallback : { noto + "NotoSansThai-Regular.ttf", noto + "NotoSansHebrew-Regular.ttf",
             noto + "NotoSansDevanagari-Regular.ttf", noto + "NotoSansBengali-Regular.ttf",
             std::string("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"),
             std::string("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"),
             std::string("/usr/share/fonts/truetype/nanum/NanumGothic.ttf") })
        if (std::filesystem::exists(fallback)) files.fallbacks.push_back(fallback);
    return files;
}

FontSet::FontSet(const FontFiles& files)
{
    const std::array<const std::string*, STYLED_FACES> paths = { &files.latin_regular, &files.latin_bold,
        &files.arabic_regular, &files.arabic_bold, &files.latin_italic, &files.latin_bold_italic };
    // Walks pointers rather than texts, so that the italic entries are recognised by address even
    // when several paths are equal.
    for (const std::string* path : paths) {
        // An italic face left out is no error: italic text then stands upright.
        bool optional = path == &files.latin_italic || path == &files.latin_bold_italic;
        m_faces.push_back(path->empty() && optional ? nullptr : Font::Open(*path));
        if (m_faces.back() || (optional && path->empty())) continue;
        m_missing_files.push_back(*path);
        Console::PrintError("Font file cannot be opened: '" + *path + "'");
    }
    // A fallback that does not open gets no slot, unlike a styled face. If the second of three
    // fails, the others take indices 6 and 7.
    for (const std::string& path : files.fallbacks)
        if (std::unique_ptr<Font> font = Font::Open(path)) m_faces.push_back(std::move(font));
}

FontSet::~FontSet() = default;

int32_t FontSet::ChooseFace(char32_t code, uint32_t script, FontStyle style) const
{
    const bool arabic = script == ArabicScript();
    // The asked family in the asked style first, then its other styles, then the other family, then the faces
    // of other scripts.
    std::vector<int32_t> order = FamilyFaces(arabic, style);
    // For an Arabic letter in bold italic the full order is 3, 2, then 5, 1, 0, then 6 and up.
    for (int32_t index : FamilyFaces(!arabic, style))
        order.push_back(index);
    for (int32_t index = STYLED_FACES; index < FaceCount(); ++index)
        order.push_back(index);
    int32_t first_present = NO_FACE;
    for (int32_t index : order) {
        const Font* font = m_faces[static_cast<size_t>(index)].get();
        if (font == nullptr) continue;
        // Glyph 0 is the font's missing-glyph box, so it counts as not having the character.
        if (font->GlyphIndex(code) != 0) return index;
        if (first_present == NO_FACE) first_present = index;
    }
    // No face has it: the preferred face that exists draws its missing-glyph box.
    return first_present;
}

Font* FontSet::Face(int32_t index) const
{
    // The lower bound also catches NO_FACE, which is -1.
    if (index < 0 || index >= FaceCount()) return nullptr;
    return m_faces[static_cast<size_t>(index)].get();
}

float FontSet::Ascent(float pixel_size) const
{
    for (const auto& font : m_faces) {
        // An ascender of 800 in an em of 1000 gives 16 pixels at size 20. The first face present
        // speaks for the whole set, whichever face draws the text.
        if (font) return static_cast<float>(font->Ascender()) / static_cast<float>(font->UnitsPerEm()) * pixel_size;
    }
    return 0.8f * pixel_size;
}

float FontSet::LineHeight(float pixel_size) const
{
    for (const auto& font : m_faces) {
        if (font) return static_cast<float>(font->LineHeight()) / static_cast<float>(font->UnitsPerEm()) * pixel_size;
    }
    return 1.2f * pixel_size;
}

float FontSet::Advance(char32_t code, FontStyle style, float pixel_size) const
{
    // The script comes from the character alone, so a space is measured in the Latin face first,
    // even between Arabic words. A character no face has gets the advance of glyph 0.
    const Font* font = Face(ChooseFace(code, ScriptOf(code), style));
    if (font == nullptr) return 0.0f;
    return static_cast<float>(font->GlyphAdvance(font->GlyphIndex(code))) / static_cast<float>(font->UnitsPerEm())
        * pixel_size;
}

uint32_t ScriptOf(char32_t code)
{
    // HarfBuzz's script values are the four-byte tags themselves, so a cast is enough.
    return static_cast<uint32_t>(hb_unicode_script(hb_unicode_funcs_get_default(), static_cast<hb_codepoint_t>(code)));
}

uint32_t ArabicScript()
{
    return static_cast<uint32_t>(HB_SCRIPT_ARABIC);
}

} // namespace eng
