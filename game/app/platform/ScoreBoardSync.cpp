/*
 * Downloads one board's scores and the profiles of their users, turns them into named entries,
 * then runs the callbacks in `next`, which lets boards load one after another. Load asks for the
 * scores, OnScores for the profiles, and both answers are moved to the main thread before they
 * touch the board. The early exits for a missing service, a signed-out user or an empty answer
 * also reach CallNext, so a chain does not stall on them.
 */
#include "game/app/platform/ScoreBoardSync.h"

#include "game/app/shell/VeskoUtils.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include <cmath>
#include <utility>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using Services = platform::GameServices;

ScoreBoardSync::ScoreBoardSync(
    std::string boardIdent, std::string boardUploadIdent, std::shared_ptr<platform::GameServices> services)
    : ident(std::move(boardIdent))
    , uploadIdent(std::move(boardUploadIdent))
    , m_services(std::move(services))
{
}

void ScoreBoardSync::Load()
{
    Log::Info("{0} Load called!", uploadIdent);
    if (m_services == nullptr) {
        Log::Info("board is null!");
        CallNext();
        return;
    }
    if (!m_services->IsLocalUserAuthenticated()) {
        Log::Info("Sync failed for {0}, localUser: {0} is not authenticated", uploadIdent);
        // The chain and the screen waiting for its last board go on without this board's rows.
        CallNext();
        return;
    }
    // A weak pointer keeps a pending request from holding the board alive; if the board is gone
    // when the answer comes, the answer is dropped. The board must be owned by a shared_ptr, or
    // this pointer is empty from the start.
    const std::weak_ptr<ScoreBoardSync> self = weak_from_this();
    m_services->LoadScores(uploadIdent, scoresPerBoard, [self](std::optional<std::vector<Services::BoardScore>> found) {
        VeskoUtils::RunOnMainThread([self, scores = std::move(found)] {
            if (const std::shared_ptr<ScoreBoardSync> board = self.lock()) board->OnScores(scores);
        });
    });
}

void ScoreBoardSync::OnScores(const std::optional<std::vector<Services::BoardScore>>& scores)
{
    // A failed load and a board without scores are treated alike.
    if (!scores || scores->empty()) {
        Log::Info("Scoreboard {0} instance created unsuccessfully", uploadIdent);
        CallNext();
        return;
    }
    Log::Info("Scoreboard {0} instance created successfully and loaded {1} scores", uploadIdent,
        static_cast<int32_t>(scores->size()));
    const std::weak_ptr<ScoreBoardSync> self = weak_from_this();
    // The scores are copied into the callback because the reference ends with this call, before
    // the profiles may arrive.
    m_services->LoadUsers(GetUsersIds(*scores), [self, kept = *scores](std::vector<Services::UserProfile> found) {
        VeskoUtils::RunOnMainThread([self, kept, profiles = std::move(found)] {
            const std::shared_ptr<ScoreBoardSync> board = self.lock();
            if (board == nullptr) return;
            // Without profiles the scores are still listed, each under the same localised
            // placeholder name.
            if (!profiles.empty()) {
                Log::Info("Loaded {0} users for {1}", static_cast<int32_t>(profiles.size()), board->uploadIdent);
                board->CreateEntries(kept, profiles);
            } else {
                Log::Info("Failed to load user ID's, defaulting to Unknown User");
                for (const Services::BoardScore& score : kept)
                    board->CreateEntry(static_cast<float>(score.value), Locale::Text("Unknown User"));
            }
            board->CallNext();
        });
    });
}

std::vector<std::string> ScoreBoardSync::GetUsersIds(const std::vector<Services::BoardScore>& scores)
{
    Log::Info("Attempting to load user ID's");
    std::vector<std::string> ids;
    for (const Services::BoardScore& score : scores)
        ids.push_back(score.userId);
    return ids;
}

// Rows follow the order of the profiles, not of the scores. With scores for A and B and profiles
// for B and C, only B gets a row.
void ScoreBoardSync::CreateEntries(
    const std::vector<Services::BoardScore>& scores, const std::vector<Services::UserProfile>& profiles)
{
    entries.clear();
    for (const Services::UserProfile& profile : profiles) {
        const Services::BoardScore* matched = nullptr;
        for (const Services::BoardScore& score : scores)
            if (score.userId == profile.id) {
                matched = &score;
                // If a user has several scores, the first in the list counts.
                break;
            }
        if (matched == nullptr) {
            Log::Info(
                "Unable to locate score for user {0} / {1} on board {2}", profile.userName, profile.id, uploadIdent);
            continue;
        }
        entries.emplace_back(profile.userName, ident, static_cast<float>(matched->value), 0);
    }
}

void ScoreBoardSync::CreateEntry(float score, const std::string& name)
{
    // Also true for an empty name, so a blank name adds no row.
    if (name.find_first_not_of(" \t\r\n") == std::string::npos) return;
    Log::Info("Adding entry with name: {0} and score {1}", name, score);
    entries.emplace_back(name, ident, score, 0);
}

void ScoreBoardSync::CallNext()
{
    if (next.empty()) return;
    Log::Info("Calling next from board {0}/{1}", uploadIdent, ident);
    // A callback may start the next board, which must not see this list change under it.
    const std::vector<OnCompleteAction> callbacks = next;
    for (const OnCompleteAction& callback : callbacks)
        if (callback) callback();
}

std::string HighScoreText(float score)
{
    // Rounds before the cast, which would cut 99.7 to 99 instead of giving 100. In the default
    // rounding mode halves go to the even number, so 2.5 gives 2 and 3.5 gives 4.
    return Locale::Number(static_cast<int32_t>(std::nearbyint(score)), false);
}

} // namespace korvun::game
