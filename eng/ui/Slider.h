#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Fields.h"
#include "eng/core/Handle.h"
#include "eng/ui/Selectable.h"

#include <cstdint>

namespace eng {

class UiRect;

enum class SliderDirection : int32_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ENG_ENUM(SliderDirection, "SliderDirection", { "LeftToRight", 0 }, { "RightToLeft", 1 }, { "BottomToTop", 2 },
    { "TopToBottom", 3 })

/// A value between minValue and maxValue, set by pressing or dragging along the slider. The fill rectangle is
/// stretched from the start to the value and the handle rectangle is anchored at the value, both inside their
/// parents (the fill area and the handle area).
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
    ENG_SCRIPT(Slider, 0)

public:
    Handle<UiRect> fillRect;
    Handle<UiRect> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    Event<float> onValueChanged;

    float MinValue() const { return m_min_value; }
    float MaxValue() const { return m_max_value; }
    void SetRange(float min_value, float max_value);
    bool WholeNumbers() const { return m_whole_numbers; }
    void SetWholeNumbers(bool whole);

    float Value() const { return m_value; }
    /// Clamped to the range (and rounded with whole numbers); raises onValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// The value as 0..1 of the range.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    /// Places the fill and handle for the current value.
    void UpdateVisuals();

    void OnPointerDown(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void Reflect(Fields& fields) override;

protected:
    void OnEnabled() override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    /// Sets the value from where the pointer is along the slider.
    void SetFromPointer(Vector2 screen_point);
    bool Reversed() const;
    int Axis() const;

    float m_min_value = 0.0f;
    float m_max_value = 1.0f;
    bool m_whole_numbers = false;
    float m_value = 0.0f;
};

} // namespace eng
