#pragma once

#include "tools/mapgen/GeneratedMap.h"

#include <string>

namespace korvun::mapgen {

/// Scene object paths of the level, so the writer and the content checks name objects alike.
struct LevelScenePaths {
    static std::string Zone(const GeneratedMap& map, std::size_t zone);
    static std::string ZoneController(const GeneratedMap& map, std::size_t zone);
    static std::string Lattice(const GeneratedMap& map);
    static std::string Paths(const GeneratedMap& map);
};

/// The level scene of the phone layout: the world (turn clock and world controller), and the region's root
/// with its scene description (and the water bodies), one object per zone (the zone controller with its
/// stored fields, named positions and road segments), the hex lattice and the list of ambient paths with one
/// object per path. Indented JSON, small records on one line, with a final line feed.
std::string LevelSceneJson(const GeneratedMap& map);

} // namespace korvun::mapgen
