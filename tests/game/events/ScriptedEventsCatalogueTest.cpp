/*
 * Checks the game's scripted events against a hand-written catalogue, then checks how they behave
 * in running games. The catalogue lists the events in declaration order, and the first test walks
 * both lists side by side, so a new event needs a row at the matching position. Theme strings tie
 * the catalogue to a second table of expected counts, which the second test compares with what a
 * fresh game registers. The last two tests leave the catalogue aside: one loads events from a
 * scenario folder under several conditions, the other carries firing counts and waiting events
 * through a save file into a new world.
 */
#include "game/events/GameEvents.h"

#include "game/world/WorldSaves.h"
#include "tests/game/events/ScriptedEventsRig.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include "customscenarios/Scenario.h"
#include "customscenarios/ScenarioChecksum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace korvun {
namespace {

using Tag = CoreEventSystem::Tag;

/// One scripted event as the game's catalogue gives it: its theme, its ident and its limits.
struct CatalogueRow {
    // A label that exists only in this test: the declared events carry no theme to compare it
    // with. It groups rows for the per-theme counts, so a row under the wrong theme passes the
    // declaration test and shows up only when the counts are compared. Rows are filled by
    // position, and several neighbouring fields share a type, so two swapped values still compile.
    const char* theme;
    // Must be unique across the catalogue, since it is also the key used to look the event up in a
    // game's registered events. A trigger need not be unique: first_taliban_flee serves both
    // taliban_flee_tip and taliban_flee_multiple_tip.
    const char* ident;
    // Compared with the declared value exactly as written, with no special handling of negative
    // numbers. The rows use -1 as well as positive limits such as 1, 3, 8 and 100.
    int32_t maxfire;
    // Short for the attribute's recent_event_and_dec_counter. It sits next to maxfire and has the
    // same type, so writing crack_in_dam's 1, 5 as 5, 1 would compile and fail only when the test
    // runs.
    int32_t recent;
    // Matched against the attribute's reset_event_counter. Among events that wait for a trigger
    // both settings occur: training_camp_spotted has true, while taliban_big_authority_damage has
    // false.
    bool reset;
    std::optional<std::string> trigger; ///< As written; the attribute keeps it lower-cased.
    // Zero in nearly all rows; initiative_progress_report, with 65, is the exception. Its
    // neighbour repeat has the same type, so check which of the two columns a new non-zero number
    // belongs in.
    int32_t spacing;
    // Matched against repeat_interval. Each row with a non-zero value here also has a maxfire
    // other than 1, as in soldier_per_zone_tip with maxfire 3 and repeat 10. The reverse does not
    // hold: taliban_flee_warn has maxfire -1 and repeat 0.
    int32_t repeat;
    // The second of two bool columns, separated from reset by the trigger and two numbers. Most
    // rows have false; the rows ending in tech_needed and several of the narrative ones have true.
    bool kibana;
    // Taken straight from CoreEventSystem, so a row can name only a tag the event system defines.
    // The catalogue uses None, BasicTip and AdvancedTip.
    Tag tag;
};

// The theme constants are keys, not just captions. They become std::string keys in the map of
// registered counts and in the table of expected counts, so they are compared by content, and two
// themes with the same text would merge into one count. The text is also printed by the
// registration test.
constexpr const char* kProject = "dam, infrastructure project and convoys";
// Rows of one theme need not stand together. Declaration order puts soldier events between
// insurgent ones, and headquarters_almost_dead follows the two election events, which is why each
// row names its own theme instead of relying on a block heading.
constexpr const char* kInsurgents = "insurgents and peace";
constexpr const char* kCivilian = "civilian needs, protests and charity";
constexpr const char* kConcerns = "zone concerns and insurgent pressure";
constexpr const char* kSoldiers = "soldiers";
// Includes the four authority warnings and both election events. The two authority events whose
// idents end in oilcontrol are filed under the official-scenario messages instead, so they do not
// count towards the 15 expected here.
constexpr const char* kCorruption = "corruption, inflation, reputation and elections";
// ---- Themes of the second set ----
constexpr const char* kExperts = "experts";
// Reaches its eight events only with too_much_money, which is declared far below the other seven.
// Filing that row under the money theme would change two expected counts: this one from 8 to 7 and
// that one from 5 to 6.
constexpr const char* kEarlyTips = "early-game tips and progress reports";
constexpr const char* kNarrative = "narrative";
constexpr const char* kMilitaryTips = "military tips and map sites";
constexpr const char* kMoney = "money, economy and oil";
// No event of this theme registers in the standard game, so its expected count is zero. The theme
// still needs an entry in the expected table, because the comparison covers keys as well as
// numbers.
constexpr const char* kLaunchKinds = "campaign, eruption and multiplayer";
// Kept apart from the scenario messages so that each group has its own count. Both are expected at
// zero in the standard game, so an event that slips in is reported under the narrower of the two
// themes.
constexpr const char* kScenarioRules = "official-scenario rules";
constexpr const char* kScenarioMessages = "official-scenario messages";
constexpr const char* kOpium = "opium trade";

/// Every scripted event in declaration order.
const std::vector<CatalogueRow>& Catalogue()
{
    // Built once, on the first call, and shared by the tests that walk it. Position is part of the
    // data: a new event goes where the game declares it, not at the end of its theme. If it is
    // added in the wrong place, the first test stops at the first position where the idents
    // differ.
    static const std::vector<CatalogueRow> rows {
        // In declaration order, each row naming its theme.
        { kExperts, "expert_under_attack", 1, 0, false, std::nullopt, 0, 0, false, Tag::AdvancedTip },
        { kExperts, "expert_killed", 1, 0, false, "expert_killed", 0, 0, false, Tag::AdvancedTip },
        { kExperts, "expert_safe_fort", 1, 0, false, std::nullopt, 0, 0, false, Tag::AdvancedTip },
        { kExperts, "expert_explain_cost", 1, 0, false, "expert_explain_cost", 0, 0, false, Tag::BasicTip },
        { kExperts, "expert_small_attack_mission", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kProject, "dam_complete", 1, 0, true, "dam_complete", 0, 0, false, Tag::None },
        { kProject, "dam_intro", 1, 0, true, "dam_intro", 0, 0, false, Tag::None },
        { kProject, "dam_destroyed", 1, 0, true, "dam_destroyed", 0, 0, false, Tag::None },
        { kProject, "spawn_convoy", -1, 0, false, std::nullopt, 0, 10, false, Tag::None },
        { kProject, "crack_in_dam", 1, 5, true, std::nullopt, 0, 0, false, Tag::None },
        { kProject, "dam_critical", 1, 0, true, "dam_critical", 0, 0, false, Tag::BasicTip },
        { kProject, "dam_almost_complete", 1, 0, true, "dam_almost_complete", 0, 0, false, Tag::BasicTip },
        { kProject, "dam_under_fire", 1, 0, false, "dam_under_fire", 0, 0, false, Tag::AdvancedTip },
        { kProject, "convoy_intro", 1, 0, true, "convoy_intro", 0, 0, false, Tag::AdvancedTip },
        { kProject, "truck_destroyed", 1, 0, true, "truck_destroyed", 0, 0, false, Tag::BasicTip },
        { kProject, "lip_complete", 1, 0, true, "lip_complete", 0, 0, false, Tag::None },
        { kProject, "lip_intro", 1, 0, true, "lip_intro", 0, 0, false, Tag::None },
        { kProject, "lip_destroyed", 1, 0, true, "lip_destroyed", 0, 0, false, Tag::None },
        { kProject, "lip_structural_damage", 1, 5, true, std::nullopt, 0, 0, false, Tag::None },
        { kProject, "lip_critical", 1, 0, true, "lip_critical", 0, 0, false, Tag::BasicTip },
        { kProject, "lip_almost_complete", 1, 0, true, "lip_almost_complete", 0, 0, false, Tag::BasicTip },
        { kProject, "lip_under_fire", 1, 0, false, "lip_under_fire", 0, 0, false, Tag::AdvancedTip },
        { kProject, "convoy_intro_lip", 1, 0, true, "convoy_intro_lip", 0, 0, false, Tag::AdvancedTip },
        { kProject, "truck_destroyed_lip", 1, 0, true, "truck_destroyed_lip", 0, 0, false, Tag::BasicTip },
        { kProject, "slow_peace_lip", 1, 0, true, std::nullopt, 0, 0, false, Tag::AdvancedTip },
        { kProject, "insurgent_raid_tactics_lip", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kProject, "slow_peace", 1, 0, true, std::nullopt, 0, 0, false, Tag::AdvancedTip },
        { kProject, "insurgent_raid_tactics", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kEarlyTips, "explain_stability", 1, 1, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kEarlyTips, "initiative_progress_report", -1, 10, true, std::nullopt, 65, 0, false, Tag::None },
        { kEarlyTips, "first_zone_stabilised", 1, 2, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kEarlyTips, "explain_initiatives_1", 1, 3, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kEarlyTips, "explain_civ_initiatives", 1, 3, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kEarlyTips, "explain_money", 1, 10, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kEarlyTips, "explain_intel", 1, 10, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kInsurgents, "taliban_coming_soon", 1, 3, true, std::nullopt, 0, 0, false, Tag::None },
        { kInsurgents, "taliban_forces_spotted", 1, 2, true, std::nullopt, 0, 0, false, Tag::None },
        { kInsurgents, "taliban_recruitment_spotted", 1, 4, true, "uprising_successful", 0, 0, false, Tag::None },
        { kInsurgents, "training_camp_spotted", 1, 1, true, "training_camp_spotted", 0, 0, false, Tag::None },
        { kInsurgents, "training_camp_destroyed", 1, 3, true, "training_camp_destroyed", 0, 0, false, Tag::None },
        { kInsurgents, "try_to_prevent_recruitment", 1, 8, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kInsurgents, "taliban_control_zone", 1, 4, true, std::nullopt, 0, 0, false, Tag::None },
        { kInsurgents, "taliban_control_joined_up_zones", 1, 10, true, std::nullopt, 0, 0, false, Tag::None },
        { kInsurgents, "taliban_flee_tip", 1, 3, true, "first_taliban_flee", 0, 0, false, Tag::BasicTip },
        { kInsurgents, "taliban_flee_warn", -1, 3, false, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kInsurgents, "rebels_surrounded_and_killed", 1, 3, true, "rebels_surrounded_and_killed", 0, 0, false,
            Tag::BasicTip },
        { kSoldiers, "soldier_retreat_tip", 1, 3, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kSoldiers, "soldier_lose_streak", 1, 6, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kSoldiers, "soldier_bad_lose_streak", -1, 6, true, std::nullopt, 0, 40, false, Tag::BasicTip },
        { kInsurgents, "insurgency_increasing", 1, 10, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kSoldiers, "need_more_soldiers", 1, 6, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kInsurgents, "taliban_open_for_peace", 1, 10, true, std::nullopt, 0, 0, false, Tag::None },
        { kInsurgents, "E_peace_bar_appeared", 1, 5, false, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kInsurgents, "E_taliban_slow_negotiations", 1, 10, true, std::nullopt, 0, 0, false, Tag::None },
        { kInsurgents, "peace_done", 1, 2, true, std::nullopt, 0, 0, false, Tag::None },
        { kInsurgents, "taliban_retake_zone", 1, 5, true, std::nullopt, 0, 0, false, Tag::None },
        { kInsurgents, "reputation_falling_long_term_rebel_control", 1, 5, true, std::nullopt, 0, 0, false,
            Tag::AdvancedTip },
        { kInsurgents, "stop_taliban_in_town", 1, 5, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kInsurgents, "taliban_big_authority_damage", 1, 2, false, "big_rebel_takeover", 0, 0, false, Tag::None },
        { kInsurgents, "taliban_mega_big_authority_damage", 1, 2, false, "mega_big_rebel_takeover", 0, 0, false,
            Tag::None },
        { kInsurgents, "rebel_insurgency_grows", 1, 3, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kInsurgents, "threat_rising", 1, 3, true, std::nullopt, 0, 0, false, Tag::AdvancedTip },
        { kCorruption, "high_corruption_warning", 1, 5, true, std::nullopt, 0, 0, false, Tag::AdvancedTip },
        { kCorruption, "corruption_intro", 1, 10, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kCorruption, "corruption_due_to_no_procurement", 1, 10, true, std::nullopt, 0, 0, false, Tag::None },
        { kCorruption, "anti_corruption_team_help", 1, 10, true, std::nullopt, 0, 0, false, Tag::None },
        { kCorruption, "inflation_intro", 1, 5, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kCorruption, "inflation_warning", 1, 5, true, std::nullopt, 0, 0, false, Tag::AdvancedTip },
        { kCorruption, "pr_needed_tip_1", 1, 5, true, std::nullopt, 0, 0, false, Tag::AdvancedTip },
        { kCorruption, "pr_needed_tip_2", 1, 5, true, std::nullopt, 0, 0, false, Tag::None },
        { kCorruption, "explain_authority", 1, 0, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kCorruption, "authority_falling_warning_1", 1, 4, true, std::nullopt, 0, 0, false, Tag::None },
        { kCorruption, "authority_falling_warning_2", 1, 4, true, std::nullopt, 0, 0, false, Tag::None },
        { kCorruption, "authority_falling_warning_3", 1, 4, true, std::nullopt, 0, 0, false, Tag::None },
        { kCorruption, "authority_falling_warning_4", 1, 4, true, std::nullopt, 0, 0, false, Tag::None },
        { kSoldiers, "soldier_resentment_warning", 1, 5, true, std::nullopt, 0, 0, false, Tag::AdvancedTip },
        { kCorruption, "elections_starting_soon", -1, 1, true, std::nullopt, 0, 0, false, Tag::None },
        { kCorruption, "elections_at_risk", -1, 1, true, std::nullopt, 0, 0, false, Tag::None },
        { kInsurgents, "headquarters_almost_dead", 1, 0, true, std::nullopt, 0, 0, true, Tag::None },
        { kEarlyTips, "too_much_money", 1, 10, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kCivilian, "civilian_mutation", -1, 1, true, std::nullopt, 0, 0, false, Tag::None },
        { kCivilian, "civilian_mutation_billionaire", -1, 1, true, std::nullopt, 0, 0, false, Tag::None },
        { kSoldiers, "int_soldier_maintenance_start", 1, 5, true, std::nullopt, 0, 0, false, Tag::None },
        { kSoldiers, "soldier_per_zone_tip", 3, 0, false, std::nullopt, 0, 10, false, Tag::BasicTip },
        { kSoldiers, "generic_unreachable_zone_tip", -1, 0, false, "generic_unreachable_zone_tip", 0, 1, false,
            Tag::BasicTip },
        { kSoldiers, "inactive_soldier", 1, 1, false, "SoldierReminder", 0, 0, false, Tag::BasicTip },
        { kSoldiers, "soldier_deploy_ready", 1, 4, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kSoldiers, "soldier_first_fight", 1, 3, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kSoldiers, "soldier_ready_to_deploy", 1, 1, true, "SoldierReadyDeploy", 0, 0, false, Tag::BasicTip },
        { kSoldiers, "soldier_force_pause", -1, 5, false, "SoldierForcePause", 0, 40, false, Tag::BasicTip },
        { kSoldiers, "soldier_training", 1, 1, true, "SoldierTraining", 0, 0, false, Tag::BasicTip },
        { kSoldiers, "soldier_training_penalty", 1, 1, true, "soldier_training_penalty", 0, 0, false, Tag::None },
        { kSoldiers, "explain_training", 1, 1, true, "ExplainTraining", 0, 0, false, Tag::BasicTip },
        { kCivilian, "civilian_tech_protest", 1, 7, true, std::nullopt, 0, 0, true, Tag::None },
        { kCivilian, "too_much_services_protest_resolved", 1, 8, true, "too_much_services", 0, 0, false, Tag::None },
        { kCivilian, "too_much_development_protest_resolved", 1, 8, true, "too_much_development", 0, 0, false,
            Tag::None },
        { kCivilian, "core_medical_needed", 1, 7, true, std::nullopt, 0, 0, true, Tag::None },
        { kCivilian, "core_medical_resolve", 1, 2, true, "core_medical_needed", 0, 0, false, Tag::None },
        { kCivilian, "tuberculosis_tech_needed", 1, 7, true, std::nullopt, 0, 0, true, Tag::None },
        { kCivilian, "tuberculosis_tech_resolve", 1, 2, true, "tuberculosis_tech_needed", 0, 0, false, Tag::None },
        { kCivilian, "polio_tech_needed", 1, 7, true, std::nullopt, 0, 0, true, Tag::None },
        { kCivilian, "polio_tech_resolve", 1, 2, true, "polio_tech_needed", 0, 0, false, Tag::None },
        { kCivilian, "energy_tech_needed", 1, 7, true, std::nullopt, 0, 0, true, Tag::None },
        { kCivilian, "energy_tech_resolve", 1, 2, true, "energy_tech_needed", 0, 0, false, Tag::None },
        { kCivilian, "sanitation_tech_needed", 1, 7, true, std::nullopt, 0, 0, true, Tag::None },
        { kCivilian, "sanitation_tech_resolve", 1, 2, true, "sanitation_tech_needed", 0, 0, false, Tag::None },
        { kCivilian, "school_tech_needed", 1, 7, true, std::nullopt, 0, 0, true, Tag::None },
        { kCivilian, "school_tech_resolve", 1, 2, true, "school_tech_needed", 0, 0, false, Tag::None },
        { kCivilian, "telecoms_tech_needed", 1, 7, true, std::nullopt, 0, 0, true, Tag::None },
        { kCivilian, "telecoms_tech_resolve", 1, 2, true, "telecoms_tech_needed", 0, 0, false, Tag::None },
        { kCivilian, "land_tech_needed", 1, 7, true, std::nullopt, 0, 0, true, Tag::None },
        { kCivilian, "land_tech_resolve", 1, 2, true, "land_tech_needed", 0, 0, false, Tag::None },
        { kCivilian, "vocational_tech_needed", 1, 7, true, std::nullopt, 0, 0, true, Tag::None },
        { kCivilian, "vocational_tech_resolve", 1, 2, true, "vocational_tech_needed", 0, 0, false, Tag::None },
        { kNarrative, "womens_rights_narrative", 1, 8, true, "decision_womens_rights_1", 0, 0, true, Tag::None },
        { kNarrative, "womens_rights_failstate", 1, 8, true, "decision_womens_rights_fail", 0, 0, true, Tag::None },
        { kNarrative, "refugee_resettlement_narrative", 1, 6, true, "decision_refugee_resettlement_1", 0, 0, true,
            Tag::None },
        { kNarrative, "refugee_resettlement_failstate", 1, 8, true, "decision_refugee_resettlement_fail", 0, 0, true,
            Tag::None },
        { kNarrative, "police_chief_narrative", 1, 10, true, std::nullopt, 0, 0, true, Tag::None },
        { kNarrative, "military_resource_narrative", 1, 10, true, std::nullopt, 0, 0, true, Tag::None },
        { kNarrative, "military_resource_replace", 1, 10, true, std::nullopt, 0, 0, false, Tag::None },
        { kNarrative, "hotel_secure", 1, 8, true, "hotel_built", 0, 0, true, Tag::None },
        { kNarrative, "hotel_not_secure", 1, 8, true, "hotel_security_not_funded", 0, 0, true, Tag::None },
        { kNarrative, "surge_withdraw", 1, 10, true, std::nullopt, 0, 0, false, Tag::None },
        { kNarrative, "hq_journalist_story", 1, 6, true, "hq_journalist_true", 0, 0, false, Tag::None },
        { kNarrative, "governor_welcome_event", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kMilitaryTips, "depot_discovered", 1, 4, true, "depot_discovered", 0, 0, false, Tag::AdvancedTip },
        { kMilitaryTips, "specialist_depot_discovered", 1, 4, true, "specialist_depot_discovered", 0, 0, false,
            Tag::AdvancedTip },
        { kMilitaryTips, "attachment_tip", 1, 4, true, "attachment_tip", 0, 0, false, Tag::BasicTip },
        { kMilitaryTips, "depot_destroyed", 1, 4, true, "depot_destroyed", 0, 0, false, Tag::None },
        { kMilitaryTips, "specialist_destroyed", 1, 4, true, "specialist_destroyed", 0, 0, false, Tag::None },
        { kMilitaryTips, "rebels_enter_cave", 1, 4, true, "rebels_enter_cave", 0, 0, false, Tag::None },
        { kMilitaryTips, "cave_cleared", 1, 4, true, "cave_cleared", 0, 0, false, Tag::None },
        { kMilitaryTips, "children_trapped_in_cave", 1, 7, true, std::nullopt, 0, 0, false, Tag::None },
        { kConcerns, "tank_annoying_people", 1, 7, true, std::nullopt, 0, 0, false, Tag::None },
        { kConcerns, "mega_brutal_rebel_surge", 1, 6, true, std::nullopt, 0, 0, false, Tag::None },
        { kNarrative, "morbix_release_date", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kConcerns, "zone_priority_predict_warning", -1, 5, true, std::nullopt, 0, 70, false, Tag::None },
        { kConcerns, "ignoring_zone_priority", -1, 5, true, std::nullopt, 0, 40, false, Tag::None },
        { kConcerns, "zone_priority_tip", 1, 5, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kConcerns, "unmet_concern_rebel_spawn", -1, 0, true, std::nullopt, 0, 18, false, Tag::None },
        { kConcerns, "unmet_concern_rebel_spawn_explain", 1, 0, true, "unmet_concern_rebel_spawn_explain", 0, 0, false,
            Tag::None },
        { kConcerns, "unmet_concern_rebel_spawn_major", 1, 6, true, std::nullopt, 0, 0, false, Tag::None },
        { kMilitaryTips, "taliban_flee_multiple_tip", 1, 3, true, "first_taliban_flee", 0, 0, false, Tag::BasicTip },
        { kMilitaryTips, "taliban_flee_river_tip", 1, 3, true, "first_taliban_river_flee", 0, 0, false, Tag::BasicTip },
        { kMilitaryTips, "river_attack_warn", 1, 3, true, "first_taliban_river_attack", 0, 0, false, Tag::BasicTip },
        { kConcerns, "rebel_precontrol_damage_invasionshock", 1, 3, true, "invasion_shock_damaged", 0, 0, false,
            Tag::None },
        { kMoney, "negative_money", 1, 3, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kMoney, "very_negative_money", 1, 5, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kMilitaryTips, "vip_intro", 1, 6, true, "vip_active", 0, 0, false, Tag::BasicTip },
        { kMilitaryTips, "vip_under_fire", 1, 3, true, "vip_active", 0, 0, false, Tag::None },
        { kConcerns, "insurgent_city_purge_warning", 1, 6, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kMilitaryTips, "fort_explosion", 1, 1, true, "fort_explosion", 0, 0, false, Tag::BasicTip },
        { kMilitaryTips, "rebel_activity_hidden_explain", 1, 10, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kMilitaryTips, "tank_squash_explain", 1, 3, true, "tank_squash", 0, 0, false, Tag::BasicTip },
        { kConcerns, "no_peace_narrative_explain", 1, 6, true, std::nullopt, 0, 0, false, Tag::None },
        { kMilitaryTips, "coalition_win_deploy_bonus_explain", 1, 3, true, "int_win_deployment", 0, 0, false,
            Tag::BasicTip },
        { kMilitaryTips, "active_ability_prompt", 1, 1, true, "active_ability_prompt", 0, 0, false, Tag::BasicTip },
        { kMilitaryTips, "sleeper_cells_event", 1, 1, true, "sleeper_cells_event", 0, 0, false, Tag::AdvancedTip },
        { kMilitaryTips, "insurgent_ambush_event", 1, 1, true, "insurgent_ambush_event", 0, 0, false,
            Tag::AdvancedTip },
        { kMoney, "budget_deadline_hit", 1, 1, true, std::nullopt, 0, 0, false, Tag::None },
        { kMoney, "golden_age_ends", 1, 1, true, std::nullopt, 0, 0, false, Tag::None },
        { kMilitaryTips, "rebel_retreat_spawn_explain", 1, 1, true, "rebel_retreat_spawn", 0, 0, false, Tag::None },
        { kMilitaryTips, "stacked_attachment", 1, 1, true, "stacked_attachment", 0, 0, false, Tag::AdvancedTip },
        { kMoney, "subprime_collapse", 1, 7, true, "subprime_collapse", 0, 0, false, Tag::None },
        { kMilitaryTips, "taliban_airstrike_flee_warn", 1, 0, true, "taliban_airstrike_flee_warn", 0, 0, false,
            Tag::None },
        { kMilitaryTips, "int_leaves_nat_unit_withdraw", 1, 0, true, "int_leaves_nat_unit_withdraw", 0, 0, false,
            Tag::None },
        { kMilitaryTips, "billionaire_bribe_success", 1, 0, true, std::nullopt, 0, 0, false, Tag::AdvancedTip },
        { kMoney, "oil_intro", 1, 6, true, std::nullopt, 0, 0, false, Tag::None },
        { kMoney, "oil_rebel_raid", 1, 6, true, std::nullopt, 0, 0, false, Tag::None },
        { kMoney, "oil_rebel_control", 1, 0, true, "oil_rebel_control", 0, 0, false, Tag::None },
        { kMoney, "oil_rebel_control_2", 1, 6, true, "oil_rebel_control_2", 0, 0, false, Tag::None },
        { kMoney, "oil_no_intel", 1, 6, true, "oil_no_intel", 0, 0, false, Tag::None },
        { kLaunchKinds, "reward_for_previous_gauntlets", 5, 0, false, std::nullopt, 0, 0, false, Tag::None },
        { kLaunchKinds, "campaign_cholera", 1, 6, true, std::nullopt, 0, 0, false, Tag::None },
        { kLaunchKinds, "campaign_jobs", 1, 6, true, std::nullopt, 0, 0, false, Tag::None },
        { kLaunchKinds, "campaign_telecom", 1, 6, true, std::nullopt, 0, 0, false, Tag::None },
        { kLaunchKinds, "eruption_zone_pick_zone", 100, 0, false, std::nullopt, 0, 80, false, Tag::None },
        { kLaunchKinds, "emergency_military_access", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kLaunchKinds, "eruption_zone_warning", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kLaunchKinds, "eruption_zone_cleared", 1, 0, true, "zone_eruption", 0, 0, false, Tag::None },
        { kLaunchKinds, "eruption_zone_started", 1, 0, true, "zone_cleared", 0, 0, false, Tag::None },
        { kLaunchKinds, "eruption_use_soldiers", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kLaunchKinds, "eruption_farms", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kLaunchKinds, "taliban_coming_soon_coop", 1, 3, true, std::nullopt, 0, 0, false, Tag::None },
        { kLaunchKinds, "taliban_forces_spotted_versus", 1, 1, true, std::nullopt, 0, 0, false, Tag::None },
        { kLaunchKinds, "insurgent_surge_start", 1, 2, false, std::nullopt, 0, 0, false, Tag::None },
        { kLaunchKinds, "insurgent_surge_end", 1, 2, false, "insurgent_surge_end", 0, 0, false, Tag::None },
        { kScenarioRules, "immortal_fortress_rebel_auth_rampup", -1, 1, false, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioRules, "long_war_rebel_evolution", 8, 6, true, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioMessages, "southern_tropics_governor_welcome", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioMessages, "southern_tropics_infected_unit", 1, 0, true, "soldier_infected", 0, 0, false, Tag::None },
        { kScenarioMessages, "southern_tropics_infected_unit_cleared", 1, 0, true, "soldier_cleared", 0, 0, false,
            Tag::None },
        { kScenarioMessages, "southern_tropics_infected_cross", 1, 0, true, "soldier_infected_cross", 0, 0, false,
            Tag::None },
        { kScenarioMessages, "flying_fury_arrived", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioMessages, "flying_fury_ready", 1, 0, true, "flying_fury_ready", 0, 0, false, Tag::None },
        { kScenarioRules, "red_route_send_1", -1, 0, true, std::nullopt, 0, 50, false, Tag::None },
        { kScenarioMessages, "red_route_intro", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioMessages, "red_route_attacked", 1, 0, true, "truck_destroyed", 0, 0, false, Tag::None },
        { kScenarioMessages, "defence_grid_turret_deployed", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioMessages, "defence_grid_turret_destroyed", 1, 0, true, "turret_destroyed", 0, 0, false, Tag::None },
        { kScenarioRules, "embassy_ramping_insurgency", -1, 1, false, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioMessages, "only_experts_welcome", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioMessages, "omnigovernor_welcome", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioMessages, "madtanx_maxtanks", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioMessages, "madtanx_badtanks", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioMessages, "secret_insurgents_tactics_explain", 1, 6, true, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioMessages, "oil_fire", 1, 6, true, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioMessages, "oil_secured", 1, 0, true, "oilcontrol_secured", 0, 0, false, Tag::None },
        { kScenarioMessages, "lamp_discovered", -1, 1, true, "lamp_discovered", 0, 0, false, Tag::None },
        { kScenarioMessages, "lamp_insurgents", -1, 1, true, "lamp_insurgents", 0, 0, false, Tag::None },
        { kScenarioMessages, "lamp_rumoured", -1, 1, true, "lamp_rumoured", 0, 0, false, Tag::None },
        { kScenarioMessages, "archaeologist_danger", 1, 1, true, "archaeologist_danger", 0, 0, false, Tag::None },
        { kScenarioMessages, "archaeologist_killed", 1, 1, true, "archaeologist_killed", 0, 0, false, Tag::None },
        { kScenarioMessages, "first_lamp_pickup", 1, 1, true, "first_lamp_pickup", 0, 0, false, Tag::None },
        { kScenarioMessages, "explain_authority_oilcontrol", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioMessages, "low_authority_oilcontrol", 1, 6, true, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioMessages, "missed_seismic_decision", 1, 0, false, "missed_seismic_decision", 0, 0, false,
            Tag::None },
        { kScenarioMessages, "governor_geologist", 1, 0, true, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioMessages, "devil_peak_is_coming", 1, 0, false, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioMessages, "get_intel_satellite", 1, 0, false, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioMessages, "drought_start", 1, 0, false, "start_drought", 0, 0, false, Tag::None },
        { kScenarioMessages, "drought_end", 1, 0, false, "end_drought", 0, 0, false, Tag::None },
        { kScenarioMessages, "plague_spawned", 1, 0, false, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioMessages, "plague_outbreak", 1, 0, false, "plague_outbreak", 0, 0, false, Tag::None },
        { kScenarioMessages, "doctor_danger", 1, 1, true, "doctor_danger", 0, 0, false, Tag::None },
        { kScenarioMessages, "doctor_killed", 1, 1, true, "doctor_killed", 0, 0, false, Tag::None },
        { kScenarioMessages, "plague_reputation_getting_low", 1, 0, false, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioRules, "insurgent_tide_spawn_rebels_1", 100, 0, false, std::nullopt, 0, 0, false, Tag::None },
        { kScenarioRules, "insurgent_tide_spawn_rebels_2", 100, 0, false, std::nullopt, 0, 0, false, Tag::None },
        { kOpium, "opium_rumours", 1, 1, true, "opium_rumours", 0, 0, false, Tag::None },
        { kOpium, "opium_discovered", 1, 1, true, "opium_discovered", 0, 0, false, Tag::None },
        { kOpium, "opium_out_of_control", 1, 6, true, std::nullopt, 0, 0, false, Tag::None },
        { kOpium, "opium_destroyed", 1, 6, true, "opium_destroyed", 0, 0, false, Tag::BasicTip },
        { kOpium, "opium_destruction_anger", 1, 6, true, std::nullopt, 0, 0, false, Tag::None },
        { kOpium, "opium_uprising", 1, 6, true, "opium_uprising", 0, 0, false, Tag::None },
        { kOpium, "opium_undiscovered_zone", 1, 6, true, std::nullopt, 0, 0, false, Tag::None },
        { kOpium, "opium_undiscovered_region", 1, 6, true, std::nullopt, 0, 0, false, Tag::None },
        { kOpium, "opium_no_remove", 1, 6, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kOpium, "opium_soldiers_no_remove", 1, 6, true, std::nullopt, 0, 0, false, Tag::BasicTip },
        { kOpium, "opium_favorable_summer", 1, 6, true, std::nullopt, 0, 0, false, Tag::None },
        { kOpium, "opium_bad_summer", 1, 6, true, std::nullopt, 0, 0, false, Tag::None },
        { kOpium, "opium_first_auth_loss", 1, 1, true, "opium_auth_loss", 0, 0, false, Tag::BasicTip },
        { kOpium, "opium_winning_drug_war", 1, 6, true, std::nullopt, 0, 0, false, Tag::None },
    };
    // The reference stays valid until the program ends because the vector is a function-local
    // static. Callers can therefore hold it, or loop over it directly, without copying the rows.
    return rows;
}

/// How many events of each theme a standard FloodPlains game registers (the others its map or mode rules out).
const std::map<std::string, int32_t>& FloodPlainsRegistered()
{
    // Counts kept by hand, one for each theme in the catalogue, including those expected at zero.
    // They add up to 168, which is then also the expected size of the whole registry in that game.
    // Adding an event that registers on this map means raising its theme's number here as well as
    // adding the catalogue row; an event that the map or mode rules out needs only the row.
    static const std::map<std::string, int32_t> counts {
        { kProject, 12 }, // spawn_convoy and the eleven project events; the eleven dam events are off
        { kInsurgents, 24 }, // every one
        { kCorruption, 15 }, // every one outside the scenario OilControl
        { kCivilian, 22 }, // all but the billionaire's charity
        { kConcerns, 10 }, // all but the mega-brutal surge
        { kSoldiers, 16 }, // every one

        // ---- Themes of the second set ----
        { kExperts, 5 },
        { kEarlyTips, 8 },
        { kNarrative, 13 },
        { kMilitaryTips, 24 }, // billionaire_bribe_success needs the Billionaire
        { kMoney, 5 }, // the five oil events need the oil map
        { kLaunchKinds, 0 }, // each needs a campaign, the volcano map or a match
        { kScenarioRules, 0 }, // each needs its official scenario
        { kScenarioMessages, 0 },
        { kOpium, 14 },
    };
    return counts;
}

// Compares the declared list with the catalogue in three stages: idents are unique, the lengths
// agree, then each position matches in ident and limits. It reads only the declarations and starts
// no game, so a failure here points at a declaration or a row, not at game state.
TEST(ScriptedEventsCatalogueTest, EveryEventIsDeclaredInCatalogueOrderWithItsLimits)
{
    // The entries are read as a sequence, and their order is what is being tested. Both names are
    // references, so nothing is copied before the loop indexes them together.
    const auto& declared = GameEvents::Events().Entries();
    const auto& rows = Catalogue();
    // Gathers the declared idents, not the catalogue's. A duplicate row in the catalogue needs no
    // check of its own: it would have to match a declared duplicate at the same position, and that
    // is reported here.
    std::set<std::string> idents;
    // insert returns false in its second member when the ident is already present. An EXPECT is
    // used so that the loop continues and names each repeated ident in one run. It also comes
    // before the length check, so a duplicate is named even when it is what makes the lengths
    // differ.
    for (const auto& entry : declared)
        EXPECT_TRUE(idents.insert(entry.ident).second) << entry.ident << " is declared twice";
    // This must be an ASSERT, because the loop below is bounded by rows.size() but also indexes
    // declared. With 10 rows and 9 declared events, the last pass would read declared[9], past the
    // end.
    ASSERT_EQ(declared.size(), rows.size()) << "a catalogue event is missing, or an event is not in the catalogue";
    // Index-based because the same position has to be read in two containers. The index also goes
    // into the failure message, where it tells how far down the catalogue the two lists part.
    for (size_t i = 0; i < rows.size(); ++i) {
        const CatalogueRow& row = rows[i];
        const auto& entry = declared[i];
        // Adds the row's ident to each failure reported in this pass. The limit checks below print
        // bare numbers, so without it a message such as 5 against 6 would not say which event it
        // concerns.
        SCOPED_TRACE(row.ident);
        // Stops the test at the first mismatch. One event moved or swapped shifts its neighbours
        // too, and continuing would compare limits of unrelated events and bury the real cause
        // under many further failures.
        ASSERT_EQ(entry.ident, row.ident) << "declared out of order at position " << i;
        const VeskoEventAttribute& meta = entry.meta;
        EXPECT_EQ(meta.maxfire, row.maxfire);
        EXPECT_EQ(meta.recent_event_and_dec_counter, row.recent);
        EXPECT_EQ(meta.reset_event_counter, row.reset);
        // The row holds the trigger as written, the attribute holds its normalised form, so the
        // row's text goes through TriggerName first. SoldierReminder, for instance, would not
        // equal its lower-cased counterpart directly. A row without a trigger must match an
        // attribute without one, which is not the same as an empty name. The explicit optional
        // gives both branches of the conditional a common type; a plain string and nullopt have
        // none.
        EXPECT_EQ(meta.trigger,
            row.trigger ? std::optional<std::string>(CoreEventSystem::TriggerName(*row.trigger)) : std::nullopt);
        EXPECT_EQ(meta.spacing, row.spacing);
        EXPECT_EQ(meta.repeat_interval, row.repeat);
        EXPECT_EQ(meta.kibana, row.kibana);
        EXPECT_EQ(meta.tag, row.tag);
    }
}

// Counts registered catalogue events by theme and compares the result with the expected table,
// then compares totals to find registered events the catalogue does not know. Both halves are
// needed: the first sees only idents that appear in the catalogue, the second sees only numbers.
TEST(ScriptedEventsCatalogueTest, AStandardFloodPlainsGameRegistersTheEventsItsMapAndModeAllow)
{
    test::ScriptedEventsRig rig;
    std::map<std::string, int32_t> registered;
    // Walks the catalogue and asks the game about each ident, rather than walking the registry,
    // because only the catalogue knows the themes.
    for (const CatalogueRow& row : Catalogue()) {
        // Creates the theme's entry even if none of its events turn out to be registered. Three
        // themes are expected at zero, and without this line they would be absent from the map,
        // which would then hold 12 keys against the expected 15 and compare unequal. try_emplace
        // leaves an existing entry alone, so later rows of the same theme do not reset its count.
        registered.try_emplace(row.theme, 0);
        if (rig.events.lookup.count(row.ident) != 0) ++registered[row.theme];
    }
    // Prints the counts on success too, so the numbers can be read from the test log when the
    // expected table has to be updated.
    for (const auto& [theme, count] : registered)
        std::cout << "registered on FloodPlains: " << count << " " << theme << "\n";
    // Compares the maps whole, so a missing theme, an extra theme and a wrong number each fail. A
    // failure does not end the test; the totals below are still checked.
    EXPECT_EQ(registered, FloodPlainsRegistered());

    // Only the game's own events: no scenario, no file.
    size_t total = 0;
    // Sums what was found, not what the table expects. The checks below therefore still say
    // something useful when a theme's count is off.
    for (const auto& [theme, count] : registered)
        total += static_cast<size_t>(count);
    // Catches events that are registered but have no catalogue row. If the themes add up to 168
    // and lookup holds 169, one event was registered under an ident the loop above never asked
    // for.
    EXPECT_EQ(rig.events.lookup.size(), total);
    // Registered events are spread over two containers, the second holding those that wait for a
    // trigger. Their sizes must add up to the number of registered events, so an event left out of
    // both, or held in both, upsets the sum.
    EXPECT_EQ(rig.events.events.size() + rig.events.eventsPendingTrigger.size(), total);
}

// Runs four scenarios against one folder, varying only the file name and whether the checksum
// fits. Three must leave the game's own events as they are, and the fourth must add exactly one.
// That last case shows that the file itself is usable, so the other three cannot pass merely
// because the JSON is bad.
TEST(ScriptedEventsCatalogueTest, AScenarioWithoutAUsableEventsFileKeepsExactlyTheGamesOwnEvents)
{
    using com::korvunworks::foundation::Scenario;
    using com::korvunworks::foundation::ScenarioChecksum;
    using com::korvunworks::foundation::ScenarioChecksumKey;
    // A single event named relief, written to disk and also used as the checksum input. The
    // literal contains a line break, which matters for how the file is written below.
    const char* const kEvents = R"({ "version": 1, "events": [ { "name": "relief", "global": "return true",
        "maxfire": 1, "recent_event_and_dec_counter": 0, "outcome": "return true" } ] })";
    test_support::TempFolder folder("scripted-events-scenario");
    // Binary mode keeps the line break in the text from being translated on platforms that do so,
    // such as Windows; otherwise the bytes on disk would differ from those the checksum is
    // computed over. The stream is a temporary, so it is flushed and closed at the end of this
    // statement, before a scenario reads the file.
    std::ofstream(folder.Path() / "events.json", std::ios::binary) << kEvents;
    // Takes the baseline from a rig with no scenario instead of a fixed number, so this test needs
    // no change when events are added to the game. The rig is destroyed at the end of the
    // statement; only the size is kept.
    const size_t builtIn = test::ScriptedEventsRig().events.lookup.size();

    // The two cases without a usable name still have checksumMatches set to true. They therefore
    // require that a missing or blank name is passed over without a checksum complaint, and not
    // only that no event is added.
    const struct {
        const char* name;
        const char* file;
        bool checksumMatches;
        size_t scenarioEvents;
    } cases[] { { "no events file", "", true, 0 }, { "a blank file name", "   ", true, 0 },
        { "a checksum that does not match", "events.json", false, 0 }, { "a good file", "events.json", true, 1 } };
    // Each pass builds its own log capture, rig and scenario, so events and error lines from one
    // case cannot count towards the next. Only the folder and its file are shared, and the loop
    // does not write to them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the rig, so it exists while the world is set up and is destroyed after
        // it. Errors logged during the setup may be captured too, which is why the check at the
        // end filters by text instead of expecting an empty list.
        test_support::LogCapture log;
        test::ScriptedEventsRig rig;
        Scenario scenario;
        // The folder is given here and the bare file name separately below, so the events file is
        // found relative to the scenario's own path.
        scenario.path = folder.Path().string();
        // The title matters to the last check: it is the word that ends the refusal prefix
        // searched for in the log.
        scenario.meta.title = "Relief";
        scenario.events.filename = c.file;
        // Computed from the text in memory, not from the file. In the mismatch case the hash
        // belongs to the word changed while the file still holds the JSON, so the file is intact
        // and only the recorded hash disagrees.
        scenario.events.hash = ScenarioChecksum(c.checksumMatches ? kEvents : "changed", ScenarioChecksumKey());
        // A second event set on the rig's world, separate from the rig's own, so its lookup shows
        // the result of this one load. It refers to that world and is declared after the rig, so
        // it is destroyed first.
        GameEvents events { *rig.fixture.world };
        events.LoadEvents(&scenario);
        // Checks the whole size and not just the presence of relief, so losing one of the game's
        // own events because of a bad file would fail too. With a baseline of 168, the first three
        // cases expect 168 and the last expects 169.
        EXPECT_EQ(events.lookup.size(), builtIn + c.scenarioEvents);
        EXPECT_EQ(events.lookup.count("relief"), c.scenarioEvents);
        const std::vector<std::string> errors = log.At("Error");
        // Matches only the start of the line, so whatever follows the title in the message does
        // not matter. Exactly one match is required in the mismatch case: none would mean the file
        // was dropped silently, two that it was reported twice.
        const auto refusals = std::count_if(errors.begin(), errors.end(),
            [](const std::string& line) { return line.starts_with("Checksum does not match, ignoring file: Relief"); });
        EXPECT_EQ(refusals, c.checksumMatches ? 0 : 1);
    }
}

} // namespace
} // namespace korvun

