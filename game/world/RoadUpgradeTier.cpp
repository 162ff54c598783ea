#include "game/app/shell/VeskoUtils.h"

#include "game/world/Road.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"

#include <algorithm>

namespace korvun::game {

namespace {

/// The upgrade level of the zone's first road of that kind; none when the zone has no such road.
const Road* FirstRoadOf(const ZoneController& zone, RoadType type)
{
    const auto found = std::find_if(zone.roads.begin(), zone.roads.end(),
        [type](const Road* road) { return road != nullptr && road->roadType == type; });
    return found == zone.roads.end() ? nullptr : *found;
}

float LevelBelow(const ZoneController& zone, RoadType type)
{
    const Road* road = FirstRoadOf(zone, type);
    return road == nullptr ? 0.0f : static_cast<float>(std::max(0, road->roadLevel - 1));
}

} // namespace

float VeskoUtils::GetRoadUpgradeTier(const ZoneController* zone)
{
    if (zone == nullptr) {
        korvun::engine::Log::Warning("Zone parameter passthrough null in GetRoadUpgradeTier");
        return 0.0f;
    }
    if (zone->HasTag("tarmac")) return LevelBelow(*zone, RoadType::Tarmac);
    if (zone->HasTag("road")) return LevelBelow(*zone, RoadType::Road);
    // A trail counts only once its dirt tracks are repaired, a zone action recorded in the zone's action
    // history; until the zone actions keep that history no trail has been repaired.
    if (zone->HasTag("trail")) return 0.0f;
    korvun::engine::Log::Warning("No valid road tag in zone '{0}' to assess",
        zone->simulation ? zone->simulation->real_zone_name : zone->ident());
    return 0.0f;
}

} // namespace korvun::game
