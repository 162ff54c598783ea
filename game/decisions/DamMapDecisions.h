#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvun::game {

/// The dam map's decisions: its convoys and the dam's restoration.
class DamMapDecisions : public DecisionTheme {
public:
    explicit DamMapDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<DamMapDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> convoy_damage();
    std::optional<bool> wildlife_impacted();
    std::optional<bool> dam_emergency_repairs();
    std::optional<bool> construction_blackout();
    std::optional<bool> drivers_suspicion();
    std::optional<bool> driver_skimming_review();
    std::optional<bool> heavy_truck_disruption();

private:
    /// The launch plays the dam map.
    bool OnDamMap() const;
};

} // namespace korvun::game
