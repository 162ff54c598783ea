/*
 * Starts an age-compliance service and brings its answers back through a locked queue that a
 * dispatcher script empties each frame. The proxies given to the service do nothing but post, so
 * the result callback and the resolved handlers run from the dispatcher's OnFrame rather than on
 * the service's thread. A failed start takes the same route with an answer that lets the player
 * in. The handler list and the queue each have their own mutex, and neither is held while foreign
 * code runs.
 */
#include "game/app/platform/AgeCompliance.h"

#include "eng/core/Console.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Handle.h"
#include "foundation/core/Configuration.h"
#include "platform/AgeComplianceService.h"

#include <utility>
#include <vector>

namespace korvun::agecompliance {

namespace {

struct Resolved {
    std::mutex mutex;
    // Ids start at 1 and are not reused after a removal, so 0 can't name a handler.
    int32_t next = 1;
    std::vector<std::pair<int32_t, AgeCompliance::ResolvedHandler>> handlers;
};

Resolved& ResolvedState()
{
    static Resolved state;
    return state;
}

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> actions;
};

Queue& ActionQueue()
{
    static Queue queue;
    return queue;
}

eng::Handle<AgeComplianceDispatcher>& Instance()
{
    static eng::Handle<AgeComplianceDispatcher> instance;
    return instance;
}

/// The desktop's stand-in answers as "AgeGate.reachable" and "AgeGate.blocked" configure it (so a tester can see the
/// blocked splash screen and the failure path), by default letting the player in.
std::shared_ptr<platform::IAgeComplianceService> ConfiguredService()
{
    const korvun::engine::Configuration& configuration = korvun::engine::Configuration::Shared();
    platform::ConfiguredAgeComplianceService::Answer answer;
    // Only the exact text "false" makes the service unreachable and only the exact text "true"
    // blocks; "TRUE" in either setting leaves its default in force.
    answer.reachable = configuration.GetString("AgeGate.reachable").value_or("true") != "false";
    answer.blocked = configuration.GetString("AgeGate.blocked").value_or("false") == "true";
    if (answer.blocked) answer.outcome = "blocked";
    return std::make_shared<platform::ConfiguredAgeComplianceService>(answer);
}

std::shared_ptr<platform::IAgeComplianceService>& Service()
{
    static std::shared_ptr<platform::IAgeComplianceService> service;
    // Testing on each call, not just the first, is what lets SetService with null bring the
    // configured service back.
    if (!service) service = ConfiguredService();
    return service;
}

/// The service's answer listeners: they only post to the main thread.
class CallbackProxy : public platform::AgeComplianceCallback {
public:
    explicit CallbackProxy(AgeCompliance::ResultCallback onResult)
        : _onResult(std::move(onResult))
    {
    }
    void onResult(bool blocked) override
    {
        // The action carries its own copy of the callback, so it can still run after the service
        // has let go of this proxy.
        AgeComplianceDispatcher::Post([callback = _onResult, blocked] {
            if (callback) callback(blocked);
        });
    }

private:
    AgeCompliance::ResultCallback _onResult;
};

class AnalyticsProxy : public platform::AgeComplianceAnalytics {
public:
    void onAgeGateResolved(const std::string& outcome, const std::string& detail, bool blocked) override
    {
        AgeComplianceDispatcher::Post(
            [outcome, detail, blocked] { AgeCompliance::RaiseResolved(outcome, detail, blocked); });
    }
};

} // namespace

