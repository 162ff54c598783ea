/*
 * Turns a vertex and a fragment source into one linked GL program and owns its name until
 * destruction. Build compiles the stages in turn, links them and returns an empty object at the
 * first failure, after printing the reason, so a caller tests the result. Ownership moves with the
 * object: the one moved from keeps 0, which Release leaves alone.
 */
#include "eng/backends/sdlgl/GlProgram.h"

#include "eng/core/Console.h"

#include <epoxy/gl.h>

#include <string>
#include <type_traits>
#include <utility>

namespace eng {

static_assert(std::is_same_v<GLuint, unsigned int>, "GL object names are kept as unsigned int in headers");

namespace {

/// Drivers end their logs with blank lines and a terminating zero.
std::string TrimmedLog(std::string log)
{
    // The length 5 is spelled out because the last character of the set is itself a zero, where a
    // plain C string would end. A log of nothing but such characters is resized to empty.
    size_t last = log.find_last_not_of(std::string_view("\n\r\t \0", 5));
    log.resize(last == std::string::npos ? 0 : last + 1);
    return log.empty() ? "(no info log)" : log;
}

std::string ShaderInfoLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in the length, so 1 means an empty log just as 0 does.
    if (length <= 1) return "(no info log)";
    std::string log(static_cast<size_t>(length), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return TrimmedLog(std::move(log));
}

std::string ProgramInfoLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return "(no info log)";
    std::string log(static_cast<size_t>(length), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return TrimmedLog(std::move(log));
}

/// The compiled shader, or 0 after logging why it did not compile.
GLuint CompileStage(std::string_view program_name, GLenum stage, std::string_view source)
{
    const char* stage_name = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
    GLuint shader = glCreateShader(stage);
    if (shader == 0) {
        Console::PrintError(
            std::string("could not create the ") + stage_name + " shader of \"" + std::string(program_name) + "\"");
        return 0;
    }
    const GLchar* text = source.data();
    // A string_view need not end in a zero, so the length goes along with the pointer; a null
    // length would make GL read on to the next zero.
    GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        Console::PrintError(std::string("the ") + stage_name + " shader of \"" + std::string(program_name)
            + "\" did not compile: " + ShaderInfoLog(shader));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram GlProgram::Build(std::string_view name, std::string_view vertex_source, std::string_view fragment_source)
{
    GLuint vertex = CompileStage(name, GL_VERTEX_SHADER, vertex_source);
    // The fragment stage is tried only after the vertex stage compiled, so a zero here stands for
    // a failure of either, and one failure prints one message.
    GLuint fragment = vertex != 0 ? CompileStage(name, GL_FRAGMENT_SHADER, fragment_source) : 0;
    if (fragment == 0) {
        glDeleteShader(vertex); // deleting 0 is a no-op
        return {};
    }
    GLuint program = glCreateProgram();
    if (program == 0) {
        Console::PrintError("could not create the program \"" + std::string(name) + "\"");
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return {};
    }
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The program keeps what it linked; the shader objects are no longer needed.
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        Console::PrintError("the program \"" + std::string(name) + "\" did not link: " + ProgramInfoLog(program));
        glDeleteProgram(program);
        return {};
    }
    return GlProgram(program);
}

GlProgram::GlProgram(GlProgram&& other) noexcept
    : m_id(std::exchange(other.m_id, 0))
{
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept
{
    // Without this test, moving a program onto itself would delete the GL program it still holds.
    if (this != &other) {
        Release();
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

GlProgram::~GlProgram()
{
    Release();
}

void GlProgram::Use() const
{
    glUseProgram(m_id);
}

void GlProgram::Release()
{
    if (m_id != 0) glDeleteProgram(m_id);
    m_id = 0;
}

} // namespace eng
