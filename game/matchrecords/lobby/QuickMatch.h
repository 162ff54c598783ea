#pragma once

#include "game/matchrecords/lobby/SteamLobbyData.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"

#include <memory>
#include <vector>

namespace korvun::game {

/// What a quick match searches with: the record it publishes if it hosts, and the filters that find another
/// player's lobby of the same mode and, in versus, of a window around the player's rank.
struct QuickMatchRequest {
    std::unique_ptr<VeskoLobbyData> record;
    std::vector<SteamLobbyFilter> filters;

    static QuickMatchRequest For(SteamLobbyData::NetworkGameMode mode, int32_t versusRank);
};

} // namespace korvun::game
