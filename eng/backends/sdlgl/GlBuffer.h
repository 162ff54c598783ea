#pragma once

#include <cstddef>
#include <span>

namespace eng {

/// A GL vertex buffer. Needs a current GL context for its whole life.
class GlBuffer {
public:
    GlBuffer() = default;
    /// An empty buffer object, or an invalid one (logged) when GL could not make it.
    static GlBuffer Create();

    GlBuffer(const GlBuffer&) = delete;
    GlBuffer& operator=(const GlBuffer&) = delete;
    GlBuffer(GlBuffer&& other) noexcept;
    GlBuffer& operator=(GlBuffer&& other) noexcept;
    ~GlBuffer();

    bool IsValid() const { return m_id != 0; }
    unsigned int Id() const { return m_id; }
    /// Binds the buffer as the array buffer and replaces its contents; for data drawn many times unchanged.
    void UploadStaticVertices(std::span<const std::byte> bytes);

private:
    explicit GlBuffer(unsigned int id)
        : m_id(id)
    {
    }
    void Release();

    unsigned int m_id = 0;
};

} // namespace eng
