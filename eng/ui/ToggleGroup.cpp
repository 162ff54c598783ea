/*
 * Holds handles to registered toggles and turns the others off when one goes on. Toggle calls
 * NotifyToggleOn, which writes the members' state directly as a friend and raises their events.
 * Loops that raise events walk the separate list Toggles() returns, so a listener that registers
 * or unregisters a toggle does not change the list being walked.
 */
#include "eng/ui/ToggleGroup.h"

#include "eng/core/Fields.h"
#include "eng/ui/Toggle.h"

#include <algorithm>

namespace eng {

ToggleGroup::ToggleGroup(const ToggleGroup& other)
    : Script(other)
    , allowSwitchOff(other.allowSwitchOff)
{
}

ToggleGroup& ToggleGroup::operator=(const ToggleGroup& other)
{
    if (this == &other) return *this;
    // m_toggles is left out, so the assigned group keeps the members it already had.
    Script::operator=(other);
    allowSwitchOff = other.allowSwitchOff;
    return *this;
}

std::vector<Toggle*> ToggleGroup::Toggles() const
{
    std::vector<Toggle*> toggles;
    for (const Handle<Toggle>& handle : m_toggles)
        if (Toggle* toggle = handle.Get()) toggles.push_back(toggle);
    return toggles;
}

void ToggleGroup::RegisterToggle(Toggle& toggle)
{
    // A repeated registration leaves the member at its old place, and that order decides which
    // toggle EnsureValidState picks.
    for (const Handle<Toggle>& handle : m_toggles)
        if (handle.Get() == &toggle) return;
    std::erase_if(m_toggles, [](const Handle<Toggle>& handle) { return !handle; });
    m_toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle)
{
    std::erase_if(m_toggles, [&](const Handle<Toggle>& handle) { return !handle || handle.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle)
{
    for (Toggle* member : Toggles())
        if (member != &toggle && member->IsOn()) {
            member->m_is_on = false;
            member->ShowMark();
            member->onValueChanged.Invoke(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const
{
    std::vector<Toggle*> toggles = Toggles();
    return std::any_of(toggles.begin(), toggles.end(), [](const Toggle* toggle) { return toggle->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (Toggle* toggle : Toggles())
        if (toggle->IsOn()) on.push_back(toggle);
    return on;
}

void ToggleGroup::SetAllTogglesOff()
{
    for (Toggle* toggle : Toggles())
        if (toggle->IsOn()) {
            // Written directly because Toggle::Set would refuse to turn off the last active member
            // while allowSwitchOff is false.
            toggle->m_is_on = false;
            toggle->ShowMark();
            toggle->onValueChanged.Invoke(false);
        }
}

void ToggleGroup::EnsureValidState()
{
    std::vector<Toggle*> toggles = Toggles();
    if (allowSwitchOff || toggles.empty() || AnyTogglesOn()) return;
    // The front is the earliest registered member still alive; SetIsOn also raises its
    // onValueChanged.
    toggles.front()->SetIsOn(true);
}

void ToggleGroup::Reflect(Fields& fields)
{
    fields.Add("allowSwitchOff", allowSwitchOff);
}

} // namespace eng
