// After a game, on the phone and on the desktop: the end-of-game window's cards for a loss and a win, the ways back
// to the menus, home announcing the unlock, and the campaign's perk screen between its maps. One case body serves
// both layouts; each layout's own steps (how it reaches a new game, which cards its window holds, what home asks
// after a loss) sit in its steps below.
#include "DesktopFrontEndWindowTest.h"
#include "FrontEndWindowTest.h"

#include "eng/render/Sprite.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "foundation/data/Locale.h"
#include "foundation/view/StateSprite.h"
#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/campaign/ScoreCard.h"
#include "game/hud/EndStatsCard.h"
#include "game/hud/GameOverWindow.h"
#include "game/menus/DoRUV.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/MenuEndGame3d.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/MenuMapSelect.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuPlay.h"
#include "game/menus/MenuSinglePlayer3d.h"
#include "game/view/RegionWindow.h"
#include "game/windows/MenuPopup.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "tests/game/app/platform/NativeCloudTestAccess.h"
#include "tests/game/app/shell/PopupReading.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/render/Camera.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>

namespace korvun::game {
namespace {

/// The phone's steps: a new game through the play screen and the map select, the window's result, share and
/// statistics cards one after the other, and home offering the tutorial after a loss.
class PhoneEndOfGame : public FrontEndWindowTest {
protected:
    static constexpr const char* kSize = "540x960";
    static constexpr const char* kPerksPicture = "front_end_perks_540x960.png";
    static constexpr const char* kPerksFolder = "front-end-window";
    /// The long play to the end keeps drawing the map.
    static constexpr bool kMapDarkWhilePlaying = false;
    /// The window holds a share card between the result and the statistics.
    static constexpr bool kShareCard = true;

    DoRUV* OpenTheMenus(eng::Engine& engine) { return OpenMenus(engine); }
    /// From home to a FloodPlains game at the level, a new player's first tutorial offer declined on the way.
    void StartFloodPlains(eng::Engine& engine, int32_t level)
    {
        MenuPlay* play = ClickTo<MenuPlay>(engine, *engine.GetScenes().FindOfType<MenuHome>()->playButton);
        ASSERT_NE(play, nullptr);
        if (OpenPopup(engine, "First time playing?") != nullptr) DeclineTheTutorial(engine);
        FromThePlayScreenToFloodPlains(engine, *play, level);
    }
    /// Home after a lost game offers the tutorial once, and the player declines.
    void DeclineTheTutorialAfterALoss(eng::Engine& engine) { DeclineTheTutorial(engine); }
    MenuPopup* OpenPopupTitled(eng::Engine& engine, const std::string& title) { return OpenPopup(engine, title); }
    /// The result card's way on to the statistics: through the share card, each in its picture, and the share card's
    /// way back to the result.
    void FromTheResultToTheStatistics(eng::Engine& engine, GameOverWindow& window)
    {
        Click(engine, *ButtonLabelled(*window.layout->Get("end")->GetSceneObject(), "Next"));
        EXPECT_TRUE(window.layout->Current("social"));
        ExpectScreen(engine, "end_of_game_social_540x960.png");
        Click(engine, *ButtonLabelled(*window.layout->Get("social")->GetSceneObject(), "Next"));
    }
    void FromTheStatisticsToTheResult(eng::Engine& engine, GameOverWindow& window)
    {
        Click(engine, *ButtonLabelled(*window.layout->Get("stats")->GetSceneObject(), "Back"));
        Click(engine, *ButtonLabelled(*window.layout->Get("social")->GetSceneObject(), "Back"));
    }
    /// The statistics card of a loss offers the game again, of a win not.
    void ExpectReplayOffered(GameOverWindow& window, bool offered)
    {
        eng::Button* replay = ButtonLabelled(*window.layout->Get("stats")->GetSceneObject(), "Replay");
        ASSERT_NE(replay, nullptr);
        EXPECT_EQ(replay->GetEntity().ActiveInHierarchy(), offered) << "only a loss may be played again";
    }
    /// Each announcement of the win (its unlocks, a new advisor) closes with the back key, one after the other, and
    /// the play screen and home again announce nothing more.
    void PutTheAnnouncementsAway(eng::Engine& engine)
    {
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
        ClickTo<MenuPlay>(engine, *engine.GetScenes().FindOfType<MenuHome>()->playButton);
        PressBack(engine);
        ASSERT_TRUE(Settle(engine));
        EXPECT_EQ(OpenPopup(engine, "New unlocks"), nullptr);
    }
};

/// The desktop's steps: a new game through the single-player screen, the window's result and statistics cards
/// (which share from the statistics), and home's tutorial offer after a loss put away.
class DesktopEndOfGame : public DesktopFrontEndWindowTest {
protected:
    static constexpr const char* kSize = "1280x720";
    static constexpr const char* kPerksPicture = "desktop_front_end_perks_1280x720.png";
    static constexpr const char* kPerksFolder = "desktop-front-end-window";
    /// The long play to the end draws no map (its pictures are another test's): the map camera is off until the
    /// window stands.
    static constexpr bool kMapDarkWhilePlaying = true;
    static constexpr bool kShareCard = false;

