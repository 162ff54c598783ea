#pragma once

#include "eng/core/Component.h"
#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"

#include <memory>
#include <optional>

namespace eng {

class Mesh;
struct Ray;

/// Where a ray met a collider, in the entity's local space: the ray parameter and the surface normal.
struct LocalHit {
    float t = 0.0f;
    Vector3 normal;
};

/// A 3D shape on an entity for ray casts, tested in the entity's local space (the hierarchy's position,
/// rotation and scale apply).
class Collider : public Component {
public:
    bool enabled = true;

    bool IsActive() const;
    /// The first hit of the ray at or after its origin, in world space. Rays starting inside a box miss it.
    std::optional<LocalHit> Raycast(
        const Ray& world_ray, float max_distance, Vector3& world_point, Vector3& world_normal) const;

    void Reflect(Fields& fields) override;

protected:
    /// The smallest t >= 0 where origin + direction * t (local, direction not of unit length) meets the shape.
    virtual std::optional<LocalHit> IntersectLocal(Vector3 origin, Vector3 direction) const = 0;
};

class BoxCollider final : public Collider {
    ENG_COMPONENT(BoxCollider)

    Vector3 center;
    Vector3 size { 1.0f, 1.0f, 1.0f };

    void Reflect(Fields& fields) override;

protected:
    std::optional<LocalHit> IntersectLocal(Vector3 origin, Vector3 direction) const override;
};

/// Triangles of a mesh, hit from either side; without its own mesh it uses the MeshFilter's on its entity.
class MeshCollider final : public Collider {
    ENG_COMPONENT(MeshCollider)

    std::shared_ptr<const Mesh> sharedMesh;

    void Reflect(Fields& fields) override;

protected:
    std::optional<LocalHit> IntersectLocal(Vector3 origin, Vector3 direction) const override;
};

} // namespace eng
