/*
 * Builds small GL programs from source text and checks what the caller gets back and what reaches
 * the console. The fixture gives each test a hidden window and a current context, without which no
 * GL call would work. A console capture is opened before the build, so that it holds the messages
 * of that build. Failures come back as an invalid program plus a logged error, and the tests check
 * both.
 */
#include "eng/backends/sdlgl/GlProgram.h"

#include "eng/core/Console.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

namespace eng {
namespace {

constexpr const char* VERTEX = R"(#version 330 core
layout(location = 0) in vec2 a_position;
void main() { gl_Position = vec4(a_position, 0.0, 1.0); }
)";

constexpr const char* FRAGMENT = R"(#version 330 core
out vec4 o_color;
void main() { o_color = vec4(1.0); }
)";

/// A hidden window with a GL 3.3 core context, current for the test.
class GlProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion leaves SetUp at once; the test body is then skipped, but TearDown
        // still runs.
        ASSERT_TRUE(test::KeepSdlVideoForTheProcess()) << SDL_GetError();
        // SDL reads these attributes when it creates the window and the context, so they have to
        // be set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        m_window = SDL_CreateWindow("GlProgramTest", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        m_context = SDL_GL_CreateContext(m_window);
        ASSERT_NE(m_context, nullptr) << SDL_GetError();
    }
    void TearDown() override
    {
        // Either handle is null if SetUp stopped early. The context goes before the window it was
        // made for.
        if (m_context != nullptr) SDL_GL_DeleteContext(m_context);
        if (m_window != nullptr) SDL_DestroyWindow(m_window);
    }

    // Looks for a part of the text, since the rest of a message holds the driver's own wording.
    static bool AnyErrorContains(const ConsoleCapture& capture, const std::string& text)
    {
        auto messages = capture.Messages();
        return std::any_of(messages.begin(), messages.end(), [&](const ConsoleMessage& message) {
            return message.kind == ConsoleMessageKind::Error && message.text.find(text) != std::string::npos;
        });
    }

private:
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
};

TEST_F(GlProgramTest, ValidSourcesLinkIntoAProgram)
{
    ConsoleCapture capture;
    GlProgram program = GlProgram::Build("plain", VERTEX, FRAGMENT);
    EXPECT_TRUE(program.IsValid());
    EXPECT_TRUE(capture.Messages().empty());
}

TEST_F(GlProgramTest, ACompileErrorIsLoggedWithTheStageNameAndTheDriverLog)
{
    ConsoleCapture capture;
    // The vertex stage is the valid one, so the error can come from the fragment stage alone.
    GlProgram program = GlProgram::Build("broken", VERTEX, "#version 330 core\nvoid main() { undeclared = 1; }\n");
    EXPECT_FALSE(program.IsValid());
    EXPECT_TRUE(AnyErrorContains(capture, "fragment shader of \"broken\" did not compile"));
    // The driver's log names the offending identifier.
    EXPECT_TRUE(AnyErrorContains(capture, "undeclared"));
}

TEST_F(GlProgramTest, ALinkErrorIsLogged)
{
    ConsoleCapture capture;
    // The fragment stage compiles on its own; only linking finds it has no main.
    GlProgram program = GlProgram::Build(
        "no main", VERTEX, "#version 330 core\nout vec4 o_color;\nvoid Paint() { o_color = vec4(1.0); }\n");
    EXPECT_FALSE(program.IsValid());
    EXPECT_TRUE(AnyErrorContains(capture, "\"no main\" did not link"));
}

TEST_F(GlProgramTest, MovingHandsTheProgramOverAndLeavesTheSourceEmpty)
{
    GlProgram first = GlProgram::Build("plain", VERTEX, FRAGMENT);
    // Read before the move, which takes the id away from the source.
    unsigned int id = first.Id();
    GlProgram second = std::move(first);
    EXPECT_EQ(second.Id(), id);
    EXPECT_FALSE(first.IsValid()); // NOLINT(bugprone-use-after-move): the moved-from state is the contract
    // Assigning an empty program over a live one must leave the target empty, not keep the old id.
    second = GlProgram {};
    EXPECT_FALSE(second.IsValid());
}

} // namespace
} // namespace eng
