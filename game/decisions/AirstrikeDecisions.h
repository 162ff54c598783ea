#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvun::game {

/// The airstrikes that hit civilians: the rules of engagement and the damage a strike did.
class AirstrikeDecisions : public DecisionTheme {
public:
    explicit AirstrikeDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<AirstrikeDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> collateral_risk_question();
    std::optional<bool> airstrike_collateral_damage();
};

} // namespace korvun::game
