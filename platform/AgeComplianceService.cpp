/*
 * Plays back the configured answer, telling the analytics listener before the callback; either may
 * be null.
 */
#include "platform/AgeComplianceService.h"

#include <stdexcept>
#include <thread>

namespace platform {

void ConfiguredAgeComplianceService::start(std::string_view gameName, std::shared_ptr<AgeComplianceAnalytics> analytics,
    std::shared_ptr<AgeComplianceCallback> callback)
{
    // Noted before the reachability test, so Starts also lists attempts that threw.
    m_starts.emplace_back(gameName);
    if (!m_answer.reachable) throw std::runtime_error("the age-compliance service is not installed");
    auto answer = [answer = m_answer, analytics, callback] {
        if (analytics) analytics->onAgeGateResolved(answer.outcome, answer.detail, answer.blocked);
        if (callback) callback->onResult(answer.blocked);
    };
    // Joining means both listeners have been told before start returns.
    if (m_answer.fromAnotherThread)
        std::thread(answer).join();
    else
        answer();
}

} // namespace platform
