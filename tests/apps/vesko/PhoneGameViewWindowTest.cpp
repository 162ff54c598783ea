/*
 * Plays the FloodPlains map in the phone layout by sending mouse and key events to a real engine,
 * then checks the world's state, the windows' state and pictures of the screen. A test opens its
 * game first, places the headquarters if it needs them, and lets frames pass between an input and
 * what it reads, because clicks, fades and dialogs take frames to work through. Event dialogs run
 * across these steps: they hold the clock, take clicks and can select a zone. So the tests answer
 * them, and often pause the game or clear the selection, before a click that must reach the map or
 * the bar. Waits for a condition are capped at a number of frames, and the assertion after them
 * tells a late result from a missing one.
 */
#include "GameViewWindowSteps.h"

#include "customscenarios/ScenarioLoader.h"
#include "foundation/view/StateSprite.h"
#include "game/tokens/Deployment.h"

#include <gtest/gtest.h>

namespace korvun::game {
namespace {

// Follows the opening by hand, step by step, where later tests use a helper that ends with the
// headquarters placed. The look of the screen marks the progress: PreHq until the bubble is
// confirmed, Show afterwards.
TEST_F(GameViewWindowTest, ThePlayerPlacesTheHeadquartersRunsTimeAtTwoSpeedsAndPausesWithTheKey)
{
    eng::Engine engine(*backend);
    // The value Open returns must convert to false for the test to go on, so a true value here
    // means the game did not open.
    ASSERT_FALSE(view.Open(engine, std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "levels" / "FloodPlains2d.json",
        std::nullopt, Layout::Phone));
    // The main camera may take a few frames to exist, and clicks on the map are worked out through
    // it. The loop ends as soon as there is one, after ten frames at most, and one more frame
    // follows before the scene is searched.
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
    // Stops at the first frame that shows a dialog. If 600 frames pass without one, the loop ends
    // just the same, and it is the assertion below that reports it.
    for (int frame = 0; frame < 600 && ShownDialog(engine) == nullptr; ++frame)
        Frame(engine);
    ASSERT_NE(ShownDialog(engine), nullptr) << "the game greets the player";
    // The dialog counts as shown from its first frame; these frames let it settle before it is
    // photographed.
    for (int frame = 0; frame < 30; ++frame)
        Frame(engine);
    Screenshot(engine, "welcome_dialog_540x960.png");
    EXPECT_GE(AnswerDialogs(engine), 1);

    // Placing the headquarters takes two clicks. The first, on the middle of the zone's bounding
    // box, brings up one Bubble token; the second, on that bubble's own position, confirms the
    // place and sets nexusPlaced. The count of one is asserted in between because front() on an
    // empty list is undefined.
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
        // Answered last, with a frame after it, so that the speed read when the lambda returns is
        // the one the button set and not a clock still held by a dialog.
        AnswerDialogs(engine);
        Frame(engine);
    };
    run(clock->playBackground.Get());
    EXPECT_EQ(world->simulator->GetGameSpeed(), Simulator::GameSpeed::Play);
    run(clock->fastBackground.Get());
    EXPECT_EQ(world->simulator->GetGameSpeed(), Simulator::GameSpeed::Fast);
    EXPECT_EQ(clock->LookOf("fast"), "on");

    // Press and release go into separate frames, so the game sees the key held for a frame before
    // it comes up again.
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
    // An old picture of the same name is removed first, so the comparison below cannot pass on a
    // file left by an earlier run.
    std::filesystem::remove(output / name);
    // The request is carried out by the next frame. The status is therefore read after Frame, and
    // the file is compared once it is known to be written.
    backend->RequestScreenshot(output / name);
    Frame(engine);
    ASSERT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    const eng::test::ReferenceCheck check = eng::test::CheckAgainstReference(output / name, name);
    EXPECT_TRUE(check.failure.empty()) << check.failure;
}

TEST_F(GameViewWindowTest, ACardPastItsDeadlineHoldsTheGameAndBringsTheCameraToItsMarkerAndBack)
{
    // Handed over as a callable because the helper supplies the engine. The pair starts with two
    // null pointers, which OpenWithHeadquarters fills through its reference parameters.
    const auto open = [&](eng::Engine& engine) {
        std::pair<WorldController*, GameView*> game;
        OpenWithHeadquarters(engine, game.first, game.second);
        return game;
    };
    PlayCardsPastTheirDeadlines(
        *backend, open, [&](eng::Engine& engine) { return PlayerOf(engine); }, "540x960");
}

TEST_F(GameViewWindowTest, ThePlayerAnswersADecisionCardAndReadsItsOutcomeInTheDecisionWindow)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    // A failed ASSERT inside a helper leaves the helper but not the test that called it. Without
    // this check the test would go on with world and screen possibly still null.
    if (HasFatalFailure()) return;

