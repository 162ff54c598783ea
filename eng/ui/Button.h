#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Methods.h"
#include "eng/ui/Selectable.h"

namespace eng {

/// A control that raises onClick when the pointer is pressed and released over it while it is interactable,
/// then makes the calls a layout file bound to its click ("onClick": named methods, see ENG_METHODS).
/// Game buttons derive from it; overrides of OnEnabled/OnDisabled call the base.
class Button : public Selectable, public IPointerClickHandler {
    ENG_SCRIPT(Button, 0)

public:
    Event<> onClick;
    std::vector<MethodCall> onClickCalls;

    void OnPointerClick(PointerEvent& event) override;
    void Reflect(Fields& fields) override;

protected:
    bool WearsSkin() const override { return true; }
};

} // namespace eng
