/*
 * Holds the region-wide numbers of a running world: it gives them starting values, derives figures
 * such as authority, peace costs and rebel strength from them, and lists them for saving and for
 * scenario copies. The derived figures are computed afresh at each call from the stored fields, so
 * a change to a field shows at once and there is no cached result to refresh. SimulateQ0 hands the
 * object to a RegionStep, which does the work of a step. Reflect is the shared register of names:
 * what it lists can be stored, read back and matched by name.
 */
#include "game/world/WorldSimulation.h"

#include "game/app/tables/Difficulty.h"
#include "game/world/LaunchQueries.h"
#include "game/world/RegionStep.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneRoadNetworkClusters.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include "eng/core/Engine.h"
#include "eng/core/Fields.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::Rand;

// The world and the random source are kept as plain pointers, so both must outlive this object,
// while the ZoneClusterScratch is created here and belongs to it. The start date is the engine
// clock's UTC time at construction. Reflect has no entry for it, so reading the fields back does
// not change it.
WorldSimulation::WorldSimulation(WorldController& world_controller, korvun::engine::IRand& random)
    : m_territoryWalks(std::make_unique<ZoneClusterScratch>())
    , world(&world_controller)
    , rand(&random)
    , startdate(eng::Engine::CurrentClock().NowUtc())
{
    // The random defaults come from the shared generator whatever the region's own source is.
    Rand& shared = Rand::Default();
    // Five draws follow in a fixed order from one generator. Adding, removing or swapping a draw
    // changes what the later fields receive from the same generator state, and what the next user
    // of the shared generator gets. The two corruption values are independent draws from the same
    // range, not one derived from the other.
    corruption = shared.RandomFloat(0.0f, 0.04f);
    corruption_max = shared.RandomFloat(0.0f, 0.04f);
    // Drawn as whole numbers and then stored as float, so both currency values begin without a
    // fraction even though later arithmetic may give them one.
    dollar_currency = static_cast<float>(shared.RandomInt(27, 30));
    dollar_currency_payday = static_cast<float>(shared.RandomInt(4, 7));
    // The draw is an offset on the base of 115, so a draw of -1 starts the field at 114 and a draw
    // of 0 leaves it at 115.
    invasion_shock = 115 + shared.RandomInt(-1, 2);
}

// Defined here and not in the header, so the members are destroyed where the full types from the
// includes above are known.
WorldSimulation::~WorldSimulation() = default;

bool WorldSimulation::isArcade() const
{
    // Read from the launch at each call and not kept as a field, so there is no second flag that
    // could disagree with the launch.
    return world->launch().isArcade;
}

// The authority earned by play, as a plain sum of six running totals with no lower or upper bound.
// For example, a start of 60 with totals of 5, -8, -4, -3 and 10 gives 60. Code that needs the
// figure without the cheat has to call this and not authority().
float WorldSimulation::localAuthority() const
{
    return starting_authority + int_support_authority + no_progress_auth + rebel_activity_authority
        + total_corruption_authority + total_afghan_support;
}

float WorldSimulation::authority() const
{
    // With the Reputation cheat the answer is a flat 100, but the six totals behind
    // localAuthority() are untouched and go on changing.
    return launch_queries::HasCheat(world->launch(), CheatOrdinal::Reputation) ? 100.0f : localAuthority();
}

// The authority to show: the settled sum plus five changes held in auth_change fields. With
// localAuthority() at 50 and changes of 2, -1, 0, -3 and 1 it gives 49. The cheat is tested first,
// so the shown figure stays at exactly 100 and does not drift with those changes.
float WorldSimulation::visualAuthority() const
{
    if (launch_queries::HasCheat(world->launch(), CheatOrdinal::Reputation)) return 100.0f;
    // Not each auth_change field is counted: auth_change_no_progress, auth_change_plague and
    // auth_change_perk_tech_purchases are stored by Reflect but play no part in this sum.
    return localAuthority() + auth_change_other + auth_change_opium + auth_change_afgan + auth_change_corruption
        + auth_change_maintenance;
}

// Changes to stability made through this setter are dropped silently while a clampdown is running,
// so a caller cannot assume that the value it passed is the one now held. The value is not limited
// to a range here.
void WorldSimulation::SetStability(float value)
{
    // A clampdown counter of zero or below means that none is active. With the counter at 3, a
    // call with 0.8 leaves the old stability in place.
    if (stability_clampdown <= 0) _stability = value;
}

// Sets a lowest speed for the game: a slower simulator is brought up to it, and one that already
// runs at that speed or faster is left as it is.
void WorldSimulation::SetLockToSpeed(Simulator::GameSpeed speed)
{
    // Stored before the simulator is looked at, so the lock is remembered even when the world has
    // no simulator yet.
    _lock_to_speed = speed;
    Simulator* simulator = world->simulator;
    // Speeds are compared by their enum numbers, so the order of the GameSpeed values matters:
    // inserting or moving one changes which speeds count as slower.
    if (simulator != nullptr && static_cast<int32_t>(simulator->GetGameSpeed()) < static_cast<int32_t>(speed))
        simulator->SetSpeedInterval(speed);
}

// The cap on rebel strength is built from six separate sources and then scaled by the co-op
// factor. The factor applies to the whole sum, so it scales the opium, foreign, local and
// government-support parts as well as the co-op one.
float WorldSimulation::rebel_max_strength_total_float() const
{
    const float s = (rebel_max_strength_versus + rebel_max_strength_coop + rebel_max_strength_opium
                        + rebel_max_strength_foreign + rebel_max_strength_local + rebel_max_strength_gov_sup)
        * rebel_max_strength_coop_mod;
    // Rounded down to a whole number and kept at 1 or more. A sum of 7.5 with a factor of 0.5 is
    // 3.75 and gives 3; a sum of 1.5 with the same factor is 0.75, which floors to 0 and is raised
    // to 1.
    return std::max(std::floor(s), 1.0f);
}

// Shares the points still to be won evenly among the rounds still to come. With 100 points
// required, 40 reached, 5 rounds planned and 2 complete, it is 60 / 3 = 20. It needs at least one
// round left, as the number of remaining rounds is the divisor.
float WorldSimulation::negotiation_round_length() const
{
    // The cast to float keeps the fraction: 50 points over 4 remaining rounds are 12.5 and not 12.
    return (required_negotiation_points - total_negotiation_points)
        / static_cast<float>(negotiation_round_number - negotiation_rounds_complete);
}

// The price in authority of selling the peace deal. It rises by up to 20 as the chance of success
// falls from 1 to 0, and higher stability makes it cheaper. The square root makes the first gains
// in stability count more than later ones of the same size, and it needs a stability that is not
// negative.
int32_t WorldSimulation::peace_sell_authority_cost() const
{
    // With a success chance of 0.5 and a stability of 0.25 this is (60 + 10) * (1 - 0.12 * 0.5) =
    // 70 * 0.94 = 65.8, which is returned as 66. With a certain success and no stability it is
    // exactly 60.
    const float cost = (60.0f + 20.0f * (1.0f - peace_deal_succeed_perc)) * (1.0f - 0.12f * std::sqrt(_stability));
    // The lower bound of 0 catches a stability discount of more than the whole price, and rounding
    // up means that a fraction of a point costs a full one.
    return static_cast<int32_t>(std::ceil(std::max(0.0f, cost)));
}

// Takes 3 percent of the authority left after the sale, less one point, for each rebel. With an
// authority of 81, a sale cost of 60 and 10 rebels it is 20 * 0.03 * 10 = 6. The result is
// negative when the authority is below the sale cost plus one.
float WorldSimulation::rebel_peace_authority_cost() const
{
    // This uses authority(), so under the Reputation cheat the cost is worked out from 100 and not
    // from the earned total.
    return (authority() - static_cast<float>(peace_sell_authority_cost()) - 1.0f) * 0.03f
        * static_cast<float>(total_rebels());
}

// The chance that a story event about a lack of activity comes up: highest when few rebels are
// present and little land is theirs, and lower as either grows. Two gates return 0 before the
// formula is reached, so its lower bound of 0.02 does not hold for them.
float WorldSimulation::narrative_lack_of_activity_chance() const
{
    // The OilControl scenario switches this chance off at any turn and on any difficulty.
    if (world->launch().IsScenario(launch_queries::OfficialScenario::OilControl)) return 0.0f;
    // The first turns are quiet: 60 of them on Casual and 30 otherwise. The comparison is strict,
    // so turn 29 gives 0 on a harder game and turn 30 already goes on to the formula.
    if (gameturn() < (difficulty == Difficulty::Casual ? 60 : 30)) return 0.0f;
    const float rebels = static_cast<float>(total_rebels());
    const float controlled = static_cast<float>(num_zone_rebel_control);
    // Both counts are squared, so their effect speeds up. With 10 rebels and 2 controlled zones
    // this is 1 - 0.18 - 0.14 = 0.68. With 20 rebels and 4 zones it is 1 - 0.72 - 0.56 = -0.28,
    // which the bound lifts to 0.02, so the chance never dies out once the gates are passed.
    return std::max(0.02f, 1.0f - 0.0018f * rebels * rebels - 0.035f * controlled * controlled);
}