    BaseGameDecisions* decisions = DecisionsOf(*world);
    ASSERT_NE(decisions, nullptr);
    // The returned pointer is kept to the end of the test: the card leaves the engaged list once
    // it is answered, yet its title is still needed to check the news line.
    std::shared_ptr<BaseGameDecisions::EngagedDecision> card
        = decisions->ForceDecision("taliban_contact", nullptr, nullptr, {});
    ASSERT_TRUE(card);
    Frame(engine);
    ASSERT_TRUE(card->view && card->view->show) << "the decision window gives the card's marker its way in";
    // Calls the marker's way into the window directly, so the test needs no click on the map to
    // open the card.
    card->view->show(false, false);
    for (int frame = 0; frame < 30; ++frame)
        Frame(engine);
    // The cast gives null both when the screen has no decision window and when it holds one of
    // another type, so the one assertion covers the two cases.
    auto* window = dynamic_cast<DecisionWindow*>(screen->decisionWindow.Get());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsOpen());
    Screenshot(engine, "decision_window_540x960.png");

    // The second option, pressed and held through its fill.
    GameDecisionButton& delay = *window->buttons[1].Get();
    EXPECT_EQ(delay.title.Get()->Text(), "Delay");
    // Corners 0 and 2 are the bottom left and the top right, so their midpoint is the centre of
    // the button. With corners at (100, 40) and (300, 100) the click lands at (200, 70).
    const std::array<eng::Vector3, 4> corners = delay.rect.Get()->GetWorldCorners();
    Click(engine, { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    // The option takes effect some frames after the click, when its fill has run out. The first
    // outcome box marks that moment and ends the wait, which is capped at 240 frames.
    for (int frame = 0; frame < 240 && window->outcomes.empty(); ++frame)
        Frame(engine);
    ASSERT_FALSE(window->outcomes.empty()) << "the fill ran to its end and the option was carried out";
    EXPECT_TRUE(decisions->engaged.empty());
    // Until the cloak around the chosen option has faded.
    for (int frame = 0; frame < 60; ++frame)
        Frame(engine);
    Screenshot(engine, "decision_outcome_540x960.png");

    // Closes the boxes from the last one backwards. The size must fall by exactly one at each
    // click, which also keeps the loop finite: a click that closes nothing fails the assertion and
    // leaves the test.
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
    // The newest line is at the back of the list. Its title is the card's title followed by the
    // text that belongs to the chosen option, so it also shows which option was recorded.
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
    ExpectTheNewsPictureFilmed(*page, true);
    Screenshot(engine, "news_page_540x960.png");
}

TEST_F(GameViewWindowTest, ThePlayerOpensTheZoneOverviewOfTheSelectedZoneFromTheBottomBar)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    ZoneController* zone = world->zones.front();
    const eng::Rect box = zone->polygon.absBounds();

    // Chosen afresh, so the bar shows the intel the headquarters brought. A dialog about a zone selects its zone:
    // the game is paused, so no event comes up meanwhile, and the ones that came already are answered.
    world->simulator->SetSpeedInterval(Simulator::GameSpeed::Pause);
    for (int frame = 0; frame < 20; ++frame)
        Frame(engine);
    AnswerDialogs(engine);
    world->SetZoneSelected(nullptr, FailReason::None, false);
    // A frame passes with no zone selected, so the click that follows is a new selection and not a
    // click on a zone already chosen.
    Frame(engine);
    ClickOnMap(engine, { box.x + box.width / 2, box.y + box.height / 2 });
    for (int frame = 0; frame < 40; ++frame)
        Frame(engine);
    ASSERT_EQ(world->selected, zone) << "a click on the map selects the zone";
    BottomBar* bar = screen->bottomBar.Get();
    ASSERT_NE(bar, nullptr);
    // Either card is a valid outcome, since it depends on what the headquarters revealed. The
    // zone's own flag decides which one is expected, and the rest of the test follows that
    // console.
    const bool intel = zone->local().full_intel;
    ASSERT_EQ(bar->CurrentCard(), intel ? "yesintel" : "nointel");
    // The two consoles have different types, and a conditional expression needs a common one,
    // hence the casts to their shared base.
    const CenterConsole* console = intel ? static_cast<CenterConsole*>(bar->yesIntelConsole.Get())
                                         : static_cast<CenterConsole*>(bar->noIntelConsole.Get());
    // The console takes clicks once it has faded in.
    for (int frame = 0; frame < 200 && console->Group()->alpha < 1.0f; ++frame)
        Frame(engine);
    auto* overview = dynamic_cast<ZoneOverview*>(screen->zoneOverview.Get());
    ASSERT_NE(overview, nullptr);
    AnswerDialogs(engine); // as on the news page's way in
    const std::array<eng::Vector3, 4> corners = console->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
    Click(engine, { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    for (int frame = 0; frame < 40; ++frame)
        Frame(engine);
    ASSERT_TRUE(overview->IsOpen()) << "a click on the zone's console opens its overview";
    EXPECT_EQ(overview->currentZone, zone);
    ExpectChartClearOfTheProjects(*overview);
    Screenshot(engine, "zone_overview_540x960.png");

    // Its close button in the corner takes the player back to the map, the zone still chosen.
    ASSERT_NE(overview->closeButton.Get(), nullptr) << "the phone's overview has a close button";
    ASSERT_TRUE(overview->closeButton->ActiveInHierarchy());
    ClickOn(engine, *overview->closeButton.Get());
    Wait(engine, 40);
    EXPECT_FALSE(overview->IsOpen()) << "a click on the close button closes the overview";
    EXPECT_EQ(world->selected, zone);
    // This is a count, not a flag, so zero shows that closing the overview gave back what opening
    // it had taken.
    EXPECT_EQ(GlobalState::IsMenuShown().Count(), 0) << "and lets the game's time go";
}

// Compares heights on screen, where y grows upwards. Zoomed out, the lower edge of the lowest zone
// must lie at or above the bar's top; zoomed in and panned down, its centre must.
TEST_F(GameViewWindowTest, TheWholeMapShowsAboveTheBottomBarAndItsBottomRowCanBeBroughtClearOfIt)
{
    eng::Engine engine(*backend);
    const auto [world, screen] = OpenFloodPlains(engine);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(screen, nullptr);
    Wait(engine, 5);
    const BottomBar* bar = screen->bottomBar.Get();
    ASSERT_NE(bar, nullptr);
    // Corner 1 is the top left, so its y is the bar's upper edge. It is measured once and stays
    // good after the zoom, because the bar is laid out on the screen and does not move with the
    // map.
    const float bar_top = bar->GetEntity().Get<eng::UiRect>()->GetWorldCorners()[1].y;
    const ZoneController* lowest = world->zones.front();
    // Map y grows upwards too, so the zone whose box has the smallest y is the one nearest the
    // bar.
    for (const ZoneController* zone : world->zones)
        if (zone->polygon.absBounds().y < lowest->polygon.absBounds().y) lowest = zone;
    // Looks up the camera at each call, so the same lambda gives the new position after the zoom
    // and the pan below.
    const auto screen_y = [](eng::Vector2 at) { return eng::Camera::Main()->WorldToScreenPoint({ at.x, at.y, 0 }).y; };
    const eng::Rect box = lowest->polygon.absBounds();
    EXPECT_GE(screen_y({ box.x + box.width / 2, box.y }), bar_top)
        << lowest->ident() << " stands wholly above the bar with the map zoomed out";

    // Zoomed in and panned as far towards the map's foot as the camera lets a drag go, the lowest zone's centre
    // clears the bar too.
    GameCamera2d* camera = engine.GetScenes().FindOfType<GameCamera2d>();
    ASSERT_NE(camera, nullptr);
    camera->SetZoom(0.3f);
    // The distance is meant to overshoot, so that the camera's own limit decides where the view
    // stops.
    camera->Translate({ 0.0f, -100000.0f }, false);
    Frame(engine);
    EXPECT_GE(screen_y({ box.x + box.width / 2, box.y + box.height / 2 }), bar_top);
}

TEST_F(GameViewWindowTest, TheIntelEyeOfAZoneBeingScoutedDrawsItsPictureFilledToTheIntelGathered)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    // Paused so that running time cannot change the intel values written by hand below.
    world->simulator->SetSpeedInterval(Simulator::GameSpeed::Pause);
    AnswerDialogs(engine);
    // The last zone is used because the first one holds the headquarters. Taking away full intel
    // selects the "nointel" card, and 0.5 should fill the eye to half its height.
    ZoneController* zone = world->zones.back();
    zone->local().full_intel = false;
    zone->local().intel = 0.5f;
    world->SetZoneSelected(zone, FailReason::None, false);
    BottomBar* bar = screen->bottomBar.Get();
    ASSERT_NE(bar, nullptr);
    for (int frame = 0; frame < 200 && bar->noIntelConsole.Get()->Group()->alpha < 1.0f; ++frame)
        Frame(engine);
    ASSERT_EQ(bar->CurrentCard(), "nointel");
    const eng::Image* eye = bar->noIntelConsole.Get()->intelEye.Get();
    ASSERT_TRUE(eye->GetEntity().ActiveInHierarchy()) << "some intel is gathered";

    const std::filesystem::path shot = std::filesystem::current_path() / "game-view-window" / "intel_eye.png";
    std::filesystem::create_directories(shot.parent_path());
    backend->RequestScreenshot(shot);
    Frame(engine);
    ASSERT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    const eng::IoValue<std::vector<uint8_t>> bytes = eng::ReadFileBytes(shot);
    ASSERT_FALSE(bytes.HasError());
    const eng::IoValue<eng::PngImage> image = eng::DecodeImage(bytes.Value());
    ASSERT_FALSE(image.HasError());
    // Points of the eye's box as fractions from its top left: the picture's eye is a wide ellipse whose pupil
    // lies about the middle, so the box's top edge is clear of it.
    const std::array<eng::Vector3, 4> corners = eye->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
    // Turns fractions of the eye's box into a pixel of the picture. Screen y grows upwards while
    // image rows run downwards, hence the flip. With a height of 960 and a box from y 100 to 140,
    // 0.61 down gives 140 - 24.4 = 115.6, cut to 115, and so row 959 - 115 = 844.
    const auto pixel = [&](float across, float down) {
        const int x = static_cast<int>(corners[0].x + (corners[2].x - corners[0].x) * across);
        const int y = kHeight - 1 - static_cast<int>(corners[2].y - (corners[2].y - corners[0].y) * down);
        // Each pixel takes four bytes, row after row, so the offset is (row * width + column) * 4.
        // The first three bytes, red, green and blue, are returned and alpha is dropped.
        const uint8_t* at = &image.Value().rgba[(static_cast<size_t>(y) * image.Value().width + x) * 4];
        return std::array<int, 3> { at[0], at[1], at[2] };
    };
    // The two pupil points lie equally far from the middle, on either side of the fill's edge. The
    // eye fills from below: 0.61 down is 0.39 up from the bottom, under the 0.5 gathered, while
    // 0.39 down is 0.61 up and so above it. The point at 0.06 is near the top edge, outside the
    // ellipse.
    const std::array<int, 3> clear = pixel(0.5f, 0.06f);
    const std::array<int, 3> gathered = pixel(0.5f, 0.61f);
    const std::array<int, 3> still_hidden = pixel(0.5f, 0.39f);
    EXPECT_GT(gathered[2], 150) << "the lower half of the pupil, the intel gathered, is drawn in the eye's cyan";
    // Cyan needs blue well above red. Brightness alone would let a white or grey pixel through the
    // check before this one.
    EXPECT_GT(gathered[2] - gathered[0], 60);
    // Adds the differences in blue and green, so either channel alone or both together can show
    // that the two points are drawn differently.
    EXPECT_GT(std::abs(clear[2] - gathered[2]) + std::abs(clear[1] - gathered[1]), 80)
        << "the box's top edge shows what is under the eye, not a square of its colour";
    EXPECT_GT(gathered[1] - still_hidden[1], 40) << "the part not yet gathered is faint";
}

TEST_F(GameViewWindowTest, ADecisionPastItsDeadlinePostsItsNoticeInTheStripWhichAClickWithdrawsWhileTimeRuns)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    NotificationBox* box = screen->infoBox.Get();
    ASSERT_NE(box, nullptr) << "the bottom bar holds the information strip";
    world->SetZoneSelected(nullptr, FailReason::None, false);

    BaseGameDecisions* decisions = DecisionsOf(*world);
    ASSERT_NE(decisions, nullptr);
    ASSERT_TRUE(decisions->ForceDecision("taliban_contact", nullptr, nullptr, {}));
    Frame(engine);
    const std::vector<DecisionToken*> markers = world->tokens->GetTokens<DecisionToken>();
    // One forced decision must give exactly one marker, which also makes front() below valid.
    ASSERT_EQ(markers.size(), 1u);
    DecisionToken& marker = *markers.front();
    ASSERT_TRUE(marker.decision);
    EXPECT_TRUE(box->Queue().empty()) << "no notice before the deadline";
    // The card has waited its whole time: the marker warns at its next look.
    marker.decision->engagedtime = Simulator::gameturn() - marker.decision->deadline;
    // Called directly so that the marker looks at its deadline now and the notice can be checked
    // before another frame runs.
    marker.ConfigureGraphics();
    ASSERT_EQ(box->Queue().size(), 1u);
    // The handle must be above 1 to count as that of a posted notice; 0 and 1 do not pass.
    EXPECT_GT(marker.notification_handle, 1);
    EXPECT_EQ(box->notification.Get()->Text(), marker.notice);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the sentence free.
    EXPECT_EQ(marker.notice.rfind("You have a decision to make in ", 0), 0u) << marker.notice;
    // Time stands still for the picture, and for the first click.
    Click(engine, CentreOf(screen->clock.Get()->pauseBackground.Get()));
    ASSERT_EQ(world->simulator->GetGameSpeed(), Simulator::GameSpeed::Pause);
    for (int frame = 0; frame < 30; ++frame)
        Frame(engine);
    const eng::Transform* strip = box->GetEntity().GetTransform().Find("Strip");
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->GetEntity().ActiveInHierarchy()) << "the strip has taken the ticker's place";
    Screenshot(engine, "notification_box_540x960.png");

    // Measured once, and the same point is clicked twice. The speed of the game is then what
    // differs between the click that leaves the notice and the one that withdraws it.
    const std::array<eng::Vector3, 4> corners = strip->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
    const eng::Vector2 centre { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
    Click(engine, centre);
    EXPECT_EQ(box->Queue().size(), 1u) << "while time stands still the click leaves the notice";
    Click(engine, CentreOf(screen->clock.Get()->playBackground.Get()));
    for (int frame = 0; frame < 5; ++frame)
        Frame(engine);
    ASSERT_EQ(world->simulator->GetGameSpeed(), Simulator::GameSpeed::Play);
    Click(engine, centre);
    EXPECT_TRUE(box->Queue().empty()) << "a click withdraws the notice at once";
    for (int frame = 0; frame < 5; ++frame)
        Frame(engine);
    EXPECT_FALSE(strip->GetEntity().ActiveInHierarchy()) << "the news ticker has its place back";
    EXPECT_EQ(screen->FocusState(), NotificationBox::kNewsFocus);
}

