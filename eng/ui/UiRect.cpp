/*
 * Computes the size and place of interface elements. Setters only store a value and set m_dirty;
 * UiLayout::Walk later goes down the Transform tree and calls Place on a rectangle that is dirty,
 * was never placed or last saw a different parent rectangle. Place writes m_rect and the
 * Transform's position. Corners, bounds and hit tests read those, so after a setter they answer
 * from the last layout until the next one runs.
 */
#include "eng/ui/UiRect.h"

#include "eng/core/Entity.h"
#include "eng/core/ExactComponent.h"
#include "eng/core/Fields.h"

#include <algorithm>

namespace eng {

void UiRect::SetAnchorMin(Vector2 anchor)
{
    m_anchor_min = anchor;
    m_dirty = true;
}

void UiRect::SetAnchorMax(Vector2 anchor)
{
    m_anchor_max = anchor;
    m_dirty = true;
}

void UiRect::SetAnchors(Vector2 anchor_min, Vector2 anchor_max)
{
    m_anchor_min = anchor_min;
    m_anchor_max = anchor_max;
    m_dirty = true;
}

void UiRect::SetPivot(Vector2 pivot)
{
    m_pivot = pivot;
    m_dirty = true;
}

void UiRect::SetAnchoredPosition(Vector2 position)
{
    m_anchored_position = position;
    m_dirty = true;
}

void UiRect::SetSizeDelta(Vector2 size_delta)
{
    m_size_delta = size_delta;
    m_dirty = true;
}

void UiRect::SetSizeWithCurrentAnchors(RectAxis axis, float size)
{
    const UiRect* parent = ParentRect();
    // The parent's size goes into sizeDelta below, so a parent waiting for layout is placed first.
    if (parent && parent->m_dirty) ForceUpdate();
    Vector2 parent_size = parent ? parent->Size() : Vector2 {};
    // Place adds sizeDelta to the distance between the anchors, so that distance is taken off
    // here. With anchors at 0.25 and 0.75 in a parent 400 wide, a size of 300 stores 300 - 0.5 *
    // 400 = 100. Without a parent rectangle, sizeDelta becomes the size itself.
    if (axis == RectAxis::Horizontal)
        m_size_delta.x = size - (m_anchor_max.x - m_anchor_min.x) * parent_size.x;
    else
        m_size_delta.y = size - (m_anchor_max.y - m_anchor_min.y) * parent_size.y;
    m_dirty = true;
}

std::array<Vector3, 4> UiRect::GetLocalCorners() const
{
    return { Vector3 { m_rect.xMin(), m_rect.yMin(), 0.0f }, Vector3 { m_rect.xMin(), m_rect.yMax(), 0.0f },
        Vector3 { m_rect.xMax(), m_rect.yMax(), 0.0f }, Vector3 { m_rect.xMax(), m_rect.yMin(), 0.0f } };
}

std::array<Vector3, 4> UiRect::GetWorldCorners() const
{
    std::array<Vector3, 4> corners = GetLocalCorners();
    Matrix4x4 to_world = GetTransform().LocalToWorldMatrix();
    for (Vector3& corner : corners)
        corner = to_world.MultiplyPoint3x4(corner);
    return corners;
}

Rect UiRect::GetWorldBounds() const
{
    std::array<Vector3, 4> corners = GetWorldCorners();
    float min_x = corners[0].x;
    float max_x = corners[0].x;
    float min_y = corners[0].y;
    float max_y = corners[0].y;
    // Needed because rotation can make any corner the outermost: a 100 by 100 square turned by 45
    // degrees has bounds about 141 on each side.
    for (const Vector3& corner : corners) {
        min_x = std::min(min_x, corner.x);
        max_x = std::max(max_x, corner.x);
        min_y = std::min(min_y, corner.y);
        max_y = std::max(max_y, corner.y);
    }
    return { min_x, min_y, max_x - min_x, max_y - min_y };
}

Vector2 UiRect::WorldToLocal(Vector2 world_point) const
{
    return WorldToLocal(world_point, GetTransform().WorldToLocalMatrix());
}

Vector2 UiRect::WorldToLocal(Vector2 world_point, const Matrix4x4& to_local)
{
    // Intersect the view ray (along z) with the element's plane, so a tilted element still answers sensibly.
    Vector3 origin = to_local.MultiplyPoint3x4({ world_point.x, world_point.y, 0.0f });
    Vector3 direction = to_local.MultiplyVector({ 0.0f, 0.0f, 1.0f });
    // A ray almost parallel to the plane would divide by nearly zero; the point's own x and y are
    // then used. Otherwise t brings z to 0: origin.z 5 and direction.z 0.5 give t = -10, and 5 -
    // 10 * 0.5 = 0.
    if (std::fabs(direction.z) > 1e-6f) {
        float t = -origin.z / direction.z;
        origin = origin + direction * t;
    }
    return { origin.x, origin.y };
}

bool UiRect::Contains(Vector2 world_point) const
{
    return Contains(world_point, GetTransform().LocalToWorldMatrix());
}

bool UiRect::Contains(Vector2 world_point, const Matrix4x4& local_to_world) const
{
    Vector2 local = WorldToLocal(world_point, local_to_world.Inverse());
    // All four edges count as inside, so a point on the border shared by two neighbours is in
    // both.
    return local.x >= m_rect.xMin() && local.x <= m_rect.xMax() && local.y >= m_rect.yMin() && local.y <= m_rect.yMax();
}

UiRect* UiRect::ParentRect() const
{
    Entity* parent = GetEntity().ParentEntity();
    // Only the direct parent entity is asked. One without a UiRect makes this element a root, even
    // if a rectangle stands higher up.
    return parent ? FindExact<UiRect>(*parent) : nullptr;
}

bool UiRect::Place(const UiRect* parent)
{
    Rect rect;
    Vector2 size;
    if (parent) {
        Rect area = parent->m_rect;
        // Take a parent of 400 by 300 with a centred pivot, so area starts at (-200, -150).
        // Anchors (0,0) and (1,0), sizeDelta (-20, 50), pivot (0.5, 0) and anchoredPosition (0,
        // 10) give size (380, 50), reference (0, -150), place (0, -140) and the rectangle { -190,
        // 0, 380, 50 }.
        Vector2 anchor_low { area.x + m_anchor_min.x * area.width, area.y + m_anchor_min.y * area.height };
        Vector2 anchor_high { area.x + m_anchor_max.x * area.width, area.y + m_anchor_max.y * area.height };
        size = anchor_high - anchor_low + m_size_delta;
        Vector2 reference { anchor_low.x + (anchor_high.x - anchor_low.x) * m_pivot.x,
            anchor_low.y + (anchor_high.y - anchor_low.y) * m_pivot.y };
        Vector2 place = reference + m_anchored_position;
        Transform& transform = GetTransform();
        Vector3 local = transform.LocalPosition();
        // An element that lands where it already was leaves its Transform untouched.
        if (local.x != place.x || local.y != place.y) transform.SetLocalPosition({ place.x, place.y, local.z });
        m_parent_rect_seen = area;
    } else {
        size = m_size_delta;
        // Matches the empty rectangle Walk compares with when there is no parent; an old value
        // left here would have a root placed again at every walk.
        m_parent_rect_seen = {};
    }
    rect = { -m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y };
    // The first placement counts as a change even if the result equals the default m_rect.
    bool changed = !m_placed || rect != m_rect;
    m_rect = rect;
    m_dirty = false;
    m_placed = true;
    if (changed) ++m_layout_version;
    return changed;
}

void UiRect::ForceUpdate()
{
    // Parents first, so this one is placed against an up-to-date rectangle.
    UiRect* parent = ParentRect();
    if (parent) {
        UiRect* top = parent;
        while (UiRect* above = top->ParentRect())
            top = above;
        UiLayout::UpdateTree(*top);
        return;
    }
    UiLayout::UpdateTree(*this);
}

void UiRect::Reflect(Fields& fields)
{
    // A rectangle written from a file is laid out again, as its setters would have it.
    auto mark = [this] { MarkDirty(); };
    fields.Add("anchorMin", m_anchor_min).OnWrite(mark);
    fields.Add("anchorMax", m_anchor_max).OnWrite(mark);
    fields.Add("pivot", m_pivot).OnWrite(mark);
    fields.Add("anchoredPosition", m_anchored_position).OnWrite(mark);
    fields.Add("sizeDelta", m_size_delta).OnWrite(mark);
}

void UiLayout::UpdateTree(UiRect& root)
{
    // The parent's rectangle is taken as it stands, which is why ForceUpdate climbs to the topmost
    // one before calling this.
    Walk(root.GetTransform(), root.ParentRect(), ComponentType::Of<UiRect>());
}

void UiLayout::UpdateBelow(Transform& transform)
{
    const ComponentType& rect_type = ComponentType::Of<UiRect>();
    for (Transform* child : transform.Children())
        Walk(*child, nullptr, rect_type);
}

void UiLayout::Walk(Transform& transform, const UiRect* parent, const ComponentType& rect_type)
{
    Entity& entity = transform.GetEntity();
    // Leaves out the whole subtree, not just this entity.
    if (entity.IsDestroyPending()) return;
    UiRect* rect = FindExact<UiRect>(entity, rect_type);
    if (rect) {
        Rect parent_rect = parent ? parent->m_rect : Rect {};
        // Parents are placed before their children, so a new size spreads down in one walk. A
        // parent that merely moves keeps the same local rectangle, and its children follow through
        // the Transform hierarchy without being placed again.
        if (rect->m_dirty || !rect->m_placed || parent_rect != rect->m_parent_rect_seen) rect->Place(parent);
    }
    // Hands down rect even when it is null, so children of an entity without a UiRect are laid out
    // as roots, in agreement with ParentRect.
    for (Transform* child : transform.Children())
        Walk(*child, rect, rect_type);
}

} // namespace eng
