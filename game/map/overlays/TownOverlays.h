#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

#include <string>

namespace eng {
class Entity;
}

namespace korvun::game {

class WorldController;
class ZoneController;
class UrbanOverlay;

/// The towns of the map as overlays: every zone with urban ground gets a town picture over the middle of its
/// urban hexes (its border's too, so that a small town is not lost), whose size and damage follow the zone's `Urban`
/// level (its overlay system pushes it). Both layouts draw the town as a picture lying on the map, lifted onto the
/// desktop terrain.
class TownOverlays : public eng::Script {
    ENG_SCRIPT(TownOverlays, 0)

public:
    /// The picture of a town level ("sprites/overlays/town_level_4").
    static std::string PictureName(int level);
    static constexpr int kLevels = 9;

    /// Builds the towns of every zone that has urban ground, once, and shows each zone's present level.
    void Attach(WorldController& world);
    /// The zone's town; none when it has no urban ground.
    UrbanOverlay* TownOf(const ZoneController& zone) const;
};

/// The world's towns, added once (with the overlay systems they belong to).
TownOverlays& AddTownOverlays(WorldController& world);

} // namespace korvun::game
