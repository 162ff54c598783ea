#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvun::game {

/// Governance: the aid organisations' approach, a foreign rival's diplomacy, democracy and its elections, and the
/// money the government hoards.
class GovernanceDecisions : public DecisionTheme {
public:
    explicit GovernanceDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<GovernanceDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> ngo_approach_start();
    std::optional<bool> diplomacy_foreign_rival();
    std::optional<bool> democracy_begin();
    std::optional<bool> elections_held();
    std::optional<bool> hoarding_money();
};

} // namespace korvun::game
