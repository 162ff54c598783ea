/*
 * Turns a path position into a point on the straight segments between waypoints, then into a world
 * position for the follower.
 */
#include "game/view/DollyTrack.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace korvun::engine {

eng::Vector3 DollyTrack::PointAt(float position) const
{
    if (waypoints.empty()) return {};
    const float last = static_cast<float>(waypoints.size() - 1);
    // A non-finite position becomes 0 first, because clamp would let NaN through to the integer
    // cast below.
    const float p = std::clamp(std::isfinite(position) ? position : 0.0f, 0.0f, last);
    const size_t from = std::min(static_cast<size_t>(p), waypoints.size() - 1);
    const size_t to = std::min(from + 1, waypoints.size() - 1);
    // With three waypoints, position 1.25 gives from 1, to 2 and t 0.25; position 2 gives from and
    // to both 2 and t 0.
    const float t = p - static_cast<float>(from);
    return waypoints[from] + (waypoints[to] - waypoints[from]) * t;
}

void DollyTrack::SetPathPosition(float position)
{
    m_pathPosition = position;
    eng::Transform* moved = follower.Get();
    if (moved == nullptr || waypoints.empty()) return;
    moved->SetPosition(GetEntity().GetTransform().TransformPoint(PointAt(position)));
}

void DollyTrack::Reflect(eng::Fields& fields)
{
    fields.Add("waypoints", waypoints);
    fields.Add("follower", follower);
}

} // namespace korvun::engine
