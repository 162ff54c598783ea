/*
 * Runs LevelFile::Check on scene files and expects either a filled LevelFile or an error text that
 * opens with the file's path and says what is missing. One test uses the checked-in fixture level
 * and then a small level written to a temporary folder, the other a table of files that must each
 * be refused. The data folder is the parent of the "levels" folder, so where a scene file lies
 * decides where its sheets are looked for.
 */
#include "game/world/LevelFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

namespace fs = std::filesystem;

fs::path FixtureData()
{
    return fs::path(VESKO_SOURCE_DIR) / "tests/fixtures/world";
}

// Reads the bytes unchanged through a binary stream. A file that cannot be opened gives an empty
// string and no error here.
std::string FixtureLevelText()
{
    std::ifstream in(FixtureData() / "levels/Fixture2d.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A map description listing one zone and naming a sheet.
std::string WithMeta(const std::string& components, const std::string& sheet)
{
    // Both arguments are pasted in unescaped, so a quote or backslash in the sheet name would
    // break the JSON. Empty components leave the World entity in place with nothing on it.
    return R"({ "entities": [ { "name": "World", "components": [ )" + components
        + R"( ] }, { "name": "Map", "components": [ { "type": "korvun.game.WorldMeta", "fields": {
        "zones": [ "Map/Alpha#korvun.game.ZoneController" ], "mapdata": ")"
        + sheet + R"(" } } ], "children": [ { "name": "Alpha" } ] } ] })";
}

const std::string kWorld = R"({ "type": "korvun.game.WorldController", "fields": {} })";
// A workbook and tab name like this one resolves to "generated/Terrain Values - default.csv": the
// extension goes and " - " stands between workbook and tab.
const std::string kTerrain = "Terrain Values.xlsx$default";

TEST(LevelFile, ALevelWithItsWorldZonesAndZoneSheetIsReadyToBePlayed)
{
    const com::korvunworks::foundation::Error<LevelFile> level
        = LevelFile::Check(FixtureData() / "levels/Fixture2d.json", kTerrain);
    ASSERT_FALSE(level.HasError()) << level.ErrorText();
    EXPECT_EQ(level.GetValue().scene, "levels/Fixture2d");
    EXPECT_EQ(level.GetValue().dataFolder, FixtureData());
    EXPECT_EQ(level.GetValue().zones, 6);
    // A sheet named by its workbook and tab is looked for where the sheet reader looks.
    const test_support::TempFolder data("level-file");
    fs::create_directories(data.Path() / "levels");
    fs::create_directories(data.Path() / "generated");
    // The unnamed stream closes at the end of its statement, so the contents are on disk before
    // Check reads them.
    std::ofstream(data.Path() / "generated/world - zone data - coast.csv") << "ident\nAlpha\n";
    std::ofstream(data.Path() / "levels/Coast2d.json") << WithMeta(kWorld, "world - zone data.xlsx$coast");
    const std::filesystem::path coastFile = data.Path() / "levels/Coast2d.json";
    // The zone sheet already exists at this point, which leaves the terrain sheet as the one thing
    // missing. The same scene passes below once that sheet is written.
    const com::korvunworks::foundation::Error<LevelFile> withoutTerrain = LevelFile::Check(coastFile, kTerrain);
    ASSERT_TRUE(withoutTerrain.HasError());
    EXPECT_NE(withoutTerrain.ErrorText().find("does not hold the terrain sheet \"" + kTerrain + "\" of its map"),
        std::string::npos)
        << withoutTerrain.ErrorText();
    std::ofstream(data.Path() / "generated/Terrain Values - default.csv") << "ident\nroad\n";
    const com::korvunworks::foundation::Error<LevelFile> coast = LevelFile::Check(coastFile, kTerrain);
    ASSERT_FALSE(coast.HasError()) << coast.ErrorText();
    EXPECT_EQ(coast.GetValue().zones, 1);
    EXPECT_EQ(LevelFile::TerrainSheetOf(coastFile), kTerrain) << "no official map has that scene: the first map's";
}

