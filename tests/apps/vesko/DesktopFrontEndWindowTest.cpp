// The desktop front end in a real 1280 x 720 window with scripted input and a fixed frame time: the home screen,
// the way to the map select, its locked maps and the back key walking back through the screens; a game started
// from it, played with the mouse, left with Save and Quit and resumed.
#include "DesktopFrontEndWindowTest.h"

#include "MenuWindowSteps.h"
#include "ScreenshotComparison.h"
#include "TextFit.h"

#include "game/app/perks/Perk.h"
#include "game/app/progress/UnlockManager.h"
#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/NamedSaves.h"
#include "game/app/tables/Cheat.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"
#include "game/campaign/ScoreCard.h"
#include "game/hud/EndGameCard.h"
#include "game/hud/GameOverWindow.h"
#include "game/matchrecords/lobby/DoruvMultiplayerController.h"
#include "game/matchrecords/lobby/GiftCard.h"
#include "game/matchrecords/lobby/LobbySession.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/menus/ArcadeModePanel.h"
#include "game/menus/CampaignLoadPanel3d.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/ImageStatElement.h"
#include "game/menus/ListStatItem.h"
#include "game/menus/LoadSavePanel3d.h"
#include "game/menus/LobbyTopPanel.h"
#include "game/menus/MPGameModeSelect.h"
#include "game/menus/MPGameSetup.h"
#include "game/menus/MPMapSelect.h"
#include "game/menus/MenuArcade3d.h"
#include "game/menus/MenuCampaignEnd.h"
#include "game/menus/MenuCheatButton.h"
#include "game/menus/MenuCheats3d.h"
#include "game/menus/MenuDifficulty3d.h"
#include "game/menus/MenuHighScore3d.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuOperationName3d.h"
#include "game/menus/MenuPartnerSelect3d.h"
#include "game/menus/MenuPerkScreen3d.h"
#include "game/menus/MenuSinglePlayer3d.h"
#include "game/menus/MenuStaff3d.h"
#include "game/menus/MenuStaffButton3d.h"
#include "game/menus/MultiplayerDisconnectPopup.h"
#include "game/menus/MultiplayerMenuSession.h"
#include "game/menus/MultiplayerSelectPanel.h"
#include "game/menus/OperationTV.h"
#include "game/menus/PerkPopup.h"
#include "game/menus/PerkTilePicture.h"
#include "game/multiplayer/match/play/MultiplayerCheatDetector.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/play/MultiplayerMatchLink.h"
#include "game/multiplayer/match/ui/MinimapAAButton.h"
#include "game/multiplayer/match/ui/MinimapDeployable.h"
#include "game/multiplayer/match/ui/MinimapDeployment.h"
#include "game/multiplayer/match/ui/MultiplayerMinimap.h"
#include "game/multiplayer/match/ui/MultiplayerNotificationPanel.h"
#include "game/multiplayer/match/ui/MultiplayerTopPanelCoop.h"
#include "game/tokens/Bubble.h"
#include "game/view/ChatBox.h"
#include "game/view/Clock.h"
#include "game/view/GameView.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/SettingsScreen3d.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldPauseMenu.h"
#include "game/world/WorldSaves.h"
#include "tests/apps/korvun-sim/SimRun.h"
#include <nlohmann/json.hpp>

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "eng/io/Png.h"
#include "eng/render/Camera.h"
#include "eng/render/Material.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/TextField.h"
#include "eng/ui/UiRect.h"
#include "foundation/view/StateSprite.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace korvun::game {

namespace {

/// How much of a picture is drawn in the river's blue (or its grey) and in the fields' green.
struct MapPixels {
    double water = 0;
    double fields = 0;
};

MapPixels CountMapPixels(const std::filesystem::path& picture)
{
    const eng::IoValue<eng::PngImage> read = eng::ReadPng(picture);
    if (read.HasError()) return {};
    const eng::PngImage& image = read.Value();
    int64_t water = 0;
    int64_t fields = 0;
    for (size_t at = 0; at + 3 < image.rgba.size(); at += 4) {
        const int r = image.rgba[at], g = image.rgba[at + 1], b = image.rgba[at + 2];
        // Blue, or grey beside zones not yet seen in colour.
        const bool grey = r > 100 && r < 125 && std::abs(r - g) < 4 && std::abs(g - b) < 4;
        if ((b > 150 && r < 110 && b > g + 40) || grey) ++water;
        if (g > r + 15 && g > b + 30) ++fields;
    }
    const double total = static_cast<double>(image.width) * image.height;
    return { static_cast<double>(water) / total, static_cast<double>(fields) / total };
}

TEST_F(DesktopFrontEndWindowTest, HomeToTheMapSelectItsLockedMapsAndBackAgainWithTheBackKey)
{
    eng::Engine engine(*backend);
    DoRUV3d* root = OpenMenus(engine, true);
    ASSERT_NE(root, nullptr) << "the desktop layout has the desktop root";
    MenuHome3d* home = engine.GetScenes().FindOfType<MenuHome3d>();
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(home));
    ExpectScreen(engine, "desktop_front_end_home_1280x720.png");

