/*
 * Chooses zones for Garrisons and Blockades and puts them there. Both spawn methods go through
 * Place, which filters the zones, ranks them by SiteWeight and hands each chosen one to a callback
 * that does the actual spawning.
 */
#include "game/decisions/DefencePlacement.h"

#include "game/tokens/Fort.h"
#include "game/tokens/GenericBuildingToken.h"
#include "game/world/WorldController.h"
#include "game/world/WorldTokenAccess.h"
#include "game/world/ZoneController.h"
#include "game/world/ZonePositions.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/SortedPicker.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Log;

namespace {

bool ZoneHoldsSoldiersOrLeadsToThem(ZoneController& site)
{
    if (site.local().num_soldiers() > 0) return true;
    // A link of zero weight or without a zone behind it does not count as leading anywhere.
    for (const Neighbour& link : site.neighbours)
        if (link.weight() > 0.0f && link.Zone() != nullptr && link.Zone()->local().num_soldiers() > 0) return true;
    return false;
}

} // namespace

float DefencePlacement::SiteWeight(ZoneController& site, bool blockade)
{
    const ZoneSimulate& s = site.local();
    // Each kind is blocked only by its own: a fort does not rule out a Blockade here.
    const bool taken = blockade ? site.HasGenericBuilding(static_cast<int32_t>(GenericBuildingToken::Type::Blockade))
                                : s.num_forts > 0;
    float w = 0.0f;
    if (!s.has_militairy_hq && !taken && !s.spawn_fort_here) {
        // A suitable zone near soldiers starts at 2 * 2 = 4, a plain one far from them at 1.
        const float a = ZoneHoldsSoldiersOrLeadsToThem(site) ? 2.0f : 1.0f;
        const bool suitable = std::find(site.tags.begin(), site.tags.end(), "fort_suitable") != site.tags.end();
        w = suitable ? 2.0f * a : a;
        // The 2 makes any Insurgent neighbour at least double the weight: 4 with one such
        // neighbour and no territory count becomes 4 * (0 + 1 + 2) = 12.
        if (s.neighbours_with_rebels > 0 || s.neighbour_rebels_territory_count > 0.0f)
            w *= s.neighbour_rebels_territory_count + static_cast<float>(s.neighbours_with_rebels) + 2.0f;
        else if (!blockade && s.neighbour_has_fort)
            w *= 0.1f; // garrisons spread out; blockades may stand side by side
    }
    // Weak sites out of Insurgent reach drop to a tenth, but stay above 0 and remain a last
    // resort.
    if (w <= 1.0f && s.rebel_reach < 0.01f) w *= 0.1f;
    return w;
}

void DefencePlacement::Place(int32_t count, bool blockade, const std::function<void(ZoneController&)>& place)
{
    korvun::engine::SortedPicker<ZoneController*> picker;
    for (ZoneController* candidate : m_world.zones) {
        const ZoneSimulate& s = candidate->local();
        if (!s.full_intel || s.zone_rebel_control || s.rebel_rebel != 0) continue;
        // Weighed once, before anything is placed, so a new fort does not lower its neighbours'
        // weights within the same call.
        picker.Add(candidate, SiteWeight(*candidate, blockade));
    }
    for (int32_t placed = 0; placed < count && picker.Count() > 0; ++placed) {
        float weight = 0.0f;
        ZoneController* site = picker.Pop(weight);
        // Best first, so once a weight is 0 the rest are barred too.
        if (site == nullptr || weight <= 0.0f) break;
        site->local().intel = 1.0f;
        place(*site);
    }
}

void DefencePlacement::SpawnGarrisons(int32_t count)
{
    Place(count, false, [this](ZoneController& site) { SpawnFortAt(site, true); });
}

void DefencePlacement::SpawnFortAt(ZoneController& site, bool optimalPosition)
{
    if (m_world.tokenSystem == nullptr) {
        Log::Warning("No token collection to place a Garrison in {0}.", site.ToString());
        return;
    }
    ZonePositions* spots = site.positions();
    // A zone without a set of positions gets the fort at its own position.
    const eng::Vector2 at = spots != nullptr ? spots->GetPosition(ZonePositions::Type::Fort) : site.position();
    m_world.tokenSystem->SpawnToken(site, at, Fort::kTemplatePath, optimalPosition);
}

void DefencePlacement::SpawnBlockades(int32_t count)
{
    Place(count, true, [this](ZoneController& site) {
        GenericBuildingToken::SpawnGenericBuilding(GenericBuildingToken::Type::Blockade, m_world, site);
    });
}

} // namespace korvun::game