TEST_F(GameViewWindowTest, AUnitLeftWaitingToBePlacedPostsItsNoticeInTheStripUntilThePlayerPlacesIt)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    NotificationBox* box = screen->infoBox.Get();
    ASSERT_NE(box, nullptr);
    Deployment* queue = Deployment::Of(world);
    ASSERT_NE(queue, nullptr);
    world->SetZoneSelected(nullptr, FailReason::None, false);
    Click(engine, CentreOf(screen->clock.Get()->pauseBackground.Get()));
    ASSERT_EQ(world->simulator->GetGameSpeed(), Simulator::GameSpeed::Pause);
    // Empties the strip of notices the opening may have left, so the counts below speak of this
    // unit's notice alone.
    box->Clear();

    queue->SpawnTrainee(1, Partisan::National, 1);
    // Refers to the trainee held by the queue. It is last read before the drag begins; once the
    // unit is placed the trainee leaves the queue, and this reference must not be used any more.
    Deployment::Trainee& trained = *queue->trainees.front();
    // Progress equal to the duration counts as fully trained. The ReloadGui after it is the look
    // that notices this and starts the waiting timer.
    trained.progress = static_cast<float>(trained.duration);
    queue->ReloadGui();
    ASSERT_TRUE(trained.deployTimer.IsRunning()) << "the unit waits from its first look after its training";
    // One turn short of the wait nothing is said; at the full wait the strip speaks.
    Simulator::SetGameturn(Simulator::gameturn() + Deployment::kDeployWaitTurns - 1);
    queue->ReloadGui();
    EXPECT_TRUE(box->Queue().empty());
    Simulator::SetGameturn(Simulator::gameturn() + 1);
    queue->ReloadGui();
    ASSERT_EQ(box->Queue().size(), 1u);
    EXPECT_GT(trained.notificationHandle, 1);
    EXPECT_EQ(box->Shown()->icon, "decision_nat");
    EXPECT_EQ(box->notification.Get()->Text(), "You have a soldier ready for deployment!");
    // The next looks keep the one notice.
    queue->ReloadGui();
    EXPECT_EQ(box->Queue().size(), 1u);
    Wait(engine, 30);
    const eng::Transform* strip = box->GetEntity().GetTransform().Find("Strip");
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->GetEntity().ActiveInHierarchy()) << "the strip has taken the ticker's place";
    EXPECT_EQ(box->notificationIcon.Get()->GetState(), "decision_nat") << "the national soldier's icon";
    Screenshot(engine, "deployment_notice_540x960.png");

    // The player drags the unit's chip onto the headquarters' zone: placed, it is no longer waiting.
    ASSERT_NE(trained.chip, nullptr);
    const std::array<eng::Vector3, 4> chip = trained.chip->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
    const eng::Vector2 from { (chip[0].x + chip[2].x) / 2, (chip[0].y + chip[2].y) / 2 };
    const eng::Rect zone = world->zones.front()->polygon.absBounds();
    // The drag is made of mouse events in screen coordinates, so the middle of the zone is
    // converted from map coordinates first.
    const eng::Vector3 target
        = eng::Camera::Main()->WorldToScreenPoint({ zone.x + zone.width / 2, zone.y + zone.height / 2, 0 });
    eng::test::Mouse(SDL_MOUSEBUTTONDOWN, from, kHeight);
    Wait(engine, 2);
    ASSERT_NE(queue->GetSoldierBeingMoved(), nullptr) << "pressing the trained unit's chip starts its drag";
    for (int step = 1; step <= 12; ++step) {
        // Moves in twelve equal steps, a frame each, so the drag is seen as a movement and not a
        // jump. Step 3 is a quarter of the way and step 12 is exactly the target. The divisor is a
        // float because whole-number division would give 0 for steps 1 to 11.
        eng::test::Mouse(
            SDL_MOUSEMOTION, from + (eng::Vector2 { target.x, target.y } - from) * (step / 12.0f), kHeight);
        Frame(engine);
    }
    eng::test::Mouse(SDL_MOUSEBUTTONUP, { target.x, target.y }, kHeight);
    Wait(engine, 3);
    EXPECT_TRUE(queue->trainees.empty()) << "the unit left the queue for the map";
    // The notice goes once it has been read for its least time.
    for (int frame = 0; frame < 300 && !box->Queue().empty(); ++frame)
        Frame(engine);
    Wait(engine, 5);
    EXPECT_TRUE(box->Queue().empty()) << "the notice went with the unit";
    EXPECT_FALSE(strip->GetEntity().ActiveInHierarchy()) << "the news ticker has its place back";
}