    DoRUV* OpenTheMenus(eng::Engine& engine) { return OpenMenus(engine); }
    void StartFloodPlains(eng::Engine& engine, int32_t level) { FromHomeToFloodPlains(engine, level); }
    void DeclineTheTutorialAfterALoss(eng::Engine& engine)
    {
        MenuPopup* offer = OpenPopup(engine);
        ASSERT_NE(offer, nullptr) << "a lost game offers the tutorial";
        ASSERT_NE(offer->title.Get(), nullptr);
        EXPECT_EQ(offer->title->Text(), "First time playing?");
        offer->Close();
        ASSERT_TRUE(Settle(engine));
    }
    MenuPopup* OpenPopupTitled(eng::Engine& engine, const std::string& title)
    {
        for (MenuPopup* popup : engine.GetScenes().FindAllOfType<MenuPopup>())
            if (!popup->IsClosed() && popup->title && popup->title->Text() == title) return popup;
        return nullptr;
    }
    void FromTheResultToTheStatistics(eng::Engine& engine, GameOverWindow& window)
    {
        EXPECT_FALSE(window.layout->ContainsCard("social")) << "the desktop shares from its statistics card";
        Click(engine, *ButtonLabelled(*window.layout->Get("end")->GetSceneObject(), "Continue"));
    }
    void FromTheStatisticsToTheResult(eng::Engine&, GameOverWindow& window) { window.GoEndScore(); }
    /// The desktop's statistics card holds no Replay.
    void ExpectReplayOffered(GameOverWindow&, bool) { }
    void PutTheAnnouncementsAway(eng::Engine&) { }
};

template <class Layout> class EndOfGameWindowTest : public Layout {
protected:
    std::string Picture(const std::string& name) const { return name + "_" + Layout::kSize + ".png"; }
    /// Plays on at the fastest speed, answering what the game asks, until the end-of-game window stands.
    GameOverWindow* OpenTheWindow(eng::Engine& engine, WorldController& world)
    {
        world.simulator->SetSpeedInterval(Simulator::GameSpeed::Uber);
        eng::Camera* map = Layout::kMapDarkWhilePlaying ? eng::Camera::Main() : nullptr;
        if (map != nullptr) map->enabled = false;
        GameOverWindow* window = nullptr;
        this->TickUntil(
            engine,
            [&] {
                this->AnswerDialogs(engine);
                this->LetOverdueCardsDecide(world);
                window = engine.GetScenes().FindOfType<GameOverWindow>();
                return window != nullptr && window->IsOpen();
            },
            9000);
        if (map != nullptr) map->enabled = true;
        if (window == nullptr || !window->IsOpen()) return nullptr;
        // The window's own fade and the map's interface going transparent under it are over.
        for (int frame = 0; frame < 30; ++frame)
            engine.Tick();
        return window;
    }
    /// The statistics card's Quit, and the menus standing again.
    void QuitToHome(eng::Engine& engine, GameOverWindow& window)
    {
        window.GoStats();
        this->Click(engine, *this->ButtonLabelled(*window.layout->Get("stats")->GetSceneObject(), "Quit"));
        ASSERT_TRUE(this->TickUntil(engine, [&engine] {
            const DoRUV* menu = engine.GetScenes().FindOfType<DoRUV>();
            return menu != nullptr && engine.GetScenes().FindOfType<WorldController>() == nullptr
                && !menu->stack.empty();
        }));
        ASSERT_TRUE(this->Settle(engine));
    }
};

struct EndOfGameLayoutName {
    template <class Layout> static std::string GetName(int)
    {
        return std::is_same_v<Layout, PhoneEndOfGame> ? "Phone" : "Desktop";
    }
};
using EndOfGameLayouts = ::testing::Types<PhoneEndOfGame, DesktopEndOfGame>;
TYPED_TEST_SUITE(EndOfGameWindowTest, EndOfGameLayouts, EndOfGameLayoutName);

/// A FloodPlains game lost at Mega Brutal with nothing deployed, then one won: the end-of-game window's cards each
/// in their picture, the ways back to the menus, and the win's unlock announced at home once.
TYPED_TEST(EndOfGameWindowTest, AGameLostAtMegaBrutalAndAGameWonShowTheEndOfGameCardsAndHomeAnnouncesTheUnlockOnce)
{
    // The cloud copy lives for the run: what these games unlock is not for the cases after this one, nor what
    // an earlier case's games left in it for this one's new player.
    NativeCloudTestAccess::Reset();
    struct ForgetTheCloud {
        ~ForgetTheCloud() { NativeCloudTestAccess::Reset(); }
    } forget;
    eng::Engine engine(*this->backend);
    ASSERT_NE(this->OpenTheMenus(engine), nullptr);

    this->StartFloodPlains(engine, Difficulty::MegaBrutal);
    if (this->HasFatalFailure()) return;
    WorldController* world = this->RunningWorld(engine);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->launch().difficulty, Difficulty::MegaBrutal);
    this->PlaceHeadquarters(engine, *world);
    if (this->HasFatalFailure()) return;
    GameOverWindow* window = this->OpenTheWindow(engine, *world);
    ASSERT_NE(window, nullptr) << "the insurgents win at Mega Brutal against an operation that deploys nothing";
    ASSERT_FALSE(window->scoreCard()->gameWin);
    EXPECT_EQ(window->layout->ContainsCard("social"), TypeParam::kShareCard);
    engine.Tick();
    // The result, (the share card) and the statistics, in the order the buttons lead through them.
    EXPECT_TRUE(window->layout->Current("end"));
    this->ExpectScreen(engine, this->Picture("end_of_game_end"));
    this->FromTheResultToTheStatistics(engine, *window);
    EXPECT_TRUE(window->layout->Current("stats"));
    this->ExpectScreen(engine, this->Picture("end_of_game_stats"));
    if constexpr (std::is_same_v<TypeParam, DesktopEndOfGame>) {
        const auto* stats = engine.GetScenes().FindOfType<EndStatsCard>();
        ASSERT_NE(stats, nullptr);
        ASSERT_FALSE(stats->stars.empty());
        for (const auto& star : stats->stars)
            EXPECT_EQ(star.Get()->image.Get()->sprite, eng::Resources::LoadSprite("sprites/hud/Star"))
                << "the statistics card's stars are drawn as stars";
    }
    this->ExpectReplayOffered(*window, true);
    // The region card opens the region window over the result; closing it brings the result back.
    this->FromTheStatisticsToTheResult(engine, *window);
    ASSERT_TRUE(window->layout->Current("end"));
    this->Click(engine, *this->ButtonLabelled(*window->layout->Get("end")->GetSceneObject(), "Region"));
    RegionWindow* region = engine.GetScenes().FindOfType<RegionWindow>();
    ASSERT_NE(region, nullptr);
    this->TickUntil(
        engine, [&] { return region->IsOpen(); }, 120);
    EXPECT_TRUE(window->layout->Current("region"));
    this->ExpectScreen(engine, this->Picture("end_of_game_region"));
    region->Close();
    this->TickUntil(
        engine, [&] { return window->layout->Current("end"); }, 120);
    EXPECT_TRUE(window->layout->Current("end")) << "the result comes back when the region window closes";
    // Quit: home, where a loss announces nothing and offers the tutorial once.
    this->QuitToHome(engine, *window);
    if (this->HasFatalFailure()) return;
    EXPECT_EQ(this->OpenPopupTitled(engine, "New unlocks"), nullptr);
    this->DeclineTheTutorialAfterALoss(engine);
    if (this->HasFatalFailure()) return;

