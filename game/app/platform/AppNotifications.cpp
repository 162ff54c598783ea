/*
 * Schedules, cancels and receives local notifications through one process-wide platform service,
 * which is made on demand unless one was set. A reschedule request becomes a coroutine job that
 * waits for the service, obtains the permission to post, then cancels and schedules each id in
 * turn; the weekly challenge code feeds it a fixed set of ids. Received notifications travel the
 * other way, from the service's handler to OnNotificationReceived, between OnCreated and
 * OnDestroyed. Exceptions from the service's calls are caught here, so a failing platform does not
 * break the game code that asked.
 */
#include "game/app/platform/AppNotifications.h"

#include "eng/core/Engine.h"
#include "eng/io/Folders.h"
#include "eng/io/Json.h"
#include "foundation/core/Log.h"
#include "foundation/core/Routine.h"
#include "foundation/core/Singleton.h"
#include "foundation/data/Locale.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/campaign/ChallengeCalendar.h"
#include "platform/LocalNotificationService.h"

#include <ctime>

namespace korvun::game {

using korvun::engine::Log;

namespace {

// Returned by reference so that SetService and Service work on the same pointer; the local static
// is built on first use.
std::shared_ptr<platform::ILocalNotificationService>& ServiceSlot()
{
    static std::shared_ptr<platform::ILocalNotificationService> service;
    return service;
}

/// "MM/dd/yy HH:mm:ss" in the machine's local time.
std::string LocalTimeText(eng::Clock::UtcTime when)
{
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local {};
    // Fills the caller's buffer, unlike localtime, whose shared static result another thread could
    // overwrite.
    localtime_r(&seconds, &local);
    // The format gives 17 characters, such as "03/09/25 18:05:00", so the text and its terminator
    // fit.
    char text[32] = {};
    std::strftime(text, sizeof text, "%m/%d/%y %H:%M:%S", &local);
    return text;
}

} // namespace

bool AppNotifications::reportedNotificationDiagnostics = false;

std::string AppNotifications::Payload::ToJson() const
{
    return eng::ToJsonText(*this);
}

const AppNotifications::Payload& AppNotifications::testNotificationPayload()
{
    static const Payload payload { "some_test_notification" };
    return payload;
}

AppNotifications& AppNotifications::sharedInstance()
{
    return korvun::engine::Singleton<AppNotifications>::sharedInstance();
}

void AppNotifications::SetService(std::shared_ptr<platform::ILocalNotificationService> service)
{
    // The received handler is put on the service that is current in OnCreated, so a replacement
    // has to be set before then to get it.
    ServiceSlot() = std::move(service);
}

std::shared_ptr<platform::ILocalNotificationService> AppNotifications::Service()
{
    // An empty slot is filled here, so setting a null service brings the desktop one back on the
    // next call.
    if (!ServiceSlot())
        ServiceSlot()
            = std::make_shared<platform::DesktopNotificationService>(eng::PersistentFolder() / "notifications.json");
    return ServiceSlot();
}

void AppNotifications::OnCreated()
{
    eng::Script::OnCreated();
    try {
        // The handler holds a bare pointer to this instance, which is why OnDestroyed has to clear
        // it.
        Service()->SetReceivedHandler([this](const std::optional<platform::ReceivedNotification>& received) {
            Log::Info("Notification received while the app is running.");
            if (!received) {
                Log::Warning("The notification-received event came without a notification; ignored.");
                return;
            }
            OnNotificationReceived.Invoke(NativeNotification { received->id, received->intentData });
        });
    } catch (const std::exception& e) {
        Log::Warning("Could not subscribe to received notifications: {0}", std::string(e.what()));
    }
}

void AppNotifications::OnFrame()
{
    // The desktop has no system tray to fire notifications: due ones are shown from the running game, once a second.
    auto* desktop = dynamic_cast<platform::DesktopNotificationService*>(Service().get());
    // The cast gives null for any other kind of service, so only the desktop one is polled.
    if (!desktop) return;
    const eng::Clock& clock = GetEntity().GetScene().GetEngine().GetClock();
    // The stamp starts at -1, so the first frame checks at once. After a check at 10.0 seconds, a
    // frame at 10.9 returns here and one at 11.0 goes on.
    if (m_last_due_check >= 0.0 && clock.RealSeconds() - m_last_due_check < 1.0) return;
    // Stamped before the call, so a ShowDue that throws is tried again a second later, not on the
    // next frame.
    m_last_due_check = clock.RealSeconds();
    try {
        desktop->ShowDue(clock.NowUtc());
    } catch (const std::exception& e) {
        Log::Once("Due notifications cannot be shown: {0}", std::string(e.what()));
    }
}

void AppNotifications::OnDestroyed()
{
    // The routines refer to this instance by bare pointer and must not resume once it is gone.
    for (const std::shared_ptr<korvun::engine::Routine>& job : m_jobs)
        job->Stop();
    try {
        Service()->SetReceivedHandler(nullptr);
    } catch (const std::exception&) {
        // The service is going too: nothing is left to tell.
    }
    eng::Script::OnDestroyed();
}

std::shared_ptr<korvun::engine::Routine> AppNotifications::RescheduleNotification(const Notification& notification,
    eng::Clock::UtcTime firstDateTime, std::vector<int32_t> uniqueids, std::chrono::seconds interval,
    ResultCallback onResultCallback)
{
    // Every time here is a UTC time point, so the warning about times of another kind has nothing to catch.
    auto job = std::make_shared<SchedulingJob>(
        SchedulingJob { notification, firstDateTime, std::move(uniqueids), interval, std::move(onResultCallback) });
    // Finished routines are dropped here, at the next request, not at the moment they end.
    std::erase_if(m_jobs, [](const std::shared_ptr<korvun::engine::Routine>& kept) { return !kept->IsRunning(); });
    // The lambda shares ownership of the job, because the coroutine reads the job's fields each
    // time it resumes, long after this call has returned.
    auto routine = std::make_shared<korvun::engine::Routine>([this, job] { return job->Process(*this); }, true);
    m_jobs.push_back(routine);
    return routine;
}

// Each early exit reports false first, so the requester learns that nothing was scheduled.
eng::Coro AppNotifications::SchedulingJob::Process(AppNotifications& notifications)
{
    // Keeps the job alive while the routine runs, whoever else lets it go.
    bool hasPermission = false;
    bool reached = false;
    for (int32_t attempt = 0; attempt < kInitialisationAttempts && !reached; ++attempt) {
        // The wait comes before a retry only: the tries start at about 0, 5 and 10 seconds, and a
        // third failure gives up without another wait.
        if (attempt > 0) co_yield eng::Seconds { kInitialisationRetryDelay };
        // The return value says whether the service answered, hasPermission what it answered. A
        // refusal therefore ends the loop and leads to the permission request below.
        reached = notifications.TryGetSystemPermission(notification, hasPermission);
    }
    auto report = [this](bool result) {
        // Calling an empty std::function would throw, and the callback is optional.
        if (onResultCallback) onResultCallback(result);
    };
    if (!reached) {
        Log::Warning(
            "Notifications are unavailable on this device, giving up after {0} attempts.", kInitialisationAttempts);
        report(false);
        co_return;
    }
    if (!hasPermission) {
        // Held through the whole wait, so the request and the polling stay on one service even if
        // SetService is called meanwhile.
        std::shared_ptr<platform::ILocalNotificationService> service = Service();
        try {
            service->RequestPostPermission();
        } catch (const std::exception& e) {
            ReportNativeNotificationFailure(e);
            report(false);
            co_return;
        }
        platform::NotificationPermission status = platform::NotificationPermission::Pending;
        // Asks once a frame with no time limit, since the player may leave the prompt open; only
        // an answer, an exception or stopping the routine ends it.
        while (true) {
            try {
                status = service->PermissionStatus();
            } catch (const std::exception& e) {
                ReportNativeNotificationFailure(e);
                report(false);
                co_return;
            }
            if (status != platform::NotificationPermission::Pending) break;
            co_yield eng::NextFrame {};
        }
        if (status != platform::NotificationPermission::Allowed) {
            Log::Info("Local notification permission was not granted (status: {0}).",
                std::string(platform::NotificationPermissionName(status)));
            report(false);
            co_return;
        }
        Log::Info("Local notification permission was granted just now.");
    }
    try {
        // With a seven-day interval and four ids, the first fires at firstDateTime and the others
        // 7, 14 and 21 days later.
        eng::Clock::UtcTime when = firstDateTime;
        for (int32_t id : uniqueids) {
            // Cancelling first lets the new notification take the place of an older one under the
            // same id. Ids outside the list are left alone.
            notifications.UnscheduleNotification(notification, id);
            // Catches its own exceptions, as the cancelling does, so one id that fails does not
            // keep the later ones from being tried.
            notifications.NativeScheduleNotification(notification, when, id);
            when += interval;
        }
        report(true);
    } catch (const std::exception& e) {
        Log::Warning("{0}", std::string(e.what()));
    }
}

void AppNotifications::UnscheduleNotification(const Notification&, int32_t uniqueid)
{
    try {
        Service()->CancelNotification(uniqueid);
    } catch (const std::exception& e) {
        Log::Warning("Could not cancel notification {0}: {1}", uniqueid, std::string(e.what()));
    }
}

void AppNotifications::NativeScheduleNotification(
    const Notification& notification, eng::Clock::UtcTime when, int32_t uniqueid)
{
    try {
        Log::Info("Scheduling notification '{0}' with id {1} to fire on (local time): {2}.", notification.title,
            uniqueid, LocalTimeText(when));
        std::shared_ptr<platform::ILocalNotificationService> service = Service();
        // Android does not show a notification whose channel is unknown, so the channel is
        // registered before anything is sent to it.
        service->RegisterChannel({ notification.channelId, korvun::engine::Locale::Text(notification.channelName),
            korvun::engine::Locale::Text(notification.channelDescription), 3 });
        platform::PlatformNotification native;
        // Texts are translated now, not when the notification fires, so a later language change
        // shows only after rescheduling.
        native.title = korvun::engine::Locale::Text(notification.title);
        native.text = korvun::engine::Locale::Text(notification.body);
        // Stays a UTC time point; only the log line above is converted to local time.
        native.fireTime = when;
        native.smallIcon = notification.smallIcon;
        native.largeIcon = notification.largeIcon;
        // Comes back as the payload of a NativeNotification when the platform returns this
        // notification.
        native.intentData = notification.payload.ToJson();
        native.shouldAutoCancel = true;
        service->SendNotification(native, notification.channelId, uniqueid);
    } catch (const std::exception& e) {
        Log::Warning("Could not schedule notification {0}: {1}", uniqueid, std::string(e.what()));
    }
}

void AppNotifications::RemoveAllNotifications()
{
    try {
        Service()->CancelAllNotifications();
        Service()->CancelAllDisplayedNotifications();
    } catch (const std::exception& e) {
        Log::Warning("Could not remove the notifications: {0}", std::string(e.what()));
    }
}

void AppNotifications::DismissDisplayedNotifications()
{
    try {
        // Leaves out the CancelAllNotifications call that RemoveAllNotifications makes first.
        Service()->CancelAllDisplayedNotifications();
    } catch (const std::exception& e) {
        Log::Warning("Could not dismiss the shown notifications: {0}", std::string(e.what()));
    }
}

bool AppNotifications::TryGetSystemPermission(const Notification&, bool& hasPermission)
{
    try {
        hasPermission = Service()->HasPostPermission();
        return true;
    } catch (const std::exception& e) {
        ReportNativeNotificationFailure(e);
        hasPermission = false;
        return false;
    }
}

std::optional<AppNotifications::NativeNotification> AppNotifications::GetStartupNotification()
{
    try {
        std::optional<platform::ReceivedNotification> intent = Service()->GetLastNotificationIntent();
        // Empty stands both for no opening notification and for a service that threw; only the
        // second leaves a warning in the log.
        if (!intent) return std::nullopt;
        return NativeNotification { intent->id, intent->intentData };
    } catch (const std::exception& e) {
        ReportNativeNotificationFailure(e);
        return std::nullopt;
    }
}

void AppNotifications::ReportNativeNotificationFailure(const std::exception& exception)
{
    // The message is passed as an argument, not as the format, so braces inside it are not taken
    // for placeholders.
    Log::Warning("{0}", std::string(exception.what()));
    // The manifest diagnostics concern the phone platform's activity setting, which the desktop has not.
}

void AppNotifications::DebugShowScheduled()
{
    Log::Info("not supported: This isn't supported on Android. Sorry :(");
}

const AppNotifications::Payload& WeeklyChallengeNotificationManager::challengeNotificationPayload()
{
    static const AppNotifications::Payload payload { "challenge" };
    return payload;
}

// The series is finite: its last reminder fires three weeks after the first, and more follow only
// when this is called again.
void WeeklyChallengeNotificationManager::RescheduleWeeklyNotifications(bool force)
{
    if (!force && !App::sharedSettings().challengeSettings.hasEnabledNotifications) return;
    AppNotifications::Notification notification(challengeNotificationPayload());
    notification.title = "Vesko";
    notification.body = "New Weekly Challenges deployed to Vesko! Play them now!";
    // The ids are the same on every call, so repeated calls replace the reminders instead of
    // piling up more. They are copied because the job outlives this call.
    std::vector<int32_t> ids(kWeeklyIds.begin(), kWeeklyIds.end());
    AppNotifications::sharedInstance().RescheduleNotification(notification,
        ChallengeCalendar::GetNextFrefreshDateTime(), std::move(ids), std::chrono::days(7), [](bool scheduled) {
            if (!scheduled)
                Log::Info("Couldn't schedule notifications. Player hasn't given operating system level "
                          "permission-will try again next time.");
        });
}

} // namespace korvun::game
