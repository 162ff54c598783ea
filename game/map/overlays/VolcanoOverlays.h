#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

namespace korvun::game {

class EruptionOverlay;
class WorldController;

/// The volcano of a map that places one (its level's "Volcano" object, over the crater) as the world's eruption
/// overlay: its cone lies on the map with its lava over it, the lava faded out until the volcano erupts, when it
/// fades in and the volcano's animation cracks with it. Both layouts draw it lying on the map, the desktop on the
/// rim of its crater.
class VolcanoOverlays : public eng::Script {
    ENG_SCRIPT(VolcanoOverlays, 0)

public:
    static constexpr const char* kPlaceName = "Volcano";
    static constexpr const char* kPicture = "sprites/overlays/volcano";
    static constexpr const char* kLavaPicture = "sprites/overlays/volcano_lava";
    static constexpr const char* kAnimation = "animations/controllers/Volcano";

    /// Builds the volcano where the map places it, once, joined to the world's overlays.
    void Attach(WorldController& world);
    /// The volcano; none on a map without one.
    EruptionOverlay* Volcano() const;
};

/// The world's volcano, added once (with the overlay systems it belongs to).
VolcanoOverlays& AddVolcanoOverlays(WorldController& world);

} // namespace korvun::game
