#pragma once

#include "foundation/core/Log.h"

#include <algorithm>
#include <cstdint>

namespace korvun::game {

/// The population dots of every zone, at the level the world's rules need: the insurgent (kind 0) and army
/// (kind 1) dots of each zone, its hiding insurgents and the insurgents on journeys into it. Whole dots are
/// the only way these numbers change; the zone step feeds them from its fractional buckets.
///
/// The zone and region states belong to the world, which sits above the insurgents, so the rules take them as
/// template parameters and read only the fields named here.
class DotSystem {
public:
    static constexpr int32_t rebel_pop = 0;
    static constexpr int32_t army_pop = 1;

    /// The zone's dot count of the kind.
    template <class Zone> static int32_t Get(const Zone& zone, int32_t kind)
    {
        if (kind == rebel_pop) return zone.rebel_rebel;
        if (kind == army_pop) return zone.army_units;
        return 0;
    }

    /// Adds persons as dots of the kind; a negative amount removes dots, never more than the zone holds.
    template <class Zone> static void Add(Zone& zone, int32_t amount, int32_t kind)
    {
        int32_t* dots = Dots(zone, kind);
        if (dots == nullptr) {
            korvun::engine::Log::Warning("Cannot add dots of poptype index '{0}'", kind);
            return;
        }
        *dots = std::max(*dots + amount, 0);
    }

    /// Kills persons of the kind in the zone, removing dots; insurgents are counted as killed first. Answers the
    /// number removed; a negative amount is refused with a warning.
    template <class Zone, class Region, class Events>
    static int32_t Remove(Zone& zone, int32_t amount, int32_t kind, Region& region, Events* events)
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
            zone.rebel_last_killed_turn = Region::gameturn();
        } else {
            korvun::engine::Log::Warning("PersonsGotKilled not supported for poptype index '{0}'", kind);
        }
        *dots -= removed;
        return removed;
    }

    /// Kills up to amount hidden insurgents and answers how many.
    template <class Zone> static int32_t KillHiddenRebels(Zone& zone, int32_t amount)
    {
        const int32_t killed = std::clamp(amount, 0, zone.rebel_rebel_hiding);
        zone.rebel_rebel_hiding -= killed;
        return killed;
    }

    /// Moves hiding insurgents back into the zone's dots (a negative amount hides them instead).
    template <class Zone> static void Unhide(Zone& zone, int32_t amount)
    {
        if (amount > zone.rebel_rebel_hiding) {
            korvun::engine::Log::Info(
                "Tried to unhide {0} persons, but there are only {1} in hiding. Figure is clamped.", amount,
                zone.rebel_rebel_hiding);
            amount = zone.rebel_rebel_hiding;
        }
        if (amount < 0) amount = -std::min(-amount, zone.rebel_rebel);
        zone.rebel_rebel_hiding -= amount;
        zone.rebel_rebel += amount;
    }

    /// Insurgents (kind 0) on journeys across the given zones (pointers to zone states).
    template <class Zones> static int32_t CountTravelingPopulation(int32_t kind, const Zones& zones)
    {
        if (kind != rebel_pop) return 0;
        int32_t persons = 0;
        for (const auto* zone : zones)
            persons += zone->rebel_rebel_traveling;
        return persons;
    }

private:
    template <class Zone> static int32_t* Dots(Zone& zone, int32_t kind)
    {
        if (kind == rebel_pop) return &zone.rebel_rebel;
        if (kind == army_pop) return &zone.army_units;
        return nullptr;
    }
};

} // namespace korvun::game
