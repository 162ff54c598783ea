#pragma once

#include "eng/core/Script.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {
class IAgeComplianceService;
}

namespace korvun::agecompliance {

/// Starts the maker's age-compliance service before the menu opens and hands its answers to the main thread. A
/// service that cannot be started never keeps the player out.
class AgeCompliance {
public:
    using ResultCallback = std::function<void(bool blocked)>;
    using ResolvedHandler = std::function<void(const std::string& outcome, const std::string& detail, bool blocked)>;

    /// The detail reported with outcome "error" when the service could not be started.
    static constexpr std::string_view kStartFailedDetail = "engine_side_exception";

    /// Makes the dispatcher, then starts the service with new proxies; the answers reach onResult and the
    /// resolved handlers at the dispatcher's next step. A failure to start is printed, reported as outcome
    /// "error" and answered with blocked false.
    static void Start(std::string_view gameName, ResultCallback onResult);

    /// The resolved event: handlers run on the main thread in the order added. Safe from any thread.
    static int32_t AddAgeGateResolved(ResolvedHandler handler);
    static void RemoveAgeGateResolved(int32_t handler);
    /// Calls the handlers; one that throws is printed and the others still run.
    static void RaiseResolved(const std::string& outcome, const std::string& detail, bool blocked);

    /// The service started (unless replaced, the desktop stand-in answering as the configuration's "AgeGate.reachable"
    /// and "AgeGate.blocked" say; null goes back to it).
    static void SetService(std::shared_ptr<platform::IAgeComplianceService> service);
};

/// Carries actions posted from any thread to the main thread: each frame runs every action posted before or
/// during its step, in posting order, never while holding the queue's lock.
class AgeComplianceDispatcher : public eng::Script {
public:
    /// Unless one exists: an entity "AgeComplianceDispatcher" kept across scene loads, with the dispatcher.
    static void EnsureExists();
    /// Queues the action (none is ignored). Safe from any thread.
    static void Post(std::function<void()> action);
    /// Actions waiting for the next step.
    static size_t PendingCount();

protected:
    void OnFrame() override;
    void OnDestroyed() override;
};

} // namespace korvun::agecompliance
