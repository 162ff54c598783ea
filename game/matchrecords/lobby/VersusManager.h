#pragma once

#include "game/app/tables/VersusTier.h"
#include "game/matchrecords/lobby/NetworkReceiver.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace korvun::game {

class DoruvMultiplayerController;
struct PlayerDetails;

/// The competitive ranks' tiers: 21 rows, each a difficulty and a letter from a lower bound of rank up, with the
/// badge shown beside the player. One lives with each lobby phase, where the two players tell each other their
/// ranks.
class VersusManager : public IKorvunSubPacketReceiver {
public:
    struct TierBundle {
        int32_t badge = 0;
        int32_t lowerBound = 0;
        int32_t tier = 0; ///< A `VersusTier` value.
        int32_t difficulty = 0; ///< A `Difficulty` value.
        std::optional<std::string> identOverride;

        /// "Normal - C", or the override.
        std::string GetIdent() const;
        /// How many tiers apart two tiers are, difficulties counting five.
        static int32_t GetTierDifference(const TierBundle& tierA, const TierBundle& tierB);
        bool IsLowestPrivateTier() const;
        bool IsHighestPrivateTier() const;
    };

    /// The highest competitive rank or win count taken from another player's game.
    static constexpr int32_t kMaxReceivedStat = 1'000'000;

    static std::span<const TierBundle> Table();
    /// The last row whose lower bound the rank reaches (row 1 below it); from 3000 the ultra row named by the
    /// hundreds above 3000.
    static TierBundle GetTierForRank(int32_t rank);
    /// The row of that difficulty and letter.
    static const TierBundle& GetTier(int32_t difficulty, int32_t tier);
    /// The table's row of a difficulty and letter; the first row for a pair the table does not hold.
    static int32_t RowOf(int32_t difficulty, int32_t tier);
    static int32_t GetVersusBadgeLevel(int32_t rank) { return GetTierForRank(rank).badge; }
    /// The tier another player plays at: in a game with a friend the row the pair chose, in a ranked one the
    /// tier of the other's rank.
    static TierBundle TierOf(const PlayerDetails& other);

    explicit VersusManager(DoruvMultiplayerController& controller);
    VersusManager(const VersusManager&) = delete;
    VersusManager& operator=(const VersusManager&) = delete;

    /// The local player's rank statistic as the store holds it now; none when it cannot be read.
    std::optional<int32_t> ReadLocalRank() const;
    /// The local rank (0 when it cannot be read); a rank that differs from the one read last goes to the other
    /// player at once, so its screens follow a rank changed since the lobby met.
    int32_t rank();
    /// The tier of a rank; with `cache`, through the one cached tier and the rank it was worked out for.
    TierBundle GetTier(int32_t rank, bool cache);
    TierBundle GetLocalTier() { return GetTier(rank(), true); }
    TierBundle GetOpponentTier() { return GetTier(opponentVersusRank, false); }
    int32_t GetLocalBadgeLevel() { return GetLocalTier().badge; }
    /// Asks the other player's game for its rank ("ReturnOpponentRank"); the answer comes as
    /// "ReceiveOpponentVersusRank".
    void RequestOpponentRank();
    /// The lobby's data were cleared: nothing cached, no rank of the other player.
    void Reset();

    const ReceiverMembers& NetworkMembers() const override { return m_members; }

    int32_t cachedRank = -1;
    std::optional<TierBundle> cachedTier;
    /// The other player's rank as its game last told it, bounded; 0 before.
    int32_t opponentVersusRank = 0;

private:
    void ReturnOpponentRank();
    void ReceiveOpponentVersusRank(int32_t newRank);

    DoruvMultiplayerController& m_controller;
    std::optional<int32_t> m_lastReadRank;
    ReceiverMembers m_members;
};

} // namespace korvun::game