// Scales the opium production held by the zones. The region's own opium_total_production is not
// recomputed here, so it does not follow until something else updates it.
void WorldSimulation::MultiplyOpiumProduction(float f)
{
    // The clamp keeps production between 0 and 1, which means that scaling cannot always be
    // undone: 0.6 doubled is held at 1, and halving that gives 0.5 and not 0.6 again.
    for (ZoneController* zone : world->zones)
        zone->simulation->opium_production = std::clamp(zone->simulation->opium_production * f, 0.0f, 1.0f);
}

// Translates an ability number into the number of charges held in common. Six abilities have a
// stored pool. The abilities that return 1 have none and count as having a single charge.
int32_t WorldSimulation::GetCombinedChargeCount(int32_t abilityType) const
{
    // The case labels are bare numbers that have to agree with the ability numbering of the
    // callers. Note that 2 is the fort and 3 the drone, the reverse of the order in which Reflect
    // lists the two pools.
    switch (abilityType) {
    case 1:
        return airstrikeChargePool;
    case 2:
        return fortChargePool;
    case 3:
        return droneChargePool;
    case 10:
        return rebelCampChargePool;
    case 11:
        return rebelAttackMissionChargePool;
    case 14:
        return rebelSpawnChargePool;
    case 9:
    case 12:
    case 13:
    case 15:
    case 16:
    case 17:
        return 1;
    default:
        // An ability with no case is logged and counts as having no charges, so a newly added
        // ability stays at 0 until it gets a case here.
        Log::Multiplayer("Cannot determine combined charge count for {0}", abilityType);
        return 0;
    }
}

// The first parameter has no name because it is ignored: the step works on this object, whichever
// simulation the caller passes.
void WorldSimulation::SimulateQ0(WorldSimulation&, WorldController& world_controller)
{
    // The step draws from the shared default generator and not from the `rand` pointer given to
    // the constructor. The RegionStep is a temporary, so nothing it holds itself carries over to
    // the next call.
    RegionStep(*this, world_controller, korvun::engine::Rand::Default()).Run();
}

