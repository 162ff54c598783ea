#pragma once

#include "game/world/ZoneController.h"

#include "eng/core/Math.h"
#include "eng/io/IoResult.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::mapgen {

using game::CoreZoneType;

/// The numbers a zone brings to the zone sheet; the generator adds its hex count.
struct ZoneSheetNumbers {
    int32_t initial_population = 0;
    float gov_support_perc = 0.0f;
    float hostile_support_perc = 0.0f;
    float taliban_bias = 1.0f;
    float road_assessment = 0.0f;
    float security_level = 0.0f;
    float attack_priority_starting_mod = 0.0f;
    bool has_militairy_hq = false;
};

/// Named spots a zone must offer beyond the fort and insurgent base every zone has. The first three are
/// positions the zone stores; the others are the special maps' sites, kept in the zone's list of sites.
enum class ZoneSite {
    Cave,
    Lip,
    OpiumField,
    Dam, ///< The dam: the infrastructure project's position in a zone tagged "lip".
    ConvoyEntry, ///< Where convoys drive in from beyond the map: an edge zone tagged "hinterlands_access".
    OilDerrick,
    Crater, ///< The volcano's crater, in a mountain zone.
    SulfurMine, ///< The abandoned sulfur mine inside the volcano.
    Lamp, ///< A spot in a remote zone where a lamp depot may be found.
};

/// The site's word in sketches and level scenes ("oil_derrick").
std::string_view SiteName(ZoneSite site);

struct SketchZone {
    std::string ident;
    std::string name; ///< The zone's display name (the sheet's real_zone_name).
    eng::Vector2 seed; ///< The point the zone's outline grows around, world units, y up.
    CoreZoneType core = CoreZoneType::Rural;
    std::vector<std::string> tags;
    std::vector<ZoneSite> sites;
    ZoneSheetNumbers sheet;

    bool HasTag(std::string_view tag) const;
    bool HasSite(ZoneSite site) const;
};

struct SketchRiver {
    std::string ident;
    float width = 0.0f;
    std::vector<eng::Vector2> points;
};

/// A road running through a chain of zones, each next to the one before.
struct SketchRoad {
    std::vector<std::string> zones;
};

/// A hand-written map: the world rectangle, zone seeds with their tags and numbers, rivers, roads and the
/// adjacencies the geography must keep. Everything the generator makes follows from it and its seed.
struct MapSketch {
    std::string source; ///< The file it came from, for messages.
    std::string map;
    std::string scene;
    std::string region_name;
    std::string desktop_scene; ///< The desktop layout's level scene; the phone scene's name with "3d" for "2d".
    std::string preview; ///< The preview sprite's name; the map's name in lower case and "_preview".
    int32_t seed = 0;
    eng::Vector2 world;
    float hex_radius = 18.0f;
    float shrunk_offset = 30.0f;
    float border_wobble = 0.0f; ///< Sideways wander of inner borders, as a share of their length.
    std::string zone_sheet;
    std::string nexus;
    std::vector<SketchZone> zones;
    std::vector<SketchRiver> rivers;
    std::vector<SketchRoad> roads;
    std::vector<std::pair<std::string, std::string>> adjacent;

    const SketchZone* FindZone(std::string_view ident) const;
    int ZoneIndex(std::string_view ident) const; ///< -1 when no zone has the ident.
};

/// The road kind named by a zone's tags ("tarmac", "road", "trail"), as the road stores it: Tarmac 0,
/// Road 1, Trail 2; none when the zone carries no road tag.
std::optional<int32_t> RoadTypeOfTags(const std::vector<std::string>& tags);

/// Reads and checks a sketch; a refusal names the file and what is wrong with it.
eng::IoValue<MapSketch> ParseMapSketch(std::string_view text, const std::string& source);
eng::IoValue<MapSketch> ReadMapSketch(const std::filesystem::path& path);

} // namespace korvun::mapgen
