/*
 * Exercises the strip of the game screen that shows posted notices: posting, updating,
 * withdrawing, clicking and refusing them. The fixture copies the whole screen from its packaged
 * template, and the tests then call the strip directly and move time on through the rig, a tenth
 * of a second per frame. A poster owns an int32_t that Show fills with a handle; passing the same
 * variable back later names the same notice. The checks compare the queue, the label's text and
 * the view's focus state, which says whether the ticker or the strip has the place.
 */
#include "game/view/NotificationBox.h"
#include "game/view/GameView.h"
#include "game/view/Tutorial.h"

#include "tests/game/world/WorldTestRig.h"
#include "tests/support/ScopedPackagedData.h"

#include "game/world/GlobalState.h"

#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/render/Sprite.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <memory>
#include <string>

namespace korvun::game::test {
namespace {

/// The phone's game screen on a canvas at ten frames a second (a frame is 0.1 s), with its information strip.
class NotificationBoxTest : public testing::Test {
protected:
    // The rig and the packaged data are members, so both stand before the body loads the template.
    // If the copied screen has no GameView, view and box stay null, which is why the tests assert
    // on box before they use the helpers below, as those dereference it unchecked.
    NotificationBoxTest()
        : rig(10)
        , data(std::filesystem::path(VESKO_SOURCE_DIR) / "data")
    {
        eng::Canvas& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
        view = eng::Copy(*eng::Resources::LoadTemplate("prefabs/hud/GameView"), &canvas.GetEntity().GetTransform())
                   .Get<GameView>();
        box = view != nullptr ? view->infoBox.Get() : nullptr;
    }
    /// Whether the strip stands in the ticker's place.
    bool StripShown() const { return box->GetEntity().GetTransform().Find("Strip")->GetEntity().ActiveInHierarchy(); }
    std::string Text() const { return box->notification.Get()->Text(); }
    /// The shown notice's seconds and handle; -1 without one.
    float ShownTime() const
    {
        // The -1 cannot be mistaken for a fresh notice, whose time is 0.
        const NotificationInfo* shown = box->Shown();
        return shown != nullptr ? shown->visibleTime : -1.0f;
    }
    int32_t ShownHandle() const
    {
        const NotificationInfo* shown = box->Shown();
        return shown != nullptr ? shown->handle : -1;
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands just under a
    // whole number loses none: 0.8 s gives 8.5, which is cut to 8 frames.
    void Seconds(float seconds) { rig.Frame(static_cast<int>(seconds * 10.0f + 0.5f)); }

    ClockRig rig;
    test_support::ScopedPackagedData data;
    GameView* view = nullptr;
    NotificationBox* box = nullptr;
};

TEST_F(NotificationBoxTest, ANoticeTakesTheTickersPlaceAndAPosterUpdatesItUnderItsHandle)
{
    ASSERT_NE(box, nullptr) << "the screen's bar holds the strip";
    rig.Frame();
    EXPECT_EQ(Text(), "All quiet up here.");
    EXPECT_FALSE(StripShown()) << "the news ticker has the place while nothing is posted";

    // Zero stands for a notice not posted yet. Show writes the new handle into this variable.
    int32_t decision = 0;
    box->Show(decision, "decision", "You have a decision to make in Alpha!");
    rig.Frame();
    EXPECT_EQ(decision, 2) << "the first handle handed out";
    EXPECT_TRUE(StripShown());
    EXPECT_EQ(view->FocusState(), NotificationBox::kInfoFocus);
    EXPECT_EQ(Text(), "You have a decision to make in Alpha!");
    EXPECT_EQ(box->notificationIcon.Get()->GetState(), "decision");

    // One frame ran after the post and ten run here, so 11 frames of 0.1 s make the 1.1 s expected
    // below; a restart would have left 0.
    Seconds(1.0f);
    box->Show(decision, "decision", "You have a decision to make in Alpha!");
    EXPECT_EQ(box->Queue().size(), 1u);
    EXPECT_NEAR(ShownTime(), 1.1f, 0.01f) << "the same text again does not restart its time";

    int32_t training = 0;
    // No frame runs before the text is checked: Show itself puts the new notice in front of the
    // older one, which stays queued.
    box->Show(training, "soldiers", "Training: 2 turns left");
    EXPECT_EQ(training, 3);
    EXPECT_EQ(Text(), "Training: 2 turns left");
    // A known handle with a different text replaces the notice, moves it ahead of the training one
    // and starts its time at 0 again.
    box->Show(decision, "decision", "You have a decision to make in Bravo!");
    EXPECT_EQ(box->Queue().size(), 2u) << "an update keeps one notice per handle";
    EXPECT_EQ(ShownHandle(), decision) << "and makes it the newest";
    EXPECT_EQ(ShownTime(), 0.0f);
    EXPECT_EQ(Text(), "You have a decision to make in Bravo!");
}

TEST_F(NotificationBoxTest, AWithdrawnNoticeStaysItsMinimumTimeUnlessForcedThenTheOneBeforeOrTheTickerReturns)
{
    ASSERT_NE(box, nullptr);
    int32_t first = 0, second = 0;
    box->Show(first, "notice", "First");
    box->Show(second, "money", "Second");
    // The second notice is 0.5 s old after this wait, 1.0 s after the next one and 1.8 s after the
    // last. The unforced withdrawal at 0.5 s therefore takes effect only in the last stretch,
    // although Hide has already answered true.
    Seconds(0.5f);
    EXPECT_TRUE(box->Hide(second));
    Seconds(0.5f);
    EXPECT_EQ(Text(), "Second") << "withdrawn after half a second, it stays on";
    Seconds(0.8f);
    EXPECT_EQ(Text(), "First") << "past 1.6 s it goes and the notice before it shows again";
    EXPECT_EQ(box->Queue().size(), 1u);

    EXPECT_TRUE(box->Hide(first, true)) << "a forced withdrawal goes at once";
    rig.Frame();
    EXPECT_TRUE(box->Queue().empty());
    EXPECT_EQ(view->FocusState(), NotificationBox::kNewsFocus);
    EXPECT_FALSE(StripShown());

    int32_t none = 0;
    EXPECT_FALSE(box->Hide(none, true)) << "a handle that names no notice";

    int32_t again = 0;
    box->Show(again, "notice", "Again");
    box->RestartTimer(again);
    Seconds(1.0f);
    // The notice has run for a second by now and no frame follows before the check, so a time of
    // exactly 0 can only come from the restart.
    box->RestartTimer(again);
    EXPECT_EQ(ShownTime(), 0.0f);
    // Clear ignores the minimum time, as the notice has just been restarted at 0 s, and it gives
    // the focus back to the news without waiting for a frame.
    box->Clear();
    EXPECT_TRUE(box->Queue().empty());
    EXPECT_EQ(view->FocusState(), NotificationBox::kNewsFocus);
}

TEST_F(NotificationBoxTest, AClickWithdrawsTheShownNoticeOnlyWhileGameTimeRuns)
{
    ASSERT_NE(box, nullptr);
    view->worldController = *rig.world;
    int32_t handle = 0;
    box->Show(handle, "notice", "Click me");
    GlobalState::IsDialogShown().Retain("test.dialog");
    ASSERT_TRUE(GlobalState::ShouldSpeedPause(rig.world, false));
    box->OnClick();
    EXPECT_EQ(box->Queue().size(), 1u) << "a dialog stops time: the click does nothing";
    GlobalState::IsDialogShown().Release("test.dialog");
    // Releasing the dialog takes away one reason for a pause. Should the world still be paused,
    // play speed is set, so that the second click is made with time running.
    if (GlobalState::ShouldSpeedPause(rig.world, false)) rig.simulator->SetSpeedInterval(Simulator::GameSpeed::Play);
    ASSERT_FALSE(GlobalState::ShouldSpeedPause(rig.world, false));
    box->OnClick();
    EXPECT_TRUE(box->Queue().empty()) << "with time running the click withdraws the notice at once";
}

TEST_F(NotificationBoxTest, APictureNoticeShowsTheGenericIconAndTheTutorialsIntroductionRefusesNotices)
{
    ASSERT_NE(box, nullptr);
    int32_t picture = 0;
    // An empty sprite is enough here, because the check compares pointers and not pixels.
    auto sprite = std::make_shared<eng::Sprite>();
    box->Show(picture, "notice", "With a picture", sprite);
    EXPECT_EQ(box->genericNotificationIcon.Get()->sprite, sprite);
    EXPECT_TRUE(box->genericNotificationIcon.Get()->GetEntity().ActiveSelf());
    EXPECT_FALSE(box->notificationIcon.Get()->GetEntity().ActiveSelf());
    int32_t plain = 0;
    // Without a sprite the two icons change places. If only the named icon were switched on, the
    // earlier picture would stay beside it.
    box->Show(plain, "money", "Without");
    EXPECT_FALSE(box->genericNotificationIcon.Get()->GetEntity().ActiveSelf());
    EXPECT_TRUE(box->notificationIcon.Get()->GetEntity().ActiveSelf());
    box->Clear();

    Tutorial& tutorial = eng::CreateEntity("Tutorial").Add<Tutorial>();
    tutorial.isEnabled = true;
    tutorial.module = Tutorial::Module::INTRODUCTION;
    view->tutorialRef = tutorial;
    int32_t refused = 0;
    // A refusal overwrites the poster's handle with -1. That value counts as no notice afterwards,
    // so the same variable can be passed again below and receives a fresh handle.
    box->Show(refused, "notice", "Not yet");
    EXPECT_EQ(refused, -1);
    EXPECT_TRUE(box->Queue().empty());
    EXPECT_FALSE(box->Hide(refused, true)) << "a refused handle withdraws nothing";
    tutorial.module = Tutorial::Module::CORRUPTION;
    box->Show(refused, "notice", "Now");
    EXPECT_GT(refused, 1) << "a later module lets notices through";
    tutorial.isEnabled = false;
}

} // namespace
} // namespace korvun::game::test
