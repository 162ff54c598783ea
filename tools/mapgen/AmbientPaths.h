#pragma once

#include "tools/mapgen/GeneratedMap.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvun::mapgen {

/// One authored path of the map's ambient movers, with the kinds of mover it serves (the values of
/// `PathingItems`: all 0, birds 1, hqHelicopter 2, goats 3): the control points placed and the smoothed line
/// through them that the movers follow.
struct AmbientPath {
    std::string ident;
    std::vector<int32_t> items;
    std::vector<eng::Vector2> coordinates;
    std::vector<eng::Vector2> path;
    float curveQuality = 5.0f;
};

/// A smooth line through every control point in order, from the first to the last: each stretch between two
/// points bends toward its neighbours' directions and is cut into `quality` straight pieces (at least one).
std::vector<eng::Vector2> SmoothPath(const std::vector<eng::Vector2>& coordinates, float quality);

/// The map's ambient paths: a goat walk over the inner hill hexes of each of the (up to two) hilliest zones,
/// hex by hex from one end of the hills to the other, and one flight across the map for the birds and the
/// headquarters' helicopter. Every point lies inside the world.
std::vector<AmbientPath> AmbientPaths(const GeneratedMap& map);

} // namespace korvun::mapgen
