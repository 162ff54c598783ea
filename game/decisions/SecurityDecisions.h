#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvun::game {

/// Security and press: an abusive police chief, a warlord's offer, a kidnapped journalist and an embedded one.
class SecurityDecisions : public DecisionTheme {
public:
    explicit SecurityDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<SecurityDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> police_chief_abuse();
    std::optional<bool> warlord_decision();
    std::optional<bool> journalist_kidnap();
    std::optional<bool> journalist_embed();
};

} // namespace korvun::game