TEST(LevelFile, ALevelThatCannotBePlayedIsRefusedNamingTheFileAndWhatIsMissing)
{
    const test_support::TempFolder data("level-file");
    // A directory with a scene file's name, used by the folder case near the end of this test.
    fs::create_directories(data.Path() / "levels" / "Folder2d.json");
    struct Case {
        std::string name;
        std::string text; ///< Written to levels/<name> unless empty and the file is not to be made.
        std::string reason;
    };
    // A case may lack more than the reason it expects, which pins what gets reported: Zoneless2d
    // also names a sheet that is not there, yet the complaint must be about its zones. Deep2d
    // nests 100 lists inside one object, 101 levels against a limit of 64, and its reason stops
    // before the byte offset so that the number is not fixed. Fixture2d is the level accepted
    // above, refused here because this data folder has no generated sheets.
    const std::vector<Case> cases {
        { "Empty2d.json", "", "is empty" },
        { "Broken2d.json", "{ \"entities\": [", "is not valid JSON" },
        { "Deep2d.json", "{ \"entities\": " + std::string(100, '[') + std::string(100, ']') + " }",
            "is not valid JSON: JSON nested more than 64 levels deep (at byte " },
        { "Array2d.json", "[1, 2]", "is not a scene: it has no \"entities\" list" },
        { "Worldless2d.json", WithMeta("", "generated/Fixture - zones"), "holds no world" },
        { "Mapless2d.json", R"({ "entities": [ { "name": "W", "components": [ )" + kWorld + " ] } ] }",
            "has no map description" },
        { "Zoneless2d.json",
            R"({ "entities": [ { "name": "W", "components": [ )" + kWorld
                + R"(, { "type": "korvun.game.WorldMeta", "fields": { "zones": [], "mapdata": "x" } } ] } ] })",
            "lists no zones" },
        { "Unnamed2d.json", WithMeta(kWorld, ""), "names no zone sheet" },
        // Members of another kind than the scene's: refused as what they fail to be, not thrown over.
        { "OddType2d.json", R"({ "entities": [ { "name": "W", "components": [ { "type": { "name": "x" } } ] } ] })",
            "holds no world" },
        { "NumberSheet2d.json",
            R"({ "entities": [ { "name": "World", "components": [ )" + kWorld
                + R"( ] }, { "name": "Map", "components": [ { "type": "korvun.game.WorldMeta", "fields": {
                "zones": [ "Map/Alpha#korvun.game.ZoneController" ], "mapdata": 5 } } ] } ] })",
            "names no zone sheet" },
        { "Fixture2d.json", FixtureLevelText(),
            "names the zone sheet \"generated/Fixture - zones\", which its data folder \"" + data.Path().string()
                + "\" does not hold" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = data.Path() / "levels" / c.name;
        // An empty text still creates a file of zero bytes, which is what sets Empty2d apart from
        // a file that does not exist.
        std::ofstream(file, std::ios::binary) << c.text;
        const com::korvunworks::foundation::Error<LevelFile> level = LevelFile::Check(file, kTerrain);
        ASSERT_TRUE(level.HasError());
        // Searching backwards from position 0 can only match at the very start, so this checks the
        // prefix of the message.
        EXPECT_EQ(level.ErrorText().rfind("level file \"" + file.string() + "\" ", 0), 0U) << level.ErrorText();
        EXPECT_NE(level.ErrorText().find(c.reason), std::string::npos) << level.ErrorText();
    }
    // These paths are refused for what they are, before any content matters, so the whole message
    // is compared and not just a part of it.
    const struct {
        fs::path file;
        const char* reason;
    } others[] = {
        { data.Path() / "levels/Nowhere2d.json", "does not exist" },
        { data.Path() / "levels/Folder2d.json", "is a folder, not a level scene file" },
        { "/dev/null", "is not a regular file (a device or a pipe)" },
    };
    for (const auto& other : others) {
        const com::korvunworks::foundation::Error<LevelFile> level = LevelFile::Check(other.file, kTerrain);
        ASSERT_TRUE(level.HasError()) << other.file;
        EXPECT_EQ(level.ErrorText(), "level file \"" + other.file.string() + "\" " + other.reason);
    }
}

} // namespace
} // namespace korvun::game::test
