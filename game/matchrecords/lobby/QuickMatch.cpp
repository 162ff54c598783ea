/*
 * Turns a game mode and a rank into both halves of a quick match: the record published if this
 * player hosts, and the filters that find a lobby hosted by someone else.
 */
#include "game/matchrecords/lobby/QuickMatch.h"

#include <string>

namespace korvun::game {

QuickMatchRequest QuickMatchRequest::For(SteamLobbyData::NetworkGameMode mode, int32_t versusRank)
{
    using Comparison = platform::lobbywire::Comparison;
    const bool versus = mode == SteamLobbyData::NetworkGameMode::versus;
    const int32_t rank = versus ? versusRank : 0;
    QuickMatchRequest request;
    request.record = std::make_unique<VeskoLobbyData>();
    request.record->gameMode = mode;
    request.record->versusRank = rank;
    request.record->minVersusRank = rank - SteamLobbyData::RANK_SEARCH_EXPANSION_VARIANCE;
    request.record->maxVersusRank = rank + SteamLobbyData::RANK_SEARCH_EXPANSION_VARIANCE;
    request.filters.push_back({ std::string(SteamLobbyData::GAME_MODE_KEY),
        std::string(SteamLobbyData::GameModeName(mode)), Comparison::Equal });
    if (versus) {
        const std::string own = std::to_string(rank);
        request.filters.push_back({ std::string(SteamLobbyData::VERSUS_RANK), own, Comparison::Equal });
        // These two filters test this player's rank against the window the other lobby published:
        // rank 1500 passes a lobby holding 1300 and 1700, the window a host of rank 1500 writes.
        request.filters.push_back(
            { std::string(SteamLobbyData::MAX_VERSUS_RANK), own, Comparison::EqualToOrGreaterThan });
        request.filters.push_back({ std::string(SteamLobbyData::MIN_VERSUS_RANK), own, Comparison::EqualToOrLessThan });
    }
    return request;
}

} // namespace korvun::game
