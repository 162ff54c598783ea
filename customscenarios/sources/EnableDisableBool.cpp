/*
 * Fills the dropdown of special rules that can be switched, in one constructor that appends one
 * option per rule. The order of the calls is the order of the rows, and related rules stand
 * together, mostly under a shared title prefix such as "Garrisons:" or "Insurgents:". Nothing
 * sorts the list afterwards, so a new rule has to be placed by hand beside its group. Each option
 * ties a rule value to a title and an icon; what the rule does is decided elsewhere.
 */
#include "customscenarios/sources/EnableDisableBool.h"

#include "customscenarios/sources/Tags.h"

namespace com::korvunworks::foundation::sources {

using korvun::engine::Locale;

EnableDisableBool::EnableDisableBool()
{
    // Grouped by theme rather than by number; fourteen rules stay valid stored values without being offered.
    AddOption(Type::None, Locale::T<Tags::Dropdown>("None"), "categoryicons/none");
    // From here to the end the options share one icon, so the title alone tells the rows apart and
    // has to be clear by itself.
    AddOption(Type::disable_inflation, Locale::T<Tags::Dropdown>("Disable Inflation"), "icons/bullet");
    AddOption(Type::disable_corruption, Locale::T<Tags::Dropdown>("Disable Corruption"), "icons/bullet");
    // The value names speak of priorities and the titles of concerns; both this option and the
    // next are about the same thing. They are separate rows with separate values, and the list
    // does not make one exclude the other.
    AddOption(Type::no_zone_priorities, Locale::T<Tags::Dropdown>("Disable Concerns"), "icons/bullet");
    AddOption(Type::extra_priorities, Locale::T<Tags::Dropdown>("Additional Concerns"), "icons/bullet");
    AddOption(Type::disable_peace, Locale::T<Tags::Dropdown>("Disable Peace"), "icons/bullet");
    // The title doubles as the localisation key, so rewording it, even by one letter, also changes
    // the key that is looked up for a translation.
    AddOption(Type::reset_expectations, Locale::T<Tags::Dropdown>("Reset Reputation loss due to low Stability"),
        "icons/bullet");
    AddOption(
        Type::no_stability_auth_loss, Locale::T<Tags::Dropdown>("Reputation: Expectation Management"), "icons/bullet");
    AddOption(
        Type::disable_rebel_retake_authloss, Locale::T<Tags::Dropdown>("Reputation: War Censorship"), "icons/bullet");
    // The word before the colon is plain text inside the title, not a heading or a category field.
    // A group exists only because its rows are added one after another.
    AddOption(Type::allow_funds_overdraft, Locale::T<Tags::Dropdown>("Budget: Deficit Funding"), "icons/bullet");
    AddOption(Type::universal_justice, Locale::T<Tags::Dropdown>("Universal Justice"), "icons/bullet");
    AddOption(
        Type::temp_corruption_crackdown, Locale::T<Tags::Dropdown>("Corruption: Temporary Crackdown"), "icons/bullet");
    // The intel group mixes rules that sound helpful with one named for losing intel. Rows are
    // grouped by subject, not by whether they favour the player.
    AddOption(Type::gov_intel_bonus, Locale::T<Tags::Dropdown>("Intel: Regional Census"), "icons/bullet");
    AddOption(Type::instant_rebel_base_discovery, Locale::T<Tags::Dropdown>("Intel: Informants"), "icons/bullet");
    AddOption(Type::lose_intel_rebel_adjacent, Locale::T<Tags::Dropdown>("Intel: Information Decay"), "icons/bullet");
    AddOption(Type::diplomacy_team, Locale::T<Tags::Dropdown>("Foreign Relations Office"), "icons/bullet");
    AddOption(Type::ngo_approached, Locale::T<Tags::Dropdown>("International Assistance"), "icons/bullet");
    AddOption(Type::martial_law_activated, Locale::T<Tags::Dropdown>("Martial Law"), "icons/bullet");
    // This rule also concerns corruption by its name, yet it is listed with the experts, since a
    // rule appears once, under a single subject. Look through the related groups before adding a
    // rule that seems absent.
    AddOption(
        Type::expert_corruption_build, Locale::T<Tags::Dropdown>("Experts: Unofficial Procurement"), "icons/bullet");
    AddOption(Type::expert_fast_move, Locale::T<Tags::Dropdown>("Experts: ATV Transport"), "icons/bullet");
    AddOption(Type::expert_compounds, Locale::T<Tags::Dropdown>("Experts: Secure Compound"), "icons/bullet");
    AddOption(Type::expert_fast_build, Locale::T<Tags::Dropdown>("Experts: Project Managers"), "icons/bullet");
    // The dam group starts with the rule named lip_started, whose value name gives no hint of the
    // title; the convoy rules below belong to the same group.
    AddOption(Type::lip_started, Locale::T<Tags::Dropdown>("Azure Dam: Dam Construction"), "icons/bullet");
    AddOption(
        Type::convoy_additional_supplies, Locale::T<Tags::Dropdown>("Azure Dam: Extended Convoys"), "icons/bullet");
    AddOption(Type::convoy_armored, Locale::T<Tags::Dropdown>("Azure Dam: Armoured Convoys"), "icons/bullet");
    AddOption(Type::opium_start, Locale::T<Tags::Dropdown>("Opium Trail: Counter-Narcotics"), "icons/bullet");
    AddOption(Type::opium_compensation, Locale::T<Tags::Dropdown>("Opium Trail: Employment Support Programme"),
        "icons/bullet");
    AddOption(Type::advanced_drone_aa, Locale::T<Tags::Dropdown>("Drones: Combat Sensors"), "icons/bullet");
    AddOption(Type::drone_length_increase, Locale::T<Tags::Dropdown>("Drones: Fuel and Endurance"), "icons/bullet");
    // Neither this value's suffix 1 nor the one in fort_policing_1 below has a counterpart
    // numbered 2 in the list, so the number should not be read as a row or a count.
    AddOption(Type::bunker_buster_1, Locale::T<Tags::Dropdown>("Bunker Buster: Activate"), "icons/bullet");
    // Nine garrison rules start here. The value names say fort where the titles say garrison, and
    // some of them name rebels or a warlord, so a search for "fort" finds the group more reliably
    // than the player's wording does.
    AddOption(Type::fort_policing_1, Locale::T<Tags::Dropdown>("Garrisons: Security Checkpoints"), "icons/bullet");
    AddOption(Type::fort_outreach, Locale::T<Tags::Dropdown>("Garrisons: Civil Support"), "icons/bullet");
    AddOption(Type::fort_soldier_boost, Locale::T<Tags::Dropdown>("Garrisons: Combat Reinforcements"), "icons/bullet");
    AddOption(Type::warlord_fort, Locale::T<Tags::Dropdown>("Garrisons: Blockades"), "icons/bullet");
    AddOption(
        Type::rebel_bases_become_forts, Locale::T<Tags::Dropdown>("Garrisons: Government Takeover"), "icons/bullet");
    AddOption(Type::forts_explode_on_death, Locale::T<Tags::Dropdown>("Garrisons: Trip Wires"), "icons/bullet");
    AddOption(Type::invincible_fort_hq, Locale::T<Tags::Dropdown>("Garrisons: Heavy Fortifications"), "icons/bullet");
    AddOption(Type::rebel_forts_attack_focus, Locale::T<Tags::Dropdown>("Garrisons: Overwatch"), "icons/bullet");
    AddOption(Type::no_remote_forts, Locale::T<Tags::Dropdown>("Garrisons: Inaccessible Terrain"), "icons/bullet");
    // The soldier rules use three prefixes: "Coalition Soldiers:", "National Soldiers:" and plain
    // "Soldiers:". They are interleaved rather than split into three blocks, so a new soldier rule
    // can go beside the one it resembles most.
    AddOption(Type::soldier_culture_understand,
        Locale::T<Tags::Dropdown>("Coalition Soldiers: Interpreters and Guides"), "icons/bullet");
    AddOption(Type::soldier_intel_zone, Locale::T<Tags::Dropdown>("Coalition Soldiers: Human Terrain System"),
        "icons/bullet");
    AddOption(
        Type::soldier_build_ability_active, Locale::T<Tags::Dropdown>("Soldiers: Civil Assistance"), "icons/bullet");
    AddOption(
        Type::soldier_advanced_build_active, Locale::T<Tags::Dropdown>("Soldiers: Civil Integration"), "icons/bullet");
    AddOption(Type::nat_fast_travel, Locale::T<Tags::Dropdown>("National Soldiers: National Travel Logistics"),
        "icons/bullet");
    AddOption(
        Type::corrupt_nat_soldiers, Locale::T<Tags::Dropdown>("National Soldiers: Military Inc."), "icons/bullet");
    AddOption(Type::cave_tactics, Locale::T<Tags::Dropdown>("Soldiers: Cave Combat Tactics"), "icons/bullet");
    AddOption(
        Type::instant_soldier_travel, Locale::T<Tags::Dropdown>("Soldiers: Personal Teleporters"), "icons/bullet");
    // This value and the next name the coalition, but their titles carry the plain "Soldiers:"
    // prefix. The prefix is therefore no sure sign of which soldiers a rule is about; the value
    // name says more.
    AddOption(Type::coalition_prevent_move_gov_control, Locale::T<Tags::Dropdown>("Soldiers: Nationalist Government"),
        "icons/bullet");
    AddOption(Type::coalition_prevent_move_rebel_control, Locale::T<Tags::Dropdown>("Soldiers: Defensive Mandate"),
        "icons/bullet");
    AddOption(Type::unit_limited_movement, Locale::T<Tags::Dropdown>("Soldiers: Weak Supply Chains"), "icons/bullet");
    AddOption(Type::unit_slow_deploy, Locale::T<Tags::Dropdown>("Soldiers: Fuel Shortage"), "icons/bullet");
    AddOption(Type::coalition_no_extend, Locale::T<Tags::Dropdown>("Coalition Soldiers: Extended Deployment"),
        "icons/bullet");
    AddOption(
        Type::soldiers_traverse_water, Locale::T<Tags::Dropdown>("Soldiers: Amphibious Transport"), "icons/bullet");
    AddOption(Type::unit_int_to_nat, Locale::T<Tags::Dropdown>("National Soldiers: Disable Training Penalty"),
        "icons/bullet");
    AddOption(
        Type::no_int_withdraw, Locale::T<Tags::Dropdown>("Coalition Soldiers: Committed Coalition"), "icons/bullet");
    AddOption(Type::int_to_nat_on_withdraw, Locale::T<Tags::Dropdown>("Soldiers: On The Job Training"), "icons/bullet");
    // The custom command list has an option with a similar title, Private Military Contractors.
    // The two are different values in different lists, and their titles differ by the prefix, so
    // they are also two localisation keys.
    AddOption(Type::extend_int_with_money,
        Locale::T<Tags::Dropdown>("Coalition Soldiers: Private Military Contractors"), "icons/bullet");
    // A rule about fleeing rebels stands with the soldiers here, while no_rebel_flee is among the
    // insurgents further down. The title's subject decides the group, not the value name.
    AddOption(Type::rebel_flee_kill, Locale::T<Tags::Dropdown>("Soldiers: Sniper Support"), "icons/bullet");
    AddOption(
        Type::soldiers_support_over_water, Locale::T<Tags::Dropdown>("Soldiers: Amphibious Support"), "icons/bullet");
    AddOption(Type::soldiers_support_while_fighting, Locale::T<Tags::Dropdown>("Soldiers: Coordinated Fireteams"),
        "icons/bullet");
    AddOption(Type::soldier_intel_on_neighbours, Locale::T<Tags::Dropdown>("Soldiers: Scouts"), "icons/bullet");
    AddOption(Type::fuel_boost, Locale::T<Tags::Dropdown>("Tanks: Fuel Hoarding"), "icons/bullet");
    AddOption(Type::tank_support, Locale::T<Tags::Dropdown>("Tanks: Advanced Driving Lessons"), "icons/bullet");
    AddOption(Type::tanks_ignore_terrain, Locale::T<Tags::Dropdown>("Tanks: All Terrain Tanks"), "icons/bullet");
    // The insurgent group begins here, and its first value names soldiers.
    AddOption(
        Type::penalise_soldier_retreat, Locale::T<Tags::Dropdown>("Insurgents: Combat Recruitment"), "icons/bullet");
    AddOption(Type::rebel_city_control_penalty, Locale::T<Tags::Dropdown>("Insurgents: Urban Warzone"), "icons/bullet");
    // This title has no "Insurgents:" prefix although it sits inside that group. Sorting the list
    // by title would move it away from its neighbours.
    AddOption(Type::rebel_removal, Locale::T<Tags::Dropdown>("Bribe Insurgents"), "icons/bullet");
    AddOption(Type::kill_player, Locale::T<Tags::Dropdown>("Insurgents: Aggressive AI"), "icons/bullet");
    AddOption(Type::rebel_raid, Locale::T<Tags::Dropdown>("Insurgents: Long-Range Attacks"), "icons/bullet");
    AddOption(Type::rebel_bonus_on_cap, Locale::T<Tags::Dropdown>("Insurgents: Local Recruitment"), "icons/bullet");
    AddOption(Type::rebel_lethal, Locale::T<Tags::Dropdown>("Insurgents: Overwhelming Force"), "icons/bullet");
    AddOption(Type::rebel_hidden, Locale::T<Tags::Dropdown>("Insurgents: Radio Silence"), "icons/bullet");
    AddOption(
        Type::caves_give_rebel_strength, Locale::T<Tags::Dropdown>("Insurgents: Cave Fortifications"), "icons/bullet");
    AddOption(
        Type::rebels_flee_across_water, Locale::T<Tags::Dropdown>("Insurgents: Swimming Lessons"), "icons/bullet");
    AddOption(
        Type::rebels_can_attack_across_water, Locale::T<Tags::Dropdown>("Insurgents: River Fording"), "icons/bullet");
    AddOption(Type::no_rebel_flee, Locale::T<Tags::Dropdown>("Insurgents: Fanatical Fighters"), "icons/bullet");
    AddOption(Type::rebels_target_hq_and_vip, Locale::T<Tags::Dropdown>("Insurgents: Soft Targets"), "icons/bullet");
    // The two embassy rules interrupt the insurgent group, which resumes for two more rows below.
    // They are independent options: the list offers the second without checking that the first was
    // chosen.
    AddOption(Type::embassy_evacuation_1, Locale::T<Tags::Dropdown>("Embassy: Evacuation Start"), "icons/bullet");
    AddOption(Type::embassy_evacuation_2, Locale::T<Tags::Dropdown>("Embassy: Evacuation Boost"), "icons/bullet");
    AddOption(Type::no_rebel_flee_into_stable, Locale::T<Tags::Dropdown>("Insurgents: Border Guards"), "icons/bullet");
    AddOption(Type::enable_rebel_graveyard, Locale::T<Tags::Dropdown>("Insurgents: Lost Cause"), "icons/bullet");
    // The value names speak of an eruption and the titles of Devil's Peak; both rules in this
    // group follow that pattern.
    AddOption(
        Type::eruption_fast_travel, Locale::T<Tags::Dropdown>("Devil's Peak: Emergency Transport"), "icons/bullet");
    AddOption(
        Type::eruption_fire_prox_suit, Locale::T<Tags::Dropdown>("Devil's Peak: Fire Proximity Suit"), "icons/bullet");
    AddOption(Type::billionaire_no_intel_bribe, Locale::T<Tags::Dropdown>("Billionaire: Local Fixers"), "icons/bullet");
    AddOption(Type::billionaire_support_boost, Locale::T<Tags::Dropdown>("Billionaire: Intimidation Tactics"),
        "icons/bullet");
    AddOption(Type::billionaire_corruption_reduce, Locale::T<Tags::Dropdown>("Billionaire: Forensic Accounting"),
        "icons/bullet");
    // The last row. An option appended after it leaves the index of each earlier row as it was,
    // whereas one inserted higher up shifts all the rows below it by one: a new row before Disable
    // Inflation would move that option from index 1 to 2. Code that remembers a choice should
    // therefore keep the value and not the index.
    AddOption(
        Type::billionaire_excess_fund_investment, Locale::T<Tags::Dropdown>("Billionaire: Invest"), "icons/bullet");
}

} // namespace com::korvunworks::foundation::sources
