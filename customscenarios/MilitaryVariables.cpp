/*
 * Binds a scenario's military settings to text keys and describes, under the same keys, how an
 * editor presents them. One method hands the key and member pairs to a field visitor; the other
 * returns a shared table of titles, starting values, limits and help. The two meet only through
 * the key strings, which the compiler does not compare, so a setting needs the same spelling in
 * both. No game rule is applied here: the values are plain data for the code that plays the
 * scenario.
 */
#include "customscenarios/MilitaryVariables.h"

#include "customscenarios/attributes/AttributeRows.h"
#include "eng/core/Fields.h"

namespace com::korvunworks::foundation {

// Passes each member under a key spelled exactly like it. A game copies values by these names, so
// a renamed key loses its world variable although the code still compiles. A new setting takes
// three edits: the member with its starting value in the class, a call here and a row in
// Attributes().
void MilitaryVariables::Reflect(eng::Fields& fields)
{
    // The row's bounds are 1.0 to 1.5, so this factor for all soldiers can strengthen them but not
    // weaken them. The two multipliers after it are per side and start at 20 for coalition and 4
    // for national soldiers, a ratio of five to one.
    fields.Add("soldier_strength_mod", soldier_strength_mod);
    fields.Add("int_soldier_strength_mult", int_soldier_strength_mult);
    fields.Add("nat_soldier_strength_mult", nat_soldier_strength_mult);
    // Negative values are valid, down to -0.05, so code that reads this cannot assume that it only
    // lengthens training. Its help ties it to three or more units training at once; the starting
    // 0.0 adds nothing.
    fields.Add("mult_training_penalty_mod", mult_training_penalty_mod);
    // True turns a penalty off: national soldiers no longer train more slowly in a region without
    // coalition soldiers. Turning coalition units into national ones is a separate setting,
    // int_to_nat_on_withdraw.
    fields.Add("unit_int_to_nat", unit_int_to_nat);
    // Both training times are whole turns with a lower bound of 1, and they start far apart: 5 for
    // a coalition soldier against 90 for a national one.
    fields.Add("int_soldier_train_time", int_soldier_train_time);
    fields.Add("nat_soldier_train_time", nat_soldier_train_time);
    // Counts turns for national soldiers, and by its help text for the Warlord only. The next
    // field is the coalition counterpart; one leads to a restless decision, the other to a
    // withdraw decision, so neither can stand in for the other.
    fields.Add("warlord_deployment_time", warlord_deployment_time);
    fields.Add("coalition_deployment_time", coalition_deployment_time);
    // Zero lies within the bounds of 0.0 to 10.0, so a reader may multiply by this value but must
    // not divide by it. The support modifier that follows stops at 0.1 instead.
    fields.Add("int_withdraw_cost_mod", int_withdraw_cost_mod);
    fields.Add("int_soldier_support_nat_mod", int_soldier_support_nat_mod);
    fields.Add("soldier_intel_on_neighbours", soldier_intel_on_neighbours);
    fields.Add("rebel_flee_kill", rebel_flee_kill);
    fields.Add("soldiers_support_while_fighting", soldiers_support_while_fighting);
    fields.Add("soldiers_traverse_water", soldiers_traverse_water);
    fields.Add("soldiers_support_over_water", soldiers_support_over_water);
    // A negative flag: true removes the additional reputation loss when insurgents retake a zone,
    // so the code that applies that loss has to test for false.
    fields.Add("disable_rebel_retake_authloss", disable_rebel_retake_authloss);
    // This flag closes stable zones to coalition soldiers and the next one closes
    // insurgent-controlled zones. They are independent, so a scenario can set both, and each
    // covers passing through a zone as well as ending there.
    fields.Add("coalition_prevent_move_gov_control", coalition_prevent_move_gov_control);
    fields.Add("coalition_prevent_move_rebel_control", coalition_prevent_move_rebel_control);
    // This and the two flags after it all bear on how a coalition tour ends: never, without
    // extension, or extended for funds instead of reputation. They are stored separately and may
    // be true together, so their order of precedence is up to the code that reads them.
    fields.Add("no_int_withdraw", no_int_withdraw);
    fields.Add("coalition_no_extend", coalition_no_extend);
    fields.Add("extend_int_with_money", extend_int_with_money);
    // Zero is a marker as well as a number: it disables the system, and it is both the starting
    // value and the lower bound. With 8, a won battle puts the withdraw decision off by 8 turns.
    fields.Add("coalition_win_deployment_bonus", coalition_win_deployment_bonus);
    fields.Add("int_to_nat_on_withdraw", int_to_nat_on_withdraw);
    fields.Add("unit_slow_deploy", unit_slow_deploy);
    // Travel time has a factor and an addend. This factor runs from 0.1 to 1.6, so values below
    // 1.0 make soldiers faster; the increase that follows runs from -2 to 10, so despite its name
    // it can also shorten a journey.
    fields.Add("unit_move_multiplier", unit_move_multiplier);
    fields.Add("soldier_travel_base_increase", soldier_travel_base_increase);
    fields.Add("instant_soldier_travel", instant_soldier_travel);
    fields.Add("unit_limited_movement", unit_limited_movement);
    fields.Add("fort_hq_max_health", fort_hq_max_health);
    // One of three settings whose rows carry CustomLoader(), with manual_drones and
    // manual_airstrikes. They are the same three that the class exempts from copying by name, so a
    // further setting of this kind needs both treatments.
    fields.Add("manual_garrisons", manual_garrisons);
    fields.Add("rebel_bases_become_forts", rebel_bases_become_forts);
    fields.Add("forts_explode_on_death", forts_explode_on_death);
    fields.Add("invincible_fort_hq", invincible_fort_hq);
    fields.Add("rebel_forts_attack_focus", rebel_forts_attack_focus);
    fields.Add("no_remote_forts", no_remote_forts);
    // Counts zones on top of a drone's normal scan, so the starting 0 means no bonus rather than
    // no scanning.
    fields.Add("drones_additional_zones", drones_additional_zones);
    fields.Add("manual_drones", manual_drones);
    fields.Add("instant_rebel_base_discovery", instant_rebel_base_discovery);
    fields.Add("airstrike_strength", airstrike_strength);
    // Works against airstrike_strength where collateral damage is concerned: more strength raises
    // the chance of it, more accuracy lowers the chance of the decision appearing. Both start at
    // 1.0 and share the bounds 0.1 to 10.0.
    fields.Add("airstrike_accuracy", airstrike_accuracy);
    fields.Add("manual_airstrikes", manual_airstrikes);
    fields.Add("soldier_tank_strength", soldier_tank_strength);
    // The starting value 5 is also the lower bound and 10 the upper, so a scenario can lengthen a
    // tank's extra training but not shorten it.
    fields.Add("tank_attachment_training_mod", tank_attachment_training_mod);
    fields.Add("tanks_ignore_terrain", tanks_ignore_terrain);
    fields.Add("tank_arrival_casualties", tank_arrival_casualties);
}

// The rows depend on no member, so every instance returns the same table. It describes settings
// and holds none of their current values.
const AttributeTable& MilitaryVariables::Attributes() const
{
    using namespace attribute_rows;
    // Built once, on the first call, and then kept until the program ends. The first number of
    // each Float and Integer row repeats the member's initialiser in the class and the next two
    // are its lower and upper bounds: 90, 1, 100 for nat_soldier_train_time. Change a starting
    // value in both places, or a new object and the editor will disagree.
    static const AttributeTable s_table {
        { "soldier_strength_mod",
            { Section("Soldiers"), Float("Soldier Strength Multiplier", 1.0f, 1.0f, 1.5f),
                Help("Increases the strength of all Soldiers.") } },
        { "int_soldier_strength_mult",
            { Float("Coalition Soldier Strength", 20.0f, 5.0f, 40.0f),
                Help("Multiply strength of Coalition Soldiers.") } },
        { "nat_soldier_strength_mult",
            { Float("National Soldier Strength Multiplier", 4.0f, 0.1f, 10.0f),
                Help("Multiply strength of National Soldiers.") } },
        { "mult_training_penalty_mod",
            { Float("Multiple Soldier Training Penalty", 0.0f, -0.05f, 0.2f), Advanced(),
                Help("Increases penalty to Unit training speed when 3 or more Units are trained simultaneously. This "
                     "value stacks per unit training.") } },
        { "unit_int_to_nat",
            { Toggle("Disable National Soldier Training Penalty"),
                Help("Stops National Soldiers taking longer to train if no Coalition Soldiers are present in the "
                     "Region.") } },
        { "int_soldier_train_time",
            { Integer("Coalition Soldier Training", 5, 1, 20), Help("Turns to train a Coalition Soldier.") } },
        { "nat_soldier_train_time",
            { Integer("National Soldier Training", 90, 1, 100), Help("Turns to train a National Soldier.") } },
        { "warlord_deployment_time",
            { Integer("National Soldier - Restless Militia", 150, 20, 250),
                Help("Turns until a National Soldier restless decision. <i>(Warlord only).</i>") } },
        { "coalition_deployment_time",
            { Integer("Coalition Soldier Deployment Time", 210, 50, 500),
                Help("Turns until a Coalition Soldier withdraw decision.") } },
        { "int_withdraw_cost_mod",
            { Float("Coalition Soldier Extension Cost", 1.0f, 0.0f, 10.0f),
                Help("Modify Reputation required to extend a Coalition Soldiers tour.") } },
        { "int_soldier_support_nat_mod",
            { Float("Coalition Soldier to National Soldier Support", 1.0f, 0.1f, 10.0f),
                Help("The strength of Support Coalition Soldiers provide to National Soldiers.") } },
        { "soldier_intel_on_neighbours", { Toggle("Scouts"), Help("Soldiers scout intel in neighbouring zones.") } },
        { "rebel_flee_kill",
            { Toggle("Sniper Support"),
                Help("Fleeing insurgents take 1 casualty for every soldier and garrison assisting in the fight.") } },
        { "soldiers_support_while_fighting",
            { Toggle("Coordinated Fireteams"), Help("Soldiers can support while fighting.") } },
        { "soldiers_traverse_water", { Toggle("Amphibious Transport"), Help("Soldiers able to move across rivers.") } },
        { "soldiers_support_over_water",
            { Toggle("Amphibious Support"), Help("Soldiers can support across rivers.") } },
        { "disable_rebel_retake_authloss",
            { Toggle("War Censorship"), Help("No additional reputation loss when insurgents retake zones.") } },
        { "coalition_prevent_move_gov_control",
            { Toggle("Nationalist Government"),
                Help("Coalition soldiers unable to move into or through stable zones.") } },
        { "coalition_prevent_move_rebel_control",
            { Toggle("Defensive Mandate"),
                Help("Coalition soldiers unable to move into or through insurgent controlled zones.") } },
        { "no_int_withdraw", { Toggle("Committed Coalition"), Help("Coalition soldiers never withdraw.") } },
        { "coalition_no_extend",
            { Toggle("Extended Deployment"),
                Help("Coalition soldier deployment time increased significantly, but cannot be extended.") } },
        { "extend_int_with_money",
            { Toggle("Private Military Contractors"),
                Help("Coalition unit deployment time is extended with funds instead of reputation.") } },
        { "coalition_win_deployment_bonus",
            { Integer("Morale Boost", 0, 0, 20),
                Help("After winning battles, add this to the number of turns until a Coalition Soldier withdraw "
                     "decision. <i>0 = system disabled.</i>") } },
        { "int_to_nat_on_withdraw",
            { Toggle("On The Job Training"),
                Help("Coalition soldiers leave a national unit when they are withdrawn.") } },
        { "unit_slow_deploy",
            { Toggle("Slow Deployment"),
                Help("Units walk from the HQ when deployed. <i>Always enabled in Brutal and Mega Brutal.</i>") } },
        { "unit_move_multiplier",
            { Float("Soldier Travel Time", 1.0f, 0.1f, 1.6f), Help("Multiplies travel time of Soldiers.") } },
        { "soldier_travel_base_increase",
            { Integer("Soldier Speed Penalty", 0, -2, 10), Advanced(), Help("Add to the travel time of Soldiers.") } },
        { "instant_soldier_travel",
            { Toggle("Personal Teleporters"), Help("Soldiers instantly travel across Region.") } },
        { "unit_limited_movement",
            { Toggle("Weak Supply Chains"),
                Help("Soldiers can only move into and adjacent to zones that include soldiers or government "
                     "structures.") } },
        { "fort_hq_max_health",
            { Section("Government Structures & Garrisons"), Float("Maximum Health", 1.0f, 0.3f, 1.0f),
                Help("Increase the maximum health of Government Structures.") } },
        { "manual_garrisons",
            { Toggle("Manual Garrisons"), CustomLoader(),
                Help("Manually choose Garrison locations. <i>Available once Garrisons have been purchased.</i>") } },
        { "rebel_bases_become_forts",
            { Toggle("Government Takeover"), Help("Insurgent camps become garrisons when destroyed.") } },
        { "forts_explode_on_death",
            { Toggle("Trip Wires"),
                Help("When destroyed, garrisons kill all insurgents in the neighbouring zones.") } },
        { "invincible_fort_hq", { Toggle("Heavy Fortifications"), Help("Government structures are indestructible.") } },
        { "rebel_forts_attack_focus",
            { Toggle("Overwatch"),
                Help("If insurgents are adjacent to a garrison, they can only attack the garrison.") } },
        { "no_remote_forts", { Toggle("Inaccessible Terrain"), Help("Garrisons cannot be built in remote zones.") } },
        { "drones_additional_zones",
            { Section("Support"), Integer("Drone Scanning", 0, 0, 10), Help("Additional Zones a Drone can scan.") } },
        { "manual_drones",
            { Toggle("Manual Drone Scanning"), CustomLoader(),
                Help("Manually control Drones. <i>Only available once Drones have been purchased.</i>") } },
        { "instant_rebel_base_discovery",
            { Toggle("Informants"), Help("Reveal insurgent camps immediately in zones with full intel.") } },
        { "airstrike_strength",
            { Float("Airstrike Strength", 1.0f, 0.1f, 10.0f),
                Help("Multiplier. Changes strength of Airstrikes and increases chance of collateral damage.") } },
        { "airstrike_accuracy",
            { Float("Airstrike Accuracy", 1.0f, 0.1f, 10.0f),
                Help("Chance for 'Collateral Damage' decision to appear after an Airstrike. <i>Higher values = lower "
                     "chance.</i>") } },
        { "manual_airstrikes",
            { Toggle("Manual Airstrikes"), CustomLoader(),
                Help("Manually control Airstrikes. <i>Only available once Airstrikes have been purchased.</i>") } },
        { "soldier_tank_strength",
            { Section("Tanks"), Float("Strength", 3.5f, 1.5f, 4.0f), Help("Increase strength of Tanks.") } },
        { "tank_attachment_training_mod",
            { Integer("Additional Training", 5, 5, 10), Help("Additional turns added to the training of a Tank.") } },
        { "tanks_ignore_terrain",
            { Toggle("All Terrain Tanks"), Help("Tanks can access and fight in all terrains.") } },
        { "tank_arrival_casualties",
            { Integer("Dangerous Driving", 0, 0, 5),
                Help("Number of Insurgents Tanks destroy when entering a zone.") } },
    };
    // Returning a reference is valid because the table is static; it is const because one change
    // would show through every instance.
    return s_table;
}

} // namespace com::korvunworks::foundation
