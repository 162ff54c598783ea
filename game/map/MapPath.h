#pragma once

#include "game/map/MapAgents.h"

#include "eng/core/Math.h"

#include <cstddef>
#include <vector>

namespace eng {
class Transform;
} // namespace eng

namespace korvun::game {

/// A walk along a polyline of map points, shared by the things that fly or wander over the map once.
struct PathWalk {
    /// Moves `travel` map units on from `at`, passing every point within reach; `point` becomes the index of
    /// the last point passed and `direction` heads for the next one. Answers the new position.
    static eng::Vector2 Advance(
        const std::vector<eng::Vector2>& path, size_t& point, eng::Vector2 at, float travel, eng::Vector2& direction);
    /// One frame of a flight along the path: the object moves `agent.travelSpeed` x dt on (keeping its height)
    /// and turns toward its way by at most `agent.rotationSpeed` x dt degrees. Answers whether the path goes on.
    static bool Fly(eng::Transform& transform, const std::vector<eng::Vector2>& path, size_t& point,
        eng::Vector2& direction, float& heading, const AgentProperties& agent, float dt);
    /// Whether the walk has passed the path's last point.
    static bool Finished(const std::vector<eng::Vector2>& path, size_t point) { return point + 1 >= path.size(); }
    /// The heading turned from `heading` toward `wanted` (degrees) by at most `most` degrees, the short way.
    static float TurnToward(float heading, float wanted, float most);
    /// The unit vector from `from` to `to`; zero when they are closer than 0.00001.
    static eng::Vector2 UnitToward(eng::Vector2 from, eng::Vector2 to);
};

} // namespace korvun::game
