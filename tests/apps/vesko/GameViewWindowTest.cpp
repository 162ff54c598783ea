/*
 * Drives the game's phone and desktop screens with synthetic mouse and key input, then checks both
 * the world's state and screenshots held against reference pictures. Two fixtures share the work:
 * the phone one opens the 2d level and reaches the headquarters by clicking, the desktop one opens
 * the 3d level and places it by a direct call. Each test builds its own engine on the fixture's
 * backend, opens a level, runs frames until the state it needs has come up, and only then clicks.
 * Event dialogs can come up between steps, so the phone helpers answer them before the next click.
 * A fatal assertion leaves only the helper it stands in, which is why tests look at
 * HasFatalFailure after OpenWithHeadquarters.
 */
#include "LevelView.h"
#include "LevelWindowSteps.h"
#include "ScreenshotComparison.h"

#include "game/app/perks/Perk.h"
#include "game/app/perks/PerkSystem.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/app/tables/Staff.h"
#include "game/events/BaseGameDecisions.h"
#include "game/events/WorldDecisions.h"
#include "game/hud/CommandWindow.h"
#include "game/hud/DecisionOutcome.h"
#include "game/hud/DecisionWindow.h"
#include "game/hud/GameDecisionButton.h"
#include "game/hud/HexGridGraphic.h"
#include "game/hud/TechCardView.h"
#include "game/initiatives/TechCard.h"
#include "game/tokens/Bubble.h"
#include "game/tokens/DecisionToken.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/BottomBar.h"
#include "game/view/BuffCard.h"
#include "game/view/Clock.h"
#include "game/view/EventPopup.h"
#include "game/view/GameCamera2d.h"
#include "game/view/GameHUD3d.h"
#include "game/view/GameView.h"
#include "game/view/MinimapGraphic.h"
#include "game/view/NewsConsole.h"
#include "game/view/NewsPage.h"
#include "game/view/NoIntelConsole.h"
#include "game/view/NotificationBox.h"
#include "game/view/PerkBox.h"
#include "game/view/PerkIcon.h"
#include "game/view/ShadingProfile.h"
#include "game/view/TabGroup.h"
#include "game/view/ToolTip.h"
#include "game/view/WorldOverview.h"
#include "game/view/YesIntelConsole.h"
#include "game/view/ZoneOverview.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSaves.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Scenes.h"
#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "eng/render/Camera.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"
#include "foundation/core/Rand.h"
#include "foundation/view/FillImage.h"
#include "foundation/view/PieChart.h"
#include "foundation/view/ProgressIndicator.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"
#include "tests/game/view/window/GameWindowFixture.h"
#include "tests/support/ScopedFoundationServices.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace korvun::game {
namespace {

// The window size is part of the phone fixture's type and of its reference pictures' names
// (540x960), so changing it calls for new pictures. The height is also used to turn bottom-up
// window coordinates into image rows and to pick a zone by its place on screen.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

/// A perk granted with the packaged pictures, so a test does not hang on the perk sheet another test of the program
/// may have read from its own data.
struct PackagedPerk {
    // The table below fills these fields by position. The last four share one type, so swapping
    // two of them here would still compile and would silently exchange titles and pictures.
    PerkType type;
    const char* title;
    // This name and the two after it are bare; GrantPackagedPerks puts the picture folder in front
    // of each.
    const char* icon;
    const char* overlay;
    const char* corner;
};
/// One perk of each kind: a minor and a major one of the player, the insurgents', a minor and a major one of the map.
constexpr std::array<PackagedPerk, 5> kPackagedPerks { PackagedPerk { PerkType::PLAYER_MINOR, "Local Informants",
                                                           "perk_informants", "overlay_minor", "corner_blue" },
    PackagedPerk { PerkType::PLAYER_MAJOR, "Air Support", "perk_airsupport", "overlay_major", "corner_gold" },
    PackagedPerk { PerkType::REBEL, "Foreign Funding", "perk_rebelfunding", "overlay_rebel", "corner_red" },
    PackagedPerk { PerkType::MAP_MINOR, "Disease Outbreaks", "perk_concern_health", "overlay_map", "corner_green" },
    PackagedPerk { PerkType::MAP_MAJOR, "Porous Border", "perk_border", "overlay_map_major", "corner_green" } };
/// Makes the world's game a challenge and grants it the perks, kept in `perks` (which must outlive the world).
void GrantPackagedPerks(
    WorldController& world, std::vector<std::unique_ptr<Perk>>& perks, const std::vector<PackagedPerk>& granted)
{
    // The challenge is set before any perk is added, so the world already counts as a challenge
    // when the perk box or the buff card is next asked to show them.
    world.launchdata->challenge = std::make_shared<Challenge>(7, 1, false);
    const std::string folder = "PC/techicons/";
    for (const PackagedPerk& perk : granted) {
        // The number is taken from the vector's size before the new perk goes in, so perks sharing
        // one vector get different numbers: five perks granted into an empty vector get 900, 901,
        // 902, 903 and 904.
        perks.push_back(Perk::CreateGenericPerk(perk.type, perk.title, "Airstrikes are available from the start.",
            900 + static_cast<int32_t>(perks.size()), folder + perk.icon, folder + perk.overlay, folder + perk.corner));
        // The perk system is handed the object the vector owns. Growing the vector moves only the
        // owning pointers, so perks added earlier stay where they are; destroying the vector
        // before the world would leave the system with dangling perks.
        world.perks().Add(*perks.back(), false);
    }
}

/// The supporters' chart and its key stand clear of the list of the zone's projects, which they would hide.
void ExpectChartClearOfTheProjects(ZoneOverview& overview)
{
    // A failure here leaves only this helper. The calling test carries on and is still reported as
    // failed.
    ASSERT_NE(overview.populationChart.Get(), nullptr);
    ASSERT_NE(overview.projectsroot.Get(), nullptr);
    const eng::Rect projects = test::ScreenRectOf(*overview.projectsroot->Get<eng::UiRect>());
    // The key's labels are not below the chart itself, so the search below starts from the chart's
    // parent and takes in every label under it.
    const eng::Entity& chart = overview.populationChart->GetEntity();
    EXPECT_FALSE(test::Overlap(test::ScreenRectOf(*chart.Get<eng::UiRect>()), projects)) << "the chart";
    for (eng::Label* key : chart.GetTransform().Parent()->GetEntity().GetAllInChildren<eng::Label>()) {
        // The rectangle of the drawn text is compared, not that of the label's element, which may
        // be larger than its words. A label without a drawn rectangle passes, as it can hide
        // nothing.
        const std::optional<eng::Rect> drawn = test::DrawnTextRect(*key);
        EXPECT_FALSE(drawn && test::Overlap(*drawn, projects)) << key->Text();
    }
}

/// FloodPlains in the phone window, with the game's own screen over it.
class GameViewWindowTest : public test::LevelWindowSteps<kWidth, kHeight> {
protected:
    /// The centre of a button of the screen, in window pixels from the bottom left.
    eng::Vector2 CentreOf(const eng::Component* button) const
    {
        // Corner 0 is the bottom left and corner 2 the top right, so their mean is the middle:
        // corners (100, 40) and (180, 80) give (140, 60). Any component will do as the argument,
        // since the rectangle is looked up on its entity; an entity without a UiRect is not
        // allowed for.
        const std::array<eng::Vector3, 4> corners = button->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
        return { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
    }

    /// The event popup when it shows a dialog; none otherwise.
    static EventPopup* ShownDialog(eng::Engine& engine)
    {
        // Finding the popup is not enough, because it can exist in the scene without a dialog in
        // it. Callers may therefore take a non-null result as having a current dialog, but only
        // until the next frame runs.
        EventPopup* popup = engine.GetScenes().FindOfType<EventPopup>();
        return popup != nullptr && popup->current() != nullptr ? popup : nullptr;
    }
    /// Answers every event dialog the game shows, one after the other, with its button; answers how many.
    int AnswerDialogs(eng::Engine& engine)
    {
        // Each pass of the loop either answers one dialog or runs one frame. It ends when no
        // dialog shows and the world has none queued, so with nothing pending it returns 0 without
        // running a frame. The cap of 400 passes keeps a dialog that never appears or never closes
        // from hanging the test; reaching it reports no failure and returns the count so far.
        int answered = 0;
        for (int frame = 0; frame < 400; ++frame) {
            EventPopup* dialog = ShownDialog(engine);
            if (dialog == nullptr) {
                WorldController* world = engine.GetScenes().FindOfType<WorldController>();
                // A queued dialog that is not on screen yet keeps the loop going for another
                // frame. Stopping at the first moment without a shown dialog would miss the next
                // one in the queue.
                if (world == nullptr || world->dialogs.empty()) break;
                Frame(engine);
                continue;
            }
            // The popup gets twenty frames to settle before its button is measured, as the click
            // goes to the place where the button stands at that moment.
            for (int wait = 0; wait < 20; ++wait)
                Frame(engine);
            // The title is copied because the dialog it belongs to may be gone after the click. It
            // is read after the wait, so it names the dialog the click is meant for, and an empty
            // title stands in if none is current any more.
            const std::string shown = dialog->current() != nullptr ? dialog->current()->title : std::string();
            const eng::Button* ok = dialog->popup.Get()->GetEntity().GetInChildren<eng::Button>();
            const std::array<eng::Vector3, 4> corners = ok->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
            Click(engine, { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
            // Waits until the dialog closes or one with another title takes its place. Two dialogs
            // in a row with the same title cannot be told apart here, so the wait then runs its
            // full 30 frames before the loop goes on to the second one.
            for (int wait = 0; wait < 30 && dialog->current() != nullptr && dialog->current()->title == shown; ++wait)
                Frame(engine);
            ++answered;
        }
        return answered;
    }
    /// FloodPlains opened, its first dialogs answered and the headquarters placed in its first zone, the dialogs
    /// that follow answered too.
    void OpenWithHeadquarters(eng::Engine& engine, WorldController*& world, GameView*& screen)
    {
        // The results go straight into the caller's pointers, so after a failed assertion here
        // they may be null. Callers must check HasFatalFailure before using them.
        std::tie(world, screen) = OpenFloodPlains(engine);
        ASSERT_NE(world, nullptr);
        ASSERT_NE(screen, nullptr);
        PlaceHeadquarters(engine, *world);
    }
    /// Opens FloodPlains in the window and waits for its map camera; the world and the game screen over it.
    std::pair<WorldController*, GameView*> OpenFloodPlains(eng::Engine& engine)
    {
        // An empty result means the level opened; otherwise it holds the reason for the refusal.
        const std::optional<std::string> refused
            = view.Open(engine, std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "levels" / "FloodPlains2d.json",
                std::nullopt, Layout::Phone);
        // The message is only evaluated when the check fails, which is exactly when there is a
        // value to dereference. The check is not a fatal one because those need a function
        // returning void, and this one returns a pair.
        EXPECT_FALSE(refused) << *refused;
        // Waits at most ten frames for the camera and reports nothing if it stays away. The two
        // pointers returned below may be null for the same reason, so each caller asserts on them.
        for (int frame = 0; frame < 10 && eng::Camera::Main() == nullptr; ++frame)
            Frame(engine);
        Frame(engine);
        return { engine.GetScenes().FindOfType<WorldController>(), engine.GetScenes().FindOfType<GameView>() };
    }
    /// The player places the headquarters in the first zone: a click on the zone, then on its bubble. Every
    /// dialog on the way is answered.
    void PlaceHeadquarters(eng::Engine& engine, WorldController& world)
    {
        // The dialogs go first because an open one would take the click meant for the map.
        AnswerDialogs(engine);
        // The middle of the zone's bounding box stands for the zone: a box at x 10 that is 4 wide
        // is clicked at x 12. This needs a first zone whose shape covers the middle of its box.
        const eng::Rect box = world.zones.front()->polygon.absBounds();
        ClickOnMap(engine, { box.x + box.width / 2, box.y + box.height / 2 });
        // Besides checking the count, this protects the front() on the next line, which must not
        // be called on an empty list.
        ASSERT_EQ(world.tokens->GetTokens<Bubble>().size(), 1u);
        ClickOnMap(engine, world.tokens->GetTokens<Bubble>().front()->position());
        Frame(engine);
        ASSERT_TRUE(world.nexusPlaced);
        AnswerDialogs(engine);
    }
    /// Clicks the middle of an interface element.
    void ClickOn(eng::Engine& engine, const eng::Entity& element)
    {
        // Same corner rule as CentreOf, but for callers that hold an entity instead of a
        // component.
        const std::array<eng::Vector3, 4> corners = element.Get<eng::UiRect>()->GetWorldCorners();
        Click(engine, { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    }
    /// Presses and releases a key.
    void Press(eng::Engine& engine, SDL_Keycode key)
    {
        // A frame runs after the press and another after the release, so the two reach the engine
        // in different frames and the key counts as down for one whole frame.
        eng::test::Key(SDL_KEYDOWN, key);
        Frame(engine);
        eng::test::Key(SDL_KEYUP, key);
        Frame(engine);
    }
    void Wait(eng::Engine& engine, int frames)
    {
        // Waits are counted in frames and not in seconds, so the windows' fades and moves have to
        // fit the number each caller passes.
        for (int frame = 0; frame < frames; ++frame)
            Frame(engine);
    }

    /// Opens the command window with its button, shows the civilian tab and funds its first initiative the money
    /// reaches with two clicks on its hex, checking the bars' previews and what funding changed; screenshots of
    /// the selection and of the funded initiative when given their names.
    void FundACivilianInitiative(eng::Engine& engine, WorldController& world, GameView& screen,
        const std::string& selectedShot = {}, const std::string& fundedShot = {})
    {
        // Works in three stages: open the window and choose the tab, click a hex once to select
        // it, and click the same hex again to fund it. The values to compare with are read between
        // the first two stages. The window is closed at the end, so a caller gets the map back.
        ASSERT_NE(screen.commandButton.Get(), nullptr);
        AnswerDialogs(engine);
        Click(engine, CentreOf(screen.commandButton.Get()->Get<eng::UiRect>()));
        Wait(engine, 40);
        // The screen holds its windows by a general type. The cast gives null both for an empty
        // handle and for a window of another kind, and the assertion below catches either.
        auto* window = dynamic_cast<CommandWindow*>(screen.commandWindow.Get());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->IsOpen()) << "a click on the command button opens the window";
        EXPECT_EQ(window->CurrentCard(), CommandWindow::Shown::Overview);

        Click(engine, CentreOf(window->tabCivilian.Get()));
        Wait(engine, 10);
        ASSERT_EQ(window->CurrentCard(), CommandWindow::Shown::Civilian) << "a click on the tab shows its grid";
        korvun::ui::TechCard* card = korvun::ui::TechCard::Of(world);
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->grid(), nullptr);
        // The first civilian initiative the money reaches.
        korvun::ui::HexTile* chosen = nullptr;
        // The loop runs over all tiles, but only the first available one is kept, because the
        // second condition fails once something is chosen. The pointer leads into the grid's own
        // tiles, so the later steps rely on the grid not being rebuilt between the two clicks.
        for (korvun::ui::HexTile& tile : card->grid()->tiles())
            if (tile.look == korvun::ui::HexTile::Look::Available && chosen == nullptr) chosen = &tile;
        ASSERT_NE(chosen, nullptr) << "the civilian tab offers an initiative to fund";
        // A copy, so that the check after funding does not depend on what the tile refers to by
        // then.
        const std::string ident = chosen->tech->ident;
        // This and the bar's fill below must be read before the first click; the checks at the end
        // only ask in which direction they moved, not by how much.
        const float money_before = world.simulation->dollar_currency;
        const float inflation_before = window->inflationIndicator.Get()->fillValue;
        korvun::ui::HexGridGraphic& grid = *window->techs.Get()->grid.Get();
        Click(engine, grid.ScreenCentre(*chosen));
        Wait(engine, 5);
        // Compares addresses: the card must have selected this very tile, not just one for the
        // same initiative.
        ASSERT_EQ(card->selectedHex, chosen) << "a click on the hex selects it";
        // Previews are signed changes, not totals. A price shows as a negative value on the money
        // bar and a rise as a positive one on the inflation bar.
        EXPECT_LT(window->fundsFill.Get()->previewValue, 0.0f) << "the money bar previews the price";
        EXPECT_GT(window->inflationIndicator.Get()->previewValue, 0.0f) << "the inflation bar previews the rise";
        if (!selectedShot.empty()) Screenshot(engine, selectedShot);

        // The centre is worked out again instead of being reused, so the click still lands if
        // selecting the hex moved the grid.
        Click(engine, grid.ScreenCentre(*chosen));
        Wait(engine, 5);
        EXPECT_TRUE(card->IsApplied(ident)) << "a second click funds it";
        EXPECT_LT(world.simulation->dollar_currency, money_before);
        // The bar's fill is compared with the currency figure directly, without any scaling
        // between the two.
        EXPECT_LT(window->fundsFill.Get()->fillValue, money_before) << "the money bar shows what is left";
        EXPECT_GT(window->inflationIndicator.Get()->fillValue, inflation_before) << "and the inflation bar the rise";
        if (!fundedShot.empty()) Screenshot(engine, fundedShot);

        Press(engine, SDLK_ESCAPE);
        Wait(engine, 40);
        EXPECT_FALSE(window->IsOpen()) << "the back key closes the window";
    }

    /// Engages the insurgents' contact card and opens it in the decision window through its marker's way in;
    /// the window, open, or none with the failure reported.
    DecisionWindow* OpenContactCard(eng::Engine& engine, WorldController& world, GameView& screen)
    {
        // This helper returns a pointer, so fatal assertions are not available. Each failed step
        // adds a failure and returns null, and callers must check for that.
        BaseGameDecisions* decisions = DecisionsOf(world);
        if (decisions == nullptr) {
            ADD_FAILURE() << "the game has no decisions";
            return nullptr;
        }
        contact = decisions->ForceDecision("taliban_contact", nullptr, nullptr, {});
        Frame(engine);
        // The last of the three tests asks whether the callable is set, as it is called just below
        // and an empty one could not be. The frame before it gives the window time to attach the
        // view to the new card.
        if (!contact || !contact->view || !contact->view->show) {
            ADD_FAILURE() << "the decision window gives the card's marker its way in";
            return nullptr;
        }
        contact->view->show(false, false);
        Wait(engine, 30);
        auto* window = dynamic_cast<DecisionWindow*>(screen.decisionWindow.Get());
        if (window == nullptr || !window->IsOpen()) {
            ADD_FAILURE() << "the decision window opens";
            return nullptr;
        }
        return window;
    }

    /// Takes a screenshot of the window and compares it with its reference.
    void Screenshot(eng::Engine& engine, const std::string& name)
    {
        ExpectFrameLikeReference(engine, "game-view-window", name);
    }

    // Keeps the engaged decision alive beyond OpenContactCard. It belongs to the fixture, so it is
    // released only after the test body, with its engine, has ended; a second call to
    // OpenContactCard replaces it.
    std::shared_ptr<BaseGameDecisions::EngagedDecision> contact;
    // As a fixture member this is set up before a test body makes its engine and is taken down
    // after that engine is gone, so the services are there for the engine's whole life.
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
};

// Goes through the opening steps by hand instead of calling OpenWithHeadquarters, because it
// checks the screen's look before and after the headquarters and photographs the welcome in
// between.
TEST_F(GameViewWindowTest, ThePlayerPlacesTheHeadquartersRunsTimeAtTwoSpeedsAndPausesWithTheKey)
{
    eng::Engine engine(*backend);
    // Open returns a reason when it refuses, so a false result is the success.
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
    // Checked before the headquarters stands; the same field must read Show once it has been
    // placed.
    EXPECT_EQ(screen->look, GameView::Look::PreHq);
    // The greeting may take a while, so up to 600 frames are allowed, but the loop stops at the
    // first frame that shows it. The assertion after the loop tells the two endings apart.
    for (int frame = 0; frame < 600 && ShownDialog(engine) == nullptr; ++frame)
        Frame(engine);
    ASSERT_NE(ShownDialog(engine), nullptr) << "the game greets the player";
    // Lets the dialog finish appearing, so the picture does not catch it part of the way in.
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
        // Clicks a speed button, runs half a minute's worth of nothing but frames (30 of them) and
        // then clears the dialogs. The closing frame lets the clock pick its speed up again before
        // the caller reads it.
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
    // Checks what the clock shows as well as what the simulator does, since the two could
    // disagree.
    EXPECT_EQ(clock->LookOf("fast"), "on");

    eng::test::Key(SDL_KEYDOWN, SDLK_SPACE);
    Frame(engine);
    eng::test::Key(SDL_KEYUP, SDLK_SPACE);
    Frame(engine);
    EXPECT_EQ(world->simulator->GetGameSpeed(), Simulator::GameSpeed::Pause) << "the pause key";
    for (int frame = 0; frame < 4; ++frame)
        Frame(engine);

    // Pictures go below the working directory of the test run, next to those of the other tests of
    // this window.
    const std::filesystem::path output = std::filesystem::current_path() / "game-view-window";
    std::filesystem::create_directories(output);
    const std::string name = "game_view_paused_540x960.png";
    // A picture left by an earlier run is removed first. Otherwise it could be compared in place
    // of one that was not written this time.
    std::filesystem::remove(output / name);
    // The request only takes effect with the next frame, so the status is read after that frame
    // and not before.
    backend->RequestScreenshot(output / name);
    Frame(engine);
    ASSERT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    // An empty failure text means the picture matches its reference; otherwise the text says what
    // is wrong and becomes the test's message.
    const eng::test::ReferenceCheck check = eng::test::CheckAgainstReference(output / name, name);
    EXPECT_TRUE(check.failure.empty()) << check.failure;
}

// Follows one decision from the card to its last trace: the chosen option, the result boxes, the
// window closing by itself and the line on the news page.
TEST_F(GameViewWindowTest, ThePlayerAnswersADecisionCardAndReadsItsOutcomeInTheDecisionWindow)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;

    BaseGameDecisions* decisions = DecisionsOf(*world);
    ASSERT_NE(decisions, nullptr);
    // The card is forced so the test need not wait for the game to bring it up. The pointer is
    // kept to the end because the title is needed for the news check, long after the decision has
    // left the engaged list.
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
    // Confirms that index 1 really is the option meant here. With another order of options the
    // news check near the end would otherwise fail with no hint of the cause.
    EXPECT_EQ(delay.title.Get()->Text(), "Delay");
    const std::array<eng::Vector3, 4> corners = delay.rect.Get()->GetWorldCorners();
    Click(engine, { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    // The option is carried out only when its fill is complete, so the result is awaited for up to
    // 240 frames and the loop leaves as soon as the first box is there.
    for (int frame = 0; frame < 240 && window->outcomes.empty(); ++frame)
        Frame(engine);
    ASSERT_FALSE(window->outcomes.empty()) << "the fill ran to its end and the option was carried out";
    EXPECT_TRUE(decisions->engaged.empty());
    // Until the cloak around the chosen option has faded.
    for (int frame = 0; frame < 60; ++frame)
        Frame(engine);
    Screenshot(engine, "decision_outcome_540x960.png");

    // The last box in the list lies on top and is the one a click can reach. With three boxes, the
    // sizes go 3, 2, 1, 0. The assertion in the loop also ends it: a click that closed nothing
    // would otherwise repeat for ever.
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
    // New lines are added at the end of the list, so the decision's own line is the last one as
    // long as no later news follows it.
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

// Works whichever way the zone's intel stands: the test reads the flag and expects the console
// that goes with it.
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
    // The frames come between the pause and the answers, so dialogs already on their way can still
    // appear and be dealt with.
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
    // The two consoles are different types, and the conditional operator needs one common type,
    // hence the casts to their base.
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
    // The count is of menus that hold the game's time. It has to be back at zero, since a window
    // that closed without giving its share back would leave the game standing still.
    EXPECT_EQ(GlobalState::IsMenuShown().Count(), 0) << "and lets the game's time go";
}

// Checks the map at both ends of its zoom. Zoomed out, the foot of the lowest zone must clear the
// bar; zoomed in, it is enough that the player can drag the zone's centre clear of it.
TEST_F(GameViewWindowTest, TheWholeMapShowsAboveTheBottomBarAndItsBottomRowCanBeBroughtClearOfIt)
{
    eng::Engine engine(*backend);
    const auto [world, screen] = OpenFloodPlains(engine);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(screen, nullptr);
    Wait(engine, 5);
    const BottomBar* bar = screen->bottomBar.Get();
    ASSERT_NE(bar, nullptr);
    // Corner 1 is the top left, so its y is the bar's upper edge in window pixels from the bottom.
    const float bar_top = bar->GetEntity().Get<eng::UiRect>()->GetWorldCorners()[1].y;
    const ZoneController* lowest = world->zones.front();
    // World y grows upwards, so the lowest zone is the one whose box starts at the smallest y. On
    // a tie the earlier zone stays.
    for (const ZoneController* zone : world->zones)
        if (zone->polygon.absBounds().y < lowest->polygon.absBounds().y) lowest = zone;
    const auto screen_y = [](eng::Vector2 at) { return eng::Camera::Main()->WorldToScreenPoint({ at.x, at.y, 0 }).y; };
    const eng::Rect box = lowest->polygon.absBounds();
    EXPECT_GE(screen_y({ box.x + box.width / 2, box.y }), bar_top)
        << lowest->ident() << " stands wholly above the bar with the map zoomed out";

    // Zoomed in and panned as far towards the map's foot as the camera lets a drag go, the lowest zone's centre
    // clears the bar too.
    GameCamera2d* camera = engine.GetScenes().FindOfType<GameCamera2d>();
    ASSERT_NE(camera, nullptr);
    camera->SetZoom(0.3f);
    // The distance is far beyond any map, so it is the camera's own limit, not this number, that
    // decides where the view ends up.
    camera->Translate({ 0.0f, -100000.0f }, false);
    Frame(engine);
    EXPECT_GE(screen_y({ box.x + box.width / 2, box.y + box.height / 2 }), bar_top);
}

// Puts a zone into a half-scouted state by hand and reads single pixels from a screenshot, so it
// checks the fill itself and needs no reference picture.
TEST_F(GameViewWindowTest, TheIntelEyeOfAZoneBeingScoutedDrawsItsPictureFilledToTheIntelGathered)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    // Paused before the intel is set, so that no turn can change the values between here and the
    // screenshot.
    world->simulator->SetSpeedInterval(Simulator::GameSpeed::Pause);
    AnswerDialogs(engine);
    // The last zone is used because the headquarters stands in the first one and brings intel with
    // it.
    ZoneController* zone = world->zones.back();
    zone->local().full_intel = false;
    // Half is chosen so that the fill's edge crosses the middle of the eye, which the sample
    // points further down lie on both sides of.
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
    // Turns a place in the eye's box into a pixel. Window y counts from the bottom and image rows
    // from the top, so the row is flipped: with the box from y 100 to 200 and down at 0.5, the
    // window y is 150 and the row is 960 - 1 - 150 = 809.
    const auto pixel = [&](float across, float down) {
        const int x = static_cast<int>(corners[0].x + (corners[2].x - corners[0].x) * across);
        const int y = kHeight - 1 - static_cast<int>(corners[2].y - (corners[2].y - corners[0].y) * down);
        // Pixels lie row after row with four bytes each. In an image 540 wide, row 809 and column
        // 80 start at (809 * 540 + 80) * 4 = 1747760. Only the colour is returned; the fourth byte
        // is left out.
        const uint8_t* at = &image.Value().rgba[(static_cast<size_t>(y) * image.Value().width + x) * 4];
        return std::array<int, 3> { at[0], at[1], at[2] };
    };
    const std::array<int, 3> clear = pixel(0.5f, 0.06f);
    // This point and the next lie 0.11 below and above the middle. With the picture filled from
    // the bottom to one half, the first falls in the filled part and the second in the unfilled
    // part, at the same distance from the pupil's centre.
    const std::array<int, 3> gathered = pixel(0.5f, 0.61f);
    const std::array<int, 3> still_hidden = pixel(0.5f, 0.39f);
    EXPECT_GT(gathered[2], 150) << "the lower half of the pupil, the intel gathered, is drawn in the eye's cyan";
    EXPECT_GT(gathered[2] - gathered[0], 60);
    // The differences in blue and green are added up. For example, green 120 and blue 110 against
    // green 190 and blue 210 give 70 + 100 = 170, well over 80, while a plain square of the eye's
    // colour would give about 0.
    EXPECT_GT(std::abs(clear[2] - gathered[2]) + std::abs(clear[1] - gathered[1]), 80)
        << "the box's top edge shows what is under the eye, not a square of its colour";
    EXPECT_GT(gathered[1] - still_hidden[1], 40) << "the part not yet gathered is faint";
}

// Covers the notice's whole life: absent before the deadline, posted when it is reached, untouched
// by a click while paused, withdrawn by a click while time runs.
TEST_F(GameViewWindowTest, ADecisionPastItsDeadlinePostsItsNoticeInTheStripWhichAClickWithdrawsWhileTimeRuns)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    NotificationBox* box = screen->infoBox.Get();
    ASSERT_NE(box, nullptr) << "the bottom bar holds the information strip";
    // With no zone selected the bar has its ticker place free for the strip, which the later
    // checks on the strip depend on.
    world->SetZoneSelected(nullptr, FailReason::None, false);

    BaseGameDecisions* decisions = DecisionsOf(*world);
    ASSERT_NE(decisions, nullptr);
    ASSERT_TRUE(decisions->ForceDecision("taliban_contact", nullptr, nullptr, {}));
    Frame(engine);
    const std::vector<DecisionToken*> markers = world->tokens->GetTokens<DecisionToken>();
    ASSERT_EQ(markers.size(), 1u);
    DecisionToken& marker = *markers.front();
    ASSERT_TRUE(marker.decision);
    EXPECT_TRUE(box->Queue().empty()) << "no notice before the deadline";
    // The card has waited its whole time: the marker warns at its next look.
    marker.decision->engagedtime = Simulator::gameturn() - marker.decision->deadline;
    // Called directly, so the marker looks at its deadline now and the notice is in the queue on
    // the very next line, without a frame in between.
    marker.ConfigureGraphics();
    ASSERT_EQ(box->Queue().size(), 1u);
    EXPECT_GT(marker.notification_handle, 1);
    EXPECT_EQ(box->notification.Get()->Text(), marker.notice);
    // Searching backwards from position 0 can only match at the start, so a result of 0 means that
    // the text begins with this phrase. The rest of the notice depends on the card and is left
    // open.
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

    const std::array<eng::Vector3, 4> corners = strip->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
    // Worked out once and used for both clicks. The strip's rectangle stays put between them, and
    // the two clicks differ only in whether time runs.
    const eng::Vector2 centre { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
    Click(engine, centre);
    EXPECT_EQ(box->Queue().size(), 1u) << "while time stands still the click leaves the notice";
    Click(engine, CentreOf(screen->clock.Get()->playBackground.Get()));
    for (int frame = 0; frame < 5; ++frame)
        Frame(engine);
    ASSERT_EQ(world->simulator->GetGameSpeed(), Simulator::GameSpeed::Play);
    Click(engine, centre);
    EXPECT_TRUE(box->Queue().empty()) << "a click withdraws the notice at once";
    // The queue is empty at once, but the strip itself needs a few frames to give its place back,
    // so the two are checked apart.
    for (int frame = 0; frame < 5; ++frame)
        Frame(engine);
    EXPECT_FALSE(strip->GetEntity().ActiveInHierarchy()) << "the news ticker has its place back";
    EXPECT_EQ(screen->FocusState(), NotificationBox::kNewsFocus);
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
    // The box was first filled when the level opened, before these perks were granted. Setting it
    // up again makes it read the perk system anew.
    box->Setup(*world->simulation, *world, LoadPhase::SpawningSecondary);
    for (int frame = 0; frame < 10; ++frame)
        Frame(engine);
    ASSERT_TRUE(box->GetEntity().ActiveInHierarchy());
    // At least five, since the game may show perks of its own besides the granted ones. The check
    // also keeps the subtraction in the next statement from wrapping below zero.
    ASSERT_GE(box->activePerkIcons.size(), 5u);
    // Counts from the end because the granted perks come last, in the order of the table. With
    // five icons this is index 1 and with seven it is index 3, in both cases the table's second
    // entry, Air Support.
    PerkIcon* major = box->activePerkIcons[box->activePerkIcons.size() - 4].Get();
    ASSERT_NE(major, nullptr);
    ASSERT_NE(major->tech.Get()->sprite, nullptr) << "the icon is composed";
    const std::array<eng::Vector3, 4> corners = major->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
    // Only moves the pointer, without a click, since the description is to show on hover alone.
    // The 60 frames after it give the tooltip time to appear.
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
    // A null entry stands for a row without an advisor: the first is the group's heading, the
    // second the line saying there are none.
    EXPECT_EQ(card->enabledStaff, (std::vector<const Staff*> { nullptr, nullptr })) << "Advisors, then None";
    // The perk list already counts its group headings as entries, so only the two advisor rows are
    // added. Five perks under three headings make eight entries and so ten cells.
    EXPECT_EQ(card->GetNumberOfCells(*card->list.Get()), static_cast<int32_t>(card->enabledPerks.size()) + 2);
    Screenshot(engine, "command_window_buffs_540x960.png");
}

// One long session in a single world, so it also shows that each window leaves the game usable for
// the next. The order matters: the headquarters comes first, and each window is closed before the
// next step clicks on the map or the bar.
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
    // Read before the faster speed is chosen, so that the comparison after the loop can only be
    // met by turns that pass from here on.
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
    // The last box is the top one, and the size check both proves that a click closes a single box
    // and stops the loop when a click closes none.
    while (!decisionWindow->outcomes.empty()) {
        const size_t shown = decisionWindow->outcomes.size();
        ClickOn(engine, decisionWindow->outcomes.back()->button->GetEntity());
        ASSERT_EQ(decisionWindow->outcomes.size(), shown - 1) << "one result at a time";
    }
    Wait(engine, 30);
    EXPECT_FALSE(decisionWindow->IsOpen());

    // The headquarters' zone, chosen on the map and opened from the bottom bar's console.
    ZoneController* zone = world->zones.front();
    // Letting go of any zone first means the assertion on the selection can only be met by the
    // click on the map, not by a choice left over from earlier steps.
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
    // One slice of the pie for each kind of supporter shown.
    EXPECT_EQ(zoneOverview->populationChart->Count(), 3) << "with its supporters' pie";
    Press(engine, SDLK_ESCAPE);
    Wait(engine, 40);
    EXPECT_FALSE(zoneOverview->IsOpen()) << "the back key closes it";

    // The world overview from the region window's map button, in its stability mode and then, by its tab, in
    // the terrain mode.
    WorldOverview* overview = screen->worldOverview.Get();
    ASSERT_NE(overview, nullptr);
    Press(engine, SDLK_e);
    Wait(engine, 40);
    Window* region = screen->regionWindow.Get();
    ASSERT_NE(region, nullptr);
    ASSERT_TRUE(region->IsOpen()) << "the region key opens the region window";
    eng::Entity* mapButton = nullptr;
    // There is no handle to this button, so it is found by its entity's name. The loop does not
    // stop at a match; if several carried the name, the last one would be taken.
    for (eng::Button* button : region->GetEntity().GetAllInChildren<eng::Button>())
        if (button->GetEntity().name == "WorldMap") mapButton = &button->GetEntity();
    ASSERT_NE(mapButton, nullptr);
    ClickOn(engine, *mapButton);
    Wait(engine, 60);
    ASSERT_TRUE(overview->IsOpen()) << "its map button opens the world overview";
    EXPECT_FALSE(region->IsOpen()) << "in its place";
    ASSERT_NE(overview->minimap.Get(), nullptr);
    // Profiles are shared objects, so comparing addresses is enough to tell which one the map is
    // shaded by.
    EXPECT_EQ(overview->minimap->Profile(), &ShadingProfile::StabilitySupportProfile());
    Screenshot(engine, "world_overview_stability_540x960.png");
    korvun::ui::TabGroup* tabs = overview->minimapTabs.Get();
    ASSERT_NE(tabs, nullptr);
    const auto terrain = std::ranges::find_if(
        tabs->tabs, [](const eng::Handle<korvun::ui::Tab>& tab) { return tab->GetEntity().name == "terrainTab"; });
    // Has to come before the iterator is dereferenced, which is not allowed at the end of the
    // list.
    ASSERT_NE(terrain, tabs->tabs.end());
    ClickOn(engine, (*terrain)->GetEntity());
    Wait(engine, 10);
    EXPECT_EQ(overview->minimap->Profile(), &ShadingProfile::TerrainProfile()) << "the tab shades by terrain";
    EXPECT_EQ(overview->minimapTitle->Text(), "Terrain");
    Screenshot(engine, "world_overview_terrain_540x960.png");
    Press(engine, SDLK_e);
    Wait(engine, 40);
    EXPECT_FALSE(overview->IsOpen()) << "and closes it";
}
/// Points inside an interface element's rectangle on screen, on a grid of 8-pixel steps clear of its edges.
std::vector<eng::Vector2> PointsInside(const eng::Entity& element)
{
    const std::array<eng::Vector3, 4> corners = element.Get<eng::UiRect>()->GetWorldCorners();
    std::vector<eng::Vector2> points;
    // Starts 4 pixels in and stops 4 short of the far side, going row by row from the bottom. An
    // element 40 wide and 24 high gives x at 4, 12, 20 and 28 and y at 4 and 12, so eight points;
    // one of 8 pixels or less on a side gives none.
    for (float y = corners[0].y + 4; y < corners[2].y - 4; y += 8)
        for (float x = corners[0].x + 4; x < corners[2].x - 4; x += 8)
            points.push_back({ x, y });
    return points;
}
// Points exactly on an edge count as outside. The test uses corners 0 and 2 only, so it holds for
// upright rectangles, not for rotated ones.
bool Inside(const eng::Entity& element, eng::Vector2 point)
{
    const std::array<eng::Vector3, 4> corners = element.Get<eng::UiRect>()->GetWorldCorners();
    return point.x > corners[0].x && point.x < corners[2].x && point.y > corners[0].y && point.y < corners[2].y;
}

// Runs the same experiment on four panels: open one, find a point where it covers something
// clickable, click there, and check that the thing below did not react.
TEST_F(GameViewWindowTest, AnOpenWindowOrDialogTakesTheClicksInsideItsPanelAwayFromTheMapAndTheBarBelow)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    // With the clock stopped no new event can open a dialog or select another zone, either of
    // which would look like a click that went through.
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
        // Worked out on each call, so the points match the camera as it stands once the panel is
        // open. The selected zone is left out because clicking it would not change the selection,
        // and a click passing through would go unnoticed.
        std::vector<eng::Vector2> points;
        for (ZoneController* zone : world->zones) {
            const eng::Rect bounds = zone->polygon.absBounds();
            const eng::Vector3 p = eng::Camera::Main()->WorldToScreenPoint(
                { bounds.x + bounds.width / 2, bounds.y + bounds.height / 2, 0 });
            if (zone != chosen) points.push_back({ p.x, p.y });
        }
        return points;
    };
    // A zone drawn at 60% of the screen's height, so its dialog stands just above the bottom bar.
    ZoneController* upper = nullptr;
    for (ZoneController* zone : world->zones) {
        const eng::Vector3 p = eng::Camera::Main()->WorldToScreenPoint(
            { zone->polygon.ComputeCentroid().x, zone->polygon.ComputeCentroid().y, 0 });
        // The band runs from 528 to 624 pixels of the 960, and the first zone whose centroid falls
        // into it is taken. The assertion below fails if the level has no such zone.
        if (upper == nullptr && p.y > 0.55f * kHeight && p.y < 0.65f * kHeight) upper = zone;
    }
    ASSERT_NE(upper, nullptr);

