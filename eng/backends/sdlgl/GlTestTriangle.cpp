/*
 * Draws one fixed, coloured triangle given directly in clip space, so no camera or matrix is
 * involved. The constructor builds the program, uploads the corners and records their layout; Draw
 * then needs only to bind and issue the call.
 */
#include "eng/backends/sdlgl/GlTestTriangle.h"

#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <span>

namespace eng {

namespace {

constexpr const char* VERTEX_SHADER = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec3 a_color;
out vec3 v_color;
void main()
{
    v_color = a_color;
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

constexpr const char* FRAGMENT_SHADER = R"(#version 330 core
in vec3 v_color;
out vec4 o_color;
void main()
{
    o_color = vec4(v_color, 1.0);
}
)";

// Five floats without gaps, 20 bytes in all: the position at offset 0 and the colour at offset 8.
// The array is uploaded as raw bytes, so the attribute set-up must follow any change here.
struct ColouredVertex {
    float x, y;
    float r, g, b;
};

// Clip-space corners; the centre of the view lies inside the triangle.
constexpr std::array<ColouredVertex, 3> TRIANGLE = { {
    { -0.6f, -0.5f, 1.0f, 0.1f, 0.1f },
    { 0.6f, -0.5f, 0.1f, 1.0f, 0.1f },
    { 0.0f, 0.6f, 0.1f, 0.2f, 1.0f },
} };

} // namespace

GlTestTriangle::GlTestTriangle()
    : m_program(GlProgram::Build("test triangle", VERTEX_SHADER, FRAGMENT_SHADER))
    , m_vertices(GlBuffer::Create())
    , m_layout(GlVertexArray::Create())
{
    m_vertices.UploadStaticVertices(std::as_bytes(std::span(TRIANGLE)));
    // Locations 0 and 1 and the component counts must agree with the inputs of the vertex shader.
    m_layout.SetFloatAttribute(0, 2, m_vertices, sizeof(ColouredVertex), offsetof(ColouredVertex, x));
    m_layout.SetFloatAttribute(1, 3, m_vertices, sizeof(ColouredVertex), offsetof(ColouredVertex, r));
    glBindVertexArray(0);
}

void GlTestTriangle::Draw() const
{
    if (!IsReady()) return;
    m_program.Use();
    m_layout.Bind();
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(TRIANGLE.size()));
    // Leaves no vertex array or program bound, so later GL calls cannot alter or use this one by
    // accident.
    glBindVertexArray(0);
    glUseProgram(0);
}

} // namespace eng
