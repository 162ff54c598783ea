#include "game/view/MultiplayerOverviewWindow.h"

#include "game/view/GameView.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/matchrecords/seams/MultiplayerController.h"
#include "game/world/GlobalState.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "tests/game/view/UplinkStandIns.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/ScopedPackagedData.h"

#include "foundation/data/Locale.h"
#include "foundation/view/ProgressIndicator.h"

#include "eng/core/Entity.h"
#include "eng/input/Input.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::engine::Locale;

/// A fixture game with the uplink window copied from the game's own layout (phone or desktop), and a match
/// made of small stand-ins: its controller on the world's object, its parts in the window's frames.
class MultiplayerOverviewWindowTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        {
            // The block bounds the lifetime of game_data: the layout is loaded and copied while it
            // lives, and it is gone before the checks below.
            test_support::ScopedPackagedData game_data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
            view = &eng::CreateEntity("GameView").Add<GameView>();
            view->worldController = *mine.world;
            canvas = &eng::CreateEntity("Canvas").Add<eng::Canvas>();
            canvas->GetEntity().Add<eng::UiRect>().SetSizeDelta({ 1280, 960 });
            const char* layout
                = GetParam() ? MultiplayerOverviewWindow::kDesktopLayout : MultiplayerOverviewWindow::kLayout;
            eng::Entity& copy = eng::Copy(*eng::Resources::LoadTemplate(layout), &canvas->GetEntity().GetTransform());
            window = copy.Get<MultiplayerOverviewWindow>();
        }
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use window
        // without checking it for null.
        ASSERT_NE(window, nullptr);
        // The link goes both ways: the window reaches the view through gameView, and the view
        // reaches the window when it handles keys.
        window->gameView = *view;
        view->multiplayerOverview = *window;
        // GlobalState is reached through static calls and outlives a fixture, so it is reset on
        // both sides of a test; an ability retained by one test must not count in the next.
        GlobalState::Reset();
    }
    void TearDown() override { GlobalState::Reset(); }
    /// A two-player match, co-operative or versus, with its parts in place.
    void StartMatch(bool coop)
    {
        mine.world->launchdata->lobbyID = 7;
        // A fresh value replaces the metadata on each call, so a change of mode carries nothing
        // over from the mode before.
        mine.world->launchdata->multiplayerMetadata = [&] {
            MultiplayerMetadata made;
            made.versus = !coop;
            return made;
        }();
        // The parts are added on the first call only. A loop that calls StartMatch again reuses
        // them, which keeps the test's pointers valid and avoids a second component in the same
        // frame.
        if (match == nullptr) {
            match = &mine.world->GetEntity().Add<UplinkTestMatch>();
            map = &window->minimap->Add<UplinkTestMinimap>();
            cards = &window->deployment->Add<UplinkTestDeployment>();
            coopBar = &window->bottomBarCoop->Add<UplinkTestBottomBar>();
            versusBar = &window->bottomBarVersus->Add<UplinkTestBottomBar>();
        }
        // The other game has placed its headquarters: until then no window that needs one opens.
        match->other.multiplayerHQPlaced = true;
        // Set on each call, since a test may clear it. The other region itself is reused, so
        // values written to it stay until a test overwrites them.
        mine.Region().opponentWorld = &match->other;
        // The flag is raised once and held until the fixture is destroyed; a second emplace would
        // end the first one and start another.
        if (!inMatch) inMatch.emplace();
        if (!mine.world->AreAllHQsPlaced()) mine.world->PlaceNexus(mine.Zone("Echo"));
    }
    /// Frames until the window's fade has come to rest open (`open`) or closed.
    void Settle(bool open = false)
    {
        // Both conditions have to be met to stop early: the fade is over and the window is in the
        // wanted state. The cap of 60 frames keeps a window that never comes to rest from hanging
        // the test. Nothing is reported in that case, so a test that depends on the state checks
        // IsOpen afterwards.
        for (int frame = 0; frame < 60 && (window->IsFading() || window->IsOpen() != open); ++frame)
            mine.harness.Step(1);
    }
    void RightClick()
    {
        // Button 1 is the right one. Press and release get a frame each, so the button is seen
        // going down in one step and up in the next.
        mine.harness.GetBackend().QueueInput([](eng::Input& input) { input.MouseButton(1, true, { 5, 5 }); });
        mine.harness.Step(1);
        mine.harness.GetBackend().QueueInput([](eng::Input& input) { input.MouseButton(1, false, { 5, 5 }); });
        mine.harness.Step(1);
    }
    static std::string TextOf(const eng::Handle<eng::Label>& label) { return label.Get()->Text(); }

    FixtureWorld mine;
    GameView* view = nullptr;
    eng::Canvas* canvas = nullptr;
    MultiplayerOverviewWindow* window = nullptr;
    UplinkTestMatch* match = nullptr;
    UplinkTestMinimap* map = nullptr;
    UplinkTestDeployment* cards = nullptr;
    UplinkTestBottomBar* coopBar = nullptr;
    UplinkTestBottomBar* versusBar = nullptr;
    // Empty until StartMatch, so a test can begin outside a match. Being the last member it is
    // destroyed first, while the world in mine still exists.
    std::optional<ScopedMatchFlag> inMatch;
};

