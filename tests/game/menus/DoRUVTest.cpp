/*
 * Drives the menu screen stack of the phone and desktop roots through a rig and checks stack
 * contents, notifications, positions, popups and log output. Test screens hang under the rig's
 * root and write to a log shared by the fixture, which a test empties before the move it cares
 * about. The notifications sent inside a navigation call can be read at once, while those that end
 * an animated move need the rig to settle first. Table-driven tests that keep one rig for several
 * cases must bring the stack back to home between them. The last tests use no fixture and cover
 * wheel scrolling, information popups, old save files and launch texts.
 */
#include "game/menus/DoRUV.h"
#include "eng/io/Folders.h"
#include "foundation/data/Locale.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/LaunchData.h"
#include "game/menus/DoRUV2d.h"
#include "game/menus/DoRUV3d.h"
#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/game/menus/MenusRig.h"

#include "game/windows/MenuPopup.h"

#include "eng/anim/Timeline.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test {

/// A screen that writes down every notification it gets: "will-visible home forward".
class RecordingScreen : public MenuScreen {
    // Each line starts with the screen's own entity name, so renaming an entity changes what the
    // tests compare. The home screen is not of this type, so its own notifications never show up
    // in the log and it appears only as the other screen.
    ENG_SCRIPT(RecordingScreen, 0)

public:
    // Not owned. Null silences the screen, which is how table-driven tests retire the screens of a
    // finished case while these stay in the scene.
    std::vector<std::string>* log = nullptr;
    // Handed back for each query, whatever the direction or the other screen. Null means no
    // redirect.
    MenuScreen* redirect = nullptr;
    // Counts calls instead of setting a flag, so a second first showing would be noticed.
    int firstShows = 0;

    void WillShowFirstTime() override { ++firstShows; }
    MenuScreen* GetRedirect(bool, MenuScreen*) override { return redirect; }
    void OnWillBecomeVisible(MenuScreen* other, bool forward) override { Note("will-visible", other, forward); }
    void OnDidBecomeVisible(MenuScreen* other, bool forward) override { Note("did-visible", other, forward); }
    void OnWillBecomeHidden(MenuScreen* other, bool forward) override { Note("will-hidden", other, forward); }
    void OnDidBecomeHidden(MenuScreen* other, bool forward) override { Note("did-hidden", other, forward); }

private:
    void Note(const char* what, const MenuScreen* other, bool forward) const
    {
        // A screen may be notified without a log attached, and must then do nothing.
        if (log == nullptr) return;
        // A null other screen is written as "none", so a line reads for instance "A did-hidden
        // none forward".
        log->push_back(GetEntity().name + " " + what + " " + (other ? other->GetEntity().name : "none") + " "
            + (forward ? "forward" : "back"));
    }
};

