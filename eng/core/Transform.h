#pragma once

#include "eng/core/Component.h"
#include "eng/core/Math.h"

#include <string_view>
#include <vector>

namespace eng {

class Scene;

/// Place and hierarchy of an entity; every entity has exactly one, created with it. A root transform's
/// siblings are the other roots of its scene.
class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform&) = delete; ///< Entity copies copy the local values; the hierarchy is theirs.
    Transform& operator=(const Transform&) = delete;

    Transform* Parent() const { return m_parent; }
    /// Moves this entity under a parent (null: to the root of its scene) as its last child. With
    /// world_position_stays the world position, rotation and scale are kept, else the local ones. A parent in
    /// another scene takes the entity into that scene. Parenting under itself or its own descendant throws.
    void SetParent(Transform* parent, bool world_position_stays = true);
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const; ///< True for itself too.

    size_t ChildCount() const { return m_children.size(); }
    Transform& GetChild(size_t index) const;
    const std::vector<Transform*>& Children() const { return m_children; }
    /// A descendant by a path of child names ("Panel/Title"); null when none matches.
    Transform* Find(std::string_view path) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index); ///< Clamped to the sibling list.
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Vector3 LocalPosition() const { return m_local_position; }
    void SetLocalPosition(Vector3 position)
    {
        m_local_position = position;
        Moved();
    }
    Quaternion LocalRotation() const { return m_local_rotation; }
    void SetLocalRotation(Quaternion rotation)
    {
        m_local_rotation = rotation;
        Moved();
    }
    Vector3 LocalEulerAngles() const { return m_local_rotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return m_local_scale; }
    void SetLocalScale(Vector3 scale)
    {
        m_local_scale = scale;
        Moved();
    }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    /// World scale as the product of the local scales up the hierarchy (exact without rotated skew).
    Vector3 LossyScale() const;

    /// Kept between changes: worked out again only after this transform or an ancestor moved.
    const Matrix4x4& LocalToWorldMatrix() const;
    const Matrix4x4& WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const; ///< Rotation only.
    Vector3 InverseTransformDirection(Vector3 direction) const; ///< Rotation only.

private:
    friend class Entity;
    friend class Scene;
    friend class Engine;

    std::vector<Transform*>& Siblings() const;
    /// The local place changed: the kept world matrices of this transform and its hierarchy go stale.
    void Moved();
    void MarkStale();

    // What each frame reads of every transform first, so the draw list and queries touch few cache lines. A
    // stale transform has only stale descendants (a world matrix is worked out from its parent's), so marking a
    // hierarchy stops at the first transform already stale.
    mutable Matrix4x4 m_world;
    Transform* m_parent = nullptr;
    mutable bool m_world_stale = true;
    mutable bool m_inverse_stale = true;
    std::vector<Transform*> m_children;
    Vector3 m_local_position;
    Quaternion m_local_rotation;
    Vector3 m_local_scale = Vector3::One();
    mutable Matrix4x4 m_world_inverse;
};

} // namespace eng
