/*
 * Binds each civilian setting to two descriptions that share one key, its quoted name. Reflect
 * pairs the name with the field that holds this scenario's value, and Attributes pairs the same
 * name with a label, a help text and, for numbers, a default and bounds. Both list 37 names in the
 * order of the header's fields, but the compiler checks no string against another. A setting
 * added, renamed or removed therefore has to change here twice and once in the header, or its
 * value and its description drift apart.
 */
#include "customscenarios/CivilianVariables.h"

#include "customscenarios/attributes/AttributeRows.h"
#include "eng/core/Fields.h"

namespace com::korvunworks::foundation {

// Each field has to be named by hand: one left out still compiles, but nothing that works from the
// field list can see it. The quoted names are independent of the C++ identifiers, so renaming a
// member keeps the old key, while changing only the string breaks the match with the world's
// variables and with the rows in Attributes.
void CivilianVariables::Reflect(eng::Fields& fields)
{
    // The field is a float although its row below is an Integer one, as with dollar_currency. The
    // kind of row says how the setting is offered, not how it is stored: the row's 80 is 80.0f
    // here.
    fields.Add("starting_authority", starting_authority);
    fields.Add("delay_to_lack_stability", delay_to_lack_stability);
    fields.Add("auth_loss_corruption_mod", auth_loss_corruption_mod);
    fields.Add("long_term_auth_loss_from_reb_control", long_term_auth_loss_from_reb_control);
    fields.Add("gov_perception_max", gov_perception_max);
    fields.Add("hostile_perception_max", hostile_perception_max);
    fields.Add("corruption_impact_mod", corruption_impact_mod);
    // Names starting with no_ or disable_ are inverted switches: false, the default, leaves the
    // feature on, and true turns it off.
    fields.Add("no_zone_priorities", no_zone_priorities);
    fields.Add("extra_priorities", extra_priorities);
    fields.Add("priority_difficulty_mod", priority_difficulty_mod);
    fields.Add("dollar_currency", dollar_currency);
    fields.Add("base_pot_turn_increase", base_pot_turn_increase);
    fields.Add("max_authority_income", max_authority_income);
    fields.Add("stability_tax_mod", stability_tax_mod);
    fields.Add("disable_inflation", disable_inflation);
    fields.Add("inflation_multiplier", inflation_multiplier);
    // Zero means no limit, not a limit of zero. The row pairs that default with a range of 10 to
    // 40, so the off value lies outside the span of working limits: 0 is off, 25 is a limit of 25.
    fields.Add("dollar_softcap", dollar_softcap);
    fields.Add("allow_funds_overdraft", allow_funds_overdraft);
    fields.Add("random_budget_variance", random_budget_variance);
    // This turn count and golden_age_turns also use zero for off, with working values starting at
    // 500 and 200 in their rows. Code that clamped such a value to its row's lower bound would
    // switch the rule on: 0 would become 500, ending income after that many turns.
    fields.Add("budget_deadline", budget_deadline);
    fields.Add("golden_age_turns", golden_age_turns);
    fields.Add("disable_peace", disable_peace);
    fields.Add("negotiation_modifier", negotiation_modifier);
    fields.Add("positive_negotiation_mult", positive_negotiation_mult);
    fields.Add("accelerate_negotiation_progress", accelerate_negotiation_progress);
    fields.Add("disable_corruption", disable_corruption);
    // The row presents this as the Corruption Risk at the start, from 0 to 0.5, while
    // corruption_growth_difficulty_mod sets how fast Corruption climbs towards that risk.
    fields.Add("corruption_max", corruption_max);
    fields.Add("corruption_growth_difficulty_mod", corruption_growth_difficulty_mod);
    fields.Add("corruption_increase_mod", corruption_increase_mod);
    fields.Add("num_anti_corrupt_team", num_anti_corrupt_team);
    fields.Add("corruption_reduction_perc", corruption_reduction_perc);
    fields.Add("ngo_charity_corruption_mod", ngo_charity_corruption_mod);
    fields.Add("global_security_level_bonus", global_security_level_bonus);
    fields.Add("zone_stability_security_bonus", zone_stability_security_bonus);
    fields.Add("expert_build_cost", expert_build_cost);
    fields.Add("expert_travel_boost", expert_travel_boost);
    fields.Add("expert_additional_zones", expert_additional_zones);
}

// Describes the settings without reading this object's values, so a changed field does not alter
// the default in its row. In a numeric row the first number repeats the header's initialiser and
// the next two are the low and high bounds: "Starting Reputation" has 80, 70, 100, which goes with
// 80.0f and runs from 70 to 100. A default changed in one place must change in the other. Toggle
// rows carry no default; their fields start as false.
const AttributeTable& CivilianVariables::Attributes() const
{
    using namespace attribute_rows;
    // Built on the first call and kept until the program ends; the language makes concurrent first
    // calls wait for the one that builds it. A Section stands only on the first row of a group:
    // Economic opens at dollar_currency, and the rows from there down to golden_age_turns name no
    // other. A row inserted above such an opener falls into the previous group, and removing the
    // opener takes the heading with it. Advanced marks single rows, wherever they fall in a group.
    static const AttributeTable s_table {
        { "starting_authority",
            { Section("Reputation"), Integer("Starting Reputation", 80, 70, 100),
                Help("Operation's Reputation at the start of the game.") } },
        { "delay_to_lack_stability",
            { Float("Lack of Stability", 160.0f, 0.0f, 1000.0f),
                Help("Turns before lack of Stability starts to damage Reputation.") } },
        { "auth_loss_corruption_mod",
            { Float("Corruption", 0.0f, -3.6f, 2.0f),
                Help("Impact of Corruption on Reputation loss. <i>Higher value = decreased Reputation loss.</i>") } },
        { "long_term_auth_loss_from_reb_control",
            { Float("Insurgent Control", 0.0f, 0.1f, 1.2f),
                Help("Multiply the Reputation lost due to Insurgent Zone Control.") } },
        { "gov_perception_max",
            { Section("Support Level"), Float("Support Level", 0.0f, -0.5f, 1.5f),
                Help("Changes Neutral population into Supporters.") } },
        { "hostile_perception_max",
            { Float("Hostility Level", 0.0f, 0.0f, 1.0f),
                Help("Changes Neutral population into Hostile population.") } },
        { "corruption_impact_mod",
            { Float("Corruption Opinions", 1.0f, 0.75f, 1.4f),
                Help("Increases impact of Corruption on overall Support Levels.") } },
        { "no_zone_priorities", { Toggle("Disable Concerns"), Help("Disable Local Concerns.") } },
        { "extra_priorities",
            { Toggle("Additional Concerns"),
                Help("Enable Roads and Security as local concerns. <i>Always enabled in Mega Brutal.</i>") } },
        { "priority_difficulty_mod",
            { Float("Local Concerns' Opinions", 1.0f, 0.2f, 1.0f), Advanced(),
                Help("Increases impact of local Concerns on local Support Levels.") } },
        { "dollar_currency",
            { Section("Economic"), Integer("Starting Funds", 28, 20, 40),
                Help("Operation's Funds at the start of the game.") } },
        { "base_pot_turn_increase",
            { Float("Starting Budget", 0.08f, 0.0f, 5.0f), Help("Minimum income Operation receives per turn.") } },
        { "max_authority_income",
            { Float("Reputation Income", 0.42f, 0.0f, 5.0f),
                Help("The player will receive a percentage of this value based on Reputation.") } },
        { "stability_tax_mod",
            { Float("Stable Zones Income", 1.0f, 1.0f, 1.8f), Help("Changes income gained from Stable Zones.") } },
        { "disable_inflation", { Toggle("Disable Inflation"), Help("Inflation will be permanently set to 0.") } },
        { "inflation_multiplier",
            { Float("Inflation Growth", 1.0f, 0.6f, 1.3f),
                Help("Increase the rate Inflation is affected by Initiatives.") } },
        { "dollar_softcap",
            { Float("Funds Excess Limit", 0.0f, 10.0f, 40.0f),
                Help("Operation will lose funds over this amount. <i>0 = system disabled.</i>") } },
        { "allow_funds_overdraft",
            { Toggle("Deficit Funding"), Help("Allows Operation to go into debt at the expense of Reputation.") } },
        { "random_budget_variance",
            { Float("Unreliable Funding", 0.0f, 0.0f, 2.5f),
                Help("Makes income more inconsistent. <i>Higher value = Greater income variance. 0 = system "
                     "disabled.</i>") } },
        { "budget_deadline",
            { Integer("Budget Deadline", 0, 500, 800),
                Help("Stops income after specified number of turns. <i>0 = system disabled.</i>") } },
        { "golden_age_turns",
            { Integer("Subprime Exposure", 0, 200, 700),
                Help("Budget increased by 50% for specified number of turns, then reduced to 25%. <i>0 = system "
                     "disabled.</i>") } },
        { "disable_peace",
            { Section("Peace"), Toggle("Disable Peace Negotiations"),
                Help("Disable Peace Progress and Negotiations.") } },
        { "negotiation_modifier",
            { Float("Negotiation Effectiveness", 1.0f, 0.8f, 1.2f), Help("Change negotiation speed.") } },
        { "positive_negotiation_mult",
            { Float("Stable Zone Negotiation Impact", 1.0f, 0.9f, 1.2f),
                Help("Increase impact of Stable Zones on negotiation speed.") } },
        { "accelerate_negotiation_progress",
            { Float("Starting Progress", 0.0f, 0.0f, 100.0f), Advanced(),
                Help("Initial value of Peace negotiation progress.") } },
        { "disable_corruption",
            { Section("Corruption"), Toggle("Disable Corruption"), Help("Disable Corruption and Corruption Risk.") } },
        { "corruption_max",
            { Float("Starting Corruption Risk", 0.0f, 0.0f, 0.5f),
                Help("Amount of Corruption Risk the Operation begins with.") } },
        { "corruption_growth_difficulty_mod",
            { Float("Growth", 1.0f, 0.5f, 1.5f), Help("Speed at which Corruption rises to Corruption Risk.") } },
        { "corruption_increase_mod",
            { Float("Initiative Corruption Risk", 1.1f, 0.9f, 1.1f),
                Help("Multiplies Corruption Risk gained from all Initiatives.") } },
        { "num_anti_corrupt_team",
            { Integer("Anti-Corruption Teams", 0, 0, 10), Help("Number of Anti-Corruption Teams.") } },
        { "corruption_reduction_perc",
            { Float("Anti-Corruption Team Effectiveness", 0.0f, -0.5f, 1.0f), Advanced(),
                Help("Modifies Anti-Corruption teams effectiveness.") } },
        { "ngo_charity_corruption_mod",
            { Float("Charity Corruption Risk", 1.0f, 0.2f, 1.2f), Advanced(),
                Help("Change Corruption Risk when charities complete Initiatives.") } },
        { "global_security_level_bonus",
            { Section("Zones"), Float("Security Bonus", 0.0f, -0.5f, 0.5f),
                Help("Modify Security Level for all zones.") } },
        { "zone_stability_security_bonus",
            { Float("Stable Zone Security Modifier", 0.0f, 0.0f, 0.8f),
                Help("Multiply Security Level when a Zone becomes Stable.") } },
        { "expert_build_cost",
            { Section("Experts"), Integer("Initiative Build Cost", 1, 0, 2),
                Help("Cost per Initiative that Experts roll out.") } },
        { "expert_travel_boost",
            { Float("Expert Travel Time Modifier", 0.0f, 0.0f, 1.0f),
                Help("Modifies Soldier time travel through Zones adjacent to an Expert.") } },
        { "expert_additional_zones",
            { Integer("Expert Additional Zones Affected", 0, 0, 6),
                Help("Number of additional Zones that Experts develop.") } },
    };
    // The reference stays valid after this object is gone, because the table belongs to the
    // function and not to the instance.
    return s_table;
}

} // namespace com::korvunworks::foundation
