#include "eng/ui/Button.h"

namespace eng {

void Button::OnPointerClick(PointerEvent&)
{
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

} // namespace eng