namespace {

// The parameter picks the root that the rig builds: false gives the phone root, true the desktop
// root that DoRUV3dTest casts to.
template <bool Desktop> class StackTest : public ::testing::Test {
protected:
    // Builds a full-size screen under the root's canvas and fills in by hand the references that
    // navigation works on. The screen is not on the stack until a test navigates to it or places
    // it there.
    RecordingScreen& AddScreen(const std::string& name)
    {
        eng::Transform& canvas = rig.Root().GetTransform();
        eng::Entity& entity = canvas.GetEntity().GetScene().CreateEntity(name, &canvas);
        eng::UiRect& rect = entity.Add<eng::UiRect>();
        rect.SetAnchors({ 0, 0 }, { 1, 1 });
        RecordingScreen& screen = entity.Add<RecordingScreen>();
        // The screen keeps the address of the fixture's log, so TakeLog must empty that same
        // vector and not put another in its place.
        screen.log = &log;
        screen.rectTransform = &rect;
        screen.canvasGroup = &entity.Add<eng::PanelGroup>();
        screen.doRUV = &rig.Root();
        // Starting switched off means that a screen found active later was switched on by
        // navigation.
        entity.SetActive(false);
        return screen;
    }
    // Lists the stack from the bottom up, so home comes first and the top screen last. A null
    // entry becomes "gone" instead of being dereferenced.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (MenuScreen* screen : rig.Root().Screens())
            names.push_back(screen ? screen->GetEntity().name : "gone");
        return names;
    }
    // Returns the lines so far and leaves the log empty, so successive calls each cover just the
    // moves made in between. Calling it without using the result throws away the setup's lines.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
    // Takes a copy and orders it by text, for comparing moves whose notifications have no fixed
    // order between screens.
    static std::vector<std::string> Sorted(std::vector<std::string> lines)
    {
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    MenusRig rig { Desktop };
    std::vector<std::string> log;
};

using DoRUVTest = StackTest<false>;

TEST_F(DoRUVTest, TheHomeScreenStandsAloneAtTheFirstFrameAndTheBackKeyThereAsksWhetherToExit)
{
    DoRUV& root = rig.Root();
    ASSERT_EQ(root.Screens().size(), 1u);
    EXPECT_EQ(root.Top(), rig.Home());
    EXPECT_TRUE(rig.screens.home->isOpen);
    EXPECT_FALSE(root.CanGoBack());
    rig.PressBack();
    // The key on home must open a question and leave the stack as it was.
    EXPECT_EQ(root.Screens().size(), 1u);
    ASSERT_EQ(rig.Popups().size(), 1u);
    MenuPopup& confirm = *rig.Popups().front();
    EXPECT_EQ(rig.Title(confirm), "Confirm Exit");
    EXPECT_EQ(rig.Text(confirm), "Are you sure you wish to exit the app?");
    // "No" only closes it; the key again asks again, and "Yes" quits.
    eng::Button* no = ButtonReading(confirm, "No");
    ASSERT_NE(no, nullptr);
    rig.Press(*no);
    EXPECT_TRUE(rig.Popups().empty());
    EXPECT_FALSE(rig.harness.GetEngine().QuitRequested());
    rig.PressBack();
    ASSERT_EQ(rig.Popups().size(), 1u);
    eng::Button* yes = ButtonReading(*rig.Popups().front(), "Yes");
    ASSERT_NE(yes, nullptr);
    rig.Press(*yes);
    // Quitting is checked after two more frames, so the test does not require the request to be
    // made within the button press itself.
    rig.harness.Step(2);
    EXPECT_TRUE(rig.harness.GetEngine().QuitRequested());
}

TEST_F(DoRUVTest, ForwardAndBackSendEachScreenItsNotificationsAndSlideItOnAndOff)
{
    DoRUV& root = rig.Root();
    RecordingScreen& a = AddScreen("A");
    RecordingScreen& b = AddScreen("B");
    root.GoForward(a);
    // Read before any frame has run: the "will" line, the first-show call and the starting
    // position and alpha all have to be in place when GoForward returns.
    EXPECT_EQ(TakeLog(), std::vector<std::string> { "A will-visible Home Screen forward" });
    EXPECT_EQ(a.firstShows, 1);
    EXPECT_EQ(a.rectTransform->AnchoredPosition().x, root.right.x) << "a new screen comes in from its right";
    EXPECT_EQ(a.canvasGroup->alpha, 0.0f);
    rig.Settle();
    EXPECT_EQ(TakeLog(), std::vector<std::string> { "A did-visible Home Screen forward" });
    EXPECT_EQ(a.rectTransform->AnchoredPosition().x, root.center.x);
    EXPECT_EQ(a.canvasGroup->alpha, 1.0f);
    EXPECT_FALSE(rig.screens.home->GetEntity().ActiveSelf()) << "the hidden screen is switched off";
    EXPECT_FALSE(rig.screens.home->isOpen);

    root.GoForward(b);
    // The order matters here and is not sorted away: the screen that leaves is told before the one
    // that comes in, and both name each other.
    EXPECT_EQ(TakeLog(), (std::vector<std::string> { "A will-hidden B forward", "B will-visible A forward" }));
    rig.Settle();
    // Moves that end in the same frame report in no particular order.
    EXPECT_EQ(Sorted(TakeLog()), (std::vector<std::string> { "A did-hidden B forward", "B did-visible A forward" }));
    EXPECT_EQ(a.rectTransform->AnchoredPosition().x, root.left.x) << "the screen made way to the left";

    root.GoBackward();
    EXPECT_EQ(TakeLog(), (std::vector<std::string> { "B will-hidden A back", "A will-visible B back" }));
    rig.Settle();
    EXPECT_EQ(Sorted(TakeLog()), (std::vector<std::string> { "A did-visible B back", "B did-hidden A back" }));
    EXPECT_EQ(b.rectTransform->AnchoredPosition().x, root.right.x)
        << "going back, the screen leaves where it came from";
    EXPECT_EQ(Names(), (std::vector<std::string> { "Home Screen", "A" }));
    EXPECT_TRUE(a.isOpen);
    EXPECT_FALSE(b.isOpen);
    // A has been shown twice by now, once going forward and once coming back, yet the count stays
    // at one.
    EXPECT_EQ(a.firstShows, 1) << "first showing only once";
}

TEST_F(DoRUVTest, NavigationMisuseLogsAndChangesNothing)
{
    DoRUV& root = rig.Root();
    RecordingScreen& a = AddScreen("A");
    test_support::LogCapture logs;
    // Home is the only entry here, so there is nothing to pop and the call may do no more than
    // warn.
    root.GoBackward();
    EXPECT_TRUE(logs.Contains("Warning", "Can't go further back. There's only one screen in the stack left."));
    root.GoForward(a);
    // Drops the line from A's first, valid showing, so that the empty log checked below speaks for
    // the repeated call alone.
    TakeLog();
    root.GoForward(a);
    EXPECT_EQ(logs.CountContaining("Warning", "it is already visible."), 1);
    EXPECT_EQ(root.Screens().size(), 2u);
    EXPECT_TRUE(TakeLog().empty());

    // Both ways back have to respect the flag: the single step and the jump to the root.
    a.allowBack = false;
    root.GoBackwardWithSound();
    root.GoBackToRoot();
    EXPECT_EQ(root.Top(), &a) << "a screen that forbids going back stays";
}

TEST_F(DoRUVTest, ScreensIgnoredByTheBackButtonAreSkippedWithoutANotification)
{
    DoRUV& root = rig.Root();
    RecordingScreen& a = AddScreen("A");
    RecordingScreen& b = AddScreen("B");
    a.ignoredByBackButton = true;
    root.GoForward(a);
    root.GoForward(b);
    rig.Settle();
    TakeLog();
    // The stack is Home, A, B. One call removes B and also A, which is flagged, and so ends on
    // Home.
    root.GoBackward();
    rig.Settle();
    EXPECT_EQ(Names(), std::vector<std::string> { "Home Screen" });
    // Compares just the first two characters, the name of the screen that was notified. A line
    // about B that mentions another screen is therefore allowed.
    for (const std::string& line : TakeLog())
        EXPECT_NE(line.substr(0, 2), "A ") << line;
    EXPECT_TRUE(rig.screens.home->GetEntity().ActiveSelf());
    EXPECT_EQ(rig.screens.home->canvasGroup->alpha, 1.0f);
}

TEST_F(DoRUVTest, ARedirectIsFollowedForOneStepOnly)
{
    DoRUV& root = rig.Root();
    RecordingScreen& a = AddScreen("A");
    RecordingScreen& b = AddScreen("B");
    RecordingScreen& c = AddScreen("C");
    a.redirect = &b;
    b.redirect = &c;
    // A points to B and B points to C. The move asked for A ends on B, because B's own redirect is
    // not asked for in turn.
    root.GoForward(a);
    EXPECT_EQ(root.Top(), &b);
}

TEST_F(DoRUVTest, BackToHomeInOneMoveAndUnravellingWithoutOne)
{
    DoRUV& root = rig.Root();
    RecordingScreen& a = AddScreen("A");
    RecordingScreen& b = AddScreen("B");
    RecordingScreen& c = AddScreen("C");
    root.GoForward(a);
    root.GoForward(b);
    root.GoForward(c);
    rig.Settle();
    TakeLog();
    // Three screens lie above home. A and B are dropped without a word, and C gets its two lines
    // naming home, not B, as the other screen.
    root.GoBackToRoot();
    rig.Settle();
    EXPECT_EQ(Names(), std::vector<std::string> { "Home Screen" });
    EXPECT_EQ(
        TakeLog(), (std::vector<std::string> { "C will-hidden Home Screen back", "C did-hidden Home Screen back" }))
        << "only the top screen and home take part";

    root.GoForward(a);
    root.GoForward(b);
    rig.Settle();
    TakeLog();
    // No settling follows: the stack and both of B's lines must be complete when the call returns.
    // C is placed on top of home but gets no notification, so the log holds B's lines alone.
    root.UnravelStack(&c);
    EXPECT_EQ(Names(), (std::vector<std::string> { "Home Screen", "C" })) << "the root is pushed, not shown";
    EXPECT_EQ(
        TakeLog(), (std::vector<std::string> { "B will-hidden Home Screen back", "B did-hidden Home Screen back" }));

    // C already lies under A when it is opened again. After the removal no entry for C may be
    // left, neither the older one nor the top.
    root.GoForward(a);
    root.GoForward(c);
    root.RemoveFromHistory(c);
    EXPECT_EQ(Names(), (std::vector<std::string> { "Home Screen", "A" }));
}

TEST_F(DoRUVTest, TwoQuickMovesEndWhereTheSecondSendsTheScreen)
{
    DoRUV& root = rig.Root();
    RecordingScreen& a = AddScreen("A");
    test_support::LogCapture logs;
    root.GoForward(a);
    // Two frames leave the first move unfinished, so going back has to replace animations that are
    // still running.
    rig.harness.Step(2);
    root.GoBackward();
    rig.Settle();
    // Two messages are expected because both screens of the first move, A and home, are still in
    // motion when the second one starts.
    EXPECT_EQ(logs.CountContaining("Info", "has an animation already. Removing it."), 2);
    EXPECT_EQ(a.rectTransform->AnchoredPosition().x, root.right.x);
    EXPECT_FALSE(a.GetEntity().ActiveSelf());
    // The outcome follows the second move. An end step left over from the first would have
    // switched home off and kept A shown.
    EXPECT_TRUE(rig.screens.home->GetEntity().ActiveSelf());
}

TEST_F(DoRUVTest, TheBackKeyClosesTheNewestPopupFirstThenWalksBackThroughTheStack)
{
    DoRUV& root = rig.Root();
    RecordingScreen& a = AddScreen("A");
    root.GoForward(a);
    rig.Settle();
    std::vector<std::string> closed;
    // Each popup reports its closing through the last callback, so the vector records both which
    // popups closed and in what order.
    MenuPopup* older = MenuPopup::Show(
        &root.GetTransform(), "Older", "", "OK", "", nullptr, nullptr, [&closed] { closed.emplace_back("older"); });
    MenuPopup* newer = MenuPopup::Show(
        &root.GetTransform(), "Newer", "", "OK", "", nullptr, nullptr, [&closed] { closed.emplace_back("newer"); });
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    // The newer popup no longer closes on the key, but it is still the newest and so keeps the key
    // from the older popup and from the screens.
    newer->DisableKeyInteraction();
    rig.PressBack();
    EXPECT_TRUE(closed.empty()) << "a popup that ignores the key still takes it";
    EXPECT_EQ(root.Top(), &a);
    // Closing in code works even though the key is disabled. The frame after it lets the popup go
    // before the next key press looks for the newest one.
    newer->Close();
    rig.harness.Step();
    rig.PressBack();
    EXPECT_EQ(closed, (std::vector<std::string> { "newer", "older" }));
    EXPECT_EQ(root.Top(), &a) << "the key that closed a popup never reached the screens";
    rig.PressBack();
    EXPECT_EQ(root.Top(), rig.Home());
}

// The desktop root.

class DoRUV3dTest : public StackTest<true> {
protected:
    // The cast is to a reference, so a rig with another root throws std::bad_cast at once instead
    // of yielding null.
    DoRUV3d& Root() { return dynamic_cast<DoRUV3d&>(rig.Root()); }
    /// A timeline of the given length on the screen's object, with the stop marker at `stopAt` (none when
    /// negative).
    eng::PlayableDirector& Timeline(MenuScreen& screen, double duration, double stopAt)
    {
        // For a duration of 0.4 and a stop at 0.2 the text is { "duration": 0.400000, "markers":
        // [{ "time": 0.200000, "name": "TimelineEventStop" }], "tracks": [] }. With a negative
        // stop the marker list stays empty.
        std::string json = "{ \"duration\": " + std::to_string(duration) + ", \"markers\": [";
        if (stopAt >= 0) json += "{ \"time\": " + std::to_string(stopAt) + ", \"name\": \"TimelineEventStop\" }";
        json += "], \"tracks\": [] }";
        auto parsed = eng::TimelineAsset::Parse("Move", json);
        // A fatal ASSERT cannot be used here, since it needs a function returning void.
        EXPECT_FALSE(parsed.HasError()) << parsed.ErrorText();
        eng::PlayableDirector& director = screen.GetEntity().Add<eng::PlayableDirector>();
        director.playableAsset = parsed.Value();
        return director;
    }
};

TEST_F(DoRUV3dTest, ScreensComeInFromWellRightLeaveHalfAWidthLeftAndOnlyFadeUpOrDown)
{
    DoRUV3d& root = Root();
    // Positions scale with the width of the full-screen rectangle. At a width of 1000, screens
    // would wait at x = 1500 and leave to x = -500.
    const float width = rig.screens.root->fullScreen->Size().x;
    ASSERT_GT(width, 0.0f);
    EXPECT_EQ(root.center, (eng::Vector2 { 0, 0 }));
    EXPECT_EQ(root.right, (eng::Vector2 { 1.5f * width, 0 }));
    EXPECT_EQ(root.left, (eng::Vector2 { -0.5f * width, 0 }));
    // Top and bottom equal the center, so a vertical move has no distance to travel and shows as a
    // fade alone.
    EXPECT_EQ(root.top, root.center);
    EXPECT_EQ(root.bottom, root.center);
}

TEST_F(DoRUV3dTest, EachKindOfMoveSendsTheNotificationsItsScreensRelyOn)
{
    // One row per kind of move. The move receives B as its second argument, which the backward and
    // closing rows ignore because they act on whatever is on top.
    struct Case {
        const char* name;
        bool animated; ///< Both screens' animate flags.
        bool fromB; ///< The move starts with B shown over A.
        std::function<void(DoRUV3d&, MenuScreen&)> move;
        // Given in alphabetical order, not in order of time, to match the sorted log. That is why
        // "did" lines stand before "will" lines.
        std::vector<std::string> expected;
    };
    // The other screen and the direction in the "did" lines depend on the path taken. Leaving A by
    // an animated forward move reports "none forward", without animation it reports "B back", and
    // the immediate call reports "B forward". Overlay moves send no "did" lines at all. A change
    // that evens these out will fail here.
    const std::vector<Case> cases {
        { "forward, animated", true, false, [](DoRUV3d& root, MenuScreen& b) { root.GoForward(b); },
            { "A did-hidden none forward", "A will-hidden B forward", "B did-visible A forward",
                "B will-visible A forward" } },
        { "forward, not animated", false, false, [](DoRUV3d& root, MenuScreen& b) { root.GoForward(b); },
            { "A did-hidden B back", "A will-hidden B forward", "B did-visible A forward",
                "B will-visible A forward" } },
        { "back, animated", true, true, [](DoRUV3d& root, MenuScreen&) { root.GoBackward(); },
            { "A did-visible none back", "A will-visible B back", "B did-hidden none back", "B will-hidden A back" } },
        { "back, not animated", false, true, [](DoRUV3d& root, MenuScreen&) { root.GoBackward(); },
            { "A did-visible B forward", "A will-visible B back", "B did-hidden A forward", "B will-hidden A back" } },
        { "immediate forward", true, false, [](DoRUV3d& root, MenuScreen& b) { root.GoForwardImmediate(b); },
            { "A did-hidden B forward", "A will-hidden B forward", "B did-visible A forward",
                "B will-visible A forward" } },
        { "immediate back", true, true, [](DoRUV3d& root, MenuScreen&) { root.GoBackwardImmediate(); },
            { "A did-visible B forward", "A will-visible B back", "B did-hidden A forward", "B will-hidden A back" } },
        { "overlay open", true, false, [](DoRUV3d& root, MenuScreen& b) { root.OpenOnTop(b); },
            { "A will-hidden B forward", "B will-visible A back" } },
        { "overlay close", true, true, [](DoRUV3d& root, MenuScreen&) { root.CloseOnTop(); },
            { "A will-visible B back", "B will-hidden A back" } },
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        RecordingScreen& a = AddScreen("A");
        RecordingScreen& b = AddScreen("B");
        a.GetEntity().name = "A";
        b.GetEntity().name = "B";
        // Both flags on both screens get the same value, so neither screen nor direction can mix
        // the animated path with the plain one.
        for (RecordingScreen* screen : { &a, &b })
            screen->animateForward = screen->animateBackward = c.animated;
        DoRUV3d& root = Root();
        // The immediate call sets the scene without an animation, whatever the row's flags say.
        root.GoForwardImmediate(a);
        // An overlay is closed over the screen it was opened on, which stayed shown.
        if (c.fromB && std::string(c.name) == "overlay close") {
            root.OpenOnTop(b);
        } else if (c.fromB) {
            root.GoForwardImmediate(b);
        }
        rig.Settle();
        // Removes the lines written by the setup, so that the comparison sees the tested move
        // only.
        TakeLog();
        c.move(root, b);
        rig.Settle();
        EXPECT_EQ(Sorted(TakeLog()), c.expected);
        MenuScreen* shown = root.Top();
        // This one is fatal because the checks below dereference the pointer. A failure ends the
        // whole test, remaining rows included.
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isOpen);
        EXPECT_TRUE(shown->GetEntity().ActiveSelf());
        EXPECT_EQ(shown->canvasGroup->alpha, 1.0f);
        EXPECT_TRUE(shown->canvasGroup->interactable) << "the screen on top answers the pointer";
        // Back to home alone for the next case, and the two screens out of the way.
        root.UnravelStack(nullptr);
        // Unravelling notifies screens too, so the log is emptied after it and not before.
        log.clear();
        a.GetEntity().SetActive(false);
        b.GetEntity().SetActive(false);
        // The old screens stay in the scene, merely switched off. Cutting their log and renaming
        // them keeps them from being taken for the next row's A and B.
        a.log = b.log = nullptr;
        a.GetEntity().name = b.GetEntity().name = "old";
    }
}

