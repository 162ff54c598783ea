#pragma once

#include "game/map/overlays/BaseOverlaySystem.h"

#include "eng/core/ComponentType.h"

#include <functional>
#include <optional>

namespace korvun::game {

class ZoneSimulate;

/// The overlay system of one zone: levels from the zone's security, population support, road assessment and
/// eruption, and from the health of the map's large infrastructure project.
class OverlaySystem : public BaseOverlaySystem {
    ENG_SCRIPT(OverlaySystem, 0)

public:
    /// The health of the map's infrastructure project; none when the map has none. Set by whoever can see the
    /// tokens; unset reads as a map without one.
    using InfrastructureHealth = std::function<std::optional<float>()>;

    float ComputeLevel(Taxonomy subject, WorldController* world, WorldSimulation* global) override;

    /// The zone rules on their own, for the overlays and the tests that read them.
    static float UrbanLevel(float security, float support);
    static float FieldsLevel(float support);
    static float BridgesLevel(float security, float support);
    /// The `Energy` and `LIP` level of a project's health; none gives 1.
    static float InfrastructureLevel(std::optional<float> health);

    InfrastructureHealth infrastructureHealth;
};

/// The phone map's zone system; it adds nothing.
class OverlaySystem2d : public OverlaySystem {
    ENG_SCRIPT(OverlaySystem2d, 0)
};

/// The desktop map's zone system; it adds nothing.
class OverlaySystem3d : public OverlaySystem {
    ENG_SCRIPT(OverlaySystem3d, 0)
};

} // namespace korvun::game
