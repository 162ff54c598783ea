#pragma once

#include "customscenarios/ScenarioVariables.h"

#include <cstdint>
#include <string>

namespace com::korvunworks::foundation {

/// A scenario's soldier, structure, airstrike and tank rules ("military.json"). The field names are those of the
/// world's own variables, onto which a game copies them by name.
class MilitaryVariables : public ScenarioVariables {
public:
    std::optional<std::string> GetFilename() const override { return "military.json"; }
    void Reflect(eng::Fields& fields) override;
    const AttributeTable& Attributes() const override;

    float soldier_strength_mod = 1.0f;
    float int_soldier_strength_mult = 20.0f;
    float nat_soldier_strength_mult = 4.0f;
    float mult_training_penalty_mod = 0.0f;
    bool unit_int_to_nat = false;
    int32_t int_soldier_train_time = 5;
    int32_t nat_soldier_train_time = 90;
    int32_t warlord_deployment_time = 150;
    int32_t coalition_deployment_time = 210;
    float int_withdraw_cost_mod = 1.0f;
    float int_soldier_support_nat_mod = 1.0f;
    bool soldier_intel_on_neighbours = false;
    bool rebel_flee_kill = false;
    bool soldiers_support_while_fighting = false;
    bool soldiers_traverse_water = false;
    bool soldiers_support_over_water = false;
    bool disable_rebel_retake_authloss = false;
    bool coalition_prevent_move_gov_control = false;
    bool coalition_prevent_move_rebel_control = false;
    bool no_int_withdraw = false;
    bool coalition_no_extend = false;
    bool extend_int_with_money = false;
    int32_t coalition_win_deployment_bonus = 0;
    bool int_to_nat_on_withdraw = false;
    bool unit_slow_deploy = false;
    float unit_move_multiplier = 1.0f;
    int32_t soldier_travel_base_increase = 0;
    bool instant_soldier_travel = false;
    bool unit_limited_movement = false;
    float fort_hq_max_health = 1.0f;
    bool manual_garrisons = false; ///< Unlocks the active garrison ability at set-up; never copied by name.
    bool rebel_bases_become_forts = false;
    bool forts_explode_on_death = false;
    bool invincible_fort_hq = false;
    bool rebel_forts_attack_focus = false;
    bool no_remote_forts = false;
    int32_t drones_additional_zones = 0;
    bool manual_drones = false; ///< Unlocks the active drone ability at set-up; never copied by name.
    bool instant_rebel_base_discovery = false;
    float airstrike_strength = 1.0f;
    float airstrike_accuracy = 1.0f;
    bool manual_airstrikes = false; ///< Unlocks the active airstrike ability at set-up; never copied by name.
    float soldier_tank_strength = 3.5f;
    int32_t tank_attachment_training_mod = 5;
    bool tanks_ignore_terrain = false;
    int32_t tank_arrival_casualties = 0;
};

} // namespace com::korvunworks::foundation
