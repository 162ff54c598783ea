#include "eng/ui/TextService.h"

#include "eng/render/Texture.h"
#include "eng/text/FontSet.h"
#include "eng/text/GlyphAtlas.h"
#include "eng/text/TextLayout.h"

namespace eng {

TextService::TextService(const FontFiles& files)
    : m_fonts(std::make_unique<FontSet>(files))
    , m_atlas(std::make_unique<GlyphAtlas>(*m_fonts))
    , m_layout(std::make_unique<TextLayout>(*m_fonts))
{
}

TextService::~TextService() = default;

bool TextService::HasFont() const
{
    for (int32_t face = 0; face < m_fonts->FaceCount(); ++face)
        if (m_fonts->Face(face)) return true;
    return false;
}

std::shared_ptr<Texture> TextService::PageTexture(int32_t page)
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

void TextService::NoticeAtlasChanges()
{
    uint64_t version = m_atlas->Version();
    if (version == m_noticed_atlas_version) return;
    m_noticed_atlas_version = version;
    m_atlas_rebuilt.Invoke();
}

} // namespace eng
