// After a phone game: the end-of-game window's cards for a loss and a win, the ways back to the menus, home
// announcing the unlock, and the campaign's perk screen between its maps.
#include "FrontEndWindowTest.h"

#include "game/app/progress/UnlockManager.h"
#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/ScoreCard.h"
#include "game/campaign/launch/ChallengeManager.h"
#include "game/hud/CommandOverview.h"
#include "game/hud/CommandWindow.h"
#include "game/hud/GameOverWindow.h"
#include "game/menus/CampaignMapSelect.h"
#include "game/menus/DoRUV.h"
#include "game/menus/InGameInterface.h"
#include "game/menus/MenuCampaignEnd.h"
#include "game/menus/MenuCampaignGauntletOverview.h"
#include "game/menus/MenuChallengeOverview.h"
#include "game/menus/MenuDifficulty.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuMapSelect.h"
#include "game/menus/MenuPartnerSelect.h"
#include "game/menus/MenuPlay.h"
#include "game/menus/PartnerSelectButton.h"
#include "game/menus/PerkPopup.h"
#include "game/view/Clock.h"
#include "game/view/GameView.h"
#include "game/view/RegionWindow.h"
#include "game/windows/MenuPopup.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSaves.h"
#include "tests/game/app/platform/NativeCloudTestAccess.h"
#include <nlohmann/json.hpp>

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace korvun::game {
namespace {

/// A FloodPlains game lost at Mega Brutal with nothing deployed, then one won: the end-of-game window's cards each
/// in their picture, the ways back to the menus, and the win's unlock announced at home once.
TEST_F(FrontEndWindowTest, AGameLostAtMegaBrutalAndAGameWonShowTheEndOfGameCardsAndHomeAnnouncesTheUnlockOnce)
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
        MenuPlay* play = ClickTo<MenuPlay>(engine, *engine.GetScenes().FindOfType<MenuHome>()->playButton);
        ASSERT_NE(play, nullptr);
        if (OpenPopup(engine, "First time playing?") != nullptr) DeclineTheTutorial(engine);
        MenuMapSelect* maps = ClickTo<MenuMapSelect>(engine, *play->playButton);
        ASSERT_NE(maps, nullptr);
        Click(engine, *maps->ButtonFor(Launcher::FloodPlains())->button);
        ASSERT_TRUE(Settle(engine));
        TakeTheDefaults(engine, level);
    };
    const auto openWindow = [&](WorldController& world) -> GameOverWindow* {
        world.simulator->SetSpeedInterval(Simulator::GameSpeed::Uber);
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
        if (window == nullptr || !window->IsOpen()) return nullptr;
        // The window's own fade and the map's interface going transparent under it are over.
        for (int frame = 0; frame < 30; ++frame)
            engine.Tick();
        return window;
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
    ASSERT_FALSE(window->scoreCard()->gameWin);
    engine.Tick();
    // The result, the share card and the statistics, in the order the buttons lead through them.
    EXPECT_TRUE(window->layout->Current("end"));
    ExpectScreen(engine, "end_of_game_end_540x960.png");
    eng::Entity& end = *window->layout->Get("end")->GetSceneObject();
    Click(engine, *ButtonLabelled(end, "Next"));
    EXPECT_TRUE(window->layout->Current("social"));
    ExpectScreen(engine, "end_of_game_social_540x960.png");
    Click(engine, *ButtonLabelled(*window->layout->Get("social")->GetSceneObject(), "Next"));
    EXPECT_TRUE(window->layout->Current("stats"));
    ExpectScreen(engine, "end_of_game_stats_540x960.png");
    eng::Entity& stats = *window->layout->Get("stats")->GetSceneObject();
    EXPECT_NE(ButtonLabelled(stats, "Replay"), nullptr);
    EXPECT_TRUE(ButtonLabelled(stats, "Replay")->GetEntity().ActiveInHierarchy()) << "a loss may be played again";
    // The region card opens the region window over the result; closing it brings the result back.
    Click(engine, *ButtonLabelled(stats, "Back"));
    Click(engine, *ButtonLabelled(*window->layout->Get("social")->GetSceneObject(), "Back"));
    ASSERT_TRUE(window->layout->Current("end"));
    Click(engine, *ButtonLabelled(end, "Region"));
    RegionWindow* region = engine.GetScenes().FindOfType<RegionWindow>();
    ASSERT_NE(region, nullptr);
    TickUntil(
        engine, [&] { return region->IsOpen(); }, 120);
    EXPECT_TRUE(window->layout->Current("region"));
    ExpectScreen(engine, "end_of_game_region_540x960.png");
    region->Close();
    TickUntil(
        engine, [&] { return window->layout->Current("end"); }, 120);
    EXPECT_TRUE(window->layout->Current("end"));
    // Quit: home, where a loss announces nothing and offers the tutorial once.
    window->GoStats();
    Click(engine, *ButtonLabelled(stats, "Quit"));
    ASSERT_TRUE(TickUntil(engine, [&engine] {
        const DoRUV* menu = engine.GetScenes().FindOfType<DoRUV>();
        return menu != nullptr && engine.GetScenes().FindOfType<WorldController>() == nullptr && !menu->stack.empty();
    }));
    ASSERT_TRUE(Settle(engine));
    EXPECT_EQ(OpenPopup(engine, "New unlocks"), nullptr);
    DeclineTheTutorial(engine);
    if (HasFatalFailure()) return;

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
    ASSERT_TRUE(window->scoreCard()->gameWin);
    engine.Tick();
    ExpectScreen(engine, "end_of_game_end_win_540x960.png");
    window->GoStats();
    engine.Tick();
    ExpectScreen(engine, "end_of_game_stats_win_540x960.png");
    EXPECT_FALSE(
        ButtonLabelled(*window->layout->Get("stats")->GetSceneObject(), "Replay")->GetEntity().ActiveInHierarchy());
    Click(engine, *ButtonLabelled(*window->layout->Get("stats")->GetSceneObject(), "Quit"));
    ASSERT_TRUE(TickUntil(engine, [&engine] {
        const DoRUV* menu = engine.GetScenes().FindOfType<DoRUV>();
        return menu != nullptr && engine.GetScenes().FindOfType<WorldController>() == nullptr && !menu->stack.empty();
    }));
    ASSERT_TRUE(Settle(engine));
    MenuPopup* unlocks = OpenPopup(engine, "New unlocks");
    ASSERT_NE(unlocks, nullptr) << "home announces what the win unlocked";
    for (int frame = 0; frame < 30; ++frame)
        engine.Tick();
    ExpectScreen(engine, "end_of_game_home_unlocks_540x960.png");
    // Each announcement of the win (its unlocks, a new advisor) closes with the back key, one after the other.
    const auto anyOpen = [&engine] {
        for (MenuPopup* popup : engine.GetScenes().FindAllOfType<MenuPopup>())
            if (!popup->IsClosed()) return true;
        return false;
    };
    for (int shown = 0; shown < 5 && anyOpen(); ++shown) {
        PressBack(engine);
        ASSERT_TRUE(Settle(engine));
    }
    EXPECT_FALSE(anyOpen());
    // Once only: the play screen and back home again announce nothing more.
    ClickTo<MenuPlay>(engine, *engine.GetScenes().FindOfType<MenuHome>()->playButton);
    PressBack(engine);
    ASSERT_TRUE(Settle(engine));
    EXPECT_EQ(OpenPopup(engine, "New unlocks"), nullptr);
}

TEST_F(FrontEndWindowTest, TheCampaignPerkScreenOffersItsThreeTacticsApart)
{
    eng::Engine engine(*backend);
    DoRUV* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    const std::shared_ptr<Campaign> held = OpenPerkScreen(engine, *root);
    const std::filesystem::path pictures = std::filesystem::current_path() / "front-end-window";
    std::filesystem::create_directories(pictures);
    backend->RequestScreenshot(pictures / "front_end_perks_540x960.png");
    engine.Tick();
    EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
}

} // namespace
} // namespace korvun::game
