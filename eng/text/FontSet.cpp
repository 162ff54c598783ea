#include "eng/text/FontSet.h"

#include "eng/core/Console.h"

#include <hb.h>

#include <filesystem>

namespace eng {

namespace {

constexpr int32_t LATIN_REGULAR = 0;
constexpr int32_t LATIN_BOLD = 1;
constexpr int32_t ARABIC_REGULAR = 2;
constexpr int32_t ARABIC_BOLD = 3;

int32_t FaceIndex(bool arabic, FontStyle style)
{
    if (arabic) return style == FontStyle::Bold ? ARABIC_BOLD : ARABIC_REGULAR;
    return style == FontStyle::Bold ? LATIN_BOLD : LATIN_REGULAR;
}

} // namespace

FontFiles FontFiles::SystemDefaults()
{
    // Noto Naskh Arabic stands in on systems that ship only it.
    const std::string noto = "/usr/share/fonts/truetype/noto/";
    std::string arabic = "NotoSansArabic";
    if (!std::filesystem::exists(noto + arabic + "-Regular.ttf")
        && std::filesystem::exists(noto + "NotoNaskhArabic-Regular.ttf"))
        arabic = "NotoNaskhArabic";
    return {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        noto + arabic + "-Regular.ttf",
        noto + arabic + "-Bold.ttf",
    };
}

FontSet::FontSet(const FontFiles& files)
{
    const std::array<const std::string*, FACE_COUNT> paths
        = { &files.latin_regular, &files.latin_bold, &files.arabic_regular, &files.arabic_bold };
    for (int32_t i = 0; i < FACE_COUNT; ++i) {
        const std::string& path = *paths[static_cast<size_t>(i)];
        m_faces[static_cast<size_t>(i)] = Font::Open(path);
        if (m_faces[static_cast<size_t>(i)]) continue;
        m_missing_files.push_back(path);
        Console::PrintError("Font file cannot be opened: '" + path + "'");
    }
}

FontSet::~FontSet() = default;

int32_t FontSet::ChooseFace(char32_t code, uint32_t script, FontStyle style) const
{
    const bool arabic = script == ArabicScript();
    // The asked face first, then the same family in its other style, then the other family.
    const std::array<int32_t, FACE_COUNT> order = {
        FaceIndex(arabic, style),
        FaceIndex(arabic, style == FontStyle::Bold ? FontStyle::Regular : FontStyle::Bold),
        FaceIndex(!arabic, style),
        FaceIndex(!arabic, style == FontStyle::Bold ? FontStyle::Regular : FontStyle::Bold),
    };
    int32_t first_present = NO_FACE;
    for (int32_t index : order) {
        const Font* font = m_faces[static_cast<size_t>(index)].get();
        if (font == nullptr) continue;
        if (font->GlyphIndex(code) != 0) return index;
        if (first_present == NO_FACE) first_present = index;
    }
    // No face has it: the preferred face that exists draws its missing-glyph box.
    return first_present;
}

Font* FontSet::Face(int32_t index) const
{
    if (index < 0 || index >= FACE_COUNT) return nullptr;
    return m_faces[static_cast<size_t>(index)].get();
}

float FontSet::Ascent(float pixel_size) const
{
    for (const auto& font : m_faces) {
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
    const Font* font = Face(ChooseFace(code, ScriptOf(code), style));
    if (font == nullptr) return 0.0f;
    return static_cast<float>(font->GlyphAdvance(font->GlyphIndex(code))) / static_cast<float>(font->UnitsPerEm())
        * pixel_size;
}

uint32_t ScriptOf(char32_t code)
{
    return static_cast<uint32_t>(hb_unicode_script(hb_unicode_funcs_get_default(), static_cast<hb_codepoint_t>(code)));
}

uint32_t ArabicScript()
{
    return static_cast<uint32_t>(HB_SCRIPT_ARABIC);
}

} // namespace eng
