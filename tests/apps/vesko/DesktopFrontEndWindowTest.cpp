// The desktop front end in a real 1280 x 720 window with scripted input and a fixed frame time: the home screen,
// the way to the map select, its locked maps and the back key walking back through the screens; a game started
// from it, played with the mouse, left with Save and Quit and resumed.
#include "BootScene.h"
#include "MenuWindowSteps.h"
#include "ScreenshotComparison.h"

#include "game/app/progress/UnlockManager.h"
#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"
#include "game/campaign/ScoreCard.h"
#include "game/hud/EndGameCard.h"
#include "game/hud/EndStatsCard3d.h"
#include "game/hud/GameOverWindow.h"
#include "game/menus/ArcadeModePanel.h"
#include "game/menus/CampaignLoadPanel3d.h"
#include "game/menus/CoopBar.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/LevelLoader.h"
#include "game/menus/LobbyTopPanel.h"
#include "game/menus/MPGameModeSelect.h"
#include "game/menus/MPGameSetup.h"
#include "game/menus/MPMapSelect.h"
#include "game/menus/MenuArcade3d.h"
#include "game/menus/MenuCampaignEnd.h"
#include "game/menus/MenuDifficulty3d.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuOperationName3d.h"
#include "game/menus/MenuPartnerSelect3d.h"
#include "game/menus/MenuSinglePlayer3d.h"
#include "game/menus/MenuStaff3d.h"
#include "game/menus/MenuStaffButton3d.h"
#include "game/menus/MultiplayerDisconnectPopup.h"
#include "game/menus/MultiplayerMenuSession.h"
#include "game/menus/MultiplayerSelectPanel.h"
#include "game/menus/OperationTV.h"
#include "game/menus/PerkPopup.h"
#include "game/multiplayer/lobby/DoruvMultiplayerController.h"
#include "game/multiplayer/lobby/GiftCard.h"
#include "game/multiplayer/lobby/LobbySession.h"
#include "game/multiplayer/lobby/SteamLobbyManager.h"
#include "game/multiplayer/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/CoopCampaignManager.h"
#include "game/multiplayer/match/play/MultiplayerCheatDetector.h"
#include "game/multiplayer/match/play/MultiplayerClockControls.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/play/MultiplayerMatchLink.h"
#include "game/multiplayer/match/play/OpponentRegionRecord.h"
#include "game/multiplayer/match/ui/ChatBox.h"
#include "game/multiplayer/match/ui/MinimapAAButton.h"
#include "game/multiplayer/match/ui/MinimapDeployable.h"
#include "game/multiplayer/match/ui/MinimapDeployment.h"
#include "game/multiplayer/match/ui/MultiplayerMinimap.h"
#include "game/multiplayer/match/ui/MultiplayerNotificationPanel.h"
#include "game/multiplayer/match/ui/MultiplayerTopPanelCoop.h"
#include "game/multiplayer/match/ui/UplinkFurnisher.h"
#include "game/tokens/Bubble.h"
#include "game/tokens/GiftToken.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/Clock.h"
#include "game/view/GameView.h"
#include "game/view/MultiplayerOverviewWindow.h"
#include "game/view/RegionWindow.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/SettingsScreen3d.h"
#include "game/world/GlobalState.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldPauseMenu.h"
#include "game/world/WorldSaves.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"
#include "platform/LobbyService.h"
#include "platform/StoreIds.h"
#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/game/app/ScopedAppState.h"
#include "tests/game/app/platform/NativeCloudTestAccess.h"
#include <nlohmann/json.hpp>

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/io/Folders.h"
#include "eng/io/Png.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextField.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/UiRect.h"
#include "foundation/core/Rand.h"
#include "foundation/data/FileStreamStrategy.h"
#include "tests/eng/backends/sdlgl/SdlScreenshot.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScopedFoundationServices.h"
#include "tests/support/ScopedPackagedData.h"

#include <SDL.h>

#include "platform/GameServices.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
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

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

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

class DesktopFrontEndWindowTest : public ::testing::Test, protected test::MenuWindowSteps<kHeight> {
private:
    // Made before the case's own set-up: each case starts as a new run of the program would, whatever the cases
    // before it left (the settings, the run's statistics, the cloud store, the announcements).
    test::ScopedAppState m_newRun;

protected:
    void SetUp() override
    {
        // Each case a new run's player, signed out of the game services: a sign-in of an earlier case would
        // sync its saved game into this one.
        platform::GameServices::InstallShared(std::make_shared<platform::GameServices>());
        ASSERT_TRUE(eng::test::KeepSdlVideoForTheProcess());
        backend = eng::SdlGlBackend::Create({ "DesktopFrontEndWindow", kWidth, kHeight });
        ASSERT_NE(backend, nullptr);
        // The moves and timelines run on the frame time, so the pictures never depend on the machine's speed.
        backend->UseFixedFrameTime(1.0 / 60.0, eng::test::kPictureEpoch);
        SDL_SetEventFilter(eng::test::KeepOnlyPushedPointerEvents, nullptr);
        ButtonEvent::ApplyStoredBindings();
        GlobalState::Reset();
        korvun::engine::Rand::Default().Seed(1234);
    }
    void TearDown() override
    {
        SDL_SetEventFilter(nullptr, nullptr);
        Simulator::SetGameturn(0);
        GlobalState::Reset();
        test::ForgetProgramSettings();
        backend.reset();
    }

    void ExpectScreen(
        eng::Engine& engine, const std::string& name, const std::vector<eng::test::MaskedRect>& masked = {})
    {
        const std::string failure = eng::test::NextFrameAgainstReference(
            *backend, engine, std::filesystem::current_path() / "desktop-front-end-window", name, masked);
        EXPECT_TRUE(failure.empty()) << failure;
    }
    /// The menus standing on their home screen (the menu scene comes back the same way after a game).
    /// The menus of a player who has been asked about the tutorial; a new player is asked at the first Play.
    static DoRUV3d* OpenMenus(eng::Engine& engine, bool newPlayer = false)
    {
        if (!newPlayer) App::sharedSettings().askedToPlayTutorial = true;
        LoadMenus(engine, Layout::Desktop);
        if (!Settle(engine)) return nullptr;
        engine.Tick();
        return engine.GetScenes().FindOfType<DoRUV3d>();
    }
    /// From the governor list into the game with what the screens offer: the first governor, no advisors, Normal
    /// (or the level given),
    /// the name offered and the realistic insurgents, whose seal starts the game.
    static void TakeTheDefaults(eng::Engine& engine, int32_t level = Difficulty::Normal)
    {
        MenuPartnerSelect3d* governors = engine.GetScenes().FindOfType<MenuPartnerSelect3d>();
        ASSERT_NE(governors, nullptr);
        MenuStaff3d* advisors = ClickTo<MenuStaff3d>(engine, *governors->nextButton);
        const DoRUV* menus = engine.GetScenes().FindOfType<DoRUV>();
        ASSERT_NE(advisors, nullptr) << (menus != nullptr && menus->Top() != nullptr ? menus->Top()->GetEntity().name
                                                                                     : "no screen")
                                     << (OpenPopup(engine) != nullptr && OpenPopup(engine)->title
                                                ? " under " + OpenPopup(engine)->title->Text()
                                                : "");
        MenuDifficulty3d* difficulty = ClickTo<MenuDifficulty3d>(engine, *advisors->nextButton);
        ASSERT_NE(difficulty, nullptr);
        // Mega Brutal takes Brutal's place through its switch.
        if (level == Difficulty::MegaBrutal) Click(engine, *difficulty->megabrutalSwitch);
        if (level != Difficulty::Normal) Click(engine, *difficulty->buttons[static_cast<size_t>(level)]->toggle);
        MenuOperationName3d* name = ClickTo<MenuOperationName3d>(engine, *difficulty->nextButton);
        ASSERT_NE(name, nullptr);
        MenuArcade3d* arcade = ClickTo<MenuArcade3d>(engine, *name->nextButton);
        ASSERT_NE(arcade, nullptr);
        Click(engine, *arcade->realisticPanel->button);
    }
    /// The open popup's button that reads the label.
    static eng::Button* PopupButton(eng::Engine& engine, const std::string& label)
    {
        MenuPopup* popup = OpenPopup(engine);
        if (popup == nullptr) return nullptr;
        for (eng::Button* button : popup->GetEntity().GetAllInChildren<eng::Button>(false))
            for (eng::Label* text : button->GetEntity().GetAllInChildren<eng::Label>(false))
                if (text->Text() == label) return button;
        return nullptr;
    }
    static MenuPopup* OpenPopup(eng::Engine& engine)
    {
        for (MenuPopup* popup : engine.GetScenes().FindAllOfType<MenuPopup>())
            if (!popup->IsClosed()) return popup;
        return nullptr;
    }

    test_support::PersistentTempFolder folder;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    std::unique_ptr<eng::SdlGlBackend> backend;
};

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
    Click(engine, *engine.GetScenes().FindOfType<MenuHome3d>()->playButton);
    ASSERT_TRUE(Settle(engine));
    Click(engine, *engine.GetScenes().FindOfType<MenuSinglePlayer3d>()->mainGameButton);
    ASSERT_TRUE(Settle(engine));
    MenuMapSelect3d* maps = engine.GetScenes().FindOfType<MenuMapSelect3d>();
    ASSERT_NE(maps, nullptr);
    Click(engine, *maps->nextButton);
    ASSERT_TRUE(Settle(engine));
    TakeTheDefaults(engine);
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
    Click(engine, *engine.GetScenes().FindOfType<MenuHome3d>()->playButton);
    ASSERT_TRUE(Settle(engine));
    Click(engine, *engine.GetScenes().FindOfType<MenuSinglePlayer3d>()->mainGameButton);
    ASSERT_TRUE(Settle(engine));
    MenuMapSelect3d* maps = engine.GetScenes().FindOfType<MenuMapSelect3d>();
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
/// select on the campaign's maps, whose perk button lists the tactics gained; the campaign's end closes it.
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

/// The other player's game as far as the lobby goes: its own login and lobby phase, driven with the window's
/// frames.
struct FriendInTheLobby : DoruvMultiplayerController::Menu {
    std::shared_ptr<LaunchData>& launcher() override { return launch; }
    const std::vector<std::string>& leftWords() const override { return words; }
    const std::vector<std::string>& rightWords() const override { return words; }
    void SaveSettings() override { }
    void GoToLoadingScreen(std::shared_ptr<LaunchData> started) override { launch = std::move(started); }
    std::shared_ptr<LaunchData> launch;
    std::vector<std::string> words { "Falcon" };
};

/// What the friend's game hears of the host's match: that both games are in, and the host region's map.
struct FriendsMatchEars : IKorvunPacketReceiver {
    FriendsMatchEars()
    {
        members.Field("bothPlayersLoaded", bothPlayersLoaded)
            .Method<std::string, float, float, PacketValues>("MinimapInitialise",
                std::function<void(std::string, float, float, PacketValues)>(
                    [this](std::string map, float width, float height, PacketValues perks) {
                        region.push_back({ "MinimapInitialise", { map, width, height, perks } });
                        maps.push_back(std::move(map));
                    }))
            .Method<eng::Vector2, PacketValues, int32_t, std::string>("MinimapAddZone",
                std::function<void(eng::Vector2, PacketValues, int32_t, std::string)>(
                    [this](eng::Vector2 position, PacketValues outline, int32_t index, std::string name) {
                        region.push_back({ "MinimapAddZone", { position, outline, index, name } });
                    }));
    }
    /// The host's region as it told of it, sent back as the friend's own: the friend plays no map here.
    void TellOfTheRegion(SteamNetworkManager& transport) const
    {
        for (const auto& [method, values] : region)
            transport.SendMethod(KorvunPacket::Target::Player, method, values);
        transport.SendImmediateMethod(KorvunPacket::Target::Player, "ConfirmAddedMinimapZones", {});
    }
    const ReceiverMembers& NetworkMembers() const override { return members; }
    bool bothPlayersLoaded = false;
    std::vector<std::string> maps;
    std::vector<std::pair<std::string, PacketValues>> region;
    ReceiverMembers members;
};

