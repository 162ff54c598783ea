/*
 * Builds and applies rotations for aiming and orbiting a transform. LookAt takes its direction
 * from the transform's position and leaves the turning to LookRotation; RotateAround works on its
 * own, from an axis and an angle.
 */
#include "game/view/CameraAim.h"

#include "eng/core/Transform.h"

#include <cmath>

namespace korvun::engine {

eng::Quaternion LookRotation(eng::Vector3 forward, eng::Vector3 up)
{
    const eng::Vector3 f = forward.Normalized();
    const eng::Vector3 r = eng::Vector3::Cross(up, f).Normalized();
    const eng::Vector3 u = eng::Vector3::Cross(f, r);
    const float trace = r.x + u.y + f.z;
    eng::Quaternion q;
    // Each branch divides by four times a component that is not near 0. Looking along +z gives
    // trace 3, s = 4 and (0, 0, 0, 1); looking along -z gives trace -1, takes the y branch and
    // yields (0, 1, 0, 0).
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = { (u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s };
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = { 0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s };
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = { (u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s };
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = { (f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s };
    }
    return eng::Quaternion::Normalize(q);
}

void LookAt(eng::Transform& transform, eng::Vector3 target)
{
    const eng::Vector3 forward = target - transform.Position();
    if (forward.Magnitude() <= 0.0f) return;
    transform.SetRotation(LookRotation(forward, { 0.0f, 1.0f, 0.0f }));
}

void RotateAround(eng::Transform& transform, eng::Vector3 point, eng::Vector3 axis, float degrees)
{
    if (axis.Magnitude() <= 0.0f) return;
    const eng::Quaternion turn = eng::Quaternion::AngleAxis(degrees, axis.Normalized());
    // The offset from the point is turned, and the same turn goes before the old rotation, so it
    // acts about world axes.
    transform.SetPosition(point + turn * (transform.Position() - point));
    transform.SetRotation(turn * transform.Rotation());
}

} // namespace korvun::engine
