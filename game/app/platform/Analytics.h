#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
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
    static void SetEndpointForTests(std::string endpoint);
    /// Hits waiting for the next send, in queue order.
    static std::vector<std::pair<std::string, std::string>> QueuedHitsForTests();
    /// Drops the hits waiting for a send that, in a test, may never come (its engine is gone). Tests only,
    /// through their scoped program state.
    static void ForgetQueuedHitsForTests();

private:
    static void StartSending();
};

} // namespace korvun::game
