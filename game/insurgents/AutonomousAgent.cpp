/*
 * Moves an agent over the dot map, along a hex route or idly inside its zone. FollowPath stores
 * the route and draws a speed and side offset; Frame then advances in small steps, with Follow
 * turning the direction and moving the route index on. At the last hex the agent reports its
 * arrival and strolls on through GetRandomDirection.
 */
#include "game/insurgents/AutonomousAgent.h"

#include "game/insurgents/DotMap.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvun::game {

namespace {

constexpr float kShortest = 0.00001f;
constexpr float kStep = 1.0f / 30.0f;

// A vector too short to normalise gives zero, which avoids a division by nearly nothing.
eng::Vector2 Unit(eng::Vector2 v)
{
    const float length = v.Magnitude();
    return length < kShortest ? eng::Vector2 {} : v / length;
}

} // namespace

AutonomousAgent::AutonomousAgent(DotMap& world, int32_t seed)
    : m_map(world)
    , m_rand(seed)
{
}

void AutonomousAgent::FollowPath(std::vector<int32_t> route, bool loopPath)
{
    map = std::move(route);
    loop = loopPath;
    point = 0;
    speed = m_rand.RandomFloat(minTravelSpeed, maxTravelSpeed);
    offset = m_rand.RandomFloat(minOffset, maxOffset);
    // The look-ahead distance is twice the offset, so a zero offset would put the steering target
    // on the agent's own projection.
    if (offset == 0.0f) offset = 1.0f;
}

void AutonomousAgent::GetRandomDirection()
{
    if (currentZone == DotMap::noZone) return;
    speed = m_rand.RandomFloat(minIdleSpeed, maxIdleSpeed);
    const int32_t hex = m_map.RandomTraversableHex(currentZone, m_rand);
    if (hex == DotMap::noHex) return;
    destGoal = m_map.HexPosition(hex);
    direction = Unit(destGoal - position);
}

void AutonomousAgent::Frame(float dt)
{
    const int32_t last = static_cast<int32_t>(map.size()) - 1;
    if (!map.empty() && point < last) {
        // Rounds up so that no step exceeds kStep: a frame of 0.05 gives 1.5, hence two steps of
        // 0.025.
        const int32_t steps = std::max(1, static_cast<int32_t>(std::ceil(dt / kStep)));
        const float sub = dt / static_cast<float>(steps);
        for (int32_t i = 0; i < steps && point < last; ++i) {
            Follow(sub);
            position += direction * (speed * sub);
            if (point >= last) {
                ReachedEndOfPath(map[static_cast<size_t>(last)]);
                GetRandomDirection();
            }
        }
        return;
    }
    if (currentZone == DotMap::noZone) return;
    position += direction * (speed * dt);
    const eng::Vector2 toGoal = destGoal - position;
    // The negative dot product catches a goal that was overshot without ever coming within the
    // radius.
    if (toGoal.Magnitude() <= detectionRadius || eng::Vector2::Dot(toGoal, direction) < 0.0f) GetRandomDirection();
}

void AutonomousAgent::Follow(float dt)
{
    static_cast<void>(dt);
    const int32_t last = static_cast<int32_t>(map.size()) - 1;
    auto at = [&](int32_t i) { return m_map.HexPosition(map[static_cast<size_t>(std::clamp(i, 0, last))]); };
    const eng::Vector2 a = at(point);
    const eng::Vector2 b = at(point + 1);
    const eng::Vector2 ab = b - a;
    const float length2 = eng::Vector2::Dot(ab, ab);
    // Projects the agent onto the current segment; two hexes at one position have no length, so t
    // stays 0.
    const float t = length2 > 0.0f ? std::clamp(eng::Vector2::Dot(position - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const eng::Vector2 q = a + ab * t;
    if (eng::Vector2::Dot(q - b, q - b) < 1e-10f) ++point;

    // The carrot: twice the side offset ahead along the route, displaced sideways by the offset.
    eng::Vector2 carrot = q;
    eng::Vector2 along = Unit(b - a);
    float left = 2.0f * std::abs(offset);
    for (int32_t i = point; left > 0.0f; ++i) {
        if (i + 1 > last) {
            carrot += along * left;
            break;
        }
        const eng::Vector2 end = at(i + 1);
        const float segment = (end - carrot).Magnitude();
        if (segment < kShortest) continue;
        along = (end - carrot) / segment;
        if (segment >= left) {
            carrot += along * left;
            break;
        }
        carrot = end;
        left -= segment;
    }
    // Turns the heading a quarter to the side: heading (1, 0) with offset 5 shifts the target by
    // (0, -5).
    carrot += eng::Vector2 { along.y, -along.x } * offset;
    const eng::Vector2 desired = Unit(carrot - position);
    // Only a fifth of the difference is taken per step, which rounds off corners.
    direction = Unit(direction + (desired - direction) * 0.2f);
    if (eng::Vector2::Distance(position, q) > eng::Vector2::Distance(position, carrot)) ++point;
    point = std::clamp(point, 0, last);
}

} // namespace korvun::game
