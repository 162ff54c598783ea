#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Fields.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/ui/PointerEvents.h"

#include <cstdint>

namespace eng {

class UiRect;

enum class ScrollMovementType : int32_t {
    Unrestricted, ///< The content may be left anywhere.
    Elastic, ///< Dragged past an edge it stretches, and springs back once let go.
    Clamped, ///< It never leaves the viewport's edges.
};
ENG_ENUM(ScrollMovementType, "ScrollMovementType", { "Unrestricted", 0 }, { "Elastic", 1 }, { "Clamped", 2 })

/// Moves a content rectangle inside a viewport by drags and the wheel, with elastic edges and inertia. The
/// content is a child of the viewport (the scroll rect's own rectangle unless `viewport` names another).
///
/// Children that do not take drags themselves pass theirs up to here. A scroll rect that moves along one axis
/// only hands a drag that goes mostly along the other axis, and wheel movement it cannot use, to the next scroll
/// rect above it, so lists nest inside lists.
class ScrollRect : public Script,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENG_SCRIPT(ScrollRect, 0)

public:
    Handle<UiRect> content;
    Handle<UiRect> viewport; ///< Empty: this element's own rectangle.
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    float elasticity = 0.1f; ///< Seconds the spring takes, roughly, to bring the content back.
    bool inertia = true;
    float decelerationRate = 0.135f; ///< Share of the speed left after one second.
    float scrollSensitivity = 1.0f; ///< Interface units per unit of wheel movement.
    Vector2 velocity; ///< Interface units per second.

    /// Raised with normalizedPosition whenever the content moves.
    Event<Vector2> onValueChanged;

    /// 0 at the left or bottom edge, 1 at the right or top; 0 on an axis whose content fits the viewport.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    void StopMovement() { velocity = {}; }
    bool IsDragging() const { return m_dragging; }

    /// The viewport's and the content's rectangles in screen space (valid after layout).
    Rect ViewBounds() const;
    Rect ContentBounds() const;

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

    void Reflect(Fields& fields) override;

protected:
    void OnLateFrame() override;
    void OnDisabled() override;

private:
    UiRect* View() const;
    /// Screen units to the content's anchored-position units.
    Vector2 UnitsPerPixel() const;
    /// How far the content, moved by `delta` screen units, would have to move back to sit inside the view.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 anchored);
    ScrollRect* ParentScrollRect() const;

    bool m_dragging = false;
    Vector2 m_drag_start_pointer;
    Vector2 m_drag_start_content;
    Vector2 m_previous_position;
    Handle<ScrollRect> m_forwarded_to; ///< The scroll rect above that takes the current drag.
};

} // namespace eng
