/*
 * Owns a GL vertex array name and records in it how float attributes are read from buffers. Create
 * makes the name, SetFloatAttribute is called once per attribute, and Bind selects the whole
 * layout for a draw. Moving hands the name over and leaves id 0 behind, which Release skips.
 */
#include "eng/backends/sdlgl/GlVertexArray.h"

#include "eng/backends/sdlgl/GlBuffer.h"
#include "eng/core/Console.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <utility>

namespace eng {

GlVertexArray GlVertexArray::Create()
{
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    if (id == 0) Console::PrintError("could not create a GL vertex array");
    return GlVertexArray(id);
}

GlVertexArray::GlVertexArray(GlVertexArray&& other) noexcept
    : m_id(std::exchange(other.m_id, 0))
{
}

GlVertexArray& GlVertexArray::operator=(GlVertexArray&& other) noexcept
{
    // Assigning to itself must not release the name it is about to keep.
    if (this != &other) {
        Release();
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

GlVertexArray::~GlVertexArray()
{
    Release();
}

void GlVertexArray::Bind() const
{
    glBindVertexArray(m_id);
}

void GlVertexArray::SetFloatAttribute(
    unsigned int location, int components, const GlBuffer& buffer, size_t stride_bytes, size_t offset_bytes)
{
    if (m_id == 0 || !buffer.IsValid()) return;
    // Both binds must come before the pointer call: GL stores the attribute in the bound vertex
    // array, together with whichever buffer is bound to GL_ARRAY_BUFFER at that moment.
    glBindVertexArray(m_id);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Id());
    glEnableVertexAttribArray(location);
    // GL takes the offset into the bound buffer in place of a pointer.
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride_bytes),
        reinterpret_cast<const void*>(static_cast<uintptr_t>(offset_bytes)));
}

void GlVertexArray::Release()
{
    if (m_id != 0) glDeleteVertexArrays(1, &m_id);
    m_id = 0;
}

} // namespace eng
