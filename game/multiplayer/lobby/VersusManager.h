#pragma once

#include "game/app/tables/VersusTier.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace korvun::game {

/// The competitive ranks' tiers: 21 rows, each a difficulty and a letter from a lower bound of rank up, with the
/// badge shown beside the player.
class VersusManager {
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
};

} // namespace korvun::game
