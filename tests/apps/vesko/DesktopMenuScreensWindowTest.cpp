// The desktop menu screens a player passes on the way into a game, in a real 1280 x 720 window reached with clicks:
// the single-player screen, the loading screen, the saved games with two games saved from the pause menu, and the
// weekly challenge's overview as the challenge service on 127.0.0.1 gives the week.
#include "DesktopFrontEndWindowTest.h"

#include "MenuWindowSteps.h"
#include "ScreenshotComparison.h"
#include "TextFit.h"

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/NamedSaves.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/launch/ChallengeManager.h"
#include "game/matchrecords/lobby/LobbySession.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/menus/ChallengeDifficultySelectPanel.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/LevelLoader.h"
#include "game/menus/LoadSavePanel3d.h"
#include "game/menus/MPGameModeSelect.h"
#include "game/menus/MPGameSetup.h"
#include "game/menus/MenuChallengeDifficultySelect3d.h"
#include "game/menus/MenuChallengeOverview3d.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/MenuLoad3d.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuPreloader3d.h"
#include "game/menus/MenuSinglePlayer3d.h"
#include "game/menus/MultiplayerMenuSession.h"
#include "game/windows/SettingsScreen3d.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "platform/LobbyService.h"
#include "platform/StoreIds.h"
#include "tests/game/app/platform/GameServiceEndpointTestAccess.h"
#include "tests/game/campaign/launch/LocalChallengeService.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/io/Png.h"
#include "eng/res/Resources.h"
#include "eng/text/LaidOutText.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace korvun::game {

