#pragma once

#include "game/app/shell/Analytics.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {

/// What a test may do to the telemetry queue and its endpoint.
struct AnalyticsTestAccess {
    /// Replaces the configured endpoint; an empty one means no endpoint.
    static void SetEndpoint(std::string endpoint) { Analytics::EndpointOverride() = std::move(endpoint); }
    /// Hits waiting for the next send, in queue order.
    static std::vector<std::pair<std::string, std::string>> QueuedHits()
    {
        std::lock_guard lock(Analytics::Queue().mutex);
        return { Analytics::Queue().hits.begin(), Analytics::Queue().hits.end() };
    }
    /// Drops the hits waiting for a send that, in a test, may never come (its engine is gone).
    static void ForgetQueuedHits()
    {
        std::lock_guard lock(Analytics::Queue().mutex);
        Analytics::Queue().hits.clear();
    }
};

} // namespace korvun::game
