/*
 * Stores the civilian rules of one scenario as plain public fields with initialisers, so a record
 * is complete as soon as it is constructed. The overrides tell the ScenarioVariables base which
 * file the rules belong to, which name goes with which field and how each setting is presented. A
 * field accepts any value of its type; the bounds stand only in the attribute rows.
 */
#pragma once

#include "customscenarios/ScenarioVariables.h"

#include <cstdint>
#include <string>

namespace com::korvunworks::foundation {

/// A scenario's reputation, support, economy, peace, corruption and expert rules ("civilian.json"). The field names are
/// those of the world's own variables, onto which a game copies them by name.
class CivilianVariables : public ScenarioVariables {
public:
    std::optional<std::string> GetFilename() const override { return "civilian.json"; }
    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;

    float starting_authority = 80.0f;
    float delay_to_lack_stability = 160.0f;
    float auth_loss_corruption_mod = 0.0f;
    float long_term_auth_loss_from_reb_control = 0.0f;
    float gov_perception_max = 0.0f;
    float hostile_perception_max = 0.0f;
    float corruption_impact_mod = 1.0f;
    bool no_zone_priorities = false;
    bool extra_priorities = false;
    float priority_difficulty_mod = 1.0f;
    float dollar_currency = 28.0f;
    float base_pot_turn_increase = 0.08f;
    float max_authority_income = 0.42f;
    float stability_tax_mod = 1.0f;
    bool disable_inflation = false;
    float inflation_multiplier = 1.0f;
    float dollar_softcap = 0.0f;
    bool allow_funds_overdraft = false;
    float random_budget_variance = 0.0f;
    int32_t budget_deadline = 0;
    int32_t golden_age_turns = 0;
    bool disable_peace = false;
    float negotiation_modifier = 1.0f;
    float positive_negotiation_mult = 1.0f;
    float accelerate_negotiation_progress = 0.0f;
    bool disable_corruption = false;
    float corruption_max = 0.0f;
    float corruption_growth_difficulty_mod = 1.0f;
    // Starts at 1.1, the top of its range of 0.9 to 1.1, so the default already raises risk: by
    // its help text, an initiative's gain of 0.20 becomes 0.22.
    float corruption_increase_mod = 1.1f;
    int32_t num_anti_corrupt_team = 0;
    float corruption_reduction_perc = 0.0f;
    float ngo_charity_corruption_mod = 1.0f;
    float global_security_level_bonus = 0.0f;
    float zone_stability_security_bonus = 0.0f;
    int32_t expert_build_cost = 1;
    float expert_travel_boost = 0.0f;
    int32_t expert_additional_zones = 0;
};

} // namespace com::korvunworks::foundation
