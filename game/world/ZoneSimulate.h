#pragma once

// Implemented in ZoneSimulate.cpp and ZoneSimulate*.cpp.

#include "game/insurgents/DotSystem.h"
#include "game/world/DebugHooks.h"
#include "game/world/KeptPower.h"
#include "game/world/Population.h"
#include "game/world/SimulationInterfaces.h"

#include "foundation/core/DynBitSet.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace eng {
class Fields;
}

namespace korvun::engine {
class Context;
enum class Phase : int32_t;
enum class SerializationVersion : int32_t;
} // namespace korvun::engine

namespace korvun::game {

class ZoneController;

/// Reports a change when the value it is given differs from the one it holds, and then holds it.
template <class T> class ChangeDetector {
public:
    explicit ChangeDetector(T initial)
        : m_value(initial)
    {
    }
    bool Changed(T value)
    {
        // A float that starts as not-a-number differs from everything, itself included.
        if (value == m_value) return false;
        m_value = value;
        return true;
    }
    T Value() const { return m_value; }

private:
    T m_value;
};

/// The simulation state of one map zone: population groups and flows, support, control and stability,
/// security, intel, perceptions, fights, airstrikes, insurgent spawning and scenario counters. Its field
/// names are a data contract (scenario zone variables, saves, debug watches); every field is reachable by
/// name through the one descriptor, Reflect. Per-turn rules use the members directly.
/// A zone's status as the bottom bar and the map labels show it: a colour name, an icon name and the text.
struct ZoneStatusText {
    std::string colour;
    std::string icon;
    std::string text;
    bool operator==(const ZoneStatusText&) const = default;
};

class ZoneSimulate : public ISimulateQ0, public ISimulationSetup, public ISliders, public ILogger {
public:
    ZoneSimulate(ZoneController& owner, WorldController& world_controller);
    ZoneSimulate(const ZoneSimulate&) = delete;
    ZoneSimulate& operator=(const ZoneSimulate&) = delete;
    ~ZoneSimulate() override;

    void Reflect(eng::Fields& f);

    void Setup(WorldSimulation& region, WorldController& world, LoadPhase phase) override;
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    /// Asks the map to show every overlay level of the zone again (after set-up and after a load).
    void ApplyAllOverlays();
    /// The zone state's save record: the five populations, the plain fields (one JSON text, or field by
    /// field in old files) and the generic buildings' bit set. Written inside the zone's own chapter.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase);
    /// The plain fields the save record holds, each with the file version that introduced it.
    eng::Fields SavedFields();

    // ---- Derived values ----

    /// The world's dot system and this zone's index in it.
    DotSystem& Dots() const;
    int32_t DotIndex() const;
    int32_t total_rebels() const { return rebel_rebel + rebel_rebel_traveling; }
    int32_t total_rebels_inc_hidden() const { return rebel_rebel + rebel_rebel_traveling + rebel_rebel_hiding; }
    int32_t num_soldiers() const { return num_int_soldiers + num_nat_soldiers; }
    int32_t num_support() const { return num_int_support + num_nat_support; }
    bool has_fort() const { return num_forts > 0; }
    bool some_intel() const { return intel > 0.02f; }
    float zone_size() const { return static_cast<float>(num_hexes); }
    float current_taliban_bias() const
    {
        return taliban_bias * (hostile_support_perc / zone_starting_hostile_sup_perc);
    }
    /// The chance that an airstrike hits civilians, within 0..1.
    float collateral_chance() const;
    /// A fractional change made whole by chance: the ceiling with the probability of the fraction.
    static int32_t chanceofincreasingbasedonfraction(float x);

    /// Destroys the zone's poppy field at once; its stop step does the bookkeeping of a destroyed field.
    /// False, with a warning, when the zone has none.
    bool remove_opium_field();

