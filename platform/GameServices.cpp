/*
 * Plays the game services in memory: requests append to or read lists held by one GameServices
 * object, and setters choose what sign-in, score posting and loading achievements answer. Requests
 * that take a callback answer through it on the caller's thread, before they return. State is read
 * or changed under the object's mutex and callbacks run after its release, so they may call the
 * same object again without deadlock. Shared hands out one process-wide object behind a separate
 * lock.
 */
#include "platform/GameServices.h"

#include <algorithm>
#include <cstddef>

namespace platform {

bool GameServices::IsLocalUserAuthenticated() const
{
    std::lock_guard lock(m_mutex);
    return m_authenticated;
}

void GameServices::SetLocalUserAuthenticated(bool value)
{
    std::lock_guard lock(m_mutex);
    m_authenticated = value;
}

// Reports are kept while signed out too, and repeats are appended rather than merged;
// LoadAchievements does the merging.
void GameServices::ReportProgress(std::string_view achievementId, double percentComplete, const Completion& done)
{
    {
        std::lock_guard lock(m_mutex);
        m_reports.push_back(Report { std::string(achievementId), percentComplete });
    }
    if (done) done(true);
}

std::vector<GameServices::Report> GameServices::Reports() const
{
    std::lock_guard lock(m_mutex);
    return m_reports;
}

void GameServices::SignIn(bool, const Completion& done)
{
    bool signedIn = false;
    {
        std::lock_guard lock(m_mutex);
        // Without the offer a sign-in leaves the state alone, so a user already signed in still
        // gets true.
        if (m_sign_in_offered) m_authenticated = true;
        signedIn = m_authenticated;
    }
    if (done) done(signedIn);
}

bool GameServices::AccountConfigured(const std::optional<std::string>& account)
{
    return account.has_value() && *account == "present";
}

std::shared_ptr<GameServices> GameServices::WithAccount(bool account)
{
    auto services = std::make_shared<GameServices>();
    services->SetSignInOffered(account);
    return services;
}

void GameServices::SetSignInOffered(bool offered)
{
    std::lock_guard lock(m_mutex);
    m_sign_in_offered = offered;
}

void GameServices::LoadAchievements(const AchievementsAnswer& done)
{
    // Stays without a value when signed out or told to fail; a signed-in user without reports gets
    // an empty list instead.
    std::optional<std::vector<PlatformAchievement>> answer;
    {
        std::lock_guard lock(m_mutex);
        if (m_authenticated && !m_achievements_load_fails) {
            answer.emplace();
            for (const Report& report : m_reports) {
                auto known = std::find_if(answer->begin(), answer->end(),
                    [&](const PlatformAchievement& held) { return held.id == report.achievementId; });
                // Inserting may move the elements, so the iterator is renewed from the result.
                if (known == answer->end()) known = answer->insert(answer->end(), { report.achievementId });
                // Progress never falls: reports of 40, 100 and 25 for one id end at 100 and
                // completed.
                known->percentCompleted = std::max(known->percentCompleted, report.percentComplete);
                known->completed = known->percentCompleted >= 100;
            }
        }
    }
    if (done) done(std::move(answer));
}

void GameServices::SetAchievementsLoadFails(bool fails)
{
    std::lock_guard lock(m_mutex);
    m_achievements_load_fails = fails;
}

void GameServices::ReportScore(std::string_view leaderboard, int64_t score, const Completion& done)
{
    bool posted = false;
    {
        std::lock_guard lock(m_mutex);
        posted = !m_score_posting_fails;
        if (posted) m_scores.push_back(Score { std::string(leaderboard), score });
    }
    if (done) done(posted);
}

void GameServices::LoadScores(std::string_view board, int32_t count, const ScoresAnswer& done)
{
    std::optional<std::vector<BoardScore>> answer;
    {
        std::lock_guard lock(m_mutex);
        // The search runs on after a match, so of two boards set under one name the later wins.
        for (const auto& [name, scores] : m_boards)
            if (name == board) {
                // Takes the scores in the order they were set, without sorting. Of 3 scores a
                // count of 10 gives 3, and a negative count gives an empty list rather than none.
                answer = std::vector<BoardScore>(
                    scores.begin(), scores.begin() + std::min<std::ptrdiff_t>(std::max(count, 0), scores.size()));
            }
    }
    if (done) done(std::move(answer));
}

void GameServices::LoadUsers(const std::vector<std::string>& userIds, const ProfilesAnswer& done)
{
    std::vector<UserProfile> found;
    {
        std::lock_guard lock(m_mutex);
        // Unknown ids are left out, so the answer can be shorter than the question and must be
        // matched by id, not position.
        for (const std::string& id : userIds)
            for (const UserProfile& profile : m_profiles)
                if (profile.id == id) found.push_back(profile);
    }
    if (done) done(std::move(found));
}

void GameServices::SetBoard(std::string board, std::vector<BoardScore> scores)
{
    std::lock_guard lock(m_mutex);
    m_boards.emplace_back(std::move(board), std::move(scores));
}

void GameServices::SetProfile(UserProfile profile)
{
    std::lock_guard lock(m_mutex);
    m_profiles.push_back(std::move(profile));
}

void GameServices::SetScorePostingFails(bool fails)
{
    std::lock_guard lock(m_mutex);
    m_score_posting_fails = fails;
}

std::vector<GameServices::Score> GameServices::Scores() const
{
    std::lock_guard lock(m_mutex);
    return m_scores;
}

namespace {

struct SharedServices {
    std::mutex mutex;
    std::shared_ptr<GameServices> services = std::make_shared<GameServices>();
};

SharedServices& ServicesSlot()
{
    static SharedServices s_slot;
    return s_slot;
}

} // namespace

// The caller becomes a shared owner, so services already in use outlive a later InstallShared.
std::shared_ptr<GameServices> GameServices::Shared()
{
    std::lock_guard lock(ServicesSlot().mutex);
    return ServicesSlot().services;
}

void GameServices::InstallShared(std::shared_ptr<GameServices> services)
{
    std::lock_guard lock(ServicesSlot().mutex);
    // Null puts in a fresh, signed-out object, so Shared never returns null.
    ServicesSlot().services = services ? std::move(services) : std::make_shared<GameServices>();
}

void GameServices::ShowView(View view)
{
    std::lock_guard lock(m_mutex);
    m_views.push_back(view);
}

std::vector<GameServices::View> GameServices::ViewsShown() const
{
    std::lock_guard lock(m_mutex);
    return m_views;
}

} // namespace platform