// Runs without StartMatch: the frames of the layout exist but hold no parts, which is why
// Minimap() is still null at the end.
TEST_P(MultiplayerOverviewWindowTest, TheLayoutHoldsEveryPartTheWindowFills)
{
    for (const eng::Handle<eng::Label>* label :
        { &window->overviewDescription, &window->uplinkHeader, &window->uplinkDescription, &window->transferHeader,
            &window->transferSubHeader, &window->transferDescription, &window->otherPlayerNameText, &window->money,
            &window->pingText, &window->insurgentVersusText, &window->partnerSummary })
        EXPECT_NE(label->Get(), nullptr);
    for (const eng::Handle<eng::Entity>* frame : { &window->insurgentVersusBox, &window->minimap, &window->deployment,
             &window->bottomBarCoop, &window->bottomBarVersus })
        EXPECT_NE(frame->Get(), nullptr);
    EXPECT_NE(window->moneyProgress.Get(), nullptr);
    EXPECT_FALSE(window->autopause) << "the match never pauses";
    EXPECT_EQ(window->Minimap(), nullptr) << "no match has put its parts in the frames";
}

// One opening of the window. otherPlayer is the name the transport reports, or empty when nobody
// is there; region is the label expected from it, such as "Mira's Region" for "Mira" and a plain
// dash for no name.
struct ModeCase {
    const char* name;
    bool coop;
    std::optional<std::string> otherPlayer;
    const char* header;
    const char* transfer;
    const char* region;
};

