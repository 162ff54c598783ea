/*
 * Finds where world-space rays hit box and mesh shapes. Raycast carries the ray into the
 * collider's local space, lets IntersectLocal of the shape find the hit there, then works out the
 * world point and normal. The shapes must measure t in lengths of the direction they are given,
 * since Raycast compares it with a world distance. Each Reflect names the fields of its class,
 * with the shared ones first.
 */
#include "eng/physics/Collider.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/render/Mesh.h"
#include "eng/render/MeshFilter.h"
#include "eng/render/Ray.h"

#include <cmath>
#include <limits>

namespace eng {

// Raycast does not ask this itself, so a caller that wants inactive colliders ignored has to check
// it.
bool Collider::IsActive() const
{
    return enabled && GetEntity().ActiveInHierarchy() && !IsDestroyPending();
}

std::optional<LocalHit> Collider::Raycast(
    const Ray& world_ray, float max_distance, Vector3& world_point, Vector3& world_normal) const
{
    Matrix4x4 to_local = GetTransform().WorldToLocalMatrix();
    Vector3 origin = to_local.MultiplyPoint3x4(world_ray.origin);
    // The direction must not be normalized here. With a scale of 2 and a surface 10 units away,
    // the local distance is 5 and the local direction is 0.5 long, so t is still 10.
    Vector3 direction = to_local.MultiplyVector(world_ray.direction);
    std::optional<LocalHit> hit = IntersectLocal(origin, direction);
    // An affine map keeps the ray parameter, and the world direction has unit length: t is the distance.
    if (!hit || hit->t > max_distance) return std::nullopt;
    // Both outputs are written only on a hit; after a miss they hold whatever the caller put
    // there.
    world_point = world_ray.GetPoint(hit->t);
    // Normals go through the inverse transpose so that scaled shapes keep perpendicular normals.
    Vector3 n = hit->normal;
    world_normal = Vector3 { to_local.Get(0, 0) * n.x + to_local.Get(1, 0) * n.y + to_local.Get(2, 0) * n.z,
        to_local.Get(0, 1) * n.x + to_local.Get(1, 1) * n.y + to_local.Get(2, 1) * n.z,
        to_local.Get(0, 2) * n.x + to_local.Get(1, 2) * n.y + to_local.Get(2, 2) * n.z }
                       .Normalized();
    return hit;
}

std::optional<LocalHit> BoxCollider::IntersectLocal(Vector3 origin, Vector3 direction) const
{
    float o[3] = { origin.x, origin.y, origin.z };
    float d[3] = { direction.x, direction.y, direction.z };
    // Taking the absolute size keeps lo at or below hi, so a negative size gives the same box as a
    // positive one.
    float lo[3] = { center.x - std::abs(size.x) * 0.5f, center.y - std::abs(size.y) * 0.5f,
        center.z - std::abs(size.z) * 0.5f };
    float hi[3] = { center.x + std::abs(size.x) * 0.5f, center.y + std::abs(size.y) * 0.5f,
        center.z + std::abs(size.z) * 0.5f };
    // Each axis limits t to the stretch between two opposite faces, and the ray hits where all
    // stretches overlap. For a unit box at the origin and a ray from (0, 0, -5) along +z, x and y
    // set no limit and z gives 4.5 to 5.5, so t is 4.5 and the normal (0, 0, -1).
    float t_enter = -std::numeric_limits<float>::infinity();
    float t_exit = std::numeric_limits<float>::infinity();
    int enter_axis = -1;
    float enter_sign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-12f) {
            // A ray parallel to these faces is either between them for its whole length or never,
            // and dividing by its direction would fail.
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        float sign = -1.0f; // entering through the low face
        if (t0 > t1) std::swap(t0, t1), sign = 1.0f;
        if (t0 > t_enter) t_enter = t0, enter_axis = axis, enter_sign = sign;
        t_exit = std::min(t_exit, t1);
        if (t_enter > t_exit) return std::nullopt;
    }
    // The entry lies behind the origin when the box is behind the ray or the ray starts inside it;
    // neither counts as a hit.
    if (enter_axis < 0 || t_enter < 0.0f) return std::nullopt;
    LocalHit hit;
    hit.t = t_enter;
    float n[3] = { 0.0f, 0.0f, 0.0f };
    n[enter_axis] = enter_sign;
    hit.normal = { n[0], n[1], n[2] };
    return hit;
}

std::optional<LocalHit> MeshCollider::IntersectLocal(Vector3 origin, Vector3 direction) const
{
    std::shared_ptr<const Mesh> mesh = sharedMesh;
    // A mesh set on the collider wins; the entity's MeshFilter is only asked when there is none.
    if (!mesh)
        if (MeshFilter* filter = GetEntity().Get<MeshFilter>()) mesh = filter->Current();
    if (!mesh) return std::nullopt;
    const std::vector<Vector3>& vertices = mesh->Vertices();
    std::optional<LocalHit> nearest;
    for (int submesh = 0; submesh < mesh->SubMeshCount(); ++submesh) {
        const std::vector<int32_t>& triangles = mesh->Triangles(submesh);
        // Adding to i rather than subtracting from the unsigned size keeps an empty list from
        // wrapping around, and leftover indices that form no full triangle are skipped.
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            size_t ia = static_cast<size_t>(triangles[i]);
            size_t ib = static_cast<size_t>(triangles[i + 1]);
            size_t ic = static_cast<size_t>(triangles[i + 2]);
            // A negative index turned into a huge value in the cast, so this test catches it too.
            if (ia >= vertices.size() || ib >= vertices.size() || ic >= vertices.size()) continue;
            Vector3 a = vertices[ia];
            Vector3 edge1 = vertices[ib] - a;
            Vector3 edge2 = vertices[ic] - a;
            // Moeller-Trumbore, both faces.
            Vector3 p = Vector3::Cross(direction, edge2);
            float det = Vector3::Dot(edge1, p);
            // Near zero the ray runs along the triangle's plane or the triangle has no area.
            if (std::abs(det) < 1e-12f) continue;
            float inverse = 1.0f / det;
            Vector3 s = origin - a;
            float u = Vector3::Dot(s, p) * inverse;
            if (u < 0.0f || u > 1.0f) continue;
            Vector3 q = Vector3::Cross(s, edge1);
            float v = Vector3::Dot(direction, q) * inverse;
            // The hit is a + u * edge1 + v * edge2. With u = 0.75 and v = 0.5 each is in range,
            // but their sum of 1.25 lies beyond the third edge.
            if (v < 0.0f || u + v > 1.0f) continue;
            float t = Vector3::Dot(edge2, q) * inverse;
            // On equal distances the earlier triangle stays.
            if (t < 0.0f || (nearest && t >= nearest->t)) continue;
            Vector3 normal = Vector3::Cross(edge1, edge2).Normalized();
            if (Vector3::Dot(normal, direction) > 0.0f) normal = -normal; // face the ray
            nearest = LocalHit { t, normal };
        }
    }
    return nearest;
}

void Collider::Reflect(Fields& fields)
{
    fields.Add("enabled", enabled);
}

void BoxCollider::Reflect(Fields& fields)
{
    Collider::Reflect(fields);
    fields.Add("center", center);
    fields.Add("size", size);
}

void MeshCollider::Reflect(Fields& fields)
{
    Collider::Reflect(fields);
    // A mesh borrowed from the MeshFilter is never stored in sharedMesh, so it does not show up
    // here.
    fields.Add("sharedMesh", sharedMesh);
}

} // namespace eng