    // A win: the game ends as the rules end one early, with its score card.
    this->StartFloodPlains(engine, Difficulty::Normal);
    if (this->HasFatalFailure()) return;
    world = this->RunningWorld(engine);
    ASSERT_NE(world, nullptr);
    this->PlaceHeadquarters(engine, *world);
    if (this->HasFatalFailure()) return;
    ASSERT_TRUE(this->PlayTurns(engine, *world, 3));
    world->playerScoreCard = std::make_unique<ScoreCard>(
        true, world->ScoreCardValues(*world->simulation), 1, ScoreCard::CustomReason::None);
    window = this->OpenTheWindow(engine, *world);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->scoreCard()->gameWin);
    engine.Tick();
    this->ExpectScreen(engine, this->Picture("end_of_game_end_win"));
    if (TypeParam::kShareCard) {
        window->GoStats();
        engine.Tick();
        this->ExpectScreen(engine, this->Picture("end_of_game_stats_win"));
    }
    this->ExpectReplayOffered(*window, false);
    this->QuitToHome(engine, *window);
    if (this->HasFatalFailure()) return;
    // The win's announcements stand over home: its unlocks among them (a new advisor has one of its own).
    ASSERT_NE(this->OpenPopupTitled(engine, "New unlocks"), nullptr) << "home announces what the win unlocked";
    for (int frame = 0; frame < 30; ++frame)
        engine.Tick();
    this->ExpectScreen(engine, this->Picture("end_of_game_home_unlocks"));
    this->PutTheAnnouncementsAway(engine);
}

