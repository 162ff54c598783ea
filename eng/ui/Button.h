#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/ui/Selectable.h"

namespace eng {

/// A control that raises onClick when the pointer is pressed and released over it while it is interactable.
/// Game buttons derive from it; overrides of OnEnabled/OnDisabled call the base.
class Button : public Selectable, public IPointerClickHandler {
    ENG_SCRIPT(Button, 0)

public:
    Event<> onClick;

    void OnPointerClick(PointerEvent& event) override;
};

} // namespace eng
