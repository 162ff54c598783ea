/*
 * Holds one GL sync object per fence: placing creates it and flushes, polling asks after it, and
 * moves or destruction hand it on or delete it.
 */
#include "eng/backends/sdlgl/GlFence.h"

#include "eng/core/Console.h"

#include <epoxy/gl.h>

#include <utility>

namespace eng {

GlFence GlFence::Place()
{
    GLsync sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (sync == nullptr) Console::PrintError("could not place a GL fence");
    // A fence only passes once the commands before it reach the driver.
    glFlush();
    return GlFence(sync);
}

GlFence::GlFence(GlFence&& other) noexcept
    : m_sync(std::exchange(other.m_sync, nullptr))
{
}

GlFence& GlFence::operator=(GlFence&& other) noexcept
{
    if (this != &other) {
        Release();
        m_sync = std::exchange(other.m_sync, nullptr);
    }
    return *this;
}

GlFence::~GlFence()
{
    Release();
}

bool GlFence::Passed() const
{
    if (m_sync == nullptr) return true;
    // A timeout of 0 makes this a poll. Only an expired timeout means "not yet": a failed wait
    // counts as passed, so a caller polling in a loop is not held up for good.
    return glClientWaitSync(static_cast<GLsync>(m_sync), 0, 0) != GL_TIMEOUT_EXPIRED;
}

void GlFence::Release()
{
    if (m_sync != nullptr) glDeleteSync(static_cast<GLsync>(m_sync));
    m_sync = nullptr;
}

} // namespace eng
