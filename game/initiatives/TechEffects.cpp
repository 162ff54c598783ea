/*
 * Applies a tech to the world simulation, or reverts it, through one function whose dir argument
 * gives the sign. Most fields are changed by their amount times dir, so 1 adds and -1 takes the
 * same amount back. After these come the custom command, the perks, the steps that differ between
 * applying and reverting, and last the named switches. The order matters, because trainees,
 * corruption and the custom command read fields that the earlier additions have already changed.
 * Perks and switches are named by data, so a name that cannot be resolved is logged and the rest
 * of the tech still applies.
 */
#include "game/initiatives/Tech.h"
#include "game/initiatives/TechCard.h"

#include "game/app/shell/LaunchData.h"
#include "game/world/LaunchQueries.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"

#include <charconv>
#include <optional>

namespace korvun::game {

using com::korvunworks::foundation::sources::EnableDisableBool;
using korvun::engine::Log;

namespace {

// The whole text must be one number that fits int32_t. "12" gives 12, while "12a", " 12" and an
// empty text give nothing, as the end pointer or the error code shows.
std::optional<int32_t> ParsePerkIdent(const std::string& text)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// Sets the region's switch of that name; false when the region has no such switch.
bool SetSwitch(WorldSimulation& global, EnableDisableBool::Type name, bool value)
{
    // The enum constant's name doubles as the name of the WorldSimulation field, so the two
    // spellings must match. Renaming only one of them makes the lookup fail, and Apply then logs a
    // warning.
    const std::optional<std::string_view> field
        = EngEnumInfo(eng::EnumTag<EnableDisableBool::Type> {}).NameOf(static_cast<int64_t>(name));
    if (!field) return false;
    eng::Fields fields = eng::Fields::Of(global);
    eng::FieldEntry* entry = fields.Find(*field);
    // One null pointer covers both failures, a missing field and a field that is not a bool, so
    // nothing is written in either case.
    bool* target = entry != nullptr ? entry->TryValue<bool>() : nullptr;
    if (target == nullptr) return false;
    *target = value;
    return true;
}

std::string SwitchName(EnableDisableBool::Type name)
{
    const auto field = EngEnumInfo(eng::EnumTag<EnableDisableBool::Type> {}).NameOf(static_cast<int64_t>(name));
    // A constant without a name falls back to its number, so the warning can still identify it.
    return field ? std::string(*field) : std::to_string(static_cast<int64_t>(name));
}

} // namespace

// The increase is a share of the current corruption ceiling plus a base amount, and
// corruption_increase_mod scales only the base. With a ceiling of 10, a share of 0.1, a base of
// 0.5 and a modifier of 1.2 it is 1 + 0.6 = 1.6. A revert yields 0.
float Tech::ComputeCorruptionChange(const WorldSimulation& global, int dir) const
{
    if (dir < 1) return 0.0f;
    const float share = corruption_change_perc == 0.0f ? 0.0f : global.corruption_max * corruption_change_perc;
    return share + base_corruption_change * global.corruption_increase_mod;
}

void Tech::Apply(WorldSimulation& global, ui::TechCard& card, int dir, bool causesCorruption)
{
    const float d = static_cast<float>(dir);
    IInitiativeOutlets& outlets = card.outlets();
    // Keeps a running count per group name on the card, up by one on applying and down by one on
    // reverting.
    if (!init_group_1.empty()) card.init_group_1.SetItem(init_group_1, card.init_group_1.Item(init_group_1) + dir);
    // Perk techs skip both support costs. For the others the percentage is taken from the
    // authority at this moment: 40 at 0.1 costs 4 on top of the fixed cost.
    if (!IsPerkTech()) {
        global.auth_change_other -= support_cost_to_do * d;
        if (authority_perc_cost_to_do != 0.0f)
            global.auth_change_other -= global.authority() * authority_perc_cost_to_do * d;
    }
    global.gov_perception_max += global_gov_perception_max * d;
    global.visual_pro_gov += visual_pro_gov * d;
    global.hostile_perception_max += global_hostile_perception_max * d;
    global.visual_rebel_support += visual_rebel_support * d;
    // A reference to the pool behind the outlets, so the changes below take effect there directly,
    // with no write-back.
    BuilderPool& pool = outlets.global_builder_pool();
    pool[static_cast<size_t>(Builder::Generic)] += max_generic_builder_change * dir;
    pool[static_cast<size_t>(Builder::Urban)] += max_urban_builder_change * dir;
    pool[static_cast<size_t>(Builder::Rural)] += max_rural_builder_change * dir;
    pool[static_cast<size_t>(Builder::Remote)] += max_remote_builder_change * dir;
    global.build_point_remote_support += build_point_remote_support_change * d;
    global.build_point_urban_support += build_point_urban_support_change * d;
    global.build_point_rural_support += build_point_rural_support_change * d;
    global.rural_civilian_terrain_mod += rural_civilian_terrain_mod_change * d;
    global.urban_civilian_terrain_mod += urban_civilian_terrain_mod_change * d;
    global.remote_civilian_terrain_mod += remote_civilian_terrain_mod_change * d;
    global.civilian_tech_time_discount += civilian_tech_time_discount_change * d;
    global.civilian_tech_time_discount_num_change += civilian_tech_time_discount_num_change * d;
    global.military_tech_time_discount += military_tech_time_discount_change * d;
    global.stability_clampdown += stability_clampdown_change * dir;
    global.build_points += build_points_change * d;
    global.nat_soldier_strength_mult += nat_soldier_strength_mult_change * d;
    global.soldier_unit_strength_mult += soldier_unit_strength_mult_change * d;
    global.soldier_n2g_sup_perception += soldier_n2g_sup_perception_change * d;
    global.soldier_n2r_sup_perception += soldier_n2r_sup_perception_change * d;
    global.airstrike_accuracy += airstrike_accuracy_change * d;
    global.airstrike_strength += airstrike_strength_change * d;
    global.corruption_reduction_perc += corruption_reduction_perc_change * d;
    global.num_anti_corrupt_team += static_cast<float>(num_anti_corrupt_team_change * dir);
    global.negotiation_modifier += negotiation_modifier_change * d;
    global.civilian_mutation += civilian_mutation_change * d;
    global.tech_cost_mod += tech_cost_mod_change * d;
    global.pr_mod += pr_mod_change * d;
    global.inflation_multiplier += inflation_multiplier_change * d;
    // A relative change of all inflation: a revert multiplies by the same factor again, it does not divide.
    for (float* part : { &global.civ_temp_inflation, &global.civ_base_inflation, &global.gov_temp_inflation,
             &global.gov_base_inflation, &global.mil_temp_inflation, &global.mil_base_inflation })
        *part *= 1.0f + inflation_change_perc;
    // The training times change before any trainee is spawned further down, so trainees from this
    // same tech, or from its custom command, already use the new times.
    global.int_soldier_train_time += int_soldier_training_change * dir;
    global.nat_soldier_train_time += nat_soldier_training_change * dir;
    // Passes the same change on through the outlets; true stands for national soldiers and false
    // for international ones, as in SpawnTrainee.
    if (nat_soldier_training_change != 0) outlets.UpdateTrainingTimes(nat_soldier_training_change * dir, true);
    if (int_soldier_training_change != 0) outlets.UpdateTrainingTimes(int_soldier_training_change * dir, false);
    korvun::Utils::EnsureIsPositive(global.tech_cost_mod, "tech_cost_mod");
    if (aa_ident != AbilityType::None) outlets.ModifyCooldown(aa_ident, aa_cooldown_modifier_change * d);
    // Runs only when applying, and after the additions above, so the command works on the updated
    // fields.
    if (dir >= 1 && custom_command != CustomCommandType::None) RunCustomCommand(global, card);
    if (!unlock_perk.empty()) {
        // The parsed value stays in scope through the else branches, so it is dereferenced only
        // after the empty case has been ruled out.
        if (const std::optional<int32_t> perk = ParsePerkIdent(unlock_perk); !perk)
            Log::Warning("Expected an integer in unlock_perk, got {0}", unlock_perk);
        else if (!outlets.ApplyPerk(*perk))
            Log::Warning("Could not find perk with ident {0}", *perk);
    }
    const WorldController* world = card.world;
    // The opponent's perk is sent only in a competitive match, so malformed text in this field
    // goes unreported in other matches.
    if (!unlock_perk_remote.empty() && world != nullptr && world->launchdata
        && launch_queries::IsVersus(*world->launchdata)) {
        if (const std::optional<int32_t> perk = ParsePerkIdent(unlock_perk_remote))
            outlets.SendPerkToOpponent(*perk);
        else
            Log::Warning("Expected an integer in unlock_perk_remote, got {0}", unlock_perk_remote);
    }
    if (dir >= 1) {
        if (nat_manpower_change > 0) {
            int32_t turns = global.nat_soldier_train_time;
            // National trainees with tanks take longer or shorter by the oil factor, applied after
            // the tank modifier is added and rounded down: 1.5 * (5 + 2) = 10.5 gives 10 turns.
            if (give_attachments == AttachmentType::Tank)
                turns = static_cast<int32_t>(std::floor(global.soldier_tank_training_oil
                    * static_cast<float>(global.nat_soldier_train_time + global.tank_attachment_training_mod)));
            outlets.SpawnTrainee(nat_manpower_change, true, turns, give_attachments);
        }
        if (int_manpower_change > 0)
            outlets.SpawnTrainee(int_manpower_change, false, global.int_soldier_train_time, give_attachments);
        // An attachment normally goes out with the trainees. When the tech brings no manpower at
        // all, one is made available on its own.
        if (nat_manpower_change == 0 && int_manpower_change == 0 && give_attachments != AttachmentType::None) {
            if (outlets.IncreaseAvailable(give_attachments))
                Log::Info("Making one {0} available.", static_cast<int32_t>(give_attachments));
            else
                Log::Error("Could not find attachment button for attachment {0}. Shouldn't happen, yet here we are.",
                    static_cast<int32_t>(give_attachments));
        }
        gameturn_applied = Simulator::gameturn();
        // A repeat is only logged; its effects have already been added a second time by this
        // point.
        if (is_applied) Log::Warning("Tech '{0}' is now applied more than once.", ident);
        if (enable_aa != AbilityType::None) outlets.SetPassiveUnlocked(enable_aa, true);
        if (causesCorruption) {
            // Computed before corruption_increase_mod is raised, so a tech's own modifier change
            // affects only later increases. The ceiling is then kept at 0.0001 or more, even if
            // the change is negative.
            const float increase = ComputeCorruptionChange(global, 1);
            global.corruption_max = std::max(global.corruption_max + increase, 0.0001f);
            global.corruption_increase_mod += corruption_increase_mod_change;
            // Existing corruption moves by twice the percentage: 20 with a change of 0.1 becomes
            // 20 * 1.2 = 24.
            global.corruption *= 1.0f + 2.0f * corruption_change_perc;
        }
        is_applied = true;
    } else {
        if (!is_applied) Log::Warning("Tech '{0}' was already devolved. Now it's devolved again.", ident);
        if (enable_aa != AbilityType::None) outlets.SetPassiveUnlocked(enable_aa, false);
        is_applied = false;
    }
    // The switch is written inside the condition, and only when one is named. Applying with 1
    // writes true and reverting with -1 writes false; the second test below does the opposite for
    // its own switch.
    if (change_bool_to_true != EnableDisableBool::Type::None && !SetSwitch(global, change_bool_to_true, dir == 1))
        Log::Warning("Tech '{0}' can't set 'global.{1}' to true. Variable is not found in the EnableDisable enums.",
            ident, SwitchName(change_bool_to_true));
    if (change_bool_to_false != EnableDisableBool::Type::None && !SetSwitch(global, change_bool_to_false, dir == -1))
        Log::Warning("Tech '{0}' can't set 'global.{1}' to false. Variable is not found in the EnableDisable enums.",
            ident, SwitchName(change_bool_to_false));
    // Checked last, when the additions, factors and custom command have all had their effect, and
    // only a total strictly above 15 counts.
    if (global.total_inflation() > 15.0f) outlets.UnlockInflationAchievement();
}

} // namespace korvun::game
