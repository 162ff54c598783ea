#include "game/menus/LobbyPairStanding.h"

#include "game/app/shell/LaunchNeighbours.h"

#include <algorithm>

namespace korvun::game {

namespace {

/// The stage a record shows the pair at rest: the stage counter runs one ahead of the stages won.
int32_t ShownStage(const GameSettings::CoopProgress& record)
{
    return record.winCount > 0 ? std::max(record.winCount - 1, 1) : 0;
}

} // namespace

LobbyPairStanding ReadLobbyPairStanding(
    const GameSettings& settings, const MultiplayerMetadata* launched, uint64_t partnerId)
{
    LobbyPairStanding standing;
    standing.rank = settings.coop_rank;
    standing.level = settings.coop_level;
    for (const GameSettings::CoopProgress& record : settings.coopPairProgress)
        if (partnerId != 0 && record.id == partnerId) standing.progress = &record;
    if (launched && launched->isCampaign && launched->campaignStage > 0)
        standing.wins = launched->campaignStage;
    else if (standing.progress)
        standing.wins = ShownStage(*standing.progress);
    return standing;
}

} // namespace korvun::game
