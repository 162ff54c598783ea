/*
 * Turns a map sketch into a full map: zone outlines, links, water, a hex lattice, hubs, roads and
 * placed sites. GenerateMap runs the stages in a fixed order, and each reads what earlier ones
 * stored in the map: weights need the crossing kinds, roads need hubs and borders, hex terrain
 * needs roads, and sites need hex terrain. Zones are sorted by name first, and their place in that
 * order is the index that links, hexes, water and roads use to refer to them. A stage that cannot
 * meet the sketch's demands ends the run with a refusal naming the sketch's source and the reason.
 */
#include "tools/mapgen/GeneratedMap.h"

#include "tools/mapgen/MapGeometry.h"
#include "tools/mapgen/ZoneCells.h"
#include "tools/mapgen/ZoneShapesSvg.h"
#include "tools/mapgen/ZoneSheet.h"

#include "game/world/ZoneController.h"

#include "foundation/core/Rand.h"
#include "foundation/data/CSVCells.h"

#include "eng/backends/headless/HeadlessBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <set>

namespace korvun::mapgen {

namespace {

using eng::Vector2;
using engine::LineSegment;
using engine::SvgPolygon;

constexpr float kSqrt3 = 1.7320508f;
/// The tolerance the game's links use when they look for the border two zones share.
constexpr float kLinkBorderDivergence = 5.0f;
/// Road segments of two zones must end this close to each other to be joined into one network.
constexpr float kRoadJoinDistance = 16.0f;

// A line of fewer than two points crosses nothing. Writing the test as i + 1 < size keeps an empty
// line from wrapping the unsigned count.
bool PolylineCrossesSegment(const std::vector<Vector2>& line, Vector2 a, Vector2 b)
{
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        if (korvun::Utils::LineSegmentIntersection(line[i], line[i + 1], a, b)) return true;
    return false;
}

// A vector too short to have a direction gives the zero vector instead of a division by almost
// nothing, so an offset built on it simply vanishes.
Vector2 Normalised(Vector2 v)
{
    float length = v.Magnitude();
    return length > 1e-5f ? v / length : Vector2 {};
}

/// The point half-way along a border, walking its segments in order.
Vector2 HalfWayAlong(const std::vector<LineSegment>& edges, float length)
{
    // Counts down the distance still to walk. With edges of 4 and 10 and a length of 14 it starts
    // at 7, has 3 left after the first edge, and answers the point 3/10 along the second. The d >
    // 0 test avoids 0/0 on an edge of no length.
    float remaining = length / 2;
    for (const LineSegment& edge : edges) {
        float d = edge.Length();
        if (d >= remaining && d > 0) return edge.a + (edge.b - edge.a) * (remaining / d);
        remaining -= d;
    }
    // Reached when the edges add up to less than half the given length. It reads front() and
    // back(), so the list must not be empty; GenerateMap refuses links without edges before it
    // lays roads.
    return (edges.front().a + edges.back().b) * 0.5f;
}

// One match is enough. The comparison is exact, so case matters.
bool HasAnyTag(const std::vector<std::string>& tags, std::initializer_list<std::string_view> wanted)
{
    for (std::string_view tag : wanted)
        if (std::find(tags.begin(), tags.end(), tag) != tags.end()) return true;
    return false;
}

/// A ribbon of the river's width around its course, as a closed outline.
std::shared_ptr<SvgPolygon> RiverOutline(const SketchRiver& river, Vector2 world)
{
    std::vector<Vector2> left;
    std::vector<Vector2> right;
    const std::size_t n = river.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // An inner point takes its direction from the point before to the point after, which
        // averages the two bends. The first and last points stand in for their own missing
        // neighbour and use their single segment's direction.
        Vector2 before = river.points[i > 0 ? i - 1 : i];
        Vector2 after = river.points[i + 1 < n ? i + 1 : i];
        Vector2 along = Normalised(after - before);
        Vector2 side { -along.y, along.x };
        left.push_back(river.points[i] + side * (river.width / 2));
        right.push_back(river.points[i] - side * (river.width / 2));
    }
    std::vector<Vector2> loop = left;
    // The right bank is added backwards, so the loop runs down one side of the river and returns
    // up the other instead of crossing itself.
    loop.insert(loop.end(), right.rbegin(), right.rend());
    Vector2 centre;
    for (Vector2 p : loop)
        centre += p;
    // The centre is the mean of the outline's points, not its centre of area. The points are then
    // stored relative to it, and the polygon is given both.
    centre = centre / static_cast<float>(loop.size());
    for (Vector2& p : loop)
        p -= centre;
    auto polygon = std::make_shared<SvgPolygon>(centre, std::move(loop), world);
    polygon->FixLoopDirection();
    polygon->ident = river.ident;
    return polygon;
}

eng::IoValue<GeneratedMap> Refuse(const MapSketch& sketch, const std::string& why)
{
    return eng::IoValue<GeneratedMap>::Failure(sketch.source + ": " + why);
}

/// The inside hexes of a zone a token could stand on: open land away from the border and the roads.
std::vector<const MapHex*> OpenHexes(const GeneratedMap& map, int zone)
{
    // The pointers refer into map.lattice.hexes, so that vector must not grow while they are in
    // use. Terrain and border flags must already be set, and the result keeps lattice order, which
    // decides ties in the searches below.
    std::vector<const MapHex*> open;
    for (const MapHex& hex : map.lattice.hexes)
        if (hex.zone == zone && hex.inside_zone && !hex.border && hex.terrain != HexTerrain::Water
            && hex.terrain != HexTerrain::Road)
            open.push_back(&hex);
    return open;
}

// Looks at the zone's own roads and no neighbour's. A zone without roads gives the largest float,
// so it passes any minimum distance test.
float NearestRoad(const MapZone& zone, Vector2 p)
{
    float best = std::numeric_limits<float>::max();
    for (const MapRoad& road : zone.roads)
        best = std::min(best, DistanceToPolyline(p, road.coordinates));
    return best;
}

/// The open hex nearest the target that keeps the given distances; the first such in hex order on ties.
const MapHex* NearestOpenHex(
    const std::vector<const MapHex*>& open, Vector2 target, const std::function<bool(const MapHex&)>& allowed)
{
    // Answers null when no hex is allowed, so a caller with strict conditions must check or fall
    // back.
    const MapHex* best = nullptr;
    float best_distance = std::numeric_limits<float>::max();
    for (const MapHex* hex : open) {
        if (!allowed(*hex)) continue;
        float d = Vector2::Distance(hex->position, target);
        if (d < best_distance) {
            best = hex;
            best_distance = d;
        }
    }
    return best;
}

/// The open hex farthest from every point already taken.
const MapHex* FarthestOpenHex(const std::vector<const MapHex*>& open, const std::vector<Vector2>& taken)
{
    // Each hex is scored by its nearest taken point and the highest score wins: a hex 50 and 55
    // away from two points beats one 30 and 80 away. Starting from -1 lets even a hex lying on a
    // taken point win, so the answer is null only when there are no open hexes.
    const MapHex* best = nullptr;
    float best_distance = -1;
    for (const MapHex* hex : open) {
        float nearest = std::numeric_limits<float>::max();
        for (Vector2 p : taken)
            nearest = std::min(nearest, Vector2::Distance(hex->position, p));
        if (nearest > best_distance) {
            best = hex;
            best_distance = nearest;
        }
    }
    return best;
}

/// How far a point lies inside the world rectangle.
float DistanceToWorldEdge(Vector2 p, Vector2 world)
{
    // The world is centred on the origin, so each half extent less the absolute coordinate is the
    // room left on that axis. In a 200 by 100 world the point (90, 10) has 10 and 40 left and
    // gives 10; a point outside gives a negative number.
    return std::min(world.x / 2 - std::abs(p.x), world.y / 2 - std::abs(p.y));
}

/// The special maps' sites of a zone, each where its readers need it: the dam on the project's position,
/// convoy entries at the open hex nearest the world's edge, the others spread out from what is taken. The
/// answer is the refusal when the zone cannot hold a site it asks for.
std::optional<std::string> PlaceSites(
    const GeneratedMap& map, MapZone& zone, const std::vector<const MapHex*>& open, std::vector<Vector2>& taken)
{
    // Sites are placed in the sketch's order, and each one pushes later spread-out sites away, so
    // reordering the sketch's list can move them.
    const std::string& ident = zone.sketch.ident;
    for (ZoneSite kind : zone.sketch.sites) {
        MapSite site { kind, {} };
        switch (kind) {
        case ZoneSite::Cave:
        case ZoneSite::Lip:
        case ZoneSite::OpiumField:
            continue; // stored positions, placed with the fort
        case ZoneSite::Dam:
            // Copies the Lip position, so the caller must have set it before this runs.
            // GenerateMap does so for a zone with a dam even when the sketch does not list a Lip
            // site.
            site.position = zone.positions[static_cast<std::size_t>(PositionType::Lip)].position;
            break;
        case ZoneSite::ConvoyEntry: {
            if (!zone.on_edge_of_map || !zone.sketch.HasTag("hinterlands_access"))
                return "zone " + ident + " has a convoy entry but is not an edge zone tagged \"hinterlands_access\"";
            // The strict comparison keeps the first hex in lattice order when several lie equally
            // near the world's edge.
            const MapHex* best = nullptr;
            for (const MapHex* hex : open)
                if (!best
                    || DistanceToWorldEdge(hex->position, map.sketch.world)
                        < DistanceToWorldEdge(best->position, map.sketch.world))
                    best = hex;
            if (best == nullptr) return "zone " + ident + " has no room for its convoy entry";
            site.position = best->position;
            break;
        }
        case ZoneSite::Crater:
        case ZoneSite::Lamp:
        case ZoneSite::OilDerrick:
        case ZoneSite::SulfurMine: {
            // Crater and lamp have conditions on the zone itself, checked before any spot is
            // sought, so the refusal names the real cause rather than a lack of room.
            if (kind == ZoneSite::Crater && !zone.sketch.HasTag("mountain"))
                return "zone " + ident + " has the crater but no \"mountain\" tag";
            if (kind == ZoneSite::Lamp && zone.sketch.core != CoreZoneType::Remote)
                return "zone " + ident + " has a lamp site but is not a Remote zone";
            const MapHex* spot = FarthestOpenHex(open, taken);
            if (spot == nullptr) return "zone " + ident + " has no room for its " + std::string(SiteName(kind));
            site.position = spot->position;
            break;
        }
        }
        // The list belongs to the caller and already holds the hub, the fort, the base and any
        // stored sites, so those count in the spreading too. The kinds skipped above by continue
        // do not get here and are not added twice.
        taken.push_back(site.position);
        zone.sites.push_back(site);
    }
    return std::nullopt;
}

/// Weights and road kinds of every link as the game's own links derive them from the two zones' tags in
/// the zone sheet. Links find their zones by the names of their scene objects, so the zones are made as
/// objects of a scratch scene for the purpose.
void LinkWeightsFromTags(GeneratedMap& map)
{
    // The sheet is built in memory with a header row and one row per zone, whose tags are joined
    // as in "mountain, forest".
    std::string sheet_text = SheetRow({ "ident", "tags" });
    for (const MapZone& zone : map.zones) {
        std::string tags;
        for (const std::string& tag : zone.sketch.tags)
            tags += (tags.empty() ? "" : ", ") + tag;
        sheet_text += SheetRow({ zone.sketch.ident, tags });
    }
    engine::CSVContainer sheet(sheet_text, "zone tags", true, 0);
    // The backend is declared before the engine that uses it, so it is destroyed after it. The
    // whole scratch scene ends with this function; just the weights and road kinds are copied into
    // the map.
    eng::HeadlessBackend backend;
    eng::Engine engine(backend);
    eng::Scene& scene = engine.GetScenes().ActiveScene();
    std::vector<game::ZoneController*> controllers;
    // Controllers are made in zone order, so controllers[i] stands for map.zones[i] and a link's
    // zone index works for both lists.
    for (const MapZone& zone : map.zones)
        controllers.push_back(&scene.CreateEntity(zone.sketch.ident).Add<game::ZoneController>());
    for (std::size_t z = 0; z < map.zones.size(); ++z)
        for (MapLink& link : map.zones[z].links) {
            // The crossing terrain is an input and must be set before ComputeWeights; the weight
            // and the road kind are read back afterwards. That is why GenerateMap decides every
            // link's terrain before it calls this.
            game::Neighbour neighbour;
            neighbour.connectionTerrain = link.terrain;
            neighbour.ComputeWeights(sheet, *controllers[z], *controllers[static_cast<std::size_t>(link.zone)]);
            link.computed_weight = neighbour.computedWeight;
            link.road = neighbour.connectionRoad;
        }
}

} // namespace

