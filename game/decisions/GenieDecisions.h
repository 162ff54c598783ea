#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include <optional>

namespace korvun::game {

/// The genie scenario's wishes: forced when a lamp is collected, each option a boon paired with a lasting
/// penalty from the tables of `GameDecisions` (game/decisions/GenieWishes.h).
class GenieDecisions : public DecisionTheme {
public:
    explicit GenieDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<GenieDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> wish();
};

} // namespace korvun::game
