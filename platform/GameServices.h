#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
    /// One score of a leaderboard as the services answer it.
    struct BoardScore {
        std::string userId;
        int64_t value = 0;
    };
    /// A player's public profile.
    struct UserProfile {
        std::string id;
        std::string userName;
    };
    /// The top scores of a board, none when the board gave no data.
    using ScoresAnswer = std::function<void(std::optional<std::vector<BoardScore>> scores)>;
    using ProfilesAnswer = std::function<void(std::vector<UserProfile> profiles)>;
    /// One achievement as the services hold it for the signed-in user.
    struct PlatformAchievement {
        std::string id;
        bool completed = false;
        double percentCompleted = 0;
    };
    /// The user's achievements; none when the services could not give them.
    using AchievementsAnswer = std::function<void(std::optional<std::vector<PlatformAchievement>> achievements)>;

    virtual ~GameServices() = default;

    virtual bool IsLocalUserAuthenticated() const;
    void SetLocalUserAuthenticated(bool value);
    /// Records the report and completes at once with success.
    virtual void ReportProgress(std::string_view achievementId, double percentComplete, const Completion& done);
    std::vector<Report> Reports() const;
    /// Signs the local user in; the stand-in completes at once with whether sign-in is offered (on by default):
    /// whether the player has a platform account to sign in with.
    virtual void SignIn(bool silent, const Completion& done);
    void SetSignInOffered(bool offered);
    /// The configuration's word on the player's platform account ("GameServices.account"): "present" (the shipped
    /// word) signs in, anything else ("none", or no word at all) is a player without one, whose sign-in fails.
    static bool AccountConfigured(const std::optional<std::string>& account);
    /// A signed-out stand-in whose sign-in answers as the account configured.
    static std::shared_ptr<GameServices> WithAccount(bool account);
    /// The achievements of the signed-in user: in the stand-in, each one reported so far with its highest progress
    /// (completed at 100), in the order first reported; none while nobody is signed in or when set to fail.
    virtual void LoadAchievements(const AchievementsAnswer& done);
    void SetAchievementsLoadFails(bool fails);
    /// Records the score and completes at once with success, unless posting was set to fail.
    virtual void ReportScore(std::string_view leaderboard, int64_t score, const Completion& done);
    void SetScorePostingFails(bool fails);
    std::vector<Score> Scores() const;
    /// The top `count` all-time public scores of a board. The stand-in's boards are empty (no data) until a
    /// test fills one; it answers at once, on the caller's thread.
    virtual void LoadScores(std::string_view board, int32_t count, const ScoresAnswer& done);
    /// The profiles of those users the services know, in the order asked.
    virtual void LoadUsers(const std::vector<std::string>& userIds, const ProfilesAnswer& done);
    void SetBoard(std::string board, std::vector<BoardScore> scores);
    /// The platform's own views of its leaderboards and achievements; the stand-in counts what was opened.
    enum class View : int32_t { Leaderboards = 0, Achievements = 1 };
    virtual void ShowView(View view);
    std::vector<View> ViewsShown() const;
    void SetProfile(UserProfile profile);

    /// The services of this run: one stand-in, signed out, until another is installed.
    static std::shared_ptr<GameServices> Shared();
    static void InstallShared(std::shared_ptr<GameServices> services);

private:
    mutable std::mutex m_mutex;
    bool m_authenticated = false;
    bool m_sign_in_offered = true;
    bool m_score_posting_fails = false;
    bool m_achievements_load_fails = false;
    std::vector<Report> m_reports;
    std::vector<Score> m_scores;
    std::vector<std::pair<std::string, std::vector<BoardScore>>> m_boards;
    std::vector<UserProfile> m_profiles;
    std::vector<View> m_views;
};

} // namespace platform