TEST_F(GameViewWindowTest, AChallengeShowsItsPerksAsComposedIconsWhoseDescriptionsShowOnHover)
{
    // Before the engine, so they outlive the world whose perk system holds them.
    std::vector<std::unique_ptr<Perk>> perks;
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    PerkBox* box = screen->perkBox.Get();
    ASSERT_NE(box, nullptr) << "the screen holds the perk box";
    Click(engine, CentreOf(screen->clock.Get()->pauseBackground.Get()));
    GrantPackagedPerks(*world, perks, { kPackagedPerks.begin(), kPackagedPerks.end() });
    // The perks were granted after the game had loaded, so the box is set up again to make icons
    // for them.
    box->Setup(*world->simulation, *world, LoadPhase::SpawningSecondary);
    for (int frame = 0; frame < 10; ++frame)
        Frame(engine);
    ASSERT_TRUE(box->GetEntity().ActiveInHierarchy());
    // At least five icons are required before counting back from the end: the size is unsigned,
    // and with fewer than four the subtraction would wrap to a huge index. With exactly five icons
    // the one picked is index 1.
    ASSERT_GE(box->activePerkIcons.size(), 5u);
    PerkIcon* major = box->activePerkIcons[box->activePerkIcons.size() - 4].Get();
    ASSERT_NE(major, nullptr);
    ASSERT_NE(major->tech.Get()->sprite, nullptr) << "the icon is composed";
    const std::array<eng::Vector3, 4> corners = major->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
    // Motion without a button press is a hover. The tooltip gets its text some frames later, which
    // the wait below allows for.
    eng::test::Mouse(
        SDL_MOUSEMOTION, { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 }, kHeight);
    for (int frame = 0; frame < 60; ++frame)
        Frame(engine);
    EXPECT_EQ(major->toolTip.Get()->tooltip_Text.rfind("Air Support - ", 0), 0u) << major->toolTip.Get()->tooltip_Text;
    // The bar's values tell how long the game ran before the pause, which the picture of the perks leaves out.
    screen->bottomBar.Get()->GetEntity().SetActive(false);
    Frame(engine);
    Screenshot(engine, "perk_box_540x960.png");

    // The command window's overview lists the same perks by group, and a game without advisors says so.
    screen->bottomBar.Get()->GetEntity().SetActive(true);
    Click(engine, CentreOf(screen->commandButton.Get()->Get<eng::UiRect>()));
    Wait(engine, 40);
    auto* window = dynamic_cast<CommandWindow*>(screen->commandWindow.Get());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsOpen());
    BuffCard* card = window->buffCard.Get();
    ASSERT_NE(card, nullptr) << "the phone's command window places the buff card too";
    ASSERT_TRUE(card->GetEntity().ActiveInHierarchy());
    // Each null entry stands for a row without an advisor behind it: the heading and the line that
    // says there are none. These two are also the 2 added to the number of perks in the cell count
    // below.
    EXPECT_EQ(card->enabledStaff, (std::vector<const Staff*> { nullptr, nullptr })) << "Advisors, then None";
    EXPECT_EQ(card->GetNumberOfCells(*card->list.Get()), static_cast<int32_t>(card->enabledPerks.size()) + 2);
    Screenshot(engine, "command_window_buffs_540x960.png");
}

