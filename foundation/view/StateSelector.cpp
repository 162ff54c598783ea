/*
 * Keeps an index into a list of names and shows the localised name on a label. The buttons and
 * selection by name go through Step, which refreshes the label and raises OnChange if the index
 * moved; SetCurrentIndex bypasses Step and stays silent. CurrentState checks the index on every
 * read, because current and states are public and can change without passing through the setters.
 */
#include "foundation/view/StateSelector.h"

#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include "eng/core/Fields.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"

#include <algorithm>

namespace korvun::ui {

using korvun::Utils;
using korvun::engine::Locale;

void StateSelector::OnCreated()
{
    if (eng::Button* button = forwardButton.Get()) m_forward = button->onClick.Connect([this] { OnForward(); });
    if (eng::Button* button = backButton.Get()) m_back = button->onClick.Connect([this] { OnBack(); });
    UpdateLabel();
}

void StateSelector::SetCurrentIndex(int value)
{
    if (states.empty() || value == current) return;
    // With three states, 7 becomes 2 and -4 becomes 0.
    current = std::clamp(value, 0, static_cast<int>(states.size()) - 1);
    UpdateLabel();
}

std::optional<std::string> StateSelector::CurrentState() const
{
    if (current < 0 || current >= static_cast<int>(states.size())) return std::nullopt;
    return states[static_cast<size_t>(current)];
}

void StateSelector::SetCurrentState(const std::string& name)
{
    const auto found = std::find(states.begin(), states.end(), name);
    if (found == states.end()) return;
    Step(static_cast<int>(found - states.begin()));
}

void StateSelector::OnForward()
{
    if (states.empty()) return;
    const int count = static_cast<int>(states.size());
    // On the last of three states without wrap, min(3, 2) gives 2, so Step sees no change and
    // raises nothing.
    Step(wrap ? Utils::Wrap(current + 1, count) : std::min(current + 1, count - 1));
}

void StateSelector::OnBack()
{
    if (states.empty()) return;
    Step(wrap ? Utils::Wrap(current - 1, static_cast<int>(states.size())) : std::max(current - 1, 0));
}

void StateSelector::Step(int next)
{
    // Compared before the assignment; handlers run last, so they find the new index and label in
    // place.
    const bool changed = next != current;
    current = next;
    UpdateLabel();
    if (changed) OnChange.Invoke(*this);
}

void StateSelector::UpdateLabel()
{
    eng::Label* shown = label.Get();
    if (!shown) return;
    const std::optional<std::string> state = CurrentState();
    shown->SetText(state ? Locale::Text(*state) : std::string());
}

void StateSelector::Reflect(eng::Fields& f)
{
    f.Add("forwardButton", forwardButton);
    f.Add("backButton", backButton);
    f.Add("label", label);
    f.Add("wrap", wrap);
    f.Add("states", states);
    f.Add("current", current);
}

} // namespace korvun::ui
