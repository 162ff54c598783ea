#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

#include <string>

namespace korvun::game {

class DamOverlay;
class WorldController;
class ZoneController;

/// The map's large project as an overlay: the dam of Azure Dam across the river of each zone that holds its site,
/// and on another map the project of a region that has one in the middle of such a zone; its look follows the
/// project's health (the `LIP` level its zone's overlay system pushes): "level_0" nearly built, "level_1" under
/// way, "level_2" failing, "level_3" destroyed. Both layouts draw it lying on the map, lifted onto the desktop
/// terrain.
class ProjectOverlays : public eng::Script {
    ENG_SCRIPT(ProjectOverlays, 0)

public:
    static constexpr int kLevels = 4;

    /// The picture of a look of the dam, or of another map's project ("sprites/overlays/dam_level_2").
    static std::string PictureName(bool dam, int level);

    /// Builds the project's picture in every zone that holds its site, once, each showing the present level.
    void Attach(WorldController& world);
    /// The zone's project picture; none when the zone holds none.
    DamOverlay* ProjectOf(const ZoneController& zone) const;
};

/// The world's project pictures, added once (with the overlay systems they belong to).
ProjectOverlays& AddProjectOverlays(WorldController& world);

} // namespace korvun::game
