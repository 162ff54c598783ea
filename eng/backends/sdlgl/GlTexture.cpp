/*
 * Owns a GL texture name and fills it either from a CPU-side texture or with blank storage to
 * render into. Create makes the name, Upload or Allocate gives it storage and sampling state, and
 * Bind puts it on a unit for drawing. An id of 0 means no texture: both filling methods then
 * return at once. Ownership moves with the object, and the name is deleted when its last owner
 * releases it.
 */
#include "eng/backends/sdlgl/GlTexture.h"

#include "eng/core/Console.h"
#include "eng/render/Texture.h"

#include <epoxy/gl.h>

#include <utility>

namespace eng {

namespace {
/// Uploads bind on a unit no shader of ours samples, so they never disturb the textures bound for a draw.
constexpr GLenum kUploadUnit = GL_TEXTURE15;
} // namespace

GlTexture GlTexture::Create()
{
    GLuint id = 0;
    glGenTextures(1, &id);
    if (id == 0) Console::PrintError("could not create a GL texture");
    return GlTexture(id);
}

// The source is left with id 0, so its destructor deletes nothing.
GlTexture::GlTexture(GlTexture&& other) noexcept
    : m_id(std::exchange(other.m_id, 0))
{
}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept
{
    // Without the self check, Release would delete the very texture that is about to be kept.
    if (this != &other) {
        Release();
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

GlTexture::~GlTexture()
{
    Release();
}

void GlTexture::Release()
{
    if (m_id != 0) glDeleteTextures(1, &m_id);
    m_id = 0;
}

void GlTexture::Upload(const Texture& texture)
{
    if (m_id == 0) return;
    glActiveTexture(kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, m_id);
    // Rows are read without padding. At GL's default alignment of 4, an RGB24 row 3 pixels wide
    // would be taken as 12 bytes instead of 9, skewing the picture and reading past its end.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool coverage = texture.Format() == TextureFormat::Alpha8;
    bool opaque = texture.Format() == TextureFormat::RGB24;
    GLint internal_format = coverage ? GL_R8 : opaque ? GL_RGB8 : GL_RGBA8;
    GLenum format = coverage ? GL_RED : opaque ? GL_RGB : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, internal_format, texture.Width(), texture.Height(), 0, format, GL_UNSIGNED_BYTE,
        texture.PixelData().data());
    if (coverage) {
        // A one-channel texture would otherwise read as (r, 0, 0, 1). With this, a coverage of 0.5
        // reads as (1, 1, 1, 0.5).
        const GLint swizzle[4] = { GL_ONE, GL_ONE, GL_ONE, GL_RED };
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    GLint filter = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = texture.wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    GLint min_filter = filter;
    // Mipmaps are made from level 0, so this follows the upload. A mipmap filter is chosen just
    // when the chain exists, since a texture lacking its levels is incomplete and does not sample
    // properly.
    if (texture.HasMipmaps()) {
        glGenerateMipmap(GL_TEXTURE_2D);
        min_filter = texture.filterMode == FilterMode::Point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min_filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GlTexture::Allocate(int width, int height)
{
    if (m_id == 0) return;
    glActiveTexture(kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, m_id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps, which this storage does not have, so a plain
    // filter must be set before it can be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlTexture::Bind(int unit) const
{
    // The chosen unit stays active after the call.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, m_id);
}

} // namespace eng
