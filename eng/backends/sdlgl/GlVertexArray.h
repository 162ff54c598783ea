#pragma once

#include <cstddef>

namespace eng {

class GlBuffer;

/// A GL vertex array object: which buffers feed which attributes. Needs a current GL context for its whole life.
class GlVertexArray {
public:
    GlVertexArray() = default;
    /// An empty vertex array, or an invalid one (logged) when GL could not make it.
    static GlVertexArray Create();

    GlVertexArray(const GlVertexArray&) = delete;
    GlVertexArray& operator=(const GlVertexArray&) = delete;
    GlVertexArray(GlVertexArray&& other) noexcept;
    GlVertexArray& operator=(GlVertexArray&& other) noexcept;
    ~GlVertexArray();

    bool IsValid() const { return m_id != 0; }
    void Bind() const;
    /// Feeds attribute `location` with `components` floats per vertex read from `buffer`; offsets and stride
    /// in bytes. Leaves this vertex array bound.
    void SetFloatAttribute(
        unsigned int location, int components, const GlBuffer& buffer, size_t stride_bytes, size_t offset_bytes);

private:
    explicit GlVertexArray(unsigned int id)
        : m_id(id)
    {
    }
    void Release();

    unsigned int m_id = 0;
};

} // namespace eng
