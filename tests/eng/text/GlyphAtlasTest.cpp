/*
 * Checks how the glyph atlas packs images: equal requests give equal pages, versions move only
 * when pixels are added, images stay apart and inside their page, and a placed image stays where
 * it is. Requests name a face, a glyph index and a pixel size, and the answer is a page with a
 * rectangle on it. Each test starts with the fixture's fresh atlas or builds its own.
 */
#include "TextFixture.h"

namespace eng::test {

namespace {

using Atlas = TextFixture;

/// Glyphs of the Latin regular face, asked in a fixed order.
std::vector<AtlasGlyph> FillWithLetters(GlyphAtlas& atlas, const FontSet& fonts, int32_t pixel_size)
{
    std::vector<AtlasGlyph> placed;
    const Font* font = fonts.Face(0);
    // Runs over 58 code points, from 65 to 122, which includes the six signs between 'Z' and 'a'.
    for (char32_t c = U'A'; c <= U'z'; ++c)
        placed.push_back(atlas.Glyph(0, font->GlyphIndex(c), pixel_size));
    return placed;
}

TEST_F(Atlas, SameRequestsGiveTheSamePages)
{
    // Built like the fixture's atlas, so both start empty with the same page size and the order of
    // requests is all that shapes them.
    GlyphAtlas other(fonts);
    FillWithLetters(atlas, fonts, 24);
    FillWithLetters(other, fonts, 24);
    ASSERT_EQ(atlas.PageCount(), other.PageCount());
    for (int32_t page = 0; page < atlas.PageCount(); ++page)
        EXPECT_EQ(atlas.Page(page).coverage, other.Page(page).coverage);
}

TEST_F(Atlas, VersionChangesOnlyWhenPixelsAreAdded)
{
    const uint32_t glyph = fonts.Face(0)->GlyphIndex(U'A');
    const uint64_t before = atlas.Version();
    atlas.Glyph(0, glyph, 20);
    const uint64_t after_first = atlas.Version();
    const uint64_t page_version = atlas.Page(0).version;
    EXPECT_NE(after_first, before);
    atlas.Glyph(0, glyph, 20);
    EXPECT_EQ(atlas.Version(), after_first) << "a cached glyph changes nothing";
    EXPECT_EQ(atlas.Page(0).version, page_version);
    // Both sizes of the letter land on page 0, so the version of that page must move along with
    // the atlas's.
    atlas.Glyph(0, glyph, 21);
    EXPECT_NE(atlas.Version(), after_first) << "another size is another image";
    EXPECT_NE(atlas.Page(0).version, page_version);
    atlas.Glyph(0, fonts.Face(0)->GlyphIndex(U' '), 20);
    // Taken after the first request for the space, so the test leaves open whether a blank glyph
    // counts as a change; only the repeat must change nothing.
    const uint64_t after_space = atlas.Version();
    atlas.Glyph(0, fonts.Face(0)->GlyphIndex(U' '), 20);
    EXPECT_EQ(atlas.Version(), after_space);
}

TEST_F(Atlas, GlyphsNeverOverlapAndSpillOntoNewPages)
{
    struct Case {
        int32_t page_size;
        int32_t pixel_size;
        bool several_pages;
    };
    for (const Case c : { Case { 512, 20, false }, Case { 64, 30, true }, Case { 16, 40, true } }) {
        GlyphAtlas small(fonts, c.page_size);
        const std::vector<AtlasGlyph> placed = FillWithLetters(small, fonts, c.pixel_size);
        EXPECT_EQ(small.PageCount() > 1, c.several_pages) << c.page_size;
        for (size_t i = 0; i < placed.size(); ++i) {
            const AtlasGlyph& a = placed[i];
            // Has to hold before the page number is used to fetch the page.
            ASSERT_GE(a.page, 0);
            const AtlasPage& page = small.Page(a.page);
            EXPECT_GE(a.x, 0);
            EXPECT_GE(a.y, 0);
            // Measured against the page's own size and not c.page_size: capitals at 40 pixels do
            // not fit into a 16-pixel square.
            EXPECT_LE(a.x + a.width, page.width);
            EXPECT_LE(a.y + a.height, page.height);
            for (size_t j = i + 1; j < placed.size(); ++j) {
                const AtlasGlyph& b = placed[j];
                if (a.page != b.page) continue;
                // Edges may touch: an image at x 0 with width 10 and another at x 10 are apart,
                // because 10 <= 10.
                const bool apart
                    = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << "glyphs " << i << " and " << j;
            }
        }
    }
}

// Laid out quads carry atlas rectangles, so an image that moved would leave them pointing at other
// pixels. The 58 larger images added in between must not disturb the first.
TEST_F(Atlas, GlyphsKeepTheirPlaceAsTheAtlasGrows)
{
    const uint32_t glyph = fonts.Face(0)->GlyphIndex(U'Q');
    const AtlasGlyph first = atlas.Glyph(0, glyph, 32);
    FillWithLetters(atlas, fonts, 48);
    const AtlasGlyph again = atlas.Glyph(0, glyph, 32);
    EXPECT_EQ(again.page, first.page);
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
}

} // namespace

} // namespace eng::test
