// The developers' hex-area editor on a level played in a real window: opened with its key, an area started and
// widened by clicks on the map, given a terrain and saved into the level file, while the map's own touches wait.

#include "GameViewWindowSteps.h"

#include "game/debug/HexAreaEditor.h"
#include "game/debug/HexAreaEdits.h"
#include "game/tokens/Bubble.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/Hex.h"
#include "game/world/Lattice.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "eng/render/Camera.h"
#include "tests/support/ScreenshotPixels.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <filesystem>
#include <string>

namespace korvun::game {
namespace {

/// The game's data folder linked file by file into a folder of the test's own (copied where links cannot be made),
/// with FloodPlains' phone level a copy of its own, so the level can be saved into while the game finds its
/// screens, sheets and pictures inside the folder.
std::filesystem::path HexEditLevel(const test_support::TempFolder& folder)
{
    const std::filesystem::path game = std::filesystem::path(VESKO_SOURCE_DIR) / "data";
    const std::filesystem::path data = folder.Path() / "data";
    std::error_code linked;
    std::filesystem::copy(game, data,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::create_hard_links, linked);
    if (linked) {
        std::filesystem::remove_all(data);
        std::filesystem::copy(game, data, std::filesystem::copy_options::recursive);
    }
    const std::filesystem::path level = data / "levels" / "FloodPlains2d.json";
    std::filesystem::remove(level);
    std::filesystem::copy_file(game / "levels" / "FloodPlains2d.json", level);
    return level;
}

TEST_F(GameViewWindowTest, TheModderClicksAHexAreaOntoTheMapGivesItATerrainAndSavesItIntoTheLevel)
{
    test_support::TempFolder folder;
    const std::filesystem::path level = HexEditLevel(folder);
    const std::string original = eng::ReadFileText(level).Value();
    eng::Engine engine(*backend);
    const std::optional<std::string> refused = view.Open(engine, level, std::nullopt, Layout::Phone);
    ASSERT_FALSE(refused) << *refused;
    korvun::engine::editor::HexAreaEditor* editor = nullptr;
    for (int frame = 0; frame < 60 && editor == nullptr; ++frame) {
        Frame(engine);
        editor = korvun::engine::editor::HexAreaEditor::InstallOnScreen(engine, level);
    }
    ASSERT_NE(editor, nullptr) << "the game screen takes the editor once its world stands";
    EXPECT_EQ(korvun::engine::editor::HexAreaEditor::InstallOnScreen(engine, level), editor);
    WorldController* world = engine.GetScenes().FindOfType<WorldController>();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->tokens, nullptr);
    ASSERT_NE(editor->Edits(), nullptr) << editor->Shown();
    EXPECT_FALSE(editor->IsOpen());
    AnswerDialogs(engine);
    // The last dialog's fade-out, which holds the pointer, ends first.
    Wait(engine, 40);

    // The first zone's middle, and a hex two rings from it.
    const eng::Rect box = world->zones.front()->polygon.absBounds();
    Hex* centre = world->lattice->GetHexAt({ box.x + box.width / 2, box.y + box.height / 2 });
    ASSERT_NE(centre, nullptr);
    const std::vector<Hex*> rim = world->lattice->GetRim(*centre, 2);
    ASSERT_FALSE(rim.empty());
    const eng::Vector2 farther = rim.front()->position();

    Press(engine, SDLK_h);
    ASSERT_TRUE(editor->IsOpen());
    ClickOnMap(engine, centre->position());
    ASSERT_EQ(editor->Edits()->Areas().size(), 1u) << editor->Shown();
    EXPECT_TRUE(world->tokens->GetTokens<Bubble>().empty()) << "the open editor takes the map's clicks";
    ClickOnMap(engine, farther);
    Press(engine, SDLK_g);
    EXPECT_NE(editor->Shown().find("Hex Area 1: Road"), std::string::npos) << editor->Shown();
    Press(engine, SDLK_k);
    EXPECT_NE(editor->Shown().find("Saved 1 hex areas to FloodPlains2d.json"), std::string::npos) << editor->Shown();

    // The area is drawn over the map in the chosen area's yellow.
    const std::filesystem::path shot = std::filesystem::current_path() / "hex-area-editor" / "hex_areas_540x960.png";
    std::filesystem::create_directories(shot.parent_path());
    std::filesystem::remove(shot);
    backend->RequestScreenshot(shot);
    Frame(engine);
    ASSERT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    eng::IoValue<eng::PngImage> image = eng::ReadPng(shot);
    ASSERT_FALSE(image.HasError()) << image.ErrorText();
    int yellow = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const test_support::ScreenPixel p = test_support::PixelAt(image.Value(), x, y);
            yellow += p.r > 200 && p.g > 180 && p.b < 80 ? 1 : 0;
        }
    EXPECT_GT(yellow, 150);

    // The level file holds the area as clicked, and every other byte of it as it was.
    eng::IoValue<korvun::engine::editor::HexAreaEdits> saved = korvun::engine::editor::HexAreaEdits::Load(level);
    ASSERT_FALSE(saved.HasError()) << saved.ErrorText();
    ASSERT_EQ(saved.Value().Areas().size(), 1u);
    const korvun::engine::editor::HexAreaPlacement& area = saved.Value().Areas().front();
    EXPECT_EQ(area.type, Hex::Terrain::Road);
    EXPECT_TRUE(area.Holds(centre->position()));
    EXPECT_TRUE(area.Holds(farther));
    EXPECT_FALSE(area.Holds(world->lattice->GetRim(*centre, 3).front()->position()));
    const std::string written = eng::ReadFileText(level).Value();
    const auto head = std::mismatch(original.begin(), original.end(), written.begin()).first - original.begin();
    const auto tail = std::mismatch(original.rbegin(), original.rend(), written.rbegin()).first - original.rbegin();
    EXPECT_GE(head + tail, static_cast<std::ptrdiff_t>(original.size()));

    // Closed, the editor lets the map's touches through again.
    Press(engine, SDLK_h);
    EXPECT_FALSE(editor->IsOpen());
    ClickOnMap(engine, centre->position());
    EXPECT_EQ(world->tokens->GetTokens<Bubble>().size(), 1u) << "the touch on the zone brings the placement bubble";
}

} // namespace
} // namespace korvun::game
