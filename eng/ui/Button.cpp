#include "eng/ui/Button.h"

#include "eng/core/Fields.h"

namespace eng {

void Button::OnPointerClick(PointerEvent&)
{
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
    InvokeAll(onClickCalls); // destruction waits for the end of the frame, so the button is still here
}

void Button::Reflect(Fields& fields)
{
    Selectable::Reflect(fields);
    fields.Add("onClick", onClickCalls);
}

} // namespace eng
