/*
 * Drops a map object and its mesh groups onto the ground with rays along +z, and switches the
 * groups between plain and upgraded sets. The position overloads of TryPlaceAt build a ray and
 * pass it on to the last one. That one moves and tilts the object first and only then reads where
 * each group stands, so the groups are fitted from the object's new place. Smaller z lies before
 * the ground, which is why ray origins are shifted towards negative z.
 */
#include "game/view/TerrainObject.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Layers.h"
#include "eng/physics/Physics.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/Ray.h"

#include <array>
#include <cmath>

namespace korvun::engine {

namespace {

constexpr eng::Vector3 kAlongMap { 0.0f, 0.0f, 1.0f };
// Two pi divided by three, 120 degrees in radians.
constexpr float kThirdOfTurn = 2.0943952f;

uint32_t GroundMask()
{
    return eng::Layers::MaskOf(eng::Layers::NameToLayer("Default"));
}

/// The rotation whose forward (+z) axis is `forward` and whose up axis leans towards `up`.
eng::Quaternion LookRotation(eng::Vector3 forward, eng::Vector3 up)
{
    const eng::Vector3 f = forward.Normalized();
    eng::Vector3 r = eng::Vector3::Cross(up, f);
    // When `up` is parallel to the forward axis their cross product vanishes, so z stands in for
    // it. Forward and up both (0, 1, 0) give a right axis of (-1, 0, 0).
    if (r.Magnitude() < 1e-6f) r = eng::Vector3::Cross({ 0.0f, 0.0f, 1.0f }, f);
    r = r.Normalized();
    const eng::Vector3 u = eng::Vector3::Cross(f, r);
    // The columns right, up, forward as a rotation matrix, turned into a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    eng::Quaternion q;
    const float trace = m00 + m11 + m22;
    // Each branch divides by a term built from a large part of the diagonal, which keeps `s` away
    // from zero. The identity has trace 3, so s is 4 and w is 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = { (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s };
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = { 0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s };
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = { (m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s };
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = { (m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s };
    }
    return eng::Quaternion::Normalize(q);
}

/// The ground's normal around a point from three rays a third of a turn apart, or none when one misses.
std::optional<eng::Vector3> SlopeAround(eng::Vector3 at, uint32_t mask)
{
    std::array<eng::Vector3, 3> samples;
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * kThirdOfTurn;
        // The three points lie at offsets of about (0, 0.2), (0.17, -0.1) and (-0.17, -0.1).
        // Starting 5 units early keeps ground slightly nearer than the point ahead of the ray.
        const eng::Vector3 origin { at.x + std::sin(a) * TerrainObject::kSampleRadius,
            at.y + std::cos(a) * TerrainObject::kSampleRadius, at.z - TerrainObject::kSampleLift };
        const std::optional<eng::RaycastHit> hit
            = eng::Physics::Raycast(eng::Ray(origin, kAlongMap), TerrainObject::kRayLength, mask);
        if (!hit) return std::nullopt;
        samples[static_cast<size_t>(i)] = hit->point;
    }
    // The order of the factors sets the side: on flat ground the result points along -z, back
    // towards the ray origins. It is not of unit length; LookRotation normalizes it.
    return eng::Vector3::Cross(samples[1] - samples[0], samples[2] - samples[0]);
}

// If one of the three rays misses, the rotation stays as it was.
void Tilt(eng::Transform& transform, eng::Vector3 at, uint32_t mask)
{
    if (std::optional<eng::Vector3> normal = SlopeAround(at, mask))
        transform.SetRotation(LookRotation(*normal, { 0.0f, 1.0f, 0.0f }));
}

} // namespace

void TerrainObject::Reflect(eng::Fields& f)
{
    f.Add("meshGroups", meshGroups);
    f.Add("toDisableOnUpgrade", toDisableOnUpgrade);
    f.Add("toEnableOnUpgrade", toEnableOnUpgrade);
    f.Add("upgraded", upgraded);
    f.Add("allowHeightAdjust", allowHeightAdjust);
}

// The later loops win for an entity that is also in meshGroups: shown while upgraded, the plain
// parts go off and the upgrade parts on. Hiding turns off all three lists.
void TerrainObject::DisplayMeshes(bool active)
{
    for (const auto& group : meshGroups)
        if (eng::Entity* shown = group.Get()) shown->SetActive(active);
    for (const auto& plain : toDisableOnUpgrade)
        if (eng::Entity* shown = plain.Get()) shown->SetActive(active && !upgraded);
    for (const auto& upgrade : toEnableOnUpgrade)
        if (eng::Entity* shown = upgrade.Get()) shown->SetActive(active && upgraded);
}

const std::vector<eng::Handle<eng::MeshRenderer>>& TerrainObject::meshDrawers()
{
    // The optional tells "not collected yet" from "collected, but empty". Children added after the
    // first call are not picked up, and a list given to SetMeshDrawers takes the place of the
    // search.
    if (!m_meshDrawers) {
        m_meshDrawers.emplace();
        for (eng::Transform* child : GetEntity().GetTransform().Children())
            for (eng::MeshRenderer* drawer : child->GetEntity().GetAllInChildren<eng::MeshRenderer>(true))
                m_meshDrawers->emplace_back(*drawer);
    }
    return *m_meshDrawers;
}

eng::Entity* TerrainObject::TryPlaceAt(eng::Vector2 position, bool allowNoZone, bool useNormals)
{
    // The ray starts at z -5, so ground is found only from there on.
    return TryPlaceAt(eng::Vector3 { position.x, position.y, -kSampleLift }, allowNoZone, useNormals);
}

eng::Entity* TerrainObject::TryPlaceAt(eng::Vector3 position, bool allowNoZone, bool useNormals)
{
    return TryPlaceAt(eng::Ray(position, kAlongMap), allowNoZone, useNormals);
}

eng::Entity* TerrainObject::TryPlaceAt(const eng::Ray& ray, bool allowNoZone, bool useNormals)
{
    static_cast<void>(allowNoZone);
    if (!allowHeightAdjust) return nullptr;
    const uint32_t ground = GroundMask();
    const std::optional<eng::RaycastHit> hit = eng::Physics::Raycast(ray, kRayLength, ground);
    // Nothing has moved yet at this point, so a miss leaves the object in place. Null can thus
    // mean a miss or that height adjustment is off.
    if (!hit) return nullptr;
    eng::Entity* hitObject = hit->entity;
    eng::Transform& own = GetEntity().GetTransform();
    own.SetPosition(hit->point);
    // The object's own tilt samples whatever rays normally hit; each group samples the ground alone.
    if (useNormals) Tilt(own, own.Position(), eng::Layers::kAllLayers);
    for (const auto& entry : meshGroups) {
        eng::Entity* group = entry.Get();
        if (group == nullptr) continue;
        eng::Transform& place = group->GetTransform();
        const eng::Vector3 at = place.Position();
        // Each group casts from its own x and y but from the main ray's starting z.
        const std::optional<eng::RaycastHit> below
            = eng::Physics::Raycast(eng::Ray({ at.x, at.y, ray.origin.z }, kAlongMap), kRayLength, ground);
        // A group with no ground under it keeps its place and rotation.
        if (!below) continue;
        if (useNormals) Tilt(place, place.Position(), ground);
        const eng::Vector3 now = place.Position();
        // Only the height changes: a group at (3, 4, 0) over ground at z 7.5 ends at (3, 4, 7.5).
        place.SetPosition({ now.x, now.y, below->point.z });
    }
    return hitObject;
}

} // namespace korvun::engine
