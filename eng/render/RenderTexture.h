#pragma once

#include "eng/render/Texture.h"

#include <cstdint>
#include <vector>

namespace eng {

/// A texture cameras draw into (a camera's target texture) and materials can sample. Its pixels live on the
/// GPU: ReadPixels asks the backend for them (the headless backend answers the cleared picture).
class RenderTexture final : public Texture {
public:
    /// With depth_bits above 0 the target has a depth buffer for depth-tested cameras.
    RenderTexture(int width, int height, int depth_bits = 24);

    bool IsRenderTarget() const override { return true; }
    int DepthBits() const { return m_depth_bits; }

    /// The last picture drawn into it as RGBA rows from the bottom up, Width() x Height() x 4 bytes; needs a
    /// running engine.
    std::vector<uint8_t> ReadPixels() const;
    /// ReadPixels into a CPU texture of the same size (applied), e.g. to encode it as PNG.
    Texture ReadToTexture() const;
    IoValue<std::vector<uint8_t>> EncodeToPNG() const override;

private:
    int m_depth_bits;
};

} // namespace eng
