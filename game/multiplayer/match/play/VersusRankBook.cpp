/*
 * Works out how a ranked match moves the player's rank. SetupVersus caches the rank and streak and
 * stores a loss at once. ChangeVersusRank then reckons from the cache, because the settings
 * already hold that loss. A cache of -1 means nothing is booked, so SetupVersus has to come first.
 */
#include "game/multiplayer/match/play/VersusRankBook.h"

#include "game/app/settings/GameSettings.h"
#include "game/matchrecords/lobby/VersusManager.h"
#include "game/matchrecords/seams/MultiplayerController.h"

#include "foundation/core/Log.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Log;

namespace {

void Store(GameSettings& settings)
{
    if (auto saved = settings.Save(); saved.HasError())
        Log::Warning("The competitive rank waits for the next settings save: {0}", saved.ErrorText());
}

// With the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundHalfEven(float value)
{
    return static_cast<int32_t>(std::nearbyint(value));
}

} // namespace

void VersusRankBook::SetupVersus(bool friendsOnly)
{
    if (friendsOnly) return;
    cachedVersusRank = m_settings.versus_rank;
    cachedVersusWinStreak = m_settings.versus_win_streak;
    const int32_t rank = cachedVersusRank;
    // Rank 3000 is stored as 2800; rank 550 is stored as 500, held by the minimum.
    m_settings.versus_rank = rank >= kUltraRank ? rank - VERSUS_RANK_CHANGE_FOR_LOSS_MEGA_BRUTAL
                                                : std::max(VERSUS_MIN_RANK, rank - VERSUS_RANK_CHANGE_FOR_LOSS);
    m_settings.versus_win_streak = 0;
    Store(m_settings);
}

int32_t VersusRankBook::ChangeVersusRank(bool wasWin, int32_t opponentRank, int32_t turn)
{
    if (cachedVersusRank < 0 || cachedVersusWinStreak < 0) {
        Log::Error("Rank not correctly cached on game start - unable to upload new rank.");
        return 0;
    }
    const int32_t start = cachedVersusRank;
    const bool ultra = start >= kUltraRank;
    // Nothing counts up to turn 10, half at turn 155 (145 / 290), everything from turn 300.
    const float share = std::clamp(static_cast<float>(turn - 10) / 290.0f, 0.0f, 1.0f);
    int32_t streak = cachedVersusWinStreak;
    int32_t rank = start;
    if (wasWin) {
        ++streak;
        const VersusManager::TierBundle own = VersusManager::GetTierForRank(start);
        const VersusManager::TierBundle other = VersusManager::GetTierForRank(opponentRank);
        const int32_t apart = VersusManager::TierBundle::GetTierDifference(own, other);
        // A first win at turn 155 with apart at 0 gives 0.5 * (20 + 110) = 65.
        const int32_t change = RoundHalfEven(share * static_cast<float>(20 * streak - apart + 110));
        Log::Multiplayer("Player: {0}\tOpponent: {1}\tRank change: {2}", own.GetIdent(), other.GetIdent(), change);
        rank = start + std::clamp(change, 0, ultra ? 200 : 300);
    } else {
        streak = 0;
        rank = std::max(0, start - RoundHalfEven(share * (ultra ? 200.0f : 100.0f)));
    }
    MultiplayerController::StoreVersusResult(m_settings, rank, streak, wasWin);
    // Booked once: a second end changes nothing more.
    cachedVersusRank = -1;
    cachedVersusWinStreak = -1;
    // Measured from the cached start, not from the provisional loss.
    return m_settings.versus_rank - start;
}

} // namespace korvun::game