    Click(engine, *home->playButton);
    ASSERT_TRUE(Settle(engine));
    // A new player is asked once about the tutorial, over the play screen, and goes on.
    MenuPopup* question = OpenPopup(engine);
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->title.Get(), nullptr);
    EXPECT_EQ(question->title->Text(), "New Player?");
    ASSERT_NE(PopupButton(engine, "Continue anyway"), nullptr);
    question->Close();
    // Gone, its veil too, before the play screen takes clicks again.
    TickUntil(
        engine, [&] { return engine.GetScenes().FindAllOfType<MenuPopup>().empty(); }, 240);
    ASSERT_TRUE(Settle(engine));
    MenuSinglePlayer3d* play = engine.GetScenes().FindOfType<MenuSinglePlayer3d>();
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(play));
    Click(engine, *play->mainGameButton);
    ASSERT_TRUE(Settle(engine));
    MenuMapSelect3d* maps = engine.GetScenes().FindOfType<MenuMapSelect3d>();
    ASSERT_NE(maps, nullptr);
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(maps))
        << (OpenPopup(engine) != nullptr && OpenPopup(engine)->title ? OpenPopup(engine)->title->Text() : "no popup");
    ExpectScreen(engine, "desktop_front_end_map_select_1280x720.png");

    // A click on a locked map shows it on the computer screen; Next refuses it with its popup, which the back key
    // closes before anything else.
    Click(engine, *maps->buttons[1]->toggle);
    ASSERT_TRUE(TickUntil(
        engine, [maps] { return maps->currentIndex == 1; }, 10));
    EXPECT_EQ(maps->mapName->Text(), "Mountain Pass");
    // The computer screen's picture fades out, is swapped while dark and comes back as the locked map's.
    for (int frame = 0; frame < 20; ++frame)
        engine.Tick();
    ExpectScreen(engine, "desktop_front_end_map_select_locked_1280x720.png");
    Click(engine, *maps->nextButton);
    MenuPopup* locked = OpenPopup(engine);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->title->Text(), "Map Locked");
    EXPECT_EQ(root->launcher->meta, &Launcher::FloodPlains());
    PressBack(engine);
    engine.Tick();
    EXPECT_EQ(OpenPopup(engine), nullptr);
    EXPECT_EQ(root->Top(), static_cast<MenuScreen*>(maps));

    // The back key walks back: map select, play screen, home.
    PressBack(engine);
    ASSERT_TRUE(Settle(engine));
    EXPECT_EQ(root->Top(), static_cast<MenuScreen*>(play));
    PressBack(engine);
    ASSERT_TRUE(Settle(engine));
    EXPECT_EQ(root->Top(), static_cast<MenuScreen*>(home));
    EXPECT_TRUE(home->GetEntity().ActiveSelf());
}

