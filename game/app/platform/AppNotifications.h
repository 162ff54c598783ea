#pragma once

#include "eng/core/Clock.h"
#include "eng/core/Event.h"
#include "eng/core/Fields.h"
#include "eng/core/Script.h"
#include "eng/coro/Coro.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::engine {
class Routine;
}
namespace platform {
class ILocalNotificationService;
}

namespace korvun::game {

/// The game's side of the platform's local notifications: its channel, the permission to post, a repeating series
/// of notifications under fixed ids, cancelling them, and the notification that opened the game. Every platform
/// call is guarded: failures are logged as warnings and answered with a harmless default.
class AppNotifications : public eng::Script {
public:
    /// What travels with a notification, as the JSON object {"data": ...}.
    struct Payload {
        std::string data;
        std::string ToJson() const;
        void Reflect(eng::Fields& f) { f.Add("data", data); }
    };
    static const Payload& testNotificationPayload();

    struct Notification {
        explicit Notification(Payload notificationPayload)
            : payload(std::move(notificationPayload))
        {
        }
        Payload payload;
        std::string title; ///< English, localised when scheduled.
        std::string body;
        std::string smallIcon = "icon";
        std::string largeIcon = "icon";
        std::string channelId = "quellmark";
        std::string channelName = "Weekly Challenge Notification";
        std::string channelDescription = "This notification informs you about new weekly challenges in Vesko.";
    };

    /// A notification the platform handed back: its id in decimal and its payload JSON.
    struct NativeNotification {
        std::string id;
        std::string payload;
    };

    using ResultCallback = std::function<void(bool scheduled)>;

    /// One scheduling request, run as a routine: reach the service (three tries, five seconds apart), get the
    /// permission to post, then schedule one notification per id, each an interval after the one before.
    struct SchedulingJob {
        static constexpr int32_t kInitialisationAttempts = 3;
        static constexpr float kInitialisationRetryDelay = 5.0f;

        Notification notification;
        eng::Clock::UtcTime firstDateTime;
        std::vector<int32_t> uniqueids;
        std::chrono::seconds interval;
        ResultCallback onResultCallback;

        eng::Coro Process(AppNotifications& notifications);
    };

    AppNotifications() = default;

    /// The shared instance (made on first use, kept across scene loads).
    static AppNotifications& sharedInstance();
    /// The platform service every instance uses (the desktop stand-in, keeping its schedule in the persistent
    /// folder's "notifications.json", unless replaced).
    static void SetService(std::shared_ptr<platform::ILocalNotificationService> service);
    static std::shared_ptr<platform::ILocalNotificationService> Service();

    eng::Event<const NativeNotification&> OnNotificationReceived;
    static bool reportedNotificationDiagnostics;

    /// Runs a scheduling job, started at once; the routine keeps running while the instance lives.
    std::shared_ptr<korvun::engine::Routine> RescheduleNotification(const Notification& notification,
        eng::Clock::UtcTime firstDateTime, std::vector<int32_t> uniqueids, std::chrono::seconds interval,
        ResultCallback onResultCallback);
    void UnscheduleNotification(const Notification& notification, int32_t uniqueid);
    void NativeScheduleNotification(const Notification& notification, eng::Clock::UtcTime when, int32_t uniqueid);
    void RemoveAllNotifications();
    void DismissDisplayedNotifications();
    /// Whether the system lets the game post; false (and a false permission) when the service cannot be reached.
    bool TryGetSystemPermission(const Notification& notification, bool& hasPermission);
    std::optional<NativeNotification> GetStartupNotification();
    static void ReportNativeNotificationFailure(const std::exception& exception);
    /// The platform cannot list what it scheduled; says so.
    void DebugShowScheduled();

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    std::vector<std::shared_ptr<korvun::engine::Routine>> m_jobs;
    double m_last_due_check = -1.0;
};

/// What is scheduled for the weekly challenges: four reminders, a week apart, from the next challenge refresh.
class WeeklyChallengeNotificationManager {
public:
    static constexpr std::array<int32_t, 4> kWeeklyIds { 359710, 359711, 359712, 359713 };
    static const AppNotifications::Payload& challengeNotificationPayload();
    /// Unless forced, only when the player enabled challenge notifications.
    static void RescheduleWeeklyNotifications(bool force);
};

} // namespace korvun::game