TEST_F(DoRUV3dTest, AnOverlayLeavesTheScreenUnderneathShown)
{
    DoRUV3d& root = Root();
    RecordingScreen& a = AddScreen("A");
    RecordingScreen& overlay = AddScreen("Overlay");
    root.GoForwardImmediate(a);
    root.OpenOnTop(overlay);
    rig.Settle();
    EXPECT_TRUE(a.GetEntity().ActiveSelf());
    EXPECT_EQ(a.canvasGroup->alpha, 1.0f);
    EXPECT_EQ(overlay.rectTransform->AnchoredPosition(), root.center);
    EXPECT_TRUE(overlay.isOpen);
    // Being open and being visible differ: under an overlay A stays active and opaque but does not
    // count as open until the overlay closes.
    EXPECT_FALSE(a.isOpen);
    root.CloseOnTop();
    // Checked without settling, so closing an overlay has to take full effect within the call.
    EXPECT_FALSE(overlay.GetEntity().ActiveSelf());
    EXPECT_TRUE(a.isOpen);
    EXPECT_EQ(Names(), (std::vector<std::string> { "Home Screen", "A" }));
}

TEST_F(DoRUV3dTest, AForwardTimelineHoldsTheNewScreenBackUntilItsStopMarkerOrItsEnd)
{
    struct Case {
        const char* name;
        double stopAt; ///< Negative: the timeline has no stop marker and the move goes on at its end.
    };
    for (const Case& c : { Case { "at its stop marker", 0.2 }, Case { "at the end, without a marker", -1 } }) {
        SCOPED_TRACE(c.name);
        DoRUV3d& root = Root();
        RecordingScreen& a = AddScreen("A");
        a.GetEntity().name = "A";
        eng::PlayableDirector& timeline = Timeline(a, 0.4, c.stopAt);
        a.forwardDirector = &timeline;
        // Also clears what unravelling the stack wrote at the end of the previous case, when that
        // screen still had its log.
        TakeLog();
        root.GoForward(a);
        // While the timeline plays, the new screen can neither be clicked nor counts as open. Both
        // are checked before any frame runs.
        EXPECT_TRUE(root.WaitingForTimeline());
        EXPECT_EQ(timeline.state(), eng::DirectorState::Playing);
        EXPECT_FALSE(a.canvasGroup->interactable) << "no clicks while the timeline plays";
        EXPECT_FALSE(a.isOpen);
        // Enough frames for both cases: the one that goes on at 0.2 seconds and the one that has
        // to play to its end at 0.4.
        rig.harness.Step(60);
        EXPECT_FALSE(root.WaitingForTimeline());
        rig.Settle();
        EXPECT_EQ(TakeLog(),
            (std::vector<std::string> { "A will-visible Home Screen forward", "A did-visible none forward" }));
        EXPECT_TRUE(a.isOpen);
        EXPECT_TRUE(a.canvasGroup->interactable);
        EXPECT_EQ(a.canvasGroup->alpha, 1.0f);
        EXPECT_EQ(timeline.time(), 0.0) << "rewound for the next time";
        root.UnravelStack(nullptr);
        a.GetEntity().SetActive(false);
        a.log = nullptr;
        a.GetEntity().name = "old";
        // The next case starts from home as a visible screen, so it is switched on again by hand.
        rig.screens.home->GetEntity().SetActive(true);
    }
}

