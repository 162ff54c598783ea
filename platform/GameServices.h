#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The platform's game services as the game uses them: whether a local user is signed in, signing in, reporting
/// an achievement's progress and posting a score to a leaderboard. This build has no such service; the stand-in
/// keeps what was reported, so the menus can re-report on the next sign-in and tests can see it.
class GameServices {
public:
    struct Report {
        std::string achievementId;
        double percentComplete = 0;
    };
    struct Score {
        std::string leaderboard;
        int64_t score = 0;
    };
    using Completion = std::function<void(bool success)>;

    virtual ~GameServices() = default;

    virtual bool IsLocalUserAuthenticated() const;
    void SetLocalUserAuthenticated(bool value);
    /// Records the report and completes at once with success.
    virtual void ReportProgress(std::string_view achievementId, double percentComplete, const Completion& done);
    std::vector<Report> Reports() const;
    /// Signs the local user in; the stand-in completes at once with whether sign-in is offered (on by default).
    virtual void SignIn(bool silent, const Completion& done);
    void SetSignInOffered(bool offered);
    /// Records the score and completes at once with success, unless posting was set to fail.
    virtual void ReportScore(std::string_view leaderboard, int64_t score, const Completion& done);
    void SetScorePostingFails(bool fails);
    std::vector<Score> Scores() const;

    /// The services of this run: one stand-in, signed out, until another is installed.
    static std::shared_ptr<GameServices> Shared();
    static void InstallShared(std::shared_ptr<GameServices> services);

private:
    mutable std::mutex m_mutex;
    bool m_authenticated = false;
    bool m_sign_in_offered = true;
    bool m_score_posting_fails = false;
    std::vector<Report> m_reports;
    std::vector<Score> m_scores;
};

} // namespace platform
