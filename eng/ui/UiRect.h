#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <array>
#include <cstdint>

namespace eng {

enum class RectAxis { Horizontal, Vertical };

/// The rectangle of an interface element, placed against its parent's rectangle by anchors and a pivot.
///
/// The anchors are fractions of the parent's rectangle (0,0 its bottom-left, 1,1 its top-right). The element's
/// size is the distance between its anchors plus sizeDelta; its pivot point sits at the anchors' reference point
/// (the anchors' rectangle at the fraction pivot) moved by anchoredPosition. Layout writes the pivot's place into
/// the entity's Transform (local x and y; z, rotation and scale stay the caller's), so world corners follow any
/// scale or rotation up the hierarchy. Under a screen canvas world units are screen pixels.
///
/// Setters mark the rectangle dirty; the interface's layout step (or ForceUpdate) then places it and everything
/// below it. A rectangle whose parent has no UiRect keeps its Transform and is sizeDelta large.
class UiRect final : public Script {
    ENG_SCRIPT(UiRect, 0)

public:
    Vector2 AnchorMin() const { return m_anchor_min; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return m_anchor_max; }
    void SetAnchorMax(Vector2 anchor);
    /// Both anchors at once (stretching when they differ).
    void SetAnchors(Vector2 anchor_min, Vector2 anchor_max);
    Vector2 Pivot() const { return m_pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 AnchoredPosition() const { return m_anchored_position; }
    void SetAnchoredPosition(Vector2 position);
    Vector2 SizeDelta() const { return m_size_delta; }
    void SetSizeDelta(Vector2 size_delta);
    /// Makes the element this large along one axis, keeping its anchors (sizeDelta takes up the difference).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    /// The rectangle in the element's own local space, relative to its pivot; valid after layout.
    Rect GetRect() const { return m_rect; }
    Vector2 Size() const { return { m_rect.width, m_rect.height }; }
    /// Bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    /// The axis-aligned world (screen) rectangle around the world corners.
    Rect GetWorldBounds() const;
    /// A world (screen) point in this element's local space (the plane z = 0 of its Transform).
    Vector2 WorldToLocal(Vector2 world_point) const;
    static Vector2 WorldToLocal(Vector2 world_point, const Matrix4x4& world_to_local);
    /// Whether a world (screen) point falls inside the rectangle.
    bool Contains(Vector2 world_point) const;
    /// The same with the element's local-to-world matrix already at hand.
    bool Contains(Vector2 world_point, const Matrix4x4& local_to_world) const;

    /// Lays this element out now (its parents first) and then every element below it.
    void ForceUpdate();
    void MarkDirty() { m_dirty = true; }
    /// Changes whenever layout gives the rectangle another size or pivot (not a mere move): graphics, built in
    /// the rectangle's local space, rebuild when it differs.
    uint64_t LayoutVersion() const { return m_layout_version; }

    void Reflect(Fields& fields) override;

private:
    friend class UiLayout;

    /// Places this element inside a parent rectangle (null for a root); whether its local rectangle changed.
    bool Place(const UiRect* parent);
    UiRect* ParentRect() const;

    Vector2 m_anchor_min { 0.5f, 0.5f };
    Vector2 m_anchor_max { 0.5f, 0.5f };
    Vector2 m_pivot { 0.5f, 0.5f };
    Vector2 m_anchored_position;
    Vector2 m_size_delta { 100.0f, 100.0f };

    Rect m_rect;
    bool m_dirty = true;
    bool m_placed = false;
    Rect m_parent_rect_seen; ///< The parent's rectangle at the last layout: a change re-lays this one out.
    uint64_t m_layout_version = 0;
};

/// Walks rectangles top-down and places those that are dirty or whose parent changed.
class UiLayout {
public:
    /// Lays out the rectangle tree below (and including) root; inactive elements too, so that a panel switched
    /// on mid-frame already has its size.
    static void UpdateTree(UiRect& root);
    /// Lays out every element below an entity that itself has no UiRect.
    static void UpdateBelow(Transform& transform);

private:
    /// The rectangles' type record is looked up once a walk, not at every element.
    static void Walk(Transform& transform, const UiRect* parent, const ComponentType& rect_type);
};

} // namespace eng
