#include "tools/mapgen/MapContentChecks.h"

#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/world/PathController.h"
#include "game/world/WorldMeta.h"

#include "tests/support/TempFolder.h"

#include "foundation/data/CSVCells.h"
#include "foundation/data/CSVContainer.h"

#include "eng/io/Files.h"
#include "eng/io/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using korvun::mapgen::CheckGeneratedSheets;
using korvun::mapgen::CheckLevelScene;
using korvun::mapgen::MapRequirements;
using korvun::mapgen::SiteRequirement;
using Json = nlohmann::ordered_json;

const std::filesystem::path kSource = VESKO_SOURCE_DIR;
const std::filesystem::path kSmallMap = kSource / "tests/fixtures/maps/small/data";
const std::filesystem::path kBrokenCopies = kSource / "tests/fixtures/maps/broken";

constexpr const char* kSmallScene = "levels/Small2d.json";
constexpr const char* kSmallSheet = "generated/world - zone data - small.csv";
constexpr const char* kTagSheet = "generated/Terrain Values - default.csv";

std::string Joined(const std::vector<std::string>& problems)
{
    std::string text;
    for (const std::string& problem : problems)
        text += "\n  " + problem;
    return text;
}

MapRequirements SmallRequirements()
{
    return { "levels/Small2d", 5, "Echo", {}, { "lip" } };
}

/// The small map and the game's tag-properties sheet in a fresh data folder.
void CopySmallMap(const std::filesystem::path& data)
{
    std::filesystem::create_directories(data / "levels");
    std::filesystem::create_directories(data / "generated");
    for (const char* file : { kSmallScene, kSmallSheet })
        std::filesystem::copy_file(kSmallMap / file, data / file);
    std::filesystem::copy_file(kSource / "data" / kTagSheet, data / kTagSheet);
}

void ReplaceInFile(const std::filesystem::path& path, const std::string& from, const std::string& to)
{
    std::string text = eng::ReadFileText(path).Value();
    std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << "the broken copy no longer matches " << path << ": " << from;
    text.replace(at, from.size(), to);
    ASSERT_FALSE(eng::WriteFileText(path, text).HasError());
}

/// Zones that play a part wherever the game is played: the official scenarios that let the player choose the
/// region place their headquarters, fortress, minefield and convoy route in them.
const std::vector<std::string>& ZonesEveryMapNames()
{
    static const std::vector<std::string> zones { "Alpha", "Beta", "Charlie", "Golf", "Hotel", "Kilo", "Oscar", "Romeo",
        "Sierra", "Uniform", "Victor", "Xray" };
    return zones;
}

/// Zones one map's own tutorial names.
std::vector<std::string> ZonesTheMapNames(const std::string& map)
{
    if (map == "KHOST") return { "Apple", "Beta", "Charlie", "Delta", "Echo", "Juliet", "Romeo", "Uniform" };
    return {};
}

/// An official map's sketch and the table entry of the map it makes.
struct OfficialSketch {
    std::string file;
    std::string scene;
    const korvun::game::Launcher* map = nullptr;
};

std::vector<OfficialSketch> OfficialSketches()
{
    std::vector<OfficialSketch> sketches;
    for (const auto& entry : std::filesystem::directory_iterator(kSource / "content/maps/src")) {
        if (entry.path().extension() != ".json") continue;
        Json sketch = Json::parse(eng::ReadFileText(entry.path()).Value(), nullptr, false);
        const std::string scene = sketch.is_object() ? sketch.value("scene", "") : "";
        sketches.push_back({ entry.path().filename().string(), scene, korvun::game::Launcher::FindByScene(scene) });
    }
    std::sort(sketches.begin(), sketches.end(),
        [](const OfficialSketch& a, const OfficialSketch& b) { return a.file < b.file; });
    return sketches;
}

/// How many rows of a map's zone sheet carry a tag.
int ZonesTagged(const std::filesystem::path& sheet_file, const std::string& tag)
{
    korvun::engine::CSVContainer sheet(eng::ReadFileText(sheet_file).Value(), sheet_file.string(), true, 0);
    int tagged = 0;
    for (int row = 0; row < sheet.Count(); ++row) {
        std::vector<std::string> tags = korvun::engine::CSVCells::Split(sheet.GetValue(row, "tags").value_or(""));
        if (std::find(tags.begin(), tags.end(), tag) != tags.end()) ++tagged;
    }
    return tagged;
}

