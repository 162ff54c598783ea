#pragma once

#include "game/map/overlays/BaseOverlaySystem.h"

#include "eng/core/ComponentType.h"

namespace korvun::game {

/// The overlay system of the whole map: only the main volcano's eruption, which consumes the zones' request
/// for the big eruption animation.
class WorldOverlaySystem : public BaseOverlaySystem {
    ENG_SCRIPT(WorldOverlaySystem, 0)

public:
    float ComputeLevel(Taxonomy subject, WorldController* world, WorldSimulation* global) override;
};

} // namespace korvun::game
