#pragma once

#include "eng/core/Clock.h"
#include "eng/io/IoResult.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int32_t importance = 3; ///< The platform's default level.
};

/// One notification handed to the platform.
struct PlatformNotification {
    std::string title;
    std::string text;
    eng::Clock::UtcTime fireTime;
    std::string smallIcon;
    std::string largeIcon;
    std::string intentData; ///< Handed back when the notification opens the game.
    bool shouldAutoCancel = true; ///< Removed from the tray when touched.
};

/// A notification as the platform keeps it until it fires, and after.
struct ScheduledNotification {
    int32_t id = 0;
    std::string channelId;
    PlatformNotification notification;
    bool shown = false; ///< Its time came; posted to the desktop when a notification service ran.

    bool operator==(const ScheduledNotification& other) const;
};

/// The platform's answer to a permission request; Pending until the player chose.
enum class NotificationPermission { Pending, Allowed, Denied };
const char* NotificationPermissionName(NotificationPermission permission);

/// Where one notification stands with the platform.
enum class NotificationStatus { Unknown, Scheduled, Delivered };
const char* NotificationStatusName(NotificationStatus status);

/// A notification the platform hands back: its id in decimal and its intent data.
struct ReceivedNotification {
    std::string id;
    std::string intentData;
};

/// The phone platform's local-notification service as the game calls it. Every operation may throw when the
/// service cannot be reached; callers guard each call.
class ILocalNotificationService {
public:
    using ReceivedHandler = std::function<void(const std::optional<ReceivedNotification>& notification)>;

    virtual ~ILocalNotificationService() = default;
    virtual bool HasPostPermission() = 0;
    /// Asks the player; the answer is read with PermissionStatus.
    virtual void RequestPostPermission() = 0;
    virtual NotificationPermission PermissionStatus() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Replaces a scheduled notification of the same id.
    virtual void SendNotification(const PlatformNotification& notification, const std::string& channelId, int32_t id)
        = 0;
    virtual void CancelNotification(int32_t id) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void CancelAllDisplayedNotifications() = 0;
    /// The notification whose touch opened the game, if any.
    virtual std::optional<ReceivedNotification> GetLastNotificationIntent() = 0;
    /// Unknown for an id nothing was scheduled under.
    virtual NotificationStatus CheckScheduleStatus(int32_t id) = 0;
    /// Told of notifications that fire while the game runs.
    virtual void SetReceivedHandler(ReceivedHandler handler) = 0;
};

/// How the desktop stand-in answers permission requests (the desktop itself never asks).
struct DesktopNotificationPermission {
    bool granted = true;
    NotificationPermission requestAnswer = NotificationPermission::Allowed;
    int32_t pendingChecks = 0; ///< Checks of the status that still answer Pending after a request.
    int32_t unreachableCalls = 0; ///< The first calls of HasPostPermission throw, as a service still starting.
};

/// The desktop's stand-in: it keeps the schedule in a JSON file (in the persistent folder) and, when a notification
/// is due while the game runs, posts it through the desktop's notification service when one runs (notify-send on
/// the session bus), else only records it as shown. A file that cannot be read is never written over: every
/// operation then throws naming the file and the cause.
class DesktopNotificationService : public ILocalNotificationService {
public:
    using Permission = DesktopNotificationPermission;

    explicit DesktopNotificationService(std::filesystem::path file, Permission permission = {});

    bool HasPostPermission() override;
    void RequestPostPermission() override;
    NotificationPermission PermissionStatus() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    void SendNotification(const PlatformNotification& notification, const std::string& channelId, int32_t id) override;
    void CancelNotification(int32_t id) override;
    void CancelAllNotifications() override;
    void CancelAllDisplayedNotifications() override;
    std::optional<ReceivedNotification> GetLastNotificationIntent() override;
    NotificationStatus CheckScheduleStatus(int32_t id) override;
    void SetReceivedHandler(ReceivedHandler handler) override { m_received = std::move(handler); }

    /// Shows every scheduled notification whose time has come (the game's frame calls it): posted to the desktop
    /// when a notification service runs, recorded as shown either way, and told to the received handler.
    void ShowDue(eng::Clock::UtcTime now);

    /// The schedule as stored, by id; the error when the file cannot be read.
    eng::IoValue<std::vector<ScheduledNotification>> Scheduled() const;
    std::vector<NotificationChannel> Channels() const;
    /// The notification the game is opened with next (the desktop has no tray to touch: tests and links set it).
    void SetLaunchIntent(std::optional<ReceivedNotification> intent) { m_launch_intent = std::move(intent); }
    /// Whether the desktop's notification service is running (a session bus is there).
    static bool DesktopServiceRuns();

    const std::filesystem::path& File() const { return m_file; }

private:
    struct Stored {
        std::vector<NotificationChannel> channels;
        std::vector<ScheduledNotification> scheduled;
    };
    /// The file's schedule (none yet: empty); throws when it cannot be read.
    Stored Load() const;
    void Save(const Stored& stored) const;

    std::filesystem::path m_file;
    Permission m_permission;
    int32_t m_calls = 0;
    bool m_requested = false;
    std::optional<ReceivedNotification> m_launch_intent;
    ReceivedHandler m_received;
};

} // namespace platform
