/*
 * Changes the shared hover table and selected zone, and tells the zones concerned. A zone hears
 * that hover begins with its first finger and ends with its last, and a selection change deselects
 * the old zone, stores the new one, selects it and then raises the event.
 */
#include "game/world/ZoneSelection.h"

#include "game/world/WorldEvents.h"
#include "game/world/ZoneController.h"

#include "foundation/geometry/TouchEvent.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::TouchEvent;

void ZoneSelection::OnUnobservedTouch(const TouchEvent& touch)
{
    // An unset tutorial callback counts as permission; a null zone asks it about clearing the
    // selection.
    if (m_selected != nullptr && touch.observations == 0
        && (!m_events.tutorialAllowsSelection || m_events.tutorialAllowsSelection(nullptr)))
        SetZoneSelected(nullptr, FailReason::None, false);
}

void ZoneSelection::OnZoneHover(ZoneController* zone, const TouchEvent& touch, FailReason failReason)
{
    const int32_t finger = touch.raw.finger_id;
    // Skips the moving finger's own entry.
    const auto hovered_by_another = [&](const ZoneController* candidate) {
        return std::any_of(m_hovered.begin(), m_hovered.end(),
            [&](const auto& entry) { return entry.first != finger && entry.second == candidate; });
    };
    const auto entry = m_hovered.find(finger);
    if (entry != m_hovered.end()) {
        ZoneController* old = entry->second;
        if (old == zone) return;
        // Erased before OnHoverEnd runs, and left erased when the finger moves onto no zone.
        m_hovered.erase(entry);
        if (old != nullptr && !hovered_by_another(old)) old->OnHoverEnd(zone);
        if (zone == nullptr) return;
        m_hovered[finger] = zone;
        if (hovered_by_another(zone)) return;
        zone->OnHoverBegin(old, failReason);
        return;
    }
    m_hovered[finger] = zone;
    if (zone == nullptr || hovered_by_another(zone)) return;
    zone->OnHoverBegin(nullptr, failReason);
}

void ZoneSelection::SetZoneSelected(ZoneController* zone, FailReason failReason, bool ignoreDeselect)
{
    if (ignoreDeselect && zone == m_selected) return;
    // Selecting the selected zone again clears it where deselection is allowed; otherwise nothing
    // changes.
    if (zone != nullptr && zone == m_selected && m_allow_deselect)
        zone = nullptr;
    else if (zone != nullptr && zone == m_selected)
        return;
    ZoneController* previous = m_selected;
    if (previous != nullptr && previous != zone) previous->OnDeselect(zone);
    m_selected = zone;
    if (zone != nullptr && zone != previous) zone->OnSelect(previous, failReason);
    if (zone != previous) m_events.zoneSelected.Invoke(zone);
}

} // namespace korvun::game