namespace {

class DesktopMenuScreensWindowTest : public DesktopFrontEndWindowTest {
protected:
    void TearDown() override
    {
        GameServiceEndpointTestAccess::SetBaseUrl("");
        ChallengeManager::serverDateTime().reset();
        DesktopFrontEndWindowTest::TearDown();
    }
    /// The single-player screen on top, reached with the home's Play; none when it does not come.
    static MenuSinglePlayer3d* FromHomeToTheSinglePlayerScreen(eng::Engine& engine, DoRUV3d& root)
    {
        Click(engine, *engine.GetScenes().FindOfType<MenuHome3d>()->playButton);
        if (!Settle(engine)) return nullptr;
        auto* play = engine.GetScenes().FindOfType<MenuSinglePlayer3d>();
        return root.Top() == static_cast<MenuScreen*>(play) ? play : nullptr;
    }
    /// The share of a picture's pixels that the commonest colour covers.
    static double LargestColourShare(const std::filesystem::path& picture)
    {
        const eng::IoValue<eng::PngImage> read = eng::ReadPng(picture);
        if (read.HasError()) return 1.0;
        const eng::PngImage& image = read.Value();
        std::map<uint32_t, int64_t> counts;
        int64_t commonest = 0;
        for (size_t at = 0; at + 3 < image.rgba.size(); at += 4) {
            const uint32_t colour = (uint32_t { image.rgba[at] } << 16) | (uint32_t { image.rgba[at + 1] } << 8)
                | uint32_t { image.rgba[at + 2] };
            commonest = std::max(commonest, ++counts[colour]);
        }
        return static_cast<double>(commonest) / (static_cast<double>(image.width) * image.height);
    }
    /// What a player reads on a screen before the picture is taken: every text inside its box, none over another.
    static void ExpectReadable(eng::Engine& engine, eng::Entity& screen)
    {
        EXPECT_EQ(test::TextsOverflowingTheirBoxes(engine.GetScenes()), std::vector<std::string>());
        EXPECT_EQ(test::TextsOverOtherTexts(screen), std::vector<std::string>());
    }
    /// The text a button reads.
    static std::string Caption(const eng::Button& button)
    {
        const eng::Label* label = button.GetEntity().GetInChildren<eng::Label>(true);
        return label != nullptr ? label->Text() : std::string();
    }
    /// Whether a label that shows reads the text under the holder.
    static bool Shows(eng::Entity& holder, const std::string& text)
    {
        for (eng::Label* label : holder.GetAllInChildren<eng::Label>(false))
            if (label->GetEntity().ActiveInHierarchy() && test::TextShows(*label) && label->Text() == text) return true;
        return false;
    }
    /// The running game saved anew from the pause menu's Save Game, as the player saves it; the pause menu is
    /// closed again after.
    void SaveFromThePauseMenu(eng::Engine& engine)
    {
        PressBack(engine);
        eng::Button* saveGame = PauseButton<SettingsScreen3d>(engine, "GoSave");
        ASSERT_NE(saveGame, nullptr) << "the back key opens the pause menu";
        Click(engine, *saveGame);
        auto* panel = engine.GetScenes().FindOfType<LoadSavePanel3d>();
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(panel->entries.empty());
        ASSERT_TRUE(panel->entries.front()->isNewSave);
        Click(engine, *panel->entries.front()->tab);
        const size_t before = NamedSaves::List().size();
        Click(engine, *panel->action);
        ASSERT_EQ(NamedSaves::List().size(), before + 1) << "one file more";
        Click(engine, *panel->backButton);
        PressBack(engine);
        ASSERT_EQ(PauseButton<SettingsScreen3d>(engine, "GoSave"), nullptr) << "the back key closes the pause menu";
    }
};

/// The single-player screen's eight ways into a game, the loading screen the set-up ends on, and the saved games
/// of that game, two of them saved from its pause menu, newest first with the details of the newest.
TEST_F(DesktopMenuScreensWindowTest, TheSinglePlayerScreenTheLoadingScreenAndTwoSavedGamesShowAsTheirReferences)
{
    eng::Engine engine(*backend);
    DoRUV3d* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    MenuSinglePlayer3d* play = FromHomeToTheSinglePlayerScreen(engine, *root);
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(Shows(play->GetEntity(), "<b>Single Player</b>"));
    struct Way {
        eng::Button* button;
        const char* caption;
        bool shown = true;
    };
    for (const Way& way : { Way { play->mainGameButton.Get(), "Main Game" },
             Way { play->speedrunButton.Get(), "Speed Run" }, Way { play->campaignButton.Get(), "Campaign" },
             Way { play->challengeButton.Get(), "Weekly Challenge" }, Way { play->scenariosButton.Get(), "Scenarios" },
             Way { play->tutorialButton.Get(), "Tutorial" }, Way { play->manualButton.Get(), "Manual" },
             Way { play->resumeButton.Get(), "Resume", false }, Way { play->backButton.Get(), "Back" } }) {
        SCOPED_TRACE(way.caption);
        ASSERT_NE(way.button, nullptr);
        EXPECT_EQ(way.button->GetEntity().ActiveInHierarchy(), way.shown) << "Resume only with a game to resume";
        EXPECT_EQ(Caption(*way.button), way.caption);
    }
    ExpectReadable(engine, play->GetEntity());
    ExpectScreen(engine, "desktop_single_player_1280x720.png");

    // The main game's set-up with what its screens offer, to the loading screen its last choice opens.
    Click(engine, *play->mainGameButton);
    ASSERT_TRUE(Settle(engine));
    auto* maps = engine.GetScenes().FindOfType<MenuMapSelect3d>();
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(maps));
    Click(engine, *maps->nextButton);
    ASSERT_TRUE(Settle(engine));
    TakeTheDefaults(engine);
    if (HasFatalFailure()) return;
    auto* preloader = engine.GetScenes().FindOfType<MenuPreloader3d>();
    ASSERT_NE(preloader, nullptr);
    ASSERT_TRUE(TickUntil(
        engine, [&] { return root->Top() == static_cast<MenuScreen*>(preloader); }, 240));
    // The loading screen starts the game the moment its move in ends, so the player sees it as it comes in: its
    // move's last frame.
    const int moveFrames = static_cast<int>(60.0f / DoRUV::kAnimationSpeed);
    for (int frame = 0; frame < moveFrames; ++frame)
        engine.Tick();
    ASSERT_EQ(engine.GetScenes().FindOfType<DoRUV3d>(), root) << "the menus still stand";
    ASSERT_FALSE(root->animations.empty()) << "the loading screen is still coming in";
    EXPECT_TRUE(Shows(preloader->GetEntity(), "Preparing the operation..."));
    EXPECT_EQ(test::TextsOverflowingTheirBoxes(engine.GetScenes()), std::vector<std::string>());
    const std::shared_ptr<LaunchData> launch = root->launcher;
    ExpectScreen(engine, "desktop_preloader_1280x720.png");

