#pragma once

#include "tools/mapgen/MapSketch.h"

#include "game/world/Hex.h"
#include "game/world/Neighbour.h"

#include "foundation/geometry/LineSegment.h"
#include "foundation/geometry/SvgPolygon.h"

#include "eng/core/Math.h"
#include "eng/io/IoResult.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvun::mapgen {

using HexTerrain = game::Hex::Terrain;
using CrossingTerrain = game::Neighbour::TerrainWeight;
using CrossingRoad = game::Neighbour::RoadWeight;

/// The named spots of a zone, in the order the zone stores them.
enum class PositionType : int32_t {
    RebelBase = 0,
    Fort = 1,
    Cave = 2,
    Lip = 3,
    OpiumField = 4,
};

struct MapHex {
    int32_t col = 0;
    int32_t row = 0;
    int32_t index = 0; ///< Row by row; also the hex's pixel in the colour lookup texture.
    int32_t cube_x = 0;
    int32_t cube_y = 0;
    int32_t cube_z = 0;
    int32_t zone = -1; ///< Index into GeneratedMap::zones.
    bool inside_zone = false;
    bool border = false;
    eng::Vector2 position;
    HexTerrain terrain = HexTerrain::Default;
};

struct MapLink {
    int32_t zone = -1; ///< The zone the link leads to.
    CrossingTerrain terrain = CrossingTerrain::Normal;
    CrossingRoad road = CrossingRoad::Road;
    std::vector<engine::LineSegment> edges;
    float border_length = 0.0f;
    float computed_weight = 1.0f;
};

struct MapRoad {
    std::vector<eng::Vector2> coordinates; ///< World points; the road object sits at the origin.
    int32_t road_type = 1; ///< Tarmac 0, Road 1, Trail 2.
    float thickness = 8.0f;
    float texture_shift = 0.0f;
    int32_t leads_to = -1; ///< The neighbour zone this road segment reaches.
};

struct MapPosition {
    PositionType type = PositionType::RebelBase;
    eng::Vector2 position;
    bool enabled = false;
};

/// One of the special maps' sites: what it is and where it stands.
struct MapSite {
    ZoneSite kind = ZoneSite::OilDerrick;
    eng::Vector2 position;
};

struct MapZone {
    SketchZone sketch;
    std::shared_ptr<engine::SvgPolygon> polygon; ///< As the shape import reads it from the zone shape file.
    std::shared_ptr<engine::SvgPolygon> shrunk;
    eng::Vector2 hub; ///< The zone's reference point, where its roads meet.
    bool on_edge_of_map = false;
    bool by_river = false;
    std::vector<MapLink> links; ///< In the order of the neighbours' indices.
    std::vector<MapRoad> roads;
    std::array<MapPosition, 5> positions;
    std::vector<MapSite> sites; ///< The sites beyond the stored positions, in the order the sketch lists them.
    std::vector<int32_t> water; ///< Indices of the water bodies the zone touches.
    int32_t num_hexes = 0; ///< Hexes whose centre lies inside the outline.
};

struct MapWater {
    std::string ident;
    std::shared_ptr<engine::SvgPolygon> polygon;
    std::vector<int32_t> zones;
};

struct MapLattice {
    float radius = 18.0f;
    int32_t columns = 0;
    int32_t rows = 0;
    std::vector<MapHex> hexes; ///< Row by row, column by column.
};

/// Everything one sketch turns into, before it is written as files.
struct GeneratedMap {
    MapSketch sketch;
    std::string zone_shapes_svg; ///< The zone shape file the outlines were imported from.
    std::vector<MapZone> zones; ///< In alphabetical order of their idents.
    std::vector<MapWater> water;
    MapLattice lattice;

    int ZoneIndex(std::string_view ident) const;
};

/// Builds the whole map; a refusal names the sketch and the cause (zones that do not touch where a road or
/// an adjacency needs them to, outlines that cross themselves, zones too small for their sites).
eng::IoValue<GeneratedMap> GenerateMap(const MapSketch& sketch);

/// The centre of a lattice cell before any map stretch, as the lattice's own lookup places it.
eng::Vector2 HexCentre(int col, int row, float radius, int columns, int rows);

} // namespace korvun::mapgen
