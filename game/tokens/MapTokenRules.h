#pragma once

#include "game/world/LaunchQueries.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/ZoneController.h"
#include "game/world/ZonePositions.h"
#include "game/world/ZoneSimulate.h"

#include <string>

namespace korvun::game {

// What the standing map pieces (buildings, forts, bases, caves, fields) ask of the running game, in one place.
namespace map_token_rules {

using OfficialScenario = launch_queries::OfficialScenario;

inline bool RunsScenario(const WorldController& world, OfficialScenario scenario)
{
    return world.launchdata != nullptr && world.launch().IsScenario(scenario);
}

/// A sound of the effects group over the zone.
inline void PlaySound(WorldController& world, const std::string& path, float volume, ZoneController& zone)
{
    world.events.sound.Invoke(path, volume, &zone.local());
}

/// The zone's named spot of that kind, or a scored random spot when the map names none.
inline eng::Vector2 NamedSpot(ZoneController& zone, ZonePositions::Type type)
{
    if (ZonePositions* spots = zone.positions()) return spots->GetPosition(type);
    return zone.RandomPosition(8);
}

/// An event trigger by name for the zone.
inline void Trigger(WorldController& world, const std::string& name, ZoneController& zone)
{
    world.events.trigger.Invoke(name, &zone.local());
}

} // namespace map_token_rules

} // namespace korvun::game
