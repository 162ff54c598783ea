#pragma once

#include "foundation/core/Rand.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <vector>

namespace korvun::game {

class DotMap;

/// A map agent that may follow a hex route: where it is headed, how fast and how far beside the route it
/// keeps. It touches no rule.
class IAgent {
public:
    virtual ~IAgent() = default;

    /// Called once when the agent reaches the last hex of its route.
    virtual void ReachedEndOfPath(int32_t last) { static_cast<void>(last); }
    virtual void FollowPath(std::vector<int32_t> route, bool loopPath) = 0;

    eng::Vector2 direction;
    eng::Vector2 destGoal;
    float speed = 0.0f;
    float sight = 0.0f; ///< read by no behaviour
    float offset = 0.0f; ///< side offset from the route
    int32_t point = 0; ///< index of the current route hex
    float minTravelSpeed = 170.0f;
    float maxTravelSpeed = 180.0f;
    float minIdleSpeed = 5.0f;
    float maxIdleSpeed = 15.0f;
    float minOffset = -10.0f;
    float maxOffset = 10.0f;
    float slowDownRadius = 50.0f;
    float detectionRadius = 7.5f;
    bool loop = false;
    std::vector<int32_t> map; ///< the hex route, empty when idle
    int32_t currentZone = -1;
};

/// The general path-following agent: along a route it steers toward a point ahead of it, kept `offset`
/// beside the route, in steps of at most a thirtieth of a second; without a route it strolls between random
/// hexes of its zone. It draws from a generator of its own.
class AutonomousAgent : public IAgent {
public:
    AutonomousAgent(DotMap& world, int32_t seed);

    void FollowPath(std::vector<int32_t> route, bool loopPath) override;
    /// A new stroll toward a random hex of the agent's zone, at an idle speed.
    void GetRandomDirection();
    /// One frame of the game's frame time.
    void Frame(float dt);

    eng::Vector2 position;

private:
    void Follow(float dt);

    DotMap& m_map;
    korvun::engine::Rand m_rand;
};

} // namespace korvun::game
