/*
 * Finds routes over hexes and zones and answers which zones can be reached from another. Cost
 * functions steer the searches, with infinity meaning no passage; `FindZonePath` supplies the step
 * over zone links, while `PathTo` and `PathFrom` turn positions into hexes and leave the search to
 * the lattice. Reachability is a separate breadth-first sweep without costs, shared by
 * `ReachableMap` and `ReachesZone`. Results come back as a `PathRoute`, which its user consumes
 * from the front.
 */
#include "game/world/PathSearch.h"
#include "game/world/PathSearchHex.h"
#include "game/world/PathSearchReach.h"

#include "game/world/Hex.h"
#include "game/world/Lattice.h"
#include "game/world/Neighbour.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvun::game {

using korvun::engine::Log;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Searches of one node type are told apart by these; a record of another generation is stale.
int32_t g_hex_generation = 0;
int32_t g_zone_generation = 0;

} // namespace

template <typename T>
PathRoute<T>::PathRoute(std::deque<PathAttributes<T>> route_waypoints)
    : waypoints(std::move(route_waypoints))
{
    if (waypoints.empty()) {
        Log::Error("Created a route with 0 waypoints.");
        return;
    }
    from = waypoints.front().hex;
    to = waypoints.back().hex;
}

// Reads the last waypoint, so popping from the front does not lower it; an empty route costs
// infinity and loses to any finite one.
template <typename T> float PathRoute<T>::cost() const
{
    return waypoints.empty() ? kInfinity : waypoints.back().w;
}

template <typename T> T* PathRoute<T>::Pop()
{
    if (waypoints.empty()) {
        Log::Error("Attempted to pop waypoint from an empty route.");
        return nullptr;
    }
    T* node = waypoints.front().hex;
    waypoints.pop_front();
    return node;
}

template <typename T> T* PathRoute<T>::Peek() const
{
    if (waypoints.empty()) {
        Log::Error("Attempted to peek waypoint from an empty route.");
        return nullptr;
    }
    return waypoints.front().hex;
}

template <typename T> void PathRoute<T>::Clear()
{
    // The count is taken once up front because `Pop` shrinks the deque; `Pop` is thus never called
    // on an empty route and logs no error.
    for (size_t n = waypoints.size(); n > 0; --n)
        Pop();
}

template <typename T> std::string PathRoute<T>::ToString() const
{
    std::string text = "Route:";
    if (waypoints.empty()) return text + " (no waypoints)";
    for (const PathAttributes<T>& waypoint : waypoints)
        text += " " + (waypoint.hex != nullptr ? path_search::NodeText(*waypoint.hex) : std::string("null"));
    return text;
}

// The member bodies live in this source file, so a route over another node type needs its own line
// here to link.
template class PathRoute<Hex>;
template class PathRoute<ZoneController>;

namespace path_search {

// The pointer only selects the overload, and so the counter. The first search gets 1, which no
// untouched record matches, as those start at -1.
int32_t NextGeneration(const Hex*)
{
    return ++g_hex_generation;
}

int32_t NextGeneration(const ZoneController*)
{
    return ++g_zone_generation;
}

std::string NodeText(const Hex& hex)
{
    return hex.ToString();
}

std::string NodeText(const ZoneController& zone)
{
    return zone.ToString();
}

} // namespace path_search