TEST_F(DesktopFrontEndWindowTest, AGameStartedFromTheMenusShowsItsZonesAndWaterTakesTheHeadquartersByMouseAndResumes)
{
    eng::Engine engine(*backend);
    DoRUV3d* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    FromHomeToFloodPlains(engine);
    if (HasFatalFailure()) return;
    WorldController* world = RunningWorld(engine);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->launch().meta, &Launcher::FloodPlains());
    EXPECT_EQ(world->GetEntity().GetScene().Name(), "FloodPlains3d") << "the desktop plays its own scene";

    // The desktop scene draws its river and its zones' fields (the phone scene seen through the desktop camera
    // is a beige plain).
    const std::filesystem::path pictures = std::filesystem::current_path() / "desktop-front-end-window";
    std::filesystem::create_directories(pictures);
    const std::filesystem::path started = pictures / "desktop_front_end_started_game.png";
    backend->RequestScreenshot(started);
    engine.Tick();
    ASSERT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    const MapPixels drawn = CountMapPixels(started);
    EXPECT_GT(drawn.water, 0.005) << "the river is drawn";
    EXPECT_GT(drawn.fields, 0.05) << "the zones' fields are drawn";

    // A click on the map's suggested zone brings the headquarters' bubble, a click on the bubble places it.
    PlaceHeadquarters(engine, *world);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PlayTurns(engine, *world, 3));
    // The bottom bar's television plays its news once the headquarters stands.
    const OperationTV* tv = engine.GetScenes().FindOfType<OperationTV>();
    ASSERT_NE(tv, nullptr);
    EXPECT_TRUE(tv->IsPlaying());
    ASSERT_NE(tv->tvTexture.Get(), nullptr);
    EXPECT_TRUE(tv->tvTexture->sprite) << "its screen shows a frame";
    EXPECT_EQ(tv->tvTexture->color.r, 1.0f) << "in the frame's own colours";
    backend->RequestScreenshot(pictures / "desktop_front_end_tv.png");
    engine.Tick();
    EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);

    // The pause menu's Save Game opens its own saves panel on the running game: the new save written there is a
    // saved game korvun-sim plays on from the same turn, and the panel's Back returns to the pause menu's card.
    PressBack(engine);
    eng::Button* saveGame = PauseButton<SettingsScreen3d>(engine, "GoSave");
    ASSERT_NE(saveGame, nullptr) << "the back key opens the pause menu";
    Click(engine, *saveGame);
    auto* pause = engine.GetScenes().FindOfType<SettingsScreen3d>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->CurrentCard(), "save");
    auto* panel = engine.GetScenes().FindOfType<LoadSavePanel3d>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->GetEntity().ActiveInHierarchy());
    EXPECT_EQ(panel->titleText->Text(), "Save Game");
    ASSERT_FALSE(panel->entries.empty());
    ASSERT_TRUE(panel->entries.front()->isNewSave) << "the new save heads the list";
    EXPECT_TRUE(NamedSaves::List().empty());
    ASSERT_NE(panel->entries.front()->tab.Get(), nullptr);
    Click(engine, *panel->entries.front()->tab);
    ASSERT_NE(panel->action.Get(), nullptr);
    const int64_t savedAt = Simulator::gameturn();
    Click(engine, *panel->action);
    const std::vector<NamedSaves::Entry> named = NamedSaves::List();
    ASSERT_EQ(named.size(), 1u) << "one named save written";
    ASSERT_TRUE(named.front().meta.has_value());
    ASSERT_EQ(panel->entries.size(), 2u) << "the new file is listed behind the new-save row";
    // The file keeps the world as the screen grab drew it, and the list and the details show that picture.
    const std::filesystem::path kept = pictures / "desktop_front_end_saved_world.png";
    ASSERT_FALSE(eng::WriteFileBytesAtomic(kept, named.front().meta->thumbnail).HasError());
    const eng::IoValue<eng::PngImage> savedWorld = eng::ReadPng(kept);
    ASSERT_FALSE(savedWorld.HasError()) << savedWorld.ErrorText();
    EXPECT_EQ(savedWorld.Value().width, static_cast<int>(Constants::saveGameTexture.x));
    EXPECT_EQ(savedWorld.Value().height, static_cast<int>(Constants::saveGameTexture.y));
    // The zones about the headquarters are still grey here, on the screen as in the picture, so their fields show
    // greyed (about 0.048 of it; 0.05 counted the grounds' green while they still faded from colour to grey).
    EXPECT_GT(CountMapPixels(kept).fields, 0.04) << "the picture shows the zones' fields";
    const eng::test::ReferenceCheck keptCheck = eng::test::CheckAgainstReference(kept, "desktop_saved_world.png");
    EXPECT_TRUE(keptCheck.failure.empty()) << keptCheck.failure;
    const LoadSaveEntry* savedRow = panel->entries[1].Get();
    ASSERT_NE(savedRow, nullptr);
    ASSERT_NE(savedRow->preview.Get(), nullptr);
    ASSERT_NE(savedRow->preview->sprite, nullptr);
    ASSERT_NE(savedRow->preview->sprite->texture, nullptr);
    EXPECT_EQ(savedRow->preview->sprite->texture->TopDownRgba(), savedWorld.Value().rgba) << "the row shows it";
    EXPECT_EQ(panel->previewImage->sprite, savedRow->preview->sprite) << "the details show the chosen save's";
    ASSERT_NE(panel->saveAsImage.Get(), nullptr);
    ASSERT_NE(panel->saveAsImage->sprite, nullptr) << "the new-save row shows the world as a save would keep it";
    backend->RequestScreenshot(pictures / "desktop_front_end_save_panel.png");
    engine.Tick();
    EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    const sim::test::SimRun resumed
        = sim::test::RunSim("--load '" + named.front().path.string() + "' --turns " + std::to_string(savedAt + 1));
    ASSERT_EQ(resumed.exit_code, 0) << resumed.output;
    const nlohmann::json summary = nlohmann::json::parse(sim::test::LastLine(resumed.output));
    EXPECT_EQ(summary.at("map"), "FLOODPLAINS");
    EXPECT_EQ(summary.at("turn"), savedAt + 1) << "the saved game goes on from its own turn";
    ASSERT_NE(panel->backButton.Get(), nullptr);
    Click(engine, *panel->backButton);
    EXPECT_EQ(pause->CurrentCard(), "mainmenu") << "the panel's Back returns to the pause menu";
    // A game saved this very turn quits without saving again: the game goes on a turn first.
    PressBack(engine);
    ASSERT_EQ(PauseButton<SettingsScreen3d>(engine, "GoSave"), nullptr) << "the back key closes the pause menu";
    ASSERT_TRUE(PlayTurns(engine, *world, 1));

    // Save and Quit writes the quick save, so the play screen's Resume brings the game back.
    PressBack(engine);
    eng::Button* quit = PauseButton<SettingsScreen3d>(engine, "DoQuitAndSave");
    ASSERT_NE(quit, nullptr) << "the back key opens the pause menu";
    Click(engine, *quit);
    eng::Button* saveAndQuit = PopupButton(engine, "Save and Quit");
    ASSERT_NE(saveAndQuit, nullptr);
    const int64_t leftAt = Simulator::gameturn();
    Click(engine, *saveAndQuit);
    ASSERT_TRUE(TickUntil(engine, [&engine] {
        const DoRUV* menu = engine.GetScenes().FindOfType<DoRUV>();
        return menu != nullptr && engine.GetScenes().FindOfType<WorldController>() == nullptr && !menu->stack.empty();
    }));
    EXPECT_TRUE(std::filesystem::exists(eng::PersistentFolder() / Constants::QuickSaveFilename));
    ASSERT_TRUE(Settle(engine));
    Click(engine, *engine.GetScenes().FindOfType<MenuHome3d>()->playButton);
    ASSERT_TRUE(Settle(engine));
    MenuSinglePlayer3d* play = engine.GetScenes().FindOfType<MenuSinglePlayer3d>();
    ASSERT_EQ(engine.GetScenes().FindOfType<DoRUV3d>()->Top(), static_cast<MenuScreen*>(play));
    Click(engine, *play->resumeButton);
    world = RunningWorld(engine);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(Simulator::gameturn(), leftAt);
    EXPECT_TRUE(world->nexusPlaced);
    EXPECT_EQ(world->GetEntity().GetScene().Name(), "FloodPlains3d");
}

