// The match's notices over a large window: one at a time for five seconds of the engine's real time, the next
// ones queued, and dropped with the queue when only the map shows.

#include "game/multiplayer/match/ui/MultiplayerNotificationPanel.h"

#include "eng/core/Backend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/test/Harness.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::ui::MultiplayerNotificationPanel;

struct NoticeRig {
    NoticeRig()
    {
        eng::FrameSettings settings;
        settings.target_frame_rate = 10;
        harness.GetEngine().ApplyFrameSettings(settings);
        eng::Entity& screen = eng::CreateEntity("Game Screen");
        screen.Add<eng::Canvas>();
        screen.Add<eng::UiRect>();
        eng::UiRect& frame = eng::CreateEntity("Notices", &screen.GetTransform()).Add<eng::UiRect>();
        frame.SetSizeDelta({ 420.0f, 32.0f });
        panel = &MultiplayerNotificationPanel::Build(frame, nullptr);
        panel->openUI = [this] { return windowOpen; };
        harness.Step();
    }
    /// What the player reads: the message while the panel shows, else nothing.
    std::string Shown() const
    {
        const eng::PanelGroup* group = panel->GetEntity().Get<eng::PanelGroup>();
        if (group == nullptr || group->alpha == 0.0f) return {};
        return panel->message.Get() != nullptr ? panel->message->Text() : std::string("(no text)");
    }

    eng::test::Harness harness;
    MultiplayerNotificationPanel* panel = nullptr;
    bool windowOpen = true;
};

TEST(MatchNotices, NoticesShowOneAfterTheOtherForFiveSecondsEachWhileAWindowCoversTheMap)
{
    NoticeRig rig;
    EXPECT_EQ(rig.Shown(), "");
    rig.panel->ShowTimeNotification();
    rig.panel->ShowPingNotification();
    EXPECT_EQ(rig.Shown(), "The other player has requested a speed change.");
    EXPECT_EQ(rig.panel->notificationQueue.size(), 1u);
    rig.harness.Step(45); // four and a half seconds
    EXPECT_EQ(rig.Shown(), "The other player has requested a speed change.");
    rig.harness.Step(10);
    // The region's name comes from the running game, which this screen has none of.
    EXPECT_EQ(rig.Shown().rfind("A decision in ", 0), 0u) << "the queued notice follows: " << rig.Shown();
    EXPECT_NE(rig.Shown().find(" requires your attention!"), std::string::npos) << rig.Shown();
    EXPECT_EQ(rig.panel->icon, "default");
    EXPECT_TRUE(rig.panel->notificationQueue.empty());
    rig.harness.Step(55);
    EXPECT_EQ(rig.Shown(), "");
    EXPECT_FALSE(rig.panel->isShowingNotification);
}

TEST(MatchNotices, ANoticeWithOnlyTheMapShownIsDroppedAndEmptiesTheQueue)
{
    NoticeRig rig;
    rig.panel->ShowNotification("market");
    rig.panel->ShowTimeNotification();
    ASSERT_EQ(rig.panel->notificationQueue.size(), 1u);
    rig.windowOpen = false;
    rig.panel->ShowPingNotification();
    EXPECT_TRUE(rig.panel->notificationQueue.empty());
    rig.harness.Step(55);
    EXPECT_EQ(rig.Shown(), "") << "the notice shown ends and nothing follows";
}

} // namespace
} // namespace korvun::game::test