TEST_F(DesktopFrontEndWindowTest, AGameWithAFriendFromTheModeScreensThroughSetUpAndMapsToTheMatch)
{
    std::unique_ptr<platform::LobbyService> service
        = platform::LobbyService::Listen({ "127.0.0.1", 0 }, platform::LobbyService::Caps {}, nullptr);
    ASSERT_TRUE(service);
    eng::Engine engine(*backend);
    // As the game's program does: a match started from the menus is furnished with its screens.
    korvun::ui::UplinkFurnisher::Keep(engine.GetScenes());
    DoRUV3d* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    App::sharedSettings().multiplayerNameLeft = "Amber";
    App::sharedSettings().multiplayerAnimal = 5;
    MultiplayerMenuSession* menus = engine.GetScenes().FindOfType<MultiplayerMenuSession>();
    ASSERT_NE(menus, nullptr);
    menus->serviceAddress = "127.0.0.1:" + std::to_string(service->port());

    FriendInTheLobby friendMenu;
    friendMenu.launch = std::make_shared<LaunchData>(Launcher::FloodPlains(), nullptr, MultiplayerMetadata {});
    LobbySession::Options options;
    options.service = { "127.0.0.1", service->port() };
    options.user = platform::MakeStoreId(platform::StoreIdKind::User, 2);
    options.name = "Bruno";
    options.engine = &engine;
    std::unique_ptr<LobbySession> friendGame = LobbySession::Open(options, {});
    ASSERT_TRUE(friendGame);
    GameSettings friendSettings(
        std::make_unique<korvun::engine::FileStreamStrategy>("friend.bin", folder.Path().string()));
    friendSettings.multiplayerNameRight = "Falcon";
    friendSettings.multiplayerAnimal = 5;
    DoruvMultiplayerController friendPhase(friendMenu, friendGame->lobby(), friendGame->transport(), friendSettings);
    // The service and the friend's game keep going with every frame of the window.
    auto until = [&](const std::function<bool()>& done, int frames = 600) {
        return TickUntil(
            engine,
            [&] {
                service->Poll(0);
                friendGame->Tick(1.0f / 60.0f, 1.0f / 60.0f);
                friendPhase.Update(1.0f / 60.0f);
                return done();
            },
            frames);
    };

    MenuHome3d* home = engine.GetScenes().FindOfType<MenuHome3d>();
    auto* modes = ClickTo<MPGameModeSelect>(engine, *home->multiplayerButton);
    ASSERT_NE(modes, nullptr);
    ExpectScreen(engine, "desktop_front_end_multiplayer_modes_1280x720.png");
    auto* selected = ClickTo<MPSelectedMode>(engine, *modes->coopButton);
    ASSERT_NE(selected, nullptr);
    ASSERT_TRUE(until([&] { return menus->session() && menus->session()->transport().initialized(); }));
    until([] { return false; }, 40); // the popup comes in
    eng::Button* anyway = PopupButton(engine, "Continue anyway");
    ASSERT_NE(anyway, nullptr) << "a first visit recommends the tutorials";
    Click(engine, *anyway);
    until([&] { return OpenPopup(engine) == nullptr; }, 120);
    ASSERT_EQ(OpenPopup(engine), nullptr);
    until([] { return false; }, 60); // the popup fades away
    ASSERT_TRUE(Settle(engine));
    ExpectScreen(engine, "desktop_front_end_multiplayer_coop_1280x720.png");

    auto* setup = ClickTo<MPGameSetup>(engine, *selected->playWithFriendButton);
    ASSERT_NE(setup, nullptr);
    LobbySession& hosting = *menus->session();
    ASSERT_TRUE(until([&] { return hosting.lobby().currentLobbyID() != 0; }));
    until([] { return false; }, 10);
    ExpectScreen(engine, "desktop_front_end_multiplayer_setup_alone_1280x720.png");
    ASSERT_TRUE(until([&] { return friendGame->transport().initialized(); }));
    ASSERT_TRUE(hosting.lobby().InviteToLobby(options.user));
    until([] { return false; }, 10); // the invitation reaches the service
    friendGame->lobby().OnLobbyJoinRequest(hosting.lobby().currentLobbyID());
    DoruvMultiplayerController& phase = *menus->controller();
    ASSERT_TRUE(until([&] { return phase.IsFullyLoaded() && friendPhase.IsFullyLoaded(); }))
        << "friend in " << friendGame->lobby().currentLobbyID() << " of " << hosting.lobby().currentLobbyID()
        << " answer "
        << static_cast<int>(friendGame->lobby().lastEnterResponse().value_or(platform::lobbywire::EnterResponse::Error))
        << " heard " << phase.receivedData << friendPhase.receivedData << friendPhase.receivedMap
        << friendPhase.receivedGov << " players " << hosting.transport().connectedPlayers().size();
    until([] { return false; }, 10);
    EXPECT_EQ(setup->opponentNameText->Text(), "Amber Falcon");
    ExpectScreen(engine, "desktop_front_end_multiplayer_setup_paired_1280x720.png");

    // The pair's campaign, as the host's settings keep it: shown running, then paused, then reset from the popup,
    // so that the rest of the match is the plain one the references hold.
    {
        const std::filesystem::path pictures = std::filesystem::current_path() / "desktop-front-end-window";
        std::filesystem::create_directories(pictures);
        App::sharedSettings().coopPairProgress = { GameSettings::CoopProgress(options.user, 5, 4, false) };
        auto* campaign = dynamic_cast<CoopCampaignManager*>(phase.campaignManager.get());
        ASSERT_NE(campaign, nullptr);
        ASSERT_TRUE(campaign->LoadCampaignIfAvailable());
        setup->RefreshUI();
        until([] { return false; }, 10);
        EXPECT_EQ(setup->header->Text(), "CO-OP CAMPAIGN ACTIVE: STAGE 4");
        backend->RequestScreenshot(pictures / "desktop_front_end_multiplayer_setup_campaign.png");
        engine.Tick();
        EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
        Click(engine, *setup->pauseButton);
        until([] { return false; }, 10);
        EXPECT_TRUE(setup->activateButton->GetEntity().ActiveInHierarchy());
        backend->RequestScreenshot(pictures / "desktop_front_end_multiplayer_setup_campaign_paused.png");
        engine.Tick();
        EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
        Click(engine, *setup->activateButton);
        until([] { return false; }, 10);
        Click(engine, *setup->trashButton);
        until([] { return false; }, 40); // the popup comes in
        eng::Button* reset = PopupButton(engine, "Reset");
        ASSERT_NE(reset, nullptr);
        Click(engine, *reset);
        until([&] { return OpenPopup(engine) == nullptr; }, 120);
        until([] { return false; }, 60); // the popup fades away
        EXPECT_TRUE(App::sharedSettings().coopPairProgress.empty());
        EXPECT_FALSE(setup->header->GetEntity().ActiveInHierarchy());
    }

    Click(engine, *setup->nextButton);
    friendGame->transport().SendImmediateMethod(KorvunPacket::Target::Player, "ReceiveNextVote", { true });
    MPMapSelect* maps = engine.GetScenes().FindOfType<MPMapSelect>();
    ASSERT_TRUE(until([&] { return root->Top() == maps && root->animations.empty(); }));
    ASSERT_TRUE(Settle(engine));
    // The host's first picks are drawn from the unseeded source, so this screen is checked by its panels.
    EXPECT_FALSE(maps->mapSelectPanels[static_cast<size_t>(phase.localPlayerDetails.mapIndex)]->faded());
    EXPECT_TRUE(maps->mapSelectPanels[static_cast<size_t>(phase.opponentPlayerDetails.mapIndex)]->faded());
    EXPECT_FALSE(maps->governorSelectPanels[static_cast<size_t>(phase.localPlayerDetails.governorIndex)]->faded());

    // The lobby phase ends with the start: its picks are read before.
    const Launcher* picked = maps->cachedLaunchData[static_cast<size_t>(phase.localPlayerDetails.mapIndex)]->meta;
    Click(engine, *maps->readyButton);
    friendPhase.ReadyUp();
    ASSERT_TRUE(until([&] { return maps->countdown.running(); }));
    ASSERT_TRUE(until([&] { return friendMenu.launch->lobbyID != 0 && root->launcher->lobbyID != 0; }, 900));
    EXPECT_EQ(maps->beeps, 3);
    const std::shared_ptr<LaunchData> menusGame = root->launcher;
    EXPECT_EQ(menusGame->meta, picked);
    EXPECT_NE(menusGame->meta, friendMenu.launch->meta);
    EXPECT_EQ(menusGame->operationName, "Amber Falcon");
    EXPECT_EQ(friendMenu.launch->operationName, "Amber Falcon");
    EXPECT_EQ(menusGame->lobbyID, friendMenu.launch->lobbyID);

    // The window's game comes up in the match, over the session the lobby met in: the friend's game arrives and
    // hears the host's region.
    FriendsMatchEars ears;
    friendGame->transport().AddReceiver(ears);
    WorldController* world = nullptr;
    MultiplayerMatchDriver* match = nullptr;
    ASSERT_TRUE(until(
        [&] {
            world = engine.GetScenes().FindOfType<WorldController>();
            match = world != nullptr ? world->GetEntity().Get<MultiplayerMatchDriver>() : nullptr;
            return match != nullptr;
        },
        900))
        << "the match's world never stood with its driver";
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->launchdata->lobbyID, menusGame->lobbyID);
    EXPECT_EQ(world->launchdata->meta, picked);
    const MultiplayerMatchLink* link = engine.GetScenes().FindOfType<MultiplayerMatchLink>();
    ASSERT_TRUE(link != nullptr && link->session() != nullptr);
    EXPECT_EQ(link->session()->lobby().currentLobbyID(), menusGame->lobbyID) << "the lobby outlives the menus";
    EXPECT_EQ(engine.GetScenes().FindOfType<MultiplayerMenuSession>(), nullptr);
    const uint64_t friendId = options.user;
    ASSERT_TRUE(until(
        [&] {
            friendGame->transport().SendImmediateMethod(KorvunPacket::Target::Host, "PlayerArrive", { friendId });
            return ears.bothPlayersLoaded && !ears.maps.empty();
        },
        600));
    EXPECT_EQ(ears.maps.front(), picked->ident);
    EXPECT_TRUE(match->bothPlayersLoaded());

    // The uplink window of the match's game screen shows the friend's region on its minimap.
    ears.TellOfTheRegion(friendGame->transport());
    MultiplayerOverviewWindow* uplink = engine.GetScenes().FindOfType<MultiplayerOverviewWindow>();
    ASSERT_NE(uplink, nullptr);
    auto shown = [&] { return dynamic_cast<korvun::ui::MultiplayerMinimap*>(uplink->Minimap()); };
    ASSERT_TRUE(until([&] {
        return shown() != nullptr && match->opponentRegion()->zonesConfirmed
            && shown()->AllZones().size() == world->zones.size();
    })) << "the minimap shows "
        << (shown() ? shown()->AllZones().size() : 0) << " zones";
    // Both headquarters stand: the clock runs and the panel comparing the two players shows.
    friendGame->transport().SendImmediateProperty(KorvunPacket::Target::Player, "multiplayerHQPlaced", true);
    ASSERT_TRUE(until([&] { return match->opponentWorldInfo()->multiplayerHQPlaced; }));
    EXPECT_EQ(match->infoText().rfind("Select a location for your HQ - ", 0), 0u) << match->infoText();
    EXPECT_FALSE(world->AreAllHQsPlaced());
    world->PlaceNexus(*world->zones.front());
    korvun::ui::MultiplayerTopPanel* top = nullptr;
    ASSERT_TRUE(until([&] {
        top = engine.GetScenes().FindOfType<korvun::ui::MultiplayerTopPanel>();
        return top != nullptr && top->shown() && world->AreAllHQsPlaced();
    })) << "the top panel shows once both headquarters stand";
    EXPECT_EQ(match->infoText(), "");
    EXPECT_NE(dynamic_cast<korvun::ui::MultiplayerTopPanelCoop*>(top), nullptr);
    EXPECT_EQ(top->playerNames[korvun::ui::MultiplayerTopPanel::kOther]->Text(), "Bruno");
    const std::filesystem::path pictures = std::filesystem::current_path() / "desktop-front-end-window";
    std::filesystem::create_directories(pictures);
    backend->RequestScreenshot(pictures / "desktop_front_end_match_top_panel.png");
    engine.Tick();
    EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);

    uplink->Open();
    until([&] { return !uplink->IsFading(); }, 120);
    ASSERT_TRUE(uplink->IsOpen());
    until([] { return false; }, 10);
    // The partner pings a zone of this region while the uplink window covers the map: the notice says so.
    friendGame->transport().SendImmediateMethod(KorvunPacket::Target::Player, "ReceiveActiveAbility",
        { static_cast<int32_t>(GiftCard::Type::Ping), world->zones.front()->index });
    korvun::ui::MultiplayerNotificationPanel* notices
        = engine.GetScenes().FindOfType<korvun::ui::MultiplayerNotificationPanel>();
    ASSERT_NE(notices, nullptr);
    ASSERT_TRUE(until([&] { return notices->isShowingNotification; })) << "no notice of the ping";
    EXPECT_NE(notices->message->Text().find("requires your attention!"), std::string::npos) << notices->message->Text();
    backend->RequestScreenshot(pictures / "desktop_front_end_match_uplink.png");
    engine.Tick();
    EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    friendGame->transport().RemoveReceiver(ears);

    // The match is won as the rules end one early; the statistics card's button votes to go on together, the
    // friend votes too, and the host's word sends both back to the lobby they met in.
    uplink->Close();
    friendGame->transport().SendImmediateProperty(KorvunPacket::Target::Player, "opponentTurn", 10'000);
    world->playerScoreCard = std::make_unique<ScoreCard>(
        true, world->ScoreCardValues(*world->simulation), 1, ScoreCard::CustomReason::None);
    world->simulator->SetSpeedInterval(Simulator::GameSpeed::Uber);
    // The turns to the end draw no map: the map camera is off until the window stands.
    eng::Camera* mapCamera = eng::Camera::Main();
    if (mapCamera != nullptr) mapCamera->enabled = false;
    GameOverWindow* over = nullptr;
    const bool ended = until(
        [&] {
            over = engine.GetScenes().FindOfType<GameOverWindow>();
            return over != nullptr && over->IsOpen();
        },
        60 * 20);
    if (mapCamera != nullptr) mapCamera->enabled = true;
    ASSERT_TRUE(ended) << "the end of the match never came, turn " << Simulator::gameturn();
    over->GoStats();
    until([] { return false; }, 30);
    auto* card = engine.GetScenes().FindOfType<EndStatsCard3d>();
    ASSERT_TRUE(card != nullptr && card->multiplayerButtons->ActiveInHierarchy());
    EXPECT_EQ(card->returnToLobbyWithPartnerButtonText->Text(), "Continue Campaign Together");
    Click(engine, *card->continueCampaignButton->Get<eng::Button>());
    until([] { return false; }, 5);
    EXPECT_EQ(card->returnToLobbyWithPartnerButtonText->Text(), "Waiting for your partner...");
    // The friend's game leaves its match for the lobby as this one does: its lobby phase afresh, its return
    // announced until this game answers.
    friendPhase.ClearStoredData();
    friendGame->transport().SendImmediateMethod(
        KorvunPacket::Target::Player, "OpponentContinueCampaignVoteChanged", { true });
    friendPhase.persistentLobby.ReturnFromMatch(true, menusGame->difficulty);
    MPGameSetup* again = nullptr;
    ASSERT_TRUE(until(
        [&] {
            again = engine.GetScenes().FindOfType<MPGameSetup>();
            return engine.GetScenes().FindOfType<WorldController>() == nullptr && again != nullptr
                && again->GetEntity().ActiveInHierarchy();
        },
        60 * 30))
        << "the window never came back to the lobby's set-up";
    MultiplayerMenuSession* back = engine.GetScenes().FindOfType<MultiplayerMenuSession>();
    ASSERT_TRUE(back != nullptr && back->session() != nullptr && back->controller() != nullptr);
    EXPECT_EQ(back->session()->lobby().currentLobbyID(), menusGame->lobbyID) << "the same lobby";
    ASSERT_TRUE(until([&] {
        return back->controller()->persistentLobby.persistentOpponentArrival()
            && friendPhase.persistentLobby.persistentOpponentArrival() && back->controller()->IsFullyLoaded()
            && friendPhase.IsFullyLoaded();
    })) << "the two never met again";
    until([] { return false; }, 30);
    EXPECT_EQ(again->opponentNameText->Text(), "Amber Falcon");
    EXPECT_TRUE(again->opponentContentParent->GetEntity().ActiveSelf());
    // The won match is booked once in the pair's campaign, as the settings keep it for the friend: its first
    // stage, won at the match's difficulty, which the set-up screen shows.
    const auto& pairs = App::sharedSettings().coopPairProgress;
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].id, friendId);
    EXPECT_EQ(pairs[0].playCount, 1);
    EXPECT_EQ(pairs[0].winCount, 2);
    EXPECT_EQ(pairs[0].difficulties[0], menusGame->difficulty);
    EXPECT_EQ(again->header->Text(), "CO-OP CAMPAIGN ACTIVE: STAGE 2") << "the stage the pair plays next";
    // The win's announcements stand over the set-up screen, each once: the game's own "New unlocks" and a new
    // advisor. An item made available is the map and governor screens' to announce, not the menus' again.
    std::vector<std::string> read;
    for (int popups = 0; popups < 20; ++popups) {
        MenuPopup* announcement = OpenPopup(engine);
        if (announcement == nullptr) break;
        read.push_back(announcement->title ? announcement->title->Text() : std::string());
        announcement->Close();
        until([&] { return OpenPopup(engine) != announcement; }, 120);
    }
    until([] { return false; }, 60);
    EXPECT_EQ(OpenPopup(engine), nullptr);
    EXPECT_GE(std::count(read.begin(), read.end(), "New unlocks"), 1) << "the map won leads to the next";
    for (const std::string& title : read)
        EXPECT_TRUE(title == "New unlocks" || title == "New Advisor unlocked") << title;
    backend->RequestScreenshot(pictures / "desktop_front_end_lobby_again.png");
    engine.Tick();
    EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    // The stage bar follows the pair's campaign itself: the stage won shows its gem, the next blinks, and a
    // paused campaign shows none.
    ASSERT_TRUE(again->coopBar->GetEntity().ActiveSelf());
    EXPECT_TRUE(again->coopBar->diamonds[1]->isCurrent);
    Click(engine, *again->pauseButton);
    until([] { return false; }, 10);
    EXPECT_FALSE(again->coopBar->GetEntity().ActiveSelf());
    Click(engine, *again->activateButton);
    until([] { return false; }, 10);
    EXPECT_TRUE(again->coopBar->GetEntity().ActiveSelf());
    // The friend's game tells its co-op rank and badge as the pair's campaign does: the top panel shows them at
    // the screen's next refresh, a badge past the six levels held to the top one.
    friendGame->transport().SendImmediateProperty(KorvunPacket::Target::Player, "cachedOpponentRank", 12);
    friendGame->transport().SendImmediateProperty(KorvunPacket::Target::Player, "cachedOpponentLevel", 99);
    until([] { return false; }, 10);
    again->RefreshUI();
    LobbyTopPanel* panel = again->topPanel.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->opponentRank->Text(), "Rank 12");
    EXPECT_EQ(panel->opponentEgoText->Text(), "6");
}

