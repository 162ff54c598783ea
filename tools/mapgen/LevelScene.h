#pragma once

#include "tools/mapgen/GeneratedMap.h"

#include <string>

namespace korvun::mapgen {

/// Scene object paths of the level, so the writer and the content checks name objects alike.
struct LevelScenePaths {
    static std::string Zone(const GeneratedMap& map, std::size_t zone);
    static std::string ZoneController(const GeneratedMap& map, std::size_t zone);
    static std::string Lattice(const GeneratedMap& map);
};

/// The level scene of the phone layout: the region's root with its scene description, one object per zone
/// (zone controller with its stored fields and named positions, its road segments as children), the hex
/// lattice and the water bodies. Indented JSON with a final line feed.
std::string LevelSceneJson(const GeneratedMap& map);

} // namespace korvun::mapgen