TEST_F(GameViewWindowTest, AnOfficialScenarioGameShowsEachOfItsPerksPictureTintedByItsType)
{
    using com::korvunworks::foundation::Error;
    using com::korvunworks::foundation::MetaVariables;
    using com::korvunworks::foundation::Scenario;
    // Before the engine, so they outlive the world whose perk system holds them.
    std::vector<std::unique_ptr<Perk>> perks;
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    PerkBox* box = screen->perkBox.Get();
    ASSERT_NE(box, nullptr);
    Click(engine, CentreOf(screen->clock.Get()->pauseBackground.Get()));
    // Scenarios whose perks are of all three kinds, the player's, the map's and the insurgents', as many as the
    // box shows beside the clock.
    std::shared_ptr<const Scenario> played;
    for (const char* folder :
        { "officialscenarios/WingCommander", "officialscenarios/RedRoute", "officialscenarios/InsurgentTide" }) {
        MetaVariables meta(folder);
        // LoadOfficial returns something callable, and the second pair of parentheses runs it. The
        // metadata must be loaded before the scenario loader is given it.
        ASSERT_FALSE(meta.LoadOfficial(folder)().HasError()) << folder;
        std::optional<Error<Scenario>> loaded;
        com::korvunworks::foundation::ScenarioLoader(folder).LoadOfficial(
            meta, [&](Error<Scenario> result) { loaded = std::move(result); });
        // The optional starts empty and is set by the callback, so this fails both on a loading
        // error and when the callback has not run by the time LoadOfficial returns.
        ASSERT_TRUE(loaded && !loaded->HasError()) << folder;
        auto scenario = std::make_shared<const Scenario>(std::move(loaded->GetValue()));
        for (size_t i = 0; i < scenario->overview.perks.size(); ++i) {
            perks.push_back(Perk::CreateCustomPerk(*scenario, static_cast<int32_t>(i)));
            // The world is given a reference to the perk itself. It stays valid while the vector
            // grows, because the vector moves the owning pointers and not the perks they own.
            world->perks().Add(*perks.back(), false);
        }
        // Perks come from the three scenarios, but the game can play one, and the first loaded is
        // taken.
        if (played == nullptr) played = scenario;
    }
    // Set before the box is set up again, so that the box finds a scenario game when it builds its
    // icons.
    world->launchdata->scenario = played;
    box->Setup(*world->simulation, *world, LoadPhase::SpawningSecondary);
    for (int frame = 0; frame < 10; ++frame)
        Frame(engine);
    ASSERT_TRUE(box->GetEntity().ActiveInHierarchy()) << "a scenario game shows its perk box";
    // The scenario's perks come after those the game already had.
    ASSERT_GE(box->activePerkIcons.size(), perks.size());
    const size_t first = box->activePerkIcons.size() - perks.size();
    for (size_t i = 0; i < perks.size(); ++i) {
        SCOPED_TRACE(perks[i]->title);
        // Icons are expected in the order in which the perks were added, so perk i belongs to icon
        // first + i.
        const PerkIcon* icon = box->activePerkIcons[first + i].Get();
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->tech.Get()->sprite, nullptr) << "the perk's own picture";
        EXPECT_TRUE(icon->tech.Get()->GetEntity().ActiveInHierarchy());
        EXPECT_NE(icon->overlay.Get()->sprite, nullptr) << "framed by its type";
        EXPECT_NE(icon->corner.Get()->sprite, nullptr);
    }
    const std::array<eng::Vector3, 4> corners
        = box->activePerkIcons[first].Get()->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
    eng::test::Mouse(
        SDL_MOUSEMOTION, { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 }, kHeight);
    for (int frame = 0; frame < 60; ++frame)
        Frame(engine);
    // The expected title belongs to the first perk of the first folder in the list above, so
    // reordering the folders changes what is expected here.
    EXPECT_EQ(box->activePerkIcons[first].Get()->toolTip.Get()->tooltip_Text.rfind("Satellite Strike - ", 0), 0u);
    screen->bottomBar.Get()->GetEntity().SetActive(false);
    Frame(engine);
    Screenshot(engine, "scenario_perk_box_540x960.png");
}