#ifdef KORVUN_SIM_PATH
/// The other player's game is a korvun-sim process of its own, hosting the co-op lobby the window's quick match
/// finds; killed in the lobby phase, the window says the other player is gone.
TEST_F(DesktopFrontEndWindowTest, AQuickMatchPartnersProcessKilledInTheLobbyBringsUpTheDisconnection)
{
    std::unique_ptr<platform::LobbyService> service
        = platform::LobbyService::Listen({ "127.0.0.1", 0 }, platform::LobbyService::Caps {}, nullptr);
    ASSERT_TRUE(service);
    eng::Engine engine(*backend);
    DoRUV3d* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    MultiplayerMenuSession* menus = engine.GetScenes().FindOfType<MultiplayerMenuSession>();
    ASSERT_NE(menus, nullptr);
    const std::string address = "127.0.0.1:" + std::to_string(service->port());
    menus->serviceAddress = address;
    std::filesystem::create_directories(folder.Path() / "partner");
    test_support::BackgroundProgram partner(
        { KORVUN_SIM_PATH, "--host", "coop", "--lobby", address, "--name", "Bruno", "--data-dir",
            (folder.Path() / "partner").string(), "--lobby-wait", "60", "--lobby-stay", "60" },
        folder.Path() / "partner.txt");
    ASSERT_TRUE(partner.started());
    // The service answers the partner's process between the window's frames.
    auto until = [&](const std::function<bool()>& done, int frames = 600) {
        return TickUntil(
            engine,
            [&] {
                service->Poll(2);
                return done();
            },
            frames);
    };
    ASSERT_TRUE(until([&] { return partner.Output().find("hosting lobby ") != std::string::npos; }, 1200))
        << partner.Output();

    auto* modes = ClickTo<MPGameModeSelect>(engine, *engine.GetScenes().FindOfType<MenuHome3d>()->multiplayerButton);
    ASSERT_NE(modes, nullptr);
    auto* selected = ClickTo<MPSelectedMode>(engine, *modes->coopButton);
    ASSERT_NE(selected, nullptr);
    ASSERT_TRUE(until([&] { return menus->session() && menus->session()->transport().initialized(); }));
    until([] { return false; }, 40); // the first visit's popup comes in
    if (eng::Button* anyway = PopupButton(engine, "Continue anyway")) Click(engine, *anyway);
    ASSERT_TRUE(until([&] { return OpenPopup(engine) == nullptr; }, 180));
    until([] { return false; }, 60); // the popup fades away
    ASSERT_TRUE(Settle(engine));
    auto* setup = ClickTo<MPGameSetup>(engine, *selected->quickMatchButton);
    ASSERT_NE(setup, nullptr);
    LobbySession& session = *menus->session();
    ASSERT_TRUE(until([&] { return session.transport().GetOtherPlayer().has_value(); }, 1200)) << partner.Output();
    EXPECT_EQ(session.transport().GetOtherPlayer()->playerDisplayName, "Bruno");
    ASSERT_NE(menus->disconnectPopup.Get(), nullptr);
    EXPECT_FALSE(menus->disconnectPopup->isOpen);

    partner.Kill();
    MultiplayerDisconnectPopup& popup = *menus->disconnectPopup;
    // The service hears of the killed process when its peer times out, on the machine's clock.
    ASSERT_TRUE(TickUntilSeconds(
        engine,
        [&] {
            service->Poll(2);
            return popup.isOpen;
        },
        30))
        << "the popup comes within thirty seconds";
    until([] { return false; }, 30); // it fades in
    EXPECT_EQ(popup.title->Text(), "Player Disconnection");
    EXPECT_EQ(popup.description->Text(),
        "The other player has disconnected.\nIf this is happening frequently, please get in touch.");
    EXPECT_EQ(popup.exitLobbyButtonText->Text(), "Quit");
    EXPECT_EQ(popup.stayAndPlayText->Text(), "Report an Issue");
    // No reference picture: the set-up screen behind shows the search's running time on the machine's clock.
}
#endif

#ifdef VESKO_LOBBY_PATH
/// Two game windows, each its own process, meet over a real lobby service on the loopback: the first window's
/// quick match hosts, the second's (this program again, running the second window's case) finds and joins it.
class TwoGameWindowsTest : public DesktopFrontEndWindowTest {
protected:
    /// Names the lobby service for the second window's process; set only for that process.
    static constexpr const char* kSecondWindowLobby = "VESKO_TEST_SECOND_WINDOW_LOBBY";

