/*
 * Opens one font file through two libraries: HarfBuzz shapes text into glyph indices and
 * positions, and FreeType answers metrics and renders glyphs. Both read face 0 of the same file,
 * so an index from one is valid in the other. The shaping buffer, the widened text and the current
 * pixel size live in Impl and are reused from call to call.
 */
#include "eng/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace eng {

namespace {

// The deleters let unique_ptr give each C handle back through its own library's release call.
struct FreeTypeLibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FreeTypeFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct HarfBuzzFontDeleter {
    void operator()(hb_font_t* font) const { hb_font_destroy(font); }
};
struct HarfBuzzBufferDeleter {
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

} // namespace

struct Font::Impl {
    // Declaration order is destruction order reversed: the face goes before its library.
    std::unique_ptr<FT_LibraryRec_, FreeTypeLibraryDeleter> library;
    std::unique_ptr<FT_FaceRec_, FreeTypeFaceDeleter> face;
    std::unique_ptr<hb_font_t, HarfBuzzFontDeleter> shaper_font;
    std::unique_ptr<hb_buffer_t, HarfBuzzBufferDeleter> buffer;
    std::string path;
    int32_t pixel_size = 0; ///< The size the FreeType face is set to now.
    std::vector<uint32_t> scratch; ///< The text widened for HarfBuzz.
};

std::unique_ptr<Font> Font::Open(const std::string& path)
{
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return nullptr;
    // Each handle moves into impl as soon as it exists, so the early returns below release
    // whatever was opened so far.
    impl->library.reset(library);
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) return nullptr;
    impl->face.reset(face);
    if (!FT_IS_SCALABLE(face)) return nullptr;

    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (blob == nullptr) return nullptr;
    hb_face_t* shaper_face = hb_face_create(blob, 0);
    // HarfBuzz objects hold references to what they were made from. The local blob and face
    // handles can go at once, and the font keeps both alive.
    hb_blob_destroy(blob);
    impl->shaper_font.reset(hb_font_create(shaper_face));
    hb_face_destroy(shaper_face);
    const auto units = static_cast<int>(face->units_per_EM);
    // With the scale equal to the em, HarfBuzz answers in font units: in a font of 1000 units,
    // half an em is 500.
    hb_font_set_scale(impl->shaper_font.get(), units, units);
    impl->buffer.reset(hb_buffer_create());
    // hb_buffer_create does not answer null when memory runs out but an inert buffer, hence this
    // question instead of a null check.
    if (!hb_buffer_allocation_successful(impl->buffer.get())) return nullptr;
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

Font::Font(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

Font::~Font() = default;

const std::string& Font::Path() const
{
    return m_impl->path;
}
int32_t Font::UnitsPerEm() const
{
    return m_impl->face->units_per_EM;
}
int32_t Font::Ascender() const
{
    return m_impl->face->ascender;
}
int32_t Font::Descender() const
{
    return m_impl->face->descender;
}
int32_t Font::LineHeight() const
{
    return m_impl->face->height;
}

uint32_t Font::GlyphIndex(char32_t code) const
{
    return FT_Get_Char_Index(m_impl->face.get(), static_cast<FT_ULong>(code));
}

int32_t Font::GlyphAdvance(uint32_t glyph) const
{
    return hb_font_get_glyph_h_advance(m_impl->shaper_font.get(), glyph);
}

std::vector<ShapedGlyph> Font::Shape(
    std::u32string_view text, size_t begin, size_t end, bool right_to_left, uint32_t script, std::string_view language)
{
    hb_buffer_t* buffer = m_impl->buffer.get();
    // Clearing also drops direction, script and language, so all three are set again for each run.
    hb_buffer_clear_contents(buffer);
    m_impl->scratch.assign(text.begin(), text.end());
    // The whole text goes in, with begin and the length marking the run. Clusters therefore index
    // the whole text: a left-to-right run from 5 starts with cluster 5, not 0. Expects begin <=
    // end <= text.size().
    hb_buffer_add_utf32(buffer, m_impl->scratch.data(), static_cast<int>(m_impl->scratch.size()),
        static_cast<unsigned>(begin), static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, right_to_left ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, static_cast<hb_script_t>(script));
    hb_buffer_set_language(buffer, hb_language_from_string(language.data(), static_cast<int>(language.size())));
    hb_shape(m_impl->shaper_font.get(), buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<ShapedGlyph> glyphs(count);
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, codepoint holds a glyph index, no longer a character. The values are
        // copied because the arrays belong to the buffer, which the next call clears.
        glyphs[i] = { infos[i].codepoint, infos[i].cluster, positions[i].x_advance, positions[i].x_offset,
            positions[i].y_offset };
    }
    return glyphs;
}

GlyphBitmap Font::Rasterise(uint32_t glyph, int32_t pixel_size)
{
    FT_Face face = m_impl->face.get();
    if (m_impl->pixel_size != pixel_size) {
        // The face keeps its size between calls, so it is set only on a change. Width 0 means the
        // same as the height. On failure the remembered size stays as it was.
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0) return {};
        m_impl->pixel_size = pixel_size;
    }
    // Light hinting keeps the advances the shaper measured; full hinting would move glyphs horizontally.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return {};
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    GlyphBitmap out;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    // A glyph without ink, such as a space, ends here with its offsets and an empty image.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return out;
    out.width = static_cast<int32_t>(bitmap.width);
    out.height = static_cast<int32_t>(bitmap.rows);
    out.coverage.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int32_t row = 0; row < out.height; ++row) {
        // A negative pitch means the buffer starts with the bottom row.
        const std::ptrdiff_t stored_row = bitmap.pitch >= 0 ? row : out.height - 1 - row;
        // The absolute pitch is the stored row length and may exceed the width through padding.
        // With width 5 and pitch 8, row 2 is read from byte 16 and written to byte 10.
        const unsigned char* source = bitmap.buffer + stored_row * std::abs(bitmap.pitch);
        std::copy(source, source + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(row) * out.width);
    }
    return out;
}

} // namespace eng