TEST_F(GameViewWindowTest, ThePlayerPlaysFloodPlainsFromTheHeadquartersToTheOverviews)
{
    eng::Engine engine(*backend);
    const auto [world, screen] = OpenFloodPlains(engine);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(screen, nullptr);
    PlaceHeadquarters(engine, *world);
    Clock* clock = screen->clock.Get();
    ASSERT_NE(clock, nullptr);

    ClickOn(engine, clock->playBackground->GetEntity());
    Wait(engine, 30);
    AnswerDialogs(engine);
    EXPECT_EQ(world->simulator->GetGameSpeed(), Simulator::GameSpeed::Play);
    // Read before the fast button is clicked, so the loop below can stop at the first turn that
    // passes after this point.
    const int32_t before = Simulator::gameturn();
    ClickOn(engine, clock->fastBackground->GetEntity());
    // Until a turn has passed; the scripted events' dialogs hold the clock until they are answered.
    for (int frame = 0; frame < 600 && Simulator::gameturn() == before; ++frame) {
        Frame(engine);
        if (ShownDialog(engine) != nullptr) AnswerDialogs(engine);
    }
    AnswerDialogs(engine);
    EXPECT_EQ(world->simulator->GetGameSpeed(), Simulator::GameSpeed::Fast);
    EXPECT_GT(Simulator::gameturn(), before) << "time ran";
    Press(engine, SDLK_SPACE);
    ASSERT_EQ(world->simulator->GetGameSpeed(), Simulator::GameSpeed::Pause) << "the pause key";

    // A civilian initiative bought on the command window's hex grid: the money and inflation bars move.
    FundACivilianInitiative(engine, *world, *screen);

    // A decision card, answered through its window; its results close one box a click.
    DecisionWindow* decisionWindow = OpenContactCard(engine, *world, *screen);
    ASSERT_NE(decisionWindow, nullptr);
    ClickOn(engine, decisionWindow->buttons[1]->rect->GetEntity());
    for (int frame = 0; frame < 240 && decisionWindow->outcomes.empty(); ++frame)
        Frame(engine);
    ASSERT_FALSE(decisionWindow->outcomes.empty()) << "the option was carried out";
    Wait(engine, 60);
    while (!decisionWindow->outcomes.empty()) {
        const size_t shown = decisionWindow->outcomes.size();
        ClickOn(engine, decisionWindow->outcomes.back()->button->GetEntity());
        ASSERT_EQ(decisionWindow->outcomes.size(), shown - 1) << "one result at a time";
    }
    Wait(engine, 30);
    EXPECT_FALSE(decisionWindow->IsOpen());

    // The headquarters' zone, chosen on the map and opened from the bottom bar's console.
    ZoneController* zone = world->zones.front();
    world->SetZoneSelected(nullptr, FailReason::None, false);
    Wait(engine, 20);
    const eng::Rect box = zone->polygon.absBounds();
    ClickOnMap(engine, { box.x + box.width / 2, box.y + box.height / 2 });
    Wait(engine, 40);
    ASSERT_EQ(world->selected, zone);
    BottomBar* bar = screen->bottomBar.Get();
    ASSERT_NE(bar, nullptr);
    const CenterConsole* console = zone->local().full_intel ? static_cast<CenterConsole*>(bar->yesIntelConsole.Get())
                                                            : static_cast<CenterConsole*>(bar->noIntelConsole.Get());
    for (int frame = 0; frame < 200 && console->Group()->alpha < 1.0f; ++frame)
        Frame(engine);
    ClickOn(engine, console->GetEntity());
    Wait(engine, 40);
    auto* zoneOverview = dynamic_cast<ZoneOverview*>(screen->zoneOverview.Get());
    ASSERT_NE(zoneOverview, nullptr);
    ASSERT_TRUE(zoneOverview->IsOpen());
    // One slice for each of the three groups of supporters.
    EXPECT_EQ(zoneOverview->populationChart->Count(), 3) << "with its supporters' pie";
    Press(engine, SDLK_ESCAPE);
    Wait(engine, 40);
    EXPECT_FALSE(zoneOverview->IsOpen()) << "the back key closes it";

    // The world overview on the region window's first card, in its stability mode and then, by its tab, in the
    // terrain mode; the window's other tabs put it away and its World Map tab brings it back.
    WorldOverview* overview = screen->worldOverview.Get();
    ASSERT_NE(overview, nullptr);
    Press(engine, SDLK_e);
    Wait(engine, 40);
    Window* region = screen->regionWindow.Get();
    ASSERT_NE(region, nullptr);
    ASSERT_TRUE(region->IsOpen()) << "the region key opens the region window";
    ASSERT_TRUE(overview->IsOpen()) << "on its world overview card";
    // Looks a tab up by its entity's name among the buttons in the region window and returns null
    // if there is none. The cast at the end is needed because the return statements of a lambda
    // must agree on one type, and a bare nullptr has its own.
    const auto regionTab = [&](const char* name) {
        for (eng::Button* button : region->GetEntity().GetAllInChildren<eng::Button>())
            if (button->GetEntity().name == name) return &button->GetEntity();
        return static_cast<eng::Entity*>(nullptr);
    };
    ASSERT_NE(regionTab("TabWorld"), nullptr);
    ASSERT_NE(regionTab("TabReputation"), nullptr);
    ClickOn(engine, *regionTab("TabReputation"));
    Wait(engine, 10);
    EXPECT_FALSE(overview->IsOpen()) << "the reputation tab shows its own card";
    EXPECT_TRUE(region->IsOpen());
    ClickOn(engine, *regionTab("TabWorld"));
    Wait(engine, 60);
    ASSERT_TRUE(overview->IsOpen()) << "the World Map tab shows the overview again";
    ASSERT_NE(overview->minimap.Get(), nullptr);
    // Compares addresses, not contents: the minimap must point to the same profile object that the
    // static function returns.
    EXPECT_EQ(overview->minimap->Profile(), &ShadingProfile::StabilitySupportProfile());
    Screenshot(engine, "world_overview_stability_540x960.png");
    korvun::ui::TabGroup* tabs = overview->minimapTabs.Get();
    ASSERT_NE(tabs, nullptr);
    const auto terrain = std::ranges::find_if(
        tabs->tabs, [](const eng::Handle<korvun::ui::Tab>& tab) { return tab->GetEntity().name == "terrainTab"; });
    // Checked before use, as the iterator is dereferenced to find the tab to click.
    ASSERT_NE(terrain, tabs->tabs.end());
    ClickOn(engine, (*terrain)->GetEntity());
    Wait(engine, 10);
    EXPECT_EQ(overview->minimap->Profile(), &ShadingProfile::TerrainProfile()) << "the tab shades by terrain";
    EXPECT_EQ(overview->minimapTitle->Text(), "Terrain");
    Screenshot(engine, "world_overview_terrain_540x960.png");
    Press(engine, SDLK_e);
    Wait(engine, 40);
    EXPECT_FALSE(overview->IsOpen()) << "and closes it";
    EXPECT_FALSE(region->IsOpen()) << "with the window";
}
/// Points inside an interface element's rectangle on screen, on a grid of 8-pixel steps clear of its edges.
std::vector<eng::Vector2> PointsInside(const eng::Entity& element)
{
    const std::array<eng::Vector3, 4> corners = element.Get<eng::UiRect>()->GetWorldCorners();
    std::vector<eng::Vector2> points;
    // Starts 4 pixels in from the lower left corner and stops short of 4 pixels from the far
    // edges. A side from 0 to 20 gives 4 and 12, since 16 is no longer below 16. An element 8
    // pixels wide or less gives no points at all.
    for (float y = corners[0].y + 4; y < corners[2].y - 4; y += 8)
        for (float x = corners[0].x + 4; x < corners[2].x - 4; x += 8)
            points.push_back({ x, y });
    return points;
}
bool Inside(const eng::Entity& element, eng::Vector2 point)
{
    const std::array<eng::Vector3, 4> corners = element.Get<eng::UiRect>()->GetWorldCorners();
    // The comparison is strict, so a point on the edge counts as outside. Two opposite corners are
    // enough for an element that stands upright on the screen.
    return point.x > corners[0].x && point.x < corners[2].x && point.y > corners[0].y && point.y < corners[2].y;
}

