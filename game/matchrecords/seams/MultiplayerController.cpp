/*
 * Keeps the two mode flags, finds the match component on a world's object and books competitive
 * results in the player's settings. DebugChangeVersusRank works out a new rank and streak from the
 * stored ones and hands both to StoreVersusResult, which does the writing and saving. The
 * telemetry call only reads the settings, so it reports the rank as last stored there.
 */
#include "game/matchrecords/seams/MultiplayerController.h"

#include "game/matchrecords/lobby/VersusManager.h"
#include "game/world/WorldController.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/Analytics.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"

#include <algorithm>
#include <array>
#include <string>

namespace korvun::game {

bool MultiplayerController::isMultiplayer = false;
bool MultiplayerController::isCoop = true;

MultiplayerController::~MultiplayerController() = default;

MultiplayerController* MultiplayerController::Of(const WorldController& world)
{
    return world.GetEntity().Get<MultiplayerController>();
}

void MultiplayerController::StoreVersusResult(GameSettings& settings, int32_t rank, int32_t streak, bool won)
{
    settings.versus_rank = rank;
    settings.versus_win_streak = streak;
    if (won) ++settings.versus_win_count;
    settings.versus_best_rank = std::max(settings.versus_best_rank, rank);
    // A failed save is only logged. The new values stay in the settings in memory, so the next
    // successful save can still write them.
    if (auto saved = settings.Save(); saved.HasError())
        engine::Log::Warning("The competitive rank waits for the next settings save: {0}", saved.ErrorText());
}

int32_t MultiplayerController::DebugChangeVersusRank(GameSettings& settings, bool wasWin, int32_t opponentRank)
{
    using engine::Log;
    const int32_t start = settings.versus_rank;
    int32_t streak = settings.versus_win_streak;
    // A negative stored rank or streak books nothing; the 0 answered then looks the same as a loss
    // at rank 0.
    if (start < 0 || streak < 0) return 0;
    Log::Debug("MY RANK: {0}", start);
    Log::Debug("THEIR RANK: {0}", opponentRank);
    int32_t rank = 0;
    if (wasWin) {
        ++streak;
        const int32_t apart = VersusManager::TierBundle::GetTierDifference(
            VersusManager::GetTierForRank(start), VersusManager::GetTierForRank(opponentRank));
        Log::Debug("GAME WIN: 100");
        Log::Debug("WIN STREAK: {0}   Times 20?: {1}", streak, 20 * streak);
        Log::Debug("TIER DIFF: {0}   10 Minus?: {1}", apart, 10 - apart);
        // A second win in a row, 3 tiers apart, gives 40 - 3 + 110 = 147; a fifth with no tiers
        // apart gives 210, cut to 200.
        const int32_t change = std::clamp(20 * streak - apart + 110, 0, 200);
        Log::Debug("CHANGE: {0}", change);
        rank = start + change;
    } else {
        streak = 0;
        // The rank stops at 0, so a loss from 60 answers -60, not -100.
        rank = std::max(0, start - 100);
    }
    Log::Debug("MY NEW RANK: {0}", rank);
    StoreVersusResult(settings, rank, streak, wasWin);
    return settings.versus_rank - start;
}

void MultiplayerController::SendRankAnalytics(const GameSettings& settings)
{
    // The id as the store knows it: none drawn here (0 until the lobby has drawn one).
    const std::array<std::string, 2> texts { std::to_string(settings.storeUserId), std::string() };
    const std::array<int32_t, 1> numbers { settings.versus_rank };
    Analytics::Kibana("versus_rank_test_2", texts, numbers);
}

} // namespace korvun::game
