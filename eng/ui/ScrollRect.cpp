/*
 * Turns drags, wheel movement and leftover speed into positions for a content rectangle, and holds
 * it to the edges of its view. Bounds and pointer movement are in screen units while the content's
 * position is in its parent's units, so the handlers convert between the two. Drag and wheel
 * handlers move the content at once; the late frame update measures speed during a drag and
 * applies inertia or the edge spring after it. All of these moves end in SetContentPosition, which
 * respects locked axes and raises the change event.
 */
#include "eng/ui/ScrollRect.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

/// How far a drag past an edge shows: less and less the further it goes, never more than the view's size.
float RubberDelta(float over_stretching, float view_size)
{
    if (view_size <= 0.0f) return 0.0f;
    // The sign of the input is kept. Stretching 100 past the edge of a view of 200 gives (1 - 1 /
    // 1.275) * 200, about 43.
    return (1.0f - 1.0f / (std::abs(over_stretching) * 0.55f / view_size + 1.0f)) * view_size
        * (over_stretching < 0.0f ? -1.0f : 1.0f);
}

/// A critically damped spring towards the target; `speed` carries over between calls.
float SmoothDamp(float current, float target, float& speed, float smooth_time, float delta_time)
{
    // The floor keeps an elasticity of 0 from dividing by zero.
    smooth_time = std::max(0.0001f, smooth_time);
    float omega = 2.0f / smooth_time;
    float x = omega * delta_time;
    // Approximates e^-x: for x = 1 it gives 1 / 2.715, about 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * delta_time;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (result > target)) { // overshot: stop at the target
        result = target;
        speed = 0.0f;
    }
    return result;
}

} // namespace

UiRect* ScrollRect::View() const
{
    if (UiRect* rect = viewport.Get()) return rect;
    return GetEntity().Get<UiRect>();
}

Rect ScrollRect::ViewBounds() const
{
    UiRect* view = View();
    return view ? view->GetWorldBounds() : Rect {};
}

Rect ScrollRect::ContentBounds() const
{
    UiRect* rect = content.Get();
    return rect ? rect->GetWorldBounds() : Rect {};
}

Vector2 ScrollRect::UnitsPerPixel() const
{
    UiRect* rect = content.Get();
    Transform* parent = rect ? rect->GetTransform().Parent() : nullptr;
    Vector3 scale = parent ? parent->LossyScale() : Vector3::One();
    // A zero scale yields 1, so callers can both multiply and divide by the result. At scale 2 one
    // pixel is 0.5 units.
    return { scale.x != 0.0f ? 1.0f / scale.x : 1.0f, scale.y != 0.0f ? 1.0f / scale.y : 1.0f };
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset;
    if (movementType == ScrollMovementType::Unrestricted || !content.Get()) return offset;
    Rect view = ViewBounds();
    Rect bounds = ContentBounds();
    float min_x = bounds.x + delta.x;
    // Widening stops the right-edge test from pushing short content across. Content 100 wide at x
    // 20 in a view 0..300 counts as 20..320, so the offset is -20, back to the left edge.
    float max_x = std::max(min_x + bounds.width, min_x + view.width); // short content keeps to the left edge
    float max_y = bounds.y + bounds.height + delta.y;
    float min_y = std::min(bounds.y + delta.y, max_y - view.height); // and to the top edge
    if (horizontal) {
        if (min_x > view.x)
            offset.x = view.x - min_x;
        else if (max_x < view.x + view.width)
            offset.x = view.x + view.width - max_x;
    }
    if (vertical) {
        // The vertical span is at least as tall as the view, so it cannot miss both edges at once
        // and one correction is enough.
        if (max_y < view.y + view.height)
            offset.y = view.y + view.height - max_y;
        else if (min_y > view.y)
            offset.y = view.y - min_y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 anchored)
{
    UiRect* rect = content.Get();
    if (!rect) return;
    Vector2 current = rect->AnchoredPosition();
    if (!horizontal) anchored.x = current.x;
    if (!vertical) anchored.y = current.y;
    // An unchanged position raises no event.
    if (anchored == current) return;
    rect->SetAnchoredPosition(anchored);
    // The bounds have to be current before the event, because normalizedPosition is worked out
    // from them.
    rect->ForceUpdate();
    onValueChanged.Invoke(normalizedPosition());
}

// Not clamped, so stretched content reads below 0 or above 1. With a view at y 0, 400 high, and
// content at y -600, 1000 high, y is 600 / 600 = 1, the top.
Vector2 ScrollRect::normalizedPosition() const
{
    Rect view = ViewBounds();
    Rect bounds = ContentBounds();
    Vector2 position;
    if (bounds.width > view.width) position.x = (view.x - bounds.x) / (bounds.width - view.width);
    if (bounds.height > view.height) position.y = (view.y - bounds.y) / (bounds.height - view.height);
    return position;
}

// Leaves velocity alone, so running inertia continues from the new place unless StopMovement is
// called. For the 1000-high content at y -600 in a 400-high view, 0.5 gives a move of 600 - 300 =
// 300 screen units up.
void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    UiRect* rect = content.Get();
    if (!rect) return;
    Rect view = ViewBounds();
    Rect bounds = ContentBounds();
    Vector2 move; // screen units the content moves
    if (bounds.width > view.width) move.x = (view.x - bounds.x) - position.x * (bounds.width - view.width);
    if (bounds.height > view.height) move.y = (view.y - bounds.y) - position.y * (bounds.height - view.height);
    Vector2 units = UnitsPerPixel();
    SetContentPosition(rect->AnchoredPosition() + Vector2 { move.x * units.x, move.y * units.y });
}

