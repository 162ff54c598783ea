#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::mapgen {

/// A site the map's rules look for: in every zone named, in every zone of a core type, or in at least
/// `at_least` zones.
/// Sites are the stored positions ("cave", "lip", "opium_field") or the zone's listed sites ("dam",
/// "convoy_entry", "oil_derrick", "crater", "sulfur_mine", "lamp"), each in a zone fit for it.
struct SiteRequirement {
    std::string site;
    std::vector<std::string> zones {};
    std::size_t at_least = 1;
    int64_t in_every_zone_of_core = -1; ///< Rural 0, Urban 1, Remote 2; -1 for none.
};

/// What one official map must offer beyond the rules every map keeps.
struct MapRequirements {
    std::string scene; ///< Level scene resource below data/, without ".json" ("levels/FloodPlains2d").
    std::size_t zone_count = 0;
    std::string nexus; ///< The zone the tutorial and the headquarters suggestion start from.
    std::vector<std::string> zones; ///< Zones the game's code, tutorials and scenarios name on this map.
    std::vector<std::string> tags; ///< Tags at least one zone must carry (sites such as "lip").
    std::vector<SiteRequirement> sites {};
};

/// The content checks of a map's level scene against its zone sheet and the tag-properties sheet: zone
/// idents unique and sorted, links reciprocal with equal kinds, the zones connected over land, a base
/// terrain tag and a road of the tagged kind in every zone, road segments meeting within 16 units across
/// borders, a fort position inside every zone, the sites the map needs (each inside its zone and in a zone
/// fit for it: the dam where the project stands, convoy entries on the edge where convoys may start, lamp
/// sites in remote zones, the crater on a mountain), sheet rows equal to the scene's
/// zones and each zone's hex count equal to its inside hexes. Each problem names the file and the cause;
/// none means the map passes.
std::vector<std::string> CheckLevelScene(const std::filesystem::path& data_dir, const MapRequirements& requirements);

/// The checks of every sheet in data/generated: the sheet text rules (every cell double-quoted, a header
/// row, LF line ends, rows as wide as the header), and for the sheets the game reads from this folder their
/// columns, enum values and referenced idents.
std::vector<std::string> CheckGeneratedSheets(const std::filesystem::path& data_dir);

} // namespace korvun::mapgen
