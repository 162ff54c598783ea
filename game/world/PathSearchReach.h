#pragma once

#include "game/world/PathSearch.h"

#include <cstddef>

namespace korvun::game {

/// Whether `goal` is among the zones a `ReachableMap` of `zoneCount` zones from `origin` would hold, searching
/// only as far as it.
bool ReachesZone(
    ZoneController& origin, const ZoneController& goal, size_t zoneCount, const ReachableMap::CanReach& canReachFunc);

} // namespace korvun::game
