/*
 * Keeps the transform tree and converts between local and world space. Local values and parent
 * links are the source; world matrices are caches rebuilt on demand. A change marks the transform
 * and its descendants stale, and the next matrix read rebuilds ancestors first. Code that changes
 * a local value or a parent must therefore call Moved, or later reads return the old place.
 */
#include "eng/core/Transform.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

namespace {
float DivideOrZero(float value, float by)
{
    return by == 0.0f ? 0.0f : value / by;
}
} // namespace

std::vector<Transform*>& Transform::Siblings() const
{
    // The answer depends on m_parent and on the entity's scene, so a transform must leave its old
    // list before either changes.
    return m_parent ? m_parent->m_children : GetEntity().GetScene().m_roots;
}

void Transform::SetParent(Transform* parent, bool world_position_stays)
{
    // Setting the same parent again changes nothing, not even the sibling order.
    if (parent == m_parent) return;
    // A cycle would make the walks up the parents, such as Root, endless.
    if (parent && parent->IsChildOf(*this))
        throw std::logic_error("eng::Transform::SetParent: a transform cannot go under itself or its descendant");

    Entity& entity = GetEntity();
    bool was_active = entity.ActiveInHierarchy();
    // World values are worked out through m_parent, so they are read while the old parent is still
    // linked.
    Vector3 world_position = Position();
    Quaternion world_rotation = Rotation();
    Vector3 world_scale = LossyScale();

    std::erase(Siblings(), this);
    Scene& from = entity.GetScene();
    Scene& to = parent ? parent->GetEntity().GetScene() : from;
    if (&to != &from) {
        // The whole hierarchy changes scene with its root.
        std::vector<Entity*> moving { &entity };
        // Goes by index because push_back may reallocate the vector being walked. Parents come
        // before their children: a root with children A and B, and C under A, moves as root, A, B,
        // C.
        for (size_t i = 0; i < moving.size(); ++i)
            for (Transform* child : moving[i]->GetTransform().m_children)
                moving.push_back(&child->GetEntity());
        for (Entity* moved : moving)
            to.Adopt(from.Release(*moved));
    }
    m_parent = parent;
    // Siblings now means the new parent's children, or the scene's roots when there is no parent.
    Siblings().push_back(this);
    // One call covers the local values written below too: only the parent's matrices are read
    // there, so this transform stays stale until they are set.
    Moved();

    if (world_position_stays) {
        if (parent) {
            m_local_rotation = Quaternion::Inverse(parent->Rotation()) * world_rotation;
            m_local_position = parent->InverseTransformPoint(world_position);
            Vector3 parent_scale = parent->LossyScale();
            // World scale 6 under a parent scale of 2 becomes local 3. On an axis where the
            // parent's scale is 0 no local value can restore the world scale, so it becomes 0.
            m_local_scale = { DivideOrZero(world_scale.x, parent_scale.x), DivideOrZero(world_scale.y, parent_scale.y),
                DivideOrZero(world_scale.z, parent_scale.z) };
        } else {
            m_local_rotation = world_rotation;
            m_local_position = world_position;
            m_local_scale = world_scale;
        }
    }
    // Comes last, so the engine refreshes a hierarchy whose links and local values are settled.
    // Moving between two active parents needs no refresh.
    if (was_active != entity.ActiveInHierarchy()) entity.GetScene().GetEngine().RefreshHierarchy(entity);
}

Transform& Transform::Root()
{
    Transform* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return *root;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* at = this; at; at = at->m_parent)
        if (at == &ancestor) return true;
    return false;
}

Transform& Transform::GetChild(size_t index) const
{
    if (index >= m_children.size()) throw std::out_of_range("eng::Transform::GetChild: no child at that index");
    return *m_children[index];
}

// Each step takes the first child of that name and never goes back to try a later namesake. An
// empty path gives null, and a trailing slash is ignored: "Panel/" finds "Panel".
Transform* Transform::Find(std::string_view path) const
{
    Transform* found = nullptr;
    const std::vector<Transform*>* children = &m_children;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
        auto match = std::find_if(children->begin(), children->end(),
            [&](const Transform* child) { return child->GetEntity().name == segment; });
        if (match == children->end()) return nullptr;
        found = *match;
        children = &found->m_children;
    }
    return found;
}

int Transform::GetSiblingIndex() const
{
    const std::vector<Transform*>& siblings = Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    std::vector<Transform*>& siblings = Siblings();
    std::erase(siblings, this);
    // The range is that of the list without this transform, so the clamped index is its final
    // place. In A, B, C, D, moving A to 2 gives B, C, A, D; an index of 9 becomes 3, the end.
    int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling()
{
    std::vector<Transform*>& siblings = Siblings();
    std::erase(siblings, this);
    siblings.push_back(this);
}

Vector3 Transform::Position() const
{
    // The parent's matrix applies its scale and rotation as well: local (1, 0, 0) under an
    // unrotated parent at (10, 0, 0) with scale 2 is at (12, 0, 0).
    return m_parent ? m_parent->TransformPoint(m_local_position) : m_local_position;
}

void Transform::SetPosition(Vector3 position)
{
    m_local_position = m_parent ? m_parent->InverseTransformPoint(position) : position;
    Moved();
}

Quaternion Transform::Rotation() const
{
    return m_parent ? m_parent->Rotation() * m_local_rotation : m_local_rotation;
}

void Transform::SetRotation(Quaternion rotation)
{
    // Undoes Rotation(), which is parent times local; the inverse must therefore stand on the
    // left.
    m_local_rotation = m_parent ? Quaternion::Inverse(m_parent->Rotation()) * rotation : rotation;
    Moved();
}

Vector3 Transform::LossyScale() const
{
    return m_parent ? Vector3::Scale(m_parent->LossyScale(), m_local_scale) : m_local_scale;
}

void Transform::Moved()
{
    // An already stale transform needs neither the walk nor another note: a position and then a
    // rotation set with no matrix read between them note at most one change.
    if (m_world_stale) return;
    MarkStale();
    GetEntity().GetScene().GetEngine().m_components.NoteChange();
}

void Transform::MarkStale()
{
    if (m_world_stale) return;
    m_world_stale = true;
    // Also set here, so both caches of a moved transform are marked together.
    m_inverse_stale = true;
    for (Transform* child : m_children)
        child->MarkStale();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const
{
    if (m_world_stale) {
        Matrix4x4 local = Matrix4x4::TRS(m_local_position, m_local_rotation, m_local_scale);
        // Reading the parent's matrix first brings every ancestor up to date, which keeps the rule
        // that a fresh transform has no stale ancestor. MarkStale relies on it to stop early.
        m_world = m_parent ? m_parent->LocalToWorldMatrix() * local : local;
        m_world_stale = false;
        m_inverse_stale = true;
    }
    return m_world;
}

const Matrix4x4& Transform::WorldToLocalMatrix() const
{
    // Must come before the test below, because rebuilding the world matrix marks the inverse
    // stale.
    const Matrix4x4& world = LocalToWorldMatrix();
    if (m_inverse_stale) {
        m_world_inverse = world.Inverse();
        m_inverse_stale = false;
    }
    return m_world_inverse;
}

Vector3 Transform::TransformPoint(Vector3 point) const
{
    return LocalToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const
{
    return WorldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(Vector3 direction) const
{
    // Uses the rotation alone, so position and scale leave a direction unaffected.
    return Rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(Vector3 direction) const
{
    return Quaternion::Inverse(Rotation()) * direction;
}

} // namespace eng
