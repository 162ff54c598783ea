#pragma once

#include <string>

namespace korvun::game {

class BottomBar;
class WorldSimulation;
class ZoneSimulate;

/// What the bottom bar's centre describes: the region as a whole or one zone's simulation state. It names the
/// console card that shows it and fills that console.
class HudSelectable {
public:
    static HudSelectable Region(WorldSimulation& region) { return HudSelectable(&region, nullptr); }
    static HudSelectable Zone(ZoneSimulate& zone) { return HudSelectable(nullptr, &zone); }

    /// "region" for the region; "yesintel" for a zone with full intel, else "nointel".
    std::string SelectBottomBar() const;
    void UpdateBottomBar(BottomBar& bar) const;

    WorldSimulation* region() const { return m_region; }
    ZoneSimulate* zone() const { return m_zone; }
    bool operator==(const HudSelectable&) const = default;

private:
    HudSelectable(WorldSimulation* region_state, ZoneSimulate* zone_state)
        : m_region(region_state)
        , m_zone(zone_state)
    {
    }

    WorldSimulation* m_region = nullptr;
    ZoneSimulate* m_zone = nullptr;
};

} // namespace korvun::game
