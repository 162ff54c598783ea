#pragma once

#include "game/world/FailReason.h"

#include <cstdint>
#include <map>

namespace korvun::engine {
class TouchEvent;
} // namespace korvun::engine

namespace korvun::game {

class ZoneController;
struct WorldEvents;

/// The world's share of the pointer: zone hover per finger and the one selected zone. The selection and the
/// hover table stay the world's, where the rest of the game reads them; this keeps the rules of changing them.
class ZoneSelection {
public:
    ZoneSelection(ZoneController*& selected, std::map<int32_t, ZoneController*>& hovered, const bool& allowDeselect,
        WorldEvents& events)
        : m_selected(selected)
        , m_hovered(hovered)
        , m_allow_deselect(allowDeselect)
        , m_events(events)
    {
    }

    /// A touch no other handler observed deselects the zone, where the tutorial allows it.
    void OnUnobservedTouch(const korvun::engine::TouchEvent& touch);
    /// The zone under the finger's drag, kept per finger; zones hear when hover begins and ends.
    void OnZoneHover(ZoneController* zone, const korvun::engine::TouchEvent& touch, FailReason failReason);
    void SetZoneSelected(ZoneController* zone, FailReason failReason, bool ignoreDeselect);

private:
    ZoneController*& m_selected;
    std::map<int32_t, ZoneController*>& m_hovered;
    const bool& m_allow_deselect;
    WorldEvents& m_events;
};

} // namespace korvun::game
