#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <vector>

namespace eng {

class Toggle;

/// Toggles of which at most one is on; unless allowSwitchOff, exactly one stays on once any is.
class ToggleGroup final : public Script {
    ENG_SCRIPT(ToggleGroup, 0)

public:
    ToggleGroup() = default;
    /// A copy starts without members; toggles join it when they are copied along and enabled.
    ToggleGroup(const ToggleGroup& other);
    ToggleGroup& operator=(const ToggleGroup& other);

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    /// Turns every other member off (with their notifications).
    void NotifyToggleOn(Toggle& toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    /// Every member off, even without allowSwitchOff.
    void SetAllTogglesOff();
    /// Without allowSwitchOff and with no member on, turns the first member on.
    void EnsureValidState();
    std::vector<Toggle*> Toggles() const;

    void Reflect(Fields& fields) override;

private:
    std::vector<Handle<Toggle>> m_toggles;
};

} // namespace eng
