#pragma once

#include "eng/core/Event.h"
#include "eng/text/FontSet.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GlyphAtlas;
class TextLayout;
class Texture;
struct Typeface;

/// The faces of one typeface with their glyph atlas and layout, and the atlas pages as textures for the renderer.
class TextFaces {
public:
    explicit TextFaces(const FontFiles& files);
    TextFaces(const TextFaces&) = delete;
    TextFaces& operator=(const TextFaces&) = delete;
    ~TextFaces();

    FontSet& Fonts() { return *m_fonts; }
    GlyphAtlas& Atlas() { return *m_atlas; }
    const GlyphAtlas& Atlas() const { return *m_atlas; }
    TextLayout& Layout() { return *m_layout; }
    /// Whether any face could be opened (without one, text lays out as zero-width glyphs).
    bool HasFont() const;
    /// An atlas page as a coverage texture, brought up to date with the page's pixels; null for a page that
    /// does not exist. The same page always answers the same texture.
    std::shared_ptr<Texture> PageTexture(int32_t page);

private:
    struct PageTextureState {
        std::shared_ptr<Texture> texture;
        uint64_t version = 0;
    };

    std::unique_ptr<FontSet> m_fonts;
    std::unique_ptr<GlyphAtlas> m_atlas;
    std::unique_ptr<TextLayout> m_layout;
    std::vector<PageTextureState> m_pages;
};

/// The fonts, glyph atlases and layouts the labels of one engine share: the engine's own faces, and those of each
/// typeface a label chose, opened at its first use and kept. Owned by the engine's interface system.
class TextService {
public:
    explicit TextService(const FontFiles& files);
    TextService(const TextService&) = delete;
    TextService& operator=(const TextService&) = delete;
    ~TextService();

    /// The faces a typeface draws with (the engine's own for null).
    TextFaces& FacesFor(const Typeface* typeface);

    // The engine's own faces.
    FontSet& Fonts() { return m_default.Fonts(); }
    GlyphAtlas& Atlas() { return m_default.Atlas(); }
    TextLayout& Layout() { return m_default.Layout(); }
    bool HasFont() const { return m_default.HasFont(); }
    std::shared_ptr<Texture> PageTexture(int32_t page) { return m_default.PageTexture(page); }

    /// Raised at the interface's draw step of a frame in which glyphs were added to any atlas (what was laid out
    /// and drawn from them before may be laid out again: a text generator's rebuilt font texture).
    Event<>& AtlasRebuilt() { return m_atlas_rebuilt; }
    /// Raises AtlasRebuilt when an atlas changed since the last call (the interface's draw step calls it).
    void NoticeAtlasChanges();

private:
    uint64_t AtlasVersions() const;

    FontFiles m_files;
    TextFaces m_default;
    std::map<std::string, std::unique_ptr<TextFaces>, std::less<>> m_typefaces; ///< By Typeface::Key.
    Event<> m_atlas_rebuilt;
    uint64_t m_noticed_atlas_version = 0;
};

} // namespace eng
