#pragma once

#include "eng/backends/sdlgl/GlTexture.h"

#include <cstdint>
#include <vector>

namespace eng {

/// An off-screen target: a GL framebuffer with an RGBA colour texture and, when asked, a depth buffer. Needs a
/// current GL context for its whole life.
class GlFramebuffer {
public:
    GlFramebuffer() = default;
    /// A complete framebuffer of that size cleared to transparent black, or an invalid one (logged).
    static GlFramebuffer Create(int width, int height, bool with_depth);

    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;
    GlFramebuffer(GlFramebuffer&& other) noexcept;
    GlFramebuffer& operator=(GlFramebuffer&& other) noexcept;
    ~GlFramebuffer();

    bool IsValid() const { return m_framebuffer != 0; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool HasDepth() const { return m_depth != 0; }
    const GlTexture& ColourTexture() const { return m_colour; }
    /// Makes it the target of drawing.
    void Bind() const;
    /// Its pixels as RGBA rows from the bottom up; empty when GL could not read them.
    std::vector<uint8_t> ReadPixels() const;

private:
    void Release();

    unsigned int m_framebuffer = 0;
    unsigned int m_depth = 0;
    GlTexture m_colour;
    int m_width = 0;
    int m_height = 0;
};

} // namespace eng