    /// One side's road from its home through a quick match (co-operative, or `versus`), the set-up screen shared
    /// with the other window and the maps to its game's start: the launch it started, or none. `hosted` runs once
    /// this side's lobby stands.
    std::shared_ptr<LaunchData> QuickMatch(eng::Engine& engine, const std::string& lobbyAddress, bool first,
        const std::function<void()>& hosted, bool versus = false)
    {
        // As the game's program does: the match started from the menus is furnished with its screens.
        korvun::ui::UplinkFurnisher::Keep(engine.GetScenes());
        DoRUV3d* root = OpenMenus(engine);
        if (root == nullptr) return nullptr;
        GameSettings& stored = App::sharedSettings();
        stored.storePersonaName = first ? "Aino" : "Bruno";
        (first ? stored.multiplayerNameLeft : stored.multiplayerNameRight) = first ? "Amber" : "Falcon";
        stored.multiplayerAnimal = first ? 5 : 7;
        // A competitive player's operation is its own.
        stored.versusOpNameLeft = first ? "Amber" : "Cobalt";
        stored.versusOpNameRight = first ? "Falcon" : "Heron";
        MultiplayerMenuSession* menus = engine.GetScenes().FindOfType<MultiplayerMenuSession>();
        if (menus == nullptr) return nullptr;
        menus->serviceAddress = lobbyAddress;
        auto until
            = [&](const std::function<bool()>& done, int frames = 600) { return TickUntil(engine, done, frames); };
        auto* modes
            = ClickTo<MPGameModeSelect>(engine, *engine.GetScenes().FindOfType<MenuHome3d>()->multiplayerButton);
        auto* selected = modes != nullptr ? ClickTo<MPSelectedMode>(engine, *modes->coopButton) : nullptr;
        EXPECT_NE(selected, nullptr);
        if (selected == nullptr) return nullptr;
        // The mode screen's Versus button still answers "Coming Soon": the launch record is set to a competitive
        // match as that screen's own choice of versus sets it.
        if (versus) selected->ConfigureForVersus();
        EXPECT_TRUE(until([&] { return menus->session() && menus->session()->transport().initialized(); }));
        until([] { return false; }, 40); // the first visit's popup comes in
        if (eng::Button* anyway = PopupButton(engine, "Continue anyway")) Click(engine, *anyway);
        EXPECT_TRUE(until([&] { return OpenPopup(engine) == nullptr; }, 180));
        until([] { return false; }, 60); // the popup fades away
        auto* setup = ClickTo<MPGameSetup>(engine, *selected->quickMatchButton);
        EXPECT_NE(setup, nullptr);
        if (setup == nullptr || !menus->session()) return nullptr;
        LobbySession& session = *menus->session();
        if (first) {
            EXPECT_TRUE(until([&] { return session.lobby().isHosting(); }, 1200)) << "no other lobby: this one hosts";
            if (hosted) hosted();
        }
        DoruvMultiplayerController* phase = menus->controller();
        EXPECT_TRUE(until([&] { return phase->IsFullyLoaded() && session.transport().GetOtherPlayer(); }, 60 * 30))
            << "the other window never came";
        // Both words have crossed: each window shows the name the two made, or in versus the other's own.
        const std::string otherName = !versus ? "Amber Falcon" : first ? "Cobalt Heron" : "Amber Falcon";
        until([&] { return setup->opponentNameText->Text() == otherName; }, 300);
        until([] { return false; }, 20);
        // The second window votes only after its picture and the first takes its own only after that vote has come,
        // so neither picture depends on which process ran ahead.
        if (first) {
            EXPECT_TRUE(until([&] { return setup->opponentVotedNext; }, 60 * 20)) << "the second window never voted";
            until([] { return false; }, 30); // its pin settles
        }
        EXPECT_TRUE(setup->nextButton->interactable);
        EXPECT_TRUE(setup->opponentContentParent->GetEntity().ActiveSelf());
        const std::string mode = versus ? "versus_" : "";
        ExpectScreen(engine, "two_windows_" + mode + (first ? "first" : "second") + "_setup_1280x720.png");
        // Both vote to go on, pick on the maps screen (the host's first picks stand) and ready up.
        Click(engine, *setup->nextButton);
        MPMapSelect* maps = engine.GetScenes().FindOfType<MPMapSelect>();
        EXPECT_TRUE(until([&] { return root->Top() == maps; }, 60 * 20))
            << "votes " << setup->playerVotedNext << setup->opponentVotedNext;
        if (root->Top() != maps) return nullptr;
        until([] { return false; }, 60); // the screen slides in
        Click(engine, *maps->readyButton);
        EXPECT_TRUE(until([&] { return root->launcher && root->launcher->lobbyID != 0; }, 60 * 20))
            << "the countdown never ended in the start";
        const std::shared_ptr<LaunchData> started = root->launcher;
        // The match's world stands in this window, with its driver.
        EXPECT_TRUE(until(
            [&] {
                const WorldController* world = engine.GetScenes().FindOfType<WorldController>();
                return world != nullptr && world->GetEntity().Get<MultiplayerMatchDriver>() != nullptr;
            },
            60 * 20));
        return started;
    }

    /// A lobby service of the test's own on the loopback, and the address it listens on; none (and the test
    /// failed) when it does not come up.
    std::unique_ptr<test_support::BackgroundProgram> ListeningLobby(std::string& address)
    {
        auto service = std::make_unique<test_support::BackgroundProgram>(
            std::vector<std::string> { VESKO_LOBBY_PATH, "--listen", "127.0.0.1:0" }, folder.Path() / "service.txt");
        const bool up = service->WaitForLine("listening on", std::chrono::seconds(5));
        const std::string said = service->Output();
        std::smatch port;
        if (!up || !std::regex_search(said, port, std::regex("listening on 127\\.0\\.0\\.1:([0-9]+)"))) {
            ADD_FAILURE() << "the lobby service does not listen: " << said;
            return nullptr;
        }
        address = "127.0.0.1:" + port[1].str();
        return service;
    }
    /// This program again, running only the other window's case, on the same display; `lobbyVariable` names the
    /// lobby service for it.
    std::unique_ptr<test_support::BackgroundProgram> OtherWindow(
        const std::string& testCase, const char* lobbyVariable, const std::string& address, const std::string& output)
    {
        return std::make_unique<test_support::BackgroundProgram>(
            std::vector<std::string> {
                std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_filter=" + testCase },
            folder.Path() / output,
            std::vector<std::string> {
                std::string(lobbyVariable) + "=" + address, "GTEST_TOTAL_SHARDS=1", "GTEST_SHARD_INDEX=0" });
    }

    /// The places of the desktop match screen at 1280 x 720 a reference cannot hold: the map itself around and
    /// between the panels (its clouds, fog and tokens move with the turns each process happened to play), and the
    /// panels' live figures (funds, the date, the zone's and the partner's numbers), and the clock, whose lights
    /// and request box blink on the interface's real time while a speed request stands (the cases check its
    /// texts and looks). What is left is the panels' frames, labels and buttons.
    using Masks = std::vector<eng::test::MaskedRect>;
    static Masks MatchScreenMasks()
    {
        Masks masks { { 0, 0, 1280, 12 }, { 0, 0, 12, 100 }, { 1268, 0, 12, 100 }, { 12, 0, 268, 56 },
            { 280, 0, 60, 100 }, { 940, 0, 55, 100 }, { 340, 64, 600, 36 }, { 0, 100, 995, 510 },
            { 995, 152, 285, 458 }, { 1268, 100, 12, 52 }, { 340, 608, 340, 112 }, { 0, 708, 1280, 12 },
            // The top panel's figures, the date, the competitive uplink button's gauge, the bottom bar's funds,
            // graph and zone.
            { 385, 34, 550, 26 }, { 200, 60, 80, 30 }, { 1000, 14, 263, 34 }, { 55, 645, 130, 40 },
            { 200, 618, 140, 92 }, { 680, 615, 590, 105 } };
        masks.push_back({ 995, 12, 273, 140 });
        return masks;
    }
    /// The uplink window over the match: the darkened screen around it, the other region's minimap, graph and
    /// figures, the link's delay and the funds.
    static Masks UplinkMasks()
    {
        return { { 0, 0, 1280, 40 }, { 0, 680, 1280, 40 }, { 0, 40, 80, 640 }, { 1200, 40, 80, 640 },
            { 990, 62, 130, 34 }, { 110, 140, 516, 442 }, { 650, 300, 530, 140 }, { 220, 608, 130, 40 },
            { 390, 610, 560, 34 } };
    }
    /// The end card over the match: the figures of the panels left uncovered at its sides.
    static Masks EndCardMasks() { return { { 0, 0, 140, 720 }, { 1140, 0, 140, 720 } }; }

    /// The second window's side of a two-window case of the mode, run as its own process by the first's case:
    /// the quick match to the game's start, then `play`.
    void PlayTheSecondWindow(bool versus, const std::function<void(eng::Engine&)>& play)
    {
        const char* lobby = std::getenv(kSecondWindowLobby);
        if (lobby == nullptr) GTEST_SKIP() << "the second window of a two-window case, run as its own process";
        eng::Engine engine(*backend);
        const std::shared_ptr<LaunchData> started = QuickMatch(engine, lobby, false, nullptr, versus);
        ASSERT_TRUE(started && started->meta);
        // What the first window compares with its own start.
        std::cout << "second window started: lobby " << started->lobbyID << " map " << started->meta->ident
                  << " operation \"" << started->operationName << "\"" << std::endl;
        play(engine);
        // Its lobby goes on a few frames while the first window reads this; a desktop frame on a loaded machine's
        // software renderer can take a quarter of a second, so only a few.
        TickUntil(
            engine, [] { return false; }, 10);
    }

    /// The first window's side: a lobby service of the case's own, the quick match that starts `secondCase` in a
    /// process of its own once its lobby stands, and both games started.
    struct FirstWindow {
        std::unique_ptr<test_support::BackgroundProgram> service;
        std::unique_ptr<test_support::BackgroundProgram> second;
        std::shared_ptr<LaunchData> started;
    };
    void StartTheFirstWindow(eng::Engine& engine, const std::string& secondCase, bool versus, FirstWindow& first)
    {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the two-process runs are timed for an unsanitized build";
#endif
        std::string address;
        first.service = ListeningLobby(address);
        ASSERT_NE(first.service, nullptr);
        first.started = QuickMatch(
            engine, address, true,
            [&] {
                first.second = OtherWindow(secondCase, kSecondWindowLobby, address, "second.txt");
                ASSERT_TRUE(first.second->started());
            },
            versus);
        ASSERT_NE(first.second, nullptr);
        ASSERT_TRUE(first.started && first.started->meta);
        ASSERT_TRUE(TickUntilSeconds(
            engine, [&] { return first.second->Output().find("second window started:") != std::string::npos; }, 60))
            << first.second->Output();
    }
    /// What the second window's process wrote, once it has ended well; its start line is checked for the lobby
    /// the first window's game started in.
    static std::string SecondWindowsReport(const FirstWindow& first, std::string& startLine)
    {
        EXPECT_EQ(first.second->Wait(std::chrono::seconds(120)), 0) << first.second->Output();
        const std::string report = first.second->Output();
        const size_t at = report.find("second window started:");
        if (at == std::string::npos) {
            ADD_FAILURE() << "the second window never started:\n" << report;
            return report;
        }
        startLine = report.substr(at, report.find('\n', at) - at);
        EXPECT_NE(startLine.find("lobby " + std::to_string(first.started->lobbyID) + " "), std::string::npos)
            << startLine;
        return report;
    }

    /// What one window writes of the match for the other window's case to read.
    static void Tell(bool first, const std::string& what)
    {
        if (!first) std::cout << "second window: " << what << std::endl;
    }

    void Picture(eng::Engine& engine, const std::string& name)
    {
        const std::filesystem::path pictures = std::filesystem::current_path() / "desktop-front-end-window";
        std::filesystem::create_directories(pictures);
        backend->RequestScreenshot(pictures / name);
        engine.Tick();
        EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written) << name;
    }

    /// Both windows' play of the co-op match their quick match started, each on its own side: the headquarters
    /// placed by mouse; the first window gives ten from its funds by dragging the money card onto the receiver of
    /// its uplink window, and asks for the faster speed; the second sees the gift box arrive and the request, and
    /// asks for the faster speed too, which both then play; the box left unopened goes back after its twenty turns
    /// and the first window opens the returned box; the first region's game ends lost, and each window shows its
    /// end; both vote on the statistics card to go on together and come back to the lobby they met in. Every wait
    /// on the other window is on the machine's clock.
    /// A dialog that comes up over the map just before a click takes it: the dialogs are answered and the map
    /// clicked again, where the target stands then, until the click has done what it is for.
    static bool ClickOnMapUntil(eng::Engine& engine, const std::function<std::optional<eng::Vector2>()>& target,
        const std::function<bool()>& done, int frames)
    {
        for (int attempt = 0; attempt < 10 && !done(); ++attempt) {
            AnswerDialogs(engine);
            if (const std::optional<eng::Vector2> at = target()) ClickOnMap(engine, *at);
            TickUntil(engine, done, frames);
        }
        return done();
    }

    /// What stands over the map, for a failure's message: the dialog, the open cards, where a target shows.
    static std::string ScreenState(eng::Engine& engine, WorldController& world, std::optional<eng::Vector2> target)
    {
        std::ostringstream said;
        said << "turn " << Simulator::gameturn() << ", speed " << static_cast<int>(world.simulator->currentInterval);
        if (const EventPopup* popup = engine.GetScenes().FindOfType<EventPopup>()) {
            said << ", popup " << (popup->IsOpen() ? "open" : "not open") << (popup->IsFading() ? " fading" : "")
                 << " with " << popup->queue.size() << " waiting";
            if (const EventPopup::Bundle* shown = popup->current()) said << ", dialog \"" << shown->title << "\"";
        }
        if (const GameView* view = engine.GetScenes().FindOfType<GameView>())
            said << (view->CanShowDialog() ? ", no dialog held" : ", a dialog held");
        if (const BaseGameDecisions* decisions = DecisionsOf(world))
            said << ", " << decisions->engaged.size() << " cards";
        const MultiplayerMatchDriver* match = world.GetEntity().Get<MultiplayerMatchDriver>();
        if (const MultiplayerClockControls* controls = match != nullptr ? match->clockControls() : nullptr)
            said << ", speed asked here " << static_cast<int>(controls->playerRequest) << " there "
                 << static_cast<int>(controls->opponentRequest) << (match->pausedForSync() ? ", paused for sync" : "");
        if (target) {
            const eng::Vector3 p = eng::Camera::Main()->WorldToScreenPoint({ target->x, target->y, 0 });
            said << ", target at " << p.x << "," << p.y;
        }
        return said.str();
    }

