/*
 * Answers the eruption level for the whole map: 1 when a zone requests the main eruption,
 * otherwise 0.
 */
#include "game/map/overlays/WorldOverlaySystem.h"

#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

namespace korvun::game {

float WorldOverlaySystem::ComputeLevel(Taxonomy subject, WorldController* on, WorldSimulation*)
{
    if (subject != Taxonomy::Eruption || on == nullptr) return 0.0f;
    for (ZoneController* z : on->zones) {
        if (z == nullptr || z->simulation == nullptr || !z->local().showMainEruptionAnimation) continue;
        // Each call uses up one request, so two waiting zones give 1 on two calls.
        z->local().showMainEruptionAnimation = false;
        return 1.0f;
    }
    return 0.0f;
}

} // namespace korvun::game
