#include "eng/io/Png.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScreenshotPixels.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using Pixel = test_support::ScreenPixel;

bool IsDebugRed(Pixel p)
{
    return p.r > 170 && p.g < 70 && p.b < 70;
}
bool IsTarmac(Pixel p)
{
    return p.r < 80 && p.g < 80 && p.b < 90 && std::abs(p.r - p.g) < 12;
}
bool IsTrail(Pixel p)
{
    return p.r > 150 && p.r < 185 && p.g > 130 && p.g < 160 && p.b > 90 && p.b < 125;
}

/// The fixture level in a window: its roads drawn as ribbons in the colours of their kinds, and the debug view
/// of the convoy roads laying a red line along every segment that meets another, but not along Foxtrot's
/// segment, which stops short of Echo's.
TEST(LevelViewWindow, RoadsAreRibbonsAndTheConvoyRoadsViewMarksTheJoinedOnes)
{
    test_support::TempFolder folder;
    const auto shot = folder.Path() / "fixture.png";
    const std::string level = std::string(VESKO_SOURCE_DIR) + "/tests/fixtures/world/levels/Fixture2d.json";
    test_support::ProgramRun run = test_support::RunProgram(
        { VESKO_EXECUTABLE, "--level", level, "--debug-view", "ConvoyRoads", "--frames", "6", "--width", "540",
            "--height", "960", "--data-dir", (folder.Path() / "data").string(), "--screenshot", shot.string() },
        folder.Path() / "log.txt");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("Debug rendermode changed to 'ConvoyRoads'"), std::string::npos) << run.output;
    eng::IoValue<eng::PngImage> image = eng::ReadPng(shot);
    ASSERT_FALSE(image.HasError()) << image.ErrorText();
    ASSERT_EQ(image.Value().width, 540);
    ASSERT_EQ(image.Value().height, 960);
    int red = 0;
    int tarmac = 0;
    int trail = 0;
    int red_right = 0;
    int trail_right = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            const Pixel p = test_support::PixelAt(image.Value(), x, y);
            // Foxtrot lies in the lower right, its segment on the lower road's line.
            const bool foxtrot = x > 372 && y > 560 && y < 610;
            if (IsDebugRed(p)) (foxtrot ? red_right : red) += 1;
            if (IsTarmac(p)) ++tarmac;
            if (IsTrail(p)) (foxtrot ? trail_right : trail) += 1;
        }
    EXPECT_GT(tarmac, 800) << "Bravo's paved roads";
    EXPECT_GT(trail, 150) << "Charlie's trail";
    EXPECT_GT(trail_right, 150) << "Foxtrot's trail";
    EXPECT_GT(red, 400) << "the joined segments are marked";
    EXPECT_EQ(red_right, 0) << "Foxtrot's segment meets no other";
}

TEST(LevelViewWindow, AMissingLevelOrAnUnknownViewIsRefusedWithItsName)
{
    test_support::TempFolder folder;
    const std::string level = std::string(VESKO_SOURCE_DIR) + "/tests/fixtures/world/levels/Fixture2d.json";
    const struct {
        std::vector<std::string> arguments;
        const char* reason;
    } cases[] = {
        { { "--level", (folder.Path() / "Nowhere2d.json").string() }, "Nowhere2d.json' does not exist" },
        { { "--level", level, "--debug-view", "Sparkles" },
            "there is no debug view 'Sparkles'; the views are Normal, "
            "Neighbours, Idents, Tags, Terrain, ZoneHexes, Center" },
        // A view the map does not draw yet is refused the same way, rather than shown as the normal map.
        { { "--level", level, "--debug-view", "HexBlend" }, "there is no debug view 'HexBlend'; the views are" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        std::vector<std::string> command { VESKO_EXECUTABLE, "--frames", "1", "--data-dir",
            (folder.Path() / "data").string() };
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        test_support::ProgramRun run = test_support::RunProgram(command, folder.Path() / "log.txt");
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
}

} // namespace
