#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Label;
} // namespace eng

namespace korvun::ui {

/// A back-and-forward carousel over named choices: a label between two arrow buttons shows the localised name
/// of the current choice; the buttons step through the list, stopping at its ends or wrapping around.
class StateSelector final : public eng::Script {
    ENG_SCRIPT(StateSelector, 0)

public:
    using Event = eng::Event<StateSelector&>;

    int CurrentIndex() const { return current; }
    /// Selects the choice at that index (clamped to the list) without raising OnChange.
    void SetCurrentIndex(int value);
    /// The current choice's English name; none for an empty list.
    std::optional<std::string> CurrentState() const;
    /// Selects a choice by its English name (ignored when it is not in the list); OnChange when it changed.
    void SetCurrentState(const std::string& name);
    void OnForward();
    void OnBack();

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Button> forwardButton;
    eng::Handle<eng::Button> backButton;
    eng::Handle<eng::Label> label;
    Event OnChange;
    bool wrap = false;
    std::vector<std::string> states; ///< English names, in order.
    int current = 0;

protected:
    void OnCreated() override;

private:
    void Step(int next);
    void UpdateLabel();

    eng::Connection m_forward;
    eng::Connection m_back;
};

} // namespace korvun::ui
