#pragma once

#include <string_view>

namespace eng {

/// A linked GLSL program; empty when compiling or linking failed (the GL info log went to the log then).
/// Needs a current GL context for its whole life.
class GlProgram {
public:
    GlProgram() = default;
    /// Compiles both stages and links them; `name` labels the log lines.
    static GlProgram Build(std::string_view name, std::string_view vertex_source, std::string_view fragment_source);

    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    ~GlProgram();

    bool IsValid() const { return m_id != 0; }
    unsigned int Id() const { return m_id; }
    void Use() const;

private:
    explicit GlProgram(unsigned int id)
        : m_id(id)
    {
    }
    void Release();

    unsigned int m_id = 0;
};

} // namespace eng
