#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// One glyph as the shaper placed it, in font units.
struct ShapedGlyph {
    uint32_t glyph = 0;
    uint32_t cluster = 0; ///< Index of the first code point (in the shaped text) this glyph came from.
    int32_t x_advance = 0;
    int32_t x_offset = 0;
    int32_t y_offset = 0; ///< Upwards, as fonts measure.
};

/// An 8-bit coverage image of one glyph at one pixel size.
struct GlyphBitmap {
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0; ///< From the pen position to the image's left edge, pixels.
    int32_t top = 0; ///< From the baseline up to the image's top edge, pixels.
    std::vector<uint8_t> coverage; ///< width * height bytes, rows top to bottom.
};

/// One font file, opened for shaping (HarfBuzz) and rasterising (FreeType). Shaping works in font units so the
/// result serves every pixel size. Not thread-safe.
class Font {
public:
    /// Null when the file is missing or is not a scalable font.
    static std::unique_ptr<Font> Open(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const;
    int32_t UnitsPerEm() const;
    int32_t Ascender() const; ///< Font units above the baseline.
    int32_t Descender() const; ///< Font units, negative below the baseline.
    int32_t LineHeight() const; ///< Font units from one baseline to the next.

    uint32_t GlyphIndex(char32_t code) const; ///< 0 when the font has no glyph for it.
    int32_t GlyphAdvance(uint32_t glyph) const; ///< Font units.

    /// Shapes text[begin, end) as one run; the rest of text is context (Arabic joining across the run's edges).
    /// script is an ISO 15924 tag as four bytes ('Arab'), language a BCP 47 tag. Glyphs come in visual order.
    std::vector<ShapedGlyph> Shape(std::u32string_view text, size_t begin, size_t end, bool right_to_left,
        uint32_t script, std::string_view language);

    GlyphBitmap Rasterise(uint32_t glyph, int32_t pixel_size);

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace eng
