#pragma once

#include "foundation/core/Rand.h"

#include <memory>
#include <string_view>

namespace korvun::game {

class AchievementController;
class IAchievementBanner;
class ScoreCard;
class WorldController;
struct GameResults;

/// What a finished game leaves behind: lifetime statistics, per-map and per-governor records, analytics, high
/// scores, achievements, an advisor reward, the progression's next maps and governors, and the campaign's or
/// challenge's own record of the map.
class WorldUnlocks {
public:
    explicit WorldUnlocks(WorldController& world);
    WorldUnlocks(const WorldUnlocks&) = delete;
    WorldUnlocks& operator=(const WorldUnlocks&) = delete;
    ~WorldUnlocks();

    /// Whether a finished game may count towards progression: no modifier, no challenge campaign, no tutorial,
    /// no scenario.
    bool CanUnlock() const;
    /// Records a finished game once into the world's results: the shared records, then the unlock chain of the
    /// world's layout. An error inside is logged; the game end goes on.
    void DoUnlocks(const ScoreCard& card);
    /// The campaign takes the map's result and moves on to its next map (a lost map with the extra life is
    /// undone instead).
    void UpdateCampaignAtGameEnd(const ScoreCard& card);
    /// A won weekly challenge keeps its high score.
    void UpdateChallengeAtGameEnd(const ScoreCard& card);
    /// The world's achievement controller, made with the player's settings on first use.
    AchievementController& Achievements();

private:
    void DoBaseUnlocks(const ScoreCard& card, GameResults& out);
    void DoWinAchievements(const ScoreCard& card, GameResults& out);
    void DoCampaignRecords(const ScoreCard& card, GameResults& out);
    void DoPhoneUnlocks(const ScoreCard& card, GameResults& out);
    void DoDesktopUnlocks(const ScoreCard& card, GameResults& out);
    void TryAchievement(bool condition, std::string_view ident, GameResults& out);

    WorldController& m_world;
    /// The draws of what a finished game records (its high score's threshold, the advisor it unlocks): a
    /// generator of their own, so how many records the player holds never moves the game's draws.
    korvun::engine::Rand m_recordDraws { 8085 };
    std::unique_ptr<IAchievementBanner> m_achievement_banner;
    std::unique_ptr<AchievementController> m_achievements;
};

} // namespace korvun::game
