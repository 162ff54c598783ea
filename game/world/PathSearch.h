#pragma once

#include "game/world/PathAttributes.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace korvun::game {

class Hex;
class Neighbour;
class ZoneController;

/// A route answered by a search: copies of the node records from the start to the goal, so later searches
/// leave it as it was.
template <typename T> class PathRoute {
public:
    PathRoute() = default;
    explicit PathRoute(std::deque<PathAttributes<T>> route_waypoints);

    std::deque<PathAttributes<T>> waypoints;
    T* from = nullptr;
    T* to = nullptr;

    int32_t Count() const { return static_cast<int32_t>(waypoints.size()); }
    /// Total priority of the goal; +infinity for an empty route.
    float cost() const;
    bool foundDestination() const { return !waypoints.empty() && waypoints.back().hex == to; }
    T* Pop();
    T* Peek() const;
    T* Last() const { return waypoints.empty() ? nullptr : waypoints.back().hex; }
    void Clear();
    std::string ToString() const;
};

extern template class PathRoute<Hex>;
extern template class PathRoute<ZoneController>;

/// Where a unit may be dragged to.
class IReachableMap {
public:
    virtual ~IReachableMap() = default;
    virtual bool CanMove(const ZoneController& to) const = 0;
};

class ReachableEverywhere final : public IReachableMap {
public:
    bool CanMove(const ZoneController&) const override { return true; }
};

/// The zones reachable from an origin over links whose far zone passes a test, computed once when built.
class ReachableMap final : public IReachableMap {
public:
    using CanReach
        = std::function<bool(const ZoneController& next, const ZoneController& origin, const ZoneController& current)>;
    ReachableMap(ZoneController& originZone, const std::vector<ZoneController*>& zones, const CanReach& canReachFunc);
    bool CanMove(const ZoneController& to) const override;

    std::vector<bool> reachableLookup;
    ZoneController* origin = nullptr;
};

namespace PathHelper {

/// The cost of stepping from `current` onto `next` in a hex search; +infinity forbids the step.
using CostMethod = std::function<float(const Hex* origin, const Hex* goal, const Hex* current, const Hex* next)>;
/// The cost of crossing `link` out of `current` in a zone search; either infinity forbids it.
using ZoneCostMethod = std::function<float(
    const ZoneController& from, const ZoneController& to, const ZoneController& current, const Neighbour& link)>;

/// Water cannot be entered; every other hex costs 1.
float DefaultCostMethod(const Hex* origin, const Hex* goal, const Hex* current, const Hex* next);
/// Stays within the two zones (or outside every zone), and off water except at the route's ends.
float ZoneNeighbourCostMethod(const Hex* origin, const Hex* goal, const Hex* current, const Hex* next);
inline const CostMethod DefaultCost = DefaultCostMethod;
inline const CostMethod ZoneNeighbourCost = ZoneNeighbourCostMethod;

/// Moves `position` a distance `dt` along the polyline from segment `index` on, moving `index` along.
eng::Vector2 Advance(int32_t& index, const std::vector<eng::Vector2>& vertices, eng::Vector2 position, float dt);

} // namespace PathHelper

/// Hex search: best first with a heuristic that grows with the cost so far, 10000 expansions at most.
PathRoute<Hex> FindHexPath(Hex& from, Hex& to, const PathHelper::CostMethod& customCost);
/// Zone search over links in stored order, cheapest first with no heuristic.
PathRoute<ZoneController> FindZonePath(ZoneController& from, ZoneController& to, size_t zoneCount,
    const PathHelper::ZoneCostMethod& cost_function, bool traverseWater, bool onlyRoadConnections);

} // namespace korvun::game
