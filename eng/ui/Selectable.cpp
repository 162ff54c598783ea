/*
 * Tracks whether a control is hovered, pressed or blocked and dresses its target graphic to match.
 * Pointer events only set flags; RefreshLook derives the state from them and calls ApplyLook when
 * that state isn't the one already shown. Enabling registers the control with the UiSystem;
 * disabling removes it and puts back the normal look.
 */
#include "eng/ui/Selectable.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiSystem.h"

namespace eng {

// Hover, press and applied-look fields are left at their defaults, so a copy starts idle and takes
// its look at its first refresh.
Selectable::Selectable(const Selectable& other)
    : Script(other)
    , interactable(other.interactable)
    , transition(other.transition)
    , colors(other.colors)
    , spriteState(other.spriteState)
    , targetGraphic(other.targetGraphic)
{
}

Selectable& Selectable::operator=(const Selectable& other)
{
    if (this == &other) return *this;
    Script::operator=(other);
    interactable = other.interactable;
    transition = other.transition;
    colors = other.colors;
    spriteState = other.spriteState;
    targetGraphic = other.targetGraphic;
    // The copied colours or graphic may differ while the state stays the same; clearing this makes
    // the next RefreshLook apply them.
    m_look_applied = false;
    return *this;
}

bool Selectable::IsInteractable() const
{
    return interactable && PanelGroup::Resolve(GetEntity()).interactable;
}

Selectable::SelectionState Selectable::CurrentState() const
{
    // The order sets priority: a blocked control shows Disabled even while hovered, and Pressed
    // wins over Highlighted because a press also needs the hover.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (m_hovered) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshLook()
{
    SelectionState state = CurrentState();
    if (m_look_applied && state == m_applied_state) return;
    ApplyLook(state);
}

void Selectable::ApplyLook(SelectionState state)
{
    m_applied_state = state;
    m_look_applied = true;
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) {
        // A target given after the control was enabled still takes its look at the next refresh.
        m_look_applied = false;
        return;
    }
    if (transition == SelectableTransition::ColorTint) {
        Color tint = colors.normalColor;
        if (state == SelectionState::Highlighted) tint = colors.highlightedColor;
        if (state == SelectionState::Pressed) tint = colors.pressedColor;
        if (state == SelectionState::Disabled) tint = colors.disabledColor;
        graphic->SetTint(tint * colors.colorMultiplier);
        if (auto* image = dynamic_cast<Image*>(graphic); image && WearsSkin()) {
            if (UiSystem* system = UiSystem::Find(GetEntity().GetScene().GetEngine())) {
                const UiSkin& skin = system->Skin();
                image->skin = state == SelectionState::Pressed && skin.buttonPressed ? skin.buttonPressed : skin.button;
            } else {
                // Made before the interface: the next look refresh dresses it.
                m_look_applied = false;
            }
        }
    } else if (transition == SelectableTransition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(graphic);
        if (!image) return;
        // The image's own sprite must be taken before the first swap, or a state's sprite would
        // later be shown as the normal one.
        if (!m_normal_sprite_taken) {
            m_normal_sprite = image->sprite;
            m_normal_sprite_taken = true;
        }
        std::shared_ptr<Sprite> shown = m_normal_sprite;
        if (state == SelectionState::Highlighted && spriteState.highlightedSprite)
            shown = spriteState.highlightedSprite;
        if (state == SelectionState::Pressed && spriteState.pressedSprite) shown = spriteState.pressedSprite;
        if (state == SelectionState::Disabled && spriteState.disabledSprite) shown = spriteState.disabledSprite;
        image->sprite = shown;
    }
}

void Selectable::OnPointerDown(PointerEvent&)
{
    if (!IsInteractable()) return;
    m_pressed = true;
    RefreshLook();
}

void Selectable::OnPointerUp(PointerEvent&)
{
    // Released without asking IsInteractable, so a control blocked in mid-press doesn't stay
    // pressed.
    m_pressed = false;
    RefreshLook();
}

void Selectable::OnPointerEnter(PointerEvent&)
{
    m_hovered = true;
    RefreshLook();
}

void Selectable::OnPointerExit(PointerEvent&)
{
    // m_pressed is kept: sliding off shows the normal look, and sliding back before the release
    // shows Pressed again.
    m_hovered = false;
    RefreshLook();
}

void Selectable::OnEnabled()
{
    UiSystem::Of(GetEntity().GetScene().GetEngine()).AddSelectable(*this);
    RefreshLook();
}

void Selectable::OnDisabled()
{
    m_hovered = false;
    m_pressed = false;
    if (UiSystem* system = UiSystem::Find(GetEntity().GetScene().GetEngine())) system->RemoveSelectable(*this);
    // Applied directly, since RefreshLook would show Disabled for a control that isn't
    // interactable.
    ApplyLook(SelectionState::Normal);
}

void Selectable::Reflect(Fields& fields)
{
    fields.Add("interactable", interactable);
    fields.Add("transition", transition);
    fields.Add("colors", colors);
    fields.Add("targetGraphic", targetGraphic);
}

} // namespace eng
