#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include <optional>

namespace korvun::game {

/// The coalition's plans: a time-limited surge of forces, and a unit it draws down for another war.
class SurgeDecisions : public DecisionTheme {
public:
    explicit SurgeDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<SurgeDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> surge_happening();
    std::optional<bool> iraq_military_resources();

private:
    /// The coalition takes one of its units away until a replacement turn; false when it has none to take.
    bool WithdrawCoalitionUnit();
};

} // namespace korvun::game