TEST_F(GameViewWindowTest, AnOpenWindowOrDialogTakesTheClicksInsideItsPanelAwayFromTheMapAndTheBarBelow)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    world->simulator->SetSpeedInterval(Simulator::GameSpeed::Pause);
    Wait(engine, 20);
    AnswerDialogs(engine);
    ZoneController* chosen = world->zones.front();
    world->SetZoneSelected(chosen, FailReason::None, true);
    Wait(engine, 20);
    ASSERT_EQ(world->selected, chosen);
    const eng::Entity* commandButton = screen->commandButton.Get();
    ASSERT_NE(commandButton, nullptr);
    auto* commandWindow = dynamic_cast<CommandWindow*>(screen->commandWindow.Get());
    ASSERT_NE(commandWindow, nullptr);
    auto* zoneOverview = dynamic_cast<ZoneOverview*>(screen->zoneOverview.Get());
    ASSERT_NE(zoneOverview, nullptr);
    EventPopup* popup = engine.GetScenes().FindOfType<EventPopup>();
    ASSERT_NE(popup, nullptr);
    // The screen points of the zones' middles, but the selected zone's.
    const auto zoneMiddles = [&] {
        std::vector<eng::Vector2> points;
        for (ZoneController* zone : world->zones) {
            const eng::Rect bounds = zone->polygon.absBounds();
            const eng::Vector3 p = eng::Camera::Main()->WorldToScreenPoint(
                { bounds.x + bounds.width / 2, bounds.y + bounds.height / 2, 0 });
            // The chosen zone is left out because a click on it would not change the selection,
            // and the test could not tell that the click had gone through.
            if (zone != chosen) points.push_back({ p.x, p.y });
        }
        return points;
    };
    // A zone drawn at 60% of the screen's height, so its dialog stands just above the bottom bar.
    ZoneController* upper = nullptr;
    for (ZoneController* zone : world->zones) {
        const eng::Vector3 p = eng::Camera::Main()->WorldToScreenPoint(
            { zone->polygon.ComputeCentroid().x, zone->polygon.ComputeCentroid().y, 0 });
        // Keeps the first zone that fits and passes over later ones. The band runs from 55% to 65%
        // of the height, measured upwards from the bottom of the screen.
        if (upper == nullptr && p.y > 0.55f * kHeight && p.y < 0.65f * kHeight) upper = zone;
    }
    ASSERT_NE(upper, nullptr);

    // One panel to try, described by functions so that one loop can treat the four alike. The
    // functions capture the test's locals by reference, so the cases must not outlive them. A null
    // from open means that the panel did not open.
    struct Case {
        const char* name;
        /// Opens the panel; the rectangle of its box.
        std::function<const eng::Entity*()> open;
        /// Screen points of what lies under the panel: a zone to select or the bar's button.
        std::function<std::vector<eng::Vector2>()> under;
        /// The click reached what lies under the panel.
        std::function<bool()> reached;
        std::function<void()> close;
    };
    const std::vector<Case> cases {
        { "zone overview",
            [&]() -> const eng::Entity* {
                zoneOverview->OpenWithSound();
                Wait(engine, 40);
                // The box is reached as the parent of the title, so this depends on the title
                // lying directly in the panel's box.
                return zoneOverview->IsOpen()
                    ? &zoneOverview->title.Get()->GetEntity().GetTransform().Parent()->GetEntity()
                    : nullptr;
            },
            zoneMiddles, [&] { return world->selected != chosen; },
            [&] {
                zoneOverview->Close();
                Wait(engine, 40);
            } },
        { "world overview",
            [&]() -> const eng::Entity* {
                screen->OpenWorldOverview();
                Wait(engine, 60);
                // The overview stands on its card of the region window, whose box holds it.
                WorldOverview* overview = screen->worldOverview.Get();
                Window* region = screen->regionWindow.Get();
                return overview != nullptr && overview->IsOpen() && region != nullptr
                    ? &region->panelGroup.Get()->GetEntity().GetTransform().Children().front()->GetEntity()
                    : nullptr;
            },
            zoneMiddles, [&] { return world->selected != chosen; },
            [&] {
                screen->regionWindow.Get()->Close();
                Wait(engine, 40);
            } },
        { "event dialog",
            [&]() -> const eng::Entity* {
                screen->ShowDialog("A heading", "A message about the zone.", "unflag", upper, true, 0);
                Wait(engine, 90);
                return popup->IsOpen() ? &popup->popup.Get()->GetEntity() : nullptr;
            },
            [&] { return PointsInside(*commandButton); }, [&] { return commandWindow->IsOpen(); },
            [&] { AnswerDialogs(engine); } },
        { "decision window",
            [&]() -> const eng::Entity* {
                DecisionWindow* window = OpenContactCard(engine, *world, *screen);
                // The box is again found through a child, here the parent of the first option's
                // button. This case comes last and has an empty close, so a case added after it
                // would start with the decision window still open.
                return window != nullptr ? &window->buttons[0]->GetEntity().GetTransform().Parent()->GetEntity()
                                         : nullptr;
            },
            [&] { return PointsInside(*commandButton); }, [&] { return commandWindow->IsOpen(); }, [] {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::Entity* box = c.open();
        ASSERT_NE(box, nullptr);
        // A point inside the panel, over what lies below it, clear of the panel's own controls.
        std::optional<eng::Vector2> at;
        // Takes the first point that lies inside the panel and on none of its buttons. A button
        // would react to the click itself, perhaps by closing the panel, and the result would say
        // nothing about what lies below.
        for (eng::Vector2 point : c.under()) {
            bool onControl = false;
            for (const eng::Button* button : box->GetAllInChildren<eng::Button>())
                onControl = onControl || Inside(button->GetEntity(), point);
            if (!at && !onControl && Inside(*box, point)) at = point;
        }
        ASSERT_TRUE(at) << "the panel covers what it is tried over";
        Click(engine, *at);
        // A window that opens or a zone that is selected after some frames would still be caught,
        // since the check comes 30 frames after the click.
        Wait(engine, 30);
        EXPECT_FALSE(c.reached()) << "a click inside the panel at " << at->x << ", " << at->y << " goes no further";
        c.close();
    }
}

TEST_F(GameViewWindowTest, ThePlayerOpensTheCommandWindowAndFundsACivilianInitiativeOnItsHexGrid)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    Wait(engine, 20);
    // The two picture names are optional arguments: the longer playthrough calls the same helper
    // without them.
    FundACivilianInitiative(
        engine, *world, *screen, "command_window_selected_540x960.png", "command_window_funded_540x960.png");
}