TEST_F(DesktopFrontEndWindowTest, ThePlayScreensButtonsStandApartOnAFullHighDefinitionScreen)
{
    backend.reset();
    backend = eng::SdlGlBackend::Create({ "DesktopFrontEndWindow", 1920, 1080 });
    ASSERT_NE(backend, nullptr);
    backend->UseFixedFrameTime(1.0 / 60.0, eng::test::kPictureEpoch);
    eng::Engine engine(*backend);
    ASSERT_NE(OpenMenus(engine), nullptr);
    test::MenuWindowSteps<1080>::Click(engine, *engine.GetScenes().FindOfType<MenuHome3d>()->playButton);
    ASSERT_TRUE(Settle(engine));
    MenuSinglePlayer3d* play = engine.GetScenes().FindOfType<MenuSinglePlayer3d>();
    ASSERT_EQ(engine.GetScenes().FindOfType<DoRUV3d>()->Top(), static_cast<MenuScreen*>(play));
    const std::vector<eng::Button*> buttons { play->mainGameButton.Get(), play->speedrunButton.Get(),
        play->campaignButton.Get(), play->challengeButton.Get(), play->scenariosButton.Get(),
        play->tutorialButton.Get(), play->manualButton.Get(), play->resumeButton.Get(), play->backButton.Get() };
    for (size_t a = 0; a < buttons.size(); ++a)
        for (size_t b = a + 1; b < buttons.size(); ++b) {
            const auto one = buttons[a]->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
            const auto two = buttons[b]->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
            const bool apart
                = one[2].x <= two[0].x || two[2].x <= one[0].x || one[2].y <= two[0].y || two[2].y <= one[0].y;
            EXPECT_TRUE(apart) << buttons[a]->GetEntity().name << " overlaps " << buttons[b]->GetEntity().name;
        }
    const std::filesystem::path pictures = std::filesystem::current_path() / "desktop-front-end-window";
    std::filesystem::create_directories(pictures);
    backend->RequestScreenshot(pictures / "desktop_front_end_play_1920x1080.png");
    engine.Tick();
}

