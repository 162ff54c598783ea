/*
 * Offers an aid programme, a bank grant or a group of refugees that the player can take whole,
 * take in part or pass on to a later campaign map. All three decisions work on one shared
 * CampaignNarrative, whose d_narrative_size is what remains of the offer. CampaignNarrativeExists
 * picks the decision that fits the campaign, CampaignNarrativeArrives times it, and the
 * presentation stores the turn and adds the options. The three campaign_narrative helpers set the
 * option texts and change the size, while the decisions add the gains or losses. From map
 * kLastRedirectMap on, nothing can be passed on.
 */
#include "game/decisions/CampaignNarrativeDecisions.h"

#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"

#include "foundation/core/Rand.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include <cmath>
#include <memory>
#include <string>

namespace korvun::game {

using korvun::Utils;
using korvun::engine::Locale;
using korvun::engine::Rand1;
using Narrative = CampaignNarrative::DecisionNarrative;

namespace {

/// From the fifth map on no later map remains to pass an offer to.
constexpr int32_t kLastRedirectMap = 5;

} // namespace

// All three entries share a maxfire of 1 and the mutex "narrative". The table is built on the
// first call and returned by reference.
const MethodTable<CampaignNarrativeDecisions, VeskoDecisionAttribute>& CampaignNarrativeDecisions::Table()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, repeat_interval, deadline, do_not_serialize,
    //  trigger, token, kibana, mutex, mutex_speed_mod)
    static const MethodTable<CampaignNarrativeDecisions, VeskoDecisionAttribute> table {
        KORVUN_METHOD(CampaignNarrativeDecisions, campaign_care_package, 1, 6, true, 0, 20, false, std::nullopt,
            "default", true, "narrative", 1.0f),
        KORVUN_METHOD(CampaignNarrativeDecisions, campaign_bank_grant, 1, 6, true, 0, 20, false, std::nullopt,
            "default", true, "narrative", 1.0f),
        KORVUN_METHOD(CampaignNarrativeDecisions, campaign_refugees, 1, 6, true, 0, 20, false, std::nullopt, "default",
            true, "narrative", 1.0f),
    };
    return table;
}

// True from the offer's first map onwards while part of it remains; a size of 0 ends it for later
// maps too. The null test must stay first, because the other tests read through the pointer.
bool CampaignNarrativeDecisions::CampaignNarrativeExists(CampaignNarrative::DecisionNarrative kind) const
{
    const CampaignNarrative* c = campaign_narrative;
    return c != nullptr && c->d_narrative_enabled == kind && c->mapNumber >= c->d_narrative_map
        && c->d_narrative_size > 0;
}

// Needs a campaign_narrative that is not null, which CampaignNarrativeExists checks in the
// enabling phase and this method does not.
bool CampaignNarrativeDecisions::CampaignNarrativeArrives() const
{
    const CampaignNarrative& c = *campaign_narrative;
    if (c.mapNumber == c.d_narrative_map) {
        // On the first map the offer waits for a stability from 0.2 to 0.85, both ends included,
        // and then has a 1% chance per check.
        const float stability = global().stability_perc;
        return stability >= 0.2f && stability <= 0.85f && Utils::Chance(0.01f);
    }
    // What was passed on arrives at the turn number it was last offered at.
    return Simulator::gameturn() == c.d_narrative_turn;
}

// Takes everything that is left. The size of 0 makes CampaignNarrativeExists false, so no later
// map sees the offer.
void CampaignNarrativeDecisions::campaign_narrative_accept_full(bool outcome, CampaignNarrative& c,
    const std::string& title, const std::string& flavour, const std::string& outcome_description)
{
    OptionTitle(title);
    Flavour(flavour);
    if (!outcome) return;
    ResultNeutral(DecisionOutcomeTitle(title), DecisionOutcomeDescription(outcome_description));
    c.d_narrative_size = 0;
}

