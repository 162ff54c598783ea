#include "eng/core/Math.h"
#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "tests/apps/vesko/ScreenshotComparison.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScreenshotPixels.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/SourceDir.h"
#include <cstdint>
#include <cstdlib>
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

/// The phone scenes of the special maps as the map viewer shows them, kept as references: zones filled and
/// outlined, roads by their kinds and each map's own sites in their colours, as many as the map holds; the
/// nexus ring on the nexus zone wherever it lies.
TEST(MapViewWindow, TheSpecialMapsPhoneScenesShowTheirRoadsAndSites)
{
    struct Case {
        const char* scene;
        const char* site; ///< The map's own site, counted by its colour.
        Pixel colour;
        int at_least; ///< Pixels of that colour: a diamond shows about 40 inside its outline.
        int ring_y; ///< Where the nexus zone's reference point falls on the screen.
    };
    const auto near = [](Pixel a, Pixel b) {
        return std::abs(a.r - b.r) < 20 && std::abs(a.g - b.g) < 20 && std::abs(a.b - b.b) < 20;
    };
    for (const Case& c : { Case { "AzureDam2d", "convoy entries", { 245, 189, 25 }, 4 * 25, 415 },
             Case { "Opium2d", "poppy fields", { 219, 46, 71 }, 16 * 25, 414 },
             Case { "BlackGold2d", "oil derricks", { 13, 13, 13 }, 8 * 25, 403 },
             Case { "Eruption2d", "sulfur mines", { 242, 230, 51 }, 8 * 25, 813 } }) {
        test_support::TempFolder folder;
        const std::string name = std::string("phone_") + c.scene + "_540x960.png";
        const auto shot = folder.Path() / name;
        test_support::ProgramRun run
            = test_support::RunProgram({ VESKO_MAPVIEW_EXECUTABLE, "--frames", "3", "--screenshot", shot.string(),
                                           "--nexus", "Echo", kSource + "/data/levels/" + c.scene + ".json" },
                folder.Path() / "log.txt");
        ASSERT_EQ(run.exit_code, 0) << run.output;
        eng::IoValue<eng::PngImage> image = eng::ReadPng(shot);
        ASSERT_FALSE(image.HasError()) << image.ErrorText();
        int site = 0;
        int road = 0;
        int red = 0;
        int red_y = 0;
        for (int y = 0; y < image.Value().height; ++y)
            for (int x = 0; x < image.Value().width; ++x) {
                const Pixel p = test_support::PixelAt(image.Value(), x, y);
                if (near(p, c.colour)) ++site;
                if (p.r > 180 && p.g < 60 && p.b < 60) {
                    ++red;
                    red_y += y;
                }
                if (near(p, { 115, 94, 71 }) || near(p, { 153, 128, 92 }) || near(p, { 56, 56, 61 })) ++road;
            }
        EXPECT_GT(site, c.at_least) << c.scene << ": " << c.site;
        EXPECT_GT(road, 3000) << c.scene << ": roads";
        ASSERT_GT(red, 50) << c.scene << ": the nexus ring";
        EXPECT_NEAR(red_y / red, c.ring_y, 20) << c.scene << ": the nexus ring stands on Echo";
        const eng::test::ReferenceCheck check = eng::test::CheckAgainstReference(shot, name);
        EXPECT_TRUE(check.failure.empty()) << c.scene << ": " << check.failure;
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