namespace {

// An index outside the marks, negative ones included, reads as not reachable.
bool MarkedReachable(const std::vector<bool>& marks, const ZoneController& zone)
{
    return zone.index >= 0 && static_cast<size_t>(zone.index) < marks.size() && marks[static_cast<size_t>(zone.index)];
}

/// Marks the zones reachable from `origin` breadth first, links in stored order; stops as soon as `goal` is
/// marked, so a question about one zone pays only for the zones nearer than it.
void MarkReachable(ZoneController& origin, const ZoneController* goal, std::vector<bool>& marks,
    const ReachableMap::CanReach& canReachFunc)
{
    const auto mark = [&](const ZoneController& zone) {
        if (zone.index >= 0 && static_cast<size_t>(zone.index) < marks.size())
            marks[static_cast<size_t>(zone.index)] = true;
    };
    // The origin counts as reachable without asking `canReachFunc`.
    mark(origin);
    if (goal != nullptr && MarkedReachable(marks, *goal)) return;
    std::deque<ZoneController*> queue { &origin };
    while (!queue.empty()) {
        ZoneController* z = queue.front();
        queue.pop_front();
        for (const Neighbour& link : z->neighbours) {
            ZoneController* n = link.Zone();
            // A refused zone stays unmarked, so it is asked about again when another zone links to
            // it: the answer may depend on the zone it is entered from.
            if (n == nullptr || MarkedReachable(marks, *n) || !canReachFunc(*n, origin, *z)) continue;
            // Marked on entering the queue, not on leaving it, so two zones sharing a neighbour do
            // not queue it twice.
            mark(*n);
            if (n == goal) return;
            queue.push_back(n);
        }
    }
}

} // namespace

ReachableMap::ReachableMap(
    ZoneController& originZone, const std::vector<ZoneController*>& zones, const CanReach& canReachFunc)
    : reachableLookup(zones.size(), false)
    , origin(&originZone)
{
    // With no goal the sweep runs to its end. The result is a snapshot: later changes to links or
    // rules need a new map.
    MarkReachable(originZone, nullptr, reachableLookup, canReachFunc);
}

bool ReachesZone(ZoneController& originZone, const ZoneController& goal, size_t zoneCount,
    const ReachableMap::CanReach& canReachFunc)
{
    // The marks are looked up by zone index, so `zoneCount` has to exceed the highest index in
    // use.
    std::vector<bool> marks(zoneCount, false);
    MarkReachable(originZone, &goal, marks, canReachFunc);
    return MarkedReachable(marks, goal);
}

bool ReachableMap::CanMove(const ZoneController& to) const
{
    return MarkedReachable(reachableLookup, to);
}

namespace PathHelper {

float DefaultCostMethod(const Hex*, const Hex*, const Hex*, const Hex* next)
{
    return next != nullptr && next->terrain == Hex::Terrain::Water ? kInfinity : 1.0f;
}

float ZoneNeighbourCostMethod(const Hex* origin, const Hex* goal, const Hex* current, const Hex* next)
{
    if (origin == nullptr || goal == nullptr || current == nullptr || next == nullptr) {
        Log::Warning("A Null hex was passed to ZoneController cost_method, returning PositiveInfinity");
        return kInfinity;
    }
    const ZoneController* zone = next->Zone();
    // Keeps the route within the two end zones; hexes that belong to no zone are let through to
    // the weight test.
    if (zone != nullptr && zone != origin->Zone() && zone != goal->Zone()) return kInfinity;
    const float w = next->RebelTerrainWeight(false);
    // The ends are exempt from the weight test, so a route can start or finish on a hex of weight
    // 0 that would block it midway.
    if (next == goal || next == origin || w > 0.0f) return w;
    return kInfinity;
}

// Moves `position` along the line by `dt`, which is a distance here, and updates `index`, the
// segment it is on. With vertices (0,0), (10,0), (10,10), index 0, position (4,0) and `dt` 8, six
// units use up the first segment and the other two give (10,2) at index 1.
eng::Vector2 Advance(int32_t& index, const std::vector<eng::Vector2>& vertices, eng::Vector2 position, float dt)
{
    const int32_t last = static_cast<int32_t>(vertices.size()) - 1;
    // Also covers lists of fewer than two vertices, so the code below has at least one segment.
    if (index < 0 || index >= last) return position;
    while (index < last) {
        const eng::Vector2 a = vertices[static_cast<size_t>(index)];
        const eng::Vector2 b = vertices[static_cast<size_t>(index) + 1];
        const eng::Vector2 ab { b.x - a.x, b.y - a.y };
        const float length = std::sqrt(ab.x * ab.x + ab.y * ab.y);
        float s = 0.0f;
        if (length > 0.0f) {
            const float t = ((position.x - a.x) * ab.x + (position.y - a.y) * ab.y) / (length * length);
            // Distance already covered on this segment: a position off the line is projected onto
            // it and held between its ends.
            s = std::clamp(t, 0.0f, 1.0f) * length;
        }
        // A segment of zero length fails this test and is stepped over at no cost, which avoids
        // dividing by zero.
        if (dt + s <= length && length > 0.0f)
            return { a.x + ab.x / length * (dt + s), a.y + ab.y / length * (dt + s) };
        ++index;
        dt -= length - s;
        position = b;
    }
    // An index past the end marks the line as finished: further calls return the position
    // unchanged.
    index = static_cast<int32_t>(vertices.size());
    return vertices.back();
}

} // namespace PathHelper

