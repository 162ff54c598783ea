#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvun::game {

/// The oil map's decisions: its derricks and the companies that work them.
class OilMapDecisions : public DecisionTheme {
public:
    explicit OilMapDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<OilMapDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> oil_sandworms();
    std::optional<bool> oil_company_demands();
    std::optional<bool> oil_rights();
    std::optional<bool> oil_equipment_damaged();

private:
    /// The launch plays the oil map.
    bool OnOilMap() const;
};

} // namespace korvun::game
