#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include <optional>
#include <string>

namespace korvun::game {

/// The insurgency incidents: infested farmland, ambushes, looted and bombed heritage, arms deals, frisked soldiers
/// and the underground cell.
class InsurgencyDecisions : public DecisionTheme {
public:
    explicit InsurgencyDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<InsurgencyDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> rural_infestation();
    std::optional<bool> field_ambushes();
    std::optional<bool> archeology();
    std::optional<bool> bombing_statues();
    std::optional<bool> tribal_arms_deal();
    std::optional<bool> soldier_frisking();
    std::optional<bool> underground_cell();

    /// How a raid on the rumoured cell ended: the cell caught, nothing there, or the planners gone.
    void RaidOutcome(bool found, const std::string& capture, bool falseRumours, bool escapeHurts);
};

} // namespace korvun::game
