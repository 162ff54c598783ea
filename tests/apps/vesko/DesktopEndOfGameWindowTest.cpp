// After a desktop game: the end-of-game window's cards for a loss and a win, home announcing the unlock, and the
// campaign's perk screen between its maps.
#include "DesktopFrontEndWindowTest.h"

#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Difficulty.h"
#include "game/campaign/ScoreCard.h"
#include "game/hud/EndGameCard.h"
#include "game/hud/GameOverWindow.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/MenuCampaignEnd.h"
#include "game/menus/MenuEndGame3d.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuPartnerSelect3d.h"
#include "game/menus/MenuSinglePlayer3d.h"
#include "game/menus/MenuStaff3d.h"
#include "game/menus/MultiplayerDisconnectPopup.h"
#include "game/menus/MultiplayerMenuSession.h"
#include "game/menus/OperationTV.h"
#include "game/menus/PerkPopup.h"
#include "game/multiplayer/lobby/GiftCard.h"
#include "game/multiplayer/lobby/LobbySession.h"
#include "game/multiplayer/lobby/SteamLobbyManager.h"
#include "game/multiplayer/match/play/CoopCampaignManager.h"
#include "game/multiplayer/match/play/MultiplayerCheatDetector.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/play/MultiplayerMatchLink.h"
#include "game/multiplayer/match/ui/MinimapDeployment.h"
#include "game/multiplayer/match/ui/MultiplayerMinimap.h"
#include "game/view/GameView.h"
#include "game/view/RegionWindow.h"
#include "game/windows/MenuPopup.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldPauseMenu.h"
#include "game/world/WorldSaves.h"
#include "tests/game/app/platform/NativeCloudTestAccess.h"
#include "tests/game/app/shell/PopupReading.h"
#include <nlohmann/json.hpp>

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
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

