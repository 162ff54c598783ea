/*
 * Keeps a water body's flood state, greyness and side in step with the zones around it. Each turn
 * SimulateQ3 counts the neighbours by who controls them, passes the greyness to the renderer and
 * moves the body between the world's zone groups. Flooding comes from outside through ApplyFlood,
 * and Setup mirrors the border on flipped maps.
 */
#include "game/map/zones/WaterController.h"

#include "game/app/settings/WaterRenderer.h"
#include "game/map/zones/ZoneGroup.h"
#include "game/map/zones/ZoneGroups.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"

#include <algorithm>

namespace korvun::game {

void WaterController::OnCreated()
{
    ApplyFlood(false);
}

void WaterController::ApplyFlood(bool toApply)
{
    m_flooded = toApply;
    if (WaterRenderer* look = waterrenderer.Get()) look->ApplyFlood(toApply);
}

void WaterController::Stretch(float x, float y)
{
    polygon.Stretch({ x, y });
}

bool WaterController::NoNeighbourInColour() const
{
    // True for a body without neighbours; a neighbour whose handle is empty counts as colourless.
    return std::ranges::none_of(neighbours, [](const WaterNeighbour& neighbour) {
        const ZoneController* zone = neighbour.zone.Get();
        return zone != nullptr && !zone->grayScale();
    });
}

void WaterController::SimulateQ3(WorldSimulation&, WorldController& world)
{
    if (floodland) return;
    const size_t n = neighbours.size();
    size_t insurgent = 0;
    size_t government = 0;
    for (const WaterNeighbour& neighbour : neighbours) {
        // Skipped neighbours still count in n, so with 3 neighbours and one lacking a simulation
        // neither side gets past 2 and the body joins none.
        const ZoneController* zone = neighbour.zone.Get();
        if (hinterland || zone == nullptr || zone->simulation == nullptr) continue;
        if (zone->simulation->zone_rebel_control) ++insurgent;
        if (zone->simulation->zone_gov_control) ++government;
    }
    m_grey = NoNeighbourInColour();
    if (WaterRenderer* look = waterrenderer.Get()) look->ApplyGrayscale(m_grey);
    // The outline of the side it joins runs round its shore with the zones along it.
    // The world's groups are found among its components once, not every turn.
    ZoneGroups* groups = m_groups.Get();
    if (groups == nullptr) {
        groups = world.GetEntity().Get<ZoneGroups>();
        m_groups = eng::Handle<ZoneGroups>(groups);
    }
    const auto leave = [&](size_t slot) {
        if (ZoneGroup* held = groups != nullptr ? groups->groups[slot].Get() : nullptr) held->Remove(*this);
    };
    const auto join = [&](size_t slot) {
        if (ZoneGroup* held = groups != nullptr ? groups->groups[slot].Get() : nullptr) held->Add(*this);
    };
    // Zero of zero neighbours counts as all of them insurgent.
    if (insurgent != n && government != n && group != kNoGroup) {
        // The old group number doubles as the slot index, so leaving has to come before the reset.
        leave(static_cast<size_t>(group));
        group = kNoGroup;
    }
    if (insurgent == n) {
        leave(ZoneGroups::kGovernmentSlot);
        join(ZoneGroups::kInsurgentSlot);
        group = kInsurgentGroup;
    } else if (government == n) {
        leave(ZoneGroups::kInsurgentSlot);
        join(ZoneGroups::kGovernmentSlot);
        group = kGovernmentGroup;
    }
}

void WaterController::Setup(WorldSimulation&, WorldController& world, LoadPhase phase)
{
    // Limited to one load phase, as mirroring twice would undo itself.
    if (phase != LoadPhase::SpawningPrimary || world.launchdata == nullptr || !world.launchdata->flipMap()) return;
    for (korvun::engine::BorderVertex& vertex : borderVertices) {
        vertex.SetX(-vertex.x());
        // The bisector is mirrored with its vertex to keep its direction relative to the border:
        // (0.6, 0.8) becomes (-0.6, 0.8).
        vertex.bisector.x = -vertex.bisector.x;
    }
}

} // namespace korvun::game