    /// The match's world in this window once both games are in; none (and the test failed) otherwise.
    static WorldController* MatchWorld(eng::Engine& engine, const std::string& side)
    {
        WorldController* world = engine.GetScenes().FindOfType<WorldController>();
        MultiplayerMatchDriver* match = world != nullptr ? world->GetEntity().Get<MultiplayerMatchDriver>() : nullptr;
        if (match == nullptr) {
            ADD_FAILURE() << side << ": no match stands in the window";
            return nullptr;
        }
        if (!TickUntilSeconds(
                engine, [&] { return match->bothPlayersLoaded(); }, 120)) {
            ADD_FAILURE() << side << ": the other game never came";
            return nullptr;
        }
        return world;
    }

    /// The headquarters placed by mouse in the map's suggested zone, then the other's awaited.
    void PlaceTheHeadquarters(eng::Engine& engine, WorldController* world, bool first)
    {
        const std::string side = first ? "first" : "second";
        const std::string mode = world->launch().multiplayerMetadata->isVersus() ? "versus_" : "";
        const auto within = [&](const std::function<bool()>& done, double seconds) {
            return TickUntilSeconds(engine, done, seconds);
        };

        // The headquarters in the map's suggested zone: a click on the zone brings the bubble, one on it places it.
        ZoneController* nexus = world->FindZone(world->launch().meta->nexus);
        ASSERT_NE(nexus, nullptr) << world->launch().meta->ident;
        // The zone's middle, else points halfway to its corners: the match's panels may stand over the middle.
        std::vector<eng::Vector2> aims { nexus->polygon.ComputeCentroid() };
        for (const eng::Vector2& corner : nexus->polygon.ToPath()) {
            const eng::Vector2 point = (aims.front() + corner) * 0.5f;
            if (nexus->polygon.Contains(point)) aims.push_back(point);
        }
        // The map's welcome is answered with its button, whenever it comes in; then the zone is clicked.
        const auto started = std::chrono::steady_clock::now();
        while (world->tokens->GetTokens<Bubble>().empty()
            && std::chrono::steady_clock::now() - started < std::chrono::seconds(60)) {
            TickUntil(
                engine, [] { return false; }, 30);
            AnswerDialogs(engine);
            for (const eng::Vector2& aim : aims) {
                if (!world->tokens->GetTokens<Bubble>().empty()) break;
                ClickOnMap(engine, aim);
            }
        }
        ExpectScreen(engine, "two_windows_" + mode + side + "_headquarters_to_place_1280x720.png", MatchScreenMasks());
        ASSERT_EQ(world->tokens->GetTokens<Bubble>().size(), 1u) << side << ": the click selects the zone";
        const auto bubble = [&]() -> std::optional<eng::Vector2> {
            const auto bubbles = world->tokens->GetTokens<Bubble>();
            return bubbles.empty() ? std::nullopt : std::optional<eng::Vector2>(bubbles.front()->position());
        };
        ASSERT_TRUE(ClickOnMapUntil(
            engine, bubble, [&] { return world->nexusPlaced; }, 20))
            << side << ": the bubble's click places the headquarters";
        Tell(first, "headquarters placed");
        ASSERT_TRUE(within([&] { return world->AreAllHQsPlaced(); }, 120)) << side << ": the other never placed one";
    }

    /// The uplink window opened or closed with its key, its fade ended.
    static MultiplayerOverviewWindow* ToggleUplink(eng::Engine& engine, bool open)
    {
        eng::test::Key(SDL_KEYDOWN, SDLK_t);
        engine.Tick();
        eng::test::Key(SDL_KEYUP, SDLK_t);
        MultiplayerOverviewWindow* uplink = engine.GetScenes().FindOfType<MultiplayerOverviewWindow>();
        if (uplink == nullptr) return nullptr;
        const bool settled = TickUntil(
            engine, [&] { return uplink->IsOpen() == open && !uplink->IsFading(); }, 120);
        return settled ? uplink : nullptr;
    }

    /// The first player asks for the faster speed and the second, asked, asks for it too: both then play it.
    void AgreeOnTheFasterSpeed(eng::Engine& engine, WorldController& world, bool first, const std::string& mode)
    {
        const std::string side = first ? "first" : "second";
        GameView* view = engine.GetScenes().FindOfType<GameView>();
        ASSERT_TRUE(view != nullptr && view->clock.Get() != nullptr);
        Clock& clock = *view->clock.Get();
        const auto pending = [&] { return clock.pendingBox.Get() != nullptr && clock.pendingBox->ActiveInHierarchy(); };
        if (first) {
            // The faster speed is asked of the other player: it waits for the answer. A dialog that came up just
            // before the press takes it: the dialogs are answered and the button pressed again.
            for (int attempt = 0; attempt < 10 && !pending(); ++attempt) {
                AnswerDialogs(engine);
                Click(engine, *clock.fasterBackground);
                TickUntil(engine, pending, 20);
            }
            ASSERT_TRUE(pending());
            EXPECT_EQ(clock.pendingText->Text(), "You have requested a speed change.");
            EXPECT_EQ(world.simulator->currentInterval, Simulator::GameSpeed::Play);
            ExpectScreen(engine, "two_windows_" + mode + "first_speed_asked_1280x720.png", MatchScreenMasks());
        } else {
            ASSERT_TRUE(TickUntilSeconds(
                engine, [&] { return clock.pendingBox.Get() != nullptr && clock.pendingBox->ActiveInHierarchy(); },
                120))
                << "the other's request never came";
            // The request may come while the panels still fade in after the headquarters, or the map's welcome
            // dims them: the other waits for the answer, so the picture waits for them, answers the dialogs and
            // lets their fade end.
            TickUntil(
                engine, [] { return false; }, 60);
            AnswerDialogs(engine);
            TickUntil(
                engine, [] { return false; }, 40);
            EXPECT_EQ(clock.pendingText->Text(), "The other player has requested a speed change.");
            EXPECT_EQ(world.simulator->currentInterval, Simulator::GameSpeed::Play)
                << "one player alone goes no faster";
            ExpectScreen(engine, "two_windows_" + mode + "second_speed_asked_of_1280x720.png", MatchScreenMasks());
            // A dialog that came up just before the press takes it: the dialogs are answered and the button pressed
            // again until this player's own request stands (a second press would withdraw a standing one), or the
            // agreed speed has come.
            const MultiplayerMatchDriver* match = world.GetEntity().Get<MultiplayerMatchDriver>();
            ASSERT_TRUE(match != nullptr && match->clockControls() != nullptr);
            const auto asked = [&] {
                return match->clockControls()->playerRequest != MultiplayerClockControls::Request::NONE
                    || world.simulator->currentInterval == Simulator::GameSpeed::Faster;
            };
            for (int attempt = 0; attempt < 10 && !asked(); ++attempt) {
                AnswerDialogs(engine);
                Click(engine, *clock.fasterBackground);
                TickUntil(engine, asked, 20);
            }
            ASSERT_TRUE(asked()) << "the press asks for the faster speed: " << ScreenState(engine, world, std::nullopt);
        }
        // Both asked for the faster speed: both play it. The map's welcome may come up meanwhile and stand over the
        // screen: the player answers it.
        const auto agreed = [&] { return world.simulator->currentInterval == Simulator::GameSpeed::Faster; };
        ASSERT_TRUE(TickUntilSeconds(
            engine,
            [&] {
                if (!agreed()) AnswerDialogs(engine);
                return agreed();
            },
            60))
            << side << ": " << ScreenState(engine, world, std::nullopt);
        TickUntil(
            engine, [&] { return !clock.pendingBox->ActiveInHierarchy(); }, 30);
        EXPECT_FALSE(clock.pendingBox->ActiveInHierarchy());
        EXPECT_EQ(clock.LookOf("faster"), "fasterfast");
        Tell(first, "playing faster");
    }

