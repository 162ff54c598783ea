#pragma once

#include "tools/mapgen/GeneratedMap.h"
#include "tools/mapgen/SceneJson.h"

#include <functional>

namespace korvun::mapgen {

/// The desktop map's ground pictures as one "Map Decals" object of decals, laid on the terrain where they belong:
/// field patches beside the villages of farmed country, tyre tracks where vehicles left the trails, scorch marks
/// in the towns fought over and shell craters on the mountains. `surface` answers the terrain's depth at a point
/// (a hill's surface has a smaller z). The same map always gives the same decals.
SceneJson GroundDecalsObject(const GeneratedMap& map, const std::function<float(eng::Vector2)>& surface);

} // namespace korvun::mapgen
