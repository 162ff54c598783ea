/*
 * Turns a finished GeneratedMap into the level's scene: a JSON tree of named objects that carry
 * typed components. LevelSceneDocument assembles the tree from one builder per kind of object,
 * SceneText prints it, and LevelSceneJson joins the two. Objects point at one another by text
 * references from LevelScenePaths, so the names given in the tree and the paths spelled there have
 * to change together. The builders index zones and water bodies without range checks and rely on a
 * map whose indices are resolved.
 */
#include "tools/mapgen/LevelScene.h"

#include "tools/mapgen/AmbientPaths.h"
#include "tools/mapgen/SceneJson.h"
#include "tools/mapgen/ZoneShapesSvg.h"

#include "foundation/core/DynBitSet.h"

#include "eng/core/Fields.h"
#include "eng/io/Json.h"

#include <cstdlib>

namespace korvun::mapgen {

namespace {

using Json = SceneJson;

constexpr const char* kZoneType = "korvun.game.ZoneController";
constexpr const char* kLatticeType = "korvun.game.Lattice";
constexpr const char* kPathsType = "korvun.game.Paths";
constexpr const char* kPathType = "korvun.game.PathController";
constexpr int32_t kRoadLevelFull = 3;
constexpr int32_t kCurveChordal = 3;
constexpr float kHexTint = 0.15f; ///< The neutral display group's tint, which every hex starts with.

Json Number(float value)
{
    return JsonNumber(value);
}

// Goes through the polygon's Fields, the same route by which the content checks read the outline
// back. Fields::Of is given a mutable object, hence the cast; the fields are only turned into JSON
// here.
Json Polygon(const engine::SvgPolygon& polygon)
{
    eng::Fields fields = eng::Fields::Of(const_cast<engine::SvgPolygon&>(polygon));
    return eng::FieldsToJson(fields);
}

Json Component(const char* type, Json fields)
{
    return Json { { "type", type }, { "fields", std::move(fields) } };
}

// Needs a hex that belongs to a zone: the default zone of -1 would become a huge index once cast.
// LatticeObject keeps to this by passing only hexes whose zone equals the bundle it is filling.
Json Hex(const GeneratedMap& map, const MapHex& hex)
{
    return Json {
        { "isInsideZone", hex.inside_zone },
        { "col", hex.col },
        { "row", hex.row },
        { "index", hex.index },
        { "hexCubeCoordinateX", hex.cube_x },
        { "hexCubeCoordinateY", hex.cube_y },
        { "hexCubeCoordinateZ", hex.cube_z },
        { "lattice", LevelScenePaths::Lattice(map) },
        { "zone", LevelScenePaths::ZoneController(map, static_cast<std::size_t>(hex.zone)) },
        { "_position", JsonPoint(hex.position) },
        { "isBorder", hex.border },
        { "color", Json { { "r", 0 }, { "g", 0 }, { "b", 0 }, { "a", Number(kHexTint) } } },
        { "terrain", static_cast<int32_t>(hex.terrain) },
    };
}

// The zone behind the link is written as a reference to its controller, so link.zone must already
// be a valid index; terrain and road go out as the plain numbers of their enums.
Json Link(const GeneratedMap& map, const MapLink& link)
{
    Json edges = Json::array();
    for (const engine::LineSegment& edge : link.edges)
        edges.push_back(Json { { "a", JsonPoint(edge.a) }, { "b", JsonPoint(edge.b) } });
    return Json {
        { "zone", LevelScenePaths::ZoneController(map, static_cast<std::size_t>(link.zone)) },
        { "connectionTerrain", static_cast<int32_t>(link.terrain) },
        { "connectionRoad", static_cast<int32_t>(link.road) },
        { "border_length", Number(link.border_length) },
        { "edges", std::move(edges) },
        { "computedWeight", Number(link.computed_weight) },
    };
}

Json Positions(const MapZone& zone)
{
    // Indexed by the value of PositionType, so the names must stay in the enum's order: Cave is 2
    // and gives "cave". Records are keyed by type and not by their place in the array, so a second
    // record of one type would replace the first.
    static constexpr const char* names[] = { "rebelBase", "fort", "cave", "lip", "opiumField" };
    Json fields = Json::object();
    for (const MapPosition& position : zone.positions)
        fields[names[static_cast<int>(position.type)]] = Json { { "type", static_cast<int32_t>(position.type) },
            { "position", JsonPoint(position.position) }, { "enabled", position.enabled } };
    return fields;
}

/// A zone's road segments as the road objects store them.
Json Roads(const GeneratedMap& map, const MapZone& zone)
{
    // The segment's name comes from the zone it leads to, so leads_to must be resolved before this
    // runs; its default of -1 is no usable index.
    Json roads = Json::array();
    for (const MapRoad& road : zone.roads) {
        Json coordinates = Json::array();
        for (eng::Vector2 p : road.coordinates)
            coordinates.push_back(JsonPoint(p));
        roads.push_back(Json {
            { "name", "Road to " + map.zones[static_cast<std::size_t>(road.leads_to)].sketch.ident },
            { "coordinates", std::move(coordinates) },
            { "roadType", road.road_type },
            { "roadLevel", kRoadLevelFull },
            { "curveType", kCurveChordal },
            { "textureShift", Number(road.texture_shift) },
            { "textureFlip", false },
            { "verticesPerSegment", 5 },
            { "deckingStretch", 128 },
            { "roadThickness", Number(road.thickness) },
            { "useExtensions", true },
        });
    }
    return roads;
}

Json ZoneObject(const GeneratedMap& map, std::size_t z)
{
    // Both outlines of the zone are dereferenced below and must be set by now.
    const MapZone& zone = map.zones[z];
    Json links = Json::array();
    for (const MapLink& link : zone.links)
        links.push_back(Link(map, link));
    Json water = Json::array();
    for (int32_t w : zone.water)
        water.push_back(map.water[static_cast<std::size_t>(w)].ident);
    // Named positions, road segments and water bodies are kept with the zone controller's record until the
    // world stores them as objects of their own.
    Json controller {
        { "_position", JsonPoint(zone.hub) },
        { "positions", Positions(zone) },
        { "is_on_edge_of_map", zone.on_edge_of_map },
        { "lattice", LevelScenePaths::Lattice(map) },
        { "is_by_river", zone.by_river },
        { "core_zone_type", static_cast<int32_t>(zone.sketch.core) },
        { "polygon", Polygon(*zone.polygon) },
        { "shrunk", Polygon(*zone.shrunk) },
        { "shrunkOffset", Number(map.sketch.shrunk_offset) },
        { "neighbours", std::move(links) },
        { "water", std::move(water) },
        { "roads", Roads(map, zone) },
    };
    // A zone without listed sites gets no "sites" key at all, and the content checks read a
    // missing key as no sites.
    if (!zone.sites.empty()) {
        Json sites = Json::array();
        for (const MapSite& site : zone.sites)
            sites.push_back(
                Json { { "kind", std::string(SiteName(site.kind)) }, { "position", JsonPoint(site.position) } });
        controller["sites"] = std::move(sites);
    }
    return Json {
        { "name", zone.sketch.ident },
        { "components", Json::array({ Component(kZoneType, std::move(controller)) }) },
    };
}

Json LatticeObject(const GeneratedMap& map)
{
    // Goes through all hexes once per zone, which puts the bundles in zone order and keeps the
    // lattice's row by row order within each. A hex with zone -1 would land in no bundle, and
    // since the orphans list is written empty, the content checks would then count too few hexes
    // for the grid.
    Json bundles = Json::array();
    for (std::size_t z = 0; z < map.zones.size(); ++z) {
        Json hexes = Json::array();
        for (const MapHex& hex : map.lattice.hexes)
            if (hex.zone == static_cast<int32_t>(z)) hexes.push_back(Hex(map, hex));
        bundles.push_back(Json { { "ident", map.zones[z].sketch.ident }, { "hexes", std::move(hexes) } });
    }
    // The lookup texture needs a pixel for each hex. The width stays at 128 and the height doubles
    // until the hexes fit: 128 by 64 holds 8192, so 10000 hexes take 128 by 128, which holds
    // 16384.
    int32_t width = 128;
    int32_t height = 64;
    while (width * height < static_cast<int32_t>(map.lattice.hexes.size()))
        height *= 2;
    return Json {
        { "name", "Lattice" },
        { "components",
            Json::array({ Component(kLatticeType,
                Json {
                    { "radius", static_cast<int32_t>(map.lattice.radius) },
                    { "lookupsize", Json { { "width", width }, { "height", height } } },
                    { "numhexes", Json { { "width", map.lattice.columns }, { "height", map.lattice.rows } } },
                    { "perzone", std::move(bundles) },
                    { "orphans", Json::array() },
                }) }) },
    };
}

Json Points(const std::vector<eng::Vector2>& points)
{
    Json list = Json::array();
    for (eng::Vector2 p : points)
        list.push_back(JsonPoint(p));
    return list;
}

/// The map's path list and, below it, one path object for each of its ambient paths.
Json PathsObject(const GeneratedMap& map)
{
    Json children = Json::array();
    for (const AmbientPath& path : AmbientPaths(map)) {
        // The set has to be a named variable that outlives item_fields, because the fields are
        // made from it and read again when the component is built.
        engine::DynBitSet items;
        for (int32_t item : path.items)
            items.Add(item);
        eng::Fields item_fields = eng::Fields::Of(items);
        children.push_back(Json {
            { "name", path.ident },
            { "components",
                Json::array({ Component(kPathType,
                    Json {
                        { "_coordinates", Points(path.coordinates) },
                        { "_path", Points(path.path) },
                        { "associatedItems", eng::FieldsToJson(item_fields) },
                        { "curveQuality", Number(path.curveQuality) },
                    }) }) },
        });
    }
    return Json {
        { "name", "Paths" },
        { "components", Json::array({ Component(kPathsType, Json::object()) }) },
        { "children", std::move(children) },
    };
}

// Zones name their water by ident while the bodies name their zones by controller reference, so
// the relation is stored from both sides.
Json WaterBodies(const GeneratedMap& map)
{
    Json bodies = Json::array();
    for (const MapWater& water : map.water) {
        Json neighbours = Json::array();
        for (int32_t z : water.zones)
            neighbours.push_back(LevelScenePaths::ZoneController(map, static_cast<std::size_t>(z)));
        bodies.push_back(Json {
            { "ident", water.ident },
            { "polygon", Polygon(*water.polygon) },
            { "hinterland", false },
            { "floodland", false },
            { "neighbours", std::move(neighbours) },
            { "group", -1 },
        });
    }
    return bodies;
}

} // namespace

// Spells the way through the object tree: the root's name, its "Zones" child, then the zone's
// ident, as in "Map/Zones/Alpha". The index must be below the number of zones.
std::string LevelScenePaths::Zone(const GeneratedMap& map, std::size_t zone)
{
    return map.sketch.map + "/Zones/" + map.zones[zone].sketch.ident;
}

// Adds the component's type after "#". SceneChecker puts the same text together on its own to
// resolve references, so a change of form has to be made there too.
std::string LevelScenePaths::ZoneController(const GeneratedMap& map, std::size_t zone)
{
    return Zone(map, zone) + "#" + kZoneType;
}

std::string LevelScenePaths::Lattice(const GeneratedMap& map)
{
    return map.sketch.map + "/Lattice#" + kLatticeType;
}

std::string LevelScenePaths::Paths(const GeneratedMap& map)
{
    return map.sketch.map + "/Paths#" + kPathsType;
}

// Takes the number through its short text instead of widening the float directly: 0.15f as a
// double would print as 0.15000000596046448, while the double read from "0.15" prints as 0.15.
Json JsonNumber(float value)
{
    return std::strtod(ShortestText(value).c_str(), nullptr);
}

Json JsonPoint(eng::Vector2 p)
{
    return Json { { "x", JsonNumber(p.x) }, { "y", JsonNumber(p.y) } };
}

namespace {

/// Indented JSON whose small objects and lists stay on one line, so a hex or a point is one line of text.
void WriteCompactly(const Json& json, int depth, std::string& out)
{
    // Counts the value's own text only; the indentation and key before it come on top.
    constexpr std::size_t kOneLine = 240;
    std::string flat = json.dump();
    // A plain value or an empty list cannot be broken up, so it stays on one line whatever its
    // length. For the rest, the flat text made above is thrown away and each child is dumped anew
    // one level down.
    if (!json.is_structured() || json.empty() || flat.size() <= kOneLine) {
        out += flat;
        return;
    }
    const std::string inner(static_cast<std::size_t>(depth + 1), ' ');
    out += json.is_object() ? "{\n" : "[\n";
    bool first = true;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += inner;
        // Dumping the key as a JSON string of its own gives it quotes and escapes.
        if (json.is_object()) out += Json(it.key()).dump() + ": ";
        WriteCompactly(it.value(), depth + 1, out);
    }
    out += "\n" + std::string(static_cast<std::size_t>(depth), ' ') + (json.is_object() ? "}" : "]");
}

} // namespace