/// The desktop's set-up screens with a non-default choice on each: the Economist, two advisors from their cards'
/// drop-downs, Brutal, a typed name and the realistic insurgents, whose seal starts the game; korvun-sim given the
/// same choices plays the same game.
TEST_F(DesktopFrontEndWindowTest, EverySetUpScreenFromTheMapSelectToAFloodPlainsGameThatKorvunSimReplays)
{
    App::sharedSettings().cloud.games_started = 1;
    UnlockManager::MakeAvailable(Partner::Economist().unlockable_ident);
    eng::Engine engine(*backend);
    DoRUV3d* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    MenuMapSelect3d* maps = FromHomeToTheMapSelect(engine);
    ASSERT_NE(maps, nullptr);
    MenuPartnerSelect3d* governors = ClickTo<MenuPartnerSelect3d>(engine, *maps->nextButton);
    ASSERT_NE(governors, nullptr);
    // A locked governor is refused on Next with its popup.
    Click(engine, *governors->ButtonFor(Partner::General())->toggle);
    Click(engine, *governors->nextButton);
    MenuPopup* locked = OpenPopup(engine);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->title->Text(), "Governor Locked");
    Click(engine, *PopupButton(engine, "OK"));
    // The popup fades out before the list takes clicks again.
    ASSERT_TRUE(TickUntil(engine, [&engine] { return OpenPopup(engine) == nullptr; }));
    for (int frame = 0; frame < 30; ++frame)
        engine.Tick();
    Click(engine, *governors->ButtonFor(Partner::Economist())->toggle);
    ASSERT_EQ(root->launcher->partner, &Partner::Economist());
    ExpectScreen(engine, "desktop_front_end_governors_1280x720.png");
    MenuStaff3d* advisors = ClickTo<MenuStaff3d>(engine, *governors->nextButton);
    ASSERT_NE(advisors, nullptr);
    std::vector<std::string> hired;
    for (const size_t slot : { size_t { 1 }, size_t { 4 } }) {
        Click(engine, *advisors->buttons[slot]->toggle);
        ASSERT_EQ(advisors->OpenSlot(), static_cast<int>(slot));
        MenuStaffHex3d* cell = nullptr;
        for (const eng::Handle<StaffRowController>& row : advisors->buttons[slot]->rows)
            if (row && row->cachedCategory->ident == StaffCategory::CategoryType::TARVEN) cell = row->hexes[0].Get();
        ASSERT_NE(cell, nullptr);
        Click(engine, *cell->toggle);
        if (slot == 1) {
            // The advisor's photograph has faded in on the card.
            ASSERT_TRUE(TickUntil(engine, [&] { return advisors->buttons[slot]->polaroidShown() == 1.0f; }));
            ExpectScreen(engine, "desktop_front_end_advisors_1280x720.png");
        }
        hired.push_back(cell->staff->name);
        EXPECT_EQ(advisors->buttons[slot]->title->Text(), hired.back());
    }
    MenuDifficulty3d* difficulty = ClickTo<MenuDifficulty3d>(engine, *advisors->nextButton);
    ASSERT_NE(difficulty, nullptr);
    Click(engine, *difficulty->buttons[2]->toggle);
    ExpectScreen(engine, "desktop_front_end_difficulty_1280x720.png");
    EXPECT_EQ(root->launcher->difficulty, Difficulty::Brutal);

    // Back from the difficulty keeps the advisors on their cards.
    PressBack(engine);
    ASSERT_TRUE(Settle(engine));
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(advisors));
    EXPECT_EQ(advisors->buttons[1]->title->Text(), hired[0]);
    difficulty = ClickTo<MenuDifficulty3d>(engine, *advisors->nextButton);
    ASSERT_NE(difficulty, nullptr);
    EXPECT_EQ(root->launcher->difficulty, Difficulty::Brutal) << "the last choice stays chosen";

    MenuOperationName3d* name = ClickTo<MenuOperationName3d>(engine, *difficulty->nextButton);
    ASSERT_NE(name, nullptr);
    Click(engine, *name->modeButton);
    eng::TextField* field = name->draft.inputField.Get();
    Click(engine, *field);
    field->SetText("");
    Type(engine, "Quiet Harvest");
    EXPECT_EQ(name->GetOperationName(), "Quiet Harvest");
    ExpectScreen(engine, "desktop_front_end_operation_name_1280x720.png");
    MenuArcade3d* arcade = ClickTo<MenuArcade3d>(engine, *name->nextButton);
    ASSERT_NE(arcade, nullptr);
    ExpectScreen(engine, "desktop_front_end_arcade_1280x720.png");
    Click(engine, *arcade->realisticPanel->button);
    WorldController* world = RunningWorld(engine);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->partner, &Partner::Economist());
    EXPECT_EQ(world->launch().operationName, "Quiet Harvest");
    EXPECT_EQ(world->launch().staff.Members().size(), 2u);

    PlaceHeadquarters(engine, *world);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PlayTurns(engine, *world, 10));
    const sim::test::SimRun fresh = sim::test::RunSim("--map FLOODPLAINS --layout desktop --seed 1234 --governor "
                                                      "ECONOMIST --difficulty brutal --advisors '"
        + hired[0] + "," + hired[1] + "' --operation-name 'Quiet Harvest' --realistic yes --turns 10");
    ASSERT_EQ(fresh.exit_code, 0) << fresh.output;
    const nlohmann::json summary = nlohmann::json::parse(sim::test::LastLine(fresh.output));
    EXPECT_EQ(summary.at("governor"), "ECONOMIST");
    ExpectTheSameGame(*world, summary);
}

