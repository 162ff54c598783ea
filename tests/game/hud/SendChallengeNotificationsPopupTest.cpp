/*
 * Answers the challenge notifications popup both ways and checks what each answer leaves behind:
 * the popup hidden, one analytics hit, the reminders scheduled or not and the flags saved. The
 * fixture builds the popup by hand and puts a desktop notification service behind the game's
 * notifications. Both answers run in one test on the same popup and player folder, so each case
 * first clears the loaded settings and queued hits and takes a schedule file of its own.
 */
#include "game/hud/SendChallengeNotificationsPopup.h"

#include "game/app/platform/AppNotifications.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "tests/game/app/ScopedAppState.h"
#include "tests/game/app/platform/AnalyticsTestAccess.h"
#include "tests/support/PersistentTempFolder.h"

#include "platform/LocalNotificationService.h"

#include "eng/core/Entity.h"
#include "eng/test/Harness.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The popup with its panel and two buttons, over a fresh player folder, at ten frames a second.
class ChallengeNotificationsPopupTest : public testing::Test {
protected:
    ChallengeNotificationsPopupTest()
    {
        eng::FrameSettings settings;
        // At ten frames a second five steps cover half a second for a fade, and sixty cover six
        // seconds for the scheduling.
        settings.target_frame_rate = 10;
        harness.GetEngine().ApplyFrameSettings(settings);
        eng::Entity& root = eng::CreateEntity("Popup");
        root.Add<eng::UiRect>();
        eng::PanelGroup& group = root.Add<eng::PanelGroup>();
        popup = &root.Add<SendChallengeNotificationsPopup>();
        popup->panelGroup = group;
    }
    // The service is held outside the fixture, so it is withdrawn here, while the folder its
    // schedule is kept in still exists.
    ~ChallengeNotificationsPopupTest() override { AppNotifications::SetService(nullptr); }
    /// A fresh stand-in of the desktop's notifications, keeping its schedule in the player's folder.
    void FreshNotifications(const std::string& name)
    {
        notifications = std::make_shared<platform::DesktopNotificationService>(
            folder.Path() / (name + ".json"), platform::DesktopNotificationService::Permission {});
        AppNotifications::SetService(notifications);
    }
    size_t Scheduled() const
    {
        const auto scheduled = notifications->Scheduled();
        // An unreadable schedule is reported as a failure of its own, because the 0 returned for
        // it would pass for the cancelled case's empty schedule.
        EXPECT_FALSE(scheduled.HasError()) << scheduled.ErrorText();
        return scheduled.HasError() ? 0u : scheduled.Value().size();
    }

    test_support::PersistentTempFolder folder { "vesko-challenge-popup" };
    ScopedAppState state;
    eng::test::Harness harness;
    SendChallengeNotificationsPopup* popup = nullptr;
    std::shared_ptr<platform::DesktopNotificationService> notifications;
};

TEST_F(ChallengeNotificationsPopupTest, EitherAnswerIsKeptWithThePopupDismissedAndCountedOnce)
{
    struct Case {
        const char* name;
        bool confirm;
        const char* answer;
    };
    for (const Case& c : { Case { "confirmed", true, "opt-in" }, Case { "cancelled", false, "opt-out" } }) {
        SCOPED_TRACE(c.name);
        App::ForgetSharedSettings();
        AnalyticsTestAccess::ForgetQueuedHits();
        FreshNotifications(c.name);
        // Starts from the opposite of the expected flag, so confirming has to turn false into true
        // and cancelling true into false.
        App::sharedSettings().challengeSettings.hasEnabledNotifications = !c.confirm;
        popup->Open();
        harness.Step(5);
        EXPECT_TRUE(popup->IsShown());
        if (c.confirm)
            popup->OnConfirm();
        else
            popup->OnCancel();
        harness.Step(5);
        EXPECT_FALSE(popup->IsShown()) << "the popup fades away";
        const std::vector<std::pair<std::string, std::string>> hits = AnalyticsTestAccess::QueuedHits();
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_NE(hits[0].second.find(c.answer), std::string::npos) << hits[0].second;
        const std::string hit = hits[0].first + " " + hits[0].second;
        // The event name may be in either half of the hit, so both are joined for the search.
        EXPECT_NE(hit.find(SendChallengeNotificationsPopup::kAnalyticsEvent), std::string::npos) << hit;
        harness.Step(60); // scheduling may wait for the notifications' first start-up attempt
        EXPECT_EQ(Scheduled(), c.confirm ? 4u : 0u) << "the weekly reminders follow the answer";
        // Saved: the next run reads both flags back.
        App::ForgetSharedSettings();
        // The settings were dropped from memory just above, so these values come from what was
        // saved.
        EXPECT_TRUE(App::sharedSettings().challengeSettings.hasDismissedChallengeNotificationsPopup);
        EXPECT_EQ(App::sharedSettings().challengeSettings.hasEnabledNotifications, c.confirm);
    }
}

} // namespace
} // namespace korvun::game::test
