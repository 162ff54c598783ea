#include "ScreenshotComparison.h"

#include "tests/support/RunProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <string>
#include <vector>

namespace eng::test {
namespace {

TEST(PhonePauseMenuWindow, TheGameStartedWithThePauseMenuOpenMatchesTheReference)
{
    const std::filesystem::path folder = std::filesystem::current_path() / "phone-pause-menu";
    std::filesystem::create_directories(folder);
    const std::filesystem::path screenshot = folder / "pause_menu_phone_540x960.png";
    std::filesystem::remove(screenshot);
    // Frames of a fixed length: the news ticker scrolls by the frame's time, which a loaded machine stretches.
    // A player signed in to the game services: without an account the first start asks to sign in over the menu.
    ::setenv("VESKO_GAMESERVICES_ACCOUNT", "present", 1);
    test_support::ProgramRun run = test_support::RunProgram(
        { VESKO_EXECUTABLE, "--open", "pause", "--frames", "10", "--fixed-fps", "60", "--width", "540", "--height",
            "960", "--data-dir", (folder / "data").string(), "--screenshot", screenshot.string() },
        folder / "output.txt");
    ::unsetenv("VESKO_GAMESERVICES_ACCOUNT");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const ReferenceCheck check = CheckAgainstReference(screenshot, "pause_menu_phone_540x960.png");
    if (check.updated) GTEST_SKIP() << "reference written";
    EXPECT_TRUE(check.failure.empty()) << check.failure;
}

} // namespace
} // namespace eng::test