/// A returning player's campaign on the desktop, its first map won: the play screen's campaign opens the map
/// select on the campaign's maps, whose perk button lists the tactics gained, with the chosen map's perks beside
/// the maps and the campaign's minimap on the computer screen; the campaign's end closes it.
TEST_F(DesktopFrontEndWindowTest, ACampaignOpensTheMapSelectOnItsMapsWithItsPerksAndEndsOnItsEndScreen)
{
    App::sharedSettings().cloud.games_started = 3;
    App::sharedSettings().numberWins = 1;
    auto running = std::make_shared<Campaign>(std::string(Constants::CampaignFilename), 1);
    running->campaignName = "Quiet Harvest";
    ASSERT_FALSE(running->GenerateGauntlets().HasError());
    Gauntlet& first = *running->gauntlets[0];
    first.completed = true;
    ScoreCard::EndValues values;
    values.gameturn = 120;
    first.scoreCard = std::make_shared<ScoreCard>(true, values, 0, ScoreCard::CustomReason::None);
    running->rebelUnlockedPerks = first.perks;
    ASSERT_TRUE(running->Save());

    eng::Engine engine(*backend);
    DoRUV3d* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    Click(engine, *engine.GetScenes().FindOfType<MenuHome3d>()->playButton);
    ASSERT_TRUE(Settle(engine));
    MenuSinglePlayer3d* play = engine.GetScenes().FindOfType<MenuSinglePlayer3d>();
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(play));
    Click(engine, *play->campaignButton);
    ASSERT_TRUE(Settle(engine));
    // A campaign with a map behind it is continued from its load panel, which shows its tactics.
    CampaignLoadPanel3d* panel = engine.GetScenes().FindOfType<CampaignLoadPanel3d>();
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(panel));
    EXPECT_FALSE(panel->containsQuickSave);
    EXPECT_EQ(panel->rebelPerkIcons.size(), running->rebelUnlockedPerks.size());
    Click(engine, *panel->continueButton);
    ASSERT_TRUE(Settle(engine));
    MenuMapSelect3d* maps = engine.GetScenes().FindOfType<MenuMapSelect3d>();
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(maps));
    ASSERT_TRUE(maps->perkButton->GetEntity().ActiveSelf());
    Click(engine, *maps->perkButton);
    ASSERT_NE(maps->perkPopup.Get(), nullptr);
    engine.Tick();
    ExpectScreen(engine, "desktop_campaign_perk_popup_1280x720.png");
    Click(engine, *maps->perkPopup->closeButton);
    engine.Tick();
    EXPECT_EQ(maps->perkPopup.Get(), nullptr);
    // The chosen map's own perks in rows under the maps, clear of the computer screen's texts, which show the
    // campaign's minimap on the screen's grid rather than the standby picture.
    for (int frame = 0; frame < 30; ++frame)
        engine.Tick();
    EXPECT_EQ(test::TextsOverOtherTexts(maps->GetEntity()), std::vector<std::string>());
    const std::shared_ptr<Gauntlet> chosen = root->activeCampaign->gauntlet();
    ASSERT_NE(chosen, nullptr);
    ASSERT_FALSE(chosen->perks.empty());
    for (const Perk* perk : chosen->perks) {
        const std::string row = "<b>" + perk->title + "</b>: " + perk->description;
        bool shown = false;
        for (eng::Label* label : maps->GetEntity().GetAllInChildren<eng::Label>(false))
            shown = shown || (label->GetEntity().ActiveInHierarchy() && label->Text() == row);
        EXPECT_TRUE(shown) << "a row for the map's perk " << perk->title;
    }
    EXPECT_NE(maps->computerScreen->material->GetTexture("_MapTexture"),
        eng::Resources::LoadTexture(MenuMapSelect3d::kDefaultComputerTexture))
        << "the campaign's minimap, not the standby picture";
    ExpectScreen(engine, "desktop_campaign_map_select_1280x720.png");

    root->activeCampaign->hasLost = true;
    auto* end = engine.GetScenes().FindOfType<MenuCampaignEnd>();
    ASSERT_NE(end, nullptr);
    root->GoForward(*end);
    ASSERT_TRUE(Settle(engine));
    EXPECT_EQ(end->result->Text(), "Defeat!");
    ExpectScreen(engine, "desktop_campaign_end_1280x720.png");
    Click(engine, *end->endButton);
    ASSERT_TRUE(Settle(engine));
    EXPECT_EQ(root->Top(), root->homeScreen.Get());
}

