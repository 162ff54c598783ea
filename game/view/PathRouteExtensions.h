#pragma once

#include "eng/core/Math.h"

#include <functional>
#include <span>
#include <vector>

namespace korvun::engine {

/// Smooth curves and lengths of routes found by the path searches. The route forms take any route whose
/// waypoints carry a node (`hex`) with a world `position()`: hexes for curves, zones for lengths.
class PathRouteExtensions {
public:
    /// A curve through the midpoints of the route's segments: t from 0 to 1 runs its whole length.
    static std::function<eng::Vector2(float)> Smooth(std::vector<eng::Vector2> points);
    template <class Route> static std::function<eng::Vector2(float)> Smooth(const Route& route)
    {
        return Smooth(Positions(route));
    }

    /// The sum of the straight distances between consecutive points; 0 for fewer than two.
    static float ComputeLength(std::span<const eng::Vector2> points);
    template <class Route> static float ComputeLength(const Route& route)
    {
        const std::vector<eng::Vector2> points = Positions(route);
        return ComputeLength(std::span<const eng::Vector2>(points));
    }

private:
    template <class Route> static std::vector<eng::Vector2> Positions(const Route& route)
    {
        std::vector<eng::Vector2> points;
        points.reserve(route.waypoints.size());
        for (const auto& waypoint : route.waypoints)
            if (waypoint.hex != nullptr) points.push_back(waypoint.hex->position());
        return points;
    }
};

} // namespace korvun::engine
