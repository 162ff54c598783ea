#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The platform's game services as the game uses them: whether a local user is signed in, and reporting an
/// achievement's progress. This build has no such service; the stand-in keeps what was reported, so the
/// menus can re-report on the next sign-in and tests can see it.
class GameServices {
public:
    struct Report {
        std::string achievementId;
        double percentComplete = 0;
    };
    using Completion = std::function<void(bool success)>;

    virtual ~GameServices() = default;

    virtual bool IsLocalUserAuthenticated() const;
    void SetLocalUserAuthenticated(bool value);
    /// Records the report and completes at once with success.
    virtual void ReportProgress(std::string_view achievementId, double percentComplete, const Completion& done);
    std::vector<Report> Reports() const;

private:
    mutable std::mutex m_mutex;
    bool m_authenticated = false;
    std::vector<Report> m_reports;
};

} // namespace platform
