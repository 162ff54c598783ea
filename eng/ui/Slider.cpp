/*
 * Holds a number within a range and turns pointer positions into that number. A press or drag
 * becomes a fraction of the track, then a value, and ends in Set, which clamps, stores, moves the
 * fill and handle and raises the event. Range changes go through Set as well, while loaded fields
 * are clamped without an event.
 */
#include "eng/ui/Slider.h"

#include "eng/core/Entity.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Slider::SetRange(float min_value, float max_value)
{
    m_min_value = min_value;
    m_max_value = max_value;
    Set(m_value, true);
    // Set returns early when the value still fits, yet its fraction may have moved: 5 is 0.5 of
    // 0..10 but 0.25 of 0..20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole)
{
    m_whole_numbers = whole;
    Set(m_value, true);
    UpdateVisuals();
}

float Slider::Clamp(float value) const
{
    // The bounds may be given in descending order, and std::clamp needs low <= high.
    float low = std::min(m_min_value, m_max_value);
    float high = std::max(m_min_value, m_max_value);
    value = std::clamp(value, low, high);
    if (m_whole_numbers) value = std::round(value);
    return value;
}

void Slider::SetValue(float value)
{
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value)
{
    Set(value, false);
}

void Slider::Set(float value, bool notify)
{
    if (!std::isfinite(value)) return; // a broken input leaves the slider where it is
    float clamped = Clamp(value);
    // Compared after clamping, so pushing past an end raises nothing: at 10 in 0..10, setting 12
    // clamps to 10 and stops here.
    if (clamped == m_value) return;
    m_value = clamped;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_value);
}

float Slider::NormalizedValue() const
{
    // An empty range would divide by zero. A descending one works, as both signs flip: 7 in 10..0
    // gives -3 / -10 = 0.3.
    if (m_max_value == m_min_value) return 0.0f;
    return std::clamp((m_value - m_min_value) / (m_max_value - m_min_value), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized)
{
    SetValue(m_min_value + (m_max_value - m_min_value) * std::clamp(normalized, 0.0f, 1.0f));
}

bool Slider::Reversed() const
{
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

int Slider::Axis() const
{
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

void Slider::UpdateVisuals()
{
    float t = NormalizedValue();
    int axis = Axis();
    auto along = [axis](Vector2 v, float value) {
        if (axis == 0)
            v.x = value;
        else
            v.y = value;
        return v;
    };
    // The fill grows from the starting edge. At t = 0.3, LeftToRight spans x 0 to 0.3 and
    // RightToLeft spans 0.7 to 1; the other axis stays at 0 to 1.
    if (UiRect* fill = fillRect.Get()) {
        Vector2 low { 0.0f, 0.0f };
        Vector2 high { 1.0f, 1.0f };
        if (Reversed())
            low = along(low, 1.0f - t);
        else
            high = along(high, t);
        fill->SetAnchors(low, high);
    }
    if (UiRect* handle = handleRect.Get()) {
        float at = Reversed() ? 1.0f - t : t;
        handle->SetAnchors(along({ 0.0f, 0.0f }, at), along({ 1.0f, 1.0f }, at));
    }
}

void Slider::SetFromPointer(Vector2 screen_point)
{
    // The area the value runs along: the handle's parent, else the fill's, else the slider itself.
    UiRect* area = nullptr;
    for (UiRect* part : { handleRect.Get(), fillRect.Get() })
        if (!area && part)
            if (Entity* parent = part->GetEntity().ParentEntity()) area = parent->Get<UiRect>();
    if (!area) area = GetEntity().Get<UiRect>();
    if (!area) return;
    Rect rect = area->GetRect();
    Vector2 local = area->WorldToLocal(screen_point);
    float length = Axis() == 0 ? rect.width : rect.height;
    if (length <= 0.0f) return;
    // Measured from the rectangle's own edge, as its local origin may lie elsewhere: xMin -100,
    // width 200 and local x 50 give 0.75, or 0.25 once reversed.
    float t = Axis() == 0 ? (local.x - rect.xMin()) / length : (local.y - rect.yMin()) / length;
    t = std::clamp(t, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(event.position);
}

void Slider::OnBeginDrag(PointerEvent& event)
{
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(event.position);
}

void Slider::OnDrag(PointerEvent& event)
{
    // Checked on each drag event, so a slider blocked in mid-drag stops following the pointer.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetFromPointer(event.position);
}

void Slider::OnEnabled()
{
    Selectable::OnEnabled();
    UpdateVisuals();
}

void Slider::Reflect(Fields& fields)
{
    Selectable::Reflect(fields);
    fields.Add("fillRect", fillRect);
    fields.Add("handleRect", handleRect);
    fields.Add("direction", direction);
    // The value is kept inside the range whatever order a file writes them in; no listener hears of it, and
    // the fill and handle follow when the slider is enabled.
    auto clamp = [this] { m_value = std::isfinite(m_value) ? Clamp(m_value) : Clamp(m_min_value); };
    // The bounds and the rounding flag share the value's hook, because changing one of them can
    // also leave the stored value unfit. A value that isn't finite falls back to the minimum.
    fields.Add("minValue", m_min_value).OnWrite(clamp);
    fields.Add("maxValue", m_max_value).OnWrite(clamp);
    fields.Add("wholeNumbers", m_whole_numbers).OnWrite(clamp);
    fields.Add("value", m_value).OnWrite(clamp);
}

} // namespace eng
