/*
 * Keeps notification channels and scheduled notifications in one JSON file and shows those that
 * are due on the desktop. The file is the only copy of the schedule: a change loads it whole,
 * edits it and saves it whole, and a query loads it afresh. Load throws on a file it cannot
 * understand, which stops a change before Save could overwrite that file. Nothing fires by itself;
 * ShowDue has to be called with the current time. The permission answers are separate, played from
 * the Permission given at construction and held in memory.
 */
#include "platform/LocalNotificationService.h"

#include "eng/io/Files.h"
#include "eng/io/Json.h"
#include "platform/NativeTools.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace platform {

namespace {

using Json = nlohmann::ordered_json;

// The file holds whole seconds, so any fraction is dropped: 10.9 seconds after the epoch is saved
// as 10 and comes back through FromSeconds as 10.
int64_t ToSeconds(eng::Clock::UtcTime time)
{
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

eng::Clock::UtcTime FromSeconds(int64_t seconds)
{
    return eng::Clock::UtcTime(
        std::chrono::duration_cast<eng::Clock::UtcTime::duration>(std::chrono::seconds(seconds)));
}

/// The member as the asked kind; throws naming it when it is missing or of another kind.
template <class T> T Member(const Json& object, const char* key)
{
    auto found = object.find(key);
    if (found == object.end()) throw std::runtime_error(std::string("'") + key + "' is missing");
    // The kind is tested because the JSON library's get converts between number kinds: 3.7 asked
    // for as an integer would quietly become 3.
    if constexpr (std::is_same_v<T, std::string>) {
        if (!found->is_string()) throw std::runtime_error(std::string("'") + key + "' is not a text");
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!found->is_boolean()) throw std::runtime_error(std::string("'") + key + "' is not true or false");
    } else {
        if (!found->is_number_integer()) throw std::runtime_error(std::string("'") + key + "' is not a whole number");
    }
    return found->get<T>();
}

} // namespace

// Compares field by field, so a field added to either struct has to be added here too, or two
// differing notifications would count as equal.
bool ScheduledNotification::operator==(const ScheduledNotification& other) const
{
    const PlatformNotification& a = notification;
    const PlatformNotification& b = other.notification;
    return id == other.id && channelId == other.channelId && shown == other.shown && a.title == b.title
        && a.text == b.text && a.fireTime == b.fireTime && a.smallIcon == b.smallIcon && a.largeIcon == b.largeIcon
        && a.intentData == b.intentData && a.shouldAutoCancel == b.shouldAutoCancel;
}

