#pragma once

#include <cstdint>

namespace korvun::game {

class GameSettings;

/// A competitive match's bookkeeping of the player's rank, kept in the settings in place of the store's
/// statistics: a provisional loss is stored when the match starts (so leaving early keeps it), and the end
/// replaces it with the result, the change growing with the turns played.
class VersusRankBook {
public:
    static constexpr int32_t VERSUS_RANK_CHANGE_FOR_LOSS = 100;
    static constexpr int32_t VERSUS_RANK_CHANGE_FOR_LOSS_MEGA_BRUTAL = 200;
    static constexpr int32_t VERSUS_MIN_RANK = 500;
    static constexpr int32_t kUltraRank = 3000;

    explicit VersusRankBook(GameSettings& settings)
        : m_settings(settings)
    {
    }

    /// The start of a ranked match: the rank and streak as they stand, then the provisional loss stored. Nothing
    /// is kept or stored in a friends-only lobby.
    void SetupVersus(bool friendsOnly);
    /// Books the result at game turn `turn`; answers the stored rank minus the rank at the start (0 when the start
    /// was not booked).
    int32_t ChangeVersusRank(bool wasWin, int32_t opponentRank, int32_t turn);

    int32_t cachedVersusRank = -1;
    int32_t cachedVersusWinStreak = -1;

private:
    GameSettings& m_settings;
};

} // namespace korvun::game