    // The loading picture follows at once in the menus' place: its caption over the region's painting, not over
    // one flat colour.
    ASSERT_TRUE(TickUntil(
        engine, [&engine] { return engine.GetScenes().FindOfType<LevelLoader>() != nullptr; }, 10));
    root = nullptr; // gone with the menus' scene
    const LevelLoader* loading = engine.GetScenes().FindOfType<LevelLoader>();
    ASSERT_NE(loading->caption.Get(), nullptr);
    ASSERT_NE(launch, nullptr);
    EXPECT_EQ(loading->caption->Text(), LevelLoader::TitleOf(*launch));
    ExpectScreen(engine, "desktop_loading_1280x720.png");
    EXPECT_LT(
        LargestColourShare(std::filesystem::current_path() / "desktop-front-end-window/desktop_loading_1280x720.png"),
        0.35);

    WorldController* world = RunningWorld(engine);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(engine.GetScenes().FindOfType<LevelLoader>(), nullptr) << "the loading picture is gone with the game up";
    const std::string operation = world->launch().operationName;
    ASSERT_FALSE(operation.empty());
    ASSERT_NE(world->partner, nullptr);
    const std::string governor = world->partner->title;
    PlaceHeadquarters(engine, *world);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PlayTurns(engine, *world, 2));
    SaveFromThePauseMenu(engine);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PlayTurns(engine, *world, 4));
    SaveFromThePauseMenu(engine);
    if (HasFatalFailure()) return;
    // A game saved this very turn quits without asking: the game goes on a turn first.
    ASSERT_TRUE(PlayTurns(engine, *world, 1));

    // Back to the menus with the pause menu's Save and Quit; the home's Load Game lists both saves.
    PressBack(engine);
    eng::Button* quit = PauseButton<SettingsScreen3d>(engine, "DoQuitAndSave");
    ASSERT_NE(quit, nullptr);
    Click(engine, *quit);
    eng::Button* saveAndQuit = PopupButton(engine, "Save and Quit");
    ASSERT_NE(saveAndQuit, nullptr);
    Click(engine, *saveAndQuit);
    ASSERT_TRUE(TickUntil(engine, [&engine] {
        const DoRUV* menu = engine.GetScenes().FindOfType<DoRUV>();
        return menu != nullptr && engine.GetScenes().FindOfType<WorldController>() == nullptr && !menu->stack.empty();
    }));
    ASSERT_TRUE(Settle(engine));
    root = engine.GetScenes().FindOfType<DoRUV3d>();
    ASSERT_NE(root, nullptr);
    auto* home = engine.GetScenes().FindOfType<MenuHome3d>();
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(home));
    ASSERT_TRUE(home->loadGameButton->interactable) << "saved games to list";
    auto* load = ClickTo<MenuLoad3d>(engine, *home->loadGameButton);
    ASSERT_NE(load, nullptr);
    LoadSavePanel3d& panel = *load->loadSavePanel;
    EXPECT_EQ(panel.titleText->Text(), "Load Game");
    ASSERT_EQ(panel.entries.size(), 2u) << "the two saves, no new-save row";
    const std::vector<NamedSaves::Entry> files = NamedSaves::List();
    ASSERT_EQ(files.size(), 2u);
    for (size_t row = 0; row < files.size(); ++row) {
        SCOPED_TRACE(row);
        const LoadSaveEntry& entry = *panel.entries[row];
        EXPECT_EQ(entry.entry.path, files[row].path) << "newest first";
        EXPECT_EQ(entry.title->Text(), operation);
        EXPECT_EQ(entry.mapDifficulty->Text(), Launcher::FloodPlains().region_name + " - Normal");
        EXPECT_EQ(entry.dateTime->Text(), files[row].meta->realdate + " - " + files[row].meta->time);
        // Each on one line at its full size: they had wrapped side by side into two lines each.
        for (eng::Label* detail : { entry.mapDifficulty.Get(), entry.dateTime.Get() }) {
            const eng::LaidOutText& laid = detail->Laid();
            EXPECT_EQ(laid.lines.size(), 1u) << detail->Text();
            EXPECT_EQ(laid.font_size, detail->fontSize) << detail->Text();
        }
        ASSERT_NE(entry.preview.Get(), nullptr);
        EXPECT_NE(entry.preview->sprite, nullptr) << "the world as it was saved";
    }
    ASSERT_EQ(panel.selected.Get(), panel.entries[0].Get()) << "the newest is chosen";
    EXPECT_EQ(panel.saveName->Text(), operation);
    EXPECT_EQ(panel.map->Text(), Launcher::FloodPlains().region_name);
    EXPECT_EQ(panel.govenor->Text(), governor);
    EXPECT_EQ(panel.difficulty->Text(), "Normal");
    EXPECT_EQ(panel.previewImage->sprite, panel.entries[0]->preview->sprite);
    EXPECT_GT(files[0].meta->turn, files[1].meta->turn) << "the newest is the later game";
    EXPECT_TRUE(Shows(load->GetEntity(), "No campaign in progress"));
    ExpectReadable(engine, load->GetEntity());
    ExpectScreen(engine, "desktop_saved_games_1280x720.png");
}