std::string SceneText(const Json& json)
{
    std::string text;
    WriteCompactly(json, 0, text);
    return text + "\n";
}

std::string LevelSceneJson(const GeneratedMap& map)
{
    return SceneText(LevelSceneDocument(map));
}

// The root starts with three children, "Zones", the lattice and the paths, and each crater site
// then adds one "Volcano" object after them.
Json LevelSceneDocument(const GeneratedMap& map)
{
    // Objects and references grow in one loop, so the scene description lists the zones in the
    // order of their objects. The content checks want that list complete and alphabetical, which
    // rests on the order of map.zones.
    Json zones = Json::array();
    Json zone_refs = Json::array();
    for (std::size_t z = 0; z < map.zones.size(); ++z) {
        zones.push_back(ZoneObject(map, z));
        zone_refs.push_back(LevelScenePaths::ZoneController(map, z));
    }
    Json meta {
        { "root", map.sketch.map },
        { "floorType", 0 },
        { "zones", std::move(zone_refs) },
        { "lattice", LevelScenePaths::Lattice(map) },
        { "mapdata", map.sketch.zone_sheet },
        { "worldsize", JsonPoint(map.sketch.world) },
        { "water", WaterBodies(map) },
        { "paths", LevelScenePaths::Paths(map) },
    };
    Json root {
        { "name", map.sketch.map },
        { "components", Json::array({ Component("korvun.game.WorldMeta", std::move(meta)) }) },
        { "children",
            Json::array({ Json { { "name", "Zones" }, { "children", std::move(zones) } }, LatticeObject(map),
                PathsObject(map) }) },
    };
    // The volcano's picture is built by the game where the map places it: over its crater.
    for (const MapZone& zone : map.zones)
        for (const MapSite& site : zone.sites)
            if (site.kind == ZoneSite::Crater)
                root["children"].push_back(Json { { "name", "Volcano" },
                    { "position",
                        { { "x", Number(site.position.x) }, { "y", Number(site.position.y) }, { "z", 0 } } } });
    // The world wakes in the level: it finds the map through the scene description. The shell finds the running
    // world by this object's name.
    Json world {
        { "name", "WorldController" },
        { "components",
            Json::array({ Component("korvun.game.Simulator", Json::object()),
                Component("korvun.game.WorldController",
                    Json { { "simulator", "WorldController#korvun.game.Simulator" } }) }) },
    };
    // The content checks find the region's root by its WorldMeta component, not by its place after
    // the world object.
    return Json { { "entities", Json::array({ std::move(world), std::move(root) }) } };
}

} // namespace korvun::mapgen