/// On a map won before, the difficulty screen opens the game modifiers, each button with its modifier's picture
/// and none with the modifier's ident, the name the game keeps its records under.
TEST_F(DesktopFrontEndWindowTest, TheGameModifiersShowEachModifiersPictureAndNoneOfTheirIdents)
{
    Launcher::FloodPlains().SetGamesWon(1);
    eng::Engine engine(*backend);
    DoRUV3d* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    MenuMapSelect3d* maps = OpenMapSelect(engine);
    ASSERT_NE(maps, nullptr);
    auto* governors = ClickTo<MenuPartnerSelect3d>(engine, *maps->nextButton);
    ASSERT_NE(governors, nullptr);
    auto* advisors = ClickTo<MenuStaff3d>(engine, *governors->nextButton);
    ASSERT_NE(advisors, nullptr);
    auto* difficulty = ClickTo<MenuDifficulty3d>(engine, *advisors->nextButton);
    ASSERT_NE(difficulty, nullptr);
    Click(engine, *difficulty->cheatButton);
    ASSERT_TRUE(Settle(engine));
    auto* modifiers = engine.GetScenes().FindOfType<MenuCheats3d>();
    ASSERT_NE(modifiers, nullptr);
    ASSERT_TRUE(modifiers->GetEntity().ActiveInHierarchy()) << "the modifiers open over a map won before";
    const auto all = Cheat::All();
    ASSERT_EQ(modifiers->buttons.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i]->ident);
        MenuCheatButton& button = *modifiers->buttons[i].Get();
        ASSERT_NE(button.image.Get(), nullptr);
        EXPECT_EQ(button.image->GetState(), all[i]->ident);
        EXPECT_EQ(button.image->image.Get()->sprite, eng::Resources::LoadSprite("ui/modifiers/" + all[i]->ident))
            << "the modifier's own picture";
        for (eng::Label* label : button.GetEntity().GetAllInChildren<eng::Label>(false))
            for (const Cheat* cheat : all)
                EXPECT_NE(label->Text(), cheat->ident) << test::PathOf(label->GetEntity()) << " shows an ident";
    }
    ExpectScreen(engine, "desktop_game_modifiers_1280x720.png");
}

