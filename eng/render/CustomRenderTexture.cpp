/*
 * Runs a CPU program over a texture's own pixels: a fill and starting picture first, then numbered
 * passes, applied once each batch is done.
 */
#include "eng/render/CustomRenderTexture.h"

#include "eng/render/Material.h"

namespace eng {

CustomRenderTexture::CustomRenderTexture(
    int width, int height, std::shared_ptr<const CustomTextureProgram> program, std::shared_ptr<Material> material)
    : Texture(width, height, TextureFormat::RGBA32)
    , m_program(std::move(program))
    , m_material(std::move(material))
{
}

const Material& CustomRenderTexture::ValuesMaterial() const
{
    // Static, so the returned reference stays valid after the call when there is no material.
    static const Material empty;
    return m_material ? *m_material : empty;
}

void CustomRenderTexture::Initialize()
{
    Fill(initializationColor);
    if (m_program) m_program->Initialize(*this, ValuesMaterial());
    Apply();
    m_initialized = true;
    m_passes = 0;
}

void CustomRenderTexture::Update(int count)
{
    if (!m_initialized) Initialize();
    // Initialisation has already run by here, so Update(0) on a fresh texture still gives its
    // starting picture.
    if (count <= 0 || !m_program) return;
    for (int i = 0; i < count; ++i)
        m_program->Update(*this, ValuesMaterial(), m_passes++);
    Apply();
}

} // namespace eng
