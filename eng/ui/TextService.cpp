/*
 * Keeps one set of faces, atlas and layout per typeface and mirrors atlas pages into textures.
 * FacesFor picks the set a label draws with, creating it on first request. PageTexture then copies
 * a page's pixels when its version has moved on. NoticeAtlasChanges compares the summed atlas
 * versions with the last sum it saw, so many new glyphs raise one event.
 */
#include "eng/ui/TextService.h"

#include "eng/render/Texture.h"
#include "eng/text/GlyphAtlas.h"
#include "eng/text/TextLayout.h"
#include "eng/text/Typeface.h"

namespace eng {

// m_fonts is declared first, so it is built before the atlas and layout that are given it, and
// destroyed after them.
TextFaces::TextFaces(const FontFiles& files)
    : m_fonts(std::make_unique<FontSet>(files))
    , m_atlas(std::make_unique<GlyphAtlas>(*m_fonts))
    , m_layout(std::make_unique<TextLayout>(*m_fonts))
{
}

// Defaulted here because unique_ptr needs the complete GlyphAtlas and TextLayout to delete them,
// and the header only declares them.
TextFaces::~TextFaces() = default;

bool TextFaces::HasFont() const
{
    for (int32_t face = 0; face < m_fonts->FaceCount(); ++face)
        if (m_fonts->Face(face)) return true;
    return false;
}

std::shared_ptr<Texture> TextFaces::PageTexture(int32_t page)
{
    if (page < 0 || page >= m_atlas->PageCount()) return nullptr;
    auto index = static_cast<size_t>(page);
    if (m_pages.size() <= index) m_pages.resize(index + 1);
    PageTextureState& state = m_pages[index];
    const AtlasPage& pixels = m_atlas->Page(page);
    if (!state.texture) {
        state.texture = std::make_shared<Texture>(pixels.width, pixels.height, TextureFormat::Alpha8);
        state.texture->name = "Glyph atlas page " + std::to_string(page);
        state.version = 0;
    }
    if (state.version != pixels.version) {
        state.texture->SetCoverageTopDown(pixels.width, pixels.height, pixels.coverage);
        state.texture->Apply();
        state.version = pixels.version;
    }
    return state.texture;
}

TextService::TextService(const FontFiles& files)
    : m_files(files)
    , m_default(files)
{
}

TextService::~TextService() = default;

TextFaces& TextService::FacesFor(const Typeface* typeface)
{
    // A typeface without a regular file, such as the "Missing" one, gets no map entry.
    if (!typeface || typeface->regular.empty()) return m_default;
    std::string key = typeface->Key();
    auto found = m_typefaces.find(key);
    if (found == m_typefaces.end())
        found = m_typefaces.emplace(std::move(key), std::make_unique<TextFaces>(typeface->Over(m_files))).first;
    return *found->second;
}

uint64_t TextService::AtlasVersions() const
{
    // Versions only grow, so their sum changes exactly when some atlas gained glyphs.
    uint64_t sum = m_default.Atlas().Version();
    for (const auto& [key, faces] : m_typefaces)
        sum += faces->Atlas().Version();
    return sum;
}

void TextService::NoticeAtlasChanges()
{
    uint64_t version = AtlasVersions();
    if (version == m_noticed_atlas_version) return;
    // Stored before the event, so a listener that calls back here without adding glyphs does not
    // raise it again.
    m_noticed_atlas_version = version;
    m_atlas_rebuilt.Invoke();
}

} // namespace eng
