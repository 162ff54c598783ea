#pragma once

#include <cstdint>
#include <string_view>

namespace korvun::game {

/// The names of the desktop store's user statistics the game keeps.
struct TrackedStats {
    static constexpr std::string_view CHALLENGES_WON_IDENT = "challenges_won";
    static constexpr std::string_view CHALLENGES_WON_BRUTAL_IDENT = "challenges_won_brutal";
    static constexpr std::string_view COOP_RANK = "coop_rank";
    static constexpr std::string_view COOP_LEVEL = "coop_level";
    static constexpr std::string_view VERSUS_RANK = "versus_rank";
    static constexpr std::string_view VERSUS_WIN_STREAK = "versus_win_streak";
    static constexpr std::string_view VERSUS_BEST_RANK = "versus_best_rank";
    static constexpr std::string_view VERSUS_WIN_COUNT = "versus_win_count";
    /// The competitive rank of a player who has none yet.
    static constexpr int32_t DEFAULT_VERSUS_RANK = 1500;
};

} // namespace korvun::game
