#pragma once

#include "eng/core/Math.h"

#include <cstdint>
#include <vector>

namespace korvun::game {

/// A follower of an authored polyline: it keeps the segment its mover is on and the heading the mover should
/// take. The mover moves itself by `direction` x its speed x the frame time and turns to face it.
class PathingStrategy {
public:
    explicit PathingStrategy(std::vector<eng::Vector2> points, bool loops = false, float steering = 0.35f)
        : path(std::move(points))
        , loopPath(loops)
        , steeringForce(steering)
    {
    }
    virtual ~PathingStrategy() = default;

    eng::Vector2 Start() const { return path.empty() ? eng::Vector2 {} : path.front(); }
    eng::Vector2 End() const { return path.empty() ? eng::Vector2 {} : path.back(); }
    eng::Vector2 Current() const { return path.empty() ? eng::Vector2 {} : path[static_cast<size_t>(pathIndex)]; }
    /// Advances the follower for the mover at `currentPos`; false once a path that does not loop is finished.
    virtual bool Follow(float dt, eng::Vector2 currentPos) = 0;

    int32_t PathIndex() const { return pathIndex; }
    eng::Vector2 Direction() const { return direction; }

    std::vector<eng::Vector2> path;
    bool loopPath = false;
    float steeringForce = 0.35f;

protected:
    int32_t pathIndex = 0;
    eng::Vector2 direction;
};

/// Looks 5 units ahead along the path from the point nearest the mover, keeps 2.5 units to the right of the
/// line in its direction of travel, and turns the heading a share (`steeringForce`) of the way toward that
/// point on every call, so a mover turned away curves back over several frames.
class PathingTool final : public PathingStrategy {
public:
    static constexpr float kLookAhead = 5.0f;
    static constexpr float kKeepRight = 2.5f;

    using PathingStrategy::PathingStrategy;
    bool Follow(float dt, eng::Vector2 currentPos) override;

private:
    void MoveOn(int32_t from);
};

} // namespace korvun::game
