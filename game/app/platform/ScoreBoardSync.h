#pragma once

#include "game/app/settings/GameSettings.h"

#include "platform/GameServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

/// One leaderboard of the phone platform's game services, downloaded with the names of the players on it: the
/// top scores, then the profiles of their players, each answer handed to the main thread before it is used.
/// Chains of boards load one after another through `next`. A board is shared (`std::make_shared`): an answer
/// that comes after the board is gone is dropped.
class ScoreBoardSync : public std::enable_shared_from_this<ScoreBoardSync> {
public:
    using OnCompleteAction = std::function<void()>;
    static constexpr int32_t scoresPerBoard = 10;

    /// `ident` is the official map's ident, `uploadIdent` the board's id on the platform.
    ScoreBoardSync(std::string boardIdent, std::string boardUploadIdent,
        std::shared_ptr<platform::GameServices> services = platform::GameServices::Shared());

    /// Starts the download; every callback of `next` runs once when it has ended, with or without rows (a chain
    /// then goes on to its next board).
    void Load();
    static std::vector<std::string> GetUsersIds(const std::vector<platform::GameServices::BoardScore>& scores);
    void CreateEntries(const std::vector<platform::GameServices::BoardScore>& scores,
        const std::vector<platform::GameServices::UserProfile>& profiles);
    void CreateEntry(float score, const std::string& name);
    void CallNext();

    std::vector<HighScoreEntry> entries;
    std::vector<OnCompleteAction> next;
    std::string ident;
    std::string uploadIdent;

private:
    void OnScores(const std::optional<std::vector<platform::GameServices::BoardScore>>& scores);

    std::shared_ptr<platform::GameServices> m_services;
};

/// The score of a high-score row: rounded to the nearest whole number, halves to the even one, with the
/// language's digit grouping.
std::string HighScoreText(float score);

} // namespace korvun::game
