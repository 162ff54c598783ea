#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/ui/PointerEvents.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Image;
class Label;
class Slider;
} // namespace eng

namespace korvun::game {

/// The label of a settings row (toggle, drop-down and heading rows).
class SettingsRow : public eng::Script {
    ENG_SCRIPT(SettingsRow, 0)
public:
    eng::Handle<eng::Label> label;
    void Reflect(eng::Fields& f) override;
};

/// A tab button of a window: selected, it takes its selected colour.
class Tab : public eng::Script {
    ENG_SCRIPT(Tab, 0)
public:
    eng::Handle<eng::Button> button;
    eng::Handle<eng::Image> background;
    eng::Handle<eng::Label> text;
    eng::Color normalColor { 0.20f, 0.24f, 0.31f, 1 };
    eng::Color selectedColor { 0.85f, 0.62f, 0.22f, 1 };
    void Select(bool selected = true);
    void Reflect(eng::Fields& f) override;
};

/// A back and forward selector over named states.
class StateSelector : public eng::Script {
    ENG_SCRIPT(StateSelector, 0)
public:
    std::vector<std::string> states;
    eng::Handle<eng::Label> label; ///< Shows the current state, localised.
    eng::Handle<eng::Label> caption; ///< The row's own name.
    eng::Handle<eng::Button> back;
    eng::Handle<eng::Button> forward;
    /// Raised by the two buttons when the index changes.
    eng::Event<StateSelector&> OnChange;

    bool wrap = false; ///< Stepping past an end goes on at the other end.

    int32_t CurrentIndex() const { return m_current; }
    /// Clamps into the states and shows the state, without raising OnChange.
    void SetCurrentIndex(int32_t index);
    /// The current state's English name; none for an empty list.
    std::optional<std::string> CurrentState() const;
    /// Selects a state by its English name (ignored when it is not listed); OnChange when the index changed.
    void SetCurrentState(const std::string& name);
    void OnForward() { Step(1); }
    void OnBack() { Step(-1); }
    void Reflect(eng::Fields& f) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Step(int32_t by);
    int32_t m_current = 0;
    eng::Connection m_back;
    eng::Connection m_forward;
};

/// The controls of a key-binding row.
class KeyCodeInputField : public eng::Script {
    ENG_SCRIPT(KeyCodeInputField, 0)
public:
    eng::Handle<eng::Button> button;
    eng::Handle<eng::Button> alternative;
    eng::Handle<eng::Label> ident;
    eng::Handle<eng::Label> displayText;
    eng::Handle<eng::Label> displayTextAlternative;
    void Reflect(eng::Fields& f) override;
};

/// A slider with its label and its value preview.
class KorvunSlider : public eng::Script {
    ENG_SCRIPT(KorvunSlider, 0)
public:
    eng::Handle<eng::Slider> slider;
    eng::Handle<eng::Label> valuePreview;
    eng::Handle<eng::Label> ident;
    void Reflect(eng::Fields& f) override;
};

/// Calls back when the pointer enters or leaves the object (the settings rows' tooltip line).
class PointerHoverArea : public eng::Script, public eng::IPointerEnterHandler, public eng::IPointerExitHandler {
    ENG_SCRIPT(PointerHoverArea, 0)
public:
    std::function<void()> onEnter;
    std::function<void()> onExit;
    void OnPointerEnter(eng::PointerEvent& event) override;
    void OnPointerExit(eng::PointerEvent& event) override;
};

} // namespace korvun::game
