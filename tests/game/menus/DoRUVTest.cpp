#include "game/menus/DoRUV.h"

#include "tests/game/menus/MenusRig.h"

#include "game/app/shell/MenuPopup.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game::test {

/// A screen that writes down every notification it gets: "will-visible home forward".
class RecordingScreen : public MenuScreen {
    ENG_SCRIPT(RecordingScreen, 0)

public:
    std::vector<std::string>* log = nullptr;
    MenuScreen* redirect = nullptr;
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
        if (log == nullptr) return;
        log->push_back(GetEntity().name + " " + what + " " + (other ? other->GetEntity().name : "none") + " "
            + (forward ? "forward" : "back"));
    }
};

namespace {

class DoRUVTest : public ::testing::Test {
protected:
    RecordingScreen& AddScreen(const std::string& name)
    {
        eng::Transform& canvas = rig.Root().GetTransform();
        eng::Entity& entity = canvas.GetEntity().GetScene().CreateEntity(name, &canvas);
        eng::UiRect& rect = entity.Add<eng::UiRect>();
        rect.SetAnchors({ 0, 0 }, { 1, 1 });
        RecordingScreen& screen = entity.Add<RecordingScreen>();
        screen.log = &log;
        screen.rectTransform = &rect;
        screen.canvasGroup = &entity.Add<eng::PanelGroup>();
        screen.doRUV = &rig.Root();
        entity.SetActive(false);
        return screen;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (MenuScreen* screen : rig.Root().Screens())
            names.push_back(screen ? screen->GetEntity().name : "gone");
        return names;
    }
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
    static std::vector<std::string> Sorted(std::vector<std::string> lines)
    {
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    MenusRig rig;
    std::vector<std::string> log;
};

TEST_F(DoRUVTest, TheHomeScreenStandsAloneAtTheFirstFrameAndTheBackKeyThereIsLeftToTheHome)
{
    DoRUV& root = rig.Root();
    ASSERT_EQ(root.Screens().size(), 1u);
    EXPECT_EQ(root.Top(), rig.Home());
    EXPECT_TRUE(rig.screens.home->isOpen);
    EXPECT_FALSE(root.CanGoBack());
    int asked = 0;
    root.onBackAtHome = [&asked] { ++asked; };
    rig.PressBack();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(root.Screens().size(), 1u);
}

TEST_F(DoRUVTest, ForwardAndBackSendEachScreenItsNotificationsAndSlideItOnAndOff)
{
    DoRUV& root = rig.Root();
    RecordingScreen& a = AddScreen("A");
    RecordingScreen& b = AddScreen("B");
    root.GoForward(a);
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
    EXPECT_EQ(a.firstShows, 1) << "first showing only once";
}

TEST_F(DoRUVTest, NavigationMisuseLogsAndChangesNothing)
{
    DoRUV& root = rig.Root();
    RecordingScreen& a = AddScreen("A");
    test_support::LogCapture logs;
    root.GoBackward();
    EXPECT_TRUE(logs.Contains("Warning", "Can't go further back. There's only one screen in the stack left."));
    root.GoForward(a);
    TakeLog();
    root.GoForward(a);
    EXPECT_EQ(logs.CountContaining("Warning", "it is already visible."), 1);
    EXPECT_EQ(root.Screens().size(), 2u);
    EXPECT_TRUE(TakeLog().empty());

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
    root.GoBackward();
    rig.Settle();
    EXPECT_EQ(Names(), std::vector<std::string> { "Home Screen" });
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
    root.UnravelStack(&c);
    EXPECT_EQ(Names(), (std::vector<std::string> { "Home Screen", "C" })) << "the root is pushed, not shown";
    EXPECT_EQ(
        TakeLog(), (std::vector<std::string> { "B will-hidden Home Screen back", "B did-hidden Home Screen back" }));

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
    rig.harness.Step(2);
    root.GoBackward();
    rig.Settle();
    EXPECT_EQ(logs.CountContaining("Info", "has an animation already. Removing it."), 2);
    EXPECT_EQ(a.rectTransform->AnchoredPosition().x, root.right.x);
    EXPECT_FALSE(a.GetEntity().ActiveSelf());
    EXPECT_TRUE(rig.screens.home->GetEntity().ActiveSelf());
}

TEST_F(DoRUVTest, TheBackKeyClosesTheNewestPopupFirstThenWalksBackThroughTheStack)
{
    DoRUV& root = rig.Root();
    RecordingScreen& a = AddScreen("A");
    root.GoForward(a);
    rig.Settle();
    std::vector<std::string> closed;
    MenuPopup* older = MenuPopup::Show(
        &root.GetTransform(), "Older", "", "OK", "", nullptr, nullptr, [&closed] { closed.emplace_back("older"); });
    MenuPopup* newer = MenuPopup::Show(
        &root.GetTransform(), "Newer", "", "OK", "", nullptr, nullptr, [&closed] { closed.emplace_back("newer"); });
    ASSERT_NE(older, nullptr);
    ASSERT_NE(newer, nullptr);
    newer->DisableKeyInteraction();
    rig.PressBack();
    EXPECT_TRUE(closed.empty()) << "a popup that ignores the key still takes it";
    EXPECT_EQ(root.Top(), &a);
    newer->Close();
    rig.harness.Step();
    rig.PressBack();
    EXPECT_EQ(closed, (std::vector<std::string> { "newer", "older" }));
    EXPECT_EQ(root.Top(), &a) << "the key that closed a popup never reached the screens";
    rig.PressBack();
    EXPECT_EQ(root.Top(), rig.Home());
}

} // namespace
} // namespace korvun::game::test
