#include "game/insurgents/DotSystem.h"

#include "game/world/WorldEvents.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"

#include <algorithm>

namespace korvun::game {

namespace {
int32_t* Dots(ZoneSimulate& zone, int32_t kind)
{
    if (kind == DotSystem::rebel_pop) return &zone.rebel_rebel;
    if (kind == DotSystem::army_pop) return &zone.army_units;
    return nullptr;
}
} // namespace

int32_t DotSystem::Get(const ZoneSimulate& zone, int32_t kind)
{
    if (kind == rebel_pop) return zone.rebel_rebel;
    if (kind == army_pop) return zone.army_units;
    return 0;
}

void DotSystem::Add(ZoneSimulate& zone, int32_t amount, int32_t kind)
{
    int32_t* dots = Dots(zone, kind);
    if (dots == nullptr) {
        korvun::engine::Log::Warning("Cannot add dots of poptype index '{0}'", kind);
        return;
    }
    *dots = std::max(*dots + amount, 0);
}

int32_t DotSystem::Remove(
    ZoneSimulate& zone, int32_t amount, int32_t kind, WorldSimulation& region, WorldEvents* events)
{
    if (amount < 0) {
        korvun::engine::Log::Warning("Cannot remove negative amount '{0}' of dots.", amount);
        return 0;
    }
    int32_t* dots = Dots(zone, kind);
    if (dots == nullptr) {
        korvun::engine::Log::Warning("PersonsGotKilled not supported for poptype index '{0}'", kind);
        return 0;
    }
    const int32_t removed = std::min(amount, *dots);
    if (kind == rebel_pop) {
        region.total_rebels_killed += removed;
        if (!region.peace_or_control_victory() && events != nullptr && removed > 0) {
            events->statistic.Invoke("insurgents_killed", static_cast<float>(removed));
        }
        zone.rebel_last_killed_turn = WorldSimulation::gameturn();
    } else {
        korvun::engine::Log::Warning("PersonsGotKilled not supported for poptype index '{0}'", kind);
    }
    *dots -= removed;
    return removed;
}

int32_t DotSystem::KillHiddenRebels(ZoneSimulate& zone, int32_t amount)
{
    const int32_t killed = std::clamp(amount, 0, zone.rebel_rebel_hiding);
    zone.rebel_rebel_hiding -= killed;
    return killed;
}

void DotSystem::Unhide(ZoneSimulate& zone, int32_t amount)
{
    if (amount > zone.rebel_rebel_hiding) {
        korvun::engine::Log::Info("Tried to unhide {0} persons, but there are only {1} in hiding. Figure is clamped.",
            amount, zone.rebel_rebel_hiding);
        amount = zone.rebel_rebel_hiding;
    }
    if (amount < 0) amount = -std::min(-amount, zone.rebel_rebel);
    zone.rebel_rebel_hiding -= amount;
    zone.rebel_rebel += amount;
}

int32_t DotSystem::CountTravelingPopulation(int32_t kind, std::span<ZoneSimulate* const> zones)
{
    if (kind != rebel_pop) return 0;
    int32_t persons = 0;
    for (const ZoneSimulate* zone : zones)
        persons += zone->rebel_rebel_traveling;
    return persons;
}

} // namespace korvun::game
