/*
 * Holds the behaviour of the small controls that settings rows and tabs are built from. Most of it
 * is the StateSelector: a button press goes through Step to SetCurrentIndex, which clamps and
 * redraws, and OnChange follows only if the index really moved. Setting by index is silent,
 * whereas setting by name or stepping notifies listeners. The Reflect methods register the members
 * under fixed string names.
 */
#include "game/windows/SettingsPanelControls.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/Slider.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Locale;

void SettingsRow::Reflect(eng::Fields& f)
{
    f.Add("label", label);
}

void Tab::Select(bool selected)
{
    if (background) background->color = selected ? selectedColor : normalColor;
}

void Tab::Reflect(eng::Fields& f)
{
    f.Add("button", button);
    f.Add("background", background);
    f.Add("text", text);
    f.Add("normalColor", normalColor);
    f.Add("selectedColor", selectedColor);
}

// With three states, 5 becomes 2 and -1 becomes 0. An empty list stores 0 and leaves the label as
// it is.
void StateSelector::SetCurrentIndex(int32_t index)
{
    m_current = states.empty() ? 0 : std::clamp(index, 0, static_cast<int32_t>(states.size()) - 1);
    if (label && !states.empty()) label->SetText(Locale::Text(states[static_cast<size_t>(m_current)]));
}

std::optional<std::string> StateSelector::CurrentState() const
{
    // The list is public and may be empty or shortened after the index was set, so the index is
    // checked again here.
    if (m_current < 0 || static_cast<size_t>(m_current) >= states.size()) return std::nullopt;
    return states[static_cast<size_t>(m_current)];
}

void StateSelector::SetCurrentState(const std::string& name)
{
    const auto found = std::find(states.begin(), states.end(), name);
    if (found == states.end()) return;
    const int32_t before = m_current;
    SetCurrentIndex(static_cast<int32_t>(found - states.begin()));
    if (m_current != before) OnChange.Invoke(*this);
}

// At index 2 of three states, a step of 1 asks for 3: without wrap it clamps back to 2 and raises
// nothing, with wrap it goes to 0 and raises OnChange.
void StateSelector::Step(int32_t by)
{
    if (states.empty()) return;
    const int32_t before = m_current;
    const int32_t count = static_cast<int32_t>(states.size());
    SetCurrentIndex(wrap ? korvun::Utils::Wrap(m_current + by, count) : m_current + by);
    if (m_current != before) OnChange.Invoke(*this);
}

// The connections are kept so that OnDisabled can drop them; the buttons step the selector only
// while it is enabled.
void StateSelector::OnEnabled()
{
    if (back) m_back = back->onClick.Connect([this] { Step(-1); });
    if (forward) m_forward = forward->onClick.Connect([this] { Step(1); });
}

void StateSelector::OnDisabled()
{
    m_back.Disconnect();
    m_forward.Disconnect();
}

void StateSelector::Reflect(eng::Fields& f)
{
    f.Add("states", states);
    f.Add("wrap", wrap);
    f.Add("label", label);
    f.Add("caption", caption);
    f.Add("back", back);
    f.Add("forward", forward);
}

void KeyCodeInputField::Reflect(eng::Fields& f)
{
    f.Add("button", button);
    f.Add("alternative", alternative);
    f.Add("ident", ident);
    f.Add("displayText", displayText);
    f.Add("displayTextAlternative", displayTextAlternative);
}

void KorvunSlider::Reflect(eng::Fields& f)
{
    f.Add("slider", slider);
    f.Add("valuePreview", valuePreview);
    f.Add("ident", ident);
}

void PointerHoverArea::OnPointerEnter(eng::PointerEvent&)
{
    if (onEnter) onEnter();
}

void PointerHoverArea::OnPointerExit(eng::PointerEvent&)
{
    if (onExit) onExit();
}

} // namespace korvun::game