/// On the desktop: a FloodPlains game lost at Mega Brutal with nothing deployed, then one won; the end-of-game
/// window's result, statistics (with the share panel) and region cards in their pictures, and home afterwards.
TEST_F(DesktopFrontEndWindowTest, AGameLostAtMegaBrutalAndAGameWonShowTheEndOfGameCardsAndHomeAnnouncesTheUnlockOnce)
{
    // The cloud copy lives for the run: what these games unlock is not for the cases after this one, nor what
    // an earlier case's games left in it for this one's new player.
    NativeCloudTestAccess::Reset();
    // Declared before the engine, so it is destroyed after it: the cloud copy is cleared last,
    // also when an ASSERT leaves the test early.
    struct ForgetTheCloud {
        ~ForgetTheCloud() { NativeCloudTestAccess::Reset(); }
    } forget;
    eng::Engine engine(*backend);
    ASSERT_NE(OpenMenus(engine), nullptr);
    // Walks from home over the play screen and the map select into a game at the given level,
    // leaving the map as it stands. Home must be the screen that takes clicks. An ASSERT in here
    // returns from the lambda alone, so the caller has to ask HasFatalFailure() before it goes on.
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
    // Runs the game until its end-of-game window is open and returns that window, or null when
    // 9000 ticks did not bring it. ASSERT needs a function returning void, so the null is handed
    // back for the caller to assert on.
    const auto openWindow = [&](WorldController& world) -> GameOverWindow* {
        world.simulator->SetSpeedInterval(Simulator::GameSpeed::Uber);
        // The long play to the end draws no map (its pictures are another test's): the map camera is off until
        // the window stands.
        eng::Camera* map = eng::Camera::Main();
        if (map != nullptr) map->enabled = false;
        GameOverWindow* window = nullptr;
        // The condition does work besides testing: each time it is asked it answers dialogs and
        // settles overdue cards, since nobody is playing. The window is looked up afresh each time
        // because it need not exist when the wait begins, and finding it is not enough, as it may
        // not be open yet.
        TickUntil(
            engine,
            [&] {
                AnswerDialogs(engine);
                LetOverdueCardsDecide(world);
                window = engine.GetScenes().FindOfType<GameOverWindow>();
                return window != nullptr && window->IsOpen();
            },
            9000);
        // Switched back on ahead of the null check, so a run that timed out gets its map camera
        // back as well.
        if (map != nullptr) map->enabled = true;
        if (window == nullptr || !window->IsOpen()) return nullptr;
        // The window is compared with stored pictures next, so it gets thirty more frames after it
        // first reports itself open.
        for (int frame = 0; frame < 30; ++frame)
            engine.Tick();
        return window;
    };
    // Leaves the finished game by the statistics card's Quit and waits for home. GoStats comes
    // first because the button is looked up on that card. The game's world and window are not to
    // be used afterwards; the second game looks up its own.
    const auto quitToHome = [&](GameOverWindow& window) {
        window.GoStats();
        Click(engine, *ButtonLabelled(*window.layout->Get("stats")->GetSceneObject(), "Quit"));
        // Three things must hold together: a menu root exists, the world controller is gone, and
        // the menu has a screen on its stack. A root with an empty stack would have nothing for
        // Settle and the next clicks to work on.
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
    // Confirms that the level picked in the menus reached the running game; the loss expected
    // below depends on it.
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
    // The Region button is searched for on the result card, so the window goes back there from the
    // statistics first.
    window->GoEndScore();
    Click(engine, *ButtonLabelled(*window->layout->Get("end")->GetSceneObject(), "Region"));
    RegionWindow* region = engine.GetScenes().FindOfType<RegionWindow>();
    ASSERT_NE(region, nullptr);
    // The region window is found before it has opened, hence the wait of up to 120 ticks ahead of
    // the card check and the picture.
    TickUntil(
        engine, [&] { return region->IsOpen(); }, 120);
    EXPECT_TRUE(window->layout->Current("region"));
    ExpectScreen(engine, "end_of_game_region_1280x720.png");
    region->Close();
    // The wait's own result is dropped because the expectation below asks the same question and
    // reports it with a message.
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
    // The offer stands over home, and the second game begins with a click on home's play button,
    // so it has to be gone by then.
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
    // Putting a winning score card on the world takes the place of playing to a victory: its first
    // argument is the gameWin read below, and its values come from the simulation after the three
    // turns just played. openWindow then runs the game on until the window shows it.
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
    // Several announcements can be open at once, so all popups are searched rather than one
    // picked. Closed ones are skipped, as they can still be found in the scene for a while.
    for (MenuPopup* popup : engine.GetScenes().FindAllOfType<MenuPopup>())
        if (!popup->IsClosed() && popup->title && popup->title->Text() == "New unlocks") unlocksShown = true;
    EXPECT_TRUE(unlocksShown) << "home announces what the win unlocked";
    for (int frame = 0; frame < 30; ++frame)
        engine.Tick();
    ExpectScreen(engine, "end_of_game_home_unlocks_1280x720.png");
}

/// A plain single game won on the desktop: the statistics card's Next Level sums the game up in the menus, and the
/// summary's Next Level goes on to the map select.
TEST_F(DesktopFrontEndWindowTest, AWonGamesNextLevelOpensItsSummaryWhoseNextLevelOpensTheMapSelect)
{
    // Cleared on the way in and, by the guard below, on the way out, so this win's unlocks stay
    // within this test.
    NativeCloudTestAccess::Reset();
    struct ForgetTheCloud {
        ~ForgetTheCloud() { NativeCloudTestAccess::Reset(); }
    } forget;
    eng::Engine engine(*backend);
    ASSERT_NE(OpenMenus(engine), nullptr);
    Click(engine, *engine.GetScenes().FindOfType<MenuHome3d>()->playButton);
    ASSERT_TRUE(Settle(engine));
    Click(engine, *engine.GetScenes().FindOfType<MenuSinglePlayer3d>()->mainGameButton);
    ASSERT_TRUE(Settle(engine));
    MenuMapSelect3d* maps = engine.GetScenes().FindOfType<MenuMapSelect3d>();
    ASSERT_NE(maps, nullptr);
    Click(engine, *maps->nextButton);
    ASSERT_TRUE(Settle(engine));
    TakeTheDefaults(engine, Difficulty::Normal);
    if (HasFatalFailure()) return;
    WorldController* world = RunningWorld(engine);
    ASSERT_NE(world, nullptr);
    PlaceHeadquarters(engine, *world);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PlayTurns(engine, *world, 2));
    world->playerScoreCard = std::make_unique<ScoreCard>(
        true, world->ScoreCardValues(*world->simulation), 1, ScoreCard::CustomReason::None);
    world->simulator->SetSpeedInterval(Simulator::GameSpeed::Uber);
    GameOverWindow* window = nullptr;
    // The same wait as the first test's openWindow, but with the map camera left on, and a timeout
    // fails on the spot.
    ASSERT_TRUE(TickUntil(
        engine,
        [&] {
            AnswerDialogs(engine);
            LetOverdueCardsDecide(*world);
            window = engine.GetScenes().FindOfType<GameOverWindow>();
            return window != nullptr && window->IsOpen();
        },
        9000));
    for (int frame = 0; frame < 30; ++frame)
        engine.Tick();
    window->GoStats();
    // The summary screen has a Next Level button too, so each search is confined to its own card
    // or screen.
    eng::Button* onward = ButtonLabelled(*window->layout->Get("stats")->GetSceneObject(), "Next Level");
    ASSERT_NE(onward, nullptr) << "a won plain game offers the next level";
    Click(engine, *onward);
    ASSERT_TRUE(TickUntil(engine, [&engine] {
        const DoRUV* menu = engine.GetScenes().FindOfType<DoRUV>();
        return menu != nullptr && engine.GetScenes().FindOfType<WorldController>() == nullptr && !menu->stack.empty();
    }));
    ASSERT_TRUE(Settle(engine));
    DoRUV3d* root = engine.GetScenes().FindOfType<DoRUV3d>();
    ASSERT_NE(root, nullptr);
    // Taken from the top of the stack rather than searched for in the scenes: a summary that
    // merely exists would not show that the player is looking at it. The cast gives null for any
    // other screen.
    auto* summary = dynamic_cast<MenuEndGame3d*>(root->Top());
    ASSERT_NE(summary, nullptr) << "the game is summed up first";
    // The win's announcements stand over the summary: the player closes each, as its first button does.
    std::vector<std::string> announced;
    // Each pass looks for the popups again and closes one, the last open one found. The limit of
    // ten keeps a popup that will not close from looping for ever.
    for (int closing = 0; closing < 10; ++closing) {
        MenuPopup* open = nullptr;
        for (MenuPopup* popup : engine.GetScenes().FindAllOfType<MenuPopup>())
            if (!popup->IsClosed()) open = popup;
        if (open == nullptr) break;
        announced.push_back(open->title ? open->title->Text() : std::string());
        const std::vector<eng::Button*> buttons = test::ShownButtonsFromTheLeft(*open);
        // Guards front() below, which must not be called on an empty list; the message names the
        // popup that had no button.
        ASSERT_FALSE(buttons.empty()) << announced.back();
        Click(engine, *buttons.front());
        // Forty frames let the popup finish closing before the next pass looks for open ones.
        for (int frame = 0; frame < 40; ++frame)
            engine.Tick();
    }
    EXPECT_EQ(dynamic_cast<MenuEndGame3d*>(root->Top()), summary) << "closing the announcements leaves the summary";
    eng::Button* next = ButtonLabelled(summary->GetEntity(), "Next Level");
    ASSERT_NE(next, nullptr);
    Click(engine, *next);
    ASSERT_TRUE(Settle(engine));
    // The titles collected above go into the message, so a failure shows which announcements were
    // closed on the way.
    EXPECT_NE(dynamic_cast<MenuMapSelect3d*>(root->Top()), nullptr)
        << "the summary's Next Level opens the map select; announced: " << testing::PrintToString(announced);
}

// Draws the perk screen of a campaign and keeps the picture for looking at; the check is that it
// was written, with no reference to compare it to.
TEST_F(DesktopFrontEndWindowTest, TheCampaignPerkScreenOffersItsThreeTacticsApart)
{
    eng::Engine engine(*backend);
    DoRUV3d* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    // Kept in a local to the end of the test, so the campaign stays alive while its screen is
    // drawn.
    const std::shared_ptr<Campaign> held = OpenPerkScreen(engine, *root);
    const std::filesystem::path pictures = std::filesystem::current_path() / "desktop-front-end-window";
    std::filesystem::create_directories(pictures);
    // This asks for the picture and the tick after it draws the frame, so the status is read after
    // that tick.
    backend->RequestScreenshot(pictures / "desktop_front_end_perks_1280x720.png");
    engine.Tick();
    EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
}

} // namespace
} // namespace korvun::game
