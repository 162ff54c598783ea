#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::mapgen {

/// What one official map must offer beyond the rules every map keeps.
struct MapRequirements {
    std::string scene; ///< Level scene resource below data/, without ".json" ("levels/FloodPlains2d").
    std::size_t zone_count = 0;
    std::string nexus; ///< The zone the tutorial and the headquarters suggestion start from.
    std::vector<std::string> zones; ///< Zones the game's code, tutorials and scenarios name on this map.
    std::vector<std::string> tags; ///< Tags at least one zone must carry (sites such as "lip").
};

/// The content checks of a map's level scene against its zone sheet and the tag-properties sheet: zone
/// idents unique and sorted, links reciprocal with equal kinds, the zones connected over land, a base
/// terrain tag and a road of the tagged kind in every zone, road segments meeting within 16 units across
/// borders, a fort position inside every zone, the sites the map needs, sheet rows equal to the scene's
/// zones and each zone's hex count equal to its inside hexes. Each problem names the file and the cause;
/// none means the map passes.
std::vector<std::string> CheckLevelScene(const std::filesystem::path& data_dir, const MapRequirements& requirements);

/// The checks of every sheet in data/generated: the sheet text rules (every cell double-quoted, a header
/// row, LF line ends, rows as wide as the header), and for the sheets the game reads from this folder their
/// columns, enum values and referenced idents.
std::vector<std::string> CheckGeneratedSheets(const std::filesystem::path& data_dir);

} // namespace korvun::mapgen
