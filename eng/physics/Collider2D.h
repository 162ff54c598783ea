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
    /// Of the shape from the entity's origin, local units.
    Vector2 Offset() const { return m_offset; }
    void SetOffset(Vector2 offset);

    /// Whether the world point (x, y; depth ignored) lies inside the shape (edges count as inside).
    bool OverlapPoint(Vector2 world_point) const;
    /// Takes part in queries: enabled and on an entity active in its hierarchy.
    bool IsActive() const;

    /// Where in the world OverlapPoint can answer true: nowhere (a shape without inside), within a rectangle
    /// (a little larger than the shape, for rounding), or anywhere (a hierarchy that shows the shape edge-on).
    enum class Reach { Nowhere, Within, Anywhere };
    Reach WorldReach(Rect& within) const;

    void Reflect(Fields& fields) override;

protected:
    virtual bool ContainsLocal(Vector2 local_point) const = 0;
    /// The smallest local rectangle around the shape, before the offset; false when no point is inside it.
    virtual bool LocalBounds(Vector2& lo, Vector2& hi) const = 0;
    /// The shape's fields changed: the physics bounds are worked out again.
    void ShapeChanged() { NoteChanged(); }

private:
    Vector2 m_offset;
};

class BoxCollider2D final : public Collider2D {
    ENG_COMPONENT(BoxCollider2D)

    Vector2 Size() const { return m_size; }
    void SetSize(Vector2 size);

    void Reflect(Fields& fields) override;

protected:
    bool ContainsLocal(Vector2 local_point) const override;
    bool LocalBounds(Vector2& lo, Vector2& hi) const override;

private:
    Vector2 m_size { 1.0f, 1.0f };
};

class CircleCollider2D final : public Collider2D {
    ENG_COMPONENT(CircleCollider2D)

    float Radius() const { return m_radius; }
    void SetRadius(float radius);

    void Reflect(Fields& fields) override;

protected:
    bool ContainsLocal(Vector2 local_point) const override;
    bool LocalBounds(Vector2& lo, Vector2& hi) const override;

private:
    float m_radius = 0.5f;
};

/// One or more closed paths; a point inside an odd number of them is inside (later paths cut holes).
class PolygonCollider2D final : public Collider2D {
    ENG_COMPONENT(PolygonCollider2D)

    const std::vector<std::vector<Vector2>>& Paths() const { return m_paths; }
    int PathCount() const { return static_cast<int>(m_paths.size()); }
    void SetPath(int index, std::vector<Vector2> points);
    /// The first path (empty when there is none).
    const std::vector<Vector2>& Points() const;
    void SetPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }

    void Reflect(Fields& fields) override;

protected:
    bool ContainsLocal(Vector2 local_point) const override;
    bool LocalBounds(Vector2& lo, Vector2& hi) const override;

private:
    std::vector<std::vector<Vector2>> m_paths { std::vector<Vector2> {} };
};

} // namespace eng