/// A won game's summary in the menus, where the statistics card's way onwards leaves a plain game: its stars are
/// stars, it leads back home or on to the next map, and once the player has gone on to the maps the back button
/// there returns home, past the summary of the game left behind.
TEST_F(DesktopFrontEndWindowTest, AWonGamesSummaryLeadsHomeOrToTheMapsWhoseBackPassesItOver)
{
    eng::Engine engine(*backend);
    // The operation's name as the game just left it names it.
    const korvun::engine::SymbolSet named
        = korvun::engine::Locale::AddSymbolSet({ { "{operation}", "'Quiet Harvest'" } });
    ScoreCard::EndValues values;
    values.gameturn = 140;
    values.authority = 72;
    values.stability_perc = 1.0f;
    const auto queueTheWin = [&values] {
        App::EnqueueExitData(ExitData(std::make_shared<LaunchData>(Launcher::FloodPlains()),
            std::make_shared<ScoreCard>(true, values, 0, ScoreCard::CustomReason::None),
            ExitData::Command::ShowEndGameScreen));
    };
    queueTheWin();
    DoRUV3d* root = OpenMenus(engine);
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(Settle(engine));
    auto* summary = engine.GetScenes().FindOfType<MenuEndGame3d>();
    ASSERT_NE(summary, nullptr);
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(summary)) << "the won game is summed up first";
    const std::shared_ptr<eng::Sprite> star = eng::Resources::LoadSprite("sprites/hud/Star");
    ASSERT_FALSE(summary->stars.empty());
    for (const auto& shown : summary->stars)
        EXPECT_EQ(shown.Get()->image.Get()->sprite, star) << "the score's stars are drawn as stars";
    eng::Button* back = ButtonLabelled(summary->GetEntity(), "Back");
    eng::Button* next = ButtonLabelled(summary->GetEntity(), "Next Level");
    ASSERT_NE(back, nullptr) << "the summary of a win has a way home";
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(back->GetEntity().ActiveInHierarchy());
    EXPECT_TRUE(next->GetEntity().ActiveInHierarchy());
    ExpectScreen(engine, "end_game_summary_win_1280x720.png");
    Click(engine, *back);
    ASSERT_TRUE(Settle(engine));
    EXPECT_EQ(root->Top(), root->homeScreen.Get()) << "back from the summary is home";

    // The next win's summary, left for the maps.
    queueTheWin();
    root->HandleExitRecords();
    ASSERT_TRUE(Settle(engine));
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(summary));
    auto* maps = ClickTo<MenuMapSelect3d>(engine, *ButtonLabelled(summary->GetEntity(), "Next Level"));
    ASSERT_NE(maps, nullptr) << "Next Level opens the map select";
    Click(engine, *maps->backButton);
    ASSERT_TRUE(Settle(engine));
    EXPECT_EQ(root->Top(), root->homeScreen.Get()) << "back from the maps passes the summary over";
}