class OfficialMap : public testing::TestWithParam<OfficialSketch> { };

/// Each official map keeps every rule a map must keep, has the zone count and nexus of the maps table, the zones
/// the game names on it, a site for the infrastructure project, an entry for convoys and mountains for caves.
TEST_P(OfficialMap, PassesTheContentChecksWithTheZonesTheGameNames)
{
    const OfficialSketch& sketch = GetParam();
    ASSERT_NE(sketch.map, nullptr) << sketch.file << ": its scene \"" << sketch.scene << "\" is no official map's";
    MapRequirements requirements { "levels/" + sketch.scene, static_cast<std::size_t>(sketch.map->zone_count),
        sketch.map->nexus, ZonesEveryMapNames(), { "mountain", "lip", "hinterlands_access" } };
    for (const std::string& zone : ZonesTheMapNames(sketch.map->ident))
        requirements.zones.push_back(zone);
    std::vector<std::string> problems = CheckLevelScene(kSource / "data", requirements);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

/// Each official map's scene reads into the world's scene description with a path its goats can walk, and every
/// path of every mover stays inside the world.
TEST_P(OfficialMap, HasAGoatPathAndEveryPathLiesInsideTheWorld)
{
    const OfficialSketch& sketch = GetParam();
    for (const std::string& scene : { sketch.scene, sketch.scene.substr(0, sketch.scene.size() - 2) + "3d" }) {
        SCOPED_TRACE(scene);
        Json level = Json::parse(eng::ReadFileText(kSource / "data/levels" / (scene + ".json")).Value());
        const Json& root = level.at("entities").at(1);
        korvun::game::WorldMeta meta;
        eng::Fields fields = eng::Fields::Of(meta);
        for (const Json& component : root.at("components"))
            if (component.at("type") == "korvun.game.WorldMeta") {
                // The description points at its path list by reference, which a scene load resolves.
                Json values = component.at("fields");
                EXPECT_EQ(
                    values.value("paths", Json()), root.at("name").get<std::string>() + "/Paths#korvun.game.Paths");
                values.erase("paths");
                const eng::IoResult read = eng::FieldsFromJson(fields, values);
                ASSERT_FALSE(read.HasError()) << read.ErrorText();
            }
        const Json* list = nullptr;
        for (const Json& child : root.at("children"))
            if (child.at("name") == "Paths") list = &child;
        ASSERT_NE(list, nullptr) << "the map's path list";
        bool goats = false;
        for (const Json& object : list->at("children")) {
            const std::string ident = object.at("name").get<std::string>();
            korvun::game::PathController path;
            eng::Fields path_fields = eng::Fields::Of(path);
            ASSERT_EQ(object.at("components").at(0).at("type"), "korvun.game.PathController") << ident;
            const eng::IoResult read = eng::FieldsFromJson(path_fields, object.at("components").at(0).at("fields"));
            ASSERT_FALSE(read.HasError()) << ident << ": " << read.ErrorText();
            EXPECT_GE(path.path().size(), 2u) << ident;
            EXPECT_GT(path.associatedItems.NumItems(), 0) << ident << " serves no mover";
            goats = goats || (path.Serves(korvun::game::PathingItems::goats) && path.path().size() >= 2);
            // The smoothed line runs from the author's first control point to the last.
            ASSERT_FALSE(path.coordinates().empty()) << ident;
            EXPECT_EQ(path.path().front(), path.coordinates().front()) << ident;
            EXPECT_EQ(path.path().back(), path.coordinates().back()) << ident;
            for (const eng::Vector2 point : path.path())
                EXPECT_TRUE(std::abs(point.x) <= meta.worldsize.x / 2 && std::abs(point.y) <= meta.worldsize.y / 2)
                    << ident << " leaves the world at " << point.x << ", " << point.y;
        }
        EXPECT_TRUE(goats) << "a path the goats can walk";
    }
}

INSTANTIATE_TEST_SUITE_P(Sketches, OfficialMap, testing::ValuesIn(OfficialSketches()),
    [](const testing::TestParamInfo<OfficialSketch>& param) { return param.param.scene; });

/// Black Caves starts with five caves and one more for each step of difficulty, each in a mountain zone apart from
/// the headquarters and the garrisons, so even the hardest game finds a mountain zone for every cave.
TEST(MapContentChecks, TheBlackCavesHaveMountainsForEveryStartingCave)
{
    const int hardest_start = static_cast<int>(korvun::game::Difficulty::MegaBrutal) + 5;
    EXPECT_GE(ZonesTagged(kSource / "data/generated/world - zone data - asadabad.csv", "mountain"), hardest_start + 3);
}

/// The military tutorial traps the insurgents in Delta: soldiers close in from Beta and Charlie, garrisons in Apple
/// and Echo hold the mountain passes, and the river closes the south. No other land way may leave Delta.
TEST(MapContentChecks, TheMountainPassTutorialTrapHasNoOtherWayOut)
{
    Json scene = Json::parse(eng::ReadFileText(kSource / "data/levels/Khost2d.json").Value());
    std::vector<std::string> land;
    int across_water = 0;
    std::function<void(const Json&)> visit = [&](const Json& entity) {
        if (entity.value("name", "") == "Delta" && entity.contains("components"))
            for (const Json& component : entity["components"])
                if (component.value("type", "") == "korvun.game.ZoneController")
                    for (const Json& link : component["fields"]["neighbours"]) {
                        const std::string zone = link["zone"].get<std::string>();
                        const std::string ident
                            = zone.substr(zone.rfind('/') + 1, zone.find('#') - zone.rfind('/') - 1);
                        if (link.value("connectionTerrain", -1) == 0)
                            ++across_water;
                        else
                            land.push_back(ident);
                    }
        for (const Json& child : entity.value("children", Json::array()))
            visit(child);
    };
    for (const Json& entity : scene["entities"])
        visit(entity);
    EXPECT_EQ(land, (std::vector<std::string> { "Apple", "Beta", "Charlie", "Echo" }));
    EXPECT_GT(across_water, 0) << "the river lies south of Delta";
}

/// The zones the official scenarios and the game's rules name on any map they run on.
std::vector<std::string> ZonesAnyMapNames(std::vector<std::string> more)
{
    std::vector<std::string> zones { "Alpha", "Beta", "Charlie", "Delta", "Golf", "Hotel", "Kilo", "Oscar", "Romeo",
        "Sierra", "Uniform", "Victor", "Xray" };
    zones.insert(zones.end(), more.begin(), more.end());
    return zones;
}

/// Each special map holds the sites its rules read, where they read them: the dam in the project's zone with
/// convoys able to start from two edge zones; poppy fields in every rural zone; a derrick site in each zone of
/// the four pairs the oil set-up picks from; the sulfur mine in each of the eight volcano zones, the crater and
/// lamp sites in remote zones.
TEST(MapContentChecks, TheSpecialMapsHoldTheSitesTheirRulesRead)
{
    constexpr int64_t kRural = 0;
    const std::vector<std::string> derrick_zones { "Xray", "Whisky", "Papa", "November", "Foxtrot", "Golf", "Tango",
        "Uniform" };
    const std::vector<std::string> volcano_zones { "Sierra", "Romeo", "Oscar", "Yankee", "Charlie", "Zulu", "India",
        "Delta" };
    const std::vector<MapRequirements> maps {
        { "levels/AzureDam2d", 29, "Echo", ZonesAnyMapNames({ "Apple" }), { "lip", "hinterlands_access" },
            { SiteRequirement { "dam" }, SiteRequirement { "convoy_entry", {}, 2 } } },
        { "levels/Opium2d", 29, "Echo", ZonesAnyMapNames({}), { "lip", "valley" },
            { SiteRequirement { "opium_field", {}, 1, kRural }, SiteRequirement { "lip" } } },
        { "levels/BlackGold2d", 29, "Echo", ZonesAnyMapNames(derrick_zones), { "lip", "desert" },
            { SiteRequirement { "oil_derrick", derrick_zones } } },
        { "levels/Eruption2d", 26, "Echo", ZonesAnyMapNames(volcano_zones), { "lip", "mountain" },
            { SiteRequirement { "sulfur_mine", volcano_zones }, SiteRequirement { "crater" },
                SiteRequirement { "lamp", {}, 3 } } },
    };
    for (const MapRequirements& map : maps) {
        std::vector<std::string> problems = CheckLevelScene(kSource / "data", map);
        EXPECT_TRUE(problems.empty()) << map.scene << Joined(problems);
    }
}

TEST(MapContentChecks, EverySheetInTheGeneratedFolderPasses)
{
    std::vector<std::string> problems = CheckGeneratedSheets(kSource / "data");
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(MapContentChecks, TheSmallMapPasses)
{
    test_support::TempFolder folder;
    CopySmallMap(folder.Path());
    std::vector<std::string> problems = CheckLevelScene(folder.Path(), SmallRequirements());
    std::vector<std::string> sheets = CheckGeneratedSheets(folder.Path());
    problems.insert(problems.end(), sheets.begin(), sheets.end());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(MapContentChecks, AMapMissingAZoneOrSiteTheGameNamesIsReported)
{
    test_support::TempFolder folder;
    CopySmallMap(folder.Path());
    MapRequirements requirements { "levels/Small2d", 6, "Zulu", { "Foxtrot" }, { "hinterlands_access" },
        { SiteRequirement { "oil_derrick", { "Beta", "Xray" } }, SiteRequirement { "convoy_entry", {}, 2 },
            SiteRequirement { "opium_field", {}, 1, 0 }, SiteRequirement { "cave", {}, 2 } } };
    std::string problems = Joined(CheckLevelScene(folder.Path(), requirements));
    for (const char* expected : { "has 5 zones; the map has 6", "has no zone Zulu", "has no zone Foxtrot",
             "no zone carries the tag \"hinterlands_access\"",
             "zone Beta holds no oil_derrick site, which the game looks for there",
             "has no zone Xray, which the game looks in for a oil_derrick site",
             "0 zones hold a convoy_entry site; the map needs 2", "1 zones hold a cave site; the map needs 2",
             "zone Alpha holds no opium_field site, which the game looks for in every zone of its core type" })
        EXPECT_NE(problems.find(expected), std::string::npos) << expected << problems;
}

TEST(MapContentChecks, AMissingOrBrokenSceneIsRefusedWithItsName)
{
    test_support::TempFolder folder;
    CopySmallMap(folder.Path());
    ASSERT_FALSE(eng::WriteFileText(folder.Path() / kSmallScene, "{ \"entities\": [").HasError());
    EXPECT_EQ(CheckLevelScene(folder.Path(), SmallRequirements()),
        std::vector<std::string> { (folder.Path() / kSmallScene).string() + ": is not valid JSON" });
    std::filesystem::remove(folder.Path() / kSmallScene);
    std::vector<std::string> problems = CheckLevelScene(folder.Path(), SmallRequirements());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind((folder.Path() / kSmallScene).string() + ": cannot be read", 0), 0u) << problems[0];
}

/// Each broken copy is the small map with one fault put in by a JSON patch of the scene or a text edit of a
/// sheet; the checks must name that fault.
class BrokenMapCopy : public testing::TestWithParam<std::string> { };

TEST_P(BrokenMapCopy, IsRefusedForItsFault)
{
    const std::string name = GetParam();
    Json fixture = Json::parse(eng::ReadFileText(kBrokenCopies / (name + ".json")).Value());
    test_support::TempFolder folder;
    const std::filesystem::path data = folder.Path();
    CopySmallMap(data);
    if (fixture.contains("scene")) {
        Json scene = Json::parse(eng::ReadFileText(data / kSmallScene).Value());
        scene = scene.patch(fixture["scene"]);
        ASSERT_FALSE(eng::WriteFileText(data / kSmallScene, scene.dump()).HasError());
    }
    for (const auto& [member, file] : { std::pair { "zone_sheet", kSmallSheet }, std::pair { "tag_sheet", kTagSheet } })
        if (fixture.contains(member))
            for (const Json& edit : fixture[member])
                ReplaceInFile(data / file, edit[0], edit[1]);

    std::vector<std::string> problems = CheckLevelScene(data, SmallRequirements());
    std::vector<std::string> sheets = CheckGeneratedSheets(data);
    problems.insert(problems.end(), sheets.begin(), sheets.end());
    const std::string expected = fixture["expect"];
    auto found = std::find_if(problems.begin(), problems.end(),
        [&](const std::string& problem) { return problem.find(expected) != std::string::npos; });
    ASSERT_NE(found, problems.end()) << "expected \"" << expected << "\" among:" << Joined(problems);
    EXPECT_EQ(found->rfind(data.string(), 0), 0u) << "a problem must name its file: " << *found;
}

std::vector<std::string> BrokenCopyNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kBrokenCopies))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenMapCopy, testing::ValuesIn(BrokenCopyNames()),
    [](const testing::TestParamInfo<std::string>& param) { return param.param; });

} // namespace
