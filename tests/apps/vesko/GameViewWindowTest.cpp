#include "LevelView.h"
#include "LevelWindowSteps.h"
#include "ScreenshotComparison.h"

#include "game/app/shell/VeskoFoundationServices.h"
#include "game/events/BaseGameDecisions.h"
#include "game/events/WorldDecisions.h"
#include "game/hud/DecisionOutcome.h"
#include "game/hud/DecisionWindow.h"
#include "game/hud/GameDecisionButton.h"
#include "game/tokens/Bubble.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/BottomBar.h"
#include "game/view/Clock.h"
#include "game/view/EventPopup.h"
#include "game/view/GameView.h"
#include "game/view/NewsConsole.h"
#include "game/view/NewsPage.h"
#include "game/view/NoIntelConsole.h"
#include "game/view/YesIntelConsole.h"
#include "game/view/ZoneOverview.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Scenes.h"
#include "eng/render/Camera.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"
#include "foundation/core/Rand.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"
#include "tests/game/view/window/GameWindowFixture.h"
#include "tests/support/ScopedFoundationServices.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

namespace korvun::game {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

/// FloodPlains in the phone window, with the game's own screen over it.
class GameViewWindowTest : public test::LevelWindowSteps<kWidth, kHeight> {
protected:
    /// The centre of a button of the screen, in window pixels from the bottom left.
    eng::Vector2 CentreOf(const eng::Image* button) const
    {
        const std::array<eng::Vector3, 4> corners = button->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
        return { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
    }

    /// The event popup when it shows a dialog; none otherwise.
    static EventPopup* ShownDialog(eng::Engine& engine)
    {
        EventPopup* popup = engine.GetScenes().FindOfType<EventPopup>();
        return popup != nullptr && popup->current() != nullptr ? popup : nullptr;
    }
    /// Answers every event dialog the game shows, one after the other, with its button; answers how many.
    int AnswerDialogs(eng::Engine& engine)
    {
        int answered = 0;
        for (int frame = 0; frame < 400; ++frame) {
            EventPopup* dialog = ShownDialog(engine);
            if (dialog == nullptr) {
                WorldController* world = engine.GetScenes().FindOfType<WorldController>();
                if (world == nullptr || world->dialogs.empty()) break;
                Frame(engine);
                continue;
            }
            for (int wait = 0; wait < 20; ++wait)
                Frame(engine);
            const std::string shown = dialog->current() != nullptr ? dialog->current()->title : std::string();
            const eng::Button* ok = dialog->popup.Get()->GetEntity().GetInChildren<eng::Button>();
            const std::array<eng::Vector3, 4> corners = ok->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
            Click(engine, { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
            for (int wait = 0; wait < 30 && dialog->current() != nullptr && dialog->current()->title == shown; ++wait)
                Frame(engine);
            ++answered;
        }
        return answered;
    }
    /// Takes a screenshot of the window and compares it with its reference.
    void Screenshot(eng::Engine& engine, const std::string& name)
    {
        const std::filesystem::path output = std::filesystem::current_path() / "game-view-window";
        std::filesystem::create_directories(output);
        std::filesystem::remove(output / name);
        backend->RequestScreenshot(output / name);
        Frame(engine);
        ASSERT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
        const eng::test::ReferenceCheck check = eng::test::CheckAgainstReference(output / name, name);
        EXPECT_TRUE(check.failure.empty()) << check.failure;
    }

    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
};

TEST_F(GameViewWindowTest, ThePlayerPlacesTheHeadquartersRunsTimeAtTwoSpeedsAndPausesWithTheKey)
{
    eng::Engine engine(*backend);
    ASSERT_FALSE(view.Open(engine, std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "levels" / "FloodPlains2d.json",
        std::nullopt, Layout::Phone));
    for (int frame = 0; frame < 10 && eng::Camera::Main() == nullptr; ++frame)
        Frame(engine);
    Frame(engine);
    WorldController* world = engine.GetScenes().FindOfType<WorldController>();
    ASSERT_NE(world, nullptr);
    GameView* screen = engine.GetScenes().FindOfType<GameView>();
    ASSERT_NE(screen, nullptr) << "the game screen stands over the map";
    Clock* clock = screen->clock.Get();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(screen->look, GameView::Look::PreHq);
    for (int frame = 0; frame < 600 && ShownDialog(engine) == nullptr; ++frame)
        Frame(engine);
    ASSERT_NE(ShownDialog(engine), nullptr) << "the game greets the player";
    for (int frame = 0; frame < 30; ++frame)
        Frame(engine);
    Screenshot(engine, "welcome_dialog_540x960.png");
    EXPECT_GE(AnswerDialogs(engine), 1);

    ZoneController* zone = world->zones.front();
    const eng::Rect box = zone->polygon.absBounds();
    ClickOnMap(engine, { box.x + box.width / 2, box.y + box.height / 2 });
    ASSERT_EQ(world->tokens->GetTokens<Bubble>().size(), 1u);
    ClickOnMap(engine, world->tokens->GetTokens<Bubble>().front()->position());
    Frame(engine);
    ASSERT_TRUE(world->nexusPlaced);
    AnswerDialogs(engine);
    EXPECT_EQ(screen->look, GameView::Look::Show);

    // Two speeds from the buttons, each run for a while; the scripted events' dialogs that come up on the way
    // hold the clock until they are answered.
    const auto run = [&](const eng::Image* button) {
        Click(engine, CentreOf(button));
        for (int frame = 0; frame < 30; ++frame)
            Frame(engine);
        AnswerDialogs(engine);
        Frame(engine);
    };
    run(clock->playBackground.Get());
    EXPECT_EQ(world->simulator->GetGameSpeed(), Simulator::GameSpeed::Play);
    run(clock->fastBackground.Get());
    EXPECT_EQ(world->simulator->GetGameSpeed(), Simulator::GameSpeed::Fast);
    EXPECT_EQ(clock->LookOf("fast"), "on");

    eng::test::Key(SDL_KEYDOWN, SDLK_SPACE);
    Frame(engine);
    eng::test::Key(SDL_KEYUP, SDLK_SPACE);
    Frame(engine);
    EXPECT_EQ(world->simulator->GetGameSpeed(), Simulator::GameSpeed::Pause) << "the pause key";
    for (int frame = 0; frame < 4; ++frame)
        Frame(engine);

    const std::filesystem::path output = std::filesystem::current_path() / "game-view-window";
    std::filesystem::create_directories(output);
    const std::string name = "game_view_paused_540x960.png";
    std::filesystem::remove(output / name);
    backend->RequestScreenshot(output / name);
    Frame(engine);
    ASSERT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    const eng::test::ReferenceCheck check = eng::test::CheckAgainstReference(output / name, name);
    EXPECT_TRUE(check.failure.empty()) << check.failure;
}

TEST_F(GameViewWindowTest, ThePlayerAnswersADecisionCardAndReadsItsOutcomeInTheDecisionWindow)
{
    eng::Engine engine(*backend);
    ASSERT_FALSE(view.Open(engine, std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "levels" / "FloodPlains2d.json",
        std::nullopt, Layout::Phone));
    for (int frame = 0; frame < 10 && eng::Camera::Main() == nullptr; ++frame)
        Frame(engine);
    Frame(engine);
    WorldController* world = engine.GetScenes().FindOfType<WorldController>();
    ASSERT_NE(world, nullptr);
    GameView* screen = engine.GetScenes().FindOfType<GameView>();
    ASSERT_NE(screen, nullptr);
    AnswerDialogs(engine);
    const eng::Rect box = world->zones.front()->polygon.absBounds();
    ClickOnMap(engine, { box.x + box.width / 2, box.y + box.height / 2 });
    ASSERT_EQ(world->tokens->GetTokens<Bubble>().size(), 1u);
    ClickOnMap(engine, world->tokens->GetTokens<Bubble>().front()->position());
    Frame(engine);
    ASSERT_TRUE(world->nexusPlaced);
    AnswerDialogs(engine);

    BaseGameDecisions* decisions = DecisionsOf(*world);
    ASSERT_NE(decisions, nullptr);
    std::shared_ptr<BaseGameDecisions::EngagedDecision> card
        = decisions->ForceDecision("taliban_contact", nullptr, nullptr, {});
    ASSERT_TRUE(card);
    Frame(engine);
    ASSERT_TRUE(card->view && card->view->show) << "the decision window gives the card's marker its way in";
    card->view->show(false, false);
    for (int frame = 0; frame < 30; ++frame)
        Frame(engine);
    auto* window = dynamic_cast<DecisionWindow*>(screen->decisionWindow.Get());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsOpen());
    Screenshot(engine, "decision_window_540x960.png");

    // The second option, pressed and held through its fill.
    GameDecisionButton& delay = *window->buttons[1].Get();
    EXPECT_EQ(delay.title.Get()->Text(), "Delay");
    const std::array<eng::Vector3, 4> corners = delay.rect.Get()->GetWorldCorners();
    Click(engine, { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    for (int frame = 0; frame < 240 && window->outcomes.empty(); ++frame)
        Frame(engine);
    ASSERT_FALSE(window->outcomes.empty()) << "the fill ran to its end and the option was carried out";
    EXPECT_TRUE(decisions->engaged.empty());
    // Until the cloak around the chosen option has faded.
    for (int frame = 0; frame < 60; ++frame)
        Frame(engine);
    Screenshot(engine, "decision_outcome_540x960.png");

    while (!window->outcomes.empty()) {
        DecisionOutcome* top = window->outcomes.back().Get();
        ASSERT_NE(top, nullptr);
        const std::array<eng::Vector3, 4> button = top->button.Get()->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
        const size_t before = window->outcomes.size();
        Click(engine, { (button[0].x + button[2].x) / 2, (button[0].y + button[2].y) / 2 });
        ASSERT_EQ(window->outcomes.size(), before - 1) << "one box closes a click";
    }
    for (int frame = 0; frame < 30; ++frame)
        Frame(engine);
    EXPECT_FALSE(window->IsOpen()) << "the window closes with its last box";

    // The decision's news line on the news page, opened from the ticker the bar shows once no zone is selected.
    world->SetZoneSelected(nullptr, FailReason::None, false);
    for (int frame = 0; frame < 40; ++frame)
        Frame(engine);
    NewsPage* page = screen->newsPage.Get();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->news.empty());
    EXPECT_EQ(page->news.back().title, card->title + " - Contact delayed");
    // An event's dialog that came up meanwhile would take the click, and one about a zone selects it, which puts
    // the zone's console in the ticker's place: the game is paused, the dialogs answered and the zone let go.
    world->simulator->SetSpeedInterval(Simulator::GameSpeed::Pause);
    AnswerDialogs(engine);
    world->SetZoneSelected(nullptr, FailReason::None, false);
    for (int frame = 0; frame < 10; ++frame)
        Frame(engine);
    const std::array<eng::Vector3, 4> ticker
        = screen->newsTicker.Get()->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
    Click(engine, { (ticker[0].x + ticker[2].x) / 2, (ticker[0].y + ticker[2].y) / 2 });
    for (int frame = 0; frame < 40; ++frame)
        Frame(engine);
    ASSERT_TRUE(page->IsOpen()) << "a click on the ticker opens the page";
    Screenshot(engine, "news_page_540x960.png");
}

TEST_F(GameViewWindowTest, ThePlayerOpensTheZoneOverviewOfTheSelectedZoneFromTheBottomBar)
{
    eng::Engine engine(*backend);
    ASSERT_FALSE(view.Open(engine, std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "levels" / "FloodPlains2d.json",
        std::nullopt, Layout::Phone));
    for (int frame = 0; frame < 10 && eng::Camera::Main() == nullptr; ++frame)
        Frame(engine);
    Frame(engine);
    WorldController* world = engine.GetScenes().FindOfType<WorldController>();
    ASSERT_NE(world, nullptr);
    GameView* screen = engine.GetScenes().FindOfType<GameView>();
    ASSERT_NE(screen, nullptr);
    AnswerDialogs(engine);
    ZoneController* zone = world->zones.front();
    const eng::Rect box = zone->polygon.absBounds();
    ClickOnMap(engine, { box.x + box.width / 2, box.y + box.height / 2 });
    ASSERT_EQ(world->tokens->GetTokens<Bubble>().size(), 1u);
    ClickOnMap(engine, world->tokens->GetTokens<Bubble>().front()->position());
    Frame(engine);
    ASSERT_TRUE(world->nexusPlaced);
    AnswerDialogs(engine);

    // Chosen afresh, so the bar shows the intel the headquarters brought. A dialog about a zone selects its zone:
    // the game is paused, so no event comes up meanwhile, and the ones that came already are answered.
    world->simulator->SetSpeedInterval(Simulator::GameSpeed::Pause);
    for (int frame = 0; frame < 20; ++frame)
        Frame(engine);
    AnswerDialogs(engine);
    world->SetZoneSelected(nullptr, FailReason::None, false);
    Frame(engine);
    ClickOnMap(engine, { box.x + box.width / 2, box.y + box.height / 2 });
    for (int frame = 0; frame < 40; ++frame)
        Frame(engine);
    ASSERT_EQ(world->selected, zone) << "a click on the map selects the zone";
    BottomBar* bar = screen->bottomBar.Get();
    ASSERT_NE(bar, nullptr);
    const bool intel = zone->local().full_intel;
    ASSERT_EQ(bar->CurrentCard(), intel ? "yesintel" : "nointel");
    const CenterConsole* console = intel ? static_cast<CenterConsole*>(bar->yesIntelConsole.Get())
                                         : static_cast<CenterConsole*>(bar->noIntelConsole.Get());
    // The console takes clicks once it has faded in.
    for (int frame = 0; frame < 200 && console->Group()->alpha < 1.0f; ++frame)
        Frame(engine);
    auto* overview = dynamic_cast<ZoneOverview*>(screen->zoneOverview.Get());
    ASSERT_NE(overview, nullptr);
    const std::array<eng::Vector3, 4> corners = console->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
    Click(engine, { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    for (int frame = 0; frame < 40; ++frame)
        Frame(engine);
    ASSERT_TRUE(overview->IsOpen()) << "a click on the zone's console opens its overview";
    EXPECT_EQ(overview->currentZone, zone);
    Screenshot(engine, "zone_overview_540x960.png");
}

} // namespace
} // namespace korvun::game
