#pragma once

#include <cstdint>
#include <span>

namespace korvun::game {

class ZoneSimulate;
class WorldSimulation;
struct WorldEvents;

/// The population dots of every zone, at the level the world's rules need: the insurgent (kind 0) and army
/// (kind 1) dots of each zone, its hiding insurgents and the insurgents on journeys into it. Whole dots are
/// the only way these numbers change; the zone step feeds them from its fractional buckets.
class DotSystem {
public:
    static constexpr int32_t rebel_pop = 0;
    static constexpr int32_t army_pop = 1;

    /// The zone's dot count of the kind.
    static int32_t Get(const ZoneSimulate& zone, int32_t kind);
    /// Adds persons as dots of the kind; a negative amount removes dots, never more than the zone holds.
    static void Add(ZoneSimulate& zone, int32_t amount, int32_t kind);
    /// Kills persons of the kind in the zone, removing dots; insurgents are counted as killed first. Answers the
    /// number removed; a negative amount is refused with a warning.
    static int32_t Remove(
        ZoneSimulate& zone, int32_t amount, int32_t kind, WorldSimulation& region, WorldEvents* events);
    /// Kills up to amount hidden insurgents and answers how many.
    static int32_t KillHiddenRebels(ZoneSimulate& zone, int32_t amount);
    /// Moves hiding insurgents back into the zone's dots (a negative amount hides them instead).
    static void Unhide(ZoneSimulate& zone, int32_t amount);
    /// Insurgents (kind 0) on journeys across the given zones.
    static int32_t CountTravelingPopulation(int32_t kind, std::span<ZoneSimulate* const> zones);
};

} // namespace korvun::game
