/*
 * Runs the weekly challenge reminders and the scheduler beneath them on a headless game with a
 * fixed clock, using a desktop notification service that keeps its schedule in a file. A typical
 * test chooses how the service answers a permission check, asks for a reschedule, steps frames so
 * that the waiting work can finish, then reads back the schedule and the console. The service, the
 * settings and the launcher are shared by the whole process, so the fixture puts them back after
 * each test.
 */
#include "game/app/platform/AppNotifications.h"

#include "eng/core/Console.h"
#include "eng/io/Files.h"
#include "eng/test/Harness.h"
#include "foundation/core/Log.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/campaign/ChallengeCalendar.h"
#include "platform/LocalNotificationService.h"
#include "platform/NativeTools.h"
#include "tests/platform/NativeToolsTestAccess.h"
#include "tests/support/PersistentTempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace korvun::game {
namespace {

using namespace std::chrono;
using platform::DesktopNotificationService;
using platform::NotificationPermission;
using platform::ScheduledNotification;

eng::Clock::UtcTime Utc(int y, unsigned m, unsigned d, int hour, int minute)
{
    // The slashes build a calendar date rather than divide; sys_days turns it into midnight UTC of
    // that day, to which the hour and minute are added.
    return sys_days(year(y) / month(m) / day(d)) + hours(hour) + minutes(minute);
}

TEST(ChallengeRefreshTest, TheNextRefreshIsTheComingWednesdayNoonUtc)
{
    struct Case {
        eng::Clock::UtcTime now;
        eng::Clock::UtcTime refresh;
    } cases[] = {
        { Utc(2026, 12, 30, 11, 59), Utc(2026, 12, 30, 12, 0) }, // Wednesday before noon: the same day
        { Utc(2026, 12, 30, 12, 0), Utc(2027, 1, 6, 12, 0) }, // at noon: a week later
        { Utc(2026, 12, 30, 18, 0), Utc(2027, 1, 6, 12, 0) },
        { Utc(2026, 12, 31, 9, 0), Utc(2027, 1, 6, 12, 0) }, // Thursday
        { Utc(2026, 12, 29, 23, 0), Utc(2026, 12, 30, 12, 0) }, // Tuesday night
    };
    // The noon boundary is strict: at 11:59 the refresh is one minute away, at 12:00 it is seven
    // days away, which here also crosses into the new year.
    for (const Case& c : cases)
        EXPECT_EQ(ChallengeCalendar::GetNextFrefreshDateTime(c.now), c.refresh);
}

/// A headless game on a Tuesday with the desktop's notification stand-in keeping its schedule in a fresh folder.
class AppNotificationsTest : public ::testing::Test {
protected:
    // Runs after the members are built, since Use needs the folder's path. The default permission
    // lets a reschedule go through without any question to the player.
    AppNotificationsTest() { Use({}); }
    ~AppNotificationsTest() override
    {
        // Runs even when an ASSERT ends a test early. The launcher must go because the one
        // installed below holds a reference to a local vector of its test, and a changed setting
        // would carry over into the next test.
        AppNotifications::SetService(nullptr);
        App::ForgetSharedSettings();
        platform::NativeToolsTestAccess::SetLauncher(nullptr);
    }

