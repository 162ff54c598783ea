/*
 * Checks each turn whether the listed zones are all fully stable, and stops for good after a
 * success or once the time is up. The flag `hasUnlockedOrExpired` ends later checks, while the
 * zone list is fetched once and reused.
 */
#include "game/world/OilFlowWatcher.h"

#include "game/app/progress/Achievement.h"
#include "game/app/progress/AchievementController.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"

namespace korvun::game {

using korvun::engine::Log;

void BlackGoldOilFlowAchievementController::CheckForAchievementUnlock()
{
    if (hasUnlockedOrExpired || world.simulator == nullptr) return;
    const korvun::engine::VeskoDate now = world.simulator->GetDate();
    const korvun::engine::VeskoDate& start = world.simulator->visualStartDate;
    // Tested before the zones, so the deadline wins: a start in month 3 of 2001 expires at month 3
    // of 2006.
    if (now.year >= start.year + MAX_YEAR && now.month >= start.month) {
        hasUnlockedOrExpired = true;
        return;
    }
    if (!worldTokens)
        worldTokens
            = world.events.genericBuildingZones ? world.events.genericBuildingZones() : std::vector<ZoneController*> {};
    // Without this, the loop below would pass with nothing to check.
    if (worldTokens->empty()) return;
    for (const ZoneController* zone : *worldTokens)
        if (zone == nullptr || !zone->simulation || zone->simulation->stability < 1.0f) return;
    Log::Error("We're unlocking the achievement!");
    world.Achievements().TryUnlock(true, Achievement::the_oil_must_flow());
    hasUnlockedOrExpired = true;
}

} // namespace korvun::game