// Takes one share. At a size of 2 it shows the sharing texts and leaves 1; at a size of 1 it shows
// the remaining texts and leaves 0, which ends the offer.
void CampaignNarrativeDecisions::campaign_narrative_accept_partial(bool outcome, CampaignNarrative& c,
    const std::string& title, const std::string& flavour, const std::string& remaining_title,
    const std::string& remaining_flavour, const std::string& outcome_description)
{
    const bool whole = c.d_narrative_size > 1;
    // With more than one share left, a rest would have to move on, which is impossible from map 5.
    // A last single share can still be taken there, since nothing is left over.
    if (whole && c.mapNumber >= kLastRedirectMap) {
        Locked(Text("Unable to redirect"), Text("No maps remain to redirect to"));
        return;
    }
    const std::string& shown = whole ? title : remaining_title;
    OptionTitle(shown);
    Flavour(whole ? flavour : remaining_flavour);
    if (!outcome) return;
    ResultNeutral(DecisionOutcomeTitle(shown), DecisionOutcomeDescription(outcome_description));
    c.d_narrative_size -= 1;
}

// Leaves the size untouched, so the same amount comes up again on a later map. The turn for that
// was already stored when the card was presented.
void CampaignNarrativeDecisions::campaign_narrative_redirect(bool outcome, CampaignNarrative& c,
    const std::string& title, const std::string& flavour, const std::string& outcome_description)
{
    // On the last map this is locked at any size, which leaves accepting in full at a size above
    // 1, or taking the remaining share at a size of 1.
    if (c.mapNumber >= kLastRedirectMap) {
        Locked(Text("Unable to redirect"), Text("No maps remain to redirect to"));
        return;
    }
    OptionTitle(title);
    Flavour(flavour);
    if (!outcome) return;
    ResultNeutral(DecisionOutcomeTitle(title), DecisionOutcomeDescription(outcome_description));
}

std::optional<bool> CampaignNarrativeDecisions::campaign_care_package()
{
    if (condition_enable) return CampaignNarrativeExists(Narrative::CAREPACKAGE);
    if (condition_global) return CampaignNarrativeArrives();
    if (present_decision) {
        // The option bodies capture c by reference, which binds to the campaign's object and not
        // to this local name. That object must therefore outlive the options.
        CampaignNarrative& c = *campaign_narrative;
        DecisionTitle("Charity offers generous aid program");
        DecisionDescription("A charitable foundation set up by celebrities offers {operation} a comprehensive aid "
                            "programme to help develop the country. It can be used in {region} or redirected to "
                            "other regions. How does {operation} want to proceed?");
        DecisionIcon("news");
        // Stored at presentation, before any choice, because both a partial acceptance and a
        // redirect rely on it for the arrival on a later map.
        c.d_narrative_turn = Simulator::gameturn();
        // At a size of 1 the partial option already takes the rest under its "Accept remaining"
        // title, so a separate option for everything would repeat it.
        if (c.d_narrative_size > 1)
            AddOption("accept", [this, &c](bool outcome) {
                campaign_narrative_accept_full(outcome, c, "Accept all", "Fully focus aid programme on this region. ",
                    "Accepted all aid to the region");
                region_support_gain(outcome, support_vhigh);
                // Counts full acceptances only; taking shares, even the last one, does not add to
                // it. The outcome test keeps a mere description of the option from counting.
                if (outcome) world.playerSettings().Get().cloud.aid_programs_accepted += 1;
            });
        AddOption("accept_partial", [this, &c](bool outcome) {
            campaign_narrative_accept_partial(outcome, c, "Accept some",
                "Partially focus aid programme to this region, diverting the remaining resources to other regions.",
                "Accept remaining", "Accept remaining aid programme resources.", "Some aid accepted to region");
            region_support_gain(outcome, support_high);
        });
        AddOption("reject", [this, &c](bool outcome) {
            campaign_narrative_redirect(outcome, c, "Redirect",
                "Fully redirect aid programme to focus on other regions.", "Aid redirected to other regions");
        });
    }
    return std::nullopt;
}

