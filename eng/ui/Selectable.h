#pragma once

#include "eng/core/Fields.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/ui/PointerEvents.h"

#include <cstdint>
#include <memory>

namespace eng {

class Graphic;
struct Sprite;

enum class SelectableTransition : int32_t {
    None,
    ColorTint, ///< The target graphic's tint follows the state's colour.
    SpriteSwap, ///< The target image shows the state's sprite.
};
ENG_ENUM(SelectableTransition, "SelectableTransition", { "None", 0 }, { "ColorTint", 1 }, { "SpriteSwap", 2 })

/// The tints of a control's looks.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor { 0.96f, 0.96f, 0.96f, 1.0f }; ///< While the pointer hovers.
    Color pressedColor { 0.78f, 0.78f, 0.78f, 1.0f };
    Color disabledColor { 0.78f, 0.78f, 0.78f, 0.5f };
    float colorMultiplier = 1.0f;

    bool operator==(const ColorBlock&) const = default;
};
ENG_RECORD(ColorBlock, normalColor, highlightedColor, pressedColor, disabledColor, colorMultiplier)

/// The sprites of a control's looks; an empty one keeps the normal sprite.
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

/// Base of the interface's controls: whether it answers the pointer, and how its target graphic shows the
/// normal, hovered, pressed and disabled looks.
class Selectable : public Script,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    Selectable() = default;
    Selectable(const Selectable& other);
    Selectable& operator=(const Selectable& other);

    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Handle<Graphic> targetGraphic;

    /// Its own flag, and every panel group above lets it interact.
    bool IsInteractable() const;
    bool IsHovered() const { return m_hovered; }
    /// Pressed and the pointer still over it.
    bool IsPressed() const { return m_pressed && m_hovered; }
    SelectionState CurrentState() const;
    /// Shows the look of the current state (the interface's draw step calls it each frame).
    void RefreshLook();

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;

    void Reflect(Fields& fields) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    /// Whether a plain target picture (a simple image with no sprite) wears the interface's skin.
    virtual bool WearsSkin() const { return false; }

private:
    void ApplyLook(SelectionState state);

    bool m_hovered = false;
    bool m_pressed = false;
    bool m_look_applied = false;
    SelectionState m_applied_state = SelectionState::Normal;
    std::shared_ptr<Sprite> m_normal_sprite; ///< The target image's own sprite, kept while another shows.
    bool m_normal_sprite_taken = false;
};

} // namespace eng
