#pragma once

#include "game/decisions/DecisionTheme.h"

#include "game/events/MethodTable.h"
#include "game/events/VeskoDecisionAttribute.h"

#include <cstdint>
#include <optional>
#include <string>

namespace korvun::game {

/// The campaign's narratives: a care package, a bank grant and refugees, an offer that carries over from map to map.
class CampaignNarrativeDecisions : public DecisionTheme {
public:
    explicit CampaignNarrativeDecisions(GameDecisions& decisions)
        : DecisionTheme(decisions)
    {
    }

    /// Its decisions with their limits, in declaration order.
    static const MethodTable<CampaignNarrativeDecisions, VeskoDecisionAttribute>& Table();

    std::optional<bool> campaign_care_package();
    std::optional<bool> campaign_bank_grant();
    std::optional<bool> campaign_refugees();

    /// Taking the whole offer on this map.
    void campaign_narrative_accept_full(bool outcome, CampaignNarrative& c, const std::string& title,
        const std::string& flavour, const std::string& outcome_description);
    /// Taking a part and passing the rest on, or taking what an earlier map passed on.
    void campaign_narrative_accept_partial(bool outcome, CampaignNarrative& c, const std::string& title,
        const std::string& flavour, const std::string& remaining_title, const std::string& remaining_flavour,
        const std::string& outcome_description);
    /// Passing everything left to the next map.
    void campaign_narrative_redirect(bool outcome, CampaignNarrative& c, const std::string& title,
        const std::string& flavour, const std::string& outcome_description);
    /// Whether this game's campaign carries that narrative with something left to offer on this map.
    bool CampaignNarrativeExists(CampaignNarrative::DecisionNarrative kind) const;
    /// The offer's turn: a random one while the region hangs in the balance on its first map, the turn it was last
    /// offered at on later ones.
    bool CampaignNarrativeArrives() const;
};

} // namespace korvun::game