// The rows share one window, so each opening after the first must also replace the texts and the
// bottom bar left by the row before.
TEST_P(MultiplayerOverviewWindowTest, OpeningShowsTheModesTextsTheOtherPlayerAndOnlyTheModesBottomBar)
{
    const ModeCase cases[] = {
        { "co-operative", true, "Mira", "Co-op Uplink Live", "Operational Transfer", "Mira's Region" },
        { "versus", false, "Tomas", "Versus Uplink Live", "Insurgent Reserve", "Tomas's Region" },
        { "no other player", true, std::nullopt, "Co-op Uplink Live", "Operational Transfer", "-" },
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartMatch(c.coop);
        // Cleared first, so the last row really has no other player instead of keeping "Tomas"
        // from the versus row.
        match->transport.other.reset();
        if (c.otherPlayer) match->transport.other = SteamNetworkManager::Player { *c.otherPlayer };
        // Switched on by hand so that the check below shows Open hiding the box, not a box that
        // was hidden already.
        window->insurgentVersusBox->SetActive(true);
        const int opened = map->opened;
        const int refreshed = cards->refreshed;
        window->Open();
        // The table spells out the short headings; the long descriptions are compared with the
        // window's own texts for the mode, so rewording them needs no change in the loop.
        const MultiplayerOverviewWindow::ModeTexts texts = MultiplayerOverviewWindow::TextsFor(c.coop);
        EXPECT_EQ(TextOf(window->uplinkHeader), c.header);
        EXPECT_EQ(TextOf(window->transferHeader), c.transfer);
        EXPECT_EQ(TextOf(window->transferSubHeader), "") << "the heading alone names the hand, once";
        EXPECT_EQ(TextOf(window->overviewDescription), texts.overviewDescription);
        EXPECT_EQ(TextOf(window->uplinkDescription), texts.uplinkDescription);
        EXPECT_EQ(TextOf(window->transferDescription), texts.transferDescription);
        EXPECT_EQ(TextOf(window->otherPlayerNameText), c.region);
        EXPECT_FALSE(window->insurgentVersusBox->ActiveSelf());
        EXPECT_EQ(window->bottomBarCoop->ActiveSelf(), c.coop);
        EXPECT_EQ(window->bottomBarVersus->ActiveSelf(), !c.coop);
        EXPECT_EQ(window->ActiveBottomBar(), c.coop ? coopBar : versusBar);
        EXPECT_EQ(map->opened, opened + 1);
        EXPECT_EQ(cards->refreshed, refreshed + 1);
        const int closed = map->closed;
        window->Close();
        EXPECT_EQ(map->closed, closed + 1) << "the minimap cleans up after the window";
        // Lets the fade finish, so the next row opens a window at rest.
        Settle();
    }
    // A find result of 0 means the text begins with these words. The last row was co-operative, so
    // this reads that mode's description, which stays in the label after closing.
    EXPECT_EQ(TextOf(window->uplinkDescription).find("The Uplink screen lets you see"), 0u);
}

TEST_P(MultiplayerOverviewWindowTest, TheBottomBarNamesTheOtherMapOrDashesForAMapTheGameDoesNotKnow)
{
    // A launcher the game knows, whose ident lets the window look up a localised title and
    // description.
    const game::Launcher& khost = game::Launcher::Khost();
    const struct {
        const char* name;
        std::string ident;
        std::string mapName;
        std::string title;
        std::string description;
    } cases[] = {
        { "an official map", khost.ident, khost.region_name, Locale::Text(khost.region_name),
            Locale::Text(khost.description) },
        { "a map of a scenario", "my_own_valley", "My Own Valley", "-", "-" },
        { "no map reported yet", "", "", "-", "-" },
    };
    // The ident decides, not the reported name: "My Own Valley" arrives with an ident that is no
    // known launcher, so both texts become dashes although a map name is there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartMatch(false);
        match->other.launcherIdent = c.ident;
        match->other.mapName = c.mapName;
        window->Open();
        EXPECT_EQ(versusBar->title, c.title);
        EXPECT_EQ(versusBar->description, c.description);
        window->Close();
        Settle();
    }
    // The count is noted after the last row, then the region is cleared, so the opening that
    // follows must leave it unchanged.
    const int details = versusBar->details;
    mine.Region().opponentWorld = nullptr;
    window->Open();
    EXPECT_EQ(versusBar->details, details) << "without the other region nothing is said of its map";
    // Zero is expected outright, without a noted value, because this test never starts a
    // co-operative match.
    EXPECT_EQ(coopBar->details, 0) << "the co-op bar is not the versus match's";
}

