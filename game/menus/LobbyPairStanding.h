#pragma once

#include "game/app/settings/GameSettings.h"

#include <cstdint>

namespace korvun::game {

struct MultiplayerMetadata;

/// What the lobby screens show of a co-op pair's campaign: both players' co-op ranks and badges, the pair's
/// record of stage difficulties and the stage the pair stands at.
struct LobbyPairStanding {
    int32_t rank = 0;
    int32_t level = 0;
    int32_t opponentRank = 0;
    int32_t opponentLevel = 0;
    /// The settings' record of this pair; none before the pair's first match.
    const GameSettings::CoopProgress* progress = nullptr;
    /// The stage the pair plays next (the index of the blinking diamond); 0 without a record.
    int32_t wins = 0;
};

/// The standing as the settings and the match's launch record hold it: the settings keep the local co-op rank and
/// badge and each pair's record, the launch record the stage of a campaign match. The other player's rank and badge are
/// not heard in the lobby, so they read 0.
LobbyPairStanding ReadLobbyPairStanding(
    const GameSettings& settings, const MultiplayerMetadata* launched, uint64_t partnerId);

} // namespace korvun::game