void AgeCompliance::Start(std::string_view gameName, ResultCallback onResult)
{
    AgeComplianceDispatcher::EnsureExists();
    try {
        std::shared_ptr<platform::IAgeComplianceService> service = Service();
        if (!service) throw std::runtime_error("no age-compliance service");
        // onResult is copied, not moved, because the catch block below still needs it if start
        // throws.
        service->start(gameName, std::make_shared<AnalyticsProxy>(), std::make_shared<CallbackProxy>(onResult));
    } catch (const std::exception& e) {
        eng::Console::PrintError(std::string("[AgeCompliance] start failed, allowing access: ") + e.what());
        // Posted rather than called here, so the caller gets its answer from the dispatcher on the
        // failure path too. The resolved handlers run before onResult.
        AgeComplianceDispatcher::Post([onResult] {
            RaiseResolved("error", std::string(kStartFailedDetail), false);
            if (onResult) onResult(false);
        });
    }
}

int32_t AgeCompliance::AddAgeGateResolved(ResolvedHandler handler)
{
    Resolved& state = ResolvedState();
    std::lock_guard lock(state.mutex);
    state.handlers.emplace_back(state.next, std::move(handler));
    return state.next++;
}

void AgeCompliance::RemoveAgeGateResolved(int32_t handler)
{
    Resolved& state = ResolvedState();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.handlers, [handler](const auto& entry) { return entry.first == handler; });
}

void AgeCompliance::RaiseResolved(const std::string& outcome, const std::string& detail, bool blocked)
{
    // Calling from a copy lets a handler add or remove handlers without locking the same mutex
    // twice. One removed during the pass is still called this time, and one added waits for the
    // next.
    std::vector<ResolvedHandler> handlers;
    {
        Resolved& state = ResolvedState();
        std::lock_guard lock(state.mutex);
        for (const auto& [id, handler] : state.handlers)
            handlers.push_back(handler);
    }
    for (const ResolvedHandler& handler : handlers) {
        try {
            if (handler) handler(outcome, detail, blocked);
        } catch (const std::exception& e) {
            eng::Console::PrintError(std::string("[AgeCompliance] analytics handler threw: ") + e.what());
        }
    }
}

void AgeCompliance::SetService(std::shared_ptr<platform::IAgeComplianceService> service)
{
    Service() = std::move(service);
}

void AgeComplianceDispatcher::EnsureExists()
{
    // A dispatcher already marked for destruction counts as gone, so a new one is made in its
    // place.
    if (Instance().Get() && !Instance().Get()->IsDestroyPending()) return;
    if (!eng::Engine::TryCurrent()) return; // answers wait in the queue for a dispatcher
    eng::Entity& entity = eng::CreateEntity("AgeComplianceDispatcher");
    entity.KeepAcrossLoads();
    Instance() = eng::Handle<AgeComplianceDispatcher>(entity.Add<AgeComplianceDispatcher>());
}

void AgeComplianceDispatcher::Post(std::function<void()> action)
{
    if (!action) return;
    Queue& queue = ActionQueue();
    std::lock_guard lock(queue.mutex);
    queue.actions.push_back(std::move(action));
}

size_t AgeComplianceDispatcher::PendingCount()
{
    Queue& queue = ActionQueue();
    std::lock_guard lock(queue.mutex);
    return queue.actions.size();
}

void AgeComplianceDispatcher::OnFrame()
{
    Queue& queue = ActionQueue();
    // The lock covers only the taking of one action, so an action may post more, and those run in
    // this same frame. An action that posts itself again each time would keep the loop from
    // ending. One that throws has already left the queue and is not retried.
    while (true) {
        std::function<void()> action;
        {
            std::lock_guard lock(queue.mutex);
            if (queue.actions.empty()) return;
            action = std::move(queue.actions.front());
            queue.actions.pop_front();
        }
        try {
            action();
        } catch (const std::exception& e) {
            eng::Console::PrintError(std::string("[AgeCompliance] dispatched action threw: ") + e.what());
        }
    }
}

void AgeComplianceDispatcher::OnDestroyed()
{
    // EnsureExists may have installed a successor while this one waited to be destroyed; the test
    // keeps that handle intact.
    if (Instance().Get() == this) Instance() = {};
    eng::Script::OnDestroyed();
}

} // namespace korvun::agecompliance
