/*
 * Caches glyph images by packing their coverage into pages and remembering where each one landed.
 * A request first checks the map; on a miss the font rasterises the glyph, a spot is found on the
 * newest page or on an added one, and the rows are copied in. The page list and the list of free
 * space grow together, so one index serves both. Version counters rise with each change to tell a
 * renderer what to upload.
 */
#include "eng/text/GlyphAtlas.h"

#include "eng/text/FontSet.h"

#include <algorithm>
#include <cstddef>

namespace eng {

namespace {

/// Empty pixels around each glyph, so bilinear sampling never bleeds a neighbour in.
constexpr int32_t PADDING = 1;

// Packs face, size and glyph into separate bit ranges: face 1, size 32, glyph 5 gives
// 0x0100002000000005. Keys stay distinct for faces 0 to 255 and sizes up to 65535.
uint64_t GlyphKey(int32_t face, uint32_t glyph, int32_t pixel_size)
{
    return (static_cast<uint64_t>(static_cast<uint8_t>(face)) << 56)
        | (static_cast<uint64_t>(static_cast<uint16_t>(pixel_size)) << 32) | glyph;
}

} // namespace

GlyphAtlas::GlyphAtlas(FontSet& fonts, int32_t page_size)
    : m_fonts(fonts)
    , m_page_size(std::max(page_size, 16))
{
}

const AtlasGlyph& GlyphAtlas::Glyph(int32_t face, uint32_t glyph, int32_t pixel_size)
{
    const uint64_t key = GlyphKey(face, glyph, pixel_size);
    if (auto found = m_glyphs.find(key); found != m_glyphs.end()) return found->second;

    AtlasGlyph placed;
    if (Font* font = m_fonts.Face(face); font != nullptr && pixel_size > 0) {
        const GlyphBitmap bitmap = font->Rasterise(glyph, pixel_size);
        if (bitmap.width > 0 && bitmap.height > 0) {
            placed = Place(bitmap.width, bitmap.height);
            // Taken only after Place, which may grow m_pages and would leave an earlier reference
            // dangling.
            AtlasPage& page = m_pages[static_cast<size_t>(placed.page)];
            for (int32_t row = 0; row < bitmap.height; ++row) {
                const auto source = bitmap.coverage.begin() + static_cast<std::ptrdiff_t>(row) * bitmap.width;
                const auto target
                    = page.coverage.begin() + static_cast<std::ptrdiff_t>(placed.y + row) * page.width + placed.x;
                std::copy(source, source + bitmap.width, target);
            }
            ++page.version;
            ++m_version;
        }
        placed.left = bitmap.left;
        placed.top = bitmap.top;
    }
    // Glyphs without pixels are stored too, with page -1, so they are not rasterised again. An
    // unordered_map keeps references to its elements valid when it rehashes.
    return m_glyphs.emplace(key, placed).first->second;
}

AtlasGlyph GlyphAtlas::Place(int32_t width, int32_t height)
{
    AtlasGlyph out;
    if (!m_pages.empty() && PlaceOnPage(PageCount() - 1, width, height, out)) return out;
    // A glyph bigger than a page gets a page of its own size.
    AddPage(std::max(m_page_size, width + 2 * PADDING), std::max(m_page_size, height + 2 * PADDING));
    // Cannot fail: the fresh page has room for the glyph plus padding on both sides.
    PlaceOnPage(PageCount() - 1, width, height, out);
    return out;
}

bool GlyphAtlas::PlaceOnPage(int32_t page_index, int32_t width, int32_t height, AtlasGlyph& out)
{
    const AtlasPage& page = m_pages[static_cast<size_t>(page_index)];
    PageSpace& space = m_space[static_cast<size_t>(page_index)];
    const int32_t needed_width = width + PADDING;
    const int32_t needed_height = height + PADDING;
    // Takes the first shelf that is tall and wide enough, not the tightest.
    for (Shelf& shelf : space.shelves) {
        if (shelf.height >= needed_height && shelf.next_x + needed_width <= page.width) {
            out.page = page_index;
            out.x = shelf.next_x;
            out.y = shelf.y;
            shelf.next_x += needed_width;
            out.width = width;
            out.height = height;
            return true;
        }
    }
    if (space.next_shelf_y + needed_height > page.height || PADDING + needed_width > page.width) return false;
    // On an empty page a 10 by 12 glyph opens a shelf at y 1 with height 13; its next free x
    // becomes 12 and the next shelf starts at 14.
    Shelf shelf { space.next_shelf_y, needed_height, PADDING };
    space.next_shelf_y += needed_height;
    out.page = page_index;
    out.x = shelf.next_x;
    out.y = shelf.y;
    out.width = width;
    out.height = height;
    shelf.next_x += needed_width;
    space.shelves.push_back(shelf);
    return true;
}

void GlyphAtlas::AddPage(int32_t width, int32_t height)
{
    AtlasPage page;
    page.width = width;
    page.height = height;
    page.coverage.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    m_pages.push_back(std::move(page));
    m_space.push_back(PageSpace { {}, PADDING });
    ++m_version;
}

} // namespace eng