TEST_F(DoRUV3dTest, ABackTimelineBringsTheScreenBelowInWhenItStops)
{
    DoRUV3d& root = Root();
    RecordingScreen& a = AddScreen("A");
    RecordingScreen& b = AddScreen("B");
    // The timeline belongs to the screen being left. Its marker at 0.1 seconds, well before the
    // end at 0.3, is what lets A come in.
    b.backDirector = &Timeline(b, 0.3, 0.1);
    root.GoForwardImmediate(a);
    root.GoForwardImmediate(b);
    TakeLog();
    root.GoBackward();
    EXPECT_TRUE(root.WaitingForTimeline());
    // The screen below must not take clicks early, even though it is already the target of the
    // move.
    EXPECT_FALSE(a.canvasGroup->interactable);
    rig.harness.Step(30);
    rig.Settle();
    EXPECT_EQ(Sorted(TakeLog()),
        (std::vector<std::string> {
            "A did-visible none forward", "A will-visible B back", "B did-hidden none back", "B will-hidden A back" }));
    EXPECT_TRUE(a.isOpen);
    EXPECT_FALSE(b.isOpen);
    EXPECT_TRUE(a.canvasGroup->interactable);
}

TEST_F(DoRUV3dTest, TheBackKeyLeavesOnlyAScreenFullyShownOpenAndLettingItselfBeLeft)
{
    DoRUV3d& root = Root();
    RecordingScreen& a = AddScreen("A");
    // OnBackButton is called directly and not through the rig's key press, because its return
    // value, whether the key was taken, is what is tested.
    const ButtonEvents::Key key {};
    root.GoForward(a);
    rig.harness.Step(2);
    EXPECT_LT(a.canvasGroup->alpha, 1.0f);
    EXPECT_FALSE(root.OnBackButton(key)) << "still fading in: the key goes on to others";
    rig.Settle();
    a.allowBack = false;
    EXPECT_FALSE(root.OnBackButton(key));
    EXPECT_EQ(root.Top(), &a);
    a.allowBack = true;
    // Set by hand to test this condition alone: A is opaque and allows going back, yet a screen
    // that is not open must not take the key.
    a.isOpen = false;
    EXPECT_FALSE(root.OnBackButton(key));
    a.isOpen = true;
    EXPECT_TRUE(root.OnBackButton(key));
    rig.Settle();
    EXPECT_EQ(root.Top(), rig.Home());
    // Unlike the phone root, which asks whether to exit, this root opens no popup when home is
    // alone.
    EXPECT_FALSE(root.OnBackButton(key)) << "with home alone the key is not taken";
    EXPECT_TRUE(rig.Popups().empty());
}

