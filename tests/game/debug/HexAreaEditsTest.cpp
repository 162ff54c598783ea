// The hex-area editor's edits, headless: areas made, widened, narrowed and typed are saved into the level, which
// keeps every other byte, read back equal and built by the game as areas whose hex test answers for them; a
// save the folder refuses names the file and its cause and loses nothing.

#include "game/debug/HexAreaEdits.h"
#include "game/debug/HexArea.h"
#include "game/world/Hex.h"
#include "game/world/Lattice.h"

#include "eng/core/Entity.h"
#include "eng/io/Files.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace korvun::engine::editor {
namespace {

using korvun::game::Hex;

/// The fixture's data folder copied, so its level can be written.
std::filesystem::path CopiedFixtureData(const test_support::TempFolder& folder)
{
    const std::filesystem::path data = folder.Path() / "data";
    std::filesystem::copy(korvun::game::test::WorldFixtureFolder(), data, std::filesystem::copy_options::recursive);
    return data;
}

/// The map's hexes as the game builds them from the level.
struct FixtureHexes {
    std::vector<eng::Vector2> all;
    eng::Vector2 centre; ///< A hex with a full ring of neighbours and another ring beyond.
    eng::Vector2 neighbour; ///< Next to the centre.
    eng::Vector2 second; ///< Two hexes from the centre.
    eng::Vector2 far; ///< Well away from the three.
};

FixtureHexes HexesOf(const std::filesystem::path& data)
{
    korvun::game::test::FixtureWorld world(korvun::game::test::FixtureLaunch(), 10, "levels/Fixture2d", data);
    korvun::game::Lattice& grid = world.Grid();
    FixtureHexes hexes;
    std::vector<Hex*> inner;
    grid.ForEachHex([&](Hex& hex) {
        hexes.all.push_back(hex.position());
        if (grid.GetNeighbours(hex, 1).size() == 6 && grid.GetRim(hex, 2).size() == 12) inner.push_back(&hex);
    });
    if (inner.size() < 2) throw std::runtime_error("the fixture's lattice has no inner hexes");
    Hex& centre = *inner[inner.size() / 2];
    hexes.centre = centre.position();
    hexes.neighbour = grid.GetNeighbours(centre, 1).front()->position();
    hexes.second = grid.GetRim(centre, 2).front()->position();
    for (const eng::Vector2 at : hexes.all)
        if ((at - hexes.centre).Magnitude() > 8.0f * static_cast<float>(grid.radius)) hexes.far = at;
    return hexes;
}

TEST(HexAreaEdits, AreasMadeAndChangedAreReadBackEqualBuiltByTheGameAndLeaveTheRestOfTheLevelAsItWas)
{
    test_support::TempFolder folder;
    const std::filesystem::path data = CopiedFixtureData(folder);
    const std::filesystem::path level = data / "levels" / "Fixture2d.json";
    const std::string original = eng::ReadFileText(level).Value();
    const FixtureHexes hexes = HexesOf(data);

    eng::IoValue<HexAreaEdits> loaded = HexAreaEdits::Load(level);
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    HexAreaEdits& edits = loaded.Value();
    EXPECT_TRUE(edits.Areas().empty());
    edits.UseHexes(hexes.all);

    const std::size_t ring = edits.CreateArea(hexes.centre);
    EXPECT_TRUE(edits.Areas()[ring].Holds(hexes.centre));
    EXPECT_FALSE(edits.Areas()[ring].Holds(hexes.neighbour)) << "a new area holds its own hex alone";
    EXPECT_TRUE(edits.AddHex(ring, hexes.second));
    EXPECT_TRUE(edits.Areas()[ring].Holds(hexes.neighbour)) << "the nearer hexes come with the farther one";
    EXPECT_FALSE(edits.AddHex(ring, hexes.neighbour)) << "held already";
    EXPECT_EQ(edits.RemoveHex(ring, hexes.second), std::nullopt);
    EXPECT_TRUE(edits.Areas()[ring].Holds(hexes.neighbour));
    EXPECT_FALSE(edits.Areas()[ring].Holds(hexes.second));
    edits.SetType(ring, Hex::Terrain::Forest);
    const std::size_t lone = edits.CreateArea(hexes.far);
    edits.SetType(lone, Hex::Terrain::Water);
    const std::optional<std::string> last = edits.RemoveHex(lone, hexes.far);
    ASSERT_TRUE(last.has_value());
    EXPECT_NE(last->find("the last of Hex Area 2"), std::string::npos) << *last;
    const std::optional<std::string> outside = edits.RemoveHex(ring, hexes.far);
    ASSERT_TRUE(outside.has_value());
    EXPECT_NE(outside->find("not in Hex Area 1"), std::string::npos) << *outside;
    const std::size_t gone = edits.CreateArea(hexes.second);
    edits.DeleteArea(gone);
    ASSERT_EQ(edits.Areas().size(), 2u);
    EXPECT_TRUE(edits.Unsaved());

    const eng::IoResult saved = edits.Save();
    ASSERT_FALSE(saved.HasError()) << saved.ErrorText();
    EXPECT_FALSE(edits.Unsaved());
    eng::IoValue<HexAreaEdits> reread = HexAreaEdits::Load(level);
    ASSERT_FALSE(reread.HasError()) << reread.ErrorText();
    EXPECT_EQ(reread.Value().Areas(), edits.Areas());

    // Every byte of the level but the areas' objects is the level's own.
    const std::string written = eng::ReadFileText(level).Value();
    ASSERT_GT(written.size(), original.size());
    const auto head = std::mismatch(original.begin(), original.end(), written.begin()).first - original.begin();
    const auto tail = std::mismatch(original.rbegin(), original.rend(), written.rbegin()).first - original.rbegin();
    EXPECT_GE(head + tail, static_cast<std::ptrdiff_t>(original.size()));
    EXPECT_NE(written.find("\"type\":\"Forest\""), std::string::npos) << "the terrain by its name";

    {
        // The game builds the saved areas, and their hex test answers as the editor showed.
        korvun::game::test::FixtureWorld world(korvun::game::test::FixtureLaunch(), 10, "levels/Fixture2d", data);
        std::map<std::string, const HexArea*> built;
        for (const HexArea* area : world.harness.GetScenes().FindAllOfType<HexArea>(true))
            built[area->GetEntity().name] = area;
        ASSERT_EQ(built.size(), 2u);
        const HexArea& first = *built.at("Hex Area 1");
        const HexArea& second = *built.at("Hex Area 2");
        EXPECT_EQ(first.type, Hex::Terrain::Forest);
        EXPECT_EQ(second.type, Hex::Terrain::Water);
        int held = 0;
        world.Grid().ForEachHex([&](Hex& hex) {
            EXPECT_EQ(first.CheckHex(hex, 0), edits.Areas()[ring].Holds(hex.position()));
            held += second.CheckHex(hex, 0) ? 1 : 0;
        });
        EXPECT_EQ(held, 1) << "the lone area holds its hex alone";
        const struct {
            eng::Vector2 hex;
            bool inFirst;
        } cases[]
            = { { hexes.centre, true }, { hexes.neighbour, true }, { hexes.second, false }, { hexes.far, false } };
        for (const auto& c : cases) {
            Hex hex;
            hex._position = c.hex; // the fixture's map is not stretched
            EXPECT_EQ(first.CheckHex(hex, 0), c.inFirst) << c.hex.x << ", " << c.hex.y;
        }
    }

    // With its areas deleted the level is again exactly what it was.
    edits.DeleteArea(0);
    edits.DeleteArea(0);
    ASSERT_FALSE(edits.Save().HasError());
    EXPECT_EQ(eng::ReadFileText(level).Value(), original);
}

TEST(HexAreaEdits, ASaveTheFolderRefusesNamesTheFileAndTheCauseAndLosesNeitherTheLevelNorTheEdits)
{
    // The machine's tests may run with every permission, so the folder is made unwritable by what stands there.
    const struct {
        const char* what;
        const char* cause;
        bool folderIsAFile; ///< Else the level's own name is taken by a folder.
    } cases[] = { { "a file where the level's folder was", "Not a directory", true },
        { "a folder where the level was", "it is a folder", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::TempFolder folder;
        const std::filesystem::path levels = folder.Path() / "levels";
        std::filesystem::create_directories(levels);
        const std::filesystem::path level = levels / "Small2d.json";
        const std::string original = "{\n \"entities\": [\n  {\"name\":\"Map\"}\n ]\n}\n";
        std::ofstream(level, std::ios::binary) << original;
        eng::IoValue<HexAreaEdits> loaded = HexAreaEdits::Load(level);
        ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
        HexAreaEdits& edits = loaded.Value();
        edits.UseHexes({ { 0, 0 }, { 30, 0 } });
        edits.CreateArea({ 30, 0 });
        const std::vector<HexAreaPlacement> made = edits.Areas();

        const std::filesystem::path aside = folder.Path() / "aside";
        std::filesystem::rename(c.folderIsAFile ? levels : level, aside);
        if (c.folderIsAFile)
            std::ofstream(levels) << "in the folder's place";
        else
            std::filesystem::create_directory(level);
        const eng::IoResult refused = edits.Save();
        ASSERT_TRUE(refused.HasError());
        EXPECT_NE(refused.ErrorText().find(level.string()), std::string::npos) << refused.ErrorText();
        EXPECT_NE(refused.ErrorText().find(c.cause), std::string::npos) << refused.ErrorText();
        EXPECT_TRUE(edits.Unsaved());
        EXPECT_EQ(edits.Areas(), made);
        EXPECT_EQ(eng::ReadFileText(c.folderIsAFile ? aside / "Small2d.json" : aside).Value(), original);

        // Once the folder takes files again the same edits are saved.
        std::filesystem::remove_all(c.folderIsAFile ? levels : level);
        std::filesystem::rename(aside, c.folderIsAFile ? levels : level);
        ASSERT_FALSE(edits.Save().HasError());
        eng::IoValue<HexAreaEdits> reread = HexAreaEdits::Load(level);
        ASSERT_FALSE(reread.HasError()) << reread.ErrorText();
        EXPECT_EQ(reread.Value().Areas(), made);
    }
}

TEST(HexAreaEdits, ALevelWhoseAreasCannotBeReadIsRefusedNamingTheFileAndWhatIsWrong)
{
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        { "{ \"entities\": [", "is not JSON" },
        { "{ \"objects\": [] }", "holds no \"entities\" list" },
        { R"({ "entities": [ { "name": "Hex Area 1", "components": [ { "type": "korvun.engine.editor.HexArea",
              "fields": { "radius": "wide" } } ] } ] })",
            "has a hex area 'Hex Area 1' whose fields cannot be read" },
        { R"({ "entities": [ { "name": "Hex Area 1", "position": 3, "components": [
              { "type": "korvun.engine.editor.HexArea" } ] } ] })",
            "has a hex area 'Hex Area 1' whose position cannot be read" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        test_support::TempFolder folder;
        const std::filesystem::path level = folder.Path() / "Broken2d.json";
        std::ofstream(level, std::ios::binary) << c.text;
        const eng::IoValue<HexAreaEdits> loaded = HexAreaEdits::Load(level);
        ASSERT_TRUE(loaded.HasError());
        EXPECT_NE(loaded.ErrorText().find("\"" + level.string() + "\" " + c.reason), std::string::npos)
            << loaded.ErrorText();
        EXPECT_EQ(eng::ReadFileText(level).Value(), c.text);
    }
    // An area with the other parts of an object, or beside other components, is the level's own: it is kept as
    // it stands and not offered for editing.
    test_support::TempFolder folder;
    const std::filesystem::path level = folder.Path() / "Kept2d.json";
    const std::string text = R"({"entities":[{"name":"Marked","scale":{"x":2,"y":2,"z":2},"components":[
        {"type":"korvun.engine.editor.HexArea","fields":{"radius":5}}]}]})";
    std::ofstream(level, std::ios::binary) << text;
    eng::IoValue<HexAreaEdits> loaded = HexAreaEdits::Load(level);
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    EXPECT_TRUE(loaded.Value().Areas().empty());
    ASSERT_FALSE(loaded.Value().Save().HasError());
    EXPECT_EQ(eng::ReadFileText(level).Value(), text);
}

} // namespace
} // namespace korvun::engine::editor
