#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include <optional>

namespace korvun::game {

/// The official scenarios' own mechanics: the bunker buster fired at a Tunnel, the evacuation of an Embassy and
/// the seismic surveys.
class ScenarioMechanicDecisions : public DecisionTheme {
public:
    explicit ScenarioMechanicDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<ScenarioMechanicDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> tunnel_bunker_buster();
    std::optional<bool> embassy_evacuation();
    std::optional<bool> seismic_investigation();

private:
    /// Removes one Tunnel of the zone; false when it holds none.
    static bool DestroyTunnelIn(ZoneController& site);
    /// The seismic data reached the scientists: peace progress and the seismic counters start again.
    void SeismicDataCollected();
};

} // namespace korvun::game
