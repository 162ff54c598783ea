#pragma once

#include "eng/backends/sdlgl/GlBuffer.h"
#include "eng/backends/sdlgl/GlProgram.h"
#include "eng/backends/sdlgl/GlVertexArray.h"

namespace eng {

/// A triangle with red, green and blue corners in the middle of the view: proof that shaders compile, buffers
/// upload and draws reach the screen until the real renderer takes over. Needs a current GL context.
class GlTestTriangle {
public:
    /// Builds the program and vertex data; a failure is logged and leaves IsReady() false.
    GlTestTriangle();

    bool IsReady() const { return m_program.IsValid() && m_vertices.IsValid() && m_layout.IsValid(); }
    /// Draws into the current framebuffer's whole viewport; does nothing when not ready.
    void Draw() const;

private:
    GlProgram m_program;
    GlBuffer m_vertices;
    GlVertexArray m_layout;
};

} // namespace eng
