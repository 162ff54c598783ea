/*
 * Moves a test dot over the map a frame at a time. Walk tries a step towards the goal, casts a ray
 * along z to find the ground there, and takes the step back if that ground is not the dot's own
 * zone.
 */
#include "game/debug/RebelDot3D.h"

#include "game/world/ZoneController.h"

#include "foundation/core/Rand.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/physics/Physics.h"
#include "eng/render/Ray.h"

#include <cmath>

namespace korvun::experimental {

namespace {

/// Moves at most `step` from `from` towards `to` (a negative step moves away).
eng::Vector3 MoveTowards(eng::Vector3 from, eng::Vector3 to, float step)
{
    const eng::Vector3 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
    // A negative step passes this test only at zero length, where there is no direction to back
    // away in, so the point stays put instead of dividing by zero.
    if (length <= step || length == 0.0f) return step >= 0.0f ? to : from;
    return from + along * (step / length);
}

} // namespace

void RebelDot3D::OnCreated()
{
    eng::Transform& transform = GetEntity().GetTransform();
    transform.SetLocalScale(transform.LocalScale() * korvun::engine::Rand::Default().RandomFloat(0.4f, 1.3f));
}

void RebelDot3D::OnFrame()
{
    Walk(GetEntity().GetScene().GetEngine().GetTime().delta);
}

void RebelDot3D::Walk(float dt)
{
    eng::Transform& transform = GetEntity().GetTransform();
    const eng::Vector3 target { goal.x, goal.y, 0.0f };
    eng::Vector3 position = MoveTowards(transform.Position(), target, kSpeed * dt);
    const eng::Vector3 alongMap { 0.0f, 0.0f, 1.0f };
    const std::optional<eng::RaycastHit> ground
        = eng::Physics::Raycast(eng::Ray(position - alongMap * kRayLead, alongMap));
    if (ground) {
        const korvun::game::ZoneController* owner
            = ground->entity != nullptr ? ground->entity->GetInParents<korvun::game::ZoneController>() : nullptr;
        // Takes back the step just made: at dt 0.02 that is 0.01 forward and 0.01 back. A step
        // that reached the goal exactly is not undone.
        if (owner == nullptr || owner != zone.Get()) position = MoveTowards(position, target, -kSpeed * dt);
        // Puts the centre half the dot's z scale before the surface hit, replacing the z that the
        // step towards the target's 0 had changed.
        position.z = ground->point.z - transform.LocalScale().z / 2.0f;
    } else {
        position = MoveTowards(position, target, -kSpeed * dt);
    }
    transform.SetPosition(position);
}

void RebelDot3D::Reflect(eng::Fields& f)
{
    TerrainObject::Reflect(f);
    f.Add("zone", zone);
    f.Add("goal", goal);
}

} // namespace korvun::experimental