    /// "Stable", "Insurgent Controlled", "Unstable" or "Under Attack", localised.
    std::string GetZoneStatus() const;
    /// The most pressing of fighting, insurgents, a found or half-found base, or no threat.
    ZoneStatusText GetDetailedZoneStatus() const;
    /// The bottom bar's console for the zone: "yesintel" once the zone is fully revealed, else "nointel".
    std::string SelectBottomBar() const { return full_intel ? "yesintel" : "nointel"; }
    void OnSliders(DebugSliders& sliders) override;
    void OnLogger(korvun::engine::Log::IVisitor& logger, korvun::engine::Log::IVisitor& more) override;

    ZoneController* zone;
    WorldController* world;

    /// Resident, travelling and hidden insurgents and the army units, read back from the world's dot system.
    DotCount rebel_rebel;
    DotCount rebel_rebel_traveling;
    DotCount rebel_rebel_hiding;
    DotCount army_units;

    // Powers the zone step takes every turn of values that seldom change; not saved, as each follows its inputs.
    KeptPower calm_power_on_perception; ///< the share of people not hostile, to the region's hostile impact + 4
    KeptPower priority_weighting_power; ///< the active priority's impact weighting + 0.1, to 1.6

    // ---- Stored fields, in declaration order ----

    std::string real_zone_name; ///< the zone's display name, used in messages and news
    int32_t num_hexes = 0; ///< number of lattice hexes of the zone
    float relative_zone_size = 0.0f; ///< `num_hexes` / the region's `average_zone_size`; set at set-up
    float average_gov_terrain_mod = 0.0f; ///< weighted terrain modifier of government travel from the zone's tags
    float road_assessment = 0; ///< road quality of the zone, 0 to 1; raised by road projects
    int32_t road_upgrades_complete = 0; ///< number of completed road projects (written by zone actions)
    float internal_gov_travel = 0.0f; ///< (`average_gov_terrain_mod` + `road_assessment`) / `relative_zone_size`, ×1.5
                                      ///< with an expert in or next to the zone; recomputed each turn
    std::vector<float> terrain_percentages; ///< not used by the rules; saved
    float field_quality = 1.0f; ///< not used by the rules; saved
    float urban_level = 0.0f; ///< look of the urban overlay (debug slider, 0 to 2)
    float rural_level = 0.0f; ///< look of the fields overlay (debug slider, 0 to 1)
    bool has_militairy_hq = false; ///< the zone holds the player's headquarters
    korvun::engine::DynBitSet genericBuildingsPresent; ///< set of generic building types present in the zone (bit = the
                                                       ///< building type's number, its rules)
    int32_t initial_population = 100; ///< population at the start of the game
    // Declared in the order the pipes hand out their ids: a zone's five values take consecutive ids.
    Population gov_supporter; ///< the three living groups: government supporters, neutrals, insurgent supporters
    Population neutral_supporter;
    Population dead_population; ///< persons who died in the zone
    Population hostile_supporter;
    Population local_gov_police; ///< not moved by the rules; saved
    float total_zone_pop = 0.0f; ///< gov + neutral + hostile + resident insurgents, recomputed each turn
    float zone_pop_perc = 0.0f; ///< `total_zone_pop` / the region's total population
    float gov_support_perc = 0; ///< share of each group in `total_zone_pop`
    float hostile_support_perc = 0; ///< share of each group in `total_zone_pop`
    float neutral_support_perc = 0.0f; ///< share of each group in `total_zone_pop`
    float zone_starting_gov_sup_perc = 0.0f; ///< the two shares as they stood at set-up
    float zone_starting_hostile_sup_perc = 0.0f; ///< the two shares as they stood at set-up
    float gov_fixed_population_perc
        = 0.0f; ///< share of each group that does not take part in flows; drawn at set-up, decays by 0.1% a turn
    float neutral_fixed_population_perc
        = 0.0f; ///< share of each group that does not take part in flows; drawn at set-up, decays by 0.1% a turn
    float rebel_fixed_population_perc
        = 0.0f; ///< share of each group that does not take part in flows; drawn at set-up, decays by 0.1% a turn
    float taliban_bias = 1.0f; ///< the zone's leaning towards the insurgents
    float n2g
        = 0.0f; ///< this turn's flows: neutral to government, government to neutral, neutral to hostile, hostile to
                ///< neutral, and deaths from each group; gathered during the turn, applied and cleared at its end
    float g2n
        = 0.0f; ///< this turn's flows: neutral to government, government to neutral, neutral to hostile, hostile to
                ///< neutral, and deaths from each group; gathered during the turn, applied and cleared at its end
    float n2r
        = 0.0f; ///< this turn's flows: neutral to government, government to neutral, neutral to hostile, hostile to
                ///< neutral, and deaths from each group; gathered during the turn, applied and cleared at its end
    float r2n
        = 0.0f; ///< this turn's flows: neutral to government, government to neutral, neutral to hostile, hostile to
                ///< neutral, and deaths from each group; gathered during the turn, applied and cleared at its end
    float g2d
        = 0.0f; ///< this turn's flows: neutral to government, government to neutral, neutral to hostile, hostile to
                ///< neutral, and deaths from each group; gathered during the turn, applied and cleared at its end
    float n2d
        = 0.0f; ///< this turn's flows: neutral to government, government to neutral, neutral to hostile, hostile to
                ///< neutral, and deaths from each group; gathered during the turn, applied and cleared at its end
    float r2d
        = 0.0f; ///< this turn's flows: neutral to government, government to neutral, neutral to hostile, hostile to
                ///< neutral, and deaths from each group; gathered during the turn, applied and cleared at its end
    float r2rr = 0.0f; ///< this turn's change of resident insurgents (positive: insurgents join, negative: insurgents
                       ///< die or leave), gathered during the turn
    float r2rr_bucket = 0.0f; ///< fractional insurgent changes carried over between turns
    float army_change_bucket = 0.0f; ///< fractional changes of army dots carried over between turns
    float net_gov_supporter_change = 0.0f; ///< n2g + g2n of the last turn
    float net_hostile_supporter_change = 0.0f; ///< n2r + r2n of the last turn
    float old_rebel_supporter = 0.0f; ///< not used by the rules; saved
    float police_spawn_count = 0.0f; ///< not used by the rules; saved
    float gov_perception = 0.0f; ///< how favourably the population sees the government this turn
    float modified_gov_perception = 0.0f; ///< `gov_perception` after hostility, difficulty, resentment and priority
                                          ///< modifiers; drives flows towards the government
    float gov_perception_decay = 0.0f; ///< running decay subtracted from `modified_gov_perception`, never below 0
    float gov_perception_emitted = 0.0f; ///< perception spread into the zone from the headquarters and stable
                                         ///< neighbours, and its current ceiling
    float gov_perception_emitted_max = 0.0f; ///< perception spread into the zone from the headquarters and stable
                                             ///< neighbours, and its current ceiling
    float gov_perception_local_mod = 0.0f; ///< lasting local bonus from initiatives, decisions and zone actions
    float gov_perception_local_change
        = 0.0f; ///< one-turn addition to `gov_perception_local_mod`, folded in and cleared each turn
    float gov_perception_expectations_fail_count = 0.0f; ///< not used by the rules; saved
    float hostile_perception = 0.0f; ///< how favourably the population sees the insurgents this turn
    float modified_hostile_perception
        = 0.0f; ///< `hostile_perception` plus the government's local effect; drives flows towards the insurgents
    float hostile_perception_local_mod = 0.0f; ///< lasting local bonus of the insurgents (grows with airstrikes)
    float hostile_perception_local_gov_mod
        = 0.0f; ///< lasting local effect of government actions on the insurgents' perception (negative lowers it)
    float hostile_perception_local_gov_mod_decay = 0.0f; ///< running decay of that effect, never above 0
    float soldier_bonus_gov_perception = 0.0f; ///< the soldiers' contribution to the two perceptions
    float soldier_bonus_anti_hostile_perception = 0.0f; ///< the soldiers' contribution to the two perceptions
    float int_soldier_resentment_impact
        = 0.0f; ///< resentment of coalition soldiers, 0 to 0.99; scales the government's perception down
    float resentment_gain = 0.0f; ///< not used by the rules; saved
    int32_t visible_resentment_count = 0; ///< not used by the rules; saved
    float convoy_route_expected_count
        = 0.0f; ///< convoys expected to pass through the zone (written by convoys and road projects)
    float builder_prob_mod = 0.0f; ///< not used by the rules; saved
    bool zone_gov_control = false; ///< the zone is stable (government-controlled)
    bool zone_rebel_control = false; ///< the zone is controlled by the insurgents
    bool force_gov_control
        = false; ///< the zone counts as fully secure and stable regardless of support (custom scenarios, decisions)
    bool initial_rebel_control = false; ///< the zone starts under insurgent control
    bool gov_control_connected_hq
        = false; ///< a chain of stable zones links the zone to the headquarters; set, never cleared by the zone step
    float time_zone_rebel_control = 0.0f; ///< turns spent under insurgent control
    int32_t turns_since_gov_control = 0; ///< turns since the zone was last stable
    int32_t zone_stabilised_count
        = 0; ///< how often the zone became stable, was taken by insurgents, lost its stability
    int32_t times_overrun_by_rebels
        = 0; ///< how often the zone became stable, was taken by insurgents, lost its stability
    int32_t times_destabilised = 0; ///< how often the zone became stable, was taken by insurgents, lost its stability
    float gov_control_target = 1.0f; ///< share of government supporters needed for full stability
    float old_gov_control_target = 1.0f; ///< copy of the last target
    float population_support_percentage = 0.0f; ///< `gov_support_perc` / `gov_control_target`
    float net_population_target = 0.0f; ///< supporters needed: target × `total_zone_pop`
    int32_t net_population_needed = 0; ///< supporters still missing (the ceiling of the shortfall)
    float stability = 0.0f; ///< the zone's stability, at most 1
    float peace_gov_control_bonus
        = 0.0f; ///< extra stability after a peace or control victory, or late in competitive matches
    bool no_go_zone = false; ///< the zone blocks government work until `time_until_no_go_zone_lifted` runs out
    float time_until_no_go_zone_lifted = -1.0f; ///< turns left of the no-go state
    float stab_change_zone_takeover = 0.0f; ///< reputation changes caused by this zone, by cause, summed by the region
    float stab_change_terror_attack = 0.0f; ///< reputation changes caused by this zone, by cause, summed by the region
    float stab_change_rebel_activity = 0.0f; ///< reputation changes caused by this zone, by cause, summed by the region
    float stab_change_pop_support = 0.0f; ///< reputation changes caused by this zone, by cause, summed by the region
    int32_t zone_control = 0; ///< not used by the rules; saved
    float net_population_support = 0.0f; ///< not used by the rules; saved
    float temp_military_control = 0.0f; ///< not used by the rules; saved
    float security_level = 0; ///< current security, never below 0
    float security_level_max = 0.0f; ///< base ceiling of security, at least 0.01
    float security_level_perc = 1.0f; ///< `security_level` / the effective ceiling
    float old_modified_security_level_max = 0.0f; ///< effective ceiling kept while insurgents are present
    int32_t force_security = 0; ///< when 1 or more, security is held at 1 (debug slider)
    float long_term_insecurity = 0.0f; ///< grows by 0.1 a turn while insurgents are present or control the zone, reset
                                       ///< otherwise; lowers the government's perception
    float police_mod_on_security = 0.0f; ///< police effect from zone actions
    float local_governance_max = 0.0f; ///< not used by the rules; saved
    float local_governance = 0.0f; ///< not used by the rules; saved
    float gov_reach = 0.0f; ///< how far government influence reaches into the zone, 0 to 1
    float rebel_reach = 0.0f; ///< how far insurgent influence reaches into the zone
    float readonly_rebel_reach = 0.0f; ///< `rebel_reach` as it stood after the last zone step
    float new_intel_rating = 0.0f; ///< intel produced in the zone by buildings and actions
    float new_intel_reach = 0.0f; ///< intel reaching the zone, own or from neighbours
    float intel = 0.0f; ///< accumulated intel, 0 to 10
    float secondary_intel = 0.0f; ///< intel from soldiers and drones, 0 to 10, cleared when neither is present
    float adjusted_intel
        = 0.0f; ///< effective intel: the larger of the two, capped by the region's `soldier_intel_max`, 0 below 0.05
    float intel_maxima = 0.0f; ///< highest `adjusted_intel` ever reached
    bool full_intel = false; ///< `adjusted_intel` has reached 1: the zone is revealed
    bool ever_intel = false; ///< the zone was revealed at least once
    bool has_surveillance = false; ///< a drone watches the zone; the second is not used by the rules
    bool has_airdrop = false; ///< a drone watches the zone; the second is not used by the rules
    bool force_rebels_visible = false; ///< insurgent dots are shown or hidden whatever their state (set each turn)
    bool force_rebels_hidden = false; ///< insurgent dots are shown or hidden whatever their state (set each turn)
    float base_camp_discover_chance = 0.0f; ///< growing chance that an insurgent base in the zone is discovered
    float potential_rebel_base = 0.0f; ///< pressure towards an insurgent base; falls by 0.02 a turn
    float building_intel_gain = 0.0f; ///< not used by the rules; saved
    bool neighbour_soldier_intel = false; ///< not used by the rules; saved
    bool camp_discovered = false; ///< not used by the rules; saved
    float camp_discover_chance = 0.0f; ///< not used by the rules; saved
    bool destroy_camp = false; ///< not used by the rules; saved
    float neighbour_rebels_territory_count = 0.0f; ///< linked neighbours under insurgent control without soldiers
    int32_t neighbour_max_rebel_territory = 0; ///< the largest `rebel_territory` among linked neighbours
    int32_t neighbours_with_rebels = 0; ///< linked neighbours with resident or travelling insurgents
    int32_t neighbour_zone_gov_control_count = 0; ///< linked neighbours that are stable
    bool neighbour_has_rebel_spawn_block = false; ///< some linked neighbour blocks spawning / holds an insurgent base
    bool neighbour_has_rebel_base = false; ///< some linked neighbour blocks spawning / holds an insurgent base
    bool neighbour_has_fort
        = false; ///< some linked neighbour without insurgents holds a fort or the headquarters / holds soldiers
    bool neighbour_has_soldier
        = false; ///< some linked neighbour without insurgents holds a fort or the headquarters / holds soldiers
    float soldier_neighbours_perc = 0.0f; ///< (forts and headquarters + neighbours with soldiers) / linked neighbours
    int32_t neighbour_num_experts = 0; ///< experts in neighbouring zones (written by experts)
    bool rebels_present = false; ///< insurgents have been present; cleared when none is resident or travelling
    float rebel_services = 0.0f; ///< services the insurgents provide, 0 to 20; raises their perception
    float rebel_strength = 0.0f; ///< combat strength of the zone's insurgents
    float rebel_strength_mod = 1.0f; ///< multipliers of `rebel_strength` set by effects
    float rebel_strength_mod_bucket = 1.0f; ///< multipliers of `rebel_strength` set by effects
    int32_t rebel_territory = 0; ///< insurgent territory value of the zone (written by the region's step, its rules;
                                 ///< read by insurgent base missions)
    float attack_priority = 0.0f; ///< how attractive the zone is as an insurgent target
    float attack_priority_mod = 0.0f; ///< lasting addition to it
    float attack_priority_starting_mod = 0; ///< per-zone addition from the sheet
    int32_t local_autospawn = 0; ///< insurgents queued to appear in the zone next turn
    int32_t rebel_spawn_timer = 0; ///< drawn at construction; not used by the rules afterwards; saved
    bool rebel_spawn_block = false; ///< the zone holds as many insurgents as it may
    int32_t rebel_base_spawn_pot = 0; ///< strength an insurgent base adds during fights
    int32_t initial_rebels = 0; ///< insurgents of a pending uprising
    bool uprising_successful = false; ///< a pending uprising adds `initial_rebels` next turn
    int32_t recent_flee_count = 0; ///< recent flights of insurgents (counts down by 1 a turn) and all flights
    int32_t total_flee_count = 0; ///< recent flights of insurgents (counts down by 1 a turn) and all flights
    bool no_rebel_flee = false; ///< insurgents may not flee from this zone
    bool rebel_hidden = true; ///< the zone's insurgents are hidden from the player
    bool rebel_active = false; ///< hidden insurgents act this turn (attacks on the population)
    bool rebel_visual_activity
        = false; ///< ask the map to show insurgent activity and new insurgents; cleared by the map
    bool rebel_visual_spawn_activity
        = false; ///< ask the map to show insurgent activity and new insurgents; cleared by the map
    float turns_until_rebel_hidden = -1.0f; ///< not used by the rules; saved
    float rebel_present_timer
        = 0.0f; ///< grows by 1 a turn while insurgents are present, shrinks by a tenth a turn otherwise
    int32_t rebel_not_present_timer = 0; ///< turns without any insurgent, hidden ones included
    int32_t rebel_last_killed_turn = 0; ///< game turn at which insurgents were last killed here
    bool has_rebel_base = false; ///< an insurgent base stands in the zone
    float rebel_income_contribution = 0.0f; ///< not used by the zone's rules; saved
    float rebel_cost_contribution = 0.0f; ///< not used by the zone's rules; saved
    float rebel_troop_cost = 0.0f; ///< not used by the zone's rules; saved
    float rebel_services_cost = 0.0f; ///< not used by the zone's rules; saved
    float local_rebel_development = 0.0f; ///< not used by the zone's rules; saved
    float local_rebel_development_mod = 0.0f; ///< not used by the zone's rules; saved
    float rebel_preparation = 0.0f; ///< not used by the zone's rules; saved
    float local_rebel_fear = 0.0f; ///< not used by the zone's rules; saved
    float rebel_time_until_move = 0.0f; ///< not used by the zone's rules; saved
    float attack_zone_action = 0.0f; ///< not used by the zone's rules; saved
    float rebel_terror_attack_chance = 0.0f; ///< not used by the zone's rules; saved
    float rebel_activity_chance_mult = 0.0f; ///< not used by the zone's rules; saved
    float rebel_spawn_emit = 0.0f; ///< not used by the zone's rules; saved
    float rebel_spawn_emit_source = 0.0f; ///< not used by the zone's rules; saved
    bool terror_campaign = false; ///< not used by the zone's rules; saved
    bool spawn_campaign = false; ///< not used by the zone's rules; saved
    int32_t spawn_campaign_stop_count = 0; ///< not used by the zone's rules; saved
    bool terror_attack_successful_temp = false; ///< not used by the zone's rules; saved
    int32_t terror_attack_successful_count = 0; ///< not used by the zone's rules; saved
    bool initial_rebels_spawned = false; ///< not used by the zone's rules; saved
    bool uprising_mission_prepare = false; ///< not used by the zone's rules; saved
    bool rebel_rebel_fight_flee = false; ///< not used by the zone's rules; saved
    int32_t rebel_unit_territory = 0; ///< not used by the zone's rules; saved
    int32_t rebel_activity_count = 0; ///< not used by the zone's rules; saved
    int32_t num_int_soldiers = 0; ///< coalition and national soldier units in the zone (kept by the soldier tokens)
    int32_t num_nat_soldiers = 0; ///< coalition and national soldier units in the zone (kept by the soldier tokens)
    int32_t num_int_support = 0; ///< coalition and national support units in the zone
    int32_t num_nat_support = 0; ///< coalition and national support units in the zone
    int32_t num_forts = 0; ///< forts in the zone
    bool has_tank = false; ///< a soldier in the zone carries the tank attachment (set each turn)
    bool has_expert = false; ///< specialists in the zone (kept by the expert tokens)
    bool has_field_operative = false; ///< specialists in the zone (kept by the expert tokens)
    bool has_archaeologist = false; ///< specialists in the zone (kept by the expert tokens)
    bool has_civilian = false; ///< specialists in the zone (kept by the expert tokens)
    bool has_rural_specialist = false; ///< a specialist unit of that terrain is in the zone
    bool has_remote_specialist = false; ///< a specialist unit of that terrain is in the zone
    bool has_urban_specialist = false; ///< a specialist unit of that terrain is in the zone
    bool has_vip = false; ///< the VIP is in the zone
    float local_soldier_preparedness = 0.0f; ///< how prepared the soldiers are, 0 to 10
    bool soldier_present_before_rebels = false; ///< soldiers were in place before insurgents arrived
    int32_t soldier_present_timer = 0; ///< turns with and without soldiers
    int32_t soldier_not_present_timer = 0; ///< turns with and without soldiers
    bool fight_ready = false; ///< a fight can start / is under way / is going badly
    bool fight_active = false; ///< a fight can start / is under way / is going badly
    bool fight_active_losing = false; ///< a fight can start / is under way / is going badly
    float fight_progress = 0.5f; ///< balance of the fight: 0 lost, 1 won; held between 0.009 and 1
    float fight_counter = 0.0f; ///< turns the current fight has lasted
    int32_t fight_losing_streak = 0; ///< turns in a row with `fight_progress` at or below 0.25
    bool victory_in_progress
        = false; ///< the soldiers have won and the insurgents are fleeing; an airstrike forces a win
    bool airstrike_victory_in_progress
        = false; ///< the soldiers have won and the insurgents are fleeing; an airstrike forces a win
    int32_t fights_won = 0; ///< written by insurgent missions
    float int_soldier_strength = 0.0f; ///< combat strength of the soldiers this turn
    float nat_soldier_strength = 0.0f; ///< combat strength of the soldiers this turn
    float total_soldier_strength = 0.0f; ///< combat strength of the soldiers this turn
    int32_t bribe_cost = 0; ///< money one bribe of insurgents costs (governor `Billionaire`)
    float garrison_reject_mod = 0.0f; ///< written by abilities and decisions
    bool spawn_fort_here = false; ///< a fort is to be built here (abilities, decisions)
    int32_t army_units_promised = 0; ///< not used by the rules; saved
    float fort_reinforcements = 0.0f; ///< not used by the rules; saved
    int32_t search_timer = 0; ///< not used by the rules; saved
    bool search_active = false; ///< not used by the rules; saved
    float fight_progress_previous = 0.0f; ///< not used by the rules; saved
    float fight_timer_previous = 0.0f; ///< not used by the rules; saved
    int32_t air_strike_active
        = 0; ///< airstrikes hitting the zone this turn (written by the strike aircraft), cleared each turn
    int32_t air_strike_last_turn = -9999; ///< game turn of the last airstrike
    float air_strike_active_count = 0.0f; ///< accumulated airstrike pressure; decays
    int32_t airstrike_collateral_hit = 0; ///< airstrikes that hit civilians
    float incremental_hit_increase = 0.0f; ///< decays by a tenth a turn
    float local_cover_up_count = 0.0f; ///< decays by 1% a turn
    float air_strike_miss_count = 0.0f; ///< not used by the rules; saved
    int32_t airstrike_collateral_miss = 0; ///< not used by the rules; saved
    float build_point_temp = 0.0f; ///< temporary builder points (soldiers, zone actions)
    float build_point_actual = 0.0f; ///< builder points the zone produces this turn
    float local_build_point_bonus = 0.0f; ///< lasting builder bonus from zone actions
    float priority_time_mod = 0.0f; ///< how long the zone's chosen action priority has been held
    float priority_modifer = 0.0f; ///< penalty on the government's perception while a priority is unmet
    bool ignore_priorities = false; ///< the zone's actions ignore priorities
    int32_t build_priority = 0; ///< not used by the rules; saved
    bool has_opium = false; ///< an opium field stands in the zone
    float opium_production = 0.0f; ///< the field's production
    bool opium_warlord_shutdown = false; ///< set by decisions
    int32_t opium_hostile_population
        = 0; ///< persons owed back after a field was destroyed, to be returned to the government
    int32_t opium_neutral_population
        = 0; ///< persons owed back after a field was destroyed, to be returned to the government
    int32_t opium_hostile_population_last_max = 0; ///< the largest of those amounts, sets the pace of the return
    int32_t opium_neutral_population_last_max = 0; ///< the largest of those amounts, sets the pace of the return
    int32_t opium_turns_since_last_had_field = 0; ///< counts up each turn; reset by opium fields
    int32_t opium_local_fields_destroyed = 0; ///< fields destroyed here
    bool scenario_strike_has_heli = false; ///< official scenario: a helicopter covers the zone
    bool scenario_defense_has_sentry
        = false; ///< official scenario `CovertOps`: a sentry turret stands here / is firing
    bool scenario_defense_sentry_in_combat
        = false; ///< official scenario `CovertOps`: a sentry turret stands here / is firing
    float scenario_defense_kill_counter = 0.0f; ///< progress of the sentry towards its next kill
    float scenario_defense_turn_counter = 60.0f; ///< turns left on the sentry's clock
    bool eruption_zone_picked = false; ///< volcano maps: the zone is chosen to erupt / erupting / evacuated
    bool eruption_zone_active = false; ///< volcano maps: the zone is chosen to erupt / erupting / evacuated
    bool eruption_zone_evacuated = false; ///< volcano maps: the zone is chosen to erupt / erupting / evacuated
    int32_t eruption_zone_count = 0; ///< eruptions the zone has had
    float eruption_zone_timer = 0.0f; ///< turns left of the current eruption
    bool showMainEruptionAnimation = false; ///< asks the map for the eruption animation
    float last_percentage
        = 0.0f; ///< `population_support_percentage` and `security_level` as they stood before the last zone step
    float last_security_level
        = 0.0f; ///< `population_support_percentage` and `security_level` as they stood before the last zone step
    float temp_variable_logging_1 = 0.0f; ///< not used by the rules; saved
    float temp_variable_logging_2 = 0.0f; ///< not used by the rules; saved
    float temp_variable_logging_3 = 0.0f; ///< not used by the rules; saved
    float temp_variable_logging2 = 0.0f; ///< not used by the rules; saved

    // ---- Change detectors (not stored) ----

    ChangeDetector<float> road_assessment_changed { std::numeric_limits<float>::quiet_NaN() };
    ChangeDetector<float> population_support_percentage_changed { std::numeric_limits<float>::quiet_NaN() };
    ChangeDetector<float> security_level_perc_changed { std::numeric_limits<float>::quiet_NaN() };
    ChangeDetector<bool> zone_rebel_control_changed { false };
    ChangeDetector<int32_t> rebel_rebel_changed { std::numeric_limits<int32_t>::min() };
    ChangeDetector<int32_t> neighbours_with_rebels_changed { std::numeric_limits<int32_t>::min() };

private:
    void SetupPrimary(WorldSimulation& region, WorldController& world);
    void SetupSecondary(WorldSimulation& region, WorldController& world);
    /// A custom scenario's zone entry: starting opinions, control and intel.
    void SetupScenarioPrimary(WorldController& world);
    /// A custom scenario's zone entry: the VIP.
    void SetupScenarioSecondary(WorldController& world);
    /// A custom scenario's zone entry: the structures and depots, once the headquarters stands.
    void SetupScenarioNexusPlaced(WorldController& world);
};

} // namespace korvun::game