// The match is exact, including case, and an unknown name gives -1, so check the answer before
// using it as an index.
int GeneratedMap::ZoneIndex(std::string_view ident) const
{
    for (std::size_t i = 0; i < zones.size(); ++i)
        if (zones[i].sketch.ident == ident) return static_cast<int>(i);
    return -1;
}

Vector2 HexCentre(int col, int row, float radius, int columns, int rows)
{
    // Odd columns sit half a row higher, and half the lattice's extent is taken off to bring it
    // around the origin. With radius 10, 4 columns and 2 rows, column 0 of row 0 lies at x = 5 -
    // 30 = -25 and y = 10 - 17.32 = -7.32, and column 1 lies 15 further right and 8.66 higher.
    const float r = radius;
    return { 1.5f * r * static_cast<float>(col) + r / 2 - 0.75f * static_cast<float>(columns) * r,
        kSqrt3 * r * static_cast<float>(row) + (kSqrt3 / 2) * r * static_cast<float>(col % 2) + r
            - (kSqrt3 / 2) * r * static_cast<float>(rows) };
}

eng::IoValue<GeneratedMap> GenerateMap(const MapSketch& input)
{
    GeneratedMap map;
    // The sketch is copied into the result and read from there. Its own zone list keeps the
    // sketch's order, so zone indices must be used on map.zones and not on map.sketch.zones.
    map.sketch = input;
    const MapSketch& sketch = map.sketch;
    std::vector<SketchZone> sorted = sketch.zones;
    // Sorting without regard to case fixes the zone numbering whatever order the sketch lists its
    // zones in.
    std::stable_sort(sorted.begin(), sorted.end(), [](const SketchZone& a, const SketchZone& b) {
        return engine::CSVCells::Lower(a.ident) < engine::CSVCells::Lower(b.ident);
    });
    // After the sort, names equal apart from case are neighbours, so comparing adjacent pairs
    // finds them all. "Ford" and "ford" are refused, and so are two identical names.
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (engine::CSVCells::Lower(sorted[i - 1].ident) == engine::CSVCells::Lower(sorted[i].ident))
            return Refuse(sketch, "zones " + sorted[i - 1].ident + " and " + sorted[i].ident + " differ only in case");

    // Outlines.
    std::vector<Vector2> seeds;
    // Seeds go in sorted order, so the outlines, edge flags and neighbour pairs that come back use
    // the same zone numbers.
    for (const SketchZone& zone : sorted)
        seeds.push_back(zone.seed);
    ZoneCellOptions options;
    options.world = sketch.world;
    options.wobble = sketch.border_wobble;
    options.seed = sketch.seed;
    eng::IoValue<ZoneCells> cells = BuildZoneCells(seeds, options);
    if (cells.HasError()) return Refuse(sketch, "zone outlines: " + cells.ErrorText());

    std::set<std::pair<int, int>> touching(cells.Value().neighbours.begin(), cells.Value().neighbours.end());
    // A name that is not in the sketch gives -1, which matches no touching pair, so a misspelt
    // zone ends in the refusal about a missing shared border.
    auto index_of = [&](const std::string& ident) {
        for (std::size_t i = 0; i < sorted.size(); ++i)
            if (sorted[i].ident == ident) return static_cast<int>(i);
        return -1;
    };
    // Pairs are looked up with the smaller index first, so callers may give the two zones in
    // either order.
    auto touches = [&](int a, int b) { return touching.contains({ std::min(a, b), std::max(a, b) }); };
    // These pairs are a check on the outcome and do not shape the outlines. If one fails, the
    // seeds have to change.
    for (const auto& [a, b] : sketch.adjacent)
        if (!touches(index_of(a), index_of(b)))
            return Refuse(sketch, "zones " + a + " and " + b + " must share a border but their seeds do not give one");
    // Holds each stretch once, smaller index first, so two roads sharing a stretch yield one road
    // there. A chain A, B, C adds the pairs A-B and B-C.
    std::set<std::pair<int, int>> road_pairs;
    for (std::size_t r = 0; r < sketch.roads.size(); ++r) {
        const std::vector<std::string>& chain = sketch.roads[r].zones;
        for (std::size_t k = 1; k < chain.size(); ++k) {
            int a = index_of(chain[k - 1]);
            int b = index_of(chain[k]);
            if (!touches(a, b))
                return Refuse(sketch,
                    "roads[" + std::to_string(r) + "] runs from " + chain[k - 1] + " to " + chain[k]
                        + ", which share no border");
            road_pairs.insert({ std::min(a, b), std::max(a, b) });
        }
    }

    // The zone shape file, read back through the game's own shape import.
    std::vector<std::string> idents;
    for (const SketchZone& zone : sorted)
        idents.push_back(zone.ident);
    // The map takes its polygons from the text just written rather than from the cells, so its
    // geometry is what a reader of that file gets, including any rounding.
    map.zone_shapes_svg = ZoneShapesSvg(idents, cells.Value().outlines, sketch.world);
    auto imported = SvgPolygon::ParseFromXml(map.zone_shapes_svg, sketch.world);
    if (imported.HasError()) return Refuse(sketch, "the zone shape file does not read back: " + imported.ErrorText());
    const SvgPolygon::List& shapes = imported.GetValue();
    if (shapes.size() != sorted.size()) return Refuse(sketch, "the zone shape file reads back with another zone count");
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        MapZone zone;
        zone.sketch = sorted[i];
        zone.polygon = shapes[i];
        // Shapes are matched to zones by position in the list, and the name check catches an
        // import that returns them in another order.
        if (zone.polygon->ident != zone.sketch.ident)
            return Refuse(sketch, "zone " + zone.sketch.ident + " reads back as " + zone.polygon->ident);
        const std::vector<Vector2>& drawn = cells.Value().outlines[i];
        // Compares the number of points, not their coordinates, so small rounding passes while a
        // dropped or merged point is refused.
        if (zone.polygon->coordinates.size() != drawn.size())
            return Refuse(sketch, "the outline of " + zone.sketch.ident + " changes when it is read back");
        zone.shrunk = zone.polygon->Shrink(sketch.shrunk_offset);
        zone.on_edge_of_map = cells.Value().on_world_edge[i];
        map.zones.push_back(std::move(zone));
    }

    // Links, both ways, with the border the game itself finds between the two outlines.
    for (const auto& [a, b] : cells.Value().neighbours) {
        // Each touching pair makes two links, one stored in each zone, and the border is worked
        // out separately for each with the owning zone's outline first.
        for (auto [from, to] : { std::pair { a, b }, std::pair { b, a } }) {
            MapLink link;
            link.zone = to;
            SvgPolygon::BorderDetail border
                = SvgPolygon::SharedBorder(map.zones[static_cast<std::size_t>(from)].polygon,
                    map.zones[static_cast<std::size_t>(to)].polygon, kLinkBorderDivergence, false);
            link.edges = border.linesegments;
            link.border_length = border.edgeLength;
            map.zones[static_cast<std::size_t>(from)].links.push_back(std::move(link));
        }
    }
    for (MapZone& zone : map.zones) {
        // Links end up ordered by the zone they lead to, whatever order the neighbour pairs came
        // in.
        std::stable_sort(
            zone.links.begin(), zone.links.end(), [](const MapLink& x, const MapLink& y) { return x.zone < y.zone; });
        for (const MapLink& link : zone.links)
            if (link.edges.empty())
                return Refuse(sketch,
                    "zones " + zone.sketch.ident + " and " + map.zones[static_cast<std::size_t>(link.zone)].sketch.ident
                        + " touch but share no border the game can find");
    }

    // Water bodies and the zones by them.
    for (const SketchRiver& river : sketch.rivers) {
        MapWater water;
        water.ident = river.ident;
        water.polygon = RiverOutline(river, sketch.world);
        // This is the place the river will take when it is added to map.water at the end of the
        // loop, so zones can store it already.
        const int index = static_cast<int>(map.water.size());
        for (std::size_t i = 0; i + 1 < river.points.size(); ++i) {
            Vector2 a = river.points[i];
            Vector2 b = river.points[i + 1];
            // Points are also tested 2 units beyond each bank, so a zone that merely lines the
            // river counts as being by it.
            Vector2 side = Normalised(Vector2 { -(b - a).y, (b - a).x }) * (river.width / 2 + 2);
            // Samples lie roughly 6 units apart: a segment of 20 gets 3 steps and so 4 points. At
            // least one step is needed, since the count is a divisor below.
            int steps = std::max(1, static_cast<int>((b - a).Magnitude() / 6));
            for (int s = 0; s <= steps; ++s) {
                Vector2 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps));
                for (Vector2 q : { p, p + side, p - side })
                    for (std::size_t z = 0; z < map.zones.size(); ++z)
                        if (map.zones[z].polygon->Contains(q)) {
                            MapZone& zone = map.zones[z];
                            zone.by_river = true;
                            // Many samples fall in the same zone, so the river's index is added
                            // just the first time.
                            if (std::find(zone.water.begin(), zone.water.end(), index) == zone.water.end())
                                zone.water.push_back(index);
                        }
            }
        }
        // Builds the reverse list, river to zones, in ascending zone order. It has to be filled
        // before the river is moved into the map.
        for (std::size_t z = 0; z < map.zones.size(); ++z)
            if (std::find(map.zones[z].water.begin(), map.zones[z].water.end(), index) != map.zones[z].water.end())
                water.zones.push_back(static_cast<int32_t>(z));
        map.water.push_back(std::move(water));
    }

    // Crossing kinds and weights.
    for (std::size_t z = 0; z < map.zones.size(); ++z) {
        MapZone& zone = map.zones[z];
        for (MapLink& link : zone.links) {
            const MapZone& other = map.zones[static_cast<std::size_t>(link.zone)];
            bool across_water = false;
            // The test is whether a river cuts the straight line between the two seeds, not
            // whether it runs along their border.
            for (const SketchRiver& river : sketch.rivers)
                across_water
                    = across_water || PolylineCrossesSegment(river.points, zone.sketch.seed, other.sketch.seed);
            bool road = road_pairs.contains(
                { std::min(static_cast<int>(z), link.zone), std::max(static_cast<int>(z), link.zone) });
            bool high_here = zone.sketch.HasTag("mountain");
            bool high_there = other.sketch.HasTag("mountain");
            // Water outranks height: across a river a road gives a bridge, and no road gives no
            // crossing. On dry land two mountain zones give Mountain. One mountain zone gives
            // MediumSlope if either zone is tagged "valley" and HeavySlope if not.
            if (across_water)
                link.terrain = road ? CrossingTerrain::Bridge : CrossingTerrain::None;
            else if (high_here && high_there)
                link.terrain = CrossingTerrain::Mountain;
            else if (high_here || high_there)
                link.terrain = (zone.sketch.HasTag("valley") || other.sketch.HasTag("valley"))
                    ? CrossingTerrain::MediumSlope
                    : CrossingTerrain::HeavySlope;
            else
                link.terrain = CrossingTerrain::Normal;
        }
    }
    LinkWeightsFromTags(map);

    // Lattice cells: each hex belongs to the zone under its centre.
    MapLattice& lattice = map.lattice;
    lattice.radius = sketch.hex_radius;
    // Rounding up makes the lattice cover the whole world at the cost of cells hanging over its
    // edge. A world 1000 wide with radius 20 needs 1000 / 30 = 33.3, so 34 columns.
    lattice.columns = static_cast<int32_t>(std::ceil(sketch.world.x / (1.5f * sketch.hex_radius)));
    lattice.rows = static_cast<int32_t>(std::ceil(sketch.world.y / (kSqrt3 * sketch.hex_radius)));
    const float r = lattice.radius;
    // Offsets from a hex's centre to its six corners, starting at the right-hand one.
    const std::array<Vector2, 6> corners { { { r, 0 }, { r / 2, -kSqrt3 / 2 * r }, { -r / 2, -kSqrt3 / 2 * r },
        { -r, 0 }, { -r / 2, kSqrt3 / 2 * r }, { r / 2, kSqrt3 / 2 * r } } };
    for (int32_t row = 0; row < lattice.rows; ++row)
        for (int32_t col = 0; col < lattice.columns; ++col) {
            MapHex hex;
            hex.col = col;
            hex.row = row;
            // Hexes are numbered row by row and appended in the same order, so a hex's index is
            // also its place in lattice.hexes.
            hex.index = row * lattice.columns + col;
            // Cube coordinates sum to zero. Halving the column without its remainder undoes the
            // shift of odd columns: column 3, row 2 gives x = 2, z = 2 + 1 - 1 = 2 and y = -4.
            hex.cube_x = col - 1;
            hex.cube_z = row + 1 - col / 2;
            hex.cube_y = -hex.cube_x - hex.cube_z;
            hex.position = HexCentre(col, row, r, lattice.columns, lattice.rows);
            // The search stops at the first zone holding the centre, so a centre that two outlines
            // both claim goes to the lower index.
            for (std::size_t z = 0; z < map.zones.size() && hex.zone < 0; ++z)
                if (map.zones[z].polygon->Contains(hex.position)) {
                    hex.zone = static_cast<int32_t>(z);
                    hex.inside_zone = true;
                }
            // The centre is pulled to 1 unit inside the world for this lookup alone. The cell
            // keeps its real position and inside_zone stays unset, which leaves it out of the
            // zone's hex count and the open hexes.
            if (hex.zone < 0) {
                // A cell hanging over the world's edge goes to the zone it hangs from.
                Vector2 inner { std::clamp(hex.position.x, -sketch.world.x / 2 + 1, sketch.world.x / 2 - 1),
                    std::clamp(hex.position.y, -sketch.world.y / 2 + 1, sketch.world.y / 2 - 1) };
                for (std::size_t z = 0; z < map.zones.size() && hex.zone < 0; ++z)
                    if (map.zones[z].polygon->Contains(inner)) hex.zone = static_cast<int32_t>(z);
            }
            // Past this check every stored hex has a valid zone index, and later stages use it
            // without testing.
            if (hex.zone < 0) return Refuse(sketch, "lattice cell " + std::to_string(hex.index) + " lies in no zone");
            const SvgPolygon& outline = *map.zones[static_cast<std::size_t>(hex.zone)].polygon;
            // A hex is free of the border when its centre and all six corners lie within its own
            // zone's outline.
            hex.border = !hex.inside_zone;
            for (Vector2 corner : corners)
                hex.border = hex.border || !outline.Contains(hex.position + corner);
            lattice.hexes.push_back(hex);
        }

    // Hubs: the zone's centre of area, or the open hex nearest it when that lies on water or outside.
    for (std::size_t z = 0; z < map.zones.size(); ++z) {
        MapZone& zone = map.zones[z];
        Vector2 centre = zone.polygon->ComputeCentroid();
        bool on_water = false;
        // Keeps the hub a full hex radius away from the bank, not just out of the water.
        for (const SketchRiver& river : sketch.rivers)
            on_water = on_water || DistanceToPolyline(centre, river.points) < river.width / 2 + r;
        zone.hub = centre;
        if (on_water || !zone.shrunk->Contains(centre)) {
            const MapHex* best = nullptr;
            for (const MapHex& hex : lattice.hexes) {
                // Hex terrain is not decided until the roads exist, so wetness is measured from
                // the rivers here instead of being read from the hex.
                if (hex.zone != static_cast<int32_t>(z) || !hex.inside_zone || hex.border) continue;
                bool wet = false;
                for (const SketchRiver& river : sketch.rivers)
                    wet = wet || DistanceToPolyline(hex.position, river.points) < river.width / 2 + r;
                if (wet) continue;
                if (!best || Vector2::Distance(hex.position, centre) < Vector2::Distance(best->position, centre))
                    best = &hex;
            }
            if (!best) return Refuse(sketch, "zone " + zone.sketch.ident + " has no dry land for its centre");
            zone.hub = best->position;
        }
    }

    // Roads: each zone runs one segment from its hub to the middle of each border a road crosses.
    engine::Rand road_rand(sketch.seed + 101);
    // Pairs come in sorted order and the random stream starts from the sketch's seed, so a sketch
    // gives the same roads on each run. An extra draw in this loop would shift the look of every
    // road after it.
    for (const auto& [a, b] : road_pairs) {
        MapZone& first = map.zones[static_cast<std::size_t>(a)];
        const MapLink* link = nullptr;
        // A link is found for every pair, because road pairs were checked to touch and touching
        // zones were linked both ways.
        for (const MapLink& candidate : first.links)
            if (candidate.zone == b) link = &candidate;
        // The meeting point is worked out once, from the lower-numbered zone's link, and used by
        // both zones, so their two segments end at the same spot.
        Vector2 meeting = HalfWayAlong(link->edges, link->border_length);
        for (int z : { a, b }) {
            MapZone& zone = map.zones[static_cast<std::size_t>(z)];
            std::optional<int32_t> type = RoadTypeOfTags(zone.sketch.tags);
            if (!type)
                return Refuse(
                    sketch, "zone " + zone.sketch.ident + " has a road but no road tag (tarmac, road or trail)");
            MapRoad road;
            road.road_type = *type;
            road.thickness = *type == 0 ? 8.0f : (*type == 1 ? 6.0f : 4.0f);
            road.texture_shift = static_cast<float>(road_rand.RandomInt(1, 128));
            road.leads_to = z == a ? b : a;
            Vector2 along = meeting - zone.hub;
            Vector2 side = Normalised(Vector2 { -along.y, along.x });
            // The road bows sideways by up to 12% of the distance from hub to border, to either
            // side. A draw of 50 over a distance of 200 gives 0.5 * 0.12 * 200 = 12 units.
            float sway = static_cast<float>(road_rand.RandomInt(-100, 101)) / 100.0f * 0.12f * along.Magnitude();
            Vector2 bend = zone.hub + along * 0.5f + side * sway;
            road.coordinates.push_back(zone.hub);
            // A bend outside the shrunk outline is dropped and the road runs straight. The meeting
            // point must stay last, because the closing check compares the final points.
            if (zone.shrunk->Contains(bend)) road.coordinates.push_back(bend);
            road.coordinates.push_back(meeting);
            zone.roads.push_back(std::move(road));
        }
    }
    for (MapZone& zone : map.zones) {
        // Every zone needs at least one road, so a sketch's roads together have to pass through
        // all of its zones.
        if (zone.roads.empty()) return Refuse(sketch, "zone " + zone.sketch.ident + " is reached by no road");
        std::stable_sort(zone.roads.begin(), zone.roads.end(),
            [](const MapRoad& x, const MapRoad& y) { return x.leads_to < y.leads_to; });
    }

    // Hex terrain and counts.
    for (MapHex& hex : lattice.hexes) {
        const MapZone& zone = map.zones[static_cast<std::size_t>(hex.zone)];
        const std::vector<std::string>& tags = zone.sketch.tags;
        bool wet = false;
        // A narrow river still wets hexes whose centre lies within 0.9 of a radius: at radius 20 a
        // river 4 wide uses 18 instead of 2.
        for (const SketchRiver& river : sketch.rivers)
            wet = wet || DistanceToPolyline(hex.position, river.points) < std::max(river.width / 2, r * 0.9f);
        // The order of the tests sets the precedence. Water beats road, and a zone tagged both
        // "mountain" and "forest" becomes Mountainous. A hex that matches nothing keeps the
        // terrain it was created with.
        if (wet)
            hex.terrain = HexTerrain::Water;
        else if (NearestRoad(zone, hex.position) < r * 0.5f)
            hex.terrain = HexTerrain::Road;
        else if (HasAnyTag(tags, { "mountain" }))
            hex.terrain = HexTerrain::Mountainous;
        else if (HasAnyTag(tags, { "forest" }))
            hex.terrain = HexTerrain::Forest;
        else if (zone.sketch.core == CoreZoneType::Urban)
            hex.terrain = HexTerrain::Urban;
        else if (HasAnyTag(tags, { "desert" }))
            hex.terrain = HexTerrain::Desert;
        else if (HasAnyTag(tags, { "grassland", "scrubland" }))
            hex.terrain = HexTerrain::Farm;
        // Water, road and border hexes count as well; cells whose centre lies outside the zone do
        // not.
        if (hex.inside_zone) map.zones[static_cast<std::size_t>(hex.zone)].num_hexes += 1;
    }

    // Named positions: the fort near the hub but off the roads, the insurgent base far from both, and the
    // sites the zone asks for spread out from those.
    for (std::size_t z = 0; z < map.zones.size(); ++z) {
        MapZone& zone = map.zones[z];
        std::vector<const MapHex*> open = OpenHexes(map, static_cast<int>(z));
        // Past this check the list is not empty, so FarthestOpenHex and the fort's fallback cannot
        // answer null, and their results are used without a test.
        if (open.size() < 6)
            return Refuse(sketch, "zone " + zone.sketch.ident + " is too small for its named positions");
        // Each position's type equals its place in the array. All start at the hub, and those not
        // set below stay there without being enabled here.
        for (std::size_t p = 0; p < zone.positions.size(); ++p) {
            zone.positions[p].type = static_cast<PositionType>(p);
            zone.positions[p].position = zone.hub;
        }
        auto set = [&](PositionType type, const MapHex* hex) {
            MapPosition& position = zone.positions[static_cast<std::size_t>(type)];
            position.position = hex->position;
            position.enabled = true;
        };
        // The first try wants 2.5 radii from the hub and 1.2 from the zone's roads, which is 50
        // and 24 units at radius 20. If no hex qualifies, the nearest open hex of any kind is
        // taken.
        const MapHex* fort = NearestOpenHex(open, zone.hub, [&](const MapHex& hex) {
            return Vector2::Distance(hex.position, zone.hub) >= 2.5f * r && NearestRoad(zone, hex.position) >= 1.2f * r;
        });
        if (!fort) fort = NearestOpenHex(open, zone.hub, [](const MapHex&) { return true; });
        set(PositionType::Fort, fort);
        // Everything placed from here on joins this list, so the order of the steps below decides
        // which site gets the remotest spot.
        std::vector<Vector2> taken { zone.hub, fort->position };
        const MapHex* base = FarthestOpenHex(open, taken);
        set(PositionType::RebelBase, base);
        taken.push_back(base->position);
        const bool dam = zone.sketch.HasSite(ZoneSite::Dam);
        if (dam && !zone.sketch.HasTag("lip"))
            return Refuse(sketch, "zone " + zone.sketch.ident + " has a dam but no \"lip\" tag");
        // A dam needs this position even if the sketch asks for no Lip site, because PlaceSites
        // puts the dam on it.
        if (zone.sketch.HasSite(ZoneSite::Lip) || dam) {
            const MapHex* lip = NearestOpenHex(open, zone.hub, [&](const MapHex& hex) {
                return Vector2::Distance(hex.position, zone.hub) >= 2.5f * r
                    && Vector2::Distance(hex.position, fort->position) >= 3 * r;
            });
            // Unlike the fort there is no looser second try: without a hex 2.5 radii from the hub
            // and 3 from the fort the map is refused.
            if (!lip)
                return Refuse(sketch, "zone " + zone.sketch.ident + " has no room for its infrastructure project");
            set(PositionType::Lip, lip);
            taken.push_back(lip->position);
        }
        for (auto [site, type] : { std::pair { ZoneSite::Cave, PositionType::Cave },
                 std::pair { ZoneSite::OpiumField, PositionType::OpiumField } }) {
            if (!zone.sketch.HasSite(site)) continue;
            const MapHex* spot = FarthestOpenHex(open, taken);
            set(type, spot);
            taken.push_back(spot->position);
        }
        // Runs last, so that the dam finds the Lip position set and the other sites keep away from
        // all the stored ones.
        if (std::optional<std::string> refused = PlaceSites(map, zone, open, taken)) return Refuse(sketch, *refused);
    }

    // Roads of neighbouring zones must meet at their shared border.
    for (const MapZone& zone : map.zones)
        for (const MapRoad& road : zone.roads) {
            const MapZone& other = map.zones[static_cast<std::size_t>(road.leads_to)];
            bool met = false;
            // Looks for a road in the other zone that leads back here and whose last point lies
            // within the join distance of this road's last point.
            for (const MapRoad& back : other.roads)
                met = met
                    || (back.leads_to == map.ZoneIndex(zone.sketch.ident)
                        && Vector2::Distance(back.coordinates.back(), road.coordinates.back()) <= kRoadJoinDistance);
            if (!met)
                return Refuse(
                    sketch, "the road from " + zone.sketch.ident + " to " + other.sketch.ident + " meets none");
        }
    return map;
}

} // namespace korvun::mapgen