TEST_P(MultiplayerOverviewWindowTest, MoneyIsShownInWholeUnitsAndRewrittenOnlyWhenTheWholeAmountChanges)
{
    StartMatch(true);
    // Just below a whole amount, which tells cutting from rounding: 99.99 has to show as 99, where
    // rounding would give 100.
    mine.Region().dollar_currency = 99.99f;
    window->Open();
    // The frame's step by hand: game time, which pays the region, stands still here.
    window->Refresh();
    EXPECT_EQ(TextOf(window->money), Locale::Money(99));
    // prevMoney keeps the whole amount last written, and later frames compare with it. The
    // progress bar keeps the fraction instead: 99.99 of 100 fills 0.9999.
    EXPECT_FLOAT_EQ(window->prevMoney, 99.0f);
    EXPECT_FLOAT_EQ(window->moneyProgress->GetFill(window->moneyProgress->FillValue()), 0.9999f)
        << "the bar's range is 0 to 100";
    // A marker in the label makes a rewrite visible: if Refresh leaves the text alone, the word is
    // still there afterwards.
    window->money->SetText("stale");
    const struct {
        float held;
        const char* shown; // nullptr: the text is left as it was
    } steps[] = { { 99.2f, nullptr }, { 99.0f, nullptr }, { 100.0f, "100" }, { 100.5f, nullptr }, { 98.7f, "98" } };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.held);
        mine.Region().dollar_currency = step.held;
        window->Refresh();
        EXPECT_EQ(TextOf(window->money), step.shown ? Locale::Money(std::stoi(step.shown)) : std::string("stale"));
        // The marker goes back after each rewrite, so the next row again starts from a text
        // Refresh did not write.
        if (step.shown) window->money->SetText("stale");
    }
}