    // Each case is a set of closures called in a fixed order: open, under, reached, close. They
    // hold references to the locals above, so they act on the state at the time of the call, not
    // on that at the time the table is built.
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
                // The panel has no handle of its own here, so its box is reached as the parent of
                // the title inside it.
                zoneOverview->OpenWithSound();
                Wait(engine, 40);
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
                WorldOverview* overview = screen->worldOverview.Get();
                return overview != nullptr && overview->IsOpen()
                    ? &overview->panelGroup.Get()->GetEntity().GetTransform().Children().front()->GetEntity()
                    : nullptr;
            },
            zoneMiddles, [&] { return world->selected != chosen; },
            [&] {
                screen->worldOverview.Get()->Close();
                Wait(engine, 40);
            } },
        { "event dialog",
            [&]() -> const eng::Entity* {
                // Shown for the zone picked above, so the dialog stands where it covers the
                // command button; one placed higher up would leave nothing to try the click on.
                screen->ShowDialog("A heading", "A message about the zone.", "unflag", upper, true, 0);
                Wait(engine, 90);
                return popup->IsOpen() ? &popup->popup.Get()->GetEntity() : nullptr;
            },
            [&] { return PointsInside(*commandButton); }, [&] { return commandWindow->IsOpen(); },
            [&] { AnswerDialogs(engine); } },
        { "decision window",
            [&]() -> const eng::Entity* {
                // The options' parent is the panel. Closing does nothing in this case, which works
                // only because it is the last one: a case added after it would start with this
                // window still open.
                DecisionWindow* window = OpenContactCard(engine, *world, *screen);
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
        // The first point that qualifies is kept. Points over one of the panel's own buttons are
        // passed over, as a click there would do something of its own and prove nothing about what
        // lies below.
        for (eng::Vector2 point : c.under()) {
            bool onControl = false;
            for (const eng::Button* button : box->GetAllInChildren<eng::Button>())
                onControl = onControl || Inside(button->GetEntity(), point);
            if (!at && !onControl && Inside(*box, point)) at = point;
        }
        // Without this a panel that covers nothing would pass the test without being tried.
        ASSERT_TRUE(at) << "the panel covers what it is tried over";
        Click(engine, *at);
        Wait(engine, 30);
        EXPECT_FALSE(c.reached()) << "a click inside the panel at " << at->x << ", " << at->y << " goes no further";
        c.close();
    }
}

