#pragma once

#include "game/world/Timer.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Fields.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/ui/PointerEvents.h"

#include <cstdint>
#include <string>

namespace eng {
class UiRect;
}

namespace korvun::ui {

class ToolTipComponent;

/// A hover tooltip of an interface element: after the pointer has rested on the element for half a second a
/// panel with the text appears beside the pointer, kept inside `parent`, and follows a slowly moving pointer;
/// a fast movement hides it until the pointer rests again. "[HOTKEY]" in the text becomes the name of the key
/// bound to `hotkey`. A copy starts with no hover of its own.
class ToolTip : public eng::Script, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
    ENG_SCRIPT(ToolTip, 0)

public:
    enum class Orientation : int32_t { bottomLeft = 0, topLeft = 1, bottomRight = 2, topRight = 3 };

    static constexpr float hoverTime = 0.5f; ///< Seconds of rest before the panel shows.
    static constexpr float padding = 22.0f; ///< Between pointer and panel, and panel and the parent's border.
    static constexpr float movementThreshold = 75.0f; ///< Pixels a second, per axis, that hide the panel.
    static constexpr const char* kPanelTemplate = "prefabs/Tooltip";
    static constexpr const char* kHotkeyMarker = "[HOTKEY]";

    std::string tooltip_Text;
    /// The area the panel is made in and kept inside.
    eng::Handle<eng::UiRect> parent;
    float fixedWidth = 250.0f; ///< The widest the panel grows.
    float oldWidth = 0.0f;
    Orientation orientation = Orientation::bottomRight;
    /// The panel: none until first shown, and again after each exit.
    eng::Handle<ToolTipComponent> toolTipComponent;
    eng::Vector3 lastMouse;
    /// Half a second on the interface clock, restarted by each hover.
    korvun::game::Timer hoverTimer { hoverTime, korvun::game::TimerType::GUI, false };
    /// A key binding's ident (`ButtonEvent::Ident`); 0 for no hint.
    int32_t hotkey = 0;
    /// Hide on exit, on being disabled and on fast movement; off while a map token is held.
    bool autoHide = true;
    std::string oldString;
    bool showOnNextFrame = false;

    /// A hover is in progress (pending or shown).
    bool onDisplay() const { return m_onDisplay; }
    /// Owners pass texts they have localised already.
    void SetText(std::string text);
    /// Starts a hover from code; nothing while one is in progress or pending.
    void OnEnter();
    void OnExit();
    void OnPointerEnter(eng::PointerEvent& event) override;
    void OnPointerExit(eng::PointerEvent& event) override;

    /// 10 plus the glyph advances of the panel's text, at most `fixedWidth`; measured again only for a new
    /// text.
    float CalculateTextWidth();
    void Display();
    void SetPosition();
    void Init();

    void Reflect(eng::Fields& f) override;

protected:
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    eng::Vector3 Pointer() const;

    bool m_onDisplay = false;
};

ENG_ENUM(ToolTip::Orientation, "ToolTip.Orientation", { "bottomLeft", 0 }, { "topLeft", 1 }, { "bottomRight", 2 },
    { "topRight", 3 })

} // namespace korvun::ui
