#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace korvun::sim::test {
namespace {

namespace fs = std::filesystem;

fs::path FixtureScenario(const std::string& name)
{
    return fs::path(VESKO_SOURCE_DIR) / "tests/fixtures/scenarios" / name;
}

/// Text nested `levels` arrays deep inside an object: small enough for the shared-scenario caps.
std::string NestedJson(int levels)
{
    return "{\"difficulty\":" + std::string(static_cast<size_t>(levels), '[')
        + std::string(static_cast<size_t>(levels), ']') + "}";
}

struct BadScenarioFile {
    std::string name;
    std::function<void(const fs::path& file)> make; ///< Puts the bad thing where the scenario's region file is.
    std::string cause; ///< What the refusal says about the file.
};

TEST(KorvunSimOutsideFiles, AScenarioFileThatIsNoReadableDocumentIsRefusedNamingTheFileAndTheCause)
{
    const test_support::TempFolder folder("korvun-sim-scenario-files");
    const std::vector<BadScenarioFile> cases {
        { "a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
            "it is not a regular file" },
        { "a link to a device that never ends", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
            "it is not a regular file" },
        { "a file of 3 GiB",
            [](const fs::path& file) {
                std::ofstream(file, std::ios::binary) << "{}";
                fs::resize_file(file, std::uintmax_t { 3 } << 30);
            },
            "it holds 3221225472 bytes, more than the 67108864" },
        { "JSON nested 75,000 levels deep",
            [](const fs::path& file) { std::ofstream(file, std::ios::binary) << NestedJson(75'000); },
            "nested more than 64 levels deep" },
    };
    for (const BadScenarioFile& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path scenario = folder.Path() / "Coastline";
        fs::remove_all(scenario);
        fs::copy(FixtureScenario("Coastline"), scenario, fs::copy_options::recursive);
        const fs::path region = scenario / "region.json";
        fs::remove(region);
        c.make(region);
        const SimRun run = RunSim("--scenario " + scenario.string() + " --level " + FixtureLevel() + " --turns 2");
        EXPECT_EQ(run.exit_code, 2) << run.output;
        EXPECT_NE(run.output.find(region.string()), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.cause), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Scenario .json file"), std::string::npos)
            << "it is there, not missing: " << run.output;
        EXPECT_EQ(run.output.find("{\"map\""), std::string::npos) << "no game runs";
    }
}

TEST(KorvunSimOutsideFiles, AScriptFileLinkedFromOutsideTheScenarioFolderIsNotRead)
{
    const test_support::TempFolder folder("korvun-sim-scenario-link");
    struct LinkCase {
        std::string name;
        bool linked; ///< Whether the scenario's scripts file is a link to a copy outside its folder.
    };
    for (const LinkCase& c :
        { LinkCase { "the scenario's own file", false }, LinkCase { "a link to outside", true } }) {
        SCOPED_TRACE(c.name);
        const fs::path scenario = folder.Path() / "FieldClinics";
        fs::remove_all(scenario);
        fs::copy(FixtureScenario("FieldClinics"), scenario, fs::copy_options::recursive);
        const fs::path scripts = scenario / "scripts.json";
        if (c.linked) {
            const fs::path outside = folder.Path() / "elsewhere.json";
            fs::rename(scripts, outside);
            fs::create_symlink(outside, scripts);
        }
        const SimRun run = RunSim("--scenario " + scenario.string() + " --level " + FixtureLevel() + " --turns 3");
        ASSERT_EQ(run.exit_code, 0) << run.output;
        const bool refused
            = run.output.find("file '" + scripts.string() + "' is not read: it leads outside the scenario folder")
            != std::string::npos;
        EXPECT_EQ(refused, c.linked) << run.output;
        EXPECT_EQ(LastLine(run.output).find("\"field_hospital\"") == std::string::npos, c.linked)
            << "the scenario's decisions come only from its own file: " << LastLine(run.output);
    }
}

TEST(KorvunSimOutsideFiles, ALevelListingAZoneTwiceOrLinkingAZoneToNoOtherZonePlaysEachZoneOnceAlongItsRealLinks)
{
    // A copy of the fixture data whose level lists Alpha twice, links Alpha to itself and gives one of Bravo's
    // links no zone.
    const test_support::TempFolder folder("korvun-sim-level-links");
    const fs::path data = folder.Path() / "world";
    fs::copy(fs::path(VESKO_SOURCE_DIR) / "tests/fixtures/world", data, fs::copy_options::recursive);
    const fs::path level = data / "levels/Fixture2d.json";
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(std::ifstream(level));
    for (nlohmann::ordered_json& entity : scene["entities"]) {
        if (entity["name"] != "Map") continue;
        for (nlohmann::ordered_json& component : entity["components"])
            if (component["type"] == "korvun.game.WorldMeta")
                component["fields"]["zones"].push_back("Map/Alpha#korvun.game.ZoneController");
        for (nlohmann::ordered_json& zone : entity["children"]) {
            nlohmann::ordered_json& links = zone["components"][0]["fields"]["neighbours"];
            ASSERT_FALSE(links.empty());
            if (zone["name"] == "Alpha") {
                nlohmann::ordered_json self = links[0];
                self["zone"] = "Map/Alpha#korvun.game.ZoneController";
                links.push_back(self);
            }
            if (zone["name"] == "Bravo") links[0].erase("zone");
        }
    }
    std::ofstream(level) << scene.dump(1);

    const SimRun run = RunSim("--level " + level.string() + " --turns 4 --seed 3");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    EXPECT_EQ(summary["turn"], 4);
    EXPECT_EQ(summary["zones"], 6) << "Alpha is played once";
    EXPECT_NE(run.output.find("The level lists the zone 'Alpha' more than once"), std::string::npos);
    for (const char* zone : { "Alpha", "Bravo" })
        EXPECT_NE(run.output.find(std::string("The zone '") + zone + "' has a link that leads to no other zone"),
            std::string::npos)
            << zone;
}

TEST(KorvunSimOutsideFiles, ASettingsFileOfGibibytesIsRefusedUnreadAndKeptAsItWas)
{
    const test_support::TempFolder data("korvun-sim-huge-settings");
    const fs::path settings = data.Path() / "gamesettings.bin";
    std::ofstream(settings, std::ios::binary) << "settings";
    fs::resize_file(settings, std::uintmax_t { 3 } << 30);
    const SimRun run = RunSim("--level " + FixtureLevel() + " --turns 1", data.Path().string());
    EXPECT_EQ(run.exit_code, 1) << run.output;
    EXPECT_NE(run.output.find("korvun-sim: The settings file '" + settings.string() + "' exists but cannot be read"),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("it holds 3221225472 bytes, more than the 67108864"), std::string::npos) << run.output;
    EXPECT_EQ(fs::file_size(settings), std::uintmax_t { 3 } << 30) << "the file is kept as it was";
}

TEST(KorvunSimOutsideFiles, RelativeSaveAndLoadPathsAreTheWorkingFoldersAndNotTheDataFolders)
{
    const test_support::TempFolder working("korvun-sim-working");
    const test_support::TempFolder data("korvun-sim-data-folder");
    const std::string here = "cd '" + working.Path().string() + "' &&";
    const SimRun saved
        = RunSim("--level " + FixtureLevel() + " --turns 2 --seed 5 --save relative.save", data.Path().string(), here);
    ASSERT_EQ(saved.exit_code, 0) << saved.output;
    EXPECT_TRUE(fs::is_regular_file(working.Path() / "relative.save"));
    EXPECT_FALSE(fs::exists(data.Path() / "relative.save"));

    const SimRun loaded
        = RunSim("--level " + FixtureLevel() + " --turns 2 --seed 5 --load relative.save", data.Path().string(), here);
    EXPECT_EQ(loaded.exit_code, 0) << loaded.output;
    // A name that only the data folder holds is not found from the working folder.
    fs::rename(working.Path() / "relative.save", data.Path() / "relative.save");
    const SimRun elsewhere
        = RunSim("--level " + FixtureLevel() + " --turns 2 --seed 5 --load relative.save", data.Path().string(), here);
    EXPECT_NE(elsewhere.exit_code, 0) << elsewhere.output;
    EXPECT_NE(elsewhere.output.find((working.Path() / "relative.save").string()), std::string::npos)
        << elsewhere.output;
}

} // namespace
} // namespace korvun::sim::test
