/*
 * Builds, owns and reads back an off-screen drawing target. Creation attaches a colour texture
 * and, on request, a depth renderbuffer, and hands the target out only once GL calls it complete.
 * The framebuffer's name doubles as the validity flag, so moves set it to 0 in the source.
 * Creation and read-back both leave framebuffer 0 bound, so a caller that was drawing elsewhere
 * has to bind its own target again.
 */
#include "eng/backends/sdlgl/GlFramebuffer.h"

#include "eng/core/Console.h"

#include <epoxy/gl.h>

#include <string>
#include <utility>

namespace eng {

GlFramebuffer GlFramebuffer::Create(int width, int height, bool with_depth)
{
    // From here on this local owns whatever is generated, so each early return below has its
    // destructor delete what was made so far.
    GlFramebuffer made;
    made.m_width = width;
    made.m_height = height;
    made.m_colour = GlTexture::Create();
    if (!made.m_colour.IsValid()) return {};
    made.m_colour.Allocate(width, height);
    glGenFramebuffers(1, &made.m_framebuffer);
    if (made.m_framebuffer == 0) {
        Console::PrintError("could not create a GL framebuffer");
        return {};
    }
    glBindFramebuffer(GL_FRAMEBUFFER, made.m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, made.m_colour.Id(), 0);
    if (with_depth) {
        glGenRenderbuffers(1, &made.m_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, made.m_depth);
        // Depth and stencil share one packed format, hence the combined attachment point below.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, made.m_depth);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Console::PrintError("a " + std::to_string(width) + "x" + std::to_string(height)
            + " render target is incomplete (GL status " + std::to_string(status) + ")");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return {};
    }
    // Freshly allocated storage has undefined contents, so it is cleared while still bound.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | (with_depth ? GL_DEPTH_BUFFER_BIT : 0));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return made;
}

GlFramebuffer::GlFramebuffer(GlFramebuffer&& other) noexcept
    : m_framebuffer(std::exchange(other.m_framebuffer, 0))
    , m_depth(std::exchange(other.m_depth, 0))
    , m_colour(std::move(other.m_colour))
    , m_width(other.m_width)
    , m_height(other.m_height)
{
}

GlFramebuffer& GlFramebuffer::operator=(GlFramebuffer&& other) noexcept
{
    if (this != &other) {
        Release();
        m_framebuffer = std::exchange(other.m_framebuffer, 0);
        m_depth = std::exchange(other.m_depth, 0);
        m_colour = std::move(other.m_colour);
        m_width = other.m_width;
        m_height = other.m_height;
    }
    return *this;
}

GlFramebuffer::~GlFramebuffer()
{
    Release();
}

void GlFramebuffer::Release()
{
    // The checks keep an empty or moved-from object from making any GL call here. The colour
    // texture is a member of its own and is not touched.
    if (m_framebuffer != 0) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_depth != 0) glDeleteRenderbuffers(1, &m_depth);
    m_framebuffer = 0;
    m_depth = 0;
}

void GlFramebuffer::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
}

std::vector<uint8_t> GlFramebuffer::ReadPixels() const
{
    // Name 0 would bind the window's framebuffer instead of an off-screen one.
    if (m_framebuffer == 0) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
    while (glGetError() != GL_NO_ERROR) { } // earlier errors are not this read's
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Unbinding comes before the error check, so that a failed read leaves the same binding as a
    // good one.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        Console::PrintError("reading a render target back failed with GL error " + std::to_string(error));
        return {};
    }
    return pixels;
}

} // namespace eng
