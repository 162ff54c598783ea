#include "eng/io/Files.h"
#include "eng/io/Png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

/// A fresh folder for one test, removed afterwards.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vesko-window-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("could not make a temporary folder");
        m_path = pattern;
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

struct RunResult {
    int exit_code = -1; ///< -1 when the program did not exit normally.
    std::string output; ///< Standard output and error together.
};

/// This process's environment with `extra` ("NAME=value") in place of entries of the same names, for the game
/// it starts. In sanitizer builds the child's leak check is off: the GL driver, unloaded at exit, leaves
/// allocations the checker can no longer attribute to it; our own code's leaks are caught by the in-process tests.
std::vector<std::string> ChildEnvironment(std::vector<std::string> extra)
{
#if defined(__SANITIZE_ADDRESS__)
    extra.emplace_back("LSAN_OPTIONS=detect_leaks=0");
#endif
    auto replaced = [&](std::string_view entry) {
        return std::any_of(extra.begin(), extra.end(), [&](const std::string& wanted) {
            return entry.substr(0, entry.find('=') + 1) == wanted.substr(0, wanted.find('=') + 1);
        });
    };
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!replaced(*entry)) environment.emplace_back(*entry);
    environment.insert(environment.end(), extra.begin(), extra.end());
    return environment;
}

/// Runs the game executable with these arguments and waits for it.
RunResult RunVesko(const std::vector<std::string>& arguments, const std::filesystem::path& output_file,
    const std::vector<std::string>& extra_environment)
{
    std::vector<std::string> command { VESKO_EXECUTABLE };
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : command)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    std::vector<std::string> environment_texts = ChildEnvironment(extra_environment);
    std::vector<char*> environment;
    for (std::string& text : environment_texts)
        environment.push_back(text.data());
    environment.push_back(nullptr);
    int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    RunResult result;
    if (spawned != 0) {
        result.output = "could not start " + command[0];
        return result;
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
    result.output = eng::ReadFileText(output_file).Value();
    return result;
}

std::array<uint8_t, 4> PixelAt(const eng::PngImage& image, int x, int y)
{
    size_t offset = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return { image.rgba[offset], image.rgba[offset + 1], image.rgba[offset + 2], image.rgba[offset + 3] };
}

class VeskoWindowTest : public ::testing::Test {
protected:
    RunResult Run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {})
    {
        return RunVesko(arguments, folder.Path() / "output.txt", environment);
    }

    TemporaryFolder folder;
};

TEST_F(VeskoWindowTest, ScreenshotOfTheLastFrameShowsTheTitleInTheUpperPartOfTheWindow)
{
    std::filesystem::path screenshot = folder.Path() / "out.png";
    RunResult run = Run({ "--frames", "3", "--width", "320", "--height", "240", "--data-dir",
        (folder.Path() / "data").string(), "--screenshot", screenshot.string() });
    ASSERT_EQ(run.exit_code, 0) << run.output;

    eng::IoValue<eng::PngImage> read = eng::ReadPng(screenshot);
    ASSERT_FALSE(read.HasError()) << read.ErrorText();
    const eng::PngImage& image = read.Value();
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 240);

    std::array<uint8_t, 4> background = PixelAt(image, 0, 0);
    EXPECT_EQ(background[3], 255) << "screenshots are opaque";
    EXPECT_EQ(PixelAt(image, 319, 239), background);
    auto title_pixels_in_rows = [&](int first_row, int end_row) {
        int count = 0;
        for (int y = first_row; y < end_row; ++y)
            for (int x = 0; x < image.width; ++x)
                count += PixelAt(image, x, y) != background ? 1 : 0;
        return count;
    };
    // The title stands in the upper third; rows stored bottom-up would put it in the lower half instead.
    EXPECT_GT(title_pixels_in_rows(40, 110), 500) << "the title is drawn in the upper part of the window";
    EXPECT_EQ(title_pixels_in_rows(image.height / 2, image.height), 0) << "the lower half is plain background";
}

TEST_F(VeskoWindowTest, UnknownOptionPrintsUsageAndExitsWithTwo)
{
    RunResult run = Run({ "--frames", "1", "--fullscreen" });
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.output.find("--fullscreen"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("usage: vesko"), std::string::npos) << run.output;
}

TEST_F(VeskoWindowTest, MalformedOptionValuesAreRefusedWithTwo)
{
    const std::vector<std::vector<std::string>> refused = {
        { "--frames", "0" },
        { "--frames", "3x" },
        { "--frames" },
        { "--layout", "tablet" },
        { "--width", "-5" },
        { "--height", "100000" },
        { "--screenshot=" },
    };
    for (const auto& arguments : refused) {
        RunResult run = Run(arguments);
        EXPECT_EQ(run.exit_code, 2) << arguments[0] << ": " << run.output;
        EXPECT_NE(run.output.find("usage: vesko"), std::string::npos) << run.output;
    }
}

TEST_F(VeskoWindowTest, HelpPrintsUsageAndExitsWithZero)
{
    RunResult run = Run({ "--help" });
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_NE(run.output.find("--screenshot FILE"), std::string::npos) << run.output;
}

TEST_F(VeskoWindowTest, DesktopLayoutWithEqualsFormOptionsRuns)
{
    std::filesystem::path screenshot = folder.Path() / "desktop.png";
    RunResult run = Run({ "--layout=desktop", "--frames=2", "--width=200", "--height=100",
        "--data-dir=" + (folder.Path() / "data").string(), "--screenshot=" + screenshot.string() });
    ASSERT_EQ(run.exit_code, 0) << run.output;
    eng::IoValue<eng::PngImage> read = eng::ReadPng(screenshot);
    ASSERT_FALSE(read.HasError()) << read.ErrorText();
    EXPECT_EQ(read.Value().width, 200);
    EXPECT_EQ(read.Value().height, 100);
}

TEST_F(VeskoWindowTest, ScreenshotGoesIntoFoldersMadeForIt)
{
    std::filesystem::path screenshot = folder.Path() / "shots" / "today" / "x.png";
    RunResult run = Run({ "--frames", "1", "--width", "64", "--height", "64", "--data-dir",
        (folder.Path() / "data").string(), "--screenshot", screenshot.string() });
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(screenshot));
}

TEST_F(VeskoWindowTest, ScreenshotThatCannotBeWrittenExitsWithOneWithoutCrashing)
{
    std::filesystem::path occupied = folder.Path() / "occupied.png";
    std::filesystem::create_directory(occupied); // a folder where the file should go
    RunResult run = Run({ "--frames", "1", "--width", "64", "--height", "64", "--data-dir",
        (folder.Path() / "data").string(), "--screenshot", occupied.string() });
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("screenshot"), std::string::npos) << run.output;
}

TEST_F(VeskoWindowTest, WithoutAUsableVideoDriverTheGameSaysWhyAndExitsWithOne)
{
    RunResult run = Run({ "--frames", "1" }, { "SDL_VIDEODRIVER=no-such-driver" });
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("SDL video could not start"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the game window could not start"), std::string::npos) << run.output;
}

TEST_F(VeskoWindowTest, WithoutOpenGl33TheGameSaysWhyAndExitsWithOne)
{
    // Mesa reports the version it is told to; a 3.0 driver cannot make a 3.3 core context.
    RunResult run = Run({ "--frames", "1" }, { "MESA_GL_VERSION_OVERRIDE=3.0" });
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("OpenGL 3.3"), std::string::npos) << run.output;
}

} // namespace
