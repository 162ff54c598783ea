/*
 * Builds the phone layout of the developer screen and fills its list with buttons that try the
 * cloud sync, the sign-in and test notifications. Build has to come first, because the buttons
 * made in WillShowFirstTime are copied from the template that BuildInto sets up. TimedButtons lays
 * out a table of times with fixed notification ids, and ScheduleOf turns an entry into a due time
 * only when its button is pressed. Due times are reckoned in UTC from the engine's clock.
 */
#include "game/debug/MenuDebug2d.h"

#include "game/app/platform/AndroidSync.h"
#include "game/app/platform/AppNotifications.h"
#include "game/menus/DoRUV2d.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuPlay.h"
#include "game/menus/MenuWidgets.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Format.h"
#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/ui/UiRect.h"

#include <ctime>

namespace korvun::menu {

using korvun::engine::Format;
using korvun::game::AppNotifications;

namespace {

constexpr int32_t kFirstHour = 10;
constexpr int32_t kLastHour = 19;
// Starts above 7 and 8, the ids of the one-off tests below, so that timed buttons never share an
// id with them.
constexpr int32_t kFirstTimedId = 13;
constexpr int32_t kNotificationsOfFourTimes = 4;
constexpr std::chrono::minutes kFourTimesStep { 4 };

// The _r variants write into the caller's struct instead of a shared static one, so two results
// can be held side by side.
std::tm Broken(eng::Clock::UtcTime time, bool local)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts {};
    if (local)
        localtime_r(&seconds, &parts);
    else
        gmtime_r(&seconds, &parts);
    return parts;
}

std::string FormatParts(const std::tm& parts)
{
    // The format always yields 17 characters, such as 03/05/24 14:07:09, so it fits with its
    // terminator.
    char text[32];
    std::strftime(text, sizeof(text), "%m/%d/%y %H:%M:%S", &parts);
    return text;
}

/// Signs in again and lets the home screen show the sign-in button as it now stands.
void InitSocialAndRefreshHome(bool interactive, korvun::game::DoRUV2d* root)
{
    // The answer may come after the menu is gone, so the callback keeps a handle and looks the
    // menu up again instead of holding the raw pointer. The home button is refreshed whether the
    // sign-in succeeded or not.
    eng::Handle<korvun::game::DoRUV2d> menu = root;
    korvun::game::DoRUV2d::InitSocial(
        [menu](bool) {
            if (korvun::game::DoRUV2d* shown = menu.Get())
                if (auto* home = dynamic_cast<korvun::game::MenuHome*>(shown->homeScreen.Get()))
                    home->ConfigureSocialLoginButton();
        },
        interactive);
}

} // namespace

std::string MenuDebug2d::TimedButton::Label() const
{
    switch (kind) {
    case Kind::Today:
        return Format("schedule for {0}:{1} utc today", hour, minute);
    case Kind::Tomorrow:
        return Format("schedule at {0}:{1} utc tomorrow", hour, minute);
    case Kind::FourTimesToday:
        return Format("4x times starting {0}:{1} utc today", hour, minute);
    }
    return "";
}

// Ten hours with six slots each make 60 buttons per kind, 180 in all. Ids are handed out in
// sequence: 13 to 72 for today, 73 to 132 for tomorrow, and 133 to 372 for the four-times kind,
// which takes four per button. Changing the hours, the step or the order of kinds shifts the ids
// of the buttons that follow.
std::vector<MenuDebug2d::TimedButton> MenuDebug2d::TimedButtons()
{
    std::vector<TimedButton> all;
    int32_t id = kFirstTimedId;
    for (const TimedButton::Kind kind :
        { TimedButton::Kind::Today, TimedButton::Kind::Tomorrow, TimedButton::Kind::FourTimesToday })
        for (int32_t hour = kFirstHour; hour <= kLastHour; ++hour)
            for (int32_t minute = 0; minute < 60; minute += 10) {
                TimedButton button { kind, hour, minute, {} };
                const int32_t count = kind == TimedButton::Kind::FourTimesToday ? kNotificationsOfFourTimes : 1;
                for (int32_t k = 0; k < count; ++k)
                    button.ids.push_back(id++);
                all.push_back(std::move(button));
            }
    return all;
}

std::string MenuDebug2d::FormatUtc(eng::Clock::UtcTime time)
{
    return FormatParts(Broken(time, false));
}

// Takes hour and minute from the button and the seconds from now: pressed at 14:07:09 UTC, the
// 15:30 button is due at 15:30:09. The day is not rolled over for a slot already past, so the
// 10:00 button for today then gives 10:00:09, which lies before now.
MenuDebug2d::Schedule MenuDebug2d::ScheduleOf(const TimedButton& button, eng::Clock::UtcTime now)
{
    const std::tm parts = Broken(now, false);
    // Flooring to whole days gives midnight UTC whatever the device's time zone, as the system
    // clock counts from a UTC midnight.
    const auto midnight = std::chrono::floor<std::chrono::days>(now);
    eng::Clock::UtcTime due = midnight + std::chrono::hours(button.hour) + std::chrono::minutes(button.minute)
        + std::chrono::seconds(parts.tm_sec);
    if (button.kind == TimedButton::Kind::Tomorrow) due += std::chrono::days(1);
    const char* body = button.kind == TimedButton::Kind::Today ? "today: "
        : button.kind == TimedButton::Kind::Tomorrow           ? "tomorrow: "
                                                               : "4x today: ";
    // Only the four-times kind has an interval, 240 seconds; zero stands for a single
    // notification. The cast gives both branches the same type.
    return { due,
        button.kind == TimedButton::Kind::FourTimesToday
            ? std::chrono::duration_cast<std::chrono::seconds>(kFourTimesStep)
            : std::chrono::seconds(0),
        "utc now: " + FormatUtc(now), body + FormatUtc(due) };
}

