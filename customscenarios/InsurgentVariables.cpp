/*
 * Binds the insurgent rules to their names and describes how an editor presents them. Reflect
 * pairs each member with a name, and Attributes returns a table whose rows are keyed by those same
 * names. The two lists cover the same fields in the same order and meet only through the strings,
 * so nothing at compile time notices when one drifts from the other. Adding a rule therefore means
 * touching the member, its Reflect line and its table row together. Neither method calls the
 * other, and neither needs to run first.
 */
#include "customscenarios/InsurgentVariables.h"

#include "customscenarios/attributes/AttributeRows.h"
#include "eng/core/Fields.h"

namespace com::korvunworks::foundation {

// Each string is spelled exactly like its member, because the name is the link to the table row
// and to the world variable of that name. Renaming a member through a refactoring tool leaves the
// string behind, so check both.
void InsurgentVariables::Reflect(eng::Fields& fields)
{
    // A count of turns, not a strength: raising it from 115 to 200 gives the player 85 more turns
    // before the insurgency begins.
    fields.Add("invasion_shock", invasion_shock);
    fields.Add("rebel_city_control_penalty", rebel_city_control_penalty);
    fields.Add("lose_intel_rebel_adjacent", lose_intel_rebel_adjacent);
    fields.Add("rebel_hidden", rebel_hidden);
    // The editor range runs from 1.0 to 1.8 with 1.0 as the initial value, so within that range
    // the rule can only strengthen insurgents.
    fields.Add("rebel_strength_mod", rebel_strength_mod);
    // Unlike the strength modifier, this range lies on both sides of its initial 1.0, from 0.7 to
    // 1.7, so it can ease the threat as well as raise it.
    fields.Add("starting_rebel_mod", starting_rebel_mod);
    // Larger means calmer, although the editor calls it Attack Frequency: the value is the minimum
    // number of turns between attacks, so 20 spaces them further apart than 11.
    fields.Add("attack_mission_cooldown", attack_mission_cooldown);
    // Going by its help text, this makes insurgents attack more often and from further away; the
    // name alone suggests something narrower.
    fields.Add("kill_player", kill_player);
    fields.Add("rebel_attack_target_intelligence_mod", rebel_attack_target_intelligence_mod);
    fields.Add("rebels_target_hq_and_vip", rebels_target_hq_and_vip);
    // Not purely an addition: the help text says that turning long-range attacks on lowers the
    // rate of regular ones.
    fields.Add("rebel_raid", rebel_raid);
    // Counted in zones crossed, and it describes the long-range attacks that rebel_raid allows, so
    // the two are best read and changed as a pair.
    fields.Add("rebel_raid_max_steps", rebel_raid_max_steps);
    fields.Add("rebels_can_attack_across_water", rebels_can_attack_across_water);
    // Zero is the off state here, as the help text says, and also the initial value, so the rule
    // stays off until an author raises it.
    fields.Add("rebel_zone_support_amount", rebel_zone_support_amount);
    fields.Add("rebel_lethal", rebel_lethal);
    // Zero does not switch this one off, unlike several neighbouring numbers: the help text gives
    // it the meaning of the default, one zone.
    fields.Add("max_flee_destinations", max_flee_destinations);
    fields.Add("chance_of_flee_failure", chance_of_flee_failure);
    fields.Add("max_rebels_flee_airstrike", max_rebels_flee_airstrike);
    fields.Add("rebels_flee_across_water", rebels_flee_across_water);
    // A negative flag: true is what stops insurgents retreating, and by the help text it also
    // makes them much stronger, so it is more than a movement rule.
    fields.Add("no_rebel_flee", no_rebel_flee);
    fields.Add("enter_no_intel_rebel_spawn", enter_no_intel_rebel_spawn);
    fields.Add("stabilise_rebel_spawn_num", stabilise_rebel_spawn_num);
    fields.Add("penalise_soldier_retreat", penalise_soldier_retreat);
    fields.Add("rebel_bonus_on_cap", rebel_bonus_on_cap);
    fields.Add("no_rebel_flee_into_stable", no_rebel_flee_into_stable);
    // This toggle works in the player's favour: when it is on, defeated insurgents slow later
    // recruitment.
    fields.Add("enable_rebel_graveyard", enable_rebel_graveyard);
    fields.Add("rebel_unmet_concern_spawn", rebel_unmet_concern_spawn);
    // The initial 5 is also the top of the suggested range of 1 to 5, so moving within that range
    // only makes caves hold fewer.
    fields.Add("cave_limit", cave_limit);
    fields.Add("caves_give_rebel_strength", caves_give_rebel_strength);
    fields.Add("camp_destruction_dollar_bonus", camp_destruction_dollar_bonus);
    fields.Add("rebel_base_airstrike_damage", rebel_base_airstrike_damage);
    fields.Add("camp_destruction_rep_bonus", camp_destruction_rep_bonus);
}

// Every instance hands out the same table, since the rows describe the fields and not the values
// an instance holds. An editor that needs a current value must take it from the object itself.
const AttributeTable& InsurgentVariables::Attributes() const
{
    using namespace attribute_rows;
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid after the object it was asked of is gone. A Section entry sits inside the first
    // row of its group: moving the invasion_shock, rebel_strength_mod or
    // camp_destruction_dollar_bonus row moves that heading too. Number rows give the title, the
    // initial value and then the range, so 115, 0, 200 starts at 115 within 0 to 200.
    static const AttributeTable s_table {
        { "invasion_shock",
            { Section("Insurgency"), Integer("Insurgency Start", 115, 0, 200),
                Help("Turns until the Insurgency begins.") } },
        { "rebel_city_control_penalty",
            { Toggle("Urban Warzone"),
                Help("Suffer ongoing loss to reputation when insurgents control cities or towns.") } },
        { "lose_intel_rebel_adjacent",
            { Toggle("Information Decay"),
                Help("Lose intel around Insurgent-controlled Zones and local intel decays faster.") } },
        { "rebel_hidden", { Toggle("Radio Silence"), Help("Insurgent activity is hidden.") } },
        { "rebel_strength_mod",
            { Section("Insurgent Combat"), Float("Strength", 1.0f, 1.0f, 1.8f),
                Help("Modifies Insurgent Combat Strength.") } },
        { "starting_rebel_mod",
            { Float("Capability", 1.0f, 0.7f, 1.7f), Help("Increases the threat from the Insurgency.") } },
        { "attack_mission_cooldown",
            { Integer("Attack Frequency", 11, 10, 20), Advanced(), Help("Minimum turns between Insurgent attacks.") } },
        { "kill_player",
            { Toggle("Aggressive AI"), Advanced(),
                Help("Insurgents attack more frequently and from longer distances. <i>Always enabled in Mega "
                     "Brutal.</i>") } },
        { "rebel_attack_target_intelligence_mod",
            { Float("Attack Priority", 1.0f, 0.5f, 3.0f),
                Help("Increases importance of attack priorities to Insurgents.") } },
        { "rebels_target_hq_and_vip",
            { Toggle("Soft Targets"),
                Help("Insurgents launch targeted attacks on priority structures when in neighbouring zones.") } },
        { "rebel_raid",
            { Toggle("Long-Range Attacks"), Advanced(),
                Help("Allows Insurgents to attack from further away than normal. <i>Reduces rate of regular "
                     "attacks.</i>") } },
        { "rebel_raid_max_steps",
            { Integer("Long-Range Attack Distance", 2, 1, 4), Advanced(),
                Help("Number of zones Insurgents can move across during a long-range attack.") } },
        { "rebels_can_attack_across_water",
            { Toggle("River Fording"), Help("Insurgents able to attack across rivers.") } },
        { "rebel_zone_support_amount",
            { Float("Combat Support", 0.0f, 0.0f, 0.15f),
                Help("The strength of support Insurgents provide to other Insurgents in combat. <i>0 = system "
                     "disabled.</i>") } },
        { "rebel_lethal",
            { Toggle("Overwhelming Force"),
                Help("Insurgents can kill national soldiers, requiring more to be trained.") } },
        { "max_flee_destinations",
            { Integer("Fleeing", 1, 1, 3),
                Help("How many Zones Insurgents can retreat into. <i>0 = default of 1 Zone.</i>") } },
        { "chance_of_flee_failure",
            { Float("Fleeing Casualties", 0.2f, 0.01f, 1.0f),
                Help("Increases the chance that Insurgents will take casualties when fleeing.") } },
        { "max_rebels_flee_airstrike",
            { Float("Fleeing From Airstrikes", 0.0f, 0.0f, 3.0f),
                Help("Increase the number of Insurgents that flee a Zone after an Airstrike. <i>0 = system "
                     "disabled.</i>") } },
        { "rebels_flee_across_water",
            { Toggle("Swimming Lessons"), Help("Insurgents able to retreat across rivers.") } },
        { "no_rebel_flee",
            { Toggle("Fanatical Fighters"),
                Help("Insurgents have significantly increased strength and will not retreat.") } },
        { "enter_no_intel_rebel_spawn",
            { Integer("Ambushes", 0, 0, 3),
                Help("How many Insurgents appear when Soldiers go into no-Intel Zones for the first time. <i>0 = "
                     "system disabled.</i>") } },
        { "stabilise_rebel_spawn_num",
            { Integer("Stable Zone Ambushes", 0, 0, 3),
                Help("Number of Insurgents that appear in Zones when initially Stabilised. <i>0 = system "
                     "disabled.</i>") } },
        { "penalise_soldier_retreat",
            { Toggle("Combat Recruitment"),
                Help("Insurgents increase in number when soldiers retreat from combat.") } },
        { "rebel_bonus_on_cap",
            { Toggle("Local Recruitment"), Help("Insurgents increase in numbers as they gain control of zones.") } },
        { "no_rebel_flee_into_stable", { Toggle("Border Guards"), Help("Insurgents cannot flee into stable zones.") } },
        { "enable_rebel_graveyard",
            { Toggle("Lost Cause"), Help("Defeating insurgents slows future insurgent recruitment speed.") } },
        { "rebel_unmet_concern_spawn",
            { Integer("Recruitment Drive", 0, 0, 3),
                Help("How many Insurgents appear when significant concerns are unmet for an extended period of time. "
                     "<i>0 = system disabled.</i>") } },
        { "cave_limit",
            { Integer("Cave Capacity", 5, 1, 5), Advanced(), Help("How many Insurgents a Cave can contain.") } },
        { "caves_give_rebel_strength",
            { Toggle("Cave Fortifications"), Help("Insurgent strength increases in zones with a cave.") } },
        { "camp_destruction_dollar_bonus",
            { Section("Insurgent Camps"), Integer("Funds From Destruction", 0, 0, 5),
                Help("Funds received when Insurgent Camps are destroyed. <i>0 = system disabled.</i>") } },
        { "rebel_base_airstrike_damage",
            { Float("Airstrike Damage", 1.0f, 0.1f, 1.0f),
                Help("Increases damage Airstrikes deal to Insurgent Camps.") } },
        { "camp_destruction_rep_bonus",
            { Integer("Reputation Gain From Destruction", 0, 0, 5),
                Help("Reputation received when Insurgent Camps are destroyed. <i>0 = system disabled.</i>") } },
    };
    return s_table;
}

} // namespace com::korvunworks::foundation
