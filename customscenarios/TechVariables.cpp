#include "customscenarios/TechVariables.h"

#include "customscenarios/attributes/AttributeRows.h"
#include "customscenarios/sources/ActiveAbility.h"
#include "customscenarios/sources/Attachment.h"
#include "customscenarios/sources/CustomCommand.h"
#include "customscenarios/sources/EnableDisableBool.h"
#include "customscenarios/sources/HexBackground.h"

#include "eng/core/Fields.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace com::korvunworks::foundation {

namespace {

bool SameIdentIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

void TechVariables::Reflect(eng::Fields& fields)
{
    fields.Add("name", name).Column();
    fields.Add("flavour", flavour).Column();
    fields.Add("tech_icon", tech_icon).Column();
    fields.Add("tech_overlay", tech_overlay).Column();
    fields.Add("tech_corner", tech_corner).Column();
    fields.Add("hex_style", hex_style).Column();
    fields.Add("dollar_cost_to_do", dollar_cost_to_do).Column();
    fields.Add("support_cost_to_do", support_cost_to_do).Column();
    fields.Add("padlock", padlock).Column();
    fields.Add("preevolve", preevolve).Column();
    fields.Add("global_gov_perception_max", global_gov_perception_max).Column();
    fields.Add("global_hostile_perception_max", global_hostile_perception_max).Column();
    fields.Add("visual_pro_gov", visual_pro_gov).Column();
    fields.Add("max_generic_builder_change", max_generic_builder_change).Column();
    fields.Add("max_urban_builder_change", max_urban_builder_change).Column();
    fields.Add("max_rural_builder_change", max_rural_builder_change).Column();
    fields.Add("max_remote_builder_change", max_remote_builder_change).Column();
    fields.Add("pr_mod_change", pr_mod_change).Column();
    fields.Add("build_point_urban_support_change", build_point_urban_support_change).Column();
    fields.Add("build_point_rural_support_change", build_point_rural_support_change).Column();
    fields.Add("build_point_remote_support_change", build_point_remote_support_change).Column();
    fields.Add("build_points_change", build_points_change).Column();
    fields.Add("inflation_multiplier_change", inflation_multiplier_change).Column();
    fields.Add("inflation_change_perc", inflation_change_perc).Column();
    fields.Add("inflation_modifier", inflation_modifier).Column();
    fields.Add("inflation_sensitivity", inflation_sensitivity).Column();
    fields.Add("military_tech_time_discount_change", military_tech_time_discount_change).Column();
    fields.Add("civilian_tech_time_discount_num_change", civilian_tech_time_discount_num_change).Column();
    fields.Add("civilian_tech_time_discount_change", civilian_tech_time_discount_change).Column();
    fields.Add("base_corruption_change", base_corruption_change).Column();
    fields.Add("corruption_increase_mod_change", corruption_increase_mod_change).Column();
    fields.Add("corruption_change_perc", corruption_change_perc).Column();
    fields.Add("num_anti_corrupt_team_change", num_anti_corrupt_team_change).Column();
    fields.Add("corruption_reduction_perc_change", corruption_reduction_perc_change).Column();
    fields.Add("int_manpower_change", int_manpower_change).Column();
    fields.Add("nat_manpower_change", nat_manpower_change).Column();
    fields.Add("int_soldier_training_change", int_soldier_training_change).Column();
    fields.Add("nat_soldier_training_change", nat_soldier_training_change).Column();
    fields.Add("nat_soldier_strength_mult_change", nat_soldier_strength_mult_change).Column();
    fields.Add("soldier_n2g_sup_perception_change", soldier_n2g_sup_perception_change).Column();
    fields.Add("soldier_n2r_sup_perception_change", soldier_n2r_sup_perception_change).Column();
    fields.Add("airstrike_strength_change", airstrike_strength_change).Column();
    fields.Add("airstrike_accuracy_change", airstrike_accuracy_change).Column();
    fields.Add("change_bool_to_true", change_bool_to_true).Column();
    fields.Add("change_bool_to_false", change_bool_to_false).Column();
    fields.Add("custom_command", custom_command).Column();
    fields.Add("enable_aa", enable_aa).Column();
    fields.Add("aa_ident", aa_ident).Column();
    fields.Add("aa_cooldown_modifier_change", aa_cooldown_modifier_change).Column();
    fields.Add("give_attachments", give_attachments).Column();
    fields.Add("init_group_1", init_group_1).Column();
    fields.Add("priority_type", priority_type).Column();
    fields.Add("category", category).Column();
    fields.Add("sub_classification", sub_classification).Column();
    fields.Add("event_progress_title", event_progress_title).Column();
    fields.Add("event_progress_text", event_progress_text).Column();
    fields.Add("visual_rebel_support", visual_rebel_support).Column();
    fields.Add("stability_clampdown_change", stability_clampdown_change).Column();
    fields.Add("authority_perc_cost_to_do", authority_perc_cost_to_do).Column();
    fields.Add("campaign_force", campaign_force).Column();
    fields.Add("force_hide", force_hide).Column();
    fields.Add("tech_income_change", tech_income_change).Column();
    fields.Add("rural_civilian_terrain_mod_change", rural_civilian_terrain_mod_change).Column();
    fields.Add("urban_civilian_terrain_mod_change", urban_civilian_terrain_mod_change).Column();
    fields.Add("remote_civilian_terrain_mod_change", remote_civilian_terrain_mod_change).Column();
    fields.Add("mutation_chance", mutation_chance).Column();
    fields.Add("mountain_army_combat_mod_change", mountain_army_combat_mod_change).Column();
    fields.Add("desert_army_combat_mod_change", desert_army_combat_mod_change).Column();
    fields.Add("urban_army_combat_mod_change", urban_army_combat_mod_change).Column();
    fields.Add("soldier_unit_strength_mult_change", soldier_unit_strength_mult_change).Column();
    fields.Add("mountain_soldier_combat_mod_change", mountain_soldier_combat_mod_change).Column();
    fields.Add("desert_soldier_combat_mod_change", desert_soldier_combat_mod_change).Column();
    fields.Add("urban_soldier_combat_mod_change", urban_soldier_combat_mod_change).Column();
    fields.Add("soldier_suppression_mult_change", soldier_suppression_mult_change).Column();
    fields.Add("soldier_search_mod_change", soldier_search_mod_change).Column();
    fields.Add("soldier_collateral_mult_change", soldier_collateral_mult_change).Column();
    fields.Add("tech_cost_mod_change", tech_cost_mod_change).Column();
    fields.Add("decision_probability", decision_probability).Column();
    fields.Add("builder_override_tech_requirements", builder_override_tech_requirements).Column();
    fields.Add("num_tech_choice_change", num_tech_choice_change).Column();
    fields.Add("civilian_mutation_change", civilian_mutation_change).Column();
    fields.Add("negotiation_modifier_change", negotiation_modifier_change).Column();
    fields.Add("ident", ident).Column();
    fields.Add("grid_location", grid_location).Column();
    fields.Add("disabled", disabled).Column();
    fields.Add("tab_classification", tab_classification).Column();
    fields.Add("unlock_perk", unlock_perk).Column();
    fields.Add("unlock_perk_remote", unlock_perk_remote).Column();
    fields.Add("required_initiatives_and", required_initiatives_and).Column();
    fields.Add("required_initiatives_or", required_initiatives_or).Column();
    fields.Add("partner", partner).Column();
    fields.Add("level", level).Column();
    fields.Add("special_outcomes", special_outcomes).Column();
    fields.Add("color", color);
    fields.Add("andChoice1", andChoice1);
    fields.Add("andChoice2", andChoice2);
    fields.Add("andChoice3", andChoice3);
    fields.Add("orChoice1", orChoice1);
    fields.Add("orChoice2", orChoice2);
    fields.Add("orChoice3", orChoice3);
}

const AttributeTable& TechVariables::Attributes() const
{
    using namespace attribute_rows;
    static const AttributeTable s_table {
        { "name", { Section("Initiative Setup"), Text("Name", "", 35) } },
        { "flavour", { LongText("Description", "", 999, kSymbolsAllowed) } },
        { "tech_icon",
            { Image("Initiative Icon", "resources/techicons", "techicons/military_airstrikesNat", kIconFilter, 128,
                kUploadsAllowed) } },
        { "tech_overlay",
            { Image("Initiative Overlay", "resources/techoverlays", "techoverlays/blank_40", kOverlayFilter, 128,
                kNoUploads) } },
        { "tech_corner",
            { Image("Initiative Corner Overlay", "resources/techoverlays", "techoverlays/blank_40", kCornerFilter, 128,
                kNoUploads) } },
        { "hex_style", { Dropdown<sources::HexBackground>("Background Colour") } },
        { "dollar_cost_to_do", { Integer("Funds", 0, -20, 40), Help("Cost of funding this Initiative in $.") } },
        { "support_cost_to_do",
            { Integer("Reputation", 0, -20, 40),
                Help("Reputation cost to fund this Initiative. <i>0 = No Reputation cost.</i>") } },
        { "padlock",
            { Toggle("Lock Initiative", false),
                Help("Lock this Initiative. <i>Cannot be unlocked or funded if this is enabled.</i>") } },
        { "preevolve", { Toggle("Pre-funded Initiative", false), Help("Start game with Initiative already funded.") } },
        { "global_gov_perception_max",
            { Section("Civilian"), Float("Support Level", 0.0f, -5.0f, 10.0f),
                Help("Changes Neutral population into Supporters.") } },
        { "global_hostile_perception_max",
            { Float("Hostility Level", 0.0f, -5.0f, 10.0f),
                Help("Changes rate at which Neutral population are converted into Hostile Supporters when this "
                     "Initiative is funded.") } },
        { "max_generic_builder_change",
            { Integer("Zone Initiative Rollout", 0, 0, 10),
                Help("Change number of Initiatives being rolled out in all Zones.") } },
        { "max_urban_builder_change",
            { Integer("Urban Initiative Rollout", 0, 0, 10),
                Help("Change number of Initiatives being rolled out in Urban Zones.") } },
        { "max_rural_builder_change",
            { Integer("Rural Initiative Rollout", 0, 0, 10),
                Help("Change number of Initiatives being rolled out in Rural Zones.") } },
        { "max_remote_builder_change",
            { Integer("Remote Initiative Rollout", 0, 0, 10),
                Help("Change number of Initiatives being rolled out in Remote Zones.") } },
        { "pr_mod_change",
            { Float("Local Support Modifier", 0.0f, -0.5f, 1.0f),
                Help("Modifies local Support Level in all Zones.") } },
        { "build_point_urban_support_change",
            { Float("Urban Build Speed Modifier", 0.0f, -10.0f, 10.0f),
                Help("Modifies the speed of Initiatives being rolled out in Urban Zones.") } },
        { "build_point_rural_support_change",
            { Float("Rural Build Speed Modifier", 0.0f, -10.0f, 10.0f),
                Help("Modifies the speed of Initiatives being rolled out in Rural Zones.") } },
        { "build_point_remote_support_change",
            { Float("Remote Build Speed Modifier", 0.0f, -10.0f, 10.0f),
                Help("Modifies the speed of Initiatives being rolled out in Remote Zones.") } },
        { "build_points_change",
            { Float("Global Build Speed Modifier", 0.0f, -10.0f, 10.0f),
                Help("Modifies the speed of Initiatives being rolled out across all Zones.") } },
        { "inflation_multiplier_change",
            { Section("Economic"), Float("Inflation Multiplier", 0.0f, -0.5f, 2.0f), Advanced(),
                Help("Permanently increase the amount of inflation from Initiatives.") } },
        { "inflation_change_perc",
            { Float("Inflation Change Percentage", 0.0f, -0.99f, 1.0f),
                Help("Makes a one-time adjustment to total Inflation by a percentage.") } },
        { "inflation_modifier", { Float("Inflation Gain", 1.0f, -0.5f, 0.8f), Help("How much Inflation increases.") } },
        { "inflation_sensitivity",
            { Float("Inflation Cost Sensitivity", 1.0f, 0.0f, 5.0f),
                Help("How sensitive the cost of this Initiative is to Inflation. <i>Higher value = higher "
                     "prices.</i>") } },
        { "military_tech_time_discount_change",
            { Float("Military Initiative Cost Multiplier", 0.0f, -0.05f, 1.0f), Advanced(),
                Help("Increase the cost of Military Initiatives by a percentage.") } },
        { "civilian_tech_time_discount_num_change",
            { Float("Increase Civilian Initiative Cost", 0.0f, -10.0f, 10.0f),
                Help("Modifies the cost of all Civilian Initiatives by a set amount") } },
        { "civilian_tech_time_discount_change",
            { Float("Civilian Initiative Cost Multiplier", 0.0f, -0.05f, 1.0f), Advanced(),
                Help("Increase the cost of Civilian Initiatives by a percentage.") } },
        { "base_corruption_change",
            { Section("Corruption"), Float("Corruption Risk Gain", 0.0f, 0.0f, 1.0f),
                Help("Amount of Corruption Risk gained.") } },
        { "corruption_increase_mod_change",
            { Float("Corruption From Initiatives", 0.0f, -1.0f, 1.0f),
                Help("Increase the amount of Corruption caused by Initiatives.") } },
        { "corruption_change_perc",
            { Float("Global Corruption Increase", 0.0f, -0.9f, 1.0f),
                Help("Increase total Corruption by a percentage.") } },
        { "num_anti_corrupt_team_change",
            { Integer("Anti-Corruption Teams", 0, -1, 4), Help("How many Anti-Corruption Teams will be added.") } },
        { "corruption_reduction_perc_change",
            { Float("Anti-Corruption Team Effectiveness", 0.0f, -0.5f, 1.0f),
                Help("Modifies Anti-Corruption teams effectiveness.") } },
        { "int_manpower_change",
            { Section("Military"), Toggle("Deploy Coalition Soldier", false), Help("Train a Coalition Soldier.") } },
        { "nat_manpower_change", { Toggle("Deploy National Soldier", false), Help("Train a National Soldier.") } },
        { "int_soldier_training_change",
            { Integer("Coalition Soldier Training Time", 0, -100, 100),
                Help("Increase the training time of Coalition Soldiers.") } },
        { "nat_soldier_training_change",
            { Integer("National Soldier Training Time", 0, -100, 100),
                Help("Increase the training time of National Soldiers.") } },
        { "nat_soldier_strength_mult_change",
            { Float("National Soldier Strength Multiplier", 0.0f, 0.01f, 10.0f),
                Help("Multiply strength of National Soldiers.") } },
        { "soldier_n2g_sup_perception_change",
            { Float("Soldier Support Level", 0.0f, -1.0f, 10.0f),
                Help("Change impact Soldiers have on Local Support Level.") } },
        { "soldier_n2r_sup_perception_change",
            { Float("Soldier Hostility Support Level", 0.0f, -1.0f, 10.0f),
                Help("Change impact Soldiers have on Local Hostility Level.") } },
        { "airstrike_strength_change",
            { Float("Airstrike Strength", 0.0f, -1.0f, 10.0f),
                Help("Increase strength of Airstrikes <i>(and chance of collateral damage).</i>") } },
        { "airstrike_accuracy_change",
            { Float("Airstrike Accuracy", 0.0f, -1.0f, 10.0f), Help("Increase accuracy of airstrikes.") } },
        { "change_bool_to_true",
            { Section("Additional Modifiers"), Dropdown<sources::EnableDisableBool>("Enable Gameplay Mechanic"),
                Help("Enable the specified gameplay mechanic.") } },
        { "change_bool_to_false",
            { Dropdown<sources::EnableDisableBool>("Disable Gameplay Mechanic"),
                Help("Disable the specified gameplay mechanic.") } },
        { "custom_command",
            { Dropdown<sources::CustomCommand>("Custom Component"),
                Help("When this is initiative is funded, run the specified Custom Component.") } },
        { "enable_aa",
            { Section("Initiative Abilities"), Dropdown<sources::ActiveAbility>("Enable Ability"),
                Help("Enable the specified ability.") } },
        { "aa_ident", { Dropdown<sources::ActiveAbility>("Choose Ability for Cooldown Modifier") } },
        { "aa_cooldown_modifier_change",
            { Float("Ability Cooldown Modifier", 0.0f, -0.9f, 4.0f),
                Help("Increases cooldown for the selected Ability.") } },
        { "give_attachments",
            { Dropdown<sources::Attachment>("Attachment"),
                Help("The specified attachment is given when the Initiative is funded.") } },
        { "init_group_1", { Section("Initiative Unlock Criteria") } },
    };
    return s_table;
}

bool TechVariables::DependsOn(const TechVariables& tech) const
{
    const std::array<const std::string*, 6> choices { &andChoice1, &andChoice2, &andChoice3, &orChoice1, &orChoice2,
        &orChoice3 };
    return std::ranges::any_of(choices, [&](const std::string* choice) { return *choice == tech.ident; });
}

void TechVariables::RemoveDependency(const TechVariables* tech)
{
    if (!tech) return;
    for (std::string* choice : { &andChoice1, &andChoice2, &andChoice3, &orChoice1, &orChoice2, &orChoice3 })
        if (*choice == tech->ident) choice->clear();
}

void TechVariables::PostCSVLoad(korvun::engine::CSVContainer&, int)
{
    if (!required_initiatives_and.empty() || !required_initiatives_or.empty())
        required_techs.push_back({ ident, required_initiatives_and, required_initiatives_or });
    // Items beyond the third have no choice to go to; a choice without an item keeps its value.
    const std::array<std::string*, 3> andChoices { &andChoice1, &andChoice2, &andChoice3 };
    const std::array<std::string*, 3> orChoices { &orChoice1, &orChoice2, &orChoice3 };
    for (size_t i = 0; i < andChoices.size() && i < required_initiatives_and.size(); ++i)
        *andChoices[i] = required_initiatives_and[i];
    for (size_t i = 0; i < orChoices.size() && i < required_initiatives_or.size(); ++i)
        *orChoices[i] = required_initiatives_or[i];
}

bool TechVariables::IsAllowedForPartner(std::string_view governor) const
{
    if (partner.empty()) return true;
    const bool excludes = std::ranges::any_of(partner, [](const std::string& entry) { return entry.starts_with('!'); });
    if (excludes)
        return std::ranges::none_of(partner, [&](const std::string& entry) {
            return entry.starts_with('!') && SameIdentIgnoringCase(std::string_view(entry).substr(1), governor);
        });
    return std::ranges::any_of(partner, [&](const std::string& entry) {
        return SameIdentIgnoringCase(entry, "all") || SameIdentIgnoringCase(entry, governor);
    });
}

void TechVariables::WriteChoicesToRequirements()
{
    required_initiatives_and = { andChoice1, andChoice2, andChoice3 };
    required_initiatives_or = { orChoice1, orChoice2, orChoice3 };
}

} // namespace com::korvunworks::foundation
