/*
 * Runs the built game as a separate process and checks its exit code, its printed output and the
 * screenshots it leaves. The fixture's Run passes the arguments and any extra environment on to
 * RunVesko and keeps the output in a temporary folder made for each test. Exit code 0 means
 * success, 1 a run that could not do its work, and 2 refused arguments. Runs meant to open a
 * window pass a frame count, so that the game ends by itself.
 */
#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using RunResult = test_support::ProgramRun;

/// Runs the game executable with these arguments and waits for it.
RunResult RunVesko(const std::vector<std::string>& arguments, const std::filesystem::path& output_file,
    const std::vector<std::string>& extra_environment)
{
    // The executable comes first and its arguments follow in their given order.
    std::vector<std::string> command { VESKO_EXECUTABLE };
    command.insert(command.end(), arguments.begin(), arguments.end());
    return test_support::RunProgram(std::move(command), output_file, extra_environment);
}

// Rows lie one after another with four bytes per pixel: in a 320x240 image, (319, 239) starts at
// (239 * 320 + 319) * 4 = 307196, the last pixel of 307200 bytes. Nothing checks the range, so x
// and y must lie inside the image.
std::array<uint8_t, 4> PixelAt(const eng::PngImage& image, int x, int y)
{
    size_t offset = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
    return { image.rgba[offset], image.rgba[offset + 1], image.rgba[offset + 2], image.rgba[offset + 3] };
}

class VeskoWindowTest : public ::testing::Test {
protected:
    // Runs within one test share the same output file, so a test should look at the returned
    // result.
    RunResult Run(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {})
    {
        return RunVesko(arguments, folder.Path() / "output.txt", environment);
    }

    test_support::TempFolder folder { "vesko-window" };
};

TEST_F(VeskoWindowTest, ScreenshotOfTheLastFrameShowsTheTitleInTheUpperPartOfTheWindow)
{
    std::filesystem::path screenshot = folder.Path() / "out.png";
    // The data folder does not exist yet, so the game starts as for a new player, whatever is
    // stored on the machine.
    RunResult run = Run({ "--frames", "3", "--width", "320", "--height", "240", "--data-dir",
        (folder.Path() / "data").string(), "--screenshot", screenshot.string() });
    // Stops here if the run failed, and shows what the game printed instead of a puzzling error
    // about a missing picture.
    ASSERT_EQ(run.exit_code, 0) << run.output;

    eng::IoValue<eng::PngImage> read = eng::ReadPng(screenshot);
    ASSERT_FALSE(read.HasError()) << read.ErrorText();
    const eng::PngImage& image = read.Value();
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 240);

    EXPECT_EQ(PixelAt(image, 0, 0)[3], 255) << "screenshots are opaque";
    EXPECT_EQ(PixelAt(image, 319, 239)[3], 255);
    // The title's pale cream stands out from the dusk background, whose sky and hills are all dark.
    auto title_pixels_in_rows = [&](int first_row, int end_row, int end_column) {
        // Counts within rows first_row up to but not including end_row, and columns from 0 up to
        // but not including end_column.
        int count = 0;
        for (int y = first_row; y < end_row; ++y)
            for (int x = 0; x < end_column; ++x) {
                const std::array<uint8_t, 4> pixel = PixelAt(image, x, y);
                // All three channels must be bright. The limit for blue is lower because cream has
                // less of it.
                count += pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 170 ? 1 : 0;
            }
        return count;
    };
    // The title stands in the upper third; rows stored bottom-up would put it in the lower half instead.
    EXPECT_GT(title_pixels_in_rows(40, 110, image.width), 500) << "the title is drawn in the upper part of the window";
    // A player without a platform account sees the sign-in button in the lower right corner.
    EXPECT_EQ(title_pixels_in_rows(image.height * 7 / 8, image.height, image.width / 2), 0)
        << "the lowest eighth's left half, below the home screen's last button, holds no text";
}

// One unknown option is enough to refuse the run, even next to a valid one. The output must name
// the option as well as show the usage.
TEST_F(VeskoWindowTest, UnknownOptionPrintsUsageAndExitsWithTwo)
{
    RunResult run = Run({ "--frames", "1", "--fullscreen" });
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.output.find("--fullscreen"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("usage: vesko"), std::string::npos) << run.output;
}

TEST_F(VeskoWindowTest, MalformedOptionValuesAreRefusedWithTwo)
{
    // These cover a count of zero, text after a number, a missing value, an unknown name, a
    // negative size, a size beyond the limit and an empty value after the equals sign.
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

// Usage that was asked for is a success, unlike usage printed after a mistake, which exits with 2.
TEST_F(VeskoWindowTest, HelpPrintsUsageAndExitsWithZero)
{
    RunResult run = Run({ "--help" });
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_NE(run.output.find("--screenshot FILE"), std::string::npos) << run.output;
}

// Here option and value are one argument joined by an equals sign, where other tests pass them as
// two.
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
    // Neither shots nor today exists before the run, so the game has to make both levels.
    std::filesystem::path screenshot = folder.Path() / "shots" / "today" / "x.png";
    RunResult run = Run({ "--frames", "1", "--width", "64", "--height", "64", "--data-dir",
        (folder.Path() / "data").string(), "--screenshot", screenshot.string() });
    EXPECT_EQ(run.exit_code, 0) << run.output;
    // Fails both when nothing was written and when a folder stands in the file's place.
    EXPECT_TRUE(std::filesystem::is_regular_file(screenshot));
}

// A folder of the same name blocks the write for any user, whereas a read-only permission would
// not stop root.
TEST_F(VeskoWindowTest, ScreenshotThatCannotBeWrittenExitsWithOneWithoutCrashing)
{
    std::filesystem::path occupied = folder.Path() / "occupied.png";
    std::filesystem::create_directory(occupied); // a folder where the file should go
    RunResult run = Run({ "--frames", "1", "--width", "64", "--height", "64", "--data-dir",
        (folder.Path() / "data").string(), "--screenshot", occupied.string() });
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("screenshot"), std::string::npos) << run.output;
}

// SDL takes its video driver from this variable, so an unknown name makes its start fail. Both
// messages are needed: the first gives SDL's part, the second what it means for the game.
TEST_F(VeskoWindowTest, WithoutAUsableVideoDriverTheGameSaysWhyAndExitsWithOne)
{
    RunResult run = Run({ "--frames", "1" }, { "SDL_VIDEODRIVER=no-such-driver" });
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("SDL video could not start"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the game window could not start"), std::string::npos) << run.output;
}

// The variable acts on Mesa alone, so the test relies on Mesa being the GL driver. The message has
// to name the version the game needs.
TEST_F(VeskoWindowTest, WithoutOpenGl33TheGameSaysWhyAndExitsWithOne)
{
    // Mesa reports the version it is told to; a 3.0 driver cannot make a 3.3 core context.
    RunResult run = Run({ "--frames", "1" }, { "MESA_GL_VERSION_OVERRIDE=3.0" });
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("OpenGL 3.3"), std::string::npos) << run.output;
}

} // namespace