void ScrollRect::SetHorizontalNormalizedPosition(float value)
{
    SetNormalizedPosition({ value, normalizedPosition().y });
}

void ScrollRect::SetVerticalNormalizedPosition(float value)
{
    SetNormalizedPosition({ normalizedPosition().x, value });
}

ScrollRect* ScrollRect::ParentScrollRect() const
{
    // The search starts at the parent, so a scroll rect cannot find itself.
    Transform* parent = GetTransform().Parent();
    return parent ? parent->GetEntity().GetInParents<ScrollRect>() : nullptr;
}

void ScrollRect::OnBeginDrag(PointerEvent& event)
{
    if (!IsActiveAndEnabled() || !content.Get()) return;
    Vector2 moved = event.position - event.pressPosition;
    // A vertical-only rect with a movement of (12, 5) passes the drag on; equal amounts stay here,
    // and so does a drag with no scroll rect above to take it.
    bool across = (!horizontal && std::abs(moved.x) > std::abs(moved.y))
        || (!vertical && std::abs(moved.y) > std::abs(moved.x));
    if (across) {
        if (ScrollRect* parent = ParentScrollRect()) {
            m_forwarded_to = parent;
            parent->OnBeginDrag(event);
            return;
        }
    }
    m_forwarded_to = nullptr;
    velocity = {};
    m_dragging = true;
    m_drag_start_pointer = event.pressPosition; // the content follows the finger from where it went down
    m_drag_start_content = content.Get()->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEvent& event)
{
    if (ScrollRect* parent = m_forwarded_to.Get()) {
        parent->OnDrag(event);
        return;
    }
    UiRect* rect = content.Get();
    if (!m_dragging || !rect || !IsActiveAndEnabled()) return;
    Vector2 units = UnitsPerPixel();
    Vector2 pointer = event.position - m_drag_start_pointer;
    // Worked out from the start of the drag, not the last frame, so the edge resistance does not
    // build up from one event to the next.
    Vector2 position = m_drag_start_content + Vector2 { pointer.x * units.x, pointer.y * units.y };
    Vector2 current = rect->AnchoredPosition();
    // CalculateOffset expects screen units relative to where the content is now.
    Vector2 delta_pixels { (position.x - current.x) / units.x, (position.y - current.y) / units.y };
    Vector2 offset = CalculateOffset(delta_pixels);
    Rect view = ViewBounds();
    // This puts the content exactly on the edge. Elastic movement then lets part of the overshoot
    // back in: 100 pixels past a 200-high view ends up about 43 past it.
    position = position + Vector2 { offset.x * units.x, offset.y * units.y };
    if (movementType == ScrollMovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width) * units.x;
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height) * units.y;
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEvent& event)
{
    if (ScrollRect* parent = m_forwarded_to.Get()) {
        parent->OnEndDrag(event);
        m_forwarded_to = nullptr;
        return;
    }
    // Velocity is kept, since OnLateFrame carries on from it as inertia.
    m_dragging = false;
}

