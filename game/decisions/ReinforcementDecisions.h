#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include <optional>

namespace korvun::game {

/// The military reinforcements: a Garrison site, a lost national unit, the national airforce, deserters and
/// replacement Experts.
class ReinforcementDecisions : public DecisionTheme {
public:
    explicit ReinforcementDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<ReinforcementDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> auto_fort_placement();
    std::optional<bool> nat_soldier_down();
    std::optional<bool> afghan_air();
    std::optional<bool> nat_soldier_deserting();
    std::optional<bool> expert_ready();
};

} // namespace korvun::game