// Null when the handle is empty as well as when the root is not the phone's menu, so callers have
// to allow for null.
korvun::game::DoRUV2d* MenuDebug2d::mainMenu2d() const
{
    return dynamic_cast<korvun::game::DoRUV2d*>(mainMenu.Get());
}

eng::Clock::UtcTime MenuDebug2d::NowUtc() const
{
    return GetEntity().GetScene().GetEngine().GetClock().NowUtc();
}

MenuDebug2d& MenuDebug2d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = korvun::game::AddScreenFrame(canvas, "Debug", "Debug", false);
    MenuDebug2d& screen = rect.GetEntity().Add<MenuDebug2d>();
    // Must be set before BuildInto, which places every widget under this rect. The screen is
    // switched off last, so it starts hidden.
    screen.rectTransform = &rect;
    BuildInto(screen, false);
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuDebug2d::ScheduleTest(const std::string& title, std::chrono::seconds fromNow, int32_t id) const
{
    // The same due time goes into the body and to the scheduler, so the text tells when the
    // notification was meant to arrive.
    const eng::Clock::UtcTime due = NowUtc() + fromNow;
    AppNotifications::Notification notification(AppNotifications::testNotificationPayload());
    notification.title = title;
    notification.body = "today: " + FormatUtc(due);
    AppNotifications::sharedInstance().RescheduleNotification(notification, due, { id }, std::chrono::seconds(0), {});
}

void MenuDebug2d::WillShowFirstTime()
{
    AddButton("Sync Data x10", [] {
        for (int i = 0; i < 10; ++i)
            korvun::game::AndroidSync::SyncGameFile(false, false);
    });
    AddButton("Sync Data x100", [] {
        for (int i = 0; i < 100; ++i)
            korvun::game::AndroidSync::SyncGameFile(false, false);
    });
    AddButton("InitSocial", [this] { InitSocialAndRefreshHome(true, mainMenu2d()); });
    // The three sign-ins are started one after another without waiting for their callbacks, and
    // the load screen is then opened on the first MenuPlay found, if there is one.
    AddButton("InitSocial GoLoadGame", [this] {
        for (int i = 0; i < 3; ++i)
            InitSocialAndRefreshHome(false, mainMenu2d());
        const std::vector<korvun::game::MenuPlay*> play
            = GetEntity().GetScene().GetEngine().GetScenes().FindAllOfType<korvun::game::MenuPlay>(true);
        if (!play.empty()) play.front()->GoLoadGame();
    });
    AddButton("Remove/Cancel All Notifications", [] { AppNotifications::sharedInstance().RemoveAllNotifications(); });
    AddButton("Force Reschedule Weekly Challenge Notifications",
        [] { korvun::game::WeeklyChallengeNotificationManager::RescheduleWeeklyNotifications(true); });
    AddButton("Show scheduled notifications", [] { AppNotifications::sharedInstance().DebugShowScheduled(); });
    AddButton("Once in 10 seconds", [this] { ScheduleTest("10 seconds expired", std::chrono::seconds(10), 7); });
    AddButton("Once in 1 minute", [this] { ScheduleTest("One minute expired", std::chrono::minutes(1), 8); });
    // Shares the one-minute test's id, so it replaces a pending one.
    AddButton("Once in 2 minutes", [this] { ScheduleTest("Two minutes expired", std::chrono::minutes(2), 8); });
    AddButton("time info", [this] {
        const eng::Clock::UtcTime now = NowUtc();
        korvun::game::MenuPopup::Show(mainMenu.Get() != nullptr ? &mainMenu->GetTransform() : nullptr, "time info",
            Format("UTC: {0}.\nNow: {1}.\nLocal: {2}", FormatUtc(now), FormatParts(Broken(now, true)),
                FormatParts(Broken(now, true))),
            std::string("OK"));
    });
    for (const TimedButton& timed : TimedButtons())
        AddButton(timed.Label(), [this, timed] {
            // One clock reading serves both the log line and the schedule, so their seconds agree.
            const eng::Clock::UtcTime now = NowUtc();
            const std::tm parts = Broken(now, false);
            // tm_year counts from 1900 and tm_mon from zero, hence the two corrections.
            korvun::engine::Log::Debug("{0}/{1}/{2} {3}:{4}:{5}", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                timed.hour, timed.minute, parts.tm_sec);
            const Schedule schedule = ScheduleOf(timed, now);
            AppNotifications::Notification notification(AppNotifications::testNotificationPayload());
            notification.title = schedule.title;
            notification.body = schedule.body;
            AppNotifications::sharedInstance().RescheduleNotification(
                notification, schedule.due, timed.ids, schedule.interval, {});
        });
}

} // namespace korvun::menu
