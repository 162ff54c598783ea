#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include <optional>

namespace korvun::game {

/// The opium map's decisions: its poppy fields, farmers and warlords, then the trade, the kingpin, addiction and
/// banking.
class OpiumDecisions : public DecisionTheme {
public:
    explicit OpiumDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<OpiumDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> opium_demand_compensation();
    std::optional<bool> opium_farmers_under_threat();
    std::optional<bool> opium_warlord_1();
    std::optional<bool> opium_warlord_2();
    std::optional<bool> opium_normal_farmers_struggling();
    std::optional<bool> opium_international_pressure();
    std::optional<bool> opium_smugglers();
    std::optional<bool> opium_kingpin();
    std::optional<bool> opium_addiction_rising();
    std::optional<bool> opium_soldier_using_opium();
    std::optional<bool> opium_bank_facilitating_trade();
    /// The card's zone has a poppy field that the player has found.
    bool OpiumDiscoveredCheck();
    /// When chosen, the next poppy field comes 12 to 15 turns sooner, with a bad result saying so.
    void IncreaseOpiumAppeal(bool outcome);

private:
    /// The launch plays the opium map.
    bool OnOpiumMap() const;
};

} // namespace korvun::game
