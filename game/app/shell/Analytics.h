#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvun::game {

/// Named hits of what players do, queued from anywhere and posted in batches, one text line per hit, to the
/// telemetry endpoint ("Analytics.endpoint"). Without an endpoint nothing is sent: batches are dropped
/// quietly, so the game plays fully offline.
class Analytics {
public:
    /// The ident "hit" with the given ident as its one field, not escaped.
    static void Kibana(std::string_view ident);
    static void Kibana(std::string_view ident, std::span<const std::string> texts);
    static void Kibana(std::string_view ident, std::span<const int32_t> numbers);
    static void Kibana(std::string_view ident, std::span<const std::string> texts, std::span<const int32_t> numbers);
    static void KibanaString(std::string_view ident, std::span<const std::string> texts);
    /// Adds the session fields before the caller's payload and queues the hit; a send starts when the queue
    /// was empty. Dropped, with a console line, while the shared settings are not loaded.
    static void QueueHit(std::string_view ident, std::string_view payload);

    /// The session fields that open every payload: elapsed seconds, session, build, version, device, platform, OS.
    static std::string SessionFields();
    /// One posted line: the escaped ident, the user id, the full payload and the check value of all that.
    static std::string BuildLine(std::string_view ident, int64_t userId, std::string_view fullPayload);

    /// The configured endpoint without a trailing "/"; empty when none is set.
    static std::string Endpoint();

private:
    friend struct AnalyticsTestAccess; // a test reads the queue, empties it and points the sends at itself

    /// The process-wide queue; a lock keeps hits whole between the main thread and any other.
    struct HitQueue {
        std::mutex mutex;
        std::deque<std::pair<std::string, std::string>> hits;
    };
    static HitQueue& Queue();
    /// Replaces the configured endpoint while set.
    static std::optional<std::string>& EndpointOverride();
    static void StartSending();
};

} // namespace korvun::game