namespace korvun {
namespace {

// Plays a world until events have fired, notes the counts, saves it, then loads the file into a
// second world and compares. The second world is neither stepped nor sent a trigger, so any
// non-zero count found there came from the file.
TEST(ScriptedEventsCatalogueTest, ASavedGameKeepsWhatTheScriptedEventsFiredAndWaitFor)
{
    // Declared outside the block so that the folder, and the save file in it, outlive the first
    // world and are still there for the load.
    test_support::TempFolder folder("scripted-events-save");
    const std::string file = (folder.Path() / "events.sav").string();
    // These two carry the expected values out of the block below; the first world and its events
    // are gone by the time they are compared.
    std::map<std::string, int32_t> fired;
    size_t waiting = 0;
    {
        // The inner block destroys this world before the second one is built, so the two never
        // exist side by side. The joined pointer is used only inside the block and must not be
        // kept beyond it.
        game::test::FixtureWorld fixture;
        BaseGameEvents* joined = GameEvents::AddTo(*fixture.world);
        ASSERT_NE(joined, nullptr);
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        fixture.Region().debug_resume = true;
        fixture.Region().invasion_shock = 0; // the rumour comes at the first pass
        // Both triggers are raised before the first frame, each with its own zone, and the frames
        // below give the events time to fire. They were chosen from rows with different reset
        // settings, true for training_camp_spotted and false for the event waiting on
        // big_rebel_takeover, and the end of the test expects different results for them.
        joined->Trigger("training_camp_spotted", &fixture.Zone("Charlie"));
        joined->Trigger("big_rebel_takeover", &fixture.Zone("Delta"));
        fixture.Clock().SetSpeedInterval(game::Simulator::GameSpeed::Uber);
        // Stops once turn 12 is reached, with 200 frames as an upper bound so that a clock that
        // does not advance cannot hang the test. Reaching the bound is not a failure in itself;
        // the two assertions after the loop decide whether enough happened.
        for (int frame = 0; frame < 200 && game::Simulator::gameturn() < 12; ++frame)
            fixture.harness.Step(1);
        // Guards the comparison that follows the load. If nothing had fired, the test would
        // compare zeros with zeros and pass without showing that counts are saved at all.
        ASSERT_GE(joined->EventCount("taliban_coming_soon"), 1);
        ASSERT_GE(joined->EventCount("training_camp_spotted"), 1);
        // Records each registered event, including those still at zero, so an event that gains a
        // count through saving or loading is noticed as well as one that loses it.
        for (const auto& [ident, bundle] : joined->lookup)
            fired[ident] = bundle->numfired;
        // Read after the last frame and just before the save, with no step in between, so it
        // describes the same state that goes into the file.
        waiting = joined->eventsPendingTrigger.size();
        const auto saved = game::SaveWorldToFile(*fixture.world, file);
        ASSERT_FALSE(saved.HasError()) << saved.ErrorText();
    }
    game::test::FixtureWorld fixture;
    // The events join the new world before the load, as they joined the first one before play. The
    // pointer taken here is read again after the load, so the test relies on loading to restore
    // this object in place and not to replace it.
    BaseGameEvents* events = GameEvents::AddTo(*fixture.world);
    ASSERT_NE(events, nullptr);
    const auto loaded = game::LoadWorldFromFile(*fixture.world, file);
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    // Goes by the idents of the first world and continues after a mismatch, naming each event
    // whose count differs. For an ident noted at zero, the loaded count must be zero as well.
    for (const auto& [ident, count] : fired)
        EXPECT_EQ(events->EventCount(ident), count) << ident;
    // Compares only how many events wait for a trigger, not which ones. The two checks below look
    // at particular triggers by name.
    EXPECT_EQ(events->eventsPendingTrigger.size(), waiting);
    EXPECT_TRUE(events->triggers.Contains("training_camp_spotted"));
    // The event behind this trigger has maxfire 1 and reset false. The trigger was raised in the
    // first world, and after the load it must not be listed again, whereas training_camp_spotted,
    // with reset true, must be.
    EXPECT_FALSE(events->triggers.Contains("big_rebel_takeover")) << "the fall's warning re-armed itself";
}

} // namespace
} // namespace korvun