    void PlayTheCoopMatch(eng::Engine& engine, bool first)
    {
        const std::string side = first ? "first" : "second";
        const auto within = [&](const std::function<bool()>& done, double seconds) {
            return TickUntilSeconds(engine, done, seconds);
        };
        WorldController* world = MatchWorld(engine, side);
        ASSERT_NE(world, nullptr);
        MultiplayerMatchDriver* match = world->GetEntity().Get<MultiplayerMatchDriver>();
        PlaceTheHeadquarters(engine, world, first);
        if (HasFatalFailure()) return;

        WorldSimulation& region = *world->simulation;
        if (first) {
            // The uplink window's key opens it; the money card dragged onto the receiver gives ten.
            MultiplayerOverviewWindow* uplink = ToggleUplink(engine, true);
            ASSERT_NE(uplink, nullptr);
            auto* hand = dynamic_cast<korvun::ui::MinimapDeployment*>(uplink->Deployment());
            ASSERT_NE(hand, nullptr);
            ASSERT_TRUE(TickUntil(
                engine, [&] { return !hand->CardsOf(GiftCard::Type::Money).empty(); }, 120))
                << "no money card with " << region.dollar_currency;
            const auto middle = [](const eng::Entity& entity) {
                const auto corners = entity.Get<eng::UiRect>()->GetWorldCorners();
                return eng::Vector2 { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
            };
            // The hand may still be settling, or a dialog of the other's doing may stand over it for a moment: the
            // press is made again, where the card stands then, until the card is taken up. A dialog that comes up
            // during the drag takes the drop, as it would a player's: the player answers it and drags again.
            eng::Vector2 card;
            const auto taken = [&] { return hand->receiver.Get() != nullptr && hand->receiver->shown(); };
            bool given = false;
            for (int drag = 0; drag < 5 && !given; ++drag) {
                AnswerDialogs(engine);
                for (int attempt = 0; attempt < 10 && !taken(); ++attempt) {
                    if (attempt > 0) {
                        eng::test::Mouse(SDL_MOUSEBUTTONUP, card, kHeight);
                        TickUntil(
                            engine, [] { return false; }, 10);
                        AnswerDialogs(engine);
                    }
                    card = middle(hand->CardsOf(GiftCard::Type::Money).front()->GetEntity());
                    eng::test::Mouse(SDL_MOUSEMOTION, card, kHeight);
                    engine.Tick();
                    eng::test::Mouse(SDL_MOUSEBUTTONDOWN, card, kHeight);
                    TickUntil(engine, taken, 5);
                }
                ASSERT_TRUE(taken()) << "the card is taken up at " << card.x << "," << card.y << ": "
                                     << ScreenState(engine, *world, std::nullopt);
                const eng::Vector2 over = middle(hand->receiver->GetEntity());
                for (int step = 1; step <= 6; ++step) {
                    eng::test::Mouse(
                        SDL_MOUSEMOTION, card + (over - card) * (static_cast<float>(step) / 6.0f), kHeight);
                    engine.Tick();
                }
                const float funds = region.dollar_currency;
                const int64_t turn = Simulator::gameturn();
                eng::test::Mouse(SDL_MOUSEBUTTONUP, over, kHeight);
                engine.Tick();
                // A new turn's income and costs would blur the sum: the other window's box tells then.
                given = Simulator::gameturn() != turn || region.dollar_currency <= funds - 9.5f;
                if (given && Simulator::gameturn() == turn) {
                    EXPECT_FLOAT_EQ(region.dollar_currency, funds - 10.0f);
                }
                if (!given)
                    std::cout << "the drop gave nothing (funds " << funds << ", then " << region.dollar_currency
                              << "): " << ScreenState(engine, *world, std::nullopt) << std::endl;
            }
            ASSERT_TRUE(given) << "the money card's drop gives ten: " << ScreenState(engine, *world, std::nullopt);
            EXPECT_FALSE(hand->receiver->shown());
            eng::test::Mouse(SDL_MOUSEMOTION, { 4, 4 }, kHeight);
            ExpectScreen(engine, "two_windows_first_gift_given_1280x720.png", UplinkMasks());
            ASSERT_NE(ToggleUplink(engine, false), nullptr);
        } else {
            const auto box = [&]() -> GiftToken* {
                const auto boxes = world->tokens->GetTokens<GiftToken>();
                return boxes.empty() ? nullptr : boxes.front();
            };
            ASSERT_TRUE(within([&] { return box() != nullptr; }, 120)) << "no gift came";
            EXPECT_EQ(box()->giftType, GiftCard::Type::Money);
            EXPECT_EQ(box()->count, 10);
            EXPECT_FALSE(box()->isReturn);
            Tell(first, "a gift box of " + std::to_string(box()->count) + " at the headquarters");
            ExpectScreen(engine, "two_windows_second_gift_box_1280x720.png", MatchScreenMasks());
        }
        AgreeOnTheFasterSpeed(engine, *world, first, "");
        if (HasFatalFailure()) return;

        if (first) {
            // The box the other player left unopened comes back after its twenty turns; a click opens it.
            const auto returned = [&]() -> GiftToken* {
                for (GiftToken* box : world->tokens->GetTokens<GiftToken>())
                    if (box->isReturn) return box;
                return nullptr;
            };
            ASSERT_TRUE(within([&] { return returned() != nullptr; }, 240)) << "the gift never came back";
            EXPECT_EQ(returned()->giftType, GiftCard::Type::Money);
            EXPECT_EQ(returned()->count, 10);
            // Not compared with a reference: a dialog that came with the turns may be fading in over the screen.
            Picture(engine, "two_windows_first_gift_back.png");
            EXPECT_EQ(match->interactor()->received().returns, 1);
            AnswerDialogs(engine);
            const float funds = region.dollar_currency;
            const int64_t turn = Simulator::gameturn();
            const auto boxAt = [&]() -> std::optional<eng::Vector2> {
                const GiftToken* box = returned();
                return box != nullptr ? std::optional<eng::Vector2>(box->position()) : std::nullopt;
            };
            const bool opened = ClickOnMapUntil(
                engine, boxAt, [&] { return returned() == nullptr; }, 30);
            // For a person to see what stood over the box.
            if (!opened) Picture(engine, "two_windows_first_gift_unopened.png");
            ASSERT_TRUE(opened) << "the click opens the box: " << ScreenState(engine, *world, boxAt());
            // Its ten are this region's again (a new turn's income and costs would blur the sum).
            if (Simulator::gameturn() == turn) {
                EXPECT_FLOAT_EQ(region.dollar_currency, funds + 10.0f);
            }
        } else {
            ASSERT_TRUE(within([&] { return world->tokens->GetTokens<GiftToken>().empty(); }, 240))
                << "the unopened box never went back";
            Tell(first, "the unopened gift box went back");
        }

        // The first player gives the region up, as korvun-sim's forfeit order does: no control of the match's window
        // ends a co-operative match early (the pause menu's forfeit acts in a campaign only). The other game hears of
        // it and loses with it.
        if (first)
            world->playerScoreCard = std::make_unique<ScoreCard>(
                false, world->ScoreCardValues(*world->simulation), 0, ScoreCard::CustomReason::CampaignForfeit);
        GameOverWindow* over = nullptr;
        ASSERT_TRUE(within(
            [&] {
                over = engine.GetScenes().FindOfType<GameOverWindow>();
                return over != nullptr && over->IsOpen() && !over->IsFading();
            },
            120))
            << side << ": the end of the match never came, turn " << Simulator::gameturn();
        const EndGameCard* end = engine.GetScenes().FindOfType<EndGameCard>();
        ASSERT_TRUE(end != nullptr && end->result.Get() != nullptr && end->resultMessage.Get() != nullptr);
        Tell(first, "end \"" + end->result->Text() + "\" \"" + end->resultMessage->Text() + "\"");
        std::cout << side << " window's checks: modified packet " << match->transport().hasDetectedModifiedPacket()
                  << ", reputation jump here " << match->cheatDetector()->cheatReputation.isCheating << " (to "
                  << match->cheatDetector()->cheatReputation.newReputation << "), money jump here "
                  << match->cheatDetector()->cheatDollars.isCheating << ", reported there "
                  << match->opponentWorldInfo()->opponentCheated << std::endl;
        if (first) {
            EXPECT_EQ(end->result->Text(), "Region Lost");
            EXPECT_EQ(
                end->resultMessage->Text(), "Operation 'Amber Falcon' lost the region due to forfeiting the map.");
        } else {
            // Two honest games: neither side's checks find the match unclean, so the loss reads its own words.
            EXPECT_FALSE(match->transport().hasDetectedModifiedPacket() || match->anyCheatDetected()
                || match->opponentWorldInfo()->opponentCheated)
                << "an honest match found unclean";
            EXPECT_EQ(end->result->Text(), "Defeat");
            EXPECT_EQ(end->resultMessage->Text(), "You have unfortunately lost the region.");
        }
        ASSERT_NE(over->scoreCard(), nullptr);
        EXPECT_FALSE(over->scoreCard()->gameWin);
        EXPECT_EQ(over->scoreCard()->reason,
            first ? ScoreCard::CustomReason::CampaignForfeit : ScoreCard::CustomReason::OpponentHQLost);
        ExpectScreen(engine, first ? "two_windows_first_end_1280x720.png" : "two_windows_second_end_1280x720.png",
            EndCardMasks());

        // Both vote on the statistics card to go on together; the host's word brings both back to their lobby.
        over->GoStats();
        TickUntil(
            engine, [] { return false; }, 30);
        auto* card = engine.GetScenes().FindOfType<EndStatsCard3d>();
        ASSERT_TRUE(card != nullptr && card->multiplayerButtons->ActiveInHierarchy());
        EXPECT_EQ(card->returnToLobbyWithPartnerButtonText->Text(), "Continue Campaign Together");
        Click(engine, *card->continueCampaignButton->Get<eng::Button>());
        MPGameSetup* again = nullptr;
        ASSERT_TRUE(within(
            [&] {
                again = engine.GetScenes().FindOfType<MPGameSetup>();
                return engine.GetScenes().FindOfType<WorldController>() == nullptr && again != nullptr
                    && again->GetEntity().ActiveInHierarchy();
            },
            120))
            << side << ": never back in the lobby";
        Tell(first, "back in the lobby");
    }
    /// The insurgent ability the first window played ("camp" or "deployment") and the other region's zone it
    /// went to (-1 before).
    std::string abilityPlayed;
    int32_t zonePlayed = -1;

    /// The zones that hold an insurgent camp, by index.
    static std::set<int32_t> CampZones(const WorldController& world)
    {
        std::set<int32_t> zones;
        for (const RebelBase* camp : world.tokens->GetTokens<RebelBase>())
            if (camp->zone() != nullptr) zones.insert(camp->zone()->index);
        return zones;
    }

    /// A point of the screen inside the minimap's zone: the middle of its bounds when inside, else the first point
    /// inside of a grid over them.
    static std::optional<eng::Vector2> OnScreen(
        const korvun::ui::MultiplayerMinimap& minimap, const korvun::ui::MultiplayerMinimapZone& zone)
    {
        const eng::Transform* parent = minimap.zonesParent.Get();
        if (parent == nullptr) return std::nullopt;
        const auto screen = [&](eng::Vector2 p) {
            const eng::Vector3 at = parent->LocalToWorldMatrix().MultiplyPoint({ p.x, p.y, 0.0f });
            return eng::Vector2 { at.x, at.y };
        };
        const eng::Vector2 middle = zone.centre();
        if (zone.Contains(middle)) return screen(middle);
        for (int step = 1; step <= 12; ++step)
            for (const eng::Vector2 way :
                { eng::Vector2 { 1, 0 }, eng::Vector2 { -1, 0 }, eng::Vector2 { 0, 1 }, eng::Vector2 { 0, -1 } }) {
                const eng::Vector2 p = middle + way * (2.0f * static_cast<float>(step));
                if (zone.Contains(p)) return screen(p);
            }
        return std::nullopt;
    }

    /// Both windows' play of the competitive match their quick match started: the headquarters placed by mouse and
    /// the faster speed agreed; the first window waits on its uplink window until the other region's insurgency
    /// gives the insurgent camp ability a charge, drags the ability's token from its button onto a zone of the
    /// opponent minimap that can take a camp, and sees the camp there once the other region reports it; the second
    /// window's region has the camp in that zone. Then the first player concedes, and each window shows its end.
    void PlayTheVersusMatch(eng::Engine& engine, bool first)
    {
        const std::string side = first ? "first" : "second";
        const auto within = [&](const std::function<bool()>& done, double seconds) {
            return TickUntilSeconds(engine, done, seconds);
        };
        WorldController* world = MatchWorld(engine, side);
        ASSERT_NE(world, nullptr);
        MultiplayerMatchDriver* match = world->GetEntity().Get<MultiplayerMatchDriver>();
        ASSERT_TRUE(world->launch().multiplayerMetadata && world->launch().multiplayerMetadata->isVersus());
        PlaceTheHeadquarters(engine, world, first);
        if (HasFatalFailure()) return;
        // The other region's insurgency, which charges the first camp, comes some 115 turns in: each frame of
        // both windows stands for a fifteenth of a second from here, so the fastest speed the players agree on
        // reaches it within a minute or two of software-rendered frames. The game reads fifteen frames a second as
        // a slow machine and would pause to say so: these players have had that warning already.
        ASSERT_TRUE(world->playerSettings().IsRead());
        world->playerSettings().Get().performanceWarning = true;
        backend->UseFixedFrameTime(1.0 / 15.0);
        AgreeOnTheFasterSpeed(engine, *world, first, "versus_");
        if (HasFatalFailure()) return;

        WorldSimulation& region = *world->simulation;
        // Each window answers its region's dialogs as they come, and a card left to its deadline decides itself:
        // a dialog left open holds that game, and the other waits for its turns.
        auto reported = std::chrono::steady_clock::now();
        const auto answer = [&] {
            AnswerDialogs(engine);
            LetOverdueCardsDecide(*world);
            if (std::chrono::steady_clock::now() - reported > std::chrono::seconds(10)) {
                reported = std::chrono::steady_clock::now();
                std::cout << side << " at turn " << Simulator::gameturn() << ", the other at "
                          << match->opponentWorldInfo()->opponentGameTurn << ", speed "
                          << static_cast<int>(world->simulator->currentInterval) << ", forced pause "
                          << GlobalState::ForcedPause().Count() << ", dialog " << GlobalState::IsDialogShown().Count()
                          << ", menu " << GlobalState::IsMenuShown().Count() << ", speed paused "
                          << GlobalState::IsSpeedPaused().Count() << std::endl;
            }
        };
        using Ability = korvun::ui::MinimapAAButton::AbilityType;
        if (first) {
            // The insurgents' abilities charge from the other region's insurgency: the first camp the turn it comes,
            // a deployment (one in hand from the start) once the other region holds a camp. The player plays on the
            // map till one can be used, and uses the first that can.
            const OpponentWorldInfo& other = *match->opponentWorldInfo();
            const auto ready = [&]() -> std::optional<Ability> {
                if (region.rebelCampChargePool > 0) return Ability::RebelCamp;
                if (region.rebelSpawnChargePool > 0 && other.opponent_num_rebel_base > 0) return Ability::RebelSpawn;
                return std::nullopt;
            };
            ASSERT_TRUE(within(
                [&] {
                    answer();
                    return ready().has_value();
                },
                300))
                << "no insurgent ability by turn " << Simulator::gameturn() << ": the other at turn "
                << other.opponentGameTurn << ", its insurgency at " << other.opponentInvasionShock << ", its camps "
                << other.opponent_num_rebel_base << " (ever " << other.opponent_num_rebel_base_ever << ", at most "
                << other.opponent_max_num_rebel_base << "), deployments in hand " << region.rebelSpawnChargePool;
            const Ability ability = *ready();
            const bool camp = ability == Ability::RebelCamp;
            const auto pool = [&] { return camp ? region.rebelCampChargePool : region.rebelSpawnChargePool; };
            const std::string kind = camp ? "camp" : "deployment";
            MultiplayerOverviewWindow* uplink = ToggleUplink(engine, true);
            ASSERT_NE(uplink, nullptr);
            auto* minimap = dynamic_cast<korvun::ui::MultiplayerMinimap*>(uplink->Minimap());
            ASSERT_NE(minimap, nullptr);
            EXPECT_TRUE(minimap->flipX()) << "a competitive match mirrors the other region";
            korvun::ui::MinimapAAButton* button = nullptr;
            for (const eng::Handle<korvun::ui::MinimapAAButton>& each : minimap->aaButtons)
                if (each.Get() != nullptr && each->abilityType == ability) button = each.Get();
            ASSERT_NE(button, nullptr) << "the minimap has no " << kind << " button";
            // The button shows the charge, and a zone of the other region can take the ability.
            const auto takes = [&](const korvun::ui::MultiplayerMinimapZone& zone) {
                return camp ? zone.metadata().canRebelBase && !zone.metadata().hasCamp : zone.canSpawnRebels();
            };
            korvun::ui::MultiplayerMinimapZone* target = nullptr;
            ASSERT_TRUE(within(
                [&] {
                    target = nullptr;
                    for (korvun::ui::MultiplayerMinimapZone* zone : minimap->AllZones())
                        if (takes(*zone) && OnScreen(*minimap, *zone)) target = zone;
                    return button->shown() && button->charges() > 0 && target != nullptr;
                },
                60))
                << "the " << kind << " button, shown " << button->shown() << ", holds " << button->charges()
                << " of the pool's " << pool() << (target == nullptr ? "; no zone takes it" : "");
            EXPECT_EQ(button->chargesText->Text(), std::to_string(button->charges()));
            const int32_t zoneIndex = target->zoneIndex;
            abilityPlayed = kind;
            zonePlayed = zoneIndex;
            const std::string zoneName = target->displayName;
            const int32_t insurgentsShown = target->metadata().total_rebels_inc_hidden;
            ExpectScreen(engine, "two_windows_versus_first_" + kind + "_charged_1280x720.png", UplinkMasks());
            // The token is dragged from the button onto the zone and let go there; a dialog that took the press is
            // answered and the drag made again.
            const int32_t charges = pool();
            const auto middle = [](const eng::Entity& entity) {
                const auto corners = entity.Get<eng::UiRect>()->GetWorldCorners();
                return eng::Vector2 { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
            };
            for (int attempt = 0; attempt < 10 && pool() == charges; ++attempt) {
                AnswerDialogs(engine);
                korvun::ui::MultiplayerMinimapZone* zone = minimap->Zone(zoneIndex);
                const std::optional<eng::Vector2> over = zone != nullptr ? OnScreen(*minimap, *zone) : std::nullopt;
                ASSERT_TRUE(over.has_value()) << zoneName << " left the minimap";
                const eng::Vector2 from = middle(button->GetEntity());
                eng::test::Mouse(SDL_MOUSEMOTION, from, kHeight);
                engine.Tick();
                eng::test::Mouse(SDL_MOUSEBUTTONDOWN, from, kHeight);
                engine.Tick();
                for (int step = 1; step <= 8; ++step) {
                    eng::test::Mouse(
                        SDL_MOUSEMOTION, from + (*over - from) * (static_cast<float>(step) / 8.0f), kHeight);
                    engine.Tick();
                }
                if (attempt == 0 && button->isDeploying())
                    Picture(engine, "two_windows_versus_first_" + kind + "_dragged.png");
                eng::test::Mouse(SDL_MOUSEBUTTONUP, *over, kHeight);
                TickUntil(
                    engine, [&] { return pool() != charges; }, 10);
            }
            ASSERT_EQ(pool(), charges - 1) << "the " << kind << " was never played on " << zoneName;
            EXPECT_FALSE(button->isDeploying());
            eng::test::Mouse(SDL_MOUSEMOTION, { 4, 4 }, kHeight);
            // The other region's next reports bring the camp, or the insurgents deployed, onto the minimap. The
            // player goes back to the map for a few turns, where its dialogs are answered, and looks again: the
            // minimap takes in the reports that came meanwhile when it opens.
            const int64_t played = Simulator::gameturn();
            ASSERT_NE(ToggleUplink(engine, false), nullptr);
            ASSERT_TRUE(within(
                [&] {
                    answer();
                    return Simulator::gameturn() >= played + 3;
                },
                60))
                << "the match stood still after the " << kind;
            ASSERT_NE(ToggleUplink(engine, true), nullptr);
            ASSERT_TRUE(within(
                [&] {
                    const korvun::ui::MultiplayerMinimapZone* zone = minimap->Zone(zoneIndex);
                    return zone != nullptr
                        && (camp ? zone->metadata().hasCamp
                                 : zone->metadata().total_rebels_inc_hidden > insurgentsShown);
                },
                30))
                << "the " << kind << " never showed in " << zoneName;
            std::cout << "first window played the insurgent " << kind << " on zone " << zoneIndex << " (" << zoneName
                      << ")" << std::endl;
            ExpectScreen(engine, "two_windows_versus_first_" + kind + "_on_minimap_1280x720.png", UplinkMasks());
            ASSERT_NE(ToggleUplink(engine, false), nullptr);
            // The player concedes, as korvun-sim's forfeit order does: the pause menu's Concede acts in a campaign
            // only.
            WorldPauseMenuGame(*world).ForfeitCampaign();
        } else {
            // What the other's ability did here shows in the frame it acts: a camp that was not there, or a zone's
            // uprising that grew.
            std::set<int32_t> campsBefore = CampZones(*world);
            std::map<int32_t, int32_t> uprisingsBefore;
            std::string seen;
            ASSERT_TRUE(within(
                [&] {
                    answer();
                    const std::set<int32_t> camps = CampZones(*world);
                    std::map<int32_t, int32_t> uprisings;
                    for (ZoneController* zone : world->zones)
                        uprisings[zone->index] = zone->local().initial_rebels;
                    if (match->interactor()->received().abilities > 0) {
                        for (const int32_t zone : camps)
                            if (campsBefore.count(zone) == 0)
                                seen += "an insurgent camp placed in zone " + std::to_string(zone) + "; ";
                        for (const auto& [zone, count] : uprisings)
                            if (count > uprisingsBefore[zone])
                                seen += std::to_string(count - uprisingsBefore[zone]) + " insurgents deployed in zone "
                                    + std::to_string(zone) + "; ";
                        return true;
                    }
                    campsBefore = camps;
                    uprisingsBefore = uprisings;
                    return false;
                },
                360))
                << "the other's ability never came";
            ASSERT_FALSE(seen.empty()) << "the other's ability changed nothing here";
            Tell(first, seen);
            ExpectScreen(engine, "two_windows_versus_second_ability_acted_1280x720.png", MatchScreenMasks());
        }

        GameOverWindow* over = nullptr;
        ASSERT_TRUE(within(
            [&] {
                over = engine.GetScenes().FindOfType<GameOverWindow>();
                if (over == nullptr || !over->IsOpen()) answer();
                return over != nullptr && over->IsOpen() && !over->IsFading();
            },
            first ? 120 : 300))
            << side << ": the end of the match never came, turn " << Simulator::gameturn();
        // The host settles a competitive result and tells the other game, whose card it may replace: the end is
        // read a second later, when the host's word has long come over the loopback.
        within([] { return false; }, 1.0);
        const EndGameCard* end = engine.GetScenes().FindOfType<EndGameCard>();
        ASSERT_TRUE(end != nullptr && end->result.Get() != nullptr && end->resultMessage.Get() != nullptr);
        Tell(first, "end \"" + end->result->Text() + "\" \"" + end->resultMessage->Text() + "\"");
        ASSERT_NE(over->scoreCard(), nullptr);
        std::cout << side << " window's end: \"" << end->result->Text() << "\" \"" << end->resultMessage->Text()
                  << "\" reason " << static_cast<int>(over->scoreCard()->reason) << std::endl;
        EXPECT_EQ(over->scoreCard()->gameWin, !first);
        // The player who conceded lost, the other won as the one whose opponent fell; two honest games never find
        // the match unclean. The host (the first window) settles the result with a card of its own, which its end
        // shows when it came before the end opened; else the end shows the concession.
        EXPECT_FALSE(match->transport().hasDetectedModifiedPacket() || match->anyCheatDetected()
            || match->opponentWorldInfo()->opponentCheated)
            << "an honest match found unclean";
        const bool conceded = over->scoreCard()->reason == ScoreCard::CustomReason::CampaignForfeit;
        EXPECT_TRUE(!conceded || first) << "only the first window conceded";
        EXPECT_EQ(end->result->Text(), !first ? "Victory" : conceded ? "Region Lost" : "Defeat");
        EXPECT_EQ(end->resultMessage->Text(),
            conceded    ? "Operation 'Amber Falcon' lost the region due to forfeiting the map."
                : first ? "You have unfortunately lost the region."
                        : "Aino lost their HQ and has been defeated.");
        Masks masks = EndCardMasks();
        // The two losses' titles and messages differ; both are checked above.
        if (first) masks.push_back({ 140, 180, 1000, 180 });
        ExpectScreen(engine,
            first ? "two_windows_versus_first_end_1280x720.png" : "two_windows_versus_second_end_1280x720.png", masks);
    }
};

/// The second window: run only by the two-window case, as its own process.
TEST_F(TwoGameWindowsTest, TheSecondWindowJoinsTheLobbyItIsGivenAndStartsItsGame)
{
    PlayTheSecondWindow(false, [&](eng::Engine& engine) { PlayTheCoopMatch(engine, false); });
}

TEST_F(TwoGameWindowsTest, TwoWindowsOfTheirOwnProcessesMeetInACoOpQuickMatchAndBothStartTheirGames)
{
    eng::Engine engine(*backend);
    FirstWindow windows;
    StartTheFirstWindow(
        engine, "TwoGameWindowsTest.TheSecondWindowJoinsTheLobbyItIsGivenAndStartsItsGame", false, windows);
    if (HasFatalFailure() || IsSkipped()) return;
    const std::shared_ptr<LaunchData>& started = windows.started;
    PlayTheCoopMatch(engine, true);
    // Both started the same lobby's game under the name they made together, each on its own map.
    std::string line;
    const std::string report = SecondWindowsReport(windows, line);
    EXPECT_NE(line.find("operation \"Amber Falcon\""), std::string::npos) << line;
    EXPECT_EQ(started->operationName, "Amber Falcon");
    EXPECT_EQ(line.find("map " + started->meta->ident + " "), std::string::npos) << "each its own map: " << line;
    // The second window saw the gift arrive, left it to go back, played the agreed speed and ended the match with
    // the first region lost.
    for (const std::string& seen : { std::string("a gift box of 10 at the headquarters"), std::string("playing faster"),
             std::string("the unopened gift box went back"), std::string("end \"Defeat\" "),
             std::string("back in the lobby") })
        EXPECT_NE(report.find("second window: " + seen), std::string::npos) << seen << " in\n" << report;
    EXPECT_EQ(windows.service->Stop(std::chrono::seconds(5)), 0) << windows.service->Output();
}

/// The second window of the competitive match: run only by that case, as its own process.
TEST_F(TwoGameWindowsTest, TheSecondWindowJoinsTheCompetitiveLobbyAndTakesTheOthersInsurgents)
{
    PlayTheSecondWindow(true, [&](eng::Engine& engine) { PlayTheVersusMatch(engine, false); });
}

TEST_F(TwoGameWindowsTest, TwoWindowsPlayACompetitiveMatchWhereOnesInsurgentAbilityActsInTheOthersRegion)
{
    eng::Engine engine(*backend);
    FirstWindow windows;
    StartTheFirstWindow(
        engine, "TwoGameWindowsTest.TheSecondWindowJoinsTheCompetitiveLobbyAndTakesTheOthersInsurgents", true, windows);
    if (HasFatalFailure() || IsSkipped()) return;
    const std::shared_ptr<LaunchData>& started = windows.started;
    ASSERT_TRUE(started->multiplayerMetadata && started->multiplayerMetadata->isVersus());
    PlayTheVersusMatch(engine, true);
    std::string line;
    const std::string report = SecondWindowsReport(windows, line);
    EXPECT_EQ(started->operationName, "Amber Falcon");
    EXPECT_NE(line.find("operation \"Cobalt Heron\""), std::string::npos) << "each its own operation: " << line;
    // The second region took the ability in the zone the first window dropped it on.
    ASSERT_GE(zonePlayed, 0);
    const std::string acted = abilityPlayed == "camp" ? "an insurgent camp placed in zone " + std::to_string(zonePlayed)
                                                      : " insurgents deployed in zone " + std::to_string(zonePlayed);
    EXPECT_NE(report.find(acted + ";"), std::string::npos) << acted << " in\n" << report;
    for (const std::string& seen : { std::string("playing faster"), std::string("end \"") })
        EXPECT_NE(report.find("second window: " + seen), std::string::npos) << seen << " in\n" << report;
    EXPECT_EQ(windows.service->Stop(std::chrono::seconds(5)), 0) << windows.service->Output();
}
#endif

/// On the desktop: a FloodPlains game lost at Mega Brutal with nothing deployed, then one won; the end-of-game
/// window's result, statistics (with the share panel) and region cards in their pictures, and home afterwards.
TEST_F(DesktopFrontEndWindowTest, AGameLostAtMegaBrutalAndAGameWonShowTheEndOfGameCardsAndHomeAnnouncesTheUnlockOnce)
{
    // The cloud copy lives for the run: what these games unlock is not for the cases after this one, nor what
    // an earlier case's games left in it for this one's new player.
    NativeCloudTestAccess::Reset();
    struct ForgetTheCloud {
        ~ForgetTheCloud() { NativeCloudTestAccess::Reset(); }
    } forget;
    eng::Engine engine(*backend);
    ASSERT_NE(OpenMenus(engine), nullptr);
    const auto startFloodPlains = [&](int32_t level) {
        Click(engine, *engine.GetScenes().FindOfType<MenuHome3d>()->playButton);
        ASSERT_TRUE(Settle(engine));
        Click(engine, *engine.GetScenes().FindOfType<MenuSinglePlayer3d>()->mainGameButton);
        ASSERT_TRUE(Settle(engine));
        MenuMapSelect3d* maps = engine.GetScenes().FindOfType<MenuMapSelect3d>();
        ASSERT_NE(maps, nullptr);
        Click(engine, *maps->nextButton);
        ASSERT_TRUE(Settle(engine));
        TakeTheDefaults(engine, level);
    };
    const auto openWindow = [&](WorldController& world) -> GameOverWindow* {
        world.simulator->SetSpeedInterval(Simulator::GameSpeed::Uber);
        // The long play to the end draws no map (its pictures are another test's): the map camera is off until
        // the window stands.
        eng::Camera* map = eng::Camera::Main();
        if (map != nullptr) map->enabled = false;
        GameOverWindow* window = nullptr;
        TickUntil(
            engine,
            [&] {
                AnswerDialogs(engine);
                LetOverdueCardsDecide(world);
                window = engine.GetScenes().FindOfType<GameOverWindow>();
                return window != nullptr && window->IsOpen();
            },
            9000);
        if (map != nullptr) map->enabled = true;
        if (window == nullptr || !window->IsOpen()) return nullptr;
        for (int frame = 0; frame < 30; ++frame)
            engine.Tick();
        return window;
    };
    const auto quitToHome = [&](GameOverWindow& window) {
        window.GoStats();
        Click(engine, *ButtonLabelled(*window.layout->Get("stats")->GetSceneObject(), "Quit"));
        ASSERT_TRUE(TickUntil(engine, [&engine] {
            const DoRUV* menu = engine.GetScenes().FindOfType<DoRUV>();
            return menu != nullptr && engine.GetScenes().FindOfType<WorldController>() == nullptr
                && !menu->stack.empty();
        }));
        ASSERT_TRUE(Settle(engine));
    };

    startFloodPlains(Difficulty::MegaBrutal);
    if (HasFatalFailure()) return;
    WorldController* world = RunningWorld(engine);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->launch().difficulty, Difficulty::MegaBrutal);
    PlaceHeadquarters(engine, *world);
    if (HasFatalFailure()) return;
    GameOverWindow* window = openWindow(*world);
    ASSERT_NE(window, nullptr) << "the insurgents win at Mega Brutal against an operation that deploys nothing";
    EXPECT_FALSE(window->scoreCard()->gameWin);
    EXPECT_FALSE(window->layout->ContainsCard("social")) << "the desktop shares from its statistics card";
    EXPECT_TRUE(window->layout->Current("end"));
    ExpectScreen(engine, "end_of_game_end_1280x720.png");
    Click(engine, *ButtonLabelled(*window->layout->Get("end")->GetSceneObject(), "Continue"));
    EXPECT_TRUE(window->layout->Current("stats"));
    ExpectScreen(engine, "end_of_game_stats_1280x720.png");
    window->GoEndScore();
    Click(engine, *ButtonLabelled(*window->layout->Get("end")->GetSceneObject(), "Region"));
    RegionWindow* region = engine.GetScenes().FindOfType<RegionWindow>();
    ASSERT_NE(region, nullptr);
    TickUntil(
        engine, [&] { return region->IsOpen(); }, 120);
    EXPECT_TRUE(window->layout->Current("region"));
    ExpectScreen(engine, "end_of_game_region_1280x720.png");
    region->Close();
    TickUntil(
        engine, [&] { return window->layout->Current("end"); }, 120);
    EXPECT_TRUE(window->layout->Current("end")) << "the result comes back when the region window closes";
    quitToHome(*window);
    if (HasFatalFailure()) return;
    // A loss announces nothing; it offers the tutorial, once.
    MenuPopup* offer = OpenPopup(engine);
    ASSERT_NE(offer, nullptr) << "a lost game offers the tutorial";
    ASSERT_NE(offer->title.Get(), nullptr);
    EXPECT_EQ(offer->title->Text(), "First time playing?");
    offer->Close();
    ASSERT_TRUE(Settle(engine));

    // A win: the game ends as the rules end one early, with its score card.
    startFloodPlains(Difficulty::Normal);
    if (HasFatalFailure()) return;
    world = RunningWorld(engine);
    ASSERT_NE(world, nullptr);
    PlaceHeadquarters(engine, *world);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PlayTurns(engine, *world, 3));
    world->playerScoreCard = std::make_unique<ScoreCard>(
        true, world->ScoreCardValues(*world->simulation), 1, ScoreCard::CustomReason::None);
    window = openWindow(*world);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->scoreCard()->gameWin);
    ExpectScreen(engine, "end_of_game_end_win_1280x720.png");
    quitToHome(*window);
    if (HasFatalFailure()) return;
    // The win's announcements stand over home: its unlocks among them (a new advisor has one of its own).
    bool unlocksShown = false;
    for (MenuPopup* popup : engine.GetScenes().FindAllOfType<MenuPopup>())
        if (!popup->IsClosed() && popup->title && popup->title->Text() == "New unlocks") unlocksShown = true;
    EXPECT_TRUE(unlocksShown) << "home announces what the win unlocked";
    for (int frame = 0; frame < 30; ++frame)
        engine.Tick();
    ExpectScreen(engine, "end_of_game_home_unlocks_1280x720.png");
}

