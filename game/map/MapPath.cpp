/*
 * Moves things along a polyline without keeping any state of its own. The caller holds the path
 * index, direction and heading and passes the same ones back each frame, because every call
 * continues from them and updates them.
 */
#include "game/map/MapPath.h"

#include "foundation/core/Utils.h"

#include "eng/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

eng::Vector2 PathWalk::Advance(
    const std::vector<eng::Vector2>& path, size_t& point, eng::Vector2 at, float travel, eng::Vector2& direction)
{
    // One call can pass several points. On the path (0,0), (3,0), (3,4), a travel of 5 from the
    // start uses 3 to reach the second point and ends at (3,2), with `point` 1 and direction
    // (0,1).
    while (point + 1 < path.size()) {
        const eng::Vector2 next = path[point + 1];
        const float left = eng::Vector2::Distance(at, next);
        // A point reached exactly counts as passed, so with a travel of 0 or more the division
        // below never meets a zero distance.
        if (left > travel) {
            direction = (next - at) / left;
            return at + direction * travel;
        }
        at = next;
        travel -= left;
        ++point;
    }
    // Past the last point the rest of the travel is dropped and `direction` keeps its last value.
    return at;
}

bool PathWalk::Fly(eng::Transform& transform, const std::vector<eng::Vector2>& path, size_t& point,
    eng::Vector2& direction, float& heading, const AgentProperties& agent, float dt)
{
    const eng::Vector3 at = transform.LocalPosition();
    const eng::Vector2 to = Advance(path, point, { at.x, at.y }, dt * agent.travelSpeed, direction);
    transform.SetLocalPosition({ to.x, to.y, at.z });
    heading = TurnToward(heading, korvun::Utils::SetFacing(direction, agent.startingAngle), agent.rotationSpeed * dt);
    transform.SetLocalEulerAngles({ 0.0f, 0.0f, heading });
    return !Finished(path, point);
}

float PathWalk::TurnToward(float heading, float wanted, float most)
{
    // From 350 to 10 the difference is -340, which becomes 20, so the turn goes forward through
    // 360. With `most` at 5 the answer is 355. Headings are not wrapped and may grow beyond 360.
    float d = std::fmod(wanted - heading, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    // An exact half turn always comes out as +180, so its sense does not depend on the sign of the
    // difference.
    if (d <= -180.0f) d += 360.0f;
    return heading + std::clamp(d, -most, most);
}

eng::Vector2 PathWalk::UnitToward(eng::Vector2 from, eng::Vector2 to)
{
    const eng::Vector2 d = to - from;
    const float length = d.Magnitude();
    // Nearly equal points give zero instead of a division by a vanishing length.
    return length < 0.00001f ? eng::Vector2 { 0.0f, 0.0f } : d / length;
}

} // namespace korvun::game
