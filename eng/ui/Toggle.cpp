/*
 * Keeps an on/off value, its mark and its group in step. Clicks and both setters end in Set, which
 * checks the group's rule, stores the value, repaints the mark, lets the group turn the others off
 * and only then raises onValueChanged. Membership follows enabling: OnEnabled registers,
 * OnDisabled unregisters.
 */
#include "eng/ui/Toggle.h"

#include "eng/ui/Graphic.h"
#include "eng/ui/ToggleGroup.h"

namespace eng {

ToggleGroup* Toggle::Group() const
{
    return m_group.Get();
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = m_group.Get()) old->UnregisterToggle(*this);
    m_group = group;
    // An inactive toggle only remembers the group; OnEnabled registers it later.
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (m_is_on) group->NotifyToggleOn(*this);
    }
}

void Toggle::SetIsOn(bool on)
{
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    Set(on, false);
}

void Toggle::Set(bool on, bool notify)
{
    if (on == m_is_on) return;
    ToggleGroup* group = m_group.Get();
    // A group that must keep one toggle on refuses to let its last one go.
    if (!on && group && !group->allowSwitchOff && IsActiveAndEnabled()) {
        bool another_on = false;
        for (Toggle* member : group->Toggles())
            if (member != this && member->m_is_on) another_on = true;
        if (!another_on) return;
    }
    m_is_on = on;
    ShowMark();
    // The others' off events are raised in here, before this toggle's own on event.
    if (on && group && IsActiveAndEnabled()) group->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(m_is_on);
}

void Toggle::ShowMark()
{
    if (Graphic* mark = graphic.Get()) {
        Color tint = mark->Tint();
        // Alpha is overwritten, not scaled: a mark tinted at 0.5 comes back at 1.
        tint.a = m_is_on ? 1.0f : 0.0f;
        mark->SetTint(tint);
    }
}

void Toggle::OnPointerClick(PointerEvent&)
{
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_is_on);
}

void Toggle::OnEnabled()
{
    Selectable::OnEnabled();
    // Reflect writes m_is_on without going through Set, so the mark is matched to the value here.
    ShowMark();
    if (ToggleGroup* group = m_group.Get()) {
        group->RegisterToggle(*this);
        if (m_is_on) group->NotifyToggleOn(*this);
    }
}

void Toggle::OnDisabled()
{
    if (ToggleGroup* group = m_group.Get()) group->UnregisterToggle(*this);
    Selectable::OnDisabled();
}

void Toggle::Reflect(Fields& fields)
{
    Selectable::Reflect(fields);
    fields.Add("isOn", m_is_on);
    fields.Add("graphic", graphic);
    fields.Add("group", m_group);
}

} // namespace eng
