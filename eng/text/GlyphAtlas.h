#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

class FontSet;

/// Where one rasterised glyph lives in the atlas, and how it sits against the pen position.
struct AtlasGlyph {
    int32_t page = -1; ///< -1 for a glyph with no pixels (a space, or no font).
    int32_t x = 0; ///< Top-left corner in the page, pixels.
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0; ///< From the pen position to the image's left edge, pixels.
    int32_t top = 0; ///< From the baseline up to the image's top edge, pixels.
};

/// One square of glyph coverage, 8 bits a pixel, rows top to bottom: the renderer's texture.
struct AtlasPage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> coverage;
    uint64_t version = 0; ///< Changes whenever pixels are added; the renderer re-uploads when it differs.
};

/// CPU-side glyph images of one font set, packed into pages as they are first asked for. Glyphs never move once
/// placed, so laid-out text stays valid while the atlas grows; the same requests in the same order give the same
/// pages byte for byte.
class GlyphAtlas {
public:
    explicit GlyphAtlas(FontSet& fonts, int32_t page_size = 512);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// Rasterises the glyph on first use. The reference stays valid for the atlas's life.
    const AtlasGlyph& Glyph(int32_t face, uint32_t glyph, int32_t pixel_size);

    int32_t PageCount() const { return static_cast<int32_t>(m_pages.size()); }
    const AtlasPage& Page(int32_t index) const { return m_pages.at(static_cast<size_t>(index)); }
    /// Sum of every change so far: one comparison tells a renderer whether any page needs uploading.
    uint64_t Version() const { return m_version; }

private:
    struct Shelf {
        int32_t y = 0;
        int32_t height = 0;
        int32_t next_x = 0;
    };
    struct PageSpace {
        std::vector<Shelf> shelves;
        int32_t next_shelf_y = 0;
    };

    AtlasGlyph Place(int32_t width, int32_t height);
    bool PlaceOnPage(int32_t page, int32_t width, int32_t height, AtlasGlyph& out);
    void AddPage(int32_t width, int32_t height);

    FontSet& m_fonts;
    int32_t m_page_size;
    std::vector<AtlasPage> m_pages;
    std::vector<PageSpace> m_space;
    std::unordered_map<uint64_t, AtlasGlyph> m_glyphs; ///< Looked up only, never iterated.
    uint64_t m_version = 0;
};

} // namespace eng
