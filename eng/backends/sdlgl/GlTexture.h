#pragma once

#include <cstdint>

namespace eng {

class Texture;

/// A GL 2D texture. Needs a current GL context for its whole life.
class GlTexture {
public:
    GlTexture() = default;
    /// An empty texture object, or an invalid one (logged) when GL could not make it.
    static GlTexture Create();

    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&& other) noexcept;
    ~GlTexture();

    bool IsValid() const { return m_id != 0; }
    unsigned int Id() const { return m_id; }
    /// Replaces the picture with the texture's CPU pixels, filter and wrap modes. Coverage (Alpha8) textures
    /// read in shaders as white with the coverage as alpha.
    void Upload(const Texture& texture);
    /// Storage for width x height RGBA pixels with undefined contents (render targets).
    void Allocate(int width, int height);
    void Bind(int unit) const;

private:
    explicit GlTexture(unsigned int id)
        : m_id(id)
    {
    }
    void Release();

    unsigned int m_id = 0;
};

} // namespace eng
