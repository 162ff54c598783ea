#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Told once, on any thread, whether the player is kept out.
class AgeComplianceCallback {
public:
    virtual ~AgeComplianceCallback() = default;
    virtual void onResult(bool blocked) = 0;
};

/// Told, on any thread, how the gate ended (for analytics); the texts are the service's own.
class AgeComplianceAnalytics {
public:
    virtual ~AgeComplianceAnalytics() = default;
    virtual void onAgeGateResolved(const std::string& outcome, const std::string& detail, bool blocked) = 0;
};

/// The maker's age-compliance service: shows its own screens, decides, and answers through the two listeners.
/// start throws when the service cannot be reached.
class IAgeComplianceService {
public:
    virtual ~IAgeComplianceService() = default;
    virtual void start(std::string_view gameName, std::shared_ptr<AgeComplianceAnalytics> analytics,
        std::shared_ptr<AgeComplianceCallback> callback)
        = 0;
};

/// The desktop has no such service: this stand-in answers as it was configured, at once, from the thread it is
/// given (the real one answers from its own threads).
class ConfiguredAgeComplianceService : public IAgeComplianceService {
public:
    struct Answer {
        bool reachable = true; ///< False: start throws, as a service that is not installed would.
        bool blocked = false;
        std::string outcome = "allowed";
        std::string detail = "desktop build without an age gate";
        bool fromAnotherThread = false; ///< Answer from a thread of the stand-in's own.
    };

    ConfiguredAgeComplianceService() = default;
    explicit ConfiguredAgeComplianceService(Answer answer)
        : m_answer(std::move(answer))
    {
    }

    void start(std::string_view gameName, std::shared_ptr<AgeComplianceAnalytics> analytics,
        std::shared_ptr<AgeComplianceCallback> callback) override;

    /// The game name of each start, in order.
    const std::vector<std::string>& Starts() const { return m_starts; }

private:
    Answer m_answer;
    std::vector<std::string> m_starts;
};

} // namespace platform