PathRoute<Hex> FindHexPath(Hex& from, Hex& to, const PathHelper::CostMethod& customCost)
{
    return FindHexPathWith(from, to, customCost);
}

PathRoute<ZoneController> FindZonePath(ZoneController& from, ZoneController& to, size_t zoneCount,
    const PathHelper::ZoneCostMethod& cost_function, bool traverseWater, bool onlyRoadConnections)
{
    return path_search::BestFirst<ZoneController>(from, to, std::max<size_t>(zoneCount, 1),
        "A* timeout reached for Zone. Could not find a path. This error requires fixing!",
        [&](ZoneController& cur, const auto& offer) {
            const float cur_c = cur.pathattributes[0].c;
            for (const Neighbour& link : cur.neighbours) {
                ZoneController* next = link.Zone();
                if (next == nullptr) continue;
                // Weight 0 marks a crossing over water only.
                if (link.weight() == 0.0f && !traverseWater) continue;
                if (onlyRoadConnections && !link.hasRoadConnection) continue;
                const float c = cur_c + cost_function(from, to, cur, link);
                // An infinite cost closes the link, so the zone behind it is not offered from
                // here.
                if (std::isinf(c)) continue;
                // The same figure is passed twice: no estimate of the remaining distance is added.
                offer(*next, c, c);
            }
        });
}

PathRoute<Hex> ZoneController::PathTo(const ZoneController& to)
{
    Lattice* grid = LatticeOf();
    Hex* start = grid != nullptr ? grid->GetHexAt(position()) : nullptr;
    Hex* goal = grid != nullptr ? grid->GetHexAt(to.position()) : nullptr;
    if (start == nullptr || goal == nullptr) return {};
    // A mismatch is only reported; the route still leads to the hex found.
    if (goal->Zone() != &to)
        Log::Warning("The hex in the PathTo() '{0}' to does not lie in the desired zone '{1}'.",
            goal->Zone() != nullptr ? goal->Zone()->ToString() : std::string("null"), to.ToString());
    return grid->Path(*start, *goal, PathHelper::ZoneNeighbourCost);
}

PathRoute<Hex> ZoneController::PathFrom(eng::Vector2 from)
{
    Lattice* grid = LatticeOf();
    Hex* own = grid != nullptr ? grid->GetHexAt(position()) : nullptr;
    // A hex found here also proves `grid` is not null, so it is used unchecked below.
    if (own == nullptr) return {};
    Hex* start = grid->GetHexAt(from);
    if (start == nullptr) {
        Log::Warning("Could not locate a Hex at position {0}, Hex position may not sit within a zone.",
            "(" + std::to_string(from.x) + ", " + std::to_string(from.y) + ")");
        // A point off the grid yields a route from the zone's own hex to itself, not an empty one.
        return grid->Path(*own, *own, PathHelper::ZoneNeighbourCost);
    }
    return grid->Path(*start, *own, PathHelper::ZoneNeighbourCost);
}

} // namespace korvun::game