/// The campaign's perk screen shows each offered tactic as its 3D tile on its card, faded in; picking one and
/// pressing Next stamps the red seal on that tile, which is lifted again for the major offer that follows. The tiles
/// are drawn again only while they change.
TEST_F(DesktopFrontEndWindowTest, ThePerkScreensTilesFadeInTakeTheSealWhenPickedAndLoseItForTheMajorOffer)
{
    eng::Engine engine(*backend);
    DoRUV3d* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    const std::shared_ptr<Campaign> held = OpenPerkScreen(engine, *root);
    auto* screen = dynamic_cast<MenuPerkScreen3d*>(root->Top());
    ASSERT_NE(screen, nullptr);
    // A major pick is due after the minor one.
    held->needPlayerPerkMajor = true;
    std::vector<PerkTilePicture*> tiles;
    for (const eng::Handle<MenuPerkButton>& card : screen->playerPerkButtons) {
        tiles.push_back(card->GetEntity().GetInChildren<PerkTilePicture>());
        ASSERT_NE(tiles.back(), nullptr) << "every card shows its tile";
    }
    // The wax's red in a tile's picture, as the card shows it.
    const auto sealRed = [](const PerkTilePicture& tile) {
        const std::vector<uint8_t> rgba = tile.camera->targetTexture->ReadPixels();
        int64_t red = 0;
        for (size_t p = 0; p + 3 < rgba.size(); p += 4)
            red += rgba[p] > 90 && rgba[p] > 2 * rgba[p + 1] && rgba[p] > 2 * rgba[p + 2] ? 1 : 0;
        return red;
    };
    for (int frame = 0; frame < 40; ++frame)
        engine.Tick();
    std::vector<int64_t> drawn;
    for (const PerkTilePicture* tile : tiles) {
        EXPECT_GT(tile->draws, 0);
        drawn.push_back(tile->draws);
    }
    ExpectScreen(engine, "desktop_perk_tiles_shown_1280x720.png");
    for (int frame = 0; frame < 20; ++frame)
        engine.Tick();
    for (size_t i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(tiles[i]->draws, drawn[i]) << "tile " << i << " is drawn again while it stands still";
    const int64_t unsealed = sealRed(*tiles[1]);
    EXPECT_EQ(screen->SealShown(1), 0.0f);

    Click(engine, *screen->playerPerkButtons[1]);
    EXPECT_EQ(screen->selectedIndex, 1);
    Click(engine, *screen->nextButton);
    ASSERT_TRUE(TickUntil(
        engine, [screen] { return screen->SealShown(1) >= 1.0f; }, 60))
        << "the chosen tile's seal comes down";
    EXPECT_EQ(screen->SealShown(0), 0.0f);
    EXPECT_EQ(screen->SealShown(2), 0.0f);
    ExpectScreen(engine, "desktop_perk_tiles_sealed_1280x720.png");
    const int64_t sealed = sealRed(*tiles[1]);
    EXPECT_GT(sealed, unsealed + 4000) << "the seal shows on the chosen tile";
    EXPECT_LT(sealRed(*tiles[0]), unsealed + 1000) << "and on no other";

    ASSERT_TRUE(TickUntil(
        engine, [screen] { return screen->title->Text() == "Select a Major Tactic" && screen->SealShown(1) == 0.0f; },
        180))
        << "the seal is lifted and the major offer follows";
    for (int frame = 0; frame < 4; ++frame)
        engine.Tick();
    EXPECT_EQ(root->Top(), screen);
    EXPECT_LT(sealRed(*tiles[1]), sealed / 4) << "the lifted seal leaves the tile";
    ExpectScreen(engine, "desktop_perk_tiles_reloaded_1280x720.png");
}

/// The statistics of a player who has never hired an advisor name no favourite advisor; once one was hired for a
/// game, the favourites are that advisor alone, not the first of every category.
TEST_F(DesktopFrontEndWindowTest, TheHighScoresNameNoFavouriteAdvisorUntilOneWasHired)
{
    eng::Engine engine(*backend);
    DoRUV3d* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    MenuHome3d* home = engine.GetScenes().FindOfType<MenuHome3d>();
    const auto favourites = [&engine]() -> ListStatItem* {
        for (ListStatItem* row : engine.GetScenes().FindAllOfType<ListStatItem>())
            if (row->GetEntity().ActiveInHierarchy() && row->statTitle && row->statTitle->Text() == "Favourite Staff")
                return row;
        return nullptr;
    };
    const auto advisorsShown = [](ListStatItem& row) {
        size_t shown = 0;
        for (ImageStatElementStaff* icon : row.GetEntity().GetAllInChildren<ImageStatElementStaff>(false))
            if (icon->GetEntity().ActiveInHierarchy()) ++shown;
        return shown;
    };
    struct Case {
        const char* name;
        int32_t gamesOfTheFourth; ///< Games the fourth advisor of the table was hired for.
        size_t advisors;
        const char* value;
    };
    for (const Case& c : { Case { "none hired", 0, 0, "None" }, Case { "one hired", 2, 1, "" } }) {
        SCOPED_TRACE(c.name);
        Staff::All()[3]->SetGamesStarted(c.gamesOfTheFourth);
        Click(engine, *ButtonLabelled(home->GetEntity(), "High Scores"));
        ASSERT_TRUE(Settle(engine));
        for (int frame = 0; frame < 10; ++frame)
            engine.Tick();
        ListStatItem* row = favourites();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(advisorsShown(*row), c.advisors);
        if (c.advisors == 0) {
            EXPECT_EQ(row->statValue->Text(), c.value);
            ExpectScreen(engine, "desktop_high_scores_no_advisor_1280x720.png");
        }
        PressBack(engine);
        ASSERT_TRUE(Settle(engine));
        ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(home));
    }
}

} // namespace
} // namespace korvun::game