TEST_F(GameViewWindowTest, TheHeadquartersBubbleLeavesEveryTextReadable)
{
    eng::Engine engine(*backend);
    const auto [world, screen] = OpenFloodPlains(engine);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(screen, nullptr);
    // The welcome dialog must be out of the way first, or it would take the click meant for the
    // zone.
    AnswerDialogs(engine);
    ZoneController* zone = world->zones.front();
    const eng::Rect box = zone->polygon.absBounds();
    ClickOnMap(engine, { box.x + box.width / 2, box.y + box.height / 2 });
    // The bubble is left unconfirmed on purpose: a second click would place the headquarters, and
    // the picture is of the bubble still standing over the zone.
    ASSERT_EQ(world->tokens->GetTokens<Bubble>().size(), 1u);
    Wait(engine, 10);
    Screenshot(engine, "headquarters_bubble_540x960.png");
}

// The welcome dialog has a picture and a body of several lines: the text starts below the picture.
TEST_F(GameViewWindowTest, TheWelcomeDialogsTextStandsBelowItsPicture)
{
    eng::Engine engine(*backend);
    const auto [world, screen] = OpenFloodPlains(engine);
    ASSERT_NE(world, nullptr);
    for (int frame = 0; frame < 200 && ShownDialog(engine) == nullptr; ++frame)
        Frame(engine);
    ASSERT_NE(ShownDialog(engine), nullptr) << "a new game opens with its welcome";
    Wait(engine, 30);
    // Uses the same picture name as the first test, so a change to how the welcome dialog looks
    // concerns both tests.
    Screenshot(engine, "welcome_dialog_540x960.png");
}

} // namespace
} // namespace korvun::game