// Uses the same steps as the long session but also asks for the two pictures, once with the hex
// selected and once with it funded.
TEST_F(GameViewWindowTest, ThePlayerOpensTheCommandWindowAndFundsACivilianInitiativeOnItsHexGrid)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    Wait(engine, 20);
    FundACivilianInitiative(
        engine, *world, *screen, "command_window_selected_540x960.png", "command_window_funded_540x960.png");
}

// Stops halfway through placing the headquarters: the zone is clicked but its bubble is not, so
// the bubble is still there for the picture.
TEST_F(GameViewWindowTest, TheHeadquartersBubbleLeavesEveryTextReadable)
{
    eng::Engine engine(*backend);
    const auto [world, screen] = OpenFloodPlains(engine);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(screen, nullptr);
    AnswerDialogs(engine);
    ZoneController* zone = world->zones.front();
    const eng::Rect box = zone->polygon.absBounds();
    ClickOnMap(engine, { box.x + box.width / 2, box.y + box.height / 2 });
    ASSERT_EQ(world->tokens->GetTokens<Bubble>().size(), 1u);
    Wait(engine, 10);
    Screenshot(engine, "headquarters_bubble_540x960.png");
}

/// FloodPlains in the desktop window, with the desktop screen over its camera.
class DesktopGameViewWindowTest : public test::LevelWindowSteps<1280, 720> {
protected:
    /// FloodPlains3d with its screen, the headquarters in its first zone and its dialogs put away.
    void OpenWithHeadquarters(eng::Engine& engine, WorldController*& world, GameView*& screen)
    {
        // The success is the empty result here too, as on the phone.
        ASSERT_FALSE(
            view.Open(engine, std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "levels" / "FloodPlains3d.json",
                std::nullopt, Layout::Desktop));
        // The screen comes once the world is built.
        for (int i = 0; i < 60 && engine.GetScenes().FindOfType<GameView>() == nullptr; ++i)
            Frame(engine);
        world = engine.GetScenes().FindOfType<WorldController>();
        ASSERT_NE(world, nullptr);
        screen = engine.GetScenes().FindOfType<GameView>();
        ASSERT_NE(screen, nullptr);
        // Places the headquarters by a direct call, without the click on the zone and its bubble,
        // so tests that use this helper do not depend on the map's input.
        world->PlaceNexus(*world->zones.front());
        // Drops the queued dialogs unanswered. The frames after it let the screen catch up with
        // the placed headquarters before a test starts.
        world->dialogs.clear();
        for (int i = 0; i < 20; ++i)
            Frame(engine);
    }
    /// The next frame's picture, compared with its reference.
    void Screenshot(eng::Engine& engine, const std::string& name)
    {
        ExpectFrameLikeReference(engine, "game-view-window", name);
    }

