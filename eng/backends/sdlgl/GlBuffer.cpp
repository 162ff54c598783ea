/*
 * Keeps one GL buffer name per object: creation generates it, moves hand it over and leave 0
 * behind, and destruction deletes it, so that each name has a single owner.
 */
#include "eng/backends/sdlgl/GlBuffer.h"

#include "eng/core/Console.h"

#include <epoxy/gl.h>

#include <utility>

namespace eng {

GlBuffer GlBuffer::Create()
{
    GLuint id = 0;
    glGenBuffers(1, &id);
    if (id == 0) Console::PrintError("could not create a GL buffer");
    return GlBuffer(id);
}

GlBuffer::GlBuffer(GlBuffer&& other) noexcept
    : m_id(std::exchange(other.m_id, 0))
{
}

GlBuffer& GlBuffer::operator=(GlBuffer&& other) noexcept
{
    if (this != &other) {
        // The name held so far has to be deleted before it is overwritten, as nothing else
        // remembers it.
        Release();
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

GlBuffer::~GlBuffer()
{
    Release();
}

void GlBuffer::UploadStaticVertices(std::span<const std::byte> bytes)
{
    if (m_id == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, m_id);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), GL_STATIC_DRAW);
}

void GlBuffer::Release()
{
    if (m_id != 0) glDeleteBuffers(1, &m_id);
    m_id = 0;
}

} // namespace eng
