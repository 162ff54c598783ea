/*
 * Declares the game's built-in events in one ordered table, registers them for a world and passes
 * the world's named triggers on to them. Construction connects the trigger listener; LoadEvents
 * then registers the table and, after it, a scenario's own events. The remaining methods are small
 * questions about the launch, the zones and the applied technologies, and they answer false when
 * the data behind them is absent. The summary of what the zones hold is worked out once per asking
 * round and kept, since it walks over the whole region.
 */
#include "game/events/GameEvents.h"

#include "game/events/ScenarioEvents.h"
#include "game/events/content/ZoneHoldings.h"
#include "game/initiatives/TechCard.h"
#include "game/world/LaunchQueries.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"

#include "foundation/data/Locale.h"

namespace korvun {

using Tag = CoreEventSystem::Tag;
using korvun::engine::Locale;
using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;

// The base class receives the world before the body runs, which is why the body can already use
// the world member. Nothing is registered here: until LoadEvents has run, this object listens for
// triggers but has added none of the events in the table. The world is held by reference, so it
// has to outlive this object.
GameEvents::GameEvents(game::WorldController& world_controller)
    : BaseGameEvents(world_controller)
{
    // The world reports where a trigger happened as a zone's simulation state, while Trigger takes
    // the zone's controller, so the lambda steps back from one to the other. A trigger that
    // belongs to no zone arrives with a null state and is passed on with a null zone. The lambda
    // captures this object's address, so the connection kept in m_worldTriggers must not outlast
    // the object.
    m_worldTriggers = world.events.trigger.Connect(
        [this](const std::string& name, game::ZoneSimulate* at) { Trigger(name, at != nullptr ? at->zone : nullptr); });
}

// The table is a function-local static: it is built on the first call and shared by every
// GameEvents object, so an entry must not hold anything that belongs to one world. The columns are
// positional and several neighbours have the same type, so swapping two numbers still compiles.
// Spacing stands before the repeat interval: spawn_convoy ends its numbers with 0, 10, meaning
// spacing 0 and at least 10 turns between firings, while initiative_progress_report has 65, 0,
// meaning spacing 65 and no repeat test.
const GameEvents::Table& GameEvents::Events()
{
    // (maxfire, recent_event_and_dec_counter, reset_event_counter, trigger, spacing, repeat_interval, kibana, tag)
    static const Table table {
        // In the order of the game's declaration: the themes interleave, and where two events could fire in
        // the same pass the one declared first is visited first.
        KORVUN_METHOD(GameEvents, expert_under_attack, 1, 0, false, std::nullopt, 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, expert_killed, 1, 0, false, "expert_killed", 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, expert_safe_fort, 1, 0, false, std::nullopt, 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, expert_explain_cost, 1, 0, false, "expert_explain_cost", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, expert_small_attack_mission, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, dam_complete, 1, 0, true, "dam_complete", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, dam_intro, 1, 0, true, "dam_intro", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, dam_destroyed, 1, 0, true, "dam_destroyed", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, spawn_convoy, -1, 0, false, std::nullopt, 0, 10, false, Tag::None),
        KORVUN_METHOD(GameEvents, crack_in_dam, 1, 5, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, dam_critical, 1, 0, true, "dam_critical", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, dam_almost_complete, 1, 0, true, "dam_almost_complete", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, dam_under_fire, 1, 0, false, "dam_under_fire", 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, convoy_intro, 1, 0, true, "convoy_intro", 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, truck_destroyed, 1, 0, true, "truck_destroyed", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, lip_complete, 1, 0, true, "lip_complete", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, lip_intro, 1, 0, true, "lip_intro", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, lip_destroyed, 1, 0, true, "lip_destroyed", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, lip_structural_damage, 1, 5, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, lip_critical, 1, 0, true, "lip_critical", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, lip_almost_complete, 1, 0, true, "lip_almost_complete", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, lip_under_fire, 1, 0, false, "lip_under_fire", 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, convoy_intro_lip, 1, 0, true, "convoy_intro_lip", 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, truck_destroyed_lip, 1, 0, true, "truck_destroyed_lip", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, slow_peace_lip, 1, 0, true, std::nullopt, 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, insurgent_raid_tactics_lip, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, slow_peace, 1, 0, true, std::nullopt, 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, insurgent_raid_tactics, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, explain_stability, 1, 1, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, initiative_progress_report, -1, 10, true, std::nullopt, 65, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, first_zone_stabilised, 1, 2, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, explain_initiatives_1, 1, 3, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, explain_civ_initiatives, 1, 3, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, explain_money, 1, 10, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, explain_intel, 1, 10, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, taliban_coming_soon, 1, 3, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, taliban_forces_spotted, 1, 2, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(
            GameEvents, taliban_recruitment_spotted, 1, 4, true, "uprising_successful", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, training_camp_spotted, 1, 1, true, "training_camp_spotted", 0, 0, false, Tag::None),
        KORVUN_METHOD(
            GameEvents, training_camp_destroyed, 1, 3, true, "training_camp_destroyed", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, try_to_prevent_recruitment, 1, 8, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, taliban_control_zone, 1, 4, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, taliban_control_joined_up_zones, 1, 10, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, taliban_flee_tip, 1, 3, true, "first_taliban_flee", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, taliban_flee_warn, -1, 3, false, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, rebels_surrounded_and_killed, 1, 3, true, "rebels_surrounded_and_killed", 0, 0, false,
            Tag::BasicTip),
        KORVUN_METHOD(GameEvents, soldier_retreat_tip, 1, 3, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, soldier_lose_streak, 1, 6, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, soldier_bad_lose_streak, -1, 6, true, std::nullopt, 0, 40, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, insurgency_increasing, 1, 10, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, need_more_soldiers, 1, 6, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, taliban_open_for_peace, 1, 10, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, E_peace_bar_appeared, 1, 5, false, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, E_taliban_slow_negotiations, 1, 10, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, peace_done, 1, 2, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, taliban_retake_zone, 1, 5, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, reputation_falling_long_term_rebel_control, 1, 5, true, std::nullopt, 0, 0, false,
            Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, stop_taliban_in_town, 1, 5, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(
            GameEvents, taliban_big_authority_damage, 1, 2, false, "big_rebel_takeover", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, taliban_mega_big_authority_damage, 1, 2, false, "mega_big_rebel_takeover", 0, 0,
            false, Tag::None),
        KORVUN_METHOD(GameEvents, rebel_insurgency_grows, 1, 3, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, threat_rising, 1, 3, true, std::nullopt, 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, high_corruption_warning, 1, 5, true, std::nullopt, 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, corruption_intro, 1, 10, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, corruption_due_to_no_procurement, 1, 10, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, anti_corruption_team_help, 1, 10, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, inflation_intro, 1, 5, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, inflation_warning, 1, 5, true, std::nullopt, 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, pr_needed_tip_1, 1, 5, true, std::nullopt, 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, pr_needed_tip_2, 1, 5, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, explain_authority, 1, 0, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, authority_falling_warning_1, 1, 4, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, authority_falling_warning_2, 1, 4, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, authority_falling_warning_3, 1, 4, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, authority_falling_warning_4, 1, 4, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, soldier_resentment_warning, 1, 5, true, std::nullopt, 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, elections_starting_soon, -1, 1, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, elections_at_risk, -1, 1, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, headquarters_almost_dead, 1, 0, true, std::nullopt, 0, 0, true, Tag::None),
        KORVUN_METHOD(GameEvents, too_much_money, 1, 10, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, civilian_mutation, -1, 1, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, civilian_mutation_billionaire, -1, 1, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, int_soldier_maintenance_start, 1, 5, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, soldier_per_zone_tip, 3, 0, false, std::nullopt, 0, 10, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, generic_unreachable_zone_tip, -1, 0, false, "generic_unreachable_zone_tip", 0, 1,
            false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, inactive_soldier, 1, 1, false, "SoldierReminder", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, soldier_deploy_ready, 1, 4, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, soldier_first_fight, 1, 3, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(
            GameEvents, soldier_ready_to_deploy, 1, 1, true, "SoldierReadyDeploy", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, soldier_force_pause, -1, 5, false, "SoldierForcePause", 0, 40, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, soldier_training, 1, 1, true, "SoldierTraining", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(
            GameEvents, soldier_training_penalty, 1, 1, true, "soldier_training_penalty", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, explain_training, 1, 1, true, "ExplainTraining", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, civilian_tech_protest, 1, 7, true, std::nullopt, 0, 0, true, Tag::None),
        KORVUN_METHOD(
            GameEvents, too_much_services_protest_resolved, 1, 8, true, "too_much_services", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, too_much_development_protest_resolved, 1, 8, true, "too_much_development", 0, 0,
            false, Tag::None),
        KORVUN_METHOD(GameEvents, core_medical_needed, 1, 7, true, std::nullopt, 0, 0, true, Tag::None),
        KORVUN_METHOD(GameEvents, core_medical_resolve, 1, 2, true, "core_medical_needed", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, tuberculosis_tech_needed, 1, 7, true, std::nullopt, 0, 0, true, Tag::None),
        KORVUN_METHOD(
            GameEvents, tuberculosis_tech_resolve, 1, 2, true, "tuberculosis_tech_needed", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, polio_tech_needed, 1, 7, true, std::nullopt, 0, 0, true, Tag::None),
        KORVUN_METHOD(GameEvents, polio_tech_resolve, 1, 2, true, "polio_tech_needed", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, energy_tech_needed, 1, 7, true, std::nullopt, 0, 0, true, Tag::None),
        KORVUN_METHOD(GameEvents, energy_tech_resolve, 1, 2, true, "energy_tech_needed", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, sanitation_tech_needed, 1, 7, true, std::nullopt, 0, 0, true, Tag::None),
        KORVUN_METHOD(
            GameEvents, sanitation_tech_resolve, 1, 2, true, "sanitation_tech_needed", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, school_tech_needed, 1, 7, true, std::nullopt, 0, 0, true, Tag::None),
        KORVUN_METHOD(GameEvents, school_tech_resolve, 1, 2, true, "school_tech_needed", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, telecoms_tech_needed, 1, 7, true, std::nullopt, 0, 0, true, Tag::None),
        KORVUN_METHOD(GameEvents, telecoms_tech_resolve, 1, 2, true, "telecoms_tech_needed", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, land_tech_needed, 1, 7, true, std::nullopt, 0, 0, true, Tag::None),
        KORVUN_METHOD(GameEvents, land_tech_resolve, 1, 2, true, "land_tech_needed", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, vocational_tech_needed, 1, 7, true, std::nullopt, 0, 0, true, Tag::None),
        KORVUN_METHOD(
            GameEvents, vocational_tech_resolve, 1, 2, true, "vocational_tech_needed", 0, 0, false, Tag::None),
        KORVUN_METHOD(
            GameEvents, womens_rights_narrative, 1, 8, true, "decision_womens_rights_1", 0, 0, true, Tag::None),
        KORVUN_METHOD(
            GameEvents, womens_rights_failstate, 1, 8, true, "decision_womens_rights_fail", 0, 0, true, Tag::None),
        KORVUN_METHOD(GameEvents, refugee_resettlement_narrative, 1, 6, true, "decision_refugee_resettlement_1", 0, 0,
            true, Tag::None),
        KORVUN_METHOD(GameEvents, refugee_resettlement_failstate, 1, 8, true, "decision_refugee_resettlement_fail", 0,
            0, true, Tag::None),
        KORVUN_METHOD(GameEvents, police_chief_narrative, 1, 10, true, std::nullopt, 0, 0, true, Tag::None),
        KORVUN_METHOD(GameEvents, military_resource_narrative, 1, 10, true, std::nullopt, 0, 0, true, Tag::None),
        KORVUN_METHOD(GameEvents, military_resource_replace, 1, 10, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, hotel_secure, 1, 8, true, "hotel_built", 0, 0, true, Tag::None),
        KORVUN_METHOD(GameEvents, hotel_not_secure, 1, 8, true, "hotel_security_not_funded", 0, 0, true, Tag::None),
        KORVUN_METHOD(GameEvents, surge_withdraw, 1, 10, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, hq_journalist_story, 1, 6, true, "hq_journalist_true", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, governor_welcome_event, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, depot_discovered, 1, 4, true, "depot_discovered", 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, specialist_depot_discovered, 1, 4, true, "specialist_depot_discovered", 0, 0, false,
            Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, attachment_tip, 1, 4, true, "attachment_tip", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, depot_destroyed, 1, 4, true, "depot_destroyed", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, specialist_destroyed, 1, 4, true, "specialist_destroyed", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, rebels_enter_cave, 1, 4, true, "rebels_enter_cave", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, cave_cleared, 1, 4, true, "cave_cleared", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, children_trapped_in_cave, 1, 7, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, tank_annoying_people, 1, 7, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, mega_brutal_rebel_surge, 1, 6, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, morbix_release_date, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, zone_priority_predict_warning, -1, 5, true, std::nullopt, 0, 70, false, Tag::None),
        KORVUN_METHOD(GameEvents, ignoring_zone_priority, -1, 5, true, std::nullopt, 0, 40, false, Tag::None),
        KORVUN_METHOD(GameEvents, zone_priority_tip, 1, 5, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, unmet_concern_rebel_spawn, -1, 0, true, std::nullopt, 0, 18, false, Tag::None),
        KORVUN_METHOD(GameEvents, unmet_concern_rebel_spawn_explain, 1, 0, true, "unmet_concern_rebel_spawn_explain", 0,
            0, false, Tag::None),
        KORVUN_METHOD(GameEvents, unmet_concern_rebel_spawn_major, 1, 6, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(
            GameEvents, taliban_flee_multiple_tip, 1, 3, true, "first_taliban_flee", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(
            GameEvents, taliban_flee_river_tip, 1, 3, true, "first_taliban_river_flee", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(
            GameEvents, river_attack_warn, 1, 3, true, "first_taliban_river_attack", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, rebel_precontrol_damage_invasionshock, 1, 3, true, "invasion_shock_damaged", 0, 0,
            false, Tag::None),
        KORVUN_METHOD(GameEvents, negative_money, 1, 3, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, very_negative_money, 1, 5, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, vip_intro, 1, 6, true, "vip_active", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, vip_under_fire, 1, 3, true, "vip_active", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, insurgent_city_purge_warning, 1, 6, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, fort_explosion, 1, 1, true, "fort_explosion", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, rebel_activity_hidden_explain, 1, 10, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, tank_squash_explain, 1, 3, true, "tank_squash", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, no_peace_narrative_explain, 1, 6, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, coalition_win_deploy_bonus_explain, 1, 3, true, "int_win_deployment", 0, 0, false,
            Tag::BasicTip),
        KORVUN_METHOD(
            GameEvents, active_ability_prompt, 1, 1, true, "active_ability_prompt", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(
            GameEvents, sleeper_cells_event, 1, 1, true, "sleeper_cells_event", 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(
            GameEvents, insurgent_ambush_event, 1, 1, true, "insurgent_ambush_event", 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, budget_deadline_hit, 1, 1, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, golden_age_ends, 1, 1, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(
            GameEvents, rebel_retreat_spawn_explain, 1, 1, true, "rebel_retreat_spawn", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, stacked_attachment, 1, 1, true, "stacked_attachment", 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, subprime_collapse, 1, 7, true, "subprime_collapse", 0, 0, false, Tag::None),
        KORVUN_METHOD(
            GameEvents, taliban_airstrike_flee_warn, 1, 0, true, "taliban_airstrike_flee_warn", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, int_leaves_nat_unit_withdraw, 1, 0, true, "int_leaves_nat_unit_withdraw", 0, 0, false,
            Tag::None),
        KORVUN_METHOD(GameEvents, billionaire_bribe_success, 1, 0, true, std::nullopt, 0, 0, false, Tag::AdvancedTip),
        KORVUN_METHOD(GameEvents, oil_intro, 1, 6, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, oil_rebel_raid, 1, 6, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, oil_rebel_control, 1, 0, true, "oil_rebel_control", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, oil_rebel_control_2, 1, 6, true, "oil_rebel_control_2", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, oil_no_intel, 1, 6, true, "oil_no_intel", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, reward_for_previous_gauntlets, 5, 0, false, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, campaign_cholera, 1, 6, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, campaign_jobs, 1, 6, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, campaign_telecom, 1, 6, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, eruption_zone_pick_zone, 100, 0, false, std::nullopt, 0, 80, false, Tag::None),
        KORVUN_METHOD(GameEvents, emergency_military_access, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, eruption_zone_warning, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, eruption_zone_cleared, 1, 0, true, "zone_eruption", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, eruption_zone_started, 1, 0, true, "zone_cleared", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, eruption_use_soldiers, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, eruption_farms, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, taliban_coming_soon_coop, 1, 3, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, taliban_forces_spotted_versus, 1, 1, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, insurgent_surge_start, 1, 2, false, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, insurgent_surge_end, 1, 2, false, "insurgent_surge_end", 0, 0, false, Tag::None),
        KORVUN_METHOD(
            GameEvents, immortal_fortress_rebel_auth_rampup, -1, 1, false, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, long_war_rebel_evolution, 8, 6, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, southern_tropics_governor_welcome, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(
            GameEvents, southern_tropics_infected_unit, 1, 0, true, "soldier_infected", 0, 0, false, Tag::None),
        KORVUN_METHOD(
            GameEvents, southern_tropics_infected_unit_cleared, 1, 0, true, "soldier_cleared", 0, 0, false, Tag::None),
        KORVUN_METHOD(
            GameEvents, southern_tropics_infected_cross, 1, 0, true, "soldier_infected_cross", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, flying_fury_arrived, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, flying_fury_ready, 1, 0, true, "flying_fury_ready", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, red_route_send_1, -1, 0, true, std::nullopt, 0, 50, false, Tag::None),
        KORVUN_METHOD(GameEvents, red_route_intro, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, red_route_attacked, 1, 0, true, "truck_destroyed", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, defence_grid_turret_deployed, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(
            GameEvents, defence_grid_turret_destroyed, 1, 0, true, "turret_destroyed", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, embassy_ramping_insurgency, -1, 1, false, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, only_experts_welcome, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, omnigovernor_welcome, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, madtanx_maxtanks, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, madtanx_badtanks, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, secret_insurgents_tactics_explain, 1, 6, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, oil_fire, 1, 6, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, oil_secured, 1, 0, true, "oilcontrol_secured", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, lamp_discovered, -1, 1, true, "lamp_discovered", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, lamp_insurgents, -1, 1, true, "lamp_insurgents", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, lamp_rumoured, -1, 1, true, "lamp_rumoured", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, archaeologist_danger, 1, 1, true, "archaeologist_danger", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, archaeologist_killed, 1, 1, true, "archaeologist_killed", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, first_lamp_pickup, 1, 1, true, "first_lamp_pickup", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, explain_authority_oilcontrol, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, low_authority_oilcontrol, 1, 6, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(
            GameEvents, missed_seismic_decision, 1, 0, false, "missed_seismic_decision", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, governor_geologist, 1, 0, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, devil_peak_is_coming, 1, 0, false, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, get_intel_satellite, 1, 0, false, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, drought_start, 1, 0, false, "start_drought", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, drought_end, 1, 0, false, "end_drought", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, plague_spawned, 1, 0, false, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, plague_outbreak, 1, 0, false, "plague_outbreak", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, doctor_danger, 1, 1, true, "doctor_danger", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, doctor_killed, 1, 1, true, "doctor_killed", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, plague_reputation_getting_low, 1, 0, false, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, insurgent_tide_spawn_rebels_1, 100, 0, false, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, insurgent_tide_spawn_rebels_2, 100, 0, false, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, opium_rumours, 1, 1, true, "opium_rumours", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, opium_discovered, 1, 1, true, "opium_discovered", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, opium_out_of_control, 1, 6, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, opium_destroyed, 1, 6, true, "opium_destroyed", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, opium_destruction_anger, 1, 6, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, opium_uprising, 1, 6, true, "opium_uprising", 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, opium_undiscovered_zone, 1, 6, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, opium_undiscovered_region, 1, 6, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, opium_no_remove, 1, 6, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, opium_soldiers_no_remove, 1, 6, true, std::nullopt, 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, opium_favorable_summer, 1, 6, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, opium_bad_summer, 1, 6, true, std::nullopt, 0, 0, false, Tag::None),
        KORVUN_METHOD(GameEvents, opium_first_auth_loss, 1, 1, true, "opium_auth_loss", 0, 0, false, Tag::BasicTip),
        KORVUN_METHOD(GameEvents, opium_winning_drug_war, 1, 6, true, std::nullopt, 0, 0, false, Tag::None),
    };
    // A trigger name need not match its event or be unique. taliban_recruitment_spotted waits for
    // uprising_successful, and truck_destroyed is awaited both by the event of that name and by
    // red_route_attacked, so renaming a trigger means looking through the whole table and the
    // places that fire it. Capitals do not matter here, because the attribute lower-cases
    // SoldierReminder and the like when the entry is built. Entries with std::nullopt wait for no
    // trigger. A limit and an interval can be combined: eruption_zone_pick_zone may fire 100 times
    // a game, with 80 turns between two firings.
    return table;
}

// Fills this object with its events and is a separate step from construction and from AddTo,
// neither of which calls it. A null scenario is a normal case and leaves just the built-in table.
// The scenario is only read during this call as far as this method is concerned; it keeps no
// pointer to it.
void GameEvents::LoadEvents(const com::korvunworks::foundation::Scenario* scenario)
{
    // The table is shared between objects, so the object whose methods are to be called is handed
    // over beside it. Registering the table first also means that the built-in events are in place
    // whatever becomes of the scenario's file afterwards.
    AutomagicallyRegisterEvents(*this, Events());
    // A scenario's own events come after the game's; a file that fails its checksum is refused with an error
    // and the game keeps the events above.
    if (scenario != nullptr) LoadScenarioEvents(*this, *scenario);
}

// Gives a world its event system and can be called repeatedly: the first call creates one, later
// calls return the same one. The result is a plain pointer to the base class, because an event
// system that is already there may be of another derived type; a caller must not assume it is a
// GameEvents. The pointer is for use and not for deletion. A system created here still needs
// LoadEvents.
BaseGameEvents* GameEvents::AddTo(game::WorldController& world)
{
    // The lookup has to come before the construction below, because constructing a GameEvents
    // connects it to the world's triggers at once. With a second object beside the first, both
    // would hear the same trigger.
    if (BaseGameEvents* existing = Of(world)) return existing;
    // The new object is built with a reference to the same world it then joins, and ownership
    // moves into JoinWorld through the unique_ptr. The caller is left with the pointer that
    // JoinWorld returns and has nothing to release.
    return JoinWorld(world, std::make_unique<GameEvents>(world));
}

// Builds the localised text of an event, with the given values put into the format and the name of
// the current zone available as a symbol. The zone is taken from the state left by the condition
// last read or by SetZoneContext, so a method that wants another zone's name has to switch the
// context before it asks for the text.
std::string GameEvents::EventTextWith(std::string_view englishFormat, engine::FormatArgs values)
{
    // The symbol belongs to Locale and not to this object, so it is set again on each call,
    // including calls without a zone; otherwise the name from an earlier text could remain in
    // place. The zone is tested here by hand because local() throws when there is none, and a
    // region-wide event has to get its text too, with N/A as the name.
    Locale::AddSymbol("{zone}",
        zone != nullptr && zone->simulation != nullptr ? zone->simulation->real_zone_name : std::string("N/A"));
    // This has to follow AddSymbol, so that the text is made with this call's zone name. The zone
    // name goes in as a named symbol, and the values travel separately as arguments of the format.
    return Locale::TextWithArgs(englishFormat, values);
}

// Tells whether the game was launched as the given official scenario. A world without launch data
// belongs to none of them, so an event that requires a scenario stays quiet there, and one that
// excludes a scenario by negating this answer is let through.
bool GameEvents::InScenario(OfficialScenario scenario) const
{
    return world.launchdata != nullptr && world.launchdata->IsScenario(scenario);
}

// Tells whether the game is played on the Azure Dam map. The map is a separate question from the
// scenario asked about in InScenario: this one looks at the map's ident and does not consult the
// scenario at all.
bool GameEvents::OnDamMap() const
{
    // The null test must stay on the left: MapIdent takes a reference, and the pointer may be
    // dereferenced only after the test has passed. Comparing idents and not objects lets the
    // launch data carry its own copy of the map's description and still match.
    return world.launchdata != nullptr
        && game::launch_queries::MapIdent(*world.launchdata) == game::Launcher::AzureDam().ident;
}

// Tells whether the launch data describes a multiplayer game of whatever kind; InCompetitiveMatch
// asks the narrower question about versus play. Without launch data the game counts as
// single-player.
bool GameEvents::InMatch() const
{
    return world.launchdata != nullptr && world.launchdata->isMultiplayer();
}

// Takes its answer from IsVersus and not from InMatch, so the two are evaluated independently. An
// event meant for multiplayer games that are not versus has to ask both: InMatch true and this one
// false. Missing launch data gives false here as well, which makes a negated test succeed.
bool GameEvents::InCompetitiveMatch() const
{
    return world.launchdata != nullptr && game::launch_queries::IsVersus(*world.launchdata);
}

// Sums up the whole region in five flags, each true when at least one zone meets its test. The
// flags are a quick way to rule an event out before asking zone by zone: a false experts flag
// means that no zone had an expert when the summary was made, except when a zone was missing its
// state, which also gives false. A true flag does not say which zone it was. The result is
// returned by value, so a caller's copy is not changed by a later recount.
GameEvents::ZonesHolding GameEvents::Holding() const
{
    // The round number is read once and used both for the comparison and for the new record, so
    // the record is filed under the round for which it was looked up, whatever happens during the
    // walk.
    const uint64_t round = AskingRound();
    // Within one round the kept answer is returned without looking at the zones again. A change
    // made to a zone after the first call of a round, such as an expert arriving, is therefore not
    // visible here until AskingRound gives another number. The first test covers the time before
    // the first count, when there is no record yet.
    if (m_holding && m_holding->round == round) return m_holding->holding;
    // Starting from false makes the answer for a region without zones come out as all false, since
    // the loop below only ever raises flags or puts them all back.
    ZonesHolding holding { false, false, false, false, false };
    for (const game::ZoneController* candidate : world.zones) {
        // One zone without a controller or state voids the whole summary, including flags already
        // raised by the zones before it. With three zones, the first holding an expert and the
        // second lacking its state, experts goes from true back to false and the third zone is not
        // visited. The answer is thus either a count over the full region or all false, and not a
        // partial one that depends on the order of the zones.
        if (candidate == nullptr || candidate->simulation == nullptr) {
            holding = ZonesHolding {};
            break;
        }
        const game::ZoneSimulate& state = *candidate->simulation;
        // The |= operator keeps a flag raised once an earlier zone has set it: with experts in the
        // second of three zones, the flag runs false, true, true. A plain assignment would report
        // the last zone alone. Unlike ||, it evaluates its right side each time, so LosingForLong
        // and PriorityWeight below run for every visited zone even when their flags are already
        // up, which is one reason for keeping the result.
        holding.experts |= state.has_expert;
        holding.civilians |= state.has_civilian;
        holding.tanks |= state.has_tank;
        holding.longLosses |= holdings::LosingForLong(state);
        // The comparison is strict, so a zone whose weight is exactly kPriorityWeighs does not
        // raise the flag. A per-zone test that relies on this flag as a filter has to use the same
        // bound, or it will be skipped for zones it would have accepted.
        holding.weighingPriorities |= holdings::PriorityWeight(state) > holdings::kPriorityWeighs;
    }
    // The all-false answer from an incomplete region is kept like a normal one, so a state that
    // appears later in the same round is picked up only in the next. The old record is replaced
    // whole, flags and round number together, so the two cannot come from different rounds.
    m_holding = KeptHolding { round, holding };
    return holding;
}

// Looks the card up in the world on each call and keeps no pointer of its own, so there is nothing
// here to refresh when the world's card changes. The result can be null and has to be tested
// before use, as TechApplied does.
ui::TechCard* GameEvents::Techs() const
{
    return ui::TechCard::Of(world);
}

// Tells whether the technology with this ident has been applied. Without a card the answer is
// false, the same as for a technology that is not applied, so a caller that must tell the two
// apart has to ask Techs itself. An event that fires while a technology is missing should bear in
// mind that a negated answer is true in both cases.
bool GameEvents::TechApplied(std::string_view ident) const
{
    const ui::TechCard* card = Techs();
    return card != nullptr && card->IsApplied(ident);
}

} // namespace korvun
