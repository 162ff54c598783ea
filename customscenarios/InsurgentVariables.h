/*
 * Holds one scenario's insurgent rules as plain public values, each with a working default. A new
 * object is usable at once, with the optional rules switched off. The overrides give the base
 * class what it needs to handle the group generically: a file name, the list of named fields and
 * the table that describes them.
 */
#pragma once

#include "customscenarios/ScenarioVariables.h"

#include <cstdint>
#include <string>

namespace com::korvunworks::foundation {

/// A scenario's insurgency start, combat, fleeing and camp rules ("insurgent.json"). The field names are those of the
/// world's own variables, onto which a game copies them by name.
class InsurgentVariables : public ScenarioVariables {
public:
    std::optional<std::string> GetFilename() const override { return "insurgent.json"; }
    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;

    // The numbers set here equal the initial values in the matching table rows, for example 115 in
    // both places. Change them together, or a newly constructed group and one filled from the
    // table start out different.
    int32_t invasion_shock = 115;
    bool rebel_city_control_penalty = false;
    bool lose_intel_rebel_adjacent = false;
    bool rebel_hidden = false;
    float rebel_strength_mod = 1.0f;
    float starting_rebel_mod = 1.0f;
    int32_t attack_mission_cooldown = 11;
    bool kill_player = false;
    float rebel_attack_target_intelligence_mod = 1.0f;
    bool rebels_target_hq_and_vip = false;
    bool rebel_raid = false;
    int32_t rebel_raid_max_steps = 2;
    bool rebels_can_attack_across_water = false;
    float rebel_zone_support_amount = 0.0f;
    bool rebel_lethal = false;
    int32_t max_flee_destinations = 1;
    float chance_of_flee_failure = 0.2f;
    float max_rebels_flee_airstrike = 0.0f;
    bool rebels_flee_across_water = false;
    bool no_rebel_flee = false;
    int32_t enter_no_intel_rebel_spawn = 0;
    int32_t stabilise_rebel_spawn_num = 0;
    bool penalise_soldier_retreat = false;
    bool rebel_bonus_on_cap = false;
    bool no_rebel_flee_into_stable = false;
    bool enable_rebel_graveyard = false;
    int32_t rebel_unmet_concern_spawn = 0;
    int32_t cave_limit = 5;
    bool caves_give_rebel_strength = false;
    int32_t camp_destruction_dollar_bonus = 0;
    float rebel_base_airstrike_damage = 1.0f;
    int32_t camp_destruction_rep_bonus = 0;
};

} // namespace com::korvunworks::foundation
