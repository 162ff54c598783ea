#pragma once

#include "eng/core/Math.h"

namespace eng {
class Transform;
}

namespace korvun::engine {

/// The rotation that looks along `forward` with `up` as near up as it allows (cameras look along +z).
eng::Quaternion LookRotation(eng::Vector3 forward, eng::Vector3 up);
/// Turns the transform to look at a world point, world up (0, 1, 0); nothing when it stands on the point.
void LookAt(eng::Transform& transform, eng::Vector3 target);
/// Moves and turns the transform about a world point and axis by that many degrees.
void RotateAround(eng::Transform& transform, eng::Vector3 point, eng::Vector3 axis, float degrees);

} // namespace korvun::engine