TEST_F(DoRUV3dTest, GoingBackToANamedScreenAndToOneNotOnTheStack)
{
    DoRUV3d& root = Root();
    RecordingScreen& a = AddScreen("A");
    RecordingScreen& b = AddScreen("B");
    RecordingScreen& c = AddScreen("C");
    RecordingScreen& missing = AddScreen("Missing");
    root.GoForwardImmediate(a);
    root.GoForwardImmediate(b);
    root.GoForwardImmediate(c);
    // The stack is Home, A, B, C. B and C both go, and A, the named screen, stays as the new top.
    root.GoBackTo(a);
    rig.Settle();
    EXPECT_EQ(Names(), (std::vector<std::string> { "Home Screen", "A" }));
    EXPECT_TRUE(a.GetEntity().ActiveSelf());
    EXPECT_FALSE(c.GetEntity().ActiveSelf());

    root.GoForwardImmediate(b);
    test_support::LogCapture logs;
    // The search finds no match and unwinds as far as home. That is reported as a single error,
    // and home must really be shown afterwards, with B switched off.
    root.GoBackTo(missing);
    rig.Settle();
    EXPECT_EQ(logs.CountContaining("Error", "while going back, now at root"), 1);
    EXPECT_EQ(Names(), std::vector<std::string> { "Home Screen" });
    EXPECT_TRUE(rig.screens.home->GetEntity().ActiveSelf()) << "what is shown is what is on the stack";
    EXPECT_FALSE(b.GetEntity().ActiveSelf());
}

