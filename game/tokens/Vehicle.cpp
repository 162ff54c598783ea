/*
 * Steers a vehicle along a list of points and places its shadow. Follow finds the nearest point on
 * the current segment, aims at a spot further along and to the right of the path, and turns
 * direction towards it; it changes direction and pathIndex but doesn't move the vehicle. Positions
 * are handled in the x-y plane, and the writers keep the z already set.
 */
#include "game/tokens/Vehicle.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace korvun::game {

using korvun::engine::Log;

namespace {

constexpr float kLookAhead = 5.0f;
constexpr float kRightOffset = 2.5f;

// Returns zero for a vector too short to normalise, so callers never divide by a length near zero.
eng::Vector2 UnitOrZero(eng::Vector2 v)
{
    const float length = v.Magnitude();
    return length <= 0.00001f ? eng::Vector2 {} : v / length;
}

/// The point of segment a-b nearest to p.
eng::Vector2 NearestOnSegment(eng::Vector2 a, eng::Vector2 b, eng::Vector2 p)
{
    const eng::Vector2 ab = b - a;
    const float length2 = eng::Vector2::Dot(ab, ab);
    // Coinciding end points would divide by zero below.
    if (length2 <= 0.0f) return a;
    // t is how far along the segment p projects. With a (0, 0), b (10, 0) and p (3, 4), t is 30 /
    // 100 = 0.3 and the result is (3, 0).
    const float t = eng::Vector2::Dot(p - a, ab) / length2;
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return a + ab * t;
}

float SqrDistance(eng::Vector2 a, eng::Vector2 b)
{
    const eng::Vector2 d = a - b;
    return eng::Vector2::Dot(d, d);
}

} // namespace

void Vehicle::Reflect(eng::Fields& f)
{
    f.Add("mapWidth", mapWidth);
    f.Add("mapHeight", mapHeight);
    f.Add("speed", speed);
    f.Add("rotationSpeed", rotationSpeed);
    f.Add("steeringStrength", steeringStrength);
    f.Add("shadowDistance", shadowDistance);
    f.Add("loopPath", loopPath);
    f.Add("lightPosition", lightPosition);
}

eng::Vector2 Vehicle::planarPosition() const
{
    const eng::Vector3 p = GetEntity().GetTransform().Position();
    return { p.x, p.y };
}

void Vehicle::SetPlanarPosition(eng::Vector2 position)
{
    eng::Transform& transform = GetEntity().GetTransform();
    const eng::Vector3 p = transform.Position();
    transform.SetPosition({ position.x, position.y, p.z });
}

// With three points the index goes 0, 1, 2, then back to 0 on a looped path or stays at 2
// otherwise.
void Vehicle::AdvancePathIndex()
{
    const int32_t last = static_cast<int32_t>(path.size()) - 1;
    if (pathIndex < last)
        ++pathIndex;
    else if (loopPath)
        pathIndex = 0;
}

void Vehicle::Follow(float dt)
{
    static_cast<void>(dt); // the look-ahead is in map units, not in time
    if (path.empty() || pathIndex < 0 || pathIndex >= static_cast<int32_t>(path.size())) {
        Log::Exception(std::runtime_error("Vehicle path follow error"),
            "Vehicle follow path index outside bounds of path: path size {0}, path index {1}", path.size(), pathIndex);
        return;
    }
    const size_t count = path.size();
    const size_t i = static_cast<size_t>(pathIndex);
    const eng::Vector2 a = path[i];
    const eng::Vector2 b = path[(i + 1) % count];
    const eng::Vector2 p = planarPosition();
    const eng::Vector2 nearest = NearestOnSegment(a, b, p);
    // The segment's end has been reached, within 0.00001 units. Only pathIndex changes; i, a and b
    // keep describing the old segment for the rest of the call.
    if (SqrDistance(nearest, b) < 1e-10f) AdvancePathIndex();

    // Walk the look-ahead distance along the path from the nearest point; past the path's end the last
    // segment is extended.
    float remaining = kLookAhead;
    eng::Vector2 from = nearest;
    size_t next = (i + 1) % count;
    eng::Vector2 segmentDirection = UnitOrZero(b - a);
    eng::Vector2 target = from + segmentDirection * remaining;
    // The step limit ends the walk on a looped path whose points all coincide, where remaining
    // would never shrink.
    for (size_t walked = 0; walked <= count; ++walked) {
        const eng::Vector2 to = path[next];
        const float length = eng::Vector2::Distance(from, to);
        // Repeated points give no direction of their own, so the last usable one is kept.
        if (length > 0.00001f) segmentDirection = UnitOrZero(to - from);
        if (remaining <= length) {
            target = from + segmentDirection * remaining;
            break;
        }
        if (!loopPath && next == count - 1) {
            // On an open path from (0, 0) to (10, 0) with the nearest point at (8, 0), 2 of the 5
            // units are used up and the target becomes (13, 0).
            target = to + segmentDirection * (remaining - length);
            break;
        }
        remaining -= length;
        from = to;
        next = (next + 1) % count;
        target = from + segmentDirection * remaining;
    }
    // (y, -x) is the direction turned a quarter to the right with y up: heading (1, 0) moves the
    // target by (0, -2.5).
    target = target + eng::Vector2 { segmentDirection.y, -segmentDirection.x } * kRightOffset;

    const eng::Vector2 desired = UnitOrZero(target - p);
    // A strength of 0 keeps the heading and 1 takes the desired one at once. The blend is shorter
    // than a unit vector, hence the normalising: (1, 0) towards (0, 1) at 0.5 gives (0.5, 0.5),
    // then about (0.71, 0.71).
    direction = UnitOrZero(direction + (desired - direction) * std::clamp(steeringStrength, 0.0f, 1.0f));
    // Moves on early when the target is closer than the path itself. On the segment (0, 0) to (10,
    // 0), a vehicle at (2, -10) is 100 squared units from the path but 81.25 from the target (7,
    // -2.5).
    if (SqrDistance(p, target) < SqrDistance(p, nearest)) AdvancePathIndex();
}

void Vehicle::UpdateShadow(eng::Vector2 lightPos)
{
    eng::Transform* shadow = GetEntity().GetTransform().Find("Shadow");
    if (shadow == nullptr) return;
    const eng::Vector2 p = planarPosition();
    // The shadow falls on the side away from the light: light (0, 0), vehicle (10, 0) and distance
    // 2 put it at (12, 0). A light right at the vehicle gives a zero direction, leaving the shadow
    // directly beneath.
    const eng::Vector2 d = UnitOrZero(p - lightPos);
    const eng::Vector2 at = p + d * shadowDistance;
    shadow->SetPosition({ at.x, at.y, shadow->Position().z });
}

} // namespace korvun::game
