#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvun::game {

/// Society and justice: women's rights, the refugees' resettlement, prison reform and a corrupt official.
class SocietyDecisions : public DecisionTheme {
public:
    explicit SocietyDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<SocietyDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> womens_rights_1();
    std::optional<bool> womens_rights_2();
    std::optional<bool> refugee_resettlement_1();
    std::optional<bool> refugee_resettlement_2();
    std::optional<bool> prison_reform();
    std::optional<bool> corrupt_official();
};

} // namespace korvun::game