    // Lives as long as the fixture, so it spans the engine each test makes in its own body.
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
};

TEST_F(DesktopGameViewWindowTest, TheCommandWindowShowsTheOperationAndTheFundedInitiatives)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    const auto frame = [&] { Frame(engine); };
    korvun::ui::TechCard* card = korvun::ui::TechCard::Of(*world);
    ASSERT_NE(card, nullptr);
    // Sets a fixed sum so that the three purchases below do not depend on what the level starts
    // with.
    world->simulation->dollar_currency = 60.0f;
    // Buy returns the reason for a refusal, and None means it went through. The check is not
    // fatal, so all three are tried and each failure names its initiative.
    for (const char* ident : { "procurement_team", "district_representatives", "water_supplies" })
        EXPECT_EQ(card->Buy(ident), korvun::ui::TechCard::Refusal::None) << ident;

    auto* window = dynamic_cast<CommandWindow*>(screen->commandWindow.Get());
    ASSERT_NE(window, nullptr);
    eng::test::Key(SDL_KEYDOWN, SDLK_q);
    frame();
    eng::test::Key(SDL_KEYUP, SDLK_q);
    for (int i = 0; i < 40; ++i)
        frame();
    ASSERT_TRUE(window->IsOpen()) << "the command key opens the window";
    // The pictures are taken in this order on purpose: the check after the loop expects the card
    // that the last key, 3, brings up.
    for (const auto& [key, name] : { std::pair { SDLK_1, "command_window_desktop_1280x720.png" },
             std::pair { SDLK_3, "command_window_desktop_government_1280x720.png" } }) {
        eng::test::Key(SDL_KEYDOWN, key);
        frame();
        eng::test::Key(SDL_KEYUP, key);
        for (int i = 0; i < 5; ++i)
            frame();
        Screenshot(engine, name);
    }
    EXPECT_EQ(window->CurrentCard(), CommandWindow::Shown::Government) << "the tab keys switch the cards";
}