/// The weekly challenge from the single-player screen: the service on 127.0.0.1 gives the week, and the brutal
/// challenge's overview shows its operation, its map's desk picture and its start.
TEST_F(DesktopMenuScreensWindowTest, TheWeeklyChallengesOverviewShowsTheWeekTheLocalServiceGives)
{
    App::sharedSettings().cloud.games_started = 3;
    App::sharedSettings().numberWins = 1;
    LocalChallengeService service;
    GameServiceEndpointTestAccess::SetBaseUrl(service.BaseUrl());
    eng::Engine engine(*backend);
    DoRUV3d* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    MenuSinglePlayer3d* play = FromHomeToTheSinglePlayerScreen(engine, *root);
    ASSERT_NE(play, nullptr);
    Click(engine, *play->challengeButton);
    auto* select = engine.GetScenes().FindOfType<MenuChallengeDifficultySelect3d>();
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(TickUntilSeconds(
        engine, [&] { return root->Top() == static_cast<MenuScreen*>(select); }, 10))
        << "the service's reply builds the week";
    ASSERT_TRUE(Settle(engine));
    EXPECT_EQ(service.requests.load(), 1);
    ASSERT_EQ(select->difficultySelectPanels.size(), 2u);
    auto* overview = ClickTo<MenuChallengeOverview3d>(engine, *select->difficultySelectPanels[1]->button);
    ASSERT_NE(overview, nullptr);
    const LaunchData& chosen = *root->challengeManager->selectedChallengeLaunchData;
    EXPECT_EQ(&chosen, root->challengeManager->weeklyChallenges[1].get());
    EXPECT_EQ(chosen.difficulty, 2);
    EXPECT_TRUE(Shows(overview->GetEntity(), "<b>Weekly Challenge</b>"));
    std::string capitals = chosen.operationName;
    std::transform(capitals.begin(), capitals.end(), capitals.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_EQ(overview->operationNameText->Text(), capitals);
    ASSERT_NE(chosen.challenge, nullptr);
    // This week's brutal challenge gives neither side a zone at the start.
    EXPECT_EQ(chosen.challenge->initialPlayerZones, 0);
    EXPECT_EQ(chosen.challenge->initialEnemyZones, 0);
    EXPECT_EQ(overview->mapControlPlayer->Text(), "0.0%");
    EXPECT_EQ(overview->mapControlRebel->Text(), "0.0%");
    ASSERT_NE(overview->levelPreview->sprite, nullptr) << "the map's desk picture";
    EXPECT_EQ(eng::Resources::PathOf(overview->levelPreview->sprite.get()),
        MenuMapSelect3d::ComputerTexture(*chosen.meta, true));
    ASSERT_NE(overview->difficultyIcon->sprite, nullptr) << "the brutal badge";
    EXPECT_EQ(eng::Resources::PathOf(overview->difficultyIcon->sprite.get()), "ui/challenge_difficulty_brutal");
    EXPECT_EQ(Caption(*overview->startButton), "Start");
    ExpectReadable(engine, overview->GetEntity());
    ExpectScreen(engine, "desktop_challenge_overview_1280x720.png");
}

/// A co-operative quick match from the mode screens: the lobby searching for a partner at the lobby service on
/// 127.0.0.1, the search's running time counted in the game's frames, and Cancel back to the mode screen.
TEST_F(DesktopMenuScreensWindowTest, TheCoOpQuickMatchsLobbyShowsItsSearchAndItsRunningTime)
{
    std::unique_ptr<platform::LobbyService> service
        = platform::LobbyService::Listen({ "127.0.0.1", 0 }, platform::LobbyService::Caps {}, nullptr);
    ASSERT_TRUE(service);
    eng::Engine engine(*backend);
    DoRUV3d* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    // A player who has played a match before, their animal and the name made from their lobby id fixed.
    App::sharedSettings().hasPlayedMultiplayer = true;
    App::sharedSettings().multiplayerAnimal = 5;
    App::sharedSettings().storeUserId = platform::MakeStoreId(platform::StoreIdKind::User, 4242);
    MultiplayerMenuSession* menus = engine.GetScenes().FindOfType<MultiplayerMenuSession>();
    ASSERT_NE(menus, nullptr);
    menus->serviceAddress = "127.0.0.1:" + std::to_string(service->port());
    const auto until = [&](const std::function<bool()>& done, int frames) {
        return TickUntil(
            engine,
            [&] {
                service->Poll(0);
                return done();
            },
            frames);
    };
    auto* modes = ClickTo<MPGameModeSelect>(engine, *engine.GetScenes().FindOfType<MenuHome3d>()->multiplayerButton);
    ASSERT_NE(modes, nullptr);
    auto* selected = ClickTo<MPSelectedMode>(engine, *modes->coopButton);
    ASSERT_NE(selected, nullptr);
    ASSERT_TRUE(until([&] { return menus->session() && menus->session()->transport().initialized(); }, 600));
    auto* setup = ClickTo<MPGameSetup>(engine, *selected->quickMatchButton);
    ASSERT_NE(setup, nullptr);
    LobbySession& session = *menus->session();
    // No lobby to join: the search hosts one of its own and waits there for a partner.
    ASSERT_TRUE(until([&] { return session.lobby().currentLobbyID() != 0; }, 600));
    EXPECT_EQ(session.transport().connectedPlayers().size(), 1u);
    ASSERT_TRUE(until([&] { return setup->searchTimeText->Text() == "00:01"; }, 120));
    // The running time follows the game's frames: a moment the machine stalls for adds nothing to it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    until([] { return false; }, 59);
    EXPECT_EQ(setup->searchTimeText->Text(), "00:01");
    until([] { return false; }, 1);
    EXPECT_EQ(setup->searchTimeText->Text(), "00:02");
    EXPECT_EQ(setup->header->GetEntity().ActiveInHierarchy(), false) << "no campaign between these two";
    EXPECT_TRUE(setup->cancelButton->GetEntity().ActiveInHierarchy());
    EXPECT_FALSE(setup->mainMenuButton->GetEntity().ActiveInHierarchy());
    EXPECT_FALSE(setup->inviteButton->GetEntity().ActiveInHierarchy()) << "a quick match invites no one";
    EXPECT_TRUE(Shows(setup->GetEntity(), "Waiting for the other player..."));
    EXPECT_TRUE(Shows(root->GetEntity(), "Searching for player...")) << "the top panel's place of the partner";
    EXPECT_EQ(setup->matchRuleText->Text().rfind("The game never pauses", 0), 0u) << setup->matchRuleText->Text();
    ExpectReadable(engine, setup->GetEntity());
    ExpectScreen(engine, "desktop_quick_match_coop_1280x720.png");
    Click(engine, *setup->cancelButton);
    ASSERT_TRUE(
        until([&] { return root->Top() == static_cast<MenuScreen*>(selected) && root->animations.empty(); }, 240))
        << "Cancel leaves the search for the mode screen";
}

} // namespace
} // namespace korvun::game
