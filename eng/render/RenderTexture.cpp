/*
 * Reads a render target back through the running engine's render state; the texture copy and the
 * PNG encoding both rest on that read, so each call fetches the pixels anew.
 */
#include "eng/render/RenderTexture.h"

#include "eng/render/RenderState.h"

namespace eng {

RenderTexture::RenderTexture(int width, int height, int depth_bits)
    : Texture(width, height, TextureFormat::RGBA32)
    , m_depth_bits(depth_bits)
{
}

std::vector<uint8_t> RenderTexture::ReadPixels() const
{
    return RenderState::Current().ReadPixels(*this);
}

Texture RenderTexture::ReadToTexture() const
{
    Texture copy(Width(), Height());
    copy.name = name;
    copy.SetPixelData(ReadPixels());
    copy.Apply();
    return copy;
}

IoValue<std::vector<uint8_t>> RenderTexture::EncodeToPNG() const
{
    return ReadToTexture().EncodeToPNG();
}

} // namespace eng