// Checks the buff card in two ways: first the lists it is built from, then the rows that actually
// stand on screen.
TEST_F(DesktopGameViewWindowTest, AChallengesCommandWindowListsItsPerksAndAdvisorsBesideTheOverview)
{
    // Before the engine, so they outlive the world whose perk system holds them.
    std::vector<std::unique_ptr<Perk>> perks;
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    auto* window = dynamic_cast<CommandWindow*>(screen->commandWindow.Get());
    ASSERT_NE(window, nullptr);
    BuffCard* card = window->buffCard.Get();
    ASSERT_NE(card, nullptr) << "the command window's layout places the buff card";

    // A challenge with a minor and a major tactic of the player and one map feature, and two advisors.
    GrantPackagedPerks(*world, perks, { kPackagedPerks[0], kPackagedPerks[1], kPackagedPerks[3] });
    const Staff* first = Staff::FindByOrdinal(0);
    const Staff* second = Staff::FindByOrdinal(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Added in the wrong order on purpose. The check further down expects them by ordinal, so it
    // would fail if the card simply kept the order of adding.
    world->launchdata->staff.Add(second->ordinal);
    world->launchdata->staff.Add(first->ordinal);

    eng::test::Key(SDL_KEYDOWN, SDLK_q);
    Frame(engine);
    eng::test::Key(SDL_KEYUP, SDLK_q);
    for (int i = 0; i < 40; ++i)
        Frame(engine);
    ASSERT_TRUE(window->IsOpen()) << "the command key opens the window";
    ASSERT_EQ(window->CurrentCard(), CommandWindow::Shown::Overview);
    ASSERT_TRUE(card->GetEntity().ActiveInHierarchy()) << "a challenge's overview shows its perks";
    ASSERT_TRUE(card->title.Get()->ActiveInHierarchy()) << "under their title";

    // Player tactics (major first), no insurgent group, map features, then the advisors by ordinal.
    std::vector<std::string> rows;
    // Null entries are the group headings. Writing them as a hash sign lets the whole list be
    // compared as text, with headings and order in one check.
    for (const Perk* perk : card->enabledPerks)
        rows.push_back(perk != nullptr ? perk->title : "#");
    EXPECT_EQ(rows, (std::vector<std::string> { "#", "Air Support", "Local Informants", "#", "Disease Outbreaks" }));
    // The index is -1 when the group has no heading.
    EXPECT_EQ(card->rebelHeaderIndex, -1);
    EXPECT_EQ(card->enabledStaff, (std::vector<const Staff*> { nullptr, first, second }));

    // The rows on screen are the list's first ones, each showing its kind's parts.
    std::vector<ListBuffItem*> shown;
    for (ListBuffItem* row : card->list.Get()->GetEntity().GetAllInChildren<ListBuffItem>())
        shown.push_back(row);
    ASSERT_GE(shown.size(), 3u) << "the card shows its first rows";
    // The children come in no promised screen order, so they are sorted by their top edge. The
    // sort is ascending, hence the minus sign: tops at 600 and 500 become -600 and -500, and the
    // higher row comes first.
    std::ranges::sort(shown, {}, [](const ListBuffItem* row) { return -row->rect.Get()->GetWorldCorners()[1].y; });
    EXPECT_EQ(shown[0]->shown, ListBuffItem::Type::PlayerHeader);
    // A row holds the parts for every kind and switches on only those of its own, so both the part
    // shown and the parts hidden are checked.
    EXPECT_TRUE(shown[0]->headerObject.Get()->ActiveInHierarchy());
    EXPECT_FALSE(shown[0]->buffObject.Get()->ActiveInHierarchy());
    EXPECT_EQ(shown[1]->shown, ListBuffItem::Type::Buff);
    EXPECT_EQ(shown[1]->description.Get()->Text(), "<b>Air Support</b>: Airstrikes are available from the start.");
    EXPECT_NE(shown[1]->perkIcon.Get()->tech.Get()->sprite, nullptr) << "its icon is composed";
    EXPECT_FALSE(shown[1]->staffParent.Get()->ActiveInHierarchy());
    Screenshot(engine, "command_window_buffs_1280x720.png");

    eng::test::Key(SDL_KEYDOWN, SDLK_3);
    Frame(engine);
    eng::test::Key(SDL_KEYUP, SDLK_3);
    for (int i = 0; i < 5; ++i)
        Frame(engine);
    ASSERT_EQ(window->CurrentCard(), CommandWindow::Shown::Government);
    EXPECT_FALSE(card->GetEntity().ActiveInHierarchy()) << "an initiative tab hides the card";
}

// Fills the region with known numbers, saves, spoils the strip and loads again, so that only the
// load can bring the right bars back.
TEST_F(DesktopGameViewWindowTest, TheTopStripShowsTheRegionsNumbersAndASavedGameBringsItsBarsBack)
{
    eng::Engine engine(*backend);
    WorldController* world = nullptr;
    GameView* screen = nullptr;
    OpenWithHeadquarters(engine, world, screen);
    if (HasFatalFailure()) return;
    GameHUD3d* hud = screen->gameHUD.Get();
    ASSERT_NE(hud, nullptr) << "the desktop screen holds its top strip";

    WorldSimulation& region = *world->simulation;
    region.dollar_currency = 1234.0f;
    region.corruption_max = 0.12f;
    // Solves for the base that makes the total come to 8, leaving the other contributions as they
    // are. With a base of 3 and a total of 5 the others make 2, so the base becomes 6 and the
    // total 8.
    region.civ_base_inflation = 8.0f - (region.total_inflation() - region.civ_base_inflation);
    region.rebel_rebel = 9;
    region.rebel_rebel_traveling = region.rebel_rebel_hiding = 0;
    region.rebel_hidden = false;
    region.new_negotiation_speed = 0.04f;
    region.average_zone_stability_progress = 0.62f;
    hud->authorityBar.Get()->GetEntity().SetActive(true);
    // The stability bar is shown and hidden through its parent, while the authority bar is
    // switched on its own entity.
    hud->stabilityBar.Get()->GetEntity().GetTransform().Parent()->GetEntity().SetActive(true);
    // Passes the numbers set above to the strip without waiting for the simulation's next step. It
    // has to come before the save, which is to hold the strip as it stands now.
    hud->SimulateQ0(region, *world);
    // The process number in the name keeps test programs running at the same time from writing to
    // each other's save.
    const std::filesystem::path save
        = std::filesystem::temp_directory_path() / ("vesko-hud-" + std::to_string(::getpid()) + ".vesko.save");
    const auto saved = SaveWorldToFile(*world, save.string());
    ASSERT_FALSE(saved.HasError()) << saved.ErrorText();

    // From here to the load the strip is made wrong on purpose: both bars hidden and the stability
    // at 3. Without this the checks below would pass even if loading restored nothing.
    hud->authorityBar.Get()->GetEntity().SetActive(false);
    hud->stabilityBar.Get()->GetEntity().GetTransform().Parent()->GetEntity().SetActive(false);
    hud->stabilityBar.Get()->SetValue(3.0f);
    const auto loaded = LoadWorldFromFile(*world, save.string());
    // Removed before the result is checked, so a failed load does not leave the file behind.
    std::filesystem::remove(save);
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    EXPECT_TRUE(hud->AuthorityBarShown());
    EXPECT_TRUE(hud->StabilityBarShown());
    // The bar counts in hundredths: the region's progress of 0.62, saved above, comes back as 62
    // in place of the 3.
    EXPECT_FLOAT_EQ(hud->stabilityBar.Get()->FillValue(), 62.0f);
    for (int i = 0; i < 10; ++i)
        Frame(engine);
    EXPECT_EQ(hud->inflationText.Get()->Text(), "50%");
    EXPECT_EQ(hud->rebelFightersText.Get()->Text(), "9");

    Screenshot(engine, "desktop_hud_1280x720.png");
}

// The welcome dialog has a picture and a body of several lines: the text starts below the picture.
TEST_F(GameViewWindowTest, TheWelcomeDialogsTextStandsBelowItsPicture)
{
    eng::Engine engine(*backend);
    const auto [world, screen] = OpenFloodPlains(engine);
    ASSERT_NE(world, nullptr);
    // No click is made before this, so the dialog that comes up is the first one of the new game.
    for (int frame = 0; frame < 200 && ShownDialog(engine) == nullptr; ++frame)
        Frame(engine);
    ASSERT_NE(ShownDialog(engine), nullptr) << "a new game opens with its welcome";
    Wait(engine, 30);
    // Held against the same reference as the welcome in the first test of the phone window, so a
    // change to that dialog shows in both and one new picture serves them both.
    Screenshot(engine, "welcome_dialog_540x960.png");
}

TEST_F(DesktopGameViewWindowTest, TheWelcomeDialogsTextStandsBelowItsPicture)
{
    eng::Engine engine(*backend);
    ASSERT_FALSE(view.Open(engine, std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "levels" / "FloodPlains3d.json",
        std::nullopt, Layout::Desktop));
    // The same question as the phone fixture's ShownDialog, which is not within reach of this
    // fixture.
    const auto shown = [&] {
        EventPopup* popup = engine.GetScenes().FindOfType<EventPopup>();
        return popup != nullptr && popup->current() != nullptr;
    };
    for (int frame = 0; frame < 200 && !shown(); ++frame)
        Frame(engine);
    ASSERT_TRUE(shown()) << "a new game opens with its welcome";
    for (int frame = 0; frame < 30; ++frame)
        Frame(engine);
    Screenshot(engine, "welcome_dialog_desktop_1280x720.png");
}

// Takes its pictures on the way through one world: the bubble before the headquarters stands, the
// map after it, and then the overview of its zone.
TEST_F(DesktopGameViewWindowTest, TheHeadquartersBubbleTheMapNamesAndTheZoneOverviewLeaveEveryTextReadable)
{
    eng::Engine engine(*backend);
    ASSERT_FALSE(view.Open(engine, std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "levels" / "FloodPlains3d.json",
        std::nullopt, Layout::Desktop));
    for (int i = 0; i < 60 && engine.GetScenes().FindOfType<GameView>() == nullptr; ++i)
        Frame(engine);
    WorldController* world = engine.GetScenes().FindOfType<WorldController>();
    ASSERT_NE(world, nullptr);
    GameView* screen = engine.GetScenes().FindOfType<GameView>();
    ASSERT_NE(screen, nullptr);
    // The welcome and anything else queued must be gone before the click, or a dialog would stand
    // over the map.
    world->dialogs.clear();
    for (int i = 0; i < 20; ++i)
        Frame(engine);
    ZoneController* zone = world->zones.front();
    ClickOnMap(engine, zone->position());
    ASSERT_EQ(world->tokens->GetTokens<Bubble>().size(), 1u);
    for (int i = 0; i < 10; ++i)
        Frame(engine);
    Screenshot(engine, "headquarters_bubble_1280x720.png");
    // The bubble was only needed for its picture. The headquarters is placed directly instead of
    // by a click on it, and the dialogs that this queues are dropped again.
    world->PlaceNexus(*zone);
    world->dialogs.clear();
    for (int i = 0; i < 20; ++i)
        Frame(engine);
    Screenshot(engine, "map_names_1280x720.png");

    // The intel the headquarters brings on its zone, as the next turn would reveal it.
    zone->local().intel = 1.1f;
    // Intel and flag are set together, before the zone is selected, so that the bar and the
    // overview opened next both see a fully scouted zone.
    zone->local().full_intel = true;
    world->SetZoneSelected(zone, FailReason::None, false);
    for (int i = 0; i < 40; ++i)
        Frame(engine);
    screen->OpenZoneOverview();
    for (int i = 0; i < 40; ++i)
        Frame(engine);
    auto* overview = dynamic_cast<ZoneOverview*>(screen->zoneOverview.Get());
    ASSERT_NE(overview, nullptr);
    ASSERT_TRUE(overview->IsOpen());
    ExpectChartClearOfTheProjects(*overview);
    Screenshot(engine, "zone_overview_1280x720.png");
}

} // namespace
} // namespace korvun::game