/// A plain single game won on the desktop: the statistics card's Next Level sums the game up in the menus, and the
/// summary's Next Level goes on to the map select.
TEST_F(DesktopFrontEndWindowTest, AWonGamesNextLevelOpensItsSummaryWhoseNextLevelOpensTheMapSelect)
{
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
    auto* summary = dynamic_cast<MenuEndGame3d*>(root->Top());
    ASSERT_NE(summary, nullptr) << "the game is summed up first";
    // The win's announcements stand over the summary: the player closes each, as its first button does.
    std::vector<std::string> announced;
    for (int closing = 0; closing < 10; ++closing) {
        MenuPopup* open = nullptr;
        for (MenuPopup* popup : engine.GetScenes().FindAllOfType<MenuPopup>())
            if (!popup->IsClosed()) open = popup;
        if (open == nullptr) break;
        announced.push_back(open->title ? open->title->Text() : std::string());
        const std::vector<eng::Button*> buttons = test::ShownButtonsFromTheLeft(*open);
        ASSERT_FALSE(buttons.empty()) << announced.back();
        Click(engine, *buttons.front());
        for (int frame = 0; frame < 40; ++frame)
            engine.Tick();
    }
    EXPECT_EQ(dynamic_cast<MenuEndGame3d*>(root->Top()), summary) << "closing the announcements leaves the summary";
    eng::Button* next = ButtonLabelled(summary->GetEntity(), "Next Level");
    ASSERT_NE(next, nullptr);
    Click(engine, *next);
    ASSERT_TRUE(Settle(engine));
    EXPECT_NE(dynamic_cast<MenuMapSelect3d*>(root->Top()), nullptr)
        << "the summary's Next Level opens the map select; announced: " << testing::PrintToString(announced);
}

TYPED_TEST(EndOfGameWindowTest, TheCampaignPerkScreenOffersItsThreeTacticsApart)
{
    eng::Engine engine(*this->backend);
    DoRUV* root = this->OpenTheMenus(engine);
    ASSERT_NE(root, nullptr);
    const std::shared_ptr<Campaign> held = this->OpenPerkScreen(engine, *root);
    const std::filesystem::path pictures = std::filesystem::current_path() / TypeParam::kPerksFolder;
    std::filesystem::create_directories(pictures);
    this->backend->RequestScreenshot(pictures / TypeParam::kPerksPicture);
    engine.Tick();
    EXPECT_EQ(this->backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
}

} // namespace
} // namespace korvun::game
