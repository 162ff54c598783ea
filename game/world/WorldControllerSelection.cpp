// The world's share of the pointer: the input dispatcher it listens to, zone hover per finger and the one
// selected zone.

#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/InputEvents.h"
#include "foundation/geometry/TouchEvent.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::InputEvents;
using korvun::engine::TouchEvent;

// Calling this again is harmless: once m_input is set it returns, so the world subscribes once. An
// InputEvents already in the scenes is shared; one is added to this entity only if none is found.
void WorldController::ConnectInput()
{
    if (m_input != nullptr) return;
    m_input = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<InputEvents>();
    if (m_input == nullptr) m_input = &GetEntity().Add<InputEvents>();
    m_input->Subscribe(*this, -1);
}

// Drops the selection only while the touch has no observations, and only if the tutorial, when it
// has a say, allows selecting nothing. The touch is answered as Observed either way.
WorldController::Outcome WorldController::TouchBegin(TouchEvent& touch)
{
    if (selected != nullptr && touch.observations == 0
        && (!events.tutorialAllowsSelection || events.tutorialAllowsSelection(nullptr)))
        SetZoneSelected(nullptr, FailReason::None, false);
    return Outcome::Observed;
}

void WorldController::OnZoneHover(ZoneController* zone, const TouchEvent& touch, FailReason failReason)
{
    const int32_t finger = touch.raw.finger_id;
    // Begin and end are reported per zone, not per finger. With fingers 1 and 2 on zone A, moving
    // finger 1 to B sends B OnHoverBegin(A), but A gets no OnHoverEnd until finger 2 leaves as
    // well.
    const auto hovered_by_another = [&](const ZoneController* candidate) {
        return std::any_of(hoveredZones.begin(), hoveredZones.end(),
            [&](const auto& entry) { return entry.first != finger && entry.second == candidate; });
    };
    const auto entry = hoveredZones.find(finger);
    if (entry != hoveredZones.end()) {
        ZoneController* old = entry->second;
        if (old == zone) return;
        hoveredZones.erase(entry);
        if (old != nullptr && !hovered_by_another(old)) old->OnHoverEnd(zone);
        if (zone == nullptr) return;
        hoveredZones[finger] = zone;
        if (hovered_by_another(zone)) return;
        zone->OnHoverBegin(old, failReason);
        return;
    }
    hoveredZones[finger] = zone;
    if (zone == nullptr || hovered_by_another(zone)) return;
    zone->OnHoverBegin(nullptr, failReason);
}

// Choosing the selected zone again clears the selection if allowZoneDeselect is set and otherwise
// does nothing; ignoreDeselect skips that toggle altogether.
void WorldController::SetZoneSelected(ZoneController* zone, FailReason failReason, bool ignoreDeselect)
{
    if (ignoreDeselect && zone == selected) return;
    if (zone != nullptr && zone == selected && allowZoneDeselect)
        zone = nullptr;
    else if (zone != nullptr && zone == selected)
        return;
    ZoneController* previous = selected;
    // OnDeselect runs while selected still holds the old zone, OnSelect and the event once it
    // holds the new one. Going from null to null tells nobody.
    if (previous != nullptr && previous != zone) previous->OnDeselect(zone);
    selected = zone;
    if (zone != nullptr && zone != previous) zone->OnSelect(previous, failReason);
    if (zone != previous) events.zoneSelected.Invoke(zone);
}

} // namespace korvun::game