std::optional<bool> CampaignNarrativeDecisions::campaign_bank_grant()
{
    if (condition_enable) return CampaignNarrativeExists(Narrative::GRANT);
    if (condition_global) return CampaignNarrativeArrives();
    if (present_decision) {
        CampaignNarrative& c = *campaign_narrative;
        DecisionTitle("Bank offers large donation");
        DecisionDescription("An international bank is making a large donation to help {operation} bring peace to "
                            "the country. It can be used in {region} or redirected to other regions. How does "
                            "{operation} want to proceed?");
        DecisionIcon("corruption");
        c.d_narrative_turn = Simulator::gameturn();
        // Rolled once and captured by value, so the full and the partial option rest on the same
        // amount, and the sum described is the sum paid.
        const int32_t cash_bonus = Rand1::Int(16, 20);
        if (c.d_narrative_size > 1)
            AddOption("accept", [this, &c, cash_bonus](bool outcome) {
                campaign_narrative_accept_full(outcome, c, "Accept all", "Accept entire donation from the bank.",
                    "All funds directed to the region");
                dollar_bonus(outcome, cash_bonus);
            });
        AddOption("accept_partial", [this, &c, cash_bonus](bool outcome) {
            campaign_narrative_accept_partial(outcome, c, "Share funds",
                "Accept partial donation from the bank, diverting the remaining funds to others regions",
                "Accept remaining", "Accept remainder of donation.", "Some funds accepted to region");
            // A share pays 60% of the roll, rounded: 16 gives 9.6 and so 10, 18 gives 10.8 and so
            // 11. Two shares on two maps can thus pay more together than one full acceptance, each
            // from its own roll.
            dollar_bonus(outcome, static_cast<int32_t>(std::nearbyint(0.6f * static_cast<float>(cash_bonus))));
        });
        AddOption("reject", [this, &c](bool outcome) {
            campaign_narrative_redirect(outcome, c, "Redirect funds", "Fully redirect donation to other regions.",
                "Funds redirected to other regions");
        });
    }
    return std::nullopt;
}

std::optional<bool> CampaignNarrativeDecisions::campaign_refugees()
{
    if (condition_enable) return CampaignNarrativeExists(Narrative::REFUGEES);
    if (condition_global) return CampaignNarrativeArrives();
    if (present_decision) {
        CampaignNarrative& c = *campaign_narrative;
        DecisionTitle("International Refugee Crisis");
        DecisionDescription("A coup in a neighbouring country to the east has sent huge numbers of refugees "
                            "fleeing. With the problems {region} already faces, taking them in would cause "
                            "discomfort among the population. How should we proceed?");
        DecisionIcon("news_onsite");
        c.d_narrative_turn = Simulator::gameturn();
        // Passing refugees on costs more the longer it goes on: the fixed part is 1 on the offer's
        // first map, 2 on the next and 3 on the one after, plus the roll. It is captured so that
        // the described and the charged loss agree.
        const int32_t reject_rep_cost = (c.mapNumber - c.d_narrative_map + 1) + Rand1::Int(0, 2);
        if (c.d_narrative_size > 1)
            AddOption("accept", [this, &c](bool outcome) {
                campaign_narrative_accept_full(outcome, c, "Accept all refugees",
                    "House all refugees in this region regardless of the consequences.",
                    "All refugees housed in this region");
                // Unlike the other two offers, accepting here lowers support, and taking everyone
                // uses the stronger fall than taking one share.
                region_support_fall(outcome, support_fall_vhigh);
                if (outcome) world.playerSettings().Get().cloud.refugee_groups_accepted += 1;
            });
        AddOption("accept_partial", [this, &c](bool outcome) {
            campaign_narrative_accept_partial(outcome, c, "Accept some refugees",
                "House some refugees in this region and ask other regions to assist.", "Accept remaining refugees",
                "House the remaining refugees in this region", "Some refugees accepted to region");
            region_support_fall(outcome, support_fall_high);
        });
        AddOption("reject", [this, &c, reject_rep_cost](bool outcome) {
            campaign_narrative_redirect(outcome, c, "Redirect refugees", "Redirect refugees to other regions to house.",
                "Refugees redirected to other regions");
            // Redirecting is free for the aid programme and the grant, but here it costs
            // Reputation.
            auth_loss(outcome, reject_rep_cost);
        });
    }
    return std::nullopt;
}

} // namespace korvun::game
