#pragma once

#include "eng/core/Event.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class FontSet;
class GlyphAtlas;
class TextLayout;
class Texture;
struct FontFiles;

/// The fonts, glyph atlas and layout every label of one engine shares, and the atlas pages as textures for the
/// renderer. Owned by the engine's interface system.
class TextService {
public:
    explicit TextService(const FontFiles& files);
    TextService(const TextService&) = delete;
    TextService& operator=(const TextService&) = delete;
    ~TextService();

    FontSet& Fonts() { return *m_fonts; }
    GlyphAtlas& Atlas() { return *m_atlas; }
    TextLayout& Layout() { return *m_layout; }
    /// Whether any face could be opened (without one, text lays out as zero-width glyphs).
    bool HasFont() const;

    /// An atlas page as a coverage texture, brought up to date with the page's pixels; null for a page that
    /// does not exist. The same page always answers the same texture.
    std::shared_ptr<Texture> PageTexture(int32_t page);

    /// Raised at the interface's draw step of a frame in which glyphs were added to the atlas pages (what was
    /// laid out and drawn from them before may be laid out again: a text generator's rebuilt font texture).
    Event<>& AtlasRebuilt() { return m_atlas_rebuilt; }
    /// Raises AtlasRebuilt when the atlas changed since the last call (the interface's draw step calls it).
    void NoticeAtlasChanges();

private:
    struct PageTextureState {
        std::shared_ptr<Texture> texture;
        uint64_t version = 0;
    };

    std::unique_ptr<FontSet> m_fonts;
    std::unique_ptr<GlyphAtlas> m_atlas;
    std::unique_ptr<TextLayout> m_layout;
    std::vector<PageTextureState> m_pages;
    Event<> m_atlas_rebuilt;
    uint64_t m_noticed_atlas_version = 0;
};

} // namespace eng
