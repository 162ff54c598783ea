#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include "customscenarios/TechVariables.h"

#include <optional>
#include <vector>

namespace korvun::game {

/// The air drop scenario's supply planes: the periodic drop at the headquarters and the one that starts the game.
class AirDropDecisions : public DecisionTheme {
public:
    explicit AirDropDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<AirDropDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> air_drop();
    std::optional<bool> starting_drop();

private:
    /// The launch plays the air drop scenario.
    bool OnAirdropScenario() const;
    /// The common result of every air drop package.
    void SupportDelivered();
    /// One "Fund" line per initiative the card holds; with the outcome each is applied free, in list order.
    void FundDropInitiatives(bool outcome, const std::vector<const char*>& idents);
    /// Applies one initiative free when the initiatives card holds it.
    void ApplyDropInitiative(const char* ident);
    /// A package that flies one unit in to the card's zone, with that single attachment or none.
    OptionAction UnitDropOption(const char* title, bool national,
        std::optional<com::korvunworks::foundation::TechVariables::AttachmentType> attachment);
};

} // namespace korvun::game