    // May be called again within a test: the new service gets its own permission answers but the
    // same file, so a schedule written earlier in that test is still there.
    void Use(DesktopNotificationService::Permission permission)
    {
        service = std::make_shared<DesktopNotificationService>(folder.Path() / "notifications.json", permission);
        AppNotifications::SetService(service);
    }
    // A read error is recorded as a failure before the empty list is returned, so a test that
    // expects an empty schedule cannot pass on an unreadable one.
    std::vector<ScheduledNotification> Scheduled() const
    {
        eng::IoValue<std::vector<ScheduledNotification>> scheduled = service->Scheduled();
        EXPECT_FALSE(scheduled.HasError()) << scheduled.ErrorText();
        return scheduled.HasError() ? std::vector<ScheduledNotification> {} : scheduled.Value();
    }
    // Matches part of a line, over everything captured since the fixture was built. A check that
    // something was not logged therefore has to come before the step that does log it.
    bool Logged(const std::string& text) const
    {
        for (const std::string& line : console.Texts())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Same texts and payload as the weekly reminder, for tests that pass their own ids and times
    // straight to AppNotifications.
    AppNotifications::Notification Reminder() const
    {
        AppNotifications::Notification notification(WeeklyChallengeNotificationManager::challengeNotificationPayload());
        notification.title = "Vesko";
        notification.body = "New Weekly Challenges deployed to Vesko! Play them now!";
        return notification;
    }

    test_support::PersistentTempFolder folder { "vesko-notifications" };
    // Tuesday 10:00 UTC, 26 hours before the first Wednesday noon refresh.
    eng::test::Harness harness { Utc(2026, 12, 29, 10, 0) };
    eng::ConsoleCapture console;
    std::shared_ptr<DesktopNotificationService> service;
};

TEST_F(AppNotificationsTest, TheWeeklyRemindersAreFourWednesdaysAtNoonAndReschedulingReplacesThem)
{
    WeeklyChallengeNotificationManager::RescheduleWeeklyNotifications(true);
    // Lets the first round finish, so that the second one finds four reminders to replace.
    harness.Step();
    WeeklyChallengeNotificationManager::RescheduleWeeklyNotifications(true);
    harness.Step();
    std::vector<ScheduledNotification> scheduled = Scheduled();
    ASSERT_EQ(scheduled.size(), 4u) << "each id is cancelled before it is scheduled again";
    for (size_t i = 0; i < scheduled.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scheduled[i].id, WeeklyChallengeNotificationManager::kWeeklyIds[i]);
        // One week apart: the last one, i = 3, falls 21 days after 30 December, on 20 January 2027
        // at noon.
        EXPECT_EQ(scheduled[i].notification.fireTime, Utc(2026, 12, 30, 12, 0) + days(7 * static_cast<int>(i)));
        EXPECT_EQ(scheduled[i].notification.title, "Vesko");
        EXPECT_EQ(scheduled[i].notification.text, "New Weekly Challenges deployed to Vesko! Play them now!");
        EXPECT_EQ(scheduled[i].notification.intentData, R"({"data":"challenge"})");
        EXPECT_EQ(scheduled[i].notification.smallIcon, "icon");
        EXPECT_EQ(scheduled[i].channelId, "quellmark");
        EXPECT_FALSE(scheduled[i].shown);
    }
    // Two rounds of scheduling still leave a single channel.
    ASSERT_EQ(service->Channels().size(), 1u);
    EXPECT_EQ(service->Channels()[0].name, "Weekly Challenge Notification");
    EXPECT_EQ(service->Channels()[0].importance, 3);
    // The text stops before the time itself, which is local and so depends on the time zone of the
    // machine.
    EXPECT_TRUE(Logged("Scheduling notification 'Vesko' with id 359710 to fire on (local time): "));
}

TEST_F(AppNotificationsTest, WithChallengeNotificationsOffNothingIsScheduledOrAsked)
{
    Use({ .unreachableCalls = 1 }); // a permission check would show as the failure it logs
    App::sharedSettings().challengeSettings.hasEnabledNotifications = false;
    WeeklyChallengeNotificationManager::RescheduleWeeklyNotifications(false);
    harness.Step(10);
    // The one failing call is still unspent here: had the service been asked anything, the log
    // would hold the failure.
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_FALSE(Logged("not ready yet")) << "no permission was asked";
    EXPECT_FALSE(Logged("Scheduling notification"));

    App::sharedSettings().challengeSettings.hasEnabledNotifications = true;
    // Now the first attempt meets that failure and the second one succeeds. At sixty frames a
    // second, 400 frames are about 6.7 seconds, enough for the five-second wait.
    WeeklyChallengeNotificationManager::RescheduleWeeklyNotifications(false);
    harness.Step(400); // the second attempt, five seconds on
    EXPECT_EQ(Scheduled().size(), 4u);
}

TEST_F(AppNotificationsTest, APendingPermissionWaitsFrameByFrameAndARefusalSchedulesNothing)
{
    // The answer stays pending for five checks, so after 3 frames there is no result and after 8
    // the refusal has arrived.
    Use({ .granted = false, .requestAnswer = NotificationPermission::Denied, .pendingChecks = 5 });
    std::vector<bool> results;
    AppNotifications::sharedInstance().RescheduleNotification(
        Reminder(), Utc(2026, 12, 30, 12, 0), { 1, 2 }, days(7), [&](bool scheduled) { results.push_back(scheduled); });
    harness.Step(3);
    EXPECT_TRUE(results.empty()) << "still waiting for the player";
    harness.Step(5);
    // Comparing the whole vector also proves that the callback ran exactly once.
    EXPECT_EQ(results, (std::vector<bool> { false }));
    EXPECT_TRUE(Logged("Local notification permission was not granted (status: Denied)."));
    EXPECT_TRUE(Scheduled().empty());

    // The results vector is kept, so the second round must append true after the earlier false.
    Use({ .granted = false, .requestAnswer = NotificationPermission::Allowed, .pendingChecks = 2 });
    AppNotifications::sharedInstance().RescheduleNotification(
        Reminder(), Utc(2026, 12, 30, 12, 0), { 1, 2 }, days(7), [&](bool scheduled) { results.push_back(scheduled); });
    harness.Step(5);
    EXPECT_EQ(results, (std::vector<bool> { false, true }));
    EXPECT_TRUE(Logged("Local notification permission was granted just now."));
    EXPECT_EQ(Scheduled().size(), 2u);
}

TEST_F(AppNotificationsTest, AServiceUnreachableThreeTimesGivesUpWithAFalseResult)
{
    // As many failures as there are attempts, so no attempt gets through.
    Use({ .unreachableCalls = 3 });
    std::vector<bool> results;
    AppNotifications::sharedInstance().RescheduleNotification(
        Reminder(), Utc(2026, 12, 30, 12, 0), { 7 }, days(7), [&](bool scheduled) { results.push_back(scheduled); });
    EXPECT_TRUE(results.empty()) << "the second try waits five seconds";
    // Three attempts have two waits of five seconds between them, about 10 seconds in all; the
    // limit of 720 frames allows 12.
    harness.RunUntil([&] { return !results.empty(); }, 60 * 12);
    EXPECT_EQ(results, (std::vector<bool> { false }));
    EXPECT_TRUE(Logged("Notifications are unavailable on this device, giving up after 3 attempts."));
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(AppNotificationsTest, ADamagedScheduleIsRefusedAndNeverWrittenOver)
{
    // Well-formed JSON whose id is text, so it is the record that is refused and not the syntax.
    const std::string damaged = R"({ "scheduled": [ { "id": "first" } ] })";
    ASSERT_FALSE(eng::WriteFileText(service->File(), damaged).HasError());
    std::vector<bool> results;
    AppNotifications::sharedInstance().RescheduleNotification(
        Reminder(), Utc(2026, 12, 30, 12, 0), { 1 }, days(7), [&](bool scheduled) { results.push_back(scheduled); });
    // Scheduling and removing would both rewrite the file, so both are tried against the damaged
    // one.
    AppNotifications::sharedInstance().RemoveAllNotifications();
    harness.Step(90);
    EXPECT_TRUE(Logged("The notification schedule '" + service->File().string()
        + "' cannot be read: 'id' is not a whole number; "
          "it is left as it is"));
    EXPECT_EQ(eng::ReadFileText(service->File()).Value(), damaged);
    EXPECT_TRUE(service->Scheduled().HasError());
}

TEST_F(AppNotificationsTest, ADueReminderIsShownThroughTheDesktopAndReachesTheRunningGame)
{
    std::vector<std::vector<std::string>> started;
    // Records the command line instead of starting a program; returning true reports a successful
    // start.
    platform::NativeToolsTestAccess::SetLauncher([&](const std::vector<std::string>& arguments) {
        started.push_back(arguments);
        return true;
    });
    std::vector<AppNotifications::NativeNotification> received;
    eng::Connection connection = AppNotifications::sharedInstance().OnNotificationReceived.Connect(
        [&](const AppNotifications::NativeNotification& notification) { received.push_back(notification); });
    // The first id is due two seconds after the harness clock starts and the second a week later,
    // so four seconds of frames reach just one. No callback is passed, as the result is not
    // needed.
    AppNotifications::sharedInstance().RescheduleNotification(
        Reminder(), Utc(2026, 12, 29, 10, 0) + seconds(2), { 359710, 359711 }, days(7), nullptr);
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied because the pointer from getenv may not survive the setenv below.
    std::string kept_bus = bus ? bus : "";
    // Gives the run the same session bus address on every machine, with or without a desktop
    // session.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/test/bus", 1);
    harness.Step(60 * 4);
    // Restored before the first ASSERT, which could leave the test and keep the made-up address in
    // the process.
    if (kept_bus.empty())
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        setenv("DBUS_SESSION_BUS_ADDRESS", kept_bus.c_str(), 1);

    ASSERT_EQ(received.size(), 1u) << "only the first one is due";
    EXPECT_EQ(received[0].id, "359710");
    EXPECT_EQ(received[0].payload, WeeklyChallengeNotificationManager::challengeNotificationPayload().ToJson());
    ASSERT_EQ(started.size(), 1u);
    // The texts travel as separate arguments, and the "--" ends the options, so a title that
    // begins with a dash is still read as text.
    EXPECT_EQ(started[0],
        (std::vector<std::string> { "notify-send", "--app-name=Vesko", "--", "Vesko",
            "New Weekly Challenges deployed to Vesko! Play them now!" }));
    std::vector<ScheduledNotification> scheduled = Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_TRUE(scheduled[0].shown) << "recorded in the schedule";
    EXPECT_FALSE(scheduled[1].shown);
    EXPECT_TRUE(Logged("Notification received while the app is running."));

    // Removes the reminder already shown and leaves the one still to come.
    AppNotifications::sharedInstance().DismissDisplayedNotifications();
    EXPECT_EQ(Scheduled().size(), 1u);
}

TEST_F(AppNotificationsTest, TheReminderThatOpenedTheGameCarriesTheChallengePayload)
{
    // Without a launch intent there is no startup notification, as after an ordinary start.
    EXPECT_FALSE(AppNotifications::sharedInstance().GetStartupNotification().has_value());
    service->SetLaunchIntent(platform::ReceivedNotification { "359711", R"({"data":"challenge"})" });
    std::optional<AppNotifications::NativeNotification> opened
        = AppNotifications::sharedInstance().GetStartupNotification();
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->payload, WeeklyChallengeNotificationManager::challengeNotificationPayload().ToJson());
    // Shows that the two payloads differ, so the match above says which kind of reminder opened
    // the game.
    EXPECT_NE(opened->payload, AppNotifications::testNotificationPayload().ToJson());
}

} // namespace
} // namespace korvun::game
