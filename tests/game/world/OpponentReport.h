#pragma once

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

namespace korvun::game::test {

/// What the other game of a match would report of its region, taken from a game running in the same process:
/// its map, and the values a quarter update carries, as of now.
inline void Report(OpponentWorldInfo& into, const WorldController& from)
{
    if (from.launchdata && from.launchdata->meta != nullptr) {
        into.launcherIdent = from.launchdata->meta->ident;
        into.mapName = from.launchdata->meta->region_name;
    }
    if (from.simulation == nullptr) return;
    const WorldSimulation& region = *from.simulation;
    into.coop_opponent_total_rebels = region.total_rebels();
    into.opponentRebelsNeeded = region.rebels_needed;
    into.opponent_rebel_graveyard = region.rebel_graveyard;
    into.coop_opponent_gov_supporter_perc = region.gov_supporter_perc;
    into.coop_opponent_difficulty = region.difficulty;
    into.coop_opponent_universal_justice = region.universal_justice;
    into.coopOpponentTotalZones = region.num_zones;
    into.coopOpponentRebelZones = region.num_zone_rebel_control;
    into.coopOpponentRebelContestingZones = region.num_zone_rebels_contesting;
}

} // namespace korvun::game::test
