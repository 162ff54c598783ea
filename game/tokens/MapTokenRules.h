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

/// What a standing map piece shows besides its alpha, kept with its rules so that views and tests read one
/// truth: a fill with its images, a status mark, a marker and the attention bounces asked for.
struct TokenLook {
    bool spriteShown = true;
    bool animationOn = true;
    float fill = 0.0f; ///< The fill's amount, 0..1.
    std::string fillTo; ///< The fill's "to" image (a sprite resource path); empty keeps the template's.
    std::string fillFrom; ///< The fill's "from" image.
    std::string fillFilled; ///< The filled image swapped in by the zone's look; empty keeps the template's.
    std::string status = "none"; ///< The status mark's state ("none", "pulse").
    bool statusShown = true; ///< The status mark's object is active.
    std::string animationState; ///< The animation state last asked for.
    int32_t attentionBounces = 0;
    float markerAlpha = 0.0f; ///< The rumour or discovery marker's opacity.
    bool markerActive = false;
    bool pulsing = false; ///< The colour pulse bounces.
};

} // namespace korvun::game
