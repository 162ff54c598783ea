#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvun::game {

/// The volcano map's decisions: evacuations, the volcanologists and the sulfur mine.
class VolcanoMapDecisions : public DecisionTheme {
public:
    explicit VolcanoMapDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<VolcanoMapDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> eruption_evacuation();
    std::optional<bool> eruption_study();
    std::optional<bool> eruption_mine();

private:
    /// The launch plays the volcano map.
    bool OnVolcanoMap() const;
    /// The zone is evacuated before it erupts: its results, and the headquarters' when it stands there.
    void EruptionEvacuated(ZoneController& cardZone);
    /// The expedition sets out and shares its research.
    void VolcanicStudySucceeded();
};

} // namespace korvun::game