TEST_F(DesktopFrontEndWindowTest, TheCampaignPerkScreenOffersItsThreeTacticsApart)
{
    eng::Engine engine(*backend);
    DoRUV3d* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    const std::shared_ptr<Campaign> held = OpenPerkScreen(engine, *root);
    const std::filesystem::path pictures = std::filesystem::current_path() / "desktop-front-end-window";
    std::filesystem::create_directories(pictures);
    backend->RequestScreenshot(pictures / "desktop_front_end_perks_1280x720.png");
    engine.Tick();
    EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
}

#ifdef VESKO_LOBBY_PATH
/// Two game windows of their own processes, met in a co-op quick match over a real lobby service, chat each way:
/// each line typed into the window's chat box with the keyboard and read in the other window's box.
class TwoChattingWindowsTest : public TwoGameWindowsTest {
protected:
    /// Names the lobby service for the answering window's process; set only for that process.
    static constexpr const char* kAnsweringWindowLobby = "VESKO_TEST_ANSWERING_WINDOW_LOBBY";

    /// The match's chat box, once the game screen of the match stands and both games are in.
    static korvun::ui::ChatBox* MatchChat(eng::Engine& engine)
    {
        korvun::ui::ChatBox* box = nullptr;
        // The other game's load is the other process's: waited for on the machine's clock.
        TickUntilSeconds(
            engine,
            [&] {
                box = engine.GetScenes().FindOfType<korvun::ui::ChatBox>();
                const auto* match = engine.GetScenes().FindOfType<MultiplayerMatchDriver>();
                return box != nullptr && match != nullptr && match->bothPlayersLoaded();
            },
            120);
        return box;
    }
    /// The player opens the box, clicks into its input, types the line and sends it with Return; true once the box
    /// shows the line it sent (`shown`, as the chat keeps it). The map's welcome or a turn's dialog may come up at
    /// any moment, on the machine's clock: the box then steps aside and the keys go to the dialog. The player
    /// answers the dialogs and goes on where the line stands: typed into the field still, or to be typed again.
    static bool TypeAndSend(
        eng::Engine& engine, korvun::ui::ChatBox& box, const std::string& line, const std::string& shown)
    {
        const auto sent = [&] { return Shows(box, shown); };
        for (int attempt = 0; attempt < 10 && !sent(); ++attempt) {
            AnswerDialogs(engine);
            if (!TickUntil(
                    engine, [&] { return !box.AsideForDialog(); }, 120))
                continue;
            if (!box.Expanded()) Click(engine, *box.minimizeButton.Get());
            if (!TickUntil(
                    engine, [&] { return box.Expanded() && box.input->GetEntity().ActiveInHierarchy(); }, 30))
                continue;
            Click(engine, *box.input.Get());
            if (!TickUntil(
                    engine, [&] { return box.input->isFocused(); }, 30))
                continue;
            // A whole line comes in one text event: the field holds all of it or none.
            if (box.input->text().empty()) {
                eng::test::Text(line);
                if (!TickUntil(
                        engine, [&] { return !box.input->text().empty(); }, 30))
                    continue;
            }
            if (!box.input->isFocused()) continue;
            eng::test::Key(SDL_KEYDOWN, SDLK_RETURN);
            engine.Tick();
            eng::test::Key(SDL_KEYUP, SDLK_RETURN);
            TickUntil(engine, sent, 30);
        }
        return sent();
    }
    /// Whether one of the lines the box shows ends with the text.
    static bool Shows(const korvun::ui::ChatBox& box, const std::string& text)
    {
        const std::vector<std::string> lines = box.ShownLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0;
        });
    }
    /// What the box stands as, for a failure's message: a line that never showed says why.
    static std::string BoxState(eng::Engine& engine, const korvun::ui::ChatBox& box)
    {
        std::ostringstream said;
        const eng::TextField* field = box.input.Get();
        said << "box " << (box.Expanded() ? "expanded" : "minimised") << (box.AsideForDialog() ? ", aside" : "")
             << ", input " << (field != nullptr && field->isFocused() ? "focused" : "not focused") << " holding \""
             << (field != nullptr ? field->text() : std::string()) << "\", lines:";
        for (const std::string& line : box.ShownLines())
            said << " [" << line << "]";
        if (const EventPopup* popup = engine.GetScenes().FindOfType<EventPopup>())
            if (const EventPopup::Bundle* shown = popup->current()) said << "; dialog \"" << shown->title << "\"";
        return said.str();
    }
    /// The window as it stands, written for a person to look at.
    void Picture(eng::Engine& engine, const std::string& name)
    {
        const std::filesystem::path pictures = std::filesystem::current_path() / "two-windows-chat";
        std::filesystem::create_directories(pictures);
        backend->RequestScreenshot(pictures / name);
        engine.Tick();
        EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    }
};

