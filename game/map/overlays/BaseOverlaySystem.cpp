/*
 * Computes one level per subject and pushes it to the overlays in array order, so they all show
 * the same value.
 */
#include "game/map/overlays/BaseOverlaySystem.h"

#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"

namespace korvun::game {

void BaseOverlaySystem::Reflect(eng::Fields& f)
{
    f.Add("overlays", overlays);
    f.Add("zone", zone);
    f.Add("world", world);
}

void BaseOverlaySystem::ApplyLevel(Taxonomy subject)
{
    if (overlays.empty()) return;
    WorldController* on = world.Get();
    // Without a world, ComputeLevel is still called with null for both the world and the
    // simulation, so each override has to accept that.
    const float level = ComputeLevel(subject, on, on != nullptr ? on->simulation.get() : nullptr);
    ZoneController* mine = zone.Get();
    for (size_t index = 0; index < overlays.size(); ++index) {
        AbstractOverlay* overlay = overlays[index].Get();
        // An empty entry is logged with its index and skipped; the overlays after it still get the
        // level.
        if (overlay == nullptr) {
            korvun::engine::Log::Warning("OverlaySystem has a null entry at index {0} for zone {1}",
                static_cast<int32_t>(index), mine != nullptr ? mine->ident() : std::string("world"));
            continue;
        }
        overlay->ApplyLevel(on, mine, subject, level);
    }
}

void BaseOverlaySystem::ApplyAllLevels()
{
    for (const Taxonomy subject : AbstractOverlay::kTaxonomies)
        ApplyLevel(subject);
}

} // namespace korvun::game