TEST_P(MultiplayerOverviewWindowTest, EachFrameTellsTheDelayTheVersusInsurgentsTheTargetsAndTheBottomBar)
{
    // The exclamation mark follows the high flag and not the number: a ping of -5 with the flag
    // set reads "0ms Delay!", while 85 without it reads "85ms Delay". Negative values show as 0.
    const struct {
        const char* name;
        bool coop;
        int32_t ping;
        bool high;
        const char* delay;
    } cases[] = {
        { "versus, a usual delay", false, 85, false, "85ms Delay" },
        { "versus, a negative delay", false, -5, false, "0ms Delay" },
        { "co-op, a regularly high delay", true, -5, true, "0ms Delay!" },
        { "co-op, high", true, 420, true, "420ms Delay!" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartMatch(c.coop);
        match->ping = c.ping;
        match->highPing = c.high;
        // Three different values, so a mix-up between them would show: 9 is printed as Active, 4
        // as Ready to Deploy and 2.5 as Training.
        match->other.coop_opponent_total_rebels = 9;
        match->other.opponentRebelsNeeded = 4;
        match->other.opponent_rebel_graveyard = 2.5f;
        // In versus the window must overwrite this text; in co-op it must leave it as it is.
        window->insurgentVersusText->SetText("untouched");
        UplinkTestBottomBar* bar = c.coop ? coopBar : versusBar;
        const int targeted = cards->targeted;
        const int updates = bar->updates;
        // Two frames should raise each counter by exactly two, which shows one call per frame. The
        // window is never opened in this test.
        mine.harness.Step(2);
        EXPECT_EQ(TextOf(window->pingText), c.delay);
        EXPECT_EQ(TextOf(window->insurgentVersusText),
            c.coop ? "untouched" : "Insurgent Status\n\nActive: 9\nReady to Deploy: 4\nTraining: 2.5");
        EXPECT_EQ(cards->targeted, targeted + 2) << "even while the window is closed";
        EXPECT_EQ(bar->updates, updates + 2);
        EXPECT_EQ(bar->updatedWith, mine.world);
    }
    // PingLine needs no window or match, so the clamp to 0 is also checked on its own.
    EXPECT_EQ(MultiplayerOverviewWindow::PingLine(-5, false), "0ms Delay");
}

TEST_P(MultiplayerOverviewWindowTest, ARightClickCancelsTheAimedAbilityAndTheDraggedCardOnlyWhileOpen)
{
    StartMatch(false);
    // Both flags stay set through the click on the closed window, so the later click finds an
    // ability and a card waiting together.
    map->aiming = true;
    cards->dragging = true;
    RightClick();
    EXPECT_EQ(map->cancels, 0) << "a right click while the window is closed cancels nothing";
    EXPECT_EQ(cards->cancels, 0);
    EXPECT_TRUE(map->aiming);
    window->Open();
    // The click comes only once the window rests open, so the result does not depend on how far
    // the fade has got.
    Settle(true);
    RightClick();
    EXPECT_FALSE(map->aiming);
    EXPECT_FALSE(cards->dragging) << "both are cancelled by one click";
}

TEST_P(MultiplayerOverviewWindowTest, TheCancelKeyTakesBackTheAimedAbilityFirstThenTheDraggedCard)
{
    const ButtonEvents::Key key { 0, &ButtonEvent::Get(ButtonEvent::Ident::back_button), 0.0f };
    StartMatch(true);
    map->aiming = true;
    cards->dragging = true;
    EXPECT_FALSE(window->OnCancelPressed(key)) << "closed: the key is left to others";
    EXPECT_EQ(map->cancels + cards->cancels, 0);
    window->Open();
    Settle(true);
    // The back key as the game screen's listener dispatches it, the last registered first: the uplink is asked
    // before the screen.
    ButtonEvents& keys = eng::CreateEntity("Keys").Add<ButtonEvents>();
    view->ListenTo(keys);
    // Walks the listeners of this key from the last registered to the first and stops at the first
    // that returns true; the result is false if none takes the key.
    const auto pressed = [&keys, &key] {
        const std::vector<ButtonEvents::Listener>& listening = keys.listeners[key.buttonEvent];
        for (auto listener = listening.rbegin(); listener != listening.rend(); ++listener)
            if (listener->OnKey(key, true)) return true;
        return false;
    };
    EXPECT_TRUE(pressed());
    EXPECT_FALSE(map->aiming);
    EXPECT_TRUE(cards->dragging) << "the card waits for the next press";
    // The second press goes straight to the window. With no ability aimed any more it reaches the
    // card, and a third press finds nothing and returns false, leaving the key to others.
    EXPECT_TRUE(window->OnCancelPressed(key));
    EXPECT_FALSE(cards->dragging);
    EXPECT_FALSE(window->OnCancelPressed(key)) << "nothing left to cancel";
}

TEST_P(MultiplayerOverviewWindowTest, TheKeyTogglesTheWindowOnlyInAMatchAndNotWhileAnAbilityIsAimed)
{
    const ButtonEvents::Key key { 0, &ButtonEvent::Get(ButtonEvent::Ident::multiplayer_window), 0.0f };
    // The headquarters is placed before any match starts, so the refusal below comes from the
    // missing match and not from a missing headquarters.
    mine.world->PlaceNexus(mine.Zone("Echo"));
    EXPECT_FALSE(window->OnHotkeyPressed(key)) << "a single-player game never offers the uplink";
    StartMatch(false);
    // Retain and Release have to stay paired around the check: the press that follows is expected
    // to succeed only because the ability has been released.
    GlobalState::IsActiveAbility().Retain();
    EXPECT_FALSE(window->OnHotkeyPressed(key)) << "an ability is being aimed";
    GlobalState::IsActiveAbility().Release();
    ASSERT_TRUE(window->OnHotkeyPressed(key));
    Settle(true);
    ASSERT_TRUE(window->IsOpen());
    // The heading shows that the key fills in the texts just as a direct Open does.
    EXPECT_EQ(TextOf(window->uplinkHeader), "Versus Uplink Live");
    ASSERT_TRUE(window->OnHotkeyPressed(key)) << "the same key closes it";
    // Closing fades as well, so IsOpen is read only after the window has come to rest.
    Settle();
    EXPECT_FALSE(window->IsOpen());
}

// The parameter is the one SetUp reads: false loads the phone layout and true the desktop one.
// Each TEST_P above runs once with either, and the lambda puts the layout's name into the test's
// name.
INSTANTIATE_TEST_SUITE_P(Layouts, MultiplayerOverviewWindowTest, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& shown) { return shown.param ? "Desktop" : "Phone"; });

} // namespace
} // namespace korvun::game::test