TEST_F(DoRUV3dTest, TheScreenBelowTheTopIsReplacedOnlyWhenItIsTheOneExpected)
{
    DoRUV3d& root = Root();
    RecordingScreen& a = AddScreen("A");
    RecordingScreen& b = AddScreen("B");
    RecordingScreen& replacement = AddScreen("Replacement");
    root.GoForwardImmediate(a);
    root.GoForwardImmediate(b);
    {
        test_support::LogCapture logs;
        // The second argument names the screen expected just below the top. B is the top itself
        // and A lies below it, so the call must refuse and leave the stack alone.
        root.ReplacePreviousScreenOnStack(replacement, b);
        EXPECT_EQ(logs.CountContaining("Error", "Not replacing screen."), 1);
        EXPECT_EQ(Names(), (std::vector<std::string> { "Home Screen", "A", "B" }));
    }
    root.ReplacePreviousScreenOnStack(replacement, a);
    EXPECT_EQ(Names(), (std::vector<std::string> { "Home Screen", "Replacement", "B" }));
    TakeLog();
    // Its first showing comes on the way back: placed where it hides, transparent, then shown.
    root.GoBackward();
    // Read before settling: the first-show call has to happen inside GoBackward, also for a screen
    // that was put on the stack without ever being opened.
    EXPECT_EQ(replacement.firstShows, 1);
    rig.Settle();
    EXPECT_EQ(root.Top(), &replacement);
    EXPECT_EQ(replacement.canvasGroup->alpha, 1.0f);
    EXPECT_EQ(replacement.rectTransform->AnchoredPosition(), root.center);

    root.UnravelStack(nullptr);
    test_support::LogCapture logs;
    // With home alone there is no entry below the top to compare with, so the call has to log an
    // error and change nothing.
    root.ReplacePreviousScreenOnStack(replacement, a);
    EXPECT_EQ(logs.CountContaining("Error", "Not replacing screen."), 1);
    EXPECT_EQ(Names(), std::vector<std::string> { "Home Screen" });
}