const char* NotificationStatusName(NotificationStatus status)
{
    switch (status) {
    case NotificationStatus::Unknown:
        return "Unknown";
    case NotificationStatus::Scheduled:
        return "Scheduled";
    case NotificationStatus::Delivered:
        return "Delivered";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so
    // compilers that warn about unhandled enumerators can point out a new one.
    return "Unknown";
}

const char* NotificationPermissionName(NotificationPermission permission)
{
    switch (permission) {
    case NotificationPermission::Pending:
        return "Pending";
    case NotificationPermission::Allowed:
        return "Allowed";
    case NotificationPermission::Denied:
        return "Denied";
    }
    return "Unknown";
}

// Does not touch the file; a damaged one shows up at the first call that loads it.
DesktopNotificationService::DesktopNotificationService(std::filesystem::path file, Permission permission)
    : m_file(std::move(file))
    , m_permission(permission)
{
}

DesktopNotificationService::Stored DesktopNotificationService::Load() const
{
    Stored stored;
    // No file means an empty schedule, not an error, so the first Save creates it.
    if (!eng::FileExists(m_file)) return stored;
    eng::IoValue<std::string> text = eng::ReadFileText(m_file);
    if (text.HasError()) throw std::runtime_error(text.ErrorText());
    try {
        Json json = eng::ParseOrderedJsonOrDiscarded(text.Value());
        if (json.is_discarded()) throw std::runtime_error("it is not JSON");
        if (!json.is_object()) throw std::runtime_error("it does not hold an object");
        // A list may be absent and then counts as empty, but one that is present with another
        // kind, null included, is refused.
        for (const char* list : { "channels", "scheduled" })
            if (json.contains(list) && !json[list].is_array())
                throw std::runtime_error(std::string("'") + list + "' is not a list");
        for (const Json& channel : json.value("channels", Json::array())) {
            if (!channel.is_object()) throw std::runtime_error("a channel is not an object");
            stored.channels.push_back({ Member<std::string>(channel, "id"), Member<std::string>(channel, "name"),
                Member<std::string>(channel, "description"), Member<int32_t>(channel, "importance") });
        }
        for (const Json& item : json.value("scheduled", Json::array())) {
            if (!item.is_object()) throw std::runtime_error("a notification is not an object");
            ScheduledNotification scheduled;
            scheduled.id = Member<int32_t>(item, "id");
            scheduled.channelId = Member<std::string>(item, "channelId");
            scheduled.notification.title = Member<std::string>(item, "title");
            scheduled.notification.text = Member<std::string>(item, "text");
            scheduled.notification.fireTime = FromSeconds(Member<int64_t>(item, "fireTimeUtcSeconds"));
            scheduled.notification.smallIcon = Member<std::string>(item, "smallIcon");
            scheduled.notification.largeIcon = Member<std::string>(item, "largeIcon");
            scheduled.notification.intentData = Member<std::string>(item, "intentData");
            scheduled.notification.shouldAutoCancel = Member<bool>(item, "shouldAutoCancel");
            scheduled.shown = Member<bool>(item, "shown");
            stored.scheduled.push_back(std::move(scheduled));
        }
    } catch (const std::exception& e) {
        // Faults in the content are gathered here to name the file and the cause, for example that
        // 'title' is missing. One bad entry refuses the whole file, since a partial schedule would
        // lose the rest at the next Save.
        throw std::runtime_error("The notification schedule '" + m_file.string() + "' cannot be read: " + e.what()
            + "; it is left as it is and nothing is scheduled until it is repaired or removed");
    }
    return stored;
}

// The keys must match those Load asks for, as Load refuses an entry that lacks one.
void DesktopNotificationService::Save(const Stored& stored) const
{
    Json json = Json::object();
    json["channels"] = Json::array();
    for (const NotificationChannel& channel : stored.channels)
        json["channels"].push_back({ { "id", channel.id }, { "name", channel.name },
            { "description", channel.description }, { "importance", channel.importance } });
    json["scheduled"] = Json::array();
    // The JSON library makes an object of a list of pairs that each begin with a text, so each
    // entry becomes one object with its keys in this order.
    for (const ScheduledNotification& item : stored.scheduled)
        json["scheduled"].push_back(
            { { "id", item.id }, { "channelId", item.channelId }, { "title", item.notification.title },
                { "text", item.notification.text }, { "fireTimeUtcSeconds", ToSeconds(item.notification.fireTime) },
                { "smallIcon", item.notification.smallIcon }, { "largeIcon", item.notification.largeIcon },
                { "intentData", item.notification.intentData },
                { "shouldAutoCancel", item.notification.shouldAutoCancel }, { "shown", item.shown } });
    // The text is complete before the write begins: dump throws on text that is not valid UTF-8,
    // and the file then keeps its former content.
    if (eng::IoResult written = eng::WriteFileTextAtomic(m_file, json.dump(1)); written.HasError())
        throw std::runtime_error(written.ErrorText());
}

bool DesktopNotificationService::HasPostPermission()
{
    // The first unreachableCalls calls throw and later ones answer: with 2, the third call is the
    // first to return.
    if (m_calls++ < m_permission.unreachableCalls)
        throw std::runtime_error("the notification service is not ready yet");
    return m_permission.granted;
}

void DesktopNotificationService::RequestPostPermission()
{
    m_requested = true;
}

// Before a request the answer is Allowed or Pending, never Denied. After it, pendingChecks calls
// answer Pending, then requestAnswer is given: with 2, the third check tells the outcome.
NotificationPermission DesktopNotificationService::PermissionStatus()
{
    if (!m_requested) return m_permission.granted ? NotificationPermission::Allowed : NotificationPermission::Pending;
    if (m_permission.pendingChecks > 0) {
        --m_permission.pendingChecks;
        return NotificationPermission::Pending;
    }
    // Carries the grant over to HasPostPermission, which changes its answer only once this status
    // has been asked for, not at the request itself.
    if (m_permission.requestAnswer == NotificationPermission::Allowed) m_permission.granted = true;
    return m_permission.requestAnswer;
}

// A channel with a known id is replaced, not doubled, and moves to the end of the list.
void DesktopNotificationService::RegisterChannel(const NotificationChannel& channel)
{
    Stored stored = Load();
    std::erase_if(stored.channels, [&](const NotificationChannel& kept) { return kept.id == channel.id; });
    stored.channels.push_back(channel);
    Save(stored);
}

void DesktopNotificationService::SendNotification(
    const PlatformNotification& notification, const std::string& channelId, int32_t id)
{
    Stored stored = Load();
    // An id stands for one notification: sending it again replaces the earlier entry, and as the
    // new one starts as not shown, it can be shown once more.
    std::erase_if(stored.scheduled, [id](const ScheduledNotification& kept) { return kept.id == id; });
    stored.scheduled.push_back({ id, channelId, notification, false });
    std::sort(stored.scheduled.begin(), stored.scheduled.end(),
        [](const ScheduledNotification& a, const ScheduledNotification& b) { return a.id < b.id; });
    Save(stored);
}

void DesktopNotificationService::CancelNotification(int32_t id)
{
    Stored stored = Load();
    // An unknown id is no error and leaves the file unwritten.
    if (std::erase_if(stored.scheduled, [id](const ScheduledNotification& kept) { return kept.id == id; }) > 0)
        Save(stored);
}

// Removes shown and waiting entries alike but keeps the channels.
void DesktopNotificationService::CancelAllNotifications()
{
    Stored stored = Load();
    stored.scheduled.clear();
    Save(stored);
}

// Drops the records of notifications already shown, after which CheckScheduleStatus gives Unknown
// for them; those still waiting stay.
void DesktopNotificationService::CancelAllDisplayedNotifications()
{
    Stored stored = Load();
    if (std::erase_if(stored.scheduled, [](const ScheduledNotification& kept) { return kept.shown; }) > 0) Save(stored);
}

std::optional<ReceivedNotification> DesktopNotificationService::GetLastNotificationIntent()
{
    // Reading does not clear it, so repeated calls give the same answer.
    return m_launch_intent;
}

bool DesktopNotificationService::DesktopServiceRuns()
{
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // An unset and an empty variable both count as no service; no connection is tried.
    return bus && *bus;
}

// A fire time equal to now is due. Notifications go out in the stored order, which
// SendNotification sorts by id, not by fire time.
void DesktopNotificationService::ShowDue(eng::Clock::UtcTime now)
{
    Stored stored = Load();
    std::vector<ScheduledNotification> due;
    for (ScheduledNotification& item : stored.scheduled)
        if (!item.shown && item.notification.fireTime <= now) {
            item.shown = true;
            due.push_back(item);
        }
    if (due.empty()) return;
    // Saved before anything is shown: if the save throws, nothing appears and all stay due, and a
    // stop after it cannot show one twice. It also means that a schedule change made from
    // m_received is not overwritten, as the loop below works on its own copies.
    Save(stored);
    for (const ScheduledNotification& item : due) {
        // Arguments go to the program as they are, with no shell between, so texts cannot run anything.
        if (DesktopServiceRuns())
            NativeTools::StartProgram(
                { "notify-send", "--app-name=Vesko", "--", item.notification.title, item.notification.text });
        // Called for each due notification even when no desktop service runs, so the receiver
        // still gets the intent data.
        if (m_received) m_received(ReceivedNotification { std::to_string(item.id), item.notification.intentData });
    }
}

// Hands a load fault back as a failure with its text, where Channels and CheckScheduleStatus let
// it throw.
eng::IoValue<std::vector<ScheduledNotification>> DesktopNotificationService::Scheduled() const
{
    try {
        return Load().scheduled;
    } catch (const std::exception& e) {
        return eng::IoValue<std::vector<ScheduledNotification>>::Failure(e.what());
    }
}

std::vector<NotificationChannel> DesktopNotificationService::Channels() const
{
    return Load().channels;
}

NotificationStatus DesktopNotificationService::CheckScheduleStatus(int32_t id)
{
    for (const ScheduledNotification& scheduled : Load().scheduled)
        if (scheduled.id == id) return scheduled.shown ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
    // Covers an id never scheduled as well as one since cancelled.
    return NotificationStatus::Unknown;
}

} // namespace platform
