#include "eng/core/Math.h"
#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScreenshotPixels.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const std::string kSource = VESKO_SOURCE_DIR;

using Pixel = test_support::ScreenPixel;

/// The reference point of a zone of a generated level, as the file keeps it (the zone objects sit at the origin).
eng::Vector2 ReferencePoint(const std::string& level_file, const std::string& ident)
{
    const nlohmann::json level = nlohmann::json::parse(eng::ReadFileText(level_file).Value());
    for (const nlohmann::json& root : level.at("entities"))
        for (const nlohmann::json& group : root.value("children", nlohmann::json::array()))
            for (const nlohmann::json& zone : group.value("children", nlohmann::json::array()))
                if (zone.value("name", "") == ident)
                    for (const nlohmann::json& component : zone.at("components"))
                        if (component.value("type", "") == "korvun.game.ZoneController") {
                            const nlohmann::json& at = component.at("fields").at("_position");
                            return { at.value("x", 0.0f), at.value("y", 0.0f) };
                        }
    ADD_FAILURE() << level_file << " has no zone " << ident;
    return {};
}

/// The window shows the map's zones outlined and the nexus zone ringed in red; the ring sits where the
/// nexus zone's reference point falls on the screen, wherever on the map that zone lies.
TEST(MapViewWindow, ShowsTheZonesOutlinedWithTheNexusMarked)
{
    struct Case {
        const char* level;
        const char* nexus;
    };
    for (const Case& c : { Case { "FloodPlains2d", "Echo" }, Case { "Khost2d", "Uniform" } }) {
        SCOPED_TRACE(c.level);
        const std::string level = kSource + "/data/levels/" + c.level + ".json";
        test_support::TempFolder folder;
        const auto shot = folder.Path() / "map.png";
        test_support::ProgramRun run = test_support::RunProgram(
            { VESKO_MAPVIEW_EXECUTABLE, "--frames", "3", "--screenshot", shot.string(), "--nexus", c.nexus, level },
            folder.Path() / "log.txt");
        ASSERT_EQ(run.exit_code, 0) << run.output;
        eng::IoValue<eng::PngImage> image = eng::ReadPng(shot);
        ASSERT_FALSE(image.HasError()) << image.ErrorText();
        ASSERT_EQ(image.Value().width, 540);
        ASSERT_EQ(image.Value().height, 960);
        int red = 0;
        int outline = 0;
        int red_x = 0;
        int red_y = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) {
                Pixel p = test_support::PixelAt(image.Value(), x, y);
                if (p.r > 180 && p.g < 60 && p.b < 60) {
                    ++red;
                    red_x += x;
                    red_y += y;
                }
                if (p.r < 60 && p.g < 60 && p.b < 50 && p.r > 25) ++outline;
            }
        ASSERT_GT(red, 50) << "the nexus ring is drawn";
        // The portrait window shows the 1620 units of the map's height in a little under its 960 pixels.
        const float pixels_per_unit = 480.0f / (960.0f * 1.02f);
        const eng::Vector2 at = ReferencePoint(level, c.nexus);
        EXPECT_NEAR(red_x / red, 270 + at.x * pixels_per_unit, 6);
        EXPECT_NEAR(red_y / red, 480 - at.y * pixels_per_unit, 6);
        EXPECT_GT(outline, 2000) << "zone borders are drawn";
    }
}

/// A level laid out otherwise than the generated ones (its zones directly under the map) is read as the game
/// reads it; without --nexus no zone is ringed.
TEST(MapViewWindow, ShowsAnyLevelTheGameReadsAndRingsOnlyANamedNexus)
{
    struct Case {
        std::vector<std::string> nexus;
        bool ringed;
    };
    for (const Case& c : { Case { { "--nexus", "Charlie" }, true }, Case { {}, false } }) {
        test_support::TempFolder folder;
        const auto shot = folder.Path() / "fixture.png";
        std::vector<std::string> arguments { VESKO_MAPVIEW_EXECUTABLE, "--frames", "3", "--screenshot", shot.string() };
        arguments.insert(arguments.end(), c.nexus.begin(), c.nexus.end());
        arguments.push_back(kSource + "/tests/fixtures/world/levels/Fixture2d.json");
        test_support::ProgramRun run = test_support::RunProgram(arguments, folder.Path() / "log.txt");
        ASSERT_EQ(run.exit_code, 0) << run.output;
        eng::IoValue<eng::PngImage> image = eng::ReadPng(shot);
        ASSERT_FALSE(image.HasError()) << image.ErrorText();
        int red = 0;
        int filled = 0;
        for (int y = 0; y < image.Value().height; ++y)
            for (int x = 0; x < image.Value().width; ++x) {
                Pixel p = test_support::PixelAt(image.Value(), x, y);
                if (p.r > 180 && p.g < 60 && p.b < 60) ++red;
                if (p.r > 130 && p.g > 110 && p.b > 80 && p.r < 210) ++filled; // the zones' fields
            }
        EXPECT_EQ(red > 50, c.ringed) << red;
        EXPECT_GT(filled, 20000) << "the zones are drawn";
    }
}

TEST(MapViewWindow, AnUnknownNexusIsRefusedNamingTheLevelsZones)
{
    test_support::TempFolder folder;
    test_support::ProgramRun run
        = test_support::RunProgram({ VESKO_MAPVIEW_EXECUTABLE, "--frames", "1", "--nexus", "Zulu",
                                       kSource + "/tests/fixtures/world/levels/Fixture2d.json" },
            folder.Path() / "log.txt");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.output.find("has no zone 'Zulu'; its zones are Alpha, Bravo, Charlie, Delta, Echo, Foxtrot"),
        std::string::npos)
        << run.output;
}

TEST(MapViewWindow, ALevelThatIsNotThereIsRefusedWithItsName)
{
    test_support::TempFolder folder;
    test_support::ProgramRun run = test_support::RunProgram(
        { VESKO_MAPVIEW_EXECUTABLE, "--frames", "1", (folder.Path() / "missing.json").string() },
        folder.Path() / "log.txt");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.output.find("missing.json"), std::string::npos) << run.output;
}

} // namespace