/// The answering window: run only by the chatting windows' case, as its own process.
TEST_F(TwoChattingWindowsTest, TheAnsweringWindowReadsTheFirstLineAndAnswersIt)
{
    const char* lobby = std::getenv(kAnsweringWindowLobby);
    if (lobby == nullptr) GTEST_SKIP() << "the answering window of the chatting windows' case, run as its own process";
    eng::Engine engine(*backend);
    korvun::ui::UplinkFurnisher::Keep(engine.GetScenes());
    ASSERT_TRUE(QuickMatch(engine, lobby, false, nullptr));
    korvun::ui::ChatBox* box = MatchChat(engine);
    ASSERT_NE(box, nullptr) << "the match's game screen has no chat box";
    ASSERT_TRUE(TickUntilSeconds(
        engine, [&] { return Shows(*box, "Hold the bridge"); }, 120))
        << "the first window's line never came: " << BoxState(engine, *box);
    ASSERT_TRUE(TypeAndSend(engine, *box, "On <b>my</b> way", "On bmy/b way")) << BoxState(engine, *box);
    Picture(engine, "two_windows_chat_answering.png");
    std::cout << "answering window read: Hold the bridge" << std::endl;
    // Its line has gone; the window goes on a little while the first one reads it.
    TickUntil(
        engine, [] { return false; }, 60);
}

TEST_F(TwoChattingWindowsTest, TwoWindowsOfTheirOwnProcessesChatEachWayInTheirMatch)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the two-process runs are timed for an unsanitized build";
#endif
    std::string address;
    const std::unique_ptr<test_support::BackgroundProgram> service = ListeningLobby(address);
    ASSERT_NE(service, nullptr);
    std::unique_ptr<test_support::BackgroundProgram> answering;
    eng::Engine engine(*backend);
    korvun::ui::UplinkFurnisher::Keep(engine.GetScenes());
    ASSERT_TRUE(QuickMatch(engine, address, true, [&] {
        answering = OtherWindow("TwoChattingWindowsTest.TheAnsweringWindowReadsTheFirstLineAndAnswersIt",
            kAnsweringWindowLobby, address, "answering.txt");
    }));
    ASSERT_NE(answering, nullptr);
    korvun::ui::ChatBox* box = MatchChat(engine);
    ASSERT_NE(box, nullptr) << "the match's game screen has no chat box";
    ASSERT_TRUE(TypeAndSend(engine, *box, "Hold the bridge", "Hold the bridge"))
        << "the own line comes back to the own box: " << BoxState(engine, *box);
    ASSERT_TRUE(TickUntilSeconds(
        engine, [&] { return Shows(*box, "On bmy/b way"); }, 120))
        << "the answer never came: " << answering->Output();
    Picture(engine, "two_windows_chat_first.png");
    EXPECT_EQ(answering->Wait(std::chrono::seconds(90)), 0) << answering->Output();
    EXPECT_NE(answering->Output().find("answering window read: Hold the bridge"), std::string::npos)
        << answering->Output();
    EXPECT_EQ(service->Stop(std::chrono::seconds(5)), 0) << service->Output();
}
#endif

} // namespace
} // namespace korvun::game
