/*
 * Runs the built program as a separate process on level scene files and judges it from outside, by
 * its exit code, its output and, for the level that plays, the pixels of its screenshot. One test
 * sorts those pixels by colour and counts them inside and outside a fixed box. The other derives
 * faulty levels from the fixture's text, writes each into its own data folder, and expects exit
 * code 1 with a matching reason. Each test works in a temporary folder of its own.
 */
#include "eng/io/Png.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScreenshotPixels.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Pixel = test_support::ScreenPixel;

// The three colour tests cannot overlap: red needs green below 70, trail needs green above 130,
// and tarmac needs red below 80 while the other two need it above 150. A pixel therefore adds to
// one kind of count at most.
bool IsDebugRed(Pixel p)
{
    return p.r > 170 && p.g < 70 && p.b < 70;
}
bool IsTarmac(Pixel p)
{
    // Besides being dark, red and green must lie within 11 of each other: (70, 60, 85) passes,
    // (70, 50, 60) fails on a difference of 20.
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
    test_support::ProgramRun run
        = test_support::RunProgram({ VESKO_EXECUTABLE, "--level", level, "--debug-view", "ConvoyRoads", "--frames", "6",
                                       "--fixed-fps", "60", "--width", "540", "--height", "960", "--data-dir",
                                       (folder.Path() / "data").string(), "--screenshot", shot.string() },
            folder.Path() / "log.txt");
    // Stops here on failure, since the screenshot read below exists only if the run got as far as
    // writing it.
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_NE(run.output.find("Debug rendermode changed to 'ConvoyRoads'"), std::string::npos) << run.output;
    eng::IoValue<eng::PngImage> image = eng::ReadPng(shot);
    ASSERT_FALSE(image.HasError()) << image.ErrorText();
    // The pixel loop and the box below use fixed coordinates, so a picture of another size must
    // end the test before any pixel is read.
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
            // The conditional selects the counter itself, so a red pixel raises either the box's
            // count or the outside one, never both.
            if (IsDebugRed(p)) (foxtrot ? red_right : red) += 1;
            if (IsTarmac(p)) ++tarmac;
            if (IsTrail(p)) (foxtrot ? trail_right : trail) += 1;
        }
    EXPECT_GT(tarmac, 800) << "Bravo's paved roads";
    EXPECT_GT(trail, 150) << "Charlie's trail";
    // Also proves that the box really covers Foxtrot's road; without it, a zero count of red there
    // could just mean the box had missed the road.
    EXPECT_GT(trail_right, 150) << "Foxtrot's trail";
    EXPECT_GT(red, 400) << "the joined segments are marked";
    EXPECT_EQ(red_right, 0) << "Foxtrot's segment meets no other";
}

/// A data folder of its own with a level scene file written into its "levels" folder, and the fixture's sheets
/// beside it when asked for.
std::string LevelInFolder(
    const std::filesystem::path& data, const std::string& name, const std::string& text, bool withSheets)
{
    // Creates the data folder along with its "levels" subfolder, which the copy below needs as an
    // existing parent for "generated".
    std::filesystem::create_directories(data / "levels");
    if (withSheets)
        std::filesystem::copy(std::filesystem::path(VESKO_SOURCE_DIR) / "tests/fixtures/world/generated",
            data / "generated", std::filesystem::copy_options::recursive);
    const std::filesystem::path file = data / "levels" / name;
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the path is handed to the program.
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
}

std::string FixtureLevelText()
{
    std::ifstream in(std::string(VESKO_SOURCE_DIR) + "/tests/fixtures/world/levels/Fixture2d.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LevelViewWindow, ALevelThatCannotBePlayedIsRefusedNamingTheFileAndWhatIsMissing)
{
    test_support::TempFolder folder;
    const std::string level = std::string(VESKO_SOURCE_DIR) + "/tests/fixtures/world/levels/Fixture2d.json";
    std::string unresolved = FixtureLevelText();
    const std::string reference = "\"simulator\": \"WorldController#korvun.game.Simulator\"";
    // The reference must appear in the fixture exactly as spelled above; otherwise find returns
    // npos and replace throws std::out_of_range.
    unresolved.replace(
        unresolved.find(reference), reference.size(), "\"simulator\": \"Nowhere#korvun.game.Simulator\"");
    // The text is the unchanged fixture, so the absent sheets are the one thing that sets this
    // level apart from the playable one.
    const std::string sheetless = LevelInFolder(folder.Path() / "bare", "Fixture2d.json", FixtureLevelText(), false);
    const std::string worldless = LevelInFolder(folder.Path() / "worldless", "Empty2d.json",
        R"({ "entities": [ { "name": "Map", "components": [ { "type": "korvun.game.WorldMeta",
           "fields": { "zones": [ "Map#korvun.game.ZoneController" ], "mapdata": "generated/Fixture - zones" } } ] } ] })",
        true);
    const std::string broken = LevelInFolder(folder.Path() / "broken", "Broken2d.json", "{ \"entities\": [", true);
    const std::string unloadable = LevelInFolder(folder.Path() / "unloadable", "Fixture2d.json", unresolved, true);
    // Each reason is matched as a substring of the output. Several therefore start partway through
    // a message, leaving out the temporary folder's changing path, and the list of views may go on
    // after Center.
    const struct {
        std::vector<std::string> arguments;
        std::string reason;
    } cases[] = {
        { { "--level", (folder.Path() / "Nowhere2d.json").string() }, "Nowhere2d.json\" does not exist" },
        { { "--level", level, "--debug-view", "Sparkles" },
            "there is no debug view 'Sparkles'; the views are Normal, "
            "Neighbours, Idents, Tags, Terrain, ZoneHexes, Center" },
        // A view the map does not draw yet is refused the same way, rather than shown as the normal map.
        { { "--level", level, "--debug-view", "HexBlend" }, "there is no debug view 'HexBlend'; the views are" },
        { { "--level", "/dev/null" }, "level file \"/dev/null\" is not a regular file" },
        { { "--level", folder.Path().string() }, "\" is a folder, not a level scene file" },
        { { "--level", broken }, "Broken2d.json\" is not valid JSON" },
        { { "--level", worldless }, "Empty2d.json\" holds no world" },
        { { "--level", sheetless }, "names the zone sheet \"generated/Fixture - zones\", which its data folder" },
        { { "--level", unloadable }, "Fixture2d.json\" cannot be loaded" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        std::vector<std::string> command { VESKO_EXECUTABLE, "--frames", "8", "--data-dir",
            (folder.Path() / "data").string() };
        // The case's own arguments follow the shared ones, so every run differs only in its level
        // and, for two cases, its debug view.
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        test_support::ProgramRun run = test_support::RunProgram(command, folder.Path() / "log.txt");
        EXPECT_EQ(run.exit_code, 1) << run.output;
        EXPECT_NE(run.output.find("vesko: "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
}

} // namespace
