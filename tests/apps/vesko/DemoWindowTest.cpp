#include "ScreenshotComparison.h"

#include "eng/io/Png.h"
#include "tests/support/RunProgram.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace eng::test {

namespace {

/// Where the demo's screenshot and its difference image go: the test's working folder, kept after a failure.
std::filesystem::path OutputFolder()
{
    std::filesystem::path folder = std::filesystem::current_path() / "demo-window";
    std::filesystem::create_directories(folder);
    return folder;
}

/// Runs the game with these arguments, standard output and error into a file.
test_support::ProgramRun RunVesko(const std::vector<std::string>& arguments, const std::filesystem::path& log)
{
    std::vector<std::string> command { VESKO_EXECUTABLE };
    command.insert(command.end(), arguments.begin(), arguments.end());
    return test_support::RunProgram(std::move(command), log);
}

TEST(DemoWindow, ScreenshotMatchesTheReference)
{
    std::filesystem::path folder = OutputFolder();
    std::filesystem::path screenshot = folder / "demo_540x960.png";
    std::filesystem::remove(screenshot);
    test_support::ProgramRun run
        = RunVesko({ "--demo", "--frames", "10", "--width", "540", "--height", "960", "--data-dir",
                       (folder / "data").string(), "--screenshot", screenshot.string() },
            folder / "output.txt");
    ASSERT_EQ(run.exit_code, 0) << run.output;

    // Making a new reference on purpose: VESKO_UPDATE_SCREENSHOTS=1, then look at it before committing it.
    const ReferenceCheck check = CheckAgainstReference(screenshot, "demo_540x960.png");
    if (check.updated) GTEST_SKIP() << "reference written";
    EXPECT_TRUE(check.failure.empty()) << check.failure;
}

TEST(ScreenshotComparison, ReportsTheCountAndBoxOfPixelsBeyondTheTolerance)
{
    PngImage reference { 4, 3, std::vector<uint8_t>(4 * 3 * 4, 100) };
    PngImage actual = reference;
    auto set = [&](int x, int y, uint8_t value) {
        actual.rgba[(static_cast<size_t>(y) * 4 + static_cast<size_t>(x)) * 4 + 1] = value;
    };
    set(1, 0, 130); // within the tolerance
    set(2, 1, 200);
    set(3, 2, 0);
    ScreenshotDifference difference = CompareScreenshots(actual, reference, 40);
    EXPECT_EQ(difference.differing_pixels, 2);
    EXPECT_EQ(difference.min_x, 2);
    EXPECT_EQ(difference.max_x, 3);
    EXPECT_EQ(difference.min_y, 1);
    EXPECT_EQ(difference.max_y, 2);
    EXPECT_TRUE(difference.Matches({ 40, 2.0 / 12.0 }));
    EXPECT_FALSE(difference.Matches({ 40, 1.0 / 12.0 }));
    EXPECT_EQ(difference.diff_rgba[(1 * 4 + 2) * 4], 255) << "differing pixels are red in the difference image";

    PngImage smaller { 2, 2, std::vector<uint8_t>(16, 0) };
    EXPECT_FALSE(CompareScreenshots(smaller, reference, 40).Matches({}));
}

// A missing icon is a tiny share of a whole screen, yet fills the spot it should stand on; the same number of pixels
// of shading drift spread over the picture still matches.
TEST(ScreenshotComparison, RefusesAMissingIconThatTheWholePictureShareWouldHide)
{
    constexpr int side = 640;
    const PngImage reference { side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 30) };
    auto changed = [&](auto&& differs) {
        PngImage actual = reference;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (differs(x, y)) actual.rgba[(static_cast<size_t>(y) * side + static_cast<size_t>(x)) * 4] = 230;
        return CompareScreenshots(actual, reference, 40);
    };
    // 24 x 24 pixels placed off the squares' grid, 0.14% of the picture.
    const ScreenshotDifference icon = changed([](int x, int y) { return x >= 203 && x < 227 && y >= 99 && y < 123; });
    EXPECT_EQ(icon.differing_pixels, 576);
    EXPECT_DOUBLE_EQ(icon.densest_patch_share, 1.0);
    EXPECT_FALSE(icon.Matches({})) << icon.Describe();
    EXPECT_NE(icon.Describe().find("100% of the square at 204,100"), std::string::npos) << icon.Describe();

    const ScreenshotDifference drift = changed([](int x, int y) { return x % 8 == 0 && y % 89 == 0; });
    EXPECT_EQ(drift.differing_pixels, 80 * 8);
    EXPECT_TRUE(drift.Matches({})) << drift.Describe();
}

} // namespace

} // namespace eng::test