void ScrollRect::OnScroll(PointerEvent& event)
{
    UiRect* rect = content.Get();
    if (!rect || !IsActiveAndEnabled()) return;
    // A copy: the event passed to a parent keeps its own delta, which the parent flips and maps to
    // its axes itself.
    Vector2 delta = event.scrollDelta;
    delta.y = -delta.y; // the wheel rolled up shows what lies above
    if (vertical && !horizontal) {
        // A one-axis rect takes the larger of the two wheel movements, so a sideways wheel also
        // scrolls a vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 before = normalizedPosition();
    Vector2 position = rect->AnchoredPosition() + delta * scrollSensitivity;
    // Only clamped content is pulled back here. Elastic content may pass the edge and is returned
    // by the spring in OnLateFrame.
    if (movementType == ScrollMovementType::Clamped) {
        Vector2 units = UnitsPerPixel();
        Vector2 moved = position - rect->AnchoredPosition();
        Vector2 offset = CalculateOffset({ moved.x / units.x, moved.y / units.y });
        position = position + Vector2 { offset.x * units.x, offset.y * units.y };
    }
    SetContentPosition(position);
    // At an end the wheel goes on to the list this one sits in.
    if (normalizedPosition() == before && delta != Vector2 {})
        if (ScrollRect* parent = ParentScrollRect()) parent->OnScroll(event);
}

void ScrollRect::OnLateFrame()
{
    UiRect* rect = content.Get();
    if (!rect) return;
    float delta_time = Time::unscaledDeltaTime();
    // Also protects the division by the frame time in the speed measurement below.
    if (delta_time <= 0.0f) return;
    Vector2 units = UnitsPerPixel();
    Vector2 position = rect->AnchoredPosition();
    if (!m_dragging) {
        Vector2 offset = CalculateOffset({});
        if (offset != Vector2 {} || velocity != Vector2 {}) {
            float* axis_position[2] = { &position.x, &position.y };
            float* axis_speed[2] = { &velocity.x, &velocity.y };
            float axis_offset[2] = { offset.x * units.x, offset.y * units.y };
            for (int axis = 0; axis < 2; ++axis) {
                float& speed = *axis_speed[axis];
                float& at = *axis_position[axis];
                if (movementType == ScrollMovementType::Elastic && axis_offset[axis] != 0.0f) {
                    // The target is the edge itself, and the speed left from the drag feeds into
                    // the spring.
                    at = SmoothDamp(at, at + axis_offset[axis], speed, elasticity, delta_time);
                    if (std::abs(speed) < 1.0f) speed = 0.0f;
                } else if (inertia) {
                    // The power makes slowing independent of frame rate: at 0.135, two half-second
                    // steps each keep about 0.367, together 0.135.
                    speed *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), delta_time);
                    if (std::abs(speed) < 1.0f) speed = 0.0f;
                    at += speed * delta_time;
                } else {
                    speed = 0.0f;
                }
            }
            if (movementType == ScrollMovementType::Clamped) {
                Vector2 moved = position - rect->AnchoredPosition();
                Vector2 back = CalculateOffset({ moved.x / units.x, moved.y / units.y });
                position = position + Vector2 { back.x * units.x, back.y * units.y };
            }
            SetContentPosition(position);
            // Read back because SetContentPosition discards changes on a locked axis.
            position = rect->AnchoredPosition();
        }
    } else if (inertia) {
        Vector2 measured = (position - m_previous_position) * (1.0f / delta_time);
        // Smooths out jumps between frames: 0.02 s moves a fifth of the way to the measured speed,
        // and frames of 0.1 s or longer take it whole. Holding the finger still lets the speed
        // fade before release.
        velocity = Vector2::Lerp(velocity, measured, std::min(delta_time * 10.0f, 1.0f));
    }
    if (!horizontal) velocity.x = 0.0f;
    if (!vertical) velocity.y = 0.0f;
    // Recorded outside a drag as well, so a new drag measures from the latest position.
    m_previous_position = position;
}

// Clearing the flag makes OnDrag ignore the rest of a drag begun here, even if the component is
// enabled again before it ends.
void ScrollRect::OnDisabled()
{
    m_dragging = false;
    velocity = {};
}

void ScrollRect::Reflect(Fields& fields)
{
    fields.Add("content", content);
    fields.Add("viewport", viewport);
    fields.Add("horizontal", horizontal);
    fields.Add("vertical", vertical);
    fields.Add("movementType", movementType);
    fields.Add("elasticity", elasticity).Min(0);
    fields.Add("inertia", inertia);
    fields.Add("decelerationRate", decelerationRate).Min(0).Max(1);
    fields.Add("scrollSensitivity", scrollSensitivity);
}

} // namespace eng
