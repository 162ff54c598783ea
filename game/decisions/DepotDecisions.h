#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include "customscenarios/TechVariables.h"

#include <optional>

namespace korvun::game {

/// The depots the soldiers secure: tanks or a specialist to take on, or their equipment to sell. Forced by the
/// depot tokens, never by the turn loop.
class DepotDecisions : public DecisionTheme {
public:
    explicit DepotDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<DepotDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> tank_depot_collected();
    std::optional<bool> specialist_depot_collected_rural();
    std::optional<bool> specialist_depot_collected_remote();
    std::optional<bool> specialist_depot_collected_urban();

private:
    struct SpecialistDepotTexts;
    /// A specialist depot's card: take the specialist or sell the equipment.
    std::optional<bool> SpecialistDepotCard(const SpecialistDepotTexts& texts);
    /// One more attachment of the kind on the attachment bar.
    void GrantAttachment(com::korvunworks::foundation::TechVariables::AttachmentType kind);
};

} // namespace korvun::game
