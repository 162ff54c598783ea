#pragma once

#include "eng/core/Component.h"
#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"

#include <vector>

namespace eng {

/// A 2D shape on an entity, in the entity's local x-y plane, for point overlap tests. Points are tested in the
/// entity's local space, so position, rotation and scale of the hierarchy all apply.
class Collider2D : public Component {
public:
    bool enabled = true;
    Vector2 offset; ///< Of the shape from the entity's origin, local units.

    /// Whether the world point (x, y; depth ignored) lies inside the shape (edges count as inside).
    bool OverlapPoint(Vector2 world_point) const;
    /// Takes part in queries: enabled and on an entity active in its hierarchy.
    bool IsActive() const;

    void Reflect(Fields& fields) override;

protected:
    virtual bool ContainsLocal(Vector2 local_point) const = 0;
};

class BoxCollider2D final : public Collider2D {
    ENG_COMPONENT(BoxCollider2D)

    Vector2 size { 1.0f, 1.0f };

    void Reflect(Fields& fields) override;

protected:
    bool ContainsLocal(Vector2 local_point) const override;
};

class CircleCollider2D final : public Collider2D {
    ENG_COMPONENT(CircleCollider2D)

    float radius = 0.5f;

    void Reflect(Fields& fields) override;

protected:
    bool ContainsLocal(Vector2 local_point) const override;
};

/// One or more closed paths; a point inside an odd number of them is inside (later paths cut holes).
class PolygonCollider2D final : public Collider2D {
    ENG_COMPONENT(PolygonCollider2D)

    std::vector<std::vector<Vector2>> paths { std::vector<Vector2> {} };

    int PathCount() const { return static_cast<int>(paths.size()); }
    void SetPath(int index, std::vector<Vector2> points);
    /// The first path (empty when there is none).
    const std::vector<Vector2>& Points() const;
    void SetPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }

    void Reflect(Fields& fields) override;

protected:
    bool ContainsLocal(Vector2 local_point) const override;
};

} // namespace eng
