/*
 * Creates a framebuffer with multisampled colour and depth renderbuffers, and blits its colour to
 * the window. Creation settles the sample count in steps: the request is clamped to GL's limit,
 * then replaced by what the driver reports for the colour storage, and the depth storage follows
 * that. The three GL names are owned together: they move together, are deleted together, and are 0
 * in an empty object.
 */
#include "eng/backends/sdlgl/GlMultisampleTarget.h"

#include "eng/core/Console.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <utility>

namespace eng {

GlMultisampleTarget GlMultisampleTarget::Create(int width, int height, int samples)
{
    GlMultisampleTarget made;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // The request is kept apart from the granted count because Fits compares against it. If 8 were
    // asked and 4 given, comparing with the granted count would never match, and the same request
    // would never fit.
    made.m_asked = samples;
    // With a limit of 4, a request for 8 becomes 4 and one for 0 becomes 1. The inner max keeps
    // the upper bound from falling below the lower one, which std::clamp requires.
    made.m_samples = std::clamp(samples, 1, std::max(most, 1));
    made.m_width = width;
    made.m_height = height;
    glGenFramebuffers(1, &made.m_framebuffer);
    glGenRenderbuffers(1, &made.m_colour);
    glGenRenderbuffers(1, &made.m_depth);
    if (made.m_framebuffer == 0 || made.m_colour == 0 || made.m_depth == 0) {
        Console::PrintError("could not create the multisampled picture");
        return {};
    }
    glBindRenderbuffer(GL_RENDERBUFFER, made.m_colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, made.m_samples, GL_RGBA8, width, height);
    // A driver may round the count up to one it has (the software rasteriser knows only 4): keep what it gave.
    GLint given = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &given);
    if (given > 0) made.m_samples = given;
    glBindRenderbuffer(GL_RENDERBUFFER, made.m_depth);
    // Uses the count read back above, since a framebuffer is complete only when its renderbuffers
    // all have the same number of samples.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, made.m_samples, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, made.m_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, made.m_colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, made.m_depth);
    // The status has to be read while the new framebuffer is bound; unbinding straight after it
    // leaves the window bound on success and failure alike.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Console::PrintError("a " + std::to_string(made.m_samples) + "-sample picture of " + std::to_string(width) + "x"
            + std::to_string(height) + " is incomplete (GL status " + std::to_string(status) + ")");
        return {};
    }
    return made;
}

GlMultisampleTarget::GlMultisampleTarget(GlMultisampleTarget&& other) noexcept
    : m_framebuffer(std::exchange(other.m_framebuffer, 0))
    , m_colour(std::exchange(other.m_colour, 0))
    , m_depth(std::exchange(other.m_depth, 0))
    , m_width(other.m_width)
    , m_height(other.m_height)
    , m_samples(other.m_samples)
    , m_asked(other.m_asked)
{
}

GlMultisampleTarget& GlMultisampleTarget::operator=(GlMultisampleTarget&& other) noexcept
{
    if (this != &other) {
        Release();
        m_framebuffer = std::exchange(other.m_framebuffer, 0);
        m_colour = std::exchange(other.m_colour, 0);
        m_depth = std::exchange(other.m_depth, 0);
        m_width = other.m_width;
        m_height = other.m_height;
        m_samples = other.m_samples;
        m_asked = other.m_asked;
    }
    return *this;
}

GlMultisampleTarget::~GlMultisampleTarget()
{
    Release();
}

void GlMultisampleTarget::Release()
{
    if (m_framebuffer != 0) glDeleteFramebuffers(1, &m_framebuffer);
    if (m_colour != 0) glDeleteRenderbuffers(1, &m_colour);
    if (m_depth != 0) glDeleteRenderbuffers(1, &m_depth);
    m_framebuffer = m_colour = m_depth = 0;
}

void GlMultisampleTarget::ResolveToWindow() const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Resolving needs source and destination rectangles of equal size, so nothing is scaled. Only
    // colour is copied; the depth stays behind.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace eng