TEST(ScrollBundleTest, TheWheelStepsAtMostEveryTenthOfASecondAndTurnsAfterAPause)
{
    struct Case {
        const char* name;
        float dt;
        int frames;
        std::function<float(int)> wheel; ///< The wheel's movement on a frame.
        int invert;
        std::vector<int> expected;
    };
    // Held up: 20 frames of 0.05 s with a step on every second frame give 10 steps. Inverted: 4
    // frames give 2 steps, with the sign turned. Turning: steps 0.15 s apart fall on frames 0, 3,
    // 6, 9, 12, 15 and 18, where even frames push up and odd ones down, hence seven alternating
    // signs.
    const std::vector<Case> cases {
        { "held up for a second", 0.05f, 20, [](int) { return 1.0f; }, 1, { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 } },
        { "the player's inverted setting", 0.05f, 4, [](int) { return 1.0f; }, -1, { -1, -1 } },
        { "turning every frame steps only every 0.15 s", 0.05f, 20,
            [](int frame) { return frame % 2 == 0 ? 1.0f : -1.0f; }, 1, { 1, -1, 1, -1, 1, -1, 1 } },
        { "still", 0.05f, 20, [](int) { return 0.0f; }, 1, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuScreen::ScrollBundle bundle;
        std::vector<int> steps;
        bundle.onScroll = [&steps](int direction) { steps.push_back(direction); };
        // The bundle has to be told that its screen is visible before it reports any steps.
        bundle.OnDidBecomeVisible();
        // A pause before the wheel moves, so its first movement steps at once.
        bundle.Step(0.2f, 0, c.invert);
        for (int frame = 0; frame < c.frames; ++frame)
            bundle.Step(c.dt, c.wheel(frame), c.invert);
        EXPECT_EQ(steps, c.expected);
    }
    MenuScreen::ScrollBundle hidden;
    int steps = 0;
    hidden.onScroll = [&steps](int) { ++steps; };
    hidden.OnDidBecomeVisible();
    hidden.OnWillBecomeHidden();
    // A whole second with the wheel moving would be enough for a step, so hiding the screen is the
    // only thing that can keep the count at zero.
    hidden.Step(1, 1, 1);
    EXPECT_EQ(steps, 0) << "a screen not fully shown does not scroll";
}

TEST(MenuRootsTest, ThePhoneRootsInformationPopupsAndCampaignCaption)
{
    MenusRig rig(false);
    auto& root = dynamic_cast<DoRUV2d&>(rig.Root());
    struct Case {
        std::function<void()> open;
        const char* title;
    };
    // The rows capture the root by reference and run one after another on it, so each popup has to
    // be gone before the next row opens its own.
    const std::vector<Case> cases {
        { [&] { root.OnCheatInfo(); }, "About Cheats" },
        { [&] { root.OnPartnerInfo(); }, "About Governors" },
        { [&] { root.OnArcadeInfo(); }, "About Simulation Modes" },
        { [&] { root.OnMapInfo(); }, "About Maps" },
        { [&] { root.GameCentreConnectionWarning(); }, "Connection Error" },
        { [&] { root.EnableGooglePlayPopup({}); }, "Google Play Services" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        c.open();
        rig.harness.Step();
        const std::vector<MenuPopup*> open = rig.Popups();
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(MenusRig::Title(*open.front()), c.title);
        // Closes the popup through its first button. The frames after it let it disappear, since
        // the next row insists on exactly one open popup.
        rig.PressFirstOfEach();
        rig.harness.Step(3);
    }
    EXPECT_EQ(root.CampaignNameProgressString(), "") << "no campaign, no caption";
    auto campaign = std::make_shared<Campaign>();
    campaign->campaignName = "Amber Gorge";
    // Four empty gauntlets supply the "/4". The map number is asked of the campaign itself, so the
    // test does not fix it: a value of 1 would read "Campaign: Amber Gorge [1/4]".
    campaign->gauntlets.resize(4);
    root.activeCampaign = campaign;
    EXPECT_EQ(root.CampaignNameProgressString(),
        "Campaign: Amber Gorge [" + std::to_string(campaign->GetMapNumber()) + "/4]");
}

TEST(MenuRootsTest, TheDesktopRootDeletesOldCampaignSavesAndTellsOnlyOfTheFirst)
{
    // The player is told when campaign.vesko.save was present. A quicksave on its own is deleted
    // silently, and both together still give a single popup.
    struct Case {
        std::vector<const char*> present;
        bool told;
    };
    const std::vector<Case> cases { { {}, false }, { { "campaign.vesko.save" }, true },
        { { "quicksave_campaign.vesko.save" }, false },
        { { "campaign.vesko.save", "quicksave_campaign.vesko.save" }, true } };
    for (const Case& c : cases) {
        // A new rig for each row, so no popup from an earlier row is counted.
        MenusRig rig(true);
        // Written before the check runs. Each stream is a temporary that closes at the end of its
        // statement, so the file is complete on disk by then.
        for (const char* old : c.present)
            std::ofstream(eng::PersistentFolder() / old) << "old";
        auto& root = dynamic_cast<DoRUV3d&>(rig.Root());
        EXPECT_EQ(root.CheckDeprecatedCampaign(), c.told);
        rig.harness.Step();
        // Both names are checked for every row, including those that never created the files.
        for (const char* old : { "campaign.vesko.save", "quicksave_campaign.vesko.save" })
            EXPECT_FALSE(std::filesystem::exists(eng::PersistentFolder() / old)) << old;
        const std::vector<MenuPopup*> open = rig.Popups();
        EXPECT_EQ(open.size(), c.told ? 1u : 0u);
        if (c.told && !open.empty()) {
            EXPECT_EQ(MenusRig::Title(*open.front()), "Warning");
        }
    }
}

TEST(MenuRootsTest, TheDesktopRootNamesTheMatchKindAndWarnsOfAVersionMismatch)
{
    MenusRig rig(true);
    auto& root = dynamic_cast<DoRUV3d&>(rig.Root());
    EXPECT_EQ(korvun::engine::Locale::Text("{gameMode}"), "") << "a single-player launch names none";
    // The same text is looked up after each change and must follow the launch data as it stands:
    // no metadata gives an empty text, and the versus flag then picks between the two names.
    root.launcher->multiplayerMetadata.emplace();
    root.launcher->multiplayerMetadata->versus = true;
    EXPECT_EQ(korvun::engine::Locale::Text("{gameMode}"), "Versus");
    root.launcher->multiplayerMetadata->versus = false;
    EXPECT_EQ(korvun::engine::Locale::Text("{gameMode}"), "Co-Op");
    test_support::LogCapture log;
    root.ShowVersionMismatchMessage("1.2", "1.3");
    rig.harness.Step();
    // The two versions go to the log, own version first, while the popup's text leaves them out.
    EXPECT_TRUE(log.Contains("Info", "Game versions do not match; self: 1.2, other: 1.3"));
    ASSERT_EQ(rig.Popups().size(), 1u);
    EXPECT_EQ(MenusRig::Text(*rig.Popups().front()), "Game versions do not match");
}

} // namespace
} // namespace korvun::game::test
