#pragma once

#include "eng/core/Math.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace korvun::game {

/// Places marks at an even spacing along a smoothed route, alternately right and left of it: a unit's
/// footprints and the route marks of the two-player move tools.
class RouteStrategy {
public:
    /// One mark: where it stands (z 0), which way it faces, whether it is a right-hand (mirrored) print, and
    /// its number along the route from 0.
    using Spawn
        = std::function<void(eng::Vector3 position, eng::Quaternion rotation, bool flipped, int32_t spawnCount)>;

    RouteStrategy() = default;
    RouteStrategy(float sideOffset, float distance)
        : perpLength(sideOffset)
        , spacing(distance)
    {
    }

    /// A route of zones: each zone's position and, between two zones, the middle of the border the first
    /// shares with the second. A route of one zone or none places nothing. `ZoneRoute` is a searched route
    /// whose waypoints name zones with `position()` and `neighbours` (links with `Zone()` and
    /// `ComputeMidPoint(origin)`).
    template <class ZoneRoute> void Route(const ZoneRoute& route, const Spawn& spawn) const
    {
        Route(ControlPoints(route), spawn);
    }
    /// Marks along the chordal Catmull-Rom curve through the points.
    void Route(const std::vector<eng::Vector2>& points, const Spawn& spawn) const;

    template <class ZoneRoute> static std::vector<eng::Vector2> ControlPoints(const ZoneRoute& route)
    {
        std::vector<eng::Vector2> points;
        if (route.waypoints.size() < 2) return points;
        points.reserve(route.waypoints.size() * 2 - 1);
        for (size_t i = 0; i < route.waypoints.size(); ++i) {
            auto* zone = route.waypoints[i].hex;
            if (i > 0) {
                auto* previous = route.waypoints[i - 1].hex;
                for (auto& link : previous->neighbours)
                    if (link.Zone() == zone) {
                        points.push_back(link.ComputeMidPoint(*previous));
                        break;
                    }
            }
            points.push_back(zone->position());
        }
        return points;
    }

    float perpLength = 6.0f; ///< How far each mark stands beside the route.
    float spacing = 100.0f; ///< Distance between marks along the route.
};

} // namespace korvun::game