// Names the fields for saving and for copies by name. ApplyScenarioVariables finds its targets
// through these strings, so a renamed key stops receiving its scenario value and causes a warning
// instead. Values that methods compute, such as authority() or total_rebels(), have no entry.
// Neither has _lock_to_speed, so a read leaves the lock as SetLockToSpeed last set it.
void WorldSimulation::Reflect(eng::Fields& f)
{
    // Each gate names the save version that first stored the field; old files are read field by field.
    using korvun::engine::VersionNumber;
    using enum korvun::engine::SerializationVersion;
    // The list is not sorted by version: this V43 entry comes before V42, V41 and V36 ones. Look
    // for a field's age in its own gate and not in its neighbours.
    f.Add("num_seismic_missed_sequentially", num_seismic_missed_sequentially).Since(VersionNumber(V43_LANTERN));
    f.Add("wing_commander_num_intel_techs_bought", wing_commander_num_intel_techs_bought)
        .Since(VersionNumber(V42_LANTERN));
    f.Add("turns_since_last_seismic_activity", turns_since_last_seismic_activity).Since(VersionNumber(V42_LANTERN));
    f.Add("ngo_charity_inflation_mod", ngo_charity_inflation_mod).Since(VersionNumber(V42_LANTERN));
    f.Add("billionaire_excess_fund_investment", billionaire_excess_fund_investment).Since(VersionNumber(V42_LANTERN));
    f.Add("soldier_can_enter_no_intel", soldier_can_enter_no_intel).Since(VersionNumber(V42_LANTERN));
    f.Add("railgun_targets", railgun_targets).Since(VersionNumber(V42_LANTERN));
    // Three similar derrick counts are separate fields of different ages: num_gov_oil_derricks and
    // oil_derrick_count date from V41, num_oil_derricks further down from V36.
    f.Add("num_gov_oil_derricks", num_gov_oil_derricks).Since(VersionNumber(V41_ORCHARD));
    f.Add("base_oil_derrick_income", base_oil_derrick_income).Since(VersionNumber(V41_ORCHARD));
    f.Add("tank_combat_support", tank_combat_support).Since(VersionNumber(V41_ORCHARD));
    f.Add("rebel_hidden_force_visible_intel", rebel_hidden_force_visible_intel).Since(VersionNumber(V41_ORCHARD));
    f.Add("oil_derrick_count", oil_derrick_count).Since(VersionNumber(V41_ORCHARD));
    f.Add("tank_oil_bonus", tank_oil_bonus).Since(VersionNumber(V41_ORCHARD));
    f.Add("soldier_tank_training_oil", soldier_tank_training_oil).Since(VersionNumber(V41_ORCHARD));
    f.Add("soldier_move_bonus_oil", soldier_move_bonus_oil).Since(VersionNumber(V41_ORCHARD));
    f.Add("soldier_tank_strength_oil", soldier_tank_strength_oil).Since(VersionNumber(V41_ORCHARD));
    // For a file older than its gate, a field's value comes from the object and not from the file.
    // The initial values of gated fields are therefore part of loading old games and should be
    // changed with that in mind.
    f.Add("num_tunnels_start", num_tunnels_start).Since(VersionNumber(V36));
    f.Add("rebel_auth_mod", rebel_auth_mod).Since(VersionNumber(V36));
    f.Add("no_progress_auth_mod", no_progress_auth_mod).Since(VersionNumber(V36));
    f.Add("advanced_tunnel_flee", advanced_tunnel_flee).Since(VersionNumber(V36));
    f.Add("scenario_perk_list", scenario_perk_list).Since(VersionNumber(V36));
    f.Add("num_oil_derricks", num_oil_derricks).Since(VersionNumber(V36));
    f.Add("peace_victory_override", peace_victory_override).Since(VersionNumber(V36));
    f.Add("embassy_evacuation_timer", embassy_evacuation_timer).Since(VersionNumber(V36));
    f.Add("embassy_evacuation_1", embassy_evacuation_1).Since(VersionNumber(V36));
    f.Add("embassy_evacuation_2", embassy_evacuation_2).Since(VersionNumber(V36));
    f.Add("scenario_southern_civ_treatment", scenario_southern_civ_treatment).Since(VersionNumber(V36));
    f.Add("scenario_southern_hq_treatment", scenario_southern_hq_treatment).Since(VersionNumber(V36));
    f.Add("scenario_southern_soldier_ppe", scenario_southern_soldier_ppe).Since(VersionNumber(V36));
    f.Add("scenario_southern_garrison_treatment", scenario_southern_garrison_treatment).Since(VersionNumber(V36));
    f.Add("scenario_red_control", scenario_red_control).Since(VersionNumber(V36));
    f.Add("scenario_defense_turn_counter_max", scenario_defense_turn_counter_max).Since(VersionNumber(V36));
    f.Add("scenario_defense_explosive", scenario_defense_explosive).Since(VersionNumber(V36));
    f.Add("expert_retrain_timer", expert_retrain_timer).Since(VersionNumber(V36));
    f.Add("expert_retrain_cost", expert_retrain_cost).Since(VersionNumber(V36));
    f.Add("scenario_strike_had_first_heli", scenario_strike_had_first_heli).Since(VersionNumber(V36));
    // The strike fields are of two ages. A file from V36 tells whether the first helicopter has
    // come, but the casualties and buildings were first stored in V38.
    f.Add("scenario_strike_casualties", scenario_strike_casualties).Since(VersionNumber(V38));
    f.Add("scenario_strike_buildings", scenario_strike_buildings).Since(VersionNumber(V38));
    // This field and the next are V42 entries inside a run of V38 ones, so a gate copied from the
    // line above or below would be wrong for them.
    f.Add("forts_kill_rebels", forts_kill_rebels).Since(VersionNumber(V42_LANTERN));
    f.Add("budget_multiplier", budget_multiplier).Since(VersionNumber(V42_LANTERN));
    f.Add("scenario_player_perk_list", scenario_player_perk_list).Since(VersionNumber(V38));
    f.Add("has_withdrawn_any_coalition_soldier", has_withdrawn_any_coalition_soldier).Since(VersionNumber(V38));
    f.Add("minefield_metaldetectors", minefield_metaldetectors).Since(VersionNumber(V38));
    f.Add("raid_cooldown_mod", raid_cooldown_mod).Since(VersionNumber(V38));
    f.Add("oil_coalition_extend", oil_coalition_extend).Since(VersionNumber(V38));
    f.Add("oil_enabled", oil_enabled).Since(VersionNumber(V38));
    f.Add("oil_profits_mod", oil_profits_mod).Since(VersionNumber(V38));
    f.Add("eruption_enabled", eruption_enabled).Since(VersionNumber(V38));
    f.Add("eruption_start_turn", eruption_start_turn).Since(VersionNumber(V38));
    f.Add("eruption_zone_timer_max", eruption_zone_timer_max).Since(VersionNumber(V38));
    f.Add("eruption_fire_prox_suit", eruption_fire_prox_suit).Since(VersionNumber(V38));
    // The eruption fields came in stages: the switch, the start turn and the zone timer with V38,
    // the zone counts and upgrades with V42, and the turn of the last eruption with V44. A V38
    // file thus restores an eruption without its zone counts.
    f.Add("eruption_num_zones_active", eruption_num_zones_active).Since(VersionNumber(V42_LANTERN));
    f.Add("eruption_num_zones_total", eruption_num_zones_total).Since(VersionNumber(V42_LANTERN));
    f.Add("eruption_hq_gamble", eruption_hq_gamble).Since(VersionNumber(V42_LANTERN));
    f.Add("eruption_early_warning", eruption_early_warning).Since(VersionNumber(V42_LANTERN));
    f.Add("eruption_fast_travel", eruption_fast_travel).Since(VersionNumber(V42_LANTERN));
    f.Add("eruption_decision_override", eruption_decision_override).Since(VersionNumber(V42_LANTERN));
    // The youngest of the eruption fields, so a V42 or V43 file holds the rest of the eruption but
    // not this turn.
    f.Add("eruption_volcano_last_erupt_turn", eruption_volcano_last_erupt_turn).Since(VersionNumber(V44_LANTERN));
    f.Add("billionaire_support_boost", billionaire_support_boost).Since(VersionNumber(V42_LANTERN));
    f.Add("billionaire_no_intel_bribe", billionaire_no_intel_bribe).Since(VersionNumber(V42_LANTERN));
    f.Add("billionaire_corruption_reduce", billionaire_corruption_reduce).Since(VersionNumber(V42_LANTERN));
    f.Add("temp_bribe_bucket", temp_bribe_bucket).Since(VersionNumber(V42_LANTERN));
    f.Add("bribe_timer", bribe_timer).Since(VersionNumber(V42_LANTERN));
    // Not to be confused with coop_airstrike_count or airstrikeChargePool, which were both stored
    // from V28 on. Of the three, GetCombinedChargeCount reads the pool.
    f.Add("airstrike_count", airstrike_count).Since(VersionNumber(V43_LANTERN));
    // A separate field from rebel_strength_mod, which has been stored since V16; each needs its
    // own gate and its own value.
    f.Add("rebel_strength_mod_bucket", rebel_strength_mod_bucket).Since(VersionNumber(V30));
    f.Add("max_authority_income", max_authority_income).Since(VersionNumber(V31));
    f.Add("control_point_victory", control_point_victory).Since(VersionNumber(V31));
    f.Add("disable_map_features", disable_map_features).Since(VersionNumber(V34));
    f.Add("rebel_graveyard", rebel_graveyard).Since(VersionNumber(V30));
    f.Add("versus_rebel_weapons_training", versus_rebel_weapons_training).Since(VersionNumber(V30));
    f.Add("versus_rebel_defense", versus_rebel_defense).Since(VersionNumber(V30));
    f.Add("versus_rebel_propaganda", versus_rebel_propaganda).Since(VersionNumber(V30));
    f.Add("versus_rebel_graveyard_speed", versus_rebel_graveyard_speed).Since(VersionNumber(V30));
    f.Add("versus_rebel_territory_auth_loss", versus_rebel_territory_auth_loss).Since(VersionNumber(V30));
    f.Add("versus_rebel_camp_capability", versus_rebel_camp_capability).Since(VersionNumber(V30));
    f.Add("versus_rebel_camp_reach", versus_rebel_camp_reach).Since(VersionNumber(V30));
    f.Add("versus_cave_card_max", versus_cave_card_max).Since(VersionNumber(V30));
    f.Add("versus_ambush_card_max", versus_ambush_card_max).Since(VersionNumber(V30));
    f.Add("versus_takeover_card_max", versus_takeover_card_max).Since(VersionNumber(V30));
    f.Add("versus_mine_card_max", versus_mine_card_max).Since(VersionNumber(V30));
    f.Add("versus_stronghold_card_max", versus_stronghold_card_max).Since(VersionNumber(V30));
    f.Add("versus_opium_card_max", versus_opium_card_max).Since(VersionNumber(V30));
    f.Add("versus_tunnel_card_max", versus_tunnel_card_max).Since(VersionNumber(V30));
    // One of the inputs to rebel_max_strength_total_float(). Those inputs have three ages: this
    // one is V30, the co-op part and its factor are V28, and the other four have no gate.
    f.Add("rebel_max_strength_versus", rebel_max_strength_versus).Since(VersionNumber(V30));
    f.Add("versus_no_rebel_pr_mod", versus_no_rebel_pr_mod).Since(VersionNumber(V35));
    f.Add("versus_camp_charge_mod", versus_camp_charge_mod).Since(VersionNumber(V35));
    f.Add("rebel_max_strength_coop", rebel_max_strength_coop).Since(VersionNumber(V28));
    // The factor multiplies the whole strength sum, so for a file older than V28 its initial value
    // decides the cap. An initial value of 0 would pull the cap down to its minimum of 1, whatever
    // the other parts hold.
    f.Add("rebel_max_strength_coop_mod", rebel_max_strength_coop_mod).Since(VersionNumber(V28));
    f.Add("rebels_can_spawn", rebels_can_spawn).Since(VersionNumber(V28));
    f.Add("coop_fight_progress_mod", coop_fight_progress_mod).Since(VersionNumber(V28));
    f.Add("coop_airstrike_count", coop_airstrike_count).Since(VersionNumber(V28));
    f.Add("coop_drone_count", coop_drone_count).Since(VersionNumber(V28));
    f.Add("coop_fort_count", coop_fort_count).Since(VersionNumber(V28));
    f.Add("coop_peace_negotiator", coop_peace_negotiator).Since(VersionNumber(V28));
    // Eight counts split the soldiers by kind, national or international, and by terrain or tank.
    // They are younger than total_soldiers, total_int_soldiers and total_nat_soldiers, which have
    // no gate, so an old file can supply the totals without the split.
    f.Add("total_nat_soldier_remote", total_nat_soldier_remote).Since(VersionNumber(V28));
    f.Add("total_nat_soldier_rural", total_nat_soldier_rural).Since(VersionNumber(V28));
    f.Add("total_nat_soldier_urban", total_nat_soldier_urban).Since(VersionNumber(V28));
    f.Add("total_nat_soldier_tank", total_nat_soldier_tank).Since(VersionNumber(V28));
    f.Add("total_int_soldier_remote", total_int_soldier_remote).Since(VersionNumber(V28));
    f.Add("total_int_soldier_rural", total_int_soldier_rural).Since(VersionNumber(V28));
    f.Add("total_int_soldier_urban", total_int_soldier_urban).Since(VersionNumber(V28));
    f.Add("total_int_soldier_tank", total_int_soldier_tank).Since(VersionNumber(V28));
    f.Add("coop_airstrike_commander", coop_airstrike_commander).Since(VersionNumber(V28));
    f.Add("coop_drone_commander", coop_drone_commander).Since(VersionNumber(V28));
    f.Add("coop_fort_commander", coop_fort_commander).Since(VersionNumber(V28));
    f.Add("coop_insurgent_surge", coop_insurgent_surge).Since(VersionNumber(V28));
    f.Add("coop_insurgent_surge_count", coop_insurgent_surge_count).Since(VersionNumber(V28));
    f.Add("coop_insurgent_surge_timer", coop_insurgent_surge_timer).Since(VersionNumber(V28));
    f.Add("coop_insurgent_surge_turns_active", coop_insurgent_surge_turns_active).Since(VersionNumber(V28));
    f.Add("coop_insurgent_surge_soldier_disparity", coop_insurgent_surge_soldier_disparity).Since(VersionNumber(V28));
    f.Add("coop_num_turns_insurgency_started", coop_num_turns_insurgency_started).Since(VersionNumber(V28));
    f.Add("coop_rebel_auth_mod", coop_rebel_auth_mod).Since(VersionNumber(V28));
    f.Add("coop_no_progress_auth_mod", coop_no_progress_auth_mod).Since(VersionNumber(V28));
    f.Add("coop_rebel_auth", coop_rebel_auth).Since(VersionNumber(V28));
    f.Add("coop_progress_auth", coop_progress_auth).Since(VersionNumber(V28));
    f.Add("coop_unified_tax", coop_unified_tax).Since(VersionNumber(V28));
    f.Add("coop_train", coop_train).Since(VersionNumber(V28));
    f.Add("coop_train_time", coop_train_time).Since(VersionNumber(V28));
    f.Add("coop_train_time_mod", coop_train_time_mod).Since(VersionNumber(V28));
    f.Add("coop_train_other", coop_train_other).Since(VersionNumber(V28));
    // The pools that GetCombinedChargeCount returns. The airstrike, drone and fort pools are from
    // V28 and the three rebel pools from V30. These keys are in camel case, unlike most of the
    // list, and a lookup by name needs exactly this spelling.
    f.Add("airstrikeChargePool", airstrikeChargePool).Since(VersionNumber(V28));
    f.Add("droneChargePool", droneChargePool).Since(VersionNumber(V28));
    f.Add("fortChargePool", fortChargePool).Since(VersionNumber(V28));
    f.Add("rebelCampChargePool", rebelCampChargePool).Since(VersionNumber(V30));
    f.Add("rebelAttackMissionChargePool", rebelAttackMissionChargePool).Since(VersionNumber(V30));
    // Stored among the pools, but GetCombinedChargeCount does not return it for any ability
    // number.
    f.Add("initialRebelBaseCharge", initialRebelBaseCharge).Since(VersionNumber(V30));
    f.Add("rebelSpawnChargePool", rebelSpawnChargePool).Since(VersionNumber(V30));
    f.Add("rebel_kill_cooldown", rebel_kill_cooldown).Since(VersionNumber(V35));
    f.Add("peace_rejected", peace_rejected).Since(VersionNumber(V35));
    f.Add("num_rogue_outposts", num_rogue_outposts).Since(VersionNumber(V30));
    // The opium fields share the V26 gate, and so do total_opium, total_opium_negative and
    // auth_change_opium much further down. A file from before V26 has none of them.
    f.Add("opium_turns_since_field", opium_turns_since_field).Since(VersionNumber(V26));
    f.Add("opium_fields_destroyed", opium_fields_destroyed).Since(VersionNumber(V26));
    f.Add("opium_fields_destroyed_by_tank", opium_fields_destroyed_by_tank).Since(VersionNumber(V26));
    f.Add("opium_num_fields_discovered", opium_num_fields_discovered).Since(VersionNumber(V26));
    f.Add("opium_num_fields", opium_num_fields).Since(VersionNumber(V26));
    f.Add("opium_compensation", opium_compensation).Since(VersionNumber(V26));
    f.Add("opium_start", opium_start).Since(VersionNumber(V26));
    f.Add("opium_enabled", opium_enabled).Since(VersionNumber(V26));
    // A region-wide figure of its own. The production of a single zone, which
    // MultiplyOpiumProduction changes, belongs to the zone's simulation and is not listed here.
    f.Add("opium_total_production", opium_total_production).Since(VersionNumber(V26));
    f.Add("opium_rebel_combat_mod", opium_rebel_combat_mod).Since(VersionNumber(V26));
    f.Add("opium_field_spawn_delay_mod", opium_field_spawn_delay_mod).Since(VersionNumber(V26));
    f.Add("opium_field_growth_mod", opium_field_growth_mod).Since(VersionNumber(V26));
    f.Add("opium_compensation_cost_mod", opium_compensation_cost_mod).Since(VersionNumber(V26));
    f.Add("opium_neighbor_hostility_bonus", opium_neighbor_hostility_bonus).Since(VersionNumber(V26));
    // The lip, dam and convoy fields came in together with V4, as did the expert fields further
    // down.
    f.Add("lip_num_needing_convoy", lip_num_needing_convoy).Since(VersionNumber(V4));
    f.Add("lip_turns_since_last_repaired", lip_turns_since_last_repaired).Since(VersionNumber(V4));
    f.Add("lip_started", lip_started).Since(VersionNumber(V4));
    f.Add("dam_is_breaking", dam_is_breaking).Since(VersionNumber(V4));
    f.Add("dam_introduced", dam_introduced).Since(VersionNumber(V4));
    f.Add("dam_damage_rebel_total", dam_damage_rebel_total).Since(VersionNumber(V4));
    f.Add("dam_damage_decay_total", dam_damage_decay_total).Since(VersionNumber(V4));
    f.Add("convoy_truck_destroyed_window", convoy_truck_destroyed_window).Since(VersionNumber(V4));
    f.Add("convoy_supplies_missing_mod", convoy_supplies_missing_mod).Since(VersionNumber(V4));
    f.Add("convoy_skimming_supplies", convoy_skimming_supplies).Since(VersionNumber(V4));
    f.Add("convoy_armored", convoy_armored).Since(VersionNumber(V4));
    f.Add("convoy_additional_supplies", convoy_additional_supplies).Since(VersionNumber(V4));
    f.Add("convoy_num_trucks_destroyed_recently", convoy_num_trucks_destroyed_recently).Since(VersionNumber(V4));
    f.Add("convoy_num_trucks_destroyed_total", convoy_num_trucks_destroyed_total).Since(VersionNumber(V4));
    f.Add("convoy_turns_since_last_decision", convoy_turns_since_last_decision).Since(VersionNumber(V4));
    f.Add("convoy_turns_since_last_deployment", convoy_turns_since_last_deployment).Since(VersionNumber(V4));
    f.Add("convoy_base_num_trucks", convoy_base_num_trucks).Since(VersionNumber(V4));
    f.Add("convoy_force_stop", convoy_force_stop).Since(VersionNumber(V4));
    f.Add("convoy_damage_mod", convoy_damage_mod).Since(VersionNumber(V4));
    f.Add("convoy_num_trucks_mod", convoy_num_trucks_mod).Since(VersionNumber(V4));
    f.Add("convoy_num_arrived", convoy_num_arrived).Since(VersionNumber(V4));
    f.Add("convoy_delay_count", convoy_delay_count).Since(VersionNumber(V4));
    f.Add("convoy_rural_speed_perc", convoy_rural_speed_perc).Since(VersionNumber(V4));
    f.Add("convoy_remote_speed_perc", convoy_remote_speed_perc).Since(VersionNumber(V4));
    f.Add("convoy_urban_speed_perc", convoy_urban_speed_perc).Since(VersionNumber(V4));
    f.Add("convoy_truck_construction_value", convoy_truck_construction_value).Since(VersionNumber(V4));
    // Much of this V13 run consists of limits and switches that can be set by name. If a scenario
    // group has a field called cave_limit, ApplyScenarioVariables writes it into this entry,
    // provided the group's lab is on and the level allows it.
    f.Add("cave_limit", cave_limit).Since(VersionNumber(V13));
    f.Add("num_caves_start", num_caves_start).Since(VersionNumber(V13));
    f.Add("num_forts_start", num_forts_start).Since(VersionNumber(V13));
    f.Add("num_tank_depos", num_tank_depos).Since(VersionNumber(V13));
    f.Add("num_specialist_depos", num_specialist_depos).Since(VersionNumber(V13));
    f.Add("num_vips_start", num_vips_start).Since(VersionNumber(V13));
    f.Add("initial_rebel_zones", initial_rebel_zones).Since(VersionNumber(V13));
    f.Add("initial_gov_zones", initial_gov_zones).Since(VersionNumber(V13));
    f.Add("coalition_deployment_time", coalition_deployment_time).Since(VersionNumber(V13));
    f.Add("warlord_deployment_time", warlord_deployment_time).Since(VersionNumber(V13));
    f.Add("drones_additional_zones", drones_additional_zones).Since(VersionNumber(V13));
    f.Add("max_flee_destinations", max_flee_destinations).Since(VersionNumber(V13));
    f.Add("unit_move_multiplier", unit_move_multiplier).Since(VersionNumber(V13));
    f.Add("fort_hq_max_health", fort_hq_max_health).Since(VersionNumber(V13));
    f.Add("dollar_softcap", dollar_softcap).Since(VersionNumber(V13));
    f.Add("intel_change_mod", intel_change_mod).Since(VersionNumber(V13));
    f.Add("rebel_zone_support_amount", rebel_zone_support_amount).Since(VersionNumber(V13));
    f.Add("extra_priorities", extra_priorities).Since(VersionNumber(V13));
    f.Add("lock_air_initiatives", lock_air_initiatives).Since(VersionNumber(V13));
    f.Add("lock_security_initiatives", lock_security_initiatives).Since(VersionNumber(V13));
    f.Add("rebel_city_control_penalty", rebel_city_control_penalty).Since(VersionNumber(V13));
    f.Add("coalition_prevent_move_gov_control", coalition_prevent_move_gov_control).Since(VersionNumber(V13));
    f.Add("coalition_prevent_move_rebel_control", coalition_prevent_move_rebel_control).Since(VersionNumber(V13));
    f.Add("random_hq_placement", random_hq_placement).Since(VersionNumber(V13));
    f.Add("forts_explode_on_death", forts_explode_on_death).Since(VersionNumber(V13));
    f.Add("tanks_ignore_terrain", tanks_ignore_terrain).Since(VersionNumber(V13));
    f.Add("instant_rebel_base_discovery", instant_rebel_base_discovery).Since(VersionNumber(V13));
    f.Add("allow_funds_overdraft", allow_funds_overdraft).Since(VersionNumber(V13));
    f.Add("rebel_bonus_on_cap", rebel_bonus_on_cap).Since(VersionNumber(V13));
    f.Add("rebel_lethal", rebel_lethal).Since(VersionNumber(V13));
    f.Add("rebel_hidden", rebel_hidden).Since(VersionNumber(V13));
    f.Add("unit_int_to_nat", unit_int_to_nat).Since(VersionNumber(V13));
    f.Add("unit_limited_movement", unit_limited_movement).Since(VersionNumber(V13));
    f.Add("unit_slow_deploy", unit_slow_deploy).Since(VersionNumber(V13));
    f.Add("caves_give_rebel_strength", caves_give_rebel_strength).Since(VersionNumber(V13));
    f.Add("region_has_lip", region_has_lip).Since(VersionNumber(V13));
    f.Add("disable_peace", disable_peace).Since(VersionNumber(V13));
    f.Add("invincible_fort_hq", invincible_fort_hq).Since(VersionNumber(V13));
    f.Add("disable_corruption", disable_corruption).Since(VersionNumber(V13));
    f.Add("disable_inflation", disable_inflation).Since(VersionNumber(V13));
    f.Add("disable_rebel_retake_authloss", disable_rebel_retake_authloss).Since(VersionNumber(V13));
    f.Add("coalition_no_extend", coalition_no_extend).Since(VersionNumber(V13));
    f.Add("rebels_flee_across_water", rebels_flee_across_water).Since(VersionNumber(V13));
    f.Add("rebels_can_attack_across_water", rebels_can_attack_across_water).Since(VersionNumber(V13));
    f.Add("rebel_flee_kill", rebel_flee_kill).Since(VersionNumber(V13));
    f.Add("tank_arrival_casualties", tank_arrival_casualties).Since(VersionNumber(V13));
    f.Add("disable_exhaustion", disable_exhaustion).Since(VersionNumber(V13));
    f.Add("coalition_win_deployment_bonus", coalition_win_deployment_bonus).Since(VersionNumber(V13));
    f.Add("expert_additional_zones", expert_additional_zones).Since(VersionNumber(V13));
    f.Add("rebel_unmet_concern_spawn", rebel_unmet_concern_spawn).Since(VersionNumber(V13));
    f.Add("expert_travel_boost", expert_travel_boost).Since(VersionNumber(V13));
    f.Add("pre_evolve_civ_initiatives", pre_evolve_civ_initiatives).Since(VersionNumber(V13));
    f.Add("soldier_travel_base_increase", soldier_travel_base_increase).Since(VersionNumber(V13));
    f.Add("enter_no_intel_rebel_spawn", enter_no_intel_rebel_spawn).Since(VersionNumber(V13));
    f.Add("stabilise_rebel_spawn_num", stabilise_rebel_spawn_num).Since(VersionNumber(V13));
    f.Add("intel_decay_mod", intel_decay_mod).Since(VersionNumber(V13));
    f.Add("lose_intel_rebel_adjacent", lose_intel_rebel_adjacent).Since(VersionNumber(V13));
    // From here the gates are mostly V16. A file from V13 holds the run above but not this one, so
    // the two should stay separate even where their fields look related.
    f.Add("campaign_extra_life", campaign_extra_life).Since(VersionNumber(V16));
    f.Add("soldiers_traverse_water", soldiers_traverse_water).Since(VersionNumber(V16));
    // A V42 entry beside its older relative soldiers_traverse_water from V16. An older file can
    // say that soldiers cross water without saying anything about other units.
    f.Add("all_units_traverse_water", all_units_traverse_water).Since(VersionNumber(V42_LANTERN));
    f.Add("strong_int_to_nat_support", strong_int_to_nat_support).Since(VersionNumber(V16));
    f.Add("instant_soldier_travel", instant_soldier_travel).Since(VersionNumber(V16));
    f.Add("no_int_withdraw", no_int_withdraw).Since(VersionNumber(V16));
    f.Add("no_rebel_flee", no_rebel_flee).Since(VersionNumber(V16));
    f.Add("rebel_forts_attack_focus", rebel_forts_attack_focus).Since(VersionNumber(V16));
    f.Add("no_remote_forts", no_remote_forts).Since(VersionNumber(V16));
    f.Add("has_hinterland_convoys", has_hinterland_convoys).Since(VersionNumber(V16));
    f.Add("int_to_nat_on_withdraw", int_to_nat_on_withdraw).Since(VersionNumber(V16));
    f.Add("extend_int_with_money", extend_int_with_money).Since(VersionNumber(V16));
    f.Add("start_with_full_intel", start_with_full_intel).Since(VersionNumber(V16));
    f.Add("soldiers_support_over_water", soldiers_support_over_water).Since(VersionNumber(V16));
    f.Add("rebel_bases_become_forts", rebel_bases_become_forts).Since(VersionNumber(V16));
    f.Add("no_stability_auth_loss", no_stability_auth_loss).Since(VersionNumber(V16));
    f.Add("rebels_target_hq_and_vip", rebels_target_hq_and_vip).Since(VersionNumber(V16));
    f.Add("rebels_spread_on_airstrike", rebels_spread_on_airstrike).Since(VersionNumber(V16));
    f.Add("no_zone_priorities", no_zone_priorities).Since(VersionNumber(V16));
    f.Add("soldier_intel_on_neighbours", soldier_intel_on_neighbours).Since(VersionNumber(V16));
    f.Add("soldiers_support_while_fighting", soldiers_support_while_fighting).Since(VersionNumber(V16));
    f.Add("penalise_soldier_retreat", penalise_soldier_retreat).Since(VersionNumber(V16));
    f.Add("int_soldier_support_nat_mod", int_soldier_support_nat_mod).Since(VersionNumber(V16));
    f.Add("max_rebels_flee_airstrike", max_rebels_flee_airstrike).Since(VersionNumber(V16));
    // One of several strength factors, and not an input to rebel_max_strength_total_float(), which
    // takes its scaling from rebel_max_strength_coop_mod.
    f.Add("rebel_strength_mod", rebel_strength_mod).Since(VersionNumber(V16));
    // Younger than num_caves_start, which is gated at V13. Files from V13 up to V15 give the
    // general number of caves but not the urban one.
    f.Add("num_caves_start_urban", num_caves_start_urban).Since(VersionNumber(V16));
    f.Add("ngo_charity_corruption_mod", ngo_charity_corruption_mod).Since(VersionNumber(V16));
    f.Add("soldier_strength_mod", soldier_strength_mod).Since(VersionNumber(V16));
    f.Add("int_withdraw_cost_mod", int_withdraw_cost_mod).Since(VersionNumber(V16));
    f.Add("rebel_base_airstrike_damage", rebel_base_airstrike_damage).Since(VersionNumber(V16));
    f.Add("zone_stability_security_bonus", zone_stability_security_bonus).Since(VersionNumber(V16));
    f.Add("budget_deadline", budget_deadline).Since(VersionNumber(V16));
    f.Add("random_budget_variance", random_budget_variance).Since(VersionNumber(V16));
    f.Add("lock_garrison_initiatives", lock_garrison_initiatives).Since(VersionNumber(V16));
    f.Add("edu_removes_corruption", edu_removes_corruption).Since(VersionNumber(V16));
    f.Add("golden_age_turns", golden_age_turns).Since(VersionNumber(V16));
    f.Add("camp_destruction_rep_bonus", camp_destruction_rep_bonus).Since(VersionNumber(V16));
    f.Add("camp_destruction_dollar_bonus", camp_destruction_dollar_bonus).Since(VersionNumber(V16));
    f.Add("stability_tax_mod", stability_tax_mod).Since(VersionNumber(V16));
    f.Add("preevolve_ac_teams", preevolve_ac_teams).Since(VersionNumber(V16));
    f.Add("urban_stabilised_dollar_bonus", urban_stabilised_dollar_bonus).Since(VersionNumber(V16));
    // These four carry the highest version in the list, V47, together with authFloor further down.
    // Files from before that version have none of the five.
    f.Add("no_rebel_flee_into_stable", no_rebel_flee_into_stable).Since(VersionNumber(V47_SIMPLIFICATION));
    f.Add("enable_rebel_graveyard", enable_rebel_graveyard).Since(VersionNumber(V47_SIMPLIFICATION));
    f.Add("rebel_graveyard_speed_multi", rebel_graveyard_speed_multi).Since(VersionNumber(V47_SIMPLIFICATION));
    // The arcade counterpart of versus_no_rebel_pr_mod. The two are stored separately and their
    // gates are twelve versions apart, V47 and V35.
    f.Add("arcade_no_rebel_pr_mod", arcade_no_rebel_pr_mod).Since(VersionNumber(V47_SIMPLIFICATION));
    // The gates drop from V47 straight back to V4 here, another place where the order of the list
    // says nothing about age.
    f.Add("expert_corruption_build", expert_corruption_build).Since(VersionNumber(V4));
    f.Add("expert_fast_move", expert_fast_move).Since(VersionNumber(V4));
    f.Add("expert_compounds", expert_compounds).Since(VersionNumber(V4));
    f.Add("expert_fast_build", expert_fast_build).Since(VersionNumber(V4));
    f.Add("expert_killed", expert_killed).Since(VersionNumber(V4));
    f.Add("expert_killed_turn_delay", expert_killed_turn_delay).Since(VersionNumber(V4));
    f.Add("expert_build_cost", expert_build_cost).Since(VersionNumber(V4));
    f.Add("hoarding_decision_fire_count", hoarding_decision_fire_count).Since(VersionNumber(V4));
    f.Add("negative_currency_count", negative_currency_count).Since(VersionNumber(V13));
    // The first field without a gate, so it is expected in a file of any version. A field added
    // now must not follow this pattern: without a gate, older files would be asked for a value
    // they were never given.
    f.Add("has_airstrike", has_airstrike);
    f.Add("fort_passive", fort_passive);
    f.Add("drone_passive", drone_passive);
    f.Add("devaidbuilder_passive", devaidbuilder_passive);
    f.Add("opname", opname);
    f.Add("rebel_support", rebel_support);
    // Read by narrative_lack_of_activity_chance(), where it chooses between 60 and 30 quiet turns,
    // so the stored value has to be the one the game was started with.
    f.Add("difficulty", difficulty);
    f.Add("generic_difficulty_prob_mod", generic_difficulty_prob_mod).Since(VersionNumber(V4));
    f.Add("starting_rebel_mod", starting_rebel_mod);
    f.Add("chance_of_flee_failure", chance_of_flee_failure);
    f.Add("easy_flee", easy_flee);
    f.Add("chance_of_air_strike_kill", chance_of_air_strike_kill);
    f.Add("second_chance_auth_perc", second_chance_auth_perc);
    // V3 is the lowest gate in the list; anything older than that appears with no gate at all.
    f.Add("long_term_auth_loss_from_reb_control", long_term_auth_loss_from_reb_control).Since(VersionNumber(V3));
    f.Add("priority_difficulty_mod", priority_difficulty_mod).Since(VersionNumber(V4));
    f.Add("global_priority_modifier", global_priority_modifier);
    f.Add("mission_start_cooldown", mission_start_cooldown);
    f.Add("auth_loss_corruption_mod", auth_loss_corruption_mod);
    f.Add("corruption_impact_mod", corruption_impact_mod);
    f.Add("rebel_attack_target_intelligence_mod", rebel_attack_target_intelligence_mod);
    f.Add("int_resentment_cooldown_mod", int_resentment_cooldown_mod);
    f.Add("smarter_rebel_spawning", smarter_rebel_spawning).Since(VersionNumber(V3));
    f.Add("gov_perception", gov_perception);
    f.Add("gov_perception_max", gov_perception_max);
    f.Add("visual_pro_gov", visual_pro_gov);
    f.Add("pr_mod", pr_mod);
    f.Add("total_pr_mod", total_pr_mod);
    f.Add("universal_justice", universal_justice);
    f.Add("starting_security_mod", starting_security_mod);
    f.Add("global_security_level_bonus", global_security_level_bonus);
    f.Add("hostiles_impact_on_gov_support", hostiles_impact_on_gov_support);
    // The key has a single f in the middle word, as the member does. Correcting the spelling of
    // the string would change the name under which the field is found.
    f.Add("pr_dificulty_average_unit", pr_dificulty_average_unit);
    f.Add("rural_civilian_terrain_mod", rural_civilian_terrain_mod);
    f.Add("urban_civilian_terrain_mod", urban_civilian_terrain_mod);
    f.Add("remote_civilian_terrain_mod", remote_civilian_terrain_mod);
    // Reading replaces the random draws the constructor made for this field and for
    // corruption_max, so a resumed region continues with its own corruption and not with a fresh
    // roll.
    f.Add("corruption", corruption);
    f.Add("corruption_max", corruption_max);
    f.Add("corruption_possible_limit", corruption_possible_limit);
    f.Add("corr_team_need_help", corr_team_need_help);
    f.Add("corrupt_manage_mod", corrupt_manage_mod);
    f.Add("temp_corruption_crackdown", temp_corruption_crackdown);
    f.Add("rebel_removal", rebel_removal);
    f.Add("corruption_growth_difficulty_mod", corruption_growth_difficulty_mod).Since(VersionNumber(V8));
    // Stored from V47 on and not applied by localAuthority() or authority(), which return their
    // sums without a floor.
    f.Add("authFloor", authFloor).Since(VersionNumber(V47_SIMPLIFICATION));
    f.Add("corruption_increase_mod", corruption_increase_mod);
    f.Add("corruption_change_perc", corruption_change_perc);
    f.Add("corruption_reduction_perc", corruption_reduction_perc);
    f.Add("num_anti_corrupt_team", num_anti_corrupt_team);
    f.Add("initiatives_money_spend", initiatives_money_spend);
    f.Add("initiatives_money_spend_no_inflation", initiatives_money_spend_no_inflation);
    f.Add("corruption_impact_hostile_perception_max", corruption_impact_hostile_perception_max);
    f.Add("corruption_impact_hostile_perception", corruption_impact_hostile_perception);
    f.Add("corruption_impact_gov_perception", corruption_impact_gov_perception);
    f.Add("starting_intel_zones", starting_intel_zones);
    f.Add("intel", intel);
    f.Add("civilian_intel_max", civilian_intel_max);
    f.Add("soldier_intel_max", soldier_intel_max);
    f.Add("drone_intel_max", drone_intel_max);
    f.Add("new_intel_bonus", new_intel_bonus);
    f.Add("intel_bonus_mod", intel_bonus_mod);
    f.Add("gov_intel_bonus", gov_intel_bonus);
    f.Add("soldier_intel_zone", soldier_intel_zone);
    f.Add("soldier_culture_understand", soldier_culture_understand);
    f.Add("soldier_intel_neighbour", soldier_intel_neighbour);
    f.Add("drone_length_increase", drone_length_increase);
    f.Add("permanent_drone", permanent_drone);
    f.Add("soldier_retreat_count", soldier_retreat_count);
    f.Add("total_rebel_flee_count", total_rebel_flee_count);
    f.Add("total_rebel_destroyed_count", total_rebel_destroyed_count);
    f.Add("num_combat_bubble_spawned", num_combat_bubble_spawned);
    f.Add("hostile_perception", hostile_perception);
    f.Add("hostile_perception_max", hostile_perception_max);
    f.Add("visual_rebel_support", visual_rebel_support);
    f.Add("auto_spawn_rebels", auto_spawn_rebels);
    f.Add("total_autospawn_count", total_autospawn_count);
    f.Add("rebels_needed", rebels_needed);
    f.Add("rebel_reduce_amount", rebel_reduce_amount);
    f.Add("rebel_reduce_amount_mod", rebel_reduce_amount_mod);
    f.Add("max_rebel_in_zone", max_rebel_in_zone);
    f.Add("starting_rebel_max", starting_rebel_max);
    // These four parts of the strength cap have no gate. For the oldest files they are the only
    // parts read back, and the versus part, the co-op part and the factor keep their initial
    // values.
    f.Add("rebel_max_strength_opium", rebel_max_strength_opium);
    f.Add("rebel_max_strength_foreign", rebel_max_strength_foreign);
    f.Add("rebel_max_strength_local", rebel_max_strength_local);
    f.Add("rebel_max_strength_gov_sup", rebel_max_strength_gov_sup);
    f.Add("rebel_funds", rebel_funds);
    f.Add("total_rebel_income", total_rebel_income);
    f.Add("rebel_funds_outside_support", rebel_funds_outside_support);
    f.Add("new_rebel_cost", new_rebel_cost);
    f.Add("build_points", build_points);
    f.Add("build_points_corruption_mod", build_points_corruption_mod);
    f.Add("soldier_build_ability_active", soldier_build_ability_active);
    f.Add("soldier_advanced_build_active", soldier_advanced_build_active);
    f.Add("soldier_prevent1", soldier_prevent1);
    f.Add("soldier_prevent2", soldier_prevent2);
    f.Add("total_soldiers", total_soldiers);
    f.Add("total_int_soldiers", total_int_soldiers);
    f.Add("total_nat_soldiers", total_nat_soldiers);
    f.Add("reenforcements_available_turn", reenforcements_available_turn);
    f.Add("troop_surge_turn", troop_surge_turn);
    f.Add("insurgency_started", insurgency_started);
    f.Add("uprising_started", uprising_started);
    f.Add("taliban_open_to_peace", taliban_open_to_peace);
    f.Add("uprising_cancelled_count", uprising_cancelled_count);
    f.Add("training_succeed_count", training_succeed_count);
    f.Add("rebels_trained_count", rebels_trained_count);
    f.Add("rebel_surrounded_count", rebel_surrounded_count);
    f.Add("taliban_contact_team", taliban_contact_team);
    f.Add("taliban_negotiation_started", taliban_negotiation_started);
    f.Add("peace_talk_fail", peace_talk_fail);
    f.Add("unofficial_contact", unofficial_contact);
    f.Add("peace_deal_negotiated", peace_deal_negotiated);
    f.Add("new_negotiation_speed", new_negotiation_speed);
    f.Add("deal_compromise_total", deal_compromise_total);
    f.Add("deal_compromise_count", deal_compromise_count);
    f.Add("negotiation_progress", negotiation_progress);
    // With required_negotiation_points, negotiation_round_number and negotiation_rounds_complete
    // below, this restores what negotiation_round_length() needs. The length itself is not stored,
    // so changing its formula also changes games that are already saved.
    f.Add("total_negotiation_points", total_negotiation_points);
    f.Add("temp_negotiation_points", temp_negotiation_points);
    f.Add("temp_negotiation_mod", temp_negotiation_mod);
    // Gated at V30 although its neighbours have no gate, so for older files temp_negotiation_mod
    // is read and this one is not.
    f.Add("temp_negotiation_mod_export", temp_negotiation_mod_export).Since(VersionNumber(V30));
    f.Add("taliban_walk_out", taliban_walk_out);
    f.Add("taliban_walk_out_count", taliban_walk_out_count);
    f.Add("required_negotiation_points", required_negotiation_points);
    f.Add("negotiation_peace_perc", negotiation_peace_perc);
    f.Add("positive_negotiation_mult", positive_negotiation_mult);
    f.Add("airstrike_collateral_apology", airstrike_collateral_apology);
    f.Add("acceptable_collateral_chance", acceptable_collateral_chance);
    f.Add("airstrike_collateral_hit_total", airstrike_collateral_hit_total);
    f.Add("negotiation_round_number", negotiation_round_number);
    f.Add("negotiation_rounds_complete", negotiation_rounds_complete);
    f.Add("peace_round_underway", peace_round_underway);
    f.Add("negotiation_modifier", negotiation_modifier);
    // Feeds peace_sell_authority_cost() as a fraction, where 1 adds nothing to the base of 60 and
    // 0 adds the full 20.
    f.Add("peace_deal_succeed_perc", peace_deal_succeed_perc);
    f.Add("rebel_victory_belief_perc", rebel_victory_belief_perc);
    f.Add("rebel_belief_start_bonus", rebel_belief_start_bonus);
    f.Add("cheat_peace", cheat_peace);
    f.Add("contact_timer", contact_timer);
    f.Add("taliban_contact_delay", taliban_contact_delay);
    f.Add("gov_belief_deal", gov_belief_deal);
    f.Add("rebel_belief_deal", rebel_belief_deal);
    f.Add("civilian_casualties", civilian_casualties);
    f.Add("taliban_casualties", taliban_casualties);
    f.Add("nat_soldier_casualties", nat_soldier_casualties);
    f.Add("int_soldier_casualties", int_soldier_casualties);
    f.Add("military_withdrawal_triggered", military_withdrawal_triggered);
    f.Add("global_withdraw_extended_count", global_withdraw_extended_count);
    f.Add("rebel_victory_belief_calc", rebel_victory_belief_calc);
    f.Add("r_belief_zone_control", r_belief_zone_control);
    f.Add("max_rebel_territory", max_rebel_territory);
    f.Add("r_belief_rebel_num", r_belief_rebel_num);
    f.Add("rebel_battle_belief_mod", rebel_battle_belief_mod);
    f.Add("gov_victory_belief_calc", gov_victory_belief_calc);
    f.Add("gov_belief_zone_control", gov_belief_zone_control);
    f.Add("gov_belief_soldier_num", gov_belief_soldier_num);
    f.Add("gov_battle_belief_mod", gov_battle_belief_mod);
    f.Add("global_economy_max", global_economy_max);
    f.Add("global_economy", global_economy);
    f.Add("police_funding", police_funding);
    f.Add("army_funding", army_funding);
    f.Add("focus_max", focus_max);
    f.Add("economy_focus_max", economy_focus_max);
    f.Add("economy_focus_count", economy_focus_count);
    f.Add("rebel_to_support_ratio", rebel_to_support_ratio);
    f.Add("too_many_rebel_count", too_many_rebel_count);
    f.Add("not_enough_rebel_count", not_enough_rebel_count);
    f.Add("rebel_service_state", rebel_service_state);
    f.Add("global_max_governance", global_max_governance);
    f.Add("global_governance", global_governance);
    f.Add("soldier_cost", soldier_cost);
    f.Add("global_edumed_max", global_edumed_max);
    f.Add("global_edumed", global_edumed);
    f.Add("edumed_focus_max", edumed_focus_max);
    f.Add("edumed_focus_count", edumed_focus_count);
    f.Add("num_zone_gov_control", num_zone_gov_control);
    f.Add("starting_population", starting_population);
    f.Add("rebel_total_zones", rebel_total_zones);
    // Read by narrative_lack_of_activity_chance(), where the square of this count lowers the
    // chance: 3 zones take off 0.035 * 9 = 0.315.
    f.Add("num_zone_rebel_control", num_zone_rebel_control);
    f.Add("num_zone_rebels_contesting", num_zone_rebels_contesting);
    f.Add("population_in_rebel_zone", population_in_rebel_zone);
    f.Add("population_in_rebel_contested_zone", population_in_rebel_contested_zone);
    f.Add("num_zone_rebel_territory_adjacent", num_zone_rebel_territory_adjacent);
    f.Add("num_zone_rebel_territory_adjacent_population", num_zone_rebel_territory_adjacent_population);
    f.Add("num_zones", num_zones);
    f.Add("narrative_chain_timer", narrative_chain_timer);
    f.Add("diplomacy_timer", diplomacy_timer);
    f.Add("diplomacy_timer_increase", diplomacy_timer_increase);
    f.Add("diplomacy_points", diplomacy_points);
    f.Add("diplomacy_team", diplomacy_team);
    f.Add("election_disrupt_count", election_disrupt_count);
    f.Add("election_count_down", election_count_down);
    f.Add("election_secure_zone", election_secure_zone);
    f.Add("election_secure_zone_population", election_secure_zone_population);
    f.Add("secure_gov_supporter_pop", secure_gov_supporter_pop);
    f.Add("previous_secure_gov_supporter_pop", previous_secure_gov_supporter_pop);
    f.Add("num_rebel_base", num_rebel_base);
    f.Add("num_rebel_base_ever", num_rebel_base_ever);
    f.Add("max_num_rebel_base", max_num_rebel_base);
    f.Add("rebel_base_starting_spawn", rebel_base_starting_spawn);
    f.Add("unused_base_bonus", unused_base_bonus);
    // The two raid fields are V4 entries in a run that has no gates, so keep their gates when
    // moving or copying lines here.
    f.Add("rebel_raid", rebel_raid).Since(VersionNumber(V4));
    f.Add("rebel_raid_max_steps", rebel_raid_max_steps).Since(VersionNumber(V4));
    f.Add("total_army", total_army);
    f.Add("army_limit", army_limit);
    f.Add("army_training_timer", army_training_timer);
    f.Add("army_training_mission", army_training_mission);
    f.Add("army_training_size", army_training_size);
    f.Add("num_forts", num_forts);
    f.Add("potential_num_forts", potential_num_forts);
    f.Add("peace_complete", peace_complete);
    f.Add("peace_talks_start_date", peace_talks_start_date);
    f.Add("peace_completed_date", peace_completed_date);
    f.Add("min_post_peace_rep", min_post_peace_rep);
    f.Add("total_gov_supporters_by_zone_type", total_gov_supporters_by_zone_type);
    f.Add("total_hostile_supporters_by_zone_type", total_hostile_supporters_by_zone_type);
    f.Add("gov_supporter", gov_supporter);
    f.Add("neutral_supporter", neutral_supporter);
    f.Add("hostile_supporter", hostile_supporter);
    // The rebels are stored in separate counts for those present, traveling and hiding. The hiding
    // count arrived with V3, the other two have no gate.
    f.Add("rebel_rebel", rebel_rebel);
    f.Add("rebel_rebel_traveling", rebel_rebel_traveling);
    f.Add("rebel_rebel_hiding", rebel_rebel_hiding).Since(VersionNumber(V3));
    f.Add("total_rebels_killed", total_rebels_killed);
    f.Add("dead_population", dead_population);
    f.Add("hostile_supporter_perc", hostile_supporter_perc);
    f.Add("gov_supporter_perc", gov_supporter_perc);
    f.Add("average_zone_gov_supporter_perc", average_zone_gov_supporter_perc);
    f.Add("total_rebels_spawned", total_rebels_spawned);
    f.Add("total_reb_control_respawn_count", total_reb_control_respawn_count);
    f.Add("max_rebels_reduced_count", max_rebels_reduced_count);
    f.Add("total_rebels_potential", total_rebels_potential);
    f.Add("total_rebels_converted", total_rebels_converted);
    f.Add("kill_player", kill_player);
    f.Add("attack_mission_chance", attack_mission_chance).Since(VersionNumber(V3));
    f.Add("attack_mission_cooldown", attack_mission_cooldown).Since(VersionNumber(V3));
    f.Add("int_soldier_pop_opinion_mod", int_soldier_pop_opinion_mod);
    f.Add("income", income);
    f.Add("costs", costs);
    f.Add("net_income", net_income);
    f.Add("money_boost", money_boost);
    f.Add("gov_income_pot", gov_income_pot);
    f.Add("pot_turn_increase", pot_turn_increase);
    f.Add("base_pot_turn_increase", base_pot_turn_increase);
    f.Add("income_turn_count", income_turn_count);
    f.Add("total_income_pot_awarded", total_income_pot_awarded);
    f.Add("income_time_reduction", income_time_reduction);
    f.Add("tech_income", tech_income);
    f.Add("civilian_tech_time_discount", civilian_tech_time_discount);
    f.Add("civilian_tech_time_discount_num_change", civilian_tech_time_discount_num_change);
    f.Add("military_tech_time_discount", military_tech_time_discount);
    f.Add("ngo_approached", ngo_approached);
    f.Add("civilian_mutation", civilian_mutation);
    f.Add("civilian_mutation_counter", civilian_mutation_counter);
    f.Add("civilian_mutation_trigger", civilian_mutation_trigger);
    f.Add("charity_corruption_stop", charity_corruption_stop);
    f.Add("charity_inflation_stop", charity_inflation_stop);
    f.Add("inflation_multiplier", inflation_multiplier);
    f.Add("civ_temp_inflation", civ_temp_inflation);
    f.Add("civ_base_inflation", civ_base_inflation);
    f.Add("gov_temp_inflation", gov_temp_inflation);
    f.Add("gov_base_inflation", gov_base_inflation);
    f.Add("mil_temp_inflation", mil_temp_inflation);
    f.Add("mil_base_inflation", mil_base_inflation);
    f.Add("recent_num_civ_tech", recent_num_civ_tech);
    f.Add("recent_num_gov_tech", recent_num_gov_tech);
    f.Add("recent_num_mil_tech", recent_num_mil_tech);
    f.Add("total_ongoing_costs", total_ongoing_costs);
    f.Add("build_point_remote_support", build_point_remote_support);
    f.Add("build_point_urban_support", build_point_urban_support);
    f.Add("build_point_rural_support", build_point_rural_support);
    f.Add("rebels_alive", rebels_alive);
    f.Add("average_zone_size", average_zone_size);
    f.Add("mountain_adapt", mountain_adapt);
    f.Add("rural_level", rural_level);
    // Replaces the value near 115 that the constructor drew, so the random offset is settled once
    // for a game and does not change when it is loaded.
    f.Add("invasion_shock", invasion_shock);
    f.Add("turns_since_insurgency_started", turns_since_insurgency_started);
    f.Add("military_requested", military_requested);
    f.Add("turns_since_military_deployed", turns_since_military_deployed);
    f.Add("turns_since_zone_stabilised", turns_since_zone_stabilised);
    f.Add("rebel_aggression_mod", rebel_aggression_mod);
    f.Add("terror_chance", terror_chance);
    f.Add("terror_campaign_count", terror_campaign_count);
    f.Add("terror_campaign", terror_campaign);
    f.Add("terror_attack_successful_count", terror_attack_successful_count);
    f.Add("max_spawn_campaign_count", max_spawn_campaign_count);
    f.Add("spawn_campaign_count", spawn_campaign_count);
    f.Add("num_tech_choice", num_tech_choice);
    // Bound straight to the member, so reading does not go through SetStability. Otherwise a
    // clampdown that is already active could make the setter drop the stored value. The key keeps
    // the member's leading underscore.
    f.Add("_stability", _stability);
    f.Add("stability_perc", stability_perc);
    f.Add("stability_target", stability_target);
    f.Add("stability_change", stability_change);
    // Loading this together with _stability brings back a running clampdown, and SetStability goes
    // on refusing changes until the counter is down to 0.
    f.Add("stability_clampdown", stability_clampdown);
    f.Add("average_zone_stability_progress", average_zone_stability_progress);
    f.Add("average_security_perc_across_zones", average_security_perc_across_zones);
    // The four entries from here are V29 values kept beside the authority totals. The current
    // authority is not stored, as authority() adds it up again from its parts.
    f.Add("prevAuthority", prevAuthority).Since(VersionNumber(V29));
    f.Add("prevAuthLocal", prevAuthLocal).Since(VersionNumber(V29));
    f.Add("supportCostDiscount", supportCostDiscount).Since(VersionNumber(V29));
    f.Add("supportCostDiscountReduction", supportCostDiscountReduction).Since(VersionNumber(V29));
    f.Add("next_plague_spread_turn", next_plague_spread_turn).Since(VersionNumber(V42_LANTERN));
    f.Add("plague_tokens_to_spawn", plague_tokens_to_spawn).Since(VersionNumber(V42_LANTERN));
    f.Add("quarantine_started", quarantine_started).Since(VersionNumber(V42_LANTERN));
    // Five of the six parts of localAuthority() follow, and starting_authority comes further down.
    // None of them has a gate, so the sum can be rebuilt from a file of any version. A new part
    // would need a gate and an initial value of 0 to leave the authority of older games as it was.
    f.Add("int_support_authority", int_support_authority);
    f.Add("no_progress_auth", no_progress_auth);
    f.Add("total_afghan_support", total_afghan_support);
    f.Add("rebel_activity_authority", rebel_activity_authority);
    f.Add("total_corruption_authority", total_corruption_authority);
    f.Add("expectation_mgmt", expectation_mgmt);
    f.Add("reset_expectations", reset_expectations);
    f.Add("martial_law_activated", martial_law_activated);
    f.Add("total_zone_takeover", total_zone_takeover);
    f.Add("total_terror_attack", total_terror_attack);
    f.Add("total_rebel_activity", total_rebel_activity);
    f.Add("total_maintenance", total_maintenance);
    f.Add("total_other", total_other);
    // Gated at V26 like the other opium fields, while the totals around it have no gate.
    f.Add("total_opium", total_opium).Since(VersionNumber(V26));
    f.Add("total_other_negative", total_other_negative);
    f.Add("total_opium_negative", total_opium_negative).Since(VersionNumber(V26));
    // A different field from total_afghan_support above; localAuthority() adds that one and not
    // this.
    f.Add("total_afghan", total_afghan);
    f.Add("starting_authority", starting_authority);
    f.Add("lowest_authority", lowest_authority);
    f.Add("max_authority", max_authority);
    f.Add("stab_change_zone_takeover", stab_change_zone_takeover);
    f.Add("stab_change_terror_attack", stab_change_terror_attack);
    f.Add("stab_change_rebel_activity", stab_change_rebel_activity);
    f.Add("auth_change_no_progress", auth_change_no_progress);
    // One of the five changes visualAuthority() adds to the settled sum, along with the other,
    // opium, afgan and corruption ones below.
    f.Add("auth_change_maintenance", auth_change_maintenance);
    f.Add("auth_change_other", auth_change_other);
    // The only one of those five changes with a gate. For a file from before V26 its initial value
    // goes into the shown authority, so anything but 0 there would shift the figure.
    f.Add("auth_change_opium", auth_change_opium).Since(VersionNumber(V26));
    f.Add("auth_loss_each_month", auth_loss_each_month).Since(VersionNumber(V42_LANTERN));
    f.Add("auth_change_plague", auth_change_plague).Since(VersionNumber(V42_LANTERN));
    f.Add("prevent_base_until_turn", prevent_base_until_turn).Since(VersionNumber(V42_LANTERN));
    // Spelled with one h fewer than total_afghan, in the key and in the member alike. Anything
    // that looks the field up by name has to use this form.
    f.Add("auth_change_afgan", auth_change_afgan);
    f.Add("auth_change_corruption", auth_change_corruption);
    f.Add("auth_change_perk_tech_purchases", auth_change_perk_tech_purchases).Since(VersionNumber(V29));
    f.Add("dev_cheat_suppression", dev_cheat_suppression);
    f.Add("tech_cost_mod", tech_cost_mod);
    f.Add("army_fort_unit_max", army_fort_unit_max);
    f.Add("nat_soldier_strength_mult", nat_soldier_strength_mult);
    f.Add("int_soldier_strength_mult", int_soldier_strength_mult);
    f.Add("soldier_unit_strength_mult", soldier_unit_strength_mult);
    // The tank fields here date from V3, while the oil variant soldier_tank_strength_oil near the
    // top was first stored in V41.
    f.Add("soldier_tank_strength", soldier_tank_strength).Since(VersionNumber(V3));
    f.Add("tank_support", tank_support).Since(VersionNumber(V3));
    f.Add("mountain_army_combat_mod", mountain_army_combat_mod);
    f.Add("desert_army_combat_mod", desert_army_combat_mod);
    f.Add("urban_army_combat_mod", urban_army_combat_mod);
    f.Add("mountain_soldier_combat_mod", mountain_soldier_combat_mod);
    f.Add("desert_soldier_combat_mod", desert_soldier_combat_mod);
    f.Add("urban_soldier_combat_mod", urban_soldier_combat_mod);
    f.Add("soldier_n2g_sup_perception", soldier_n2g_sup_perception);
    f.Add("soldier_n2r_sup_perception", soldier_n2r_sup_perception);
    f.Add("soldier_suppression_mult", soldier_suppression_mult);
    f.Add("soldier_search_mod", soldier_search_mod);
    f.Add("soldier_collateral_mult", soldier_collateral_mult);
    f.Add("airstrike_accuracy", airstrike_accuracy);
    f.Add("airstrike_strength", airstrike_strength);
    f.Add("bunker_buster_1", bunker_buster_1);
    f.Add("bunker_buster_2", bunker_buster_2);
    f.Add("strategic_deployment", strategic_deployment);
    f.Add("strategic_cooperation", strategic_cooperation);
    f.Add("cave_tactics", cave_tactics).Since(VersionNumber(V3));
    f.Add("fuel_boost", fuel_boost).Since(VersionNumber(V3));
    f.Add("nat_fast_travel", nat_fast_travel);
    f.Add("soldier_travel_diff_mod", soldier_travel_diff_mod);
    f.Add("nat_soldier_travel_increase", nat_soldier_travel_increase);
    f.Add("fort_policing_1", fort_policing_1);
    f.Add("fort_policing_2", fort_policing_2);
    f.Add("fort_outreach", fort_outreach);
    f.Add("fort_soldier_boost", fort_soldier_boost);
    f.Add("warlord_fort", warlord_fort);
    f.Add("corrupt_nat_soldiers", corrupt_nat_soldiers);
    // The one entry gated at V5, standing among fields without a gate.
    f.Add("delay_to_lack_stability", delay_to_lack_stability).Since(VersionNumber(V5));
    f.Add("aa_builder_corruption_reduction", aa_builder_corruption_reduction);
    f.Add("gov_support_bar_visible", gov_support_bar_visible);
    f.Add("corruption_bar_visible", corruption_bar_visible);
    f.Add("advanced_drone_aa", advanced_drone_aa);
    f.Add("dev_aid_builder_upgrade", dev_aid_builder_upgrade);
    f.Add("dev_aid_builder_impact", dev_aid_builder_impact);
    f.Add("debug_resume", debug_resume);
    // Reading this and the payday amount replaces the constructor's random whole numbers with the
    // saved amounts.
    f.Add("dollar_currency", dollar_currency);
    f.Add("dollar_currency_payday", dollar_currency_payday);
    // The one V32 entry; older files give the currency fields around it but not this difference.
    f.Add("gifted_amount_diff", gifted_amount_diff).Since(VersionNumber(V32));
    f.Add("dollar_currency_last_payday", dollar_currency_last_payday);
    f.Add("dollar_currency_pot", dollar_currency_pot);
    f.Add("dollar_interest_pot", dollar_interest_pot);
    // The key repeats the member's spelling, with its swapped letters and capital ending, and has
    // to be matched exactly in a lookup by name.
    f.Add("dollar_interset_pot_TOTAL", dollar_interset_pot_TOTAL);
    f.Add("accelerate_negotiation_progress", accelerate_negotiation_progress);
    f.Add("int_soldier_train_time", int_soldier_train_time);
    f.Add("nat_soldier_train_time", nat_soldier_train_time);
    // Gated at V3 between training fields that have no gate, so the two soldier training times can
    // come from older files than this factor can.
    f.Add("tank_attachment_training_mod", tank_attachment_training_mod).Since(VersionNumber(V3));
    f.Add("mult_training_penalty_mod", mult_training_penalty_mod);
}

} // namespace korvun::game
