#include "eng/ui/Button.h"

namespace eng {

Button::Button(const Button& other)
    : Selectable(other)
{
}

Button& Button::operator=(const Button& other)
{
    Selectable::operator=(other);
    return *this;
}

void Button::OnPointerClick(PointerEvent&)
{
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

} // namespace eng
