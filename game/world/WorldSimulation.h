#pragma once

// Implemented in WorldSimulation.cpp and WorldSimulation*.cpp.

#include "game/app/tables/Difficulty.h"
#include "game/world/DebugHooks.h"
#include "game/world/KeptPower.h"
#include "game/world/ReputationAccounts.h"
#include "game/world/SimulationInterfaces.h"
#include "game/world/Simulator.h"

#include "customscenarios/TechVariables.h"
#include "foundation/core/DynBitSet.h"
#include "foundation/core/MovingAverage.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvun::engine {
class IRand;
}

namespace eng {
class Fields;
}

namespace korvun::game {

class OpponentWorldInfo;
class ZoneController;
struct RegionStartValues;
struct ZoneClusterScratch;

/// The main cause of the player's reputation loss, as the reputation card, the end-game card and the warnings
/// show it.
struct LoseReason {
    std::string lose_reason; ///< Localised short name of the cause.
    std::string lose_tip; ///< Localised advice.
    bool past_lose_tip = false; ///< The advice speaks of the past: the cause no longer falls fast.
    float proportion_of_loss = 0.0f; ///< The cause's share of the loss; -3 when no cause was found.
    float total_relevant_auth_loss = 0.0f; ///< The loss accounts summed (0 or negative).
};

/// The region-wide state of one running game: money, reputation (authority) and its accounts, stability,
/// corruption, population and insurgent totals, intel, peace, multiplayer pools and the per-map and
/// per-scenario values. It is the blackboard of the game: every system reads and writes its fields directly.
/// The field names are a data contract: initiatives switch booleans by name, perks add to and multiply
/// fields by name, scenario variables are copied by name and the save record stores fields by name; all of
/// them reach the fields through the one descriptor, Reflect.
class WorldSimulation : public ISimulateQ0, public ISimulationSetup, public ISliders, public ILogger {
public:
    WorldSimulation(WorldController& world_controller, korvun::engine::IRand& random);
    WorldSimulation(const WorldSimulation&) = delete;
    WorldSimulation& operator=(const WorldSimulation&) = delete;
    ~WorldSimulation() override;

    /// Every stored field by its name, in declaration order.
    void Reflect(eng::Fields& f);

    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    /// The region's save record in its chapter "WorldSimulation"; loading recomputes the lose tip.
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase);

    // ---- Derived values ----

    bool isArcade() const;
    static int32_t gameturn() { return Simulator::gameturn(); }
    float authority() const;
    float localAuthority() const;
    float visualAuthority() const;
    float scale_of_loss() const { return 1.0f - authority() / max_authority; }
    bool peace_or_control_victory() const { return control_point_victory || peace_complete || peace_victory_override; }
    float stability() const { return _stability; }
    /// Ignored while stability is clamped down.
    void SetStability(float value);
    Simulator::GameSpeed lock_to_speed() const { return _lock_to_speed; }
    /// Raises the clock to the speed at once when it runs slower.
    void SetLockToSpeed(Simulator::GameSpeed speed);
    int32_t total_rebels() const { return rebel_rebel + rebel_rebel_traveling + rebel_rebel_hiding; }
    int32_t total_population() const
    {
        return gov_supporter + neutral_supporter + hostile_supporter + rebel_rebel + dead_population;
    }
    float secure_gov_supporter_perc() const
    {
        return static_cast<float>(secure_gov_supporter_pop) / static_cast<float>(total_population());
    }
    float total_inflation() const
    {
        return civ_temp_inflation + civ_base_inflation + gov_temp_inflation + gov_base_inflation + mil_temp_inflation
            + mil_base_inflation;
    }
    float money_spent_inflation() const { return initiatives_money_spend - initiatives_money_spend_no_inflation; }
    float rebel_max_strength_total_float() const;
    int32_t rebel_max_strength_total() const { return static_cast<int32_t>(rebel_max_strength_total_float()); }
    float total_visual_pro_gov() const
    {
        return VisualProGov(
            visual_pro_gov, gov_perception_max, hostile_perception_max, corruption_impact_gov_perception);
    }
    /// The shown government support of those perception values, so a preview can ask what a change would show.
    static float VisualProGov(float visual, float govPerceptionMax, float hostilePerceptionMax, float corruptionImpact)
    {
        return (visual + govPerceptionMax - 0.2f * hostilePerceptionMax) * (1.0f - corruptionImpact);
    }
    float modified_pr_mod() const
    {
        return (pr_mod + pr_dificulty_average_unit * total_pr_mod) / (pr_dificulty_average_unit + 1.0f);
    }
    float deal_compromise_mod() const { return deal_compromise_total / static_cast<float>(deal_compromise_count); }
    float negotiation_round_length() const;
    int32_t peace_sell_authority_cost() const;
    float rebel_peace_authority_cost() const;
    float narrative_lack_of_activity_chance() const;
    int32_t opium_num_fields_undiscovered() const { return opium_num_fields - opium_num_fields_discovered; }
    int32_t convoy_turns_until_spawn() const
    {
        return convoy_turns_since_last_deployment <= 40 ? 40 - convoy_turns_since_last_deployment : 0;
    }
    float convoy_truck_actual_value() const
    {
        return convoy_truck_construction_value * (1.0f - convoy_supplies_missing_mod)
            * (0.5f + 0.5f * (1.0f - corruption));
    }

    /// Every zone's opium production scaled and held within 0..1.
    void MultiplyOpiumProduction(float f);
    /// The charges a co-op team shares for an ability type (TechVariables::AbilityType as a number).
    int32_t GetCombinedChargeCount(int32_t abilityType) const;

    /// Zones grown from the seed through open links, later ones anywhere on the map.
    std::vector<ZoneController*> GenZoneBlob(ZoneController& seed, int32_t num_zones, korvun::engine::IRand& random);
    /// Places the headquarters in a zone drawn by road quality; none when no zone qualifies.
    ZoneController* PlaceRandomHQ(bool forceUrban);
    /// The region's starting embassies, in the zones that are furthest from trouble; answers where they stand.
    std::vector<ZoneController*> PlaceEmbassies();
    /// The region's starting tank and specialist depots, in zones not yet known and open to soldiers.
    std::vector<ZoneController*> PlaceStartingDepots();
    /// The headquarters token at the zone's garrison spot; the zone holds the headquarters from now on.
    void SpawnHeadquarters(ZoneController& zone);
    /// The infrastructure project in one zone that has a site for it; none when no zone has one.
    ZoneController* PlaceInfrastructureProject();
    /// The oil map's four derricks, one zone of each pair drawn; answers where they stand.
    std::vector<ZoneController*> PlaceBlackGoldDerricks();
    /// The governor's starting garrisons, drawn towards suitable sites beside remote and known zones.
    std::vector<ZoneController*> PlaceStartingGarrisons();
    /// The starting caves in mountain zones (and urban caves when the region asks for them), away from the
    /// headquarters and the garrisons.
    std::vector<ZoneController*> PlaceStartingCaves(const std::vector<ZoneController*>& garrisons);
    /// The starting tunnels, never two in neighbouring zones nor next to the headquarters.
    std::vector<ZoneController*> PlaceStartingTunnels(const std::vector<ZoneController*>& garrisons);
    /// The starting oil derricks, never two in neighbouring zones nor next to a tunnel or the headquarters.
    std::vector<ZoneController*> PlaceStartingOilDerricks(const std::vector<ZoneController*>& garrisons);

    static constexpr int32_t kTunnelBuilding = 3;

    static constexpr int32_t kOilDerrickBuilding = 9;
    static constexpr int32_t kGoldMineBuilding = 16;

    // ---- Hub-selection hooks ----

    void UpdateOverview() { }
    std::string SelectBottomBar() const { return "region"; }

    // ---- Lose tip and debug hooks ----

    /// The main cause of the reputation loss from the reputation accounts; changes nothing.
    LoseReason GetLoseTip() const;
    /// Whether the tip would speak of the past (`LoseReason::past_lose_tip`), without making its texts.
    bool LoseTipSpeaksOfPast() const;
    void OnSliders(DebugSliders& sliders) override;
    void OnLogger(korvun::engine::Log::IVisitor& logger, korvun::engine::Log::IVisitor& more) override;

    /// The lists the region's step walks the zones' groups of insurgents with, kept from turn to turn so that a
    /// turn's walks allocate nothing; each walk sets them afresh before reading them. Never stored.
    ZoneClusterScratch& TerritoryWalks() { return *m_territoryWalks; }

    /// The share of the region's support left to the insurgents, to the fourth: every zone's control target takes
    /// it in a turn, and its inputs are the region's, so it is worked out once a turn. Never stored.
    float ShareLeftToInsurgentsToTheFourth() const
    {
        return m_shareLeftToInsurgentsPower.Of(
            1.0f - average_zone_gov_supporter_perc / (opium_total_production + 1.0f), 4.0f);
    }

private:
    std::unique_ptr<ZoneClusterScratch> m_territoryWalks;
    /// A kept power answers as `std::pow` does, so keeping it changes no answer of a const question.
    mutable KeptPower m_shareLeftToInsurgentsPower;

    void SetupPrimary(WorldController& world_controller);
    void SetupDifficulty();
    /// The starting values a campaign map or a challenge changes, and their return.
    RegionStartValues StartValues() const;
    void TakeStartValues(const RegionStartValues& start);
    void SetupAdvisors();
    void SetupCheats();
    void SetupMap();
    void SetupScenario();
    void SetupGovernor();
    void SetupSpawningPrimary(WorldController& world_controller);
    void SetupSecondary(WorldController& world_controller);
    void ShowWelcomeDialogs(WorldController& world_controller);
    void SetupNexusPlaced();
    /// Spawns a token at one of the zone's named spots (its point when it has none); without a token collection
    /// yet, once it joins (the texts are literals, kept for that).
    void SpawnAtSpot(ZoneController& zone, int32_t spot, const char* templatePath, const char* what);
    /// A generic building of the type number in the zone, through the token collection (once it joins).
    void SpawnBuilding(ZoneController& zone, int32_t type);
    static bool HoldsGarrison(const ZoneController& zone, const std::vector<ZoneController*>& garrisons);

public:
    // ---- Links (never stored) ----

    WorldController* world = nullptr;
    korvun::engine::IRand* rand = nullptr;
    ZoneController* convoy_last_deployment_zone = nullptr; ///< Zone of the last convoy.
    /// The other player's region as the match last received it; none outside a match. The match owns it.
    const OpponentWorldInfo* opponentWorld = nullptr;
    /// Zone-action priority type that initiatives raise above all others.
    com::korvunworks::foundation::TechVariables::ZoneActionPriorityType super_priority {};
    std::chrono::system_clock::time_point startdate; ///< When the region state was created.
    /// Whether the lose tip speaks of the past: worked out every step and after loading, as the warnings read it.
    bool lastTipPast = false;
    ReputationAccounts reputationAccounts; ///< The region window's accounts, taken at every region step.
    Simulator::GameSpeed _lock_to_speed = Simulator::GameSpeed::Pause; ///< Slowest speed allowed.

    // ---- Stored fields, in declaration order ----

    int32_t num_seismic_missed_sequentially
        = 0; ///< seismic-activity counter of the volcano map, kept for its decisions
    int32_t wing_commander_num_intel_techs_bought = 0; ///< intel initiatives bought in the WingCommander scenario
    int32_t turns_since_last_seismic_activity = 0; ///< turns since the last seismic activity; +1 every region step
    float ngo_charity_inflation_mod
        = 1.0f; ///< factor on the inflation that charity initiatives add; Billionaire governor x0.2
    bool billionaire_excess_fund_investment
        = false; ///< switch: each step moves the "billionaire_withdraw" initiative discount
    bool soldier_can_enter_no_intel
        = true; ///< soldiers may enter zones without intel; WingCommander scenario clears it
    int32_t railgun_targets = 2147483647; ///< targets left for the railgun ability
    int16_t num_gov_oil_derricks
        = 0; ///< oil derricks in full-intel zones without resident insurgents, recounted each step
    float base_oil_derrick_income = 0.1f; ///< income of one oil derrick; OilControl scenario 0.022
    bool tank_combat_support = false; ///< switch: tank combat support
    bool rebel_hidden_force_visible_intel = false; ///< switch: hidden insurgents become visible with intel
    int16_t oil_derrick_count = 0; ///< oil derricks on the map
    bool tank_oil_bonus = false; ///< MadTanx scenario: tank values follow num_gov_oil_derricks each step
    float soldier_tank_training_oil = 1.0f; ///< tank training factor from oil (1 - 0.2 x derricks under tank_oil_bonus)
    float soldier_move_bonus_oil = 1.0f; ///< soldier movement factor from oil; kept, no rule reads it
    float soldier_tank_strength_oil = 1.0f; ///< tank strength factor from oil (1 + 0.4 x derricks under tank_oil_bonus)
    int32_t num_tunnels_start = 0; ///< tunnels placed at set-up (DarkTunnels scenario 4)
    float rebel_auth_mod = 1.0f; ///< factor on authority lost to insurgent activity (used by the zone step)
    float no_progress_auth_mod = 1.0f; ///< factor on the lack-of-stability authority loss in single-player games
    bool advanced_tunnel_flee
        = false; ///< insurgents may flee through tunnels; set at set-up unless the match is versus
    int32_t scenario_perk_list = 0; ///< scenario perk set (bits) of the launch
    int32_t num_oil_derricks = 0; ///< oil derricks placed at set-up
    bool peace_victory_override = false; ///< the game counts as won by peace (scenario goals)
    float embassy_evacuation_timer = 0.999f; ///< EmbassyEvacuation progress 0..1
    bool embassy_evacuation_1 = false; ///< switch: first evacuation stage running
    bool embassy_evacuation_2 = false; ///< switch: second evacuation stage running
    int32_t scenario_southern_civ_treatment = 0; ///< SouthernTropics scenario: civilian treatment level
    bool scenario_southern_hq_treatment = false; ///< SouthernTropics scenario: treatment at the headquarters
    bool scenario_southern_soldier_ppe = false; ///< SouthernTropics scenario: soldier protective equipment
    bool scenario_southern_garrison_treatment = false; ///< SouthernTropics scenario: treatment in garrisons
    bool scenario_red_control = false; ///< scenario flag: red control
    float scenario_defense_turn_counter_max
        = 60.0f; ///< CovertOps scenario: turns a zone must be defended (copied into every zone)
    bool scenario_defense_explosive = false; ///< scenario flag: explosive defence
    int32_t expert_retrain_timer = 0; ///< OnlyExperts scenario: turns to retrain an expert (55)
    float expert_retrain_cost = 0.0f; ///< OnlyExperts scenario: retraining cost (10)
    bool scenario_strike_had_first_heli = false; ///< strike scenario: first helicopter seen
    int32_t scenario_strike_casualties = 0; ///< strike scenario: casualties
    bool scenario_strike_buildings = false; ///< strike scenario: buildings hit
    bool forts_kill_rebels = false; ///< garrisons kill insurgents
    float budget_multiplier = 1.0f; ///< factor on every payday
    int32_t scenario_player_perk_list = 0; ///< player perk set (bits) of the scenario
    bool has_withdrawn_any_coalition_soldier = false; ///< a coalition soldier has been withdrawn this game
    bool minefield_metaldetectors = false; ///< switch: metal detectors against minefields
    int32_t raid_cooldown_mod = 0; ///< added to the insurgent raid cooldown
    bool oil_coalition_extend = false; ///< switch: oil extends coalition deployment
    bool oil_enabled = false; ///< oil features of the map are on (BlackGold)
    float oil_profits_mod = 1.0f; ///< factor on oil profits
    bool eruption_enabled = false; ///< volcano features on (Eruption map); an active eruption zone counts as
                                   ///< government-controlled with stability 1
    int32_t eruption_start_turn = 0; ///< turn the eruption sequence starts
    float eruption_zone_timer_max = 250.0f; ///< turns an eruption zone stays active
    bool eruption_fire_prox_suit = false; ///< switch: fire-proximity suits
    int32_t eruption_num_zones_active = 0; ///< zones currently erupting
    int32_t eruption_num_zones_total = 0; ///< zones that have erupted
    int32_t eruption_hq_gamble = 0; ///< state of the headquarters gamble decision
    bool eruption_early_warning = false; ///< early-warning system bought
    bool eruption_fast_travel = false; ///< switch: fast travel during eruptions
    bool eruption_decision_override = false; ///< eruption decision override
    int32_t eruption_volcano_last_erupt_turn = 0; ///< turn of the last eruption
    bool billionaire_support_boost = false; ///< switch: Billionaire support boost
    bool billionaire_no_intel_bribe = false; ///< switch: Billionaire bribes without intel
    bool billionaire_corruption_reduce = false; ///< switch: Billionaire corruption reduction
    float temp_bribe_bucket = 0.0f; ///< bribe money waiting to be applied; kept, no rule reads it
    uint32_t bribe_timer = 0; ///< bit-shift countdown of a Billionaire bribe
    int32_t airstrike_count = 0; ///< airstrikes made
    float rebel_strength_mod_bucket = 1.0f; ///< pending factor on insurgent strength
    float max_authority_income = 0.42f; ///< The player will receive a percentage of this value based on Reputation.
    bool control_point_victory = false; ///< won by holding every control point
    bool disable_map_features = false; ///< Disable any default special Region features. e.g. Caves, Dam, Poppy Fields.
    float rebel_graveyard = 0.0f; ///< dead insurgents that still lower the respawn need; drains each step
    float versus_rebel_weapons_training = 1.0f; ///< versus: factor from the opponent insurgent weapons card
    float versus_rebel_defense = 1.0f; ///< versus: factor from the insurgent defence card
    float versus_rebel_propaganda = 1.0f; ///< versus: factor from the insurgent propaganda card
    float versus_rebel_graveyard_speed = 1.0f; ///< versus: factor on the graveyard drain
    float versus_rebel_territory_auth_loss = 1.0f; ///< versus: factor on authority loss for insurgent territory
    float versus_rebel_camp_capability = 0.0f; ///< versus: insurgent camp capability
    bool versus_rebel_camp_reach = false; ///< versus: camps reach further
    int32_t versus_cave_card_max = 0; ///< versus: limit of cave cards
    int32_t versus_ambush_card_max = 0; ///< versus: limit of ambush cards
    int32_t versus_takeover_card_max = 0; ///< versus: limit of takeover cards
    int32_t versus_mine_card_max = 0; ///< versus: limit of mine cards
    int32_t versus_stronghold_card_max = 0; ///< versus: limit of stronghold cards; kept, no rule reads it
    int32_t versus_opium_card_max = 0; ///< versus: limit of opium cards; kept, no rule reads it
    int32_t versus_tunnel_card_max = 0; ///< versus: limit of tunnel cards
    float rebel_max_strength_versus = 0.0f; ///< versus part of the insurgent maximum strength
    float versus_no_rebel_pr_mod = 1.0f; ///< versus: growing bonus while no insurgents exist
    float versus_camp_charge_mod = 0.0f; ///< versus: factor on camp charging
    float rebel_max_strength_coop = 0.0f; ///< co-op part of the insurgent maximum strength
    float rebel_max_strength_coop_mod = 1.0f; ///< factor on the whole insurgent maximum strength
    bool rebels_can_spawn
        = false; ///< after the insurgency started, some zone is neither government-controlled nor holds a soldier
    float coop_fight_progress_mod = 0.0f; ///< average fighting progress of soldiers
    int32_t coop_airstrike_count = 0; ///< co-op: shared airstrike count
    int32_t coop_drone_count = 0; ///< co-op: shared drone count
    int32_t coop_fort_count = 0; ///< co-op: shared garrison count
    bool coop_peace_negotiator = false; ///< switch: co-op peace negotiator
    int32_t total_nat_soldier_remote = 0; ///< national soldiers carrying the remote-specialist attachment
    int32_t total_nat_soldier_rural = 0; ///< national soldiers carrying the rural-specialist attachment
    int32_t total_nat_soldier_urban = 0; ///< national soldiers carrying the urban-specialist attachment
    int32_t total_nat_soldier_tank = 0; ///< national tanks
    int32_t total_int_soldier_remote = 0; ///< coalition soldiers carrying the remote-specialist attachment
    int32_t total_int_soldier_rural = 0; ///< coalition soldiers carrying the rural-specialist attachment
    int32_t total_int_soldier_urban = 0; ///< coalition soldiers carrying the urban-specialist attachment
    int32_t total_int_soldier_tank = 0; ///< coalition tanks
    bool coop_airstrike_commander = false; ///< co-op: this player commands airstrikes
    bool coop_drone_commander = false; ///< co-op: this player commands drones
    bool coop_fort_commander = false; ///< co-op: this player commands garrisons
    bool coop_insurgent_surge = false; ///< co-op insurgent surge running
    int32_t coop_insurgent_surge_count = 0; ///< co-op insurgent surges so far
    float coop_insurgent_surge_timer = 0.0f; ///< co-op surge timer
    int32_t coop_insurgent_surge_turns_active = 0; ///< turns the co-op surge has run
    int32_t coop_insurgent_surge_soldier_disparity = 0; ///< soldier difference that triggers a co-op surge
    int32_t coop_num_turns_insurgency_started = 0; ///< co-op: turns since the insurgency started
    float coop_rebel_auth_mod = 1.0f; ///< multiplayer factor on authority lost to insurgent activity
    float coop_no_progress_auth_mod = 1.0f; ///< multiplayer factor on the lack-of-stability authority loss
    bool coop_rebel_auth = false; ///< co-op: insurgent authority sharing on
    bool coop_progress_auth = false; ///< co-op: progress authority sharing on
    bool coop_unified_tax = false; ///< co-op: unified tax; kept, no rule reads it
    bool coop_train = false; ///< co-op: joint training on
    int32_t coop_train_time = 10; ///< co-op: joint training time in turns
    float coop_train_time_mod = 1.0f; ///< co-op: factor on joint training time
    bool coop_train_other = false; ///< co-op: training for the other player
    int32_t airstrikeChargePool = 0; ///< co-op shared airstrike charges
    int32_t droneChargePool = 0; ///< co-op shared drone charges
    int32_t fortChargePool = 0; ///< co-op shared garrison charges
    int32_t rebelCampChargePool = 0; ///< versus: insurgent camp ability charges
    int32_t rebelAttackMissionChargePool = 0; ///< versus: insurgent attack-mission charges
    bool initialRebelBaseCharge = false; ///< versus: the first insurgent base charge is available
    int32_t rebelSpawnChargePool = 1; ///< versus: insurgent spawn charges
    int32_t rebel_kill_cooldown = 0; ///< turns until insurgents may kill again; -1 per step, not below 0
    bool peace_rejected = false; ///< the peace offer was rejected
    int32_t num_rogue_outposts = 0; ///< rogue outposts on the map; while any exist negotiation points do not grow
    int32_t opium_turns_since_field
        = 0; ///< turns since the last opium field appeared; +1 per step after the insurgency started
    int32_t opium_fields_destroyed = 0; ///< opium fields destroyed
    int32_t opium_fields_destroyed_by_tank = 0; ///< opium fields destroyed by tanks
    int32_t opium_num_fields_discovered = 0; ///< opium fields discovered
    int32_t opium_num_fields = 0; ///< opium fields on the map
    bool opium_compensation = false; ///< switch: farmers are compensated (longer wait before a zone grows opium again)
    bool opium_start
        = false; ///< switch: opium policy started (stable zones and recently government zones grow no opium)
    bool opium_enabled = false; ///< opium fields appear (OpiumTrail)
    float opium_total_production = 0.0f; ///< sum over zones of opium_production squared
    float opium_rebel_combat_mod = 1.0f; ///< 1 + 0.1 x opium_total_production
    float opium_field_spawn_delay_mod = 1.0f; ///< factor on the delay between opium fields
    float opium_field_growth_mod = 1.0f; ///< factor on opium field growth
    int32_t opium_compensation_cost_mod = 2; ///< cost factor of compensation
    float opium_neighbor_hostility_bonus = 0.0f; ///< hostility added next to opium fields
    int32_t lip_num_needing_convoy = 0; ///< infrastructure projects that need a convoy, recounted each step
    int32_t lip_turns_since_last_repaired = 0; ///< turns since an infrastructure project was repaired; +1 per step
    bool lip_started = false; ///< switch: infrastructure project started
    bool dam_is_breaking = false; ///< the dam is breaking
    bool dam_introduced = false; ///< the dam was introduced
    float dam_damage_rebel_total = 0.0f; ///< dam damage by insurgents
    float dam_damage_decay_total = 0.0f; ///< dam damage by decay
    int32_t convoy_truck_destroyed_window = 0; ///< turns left in the truck-loss window; -1 per step, not below 0
    float convoy_supplies_missing_mod = 0.0f; ///< share of convoy supplies missing
    bool convoy_skimming_supplies = false; ///< supplies are being skimmed
    bool convoy_armored = false; ///< switch: armoured convoys
    bool convoy_additional_supplies = false; ///< switch: extra convoy supplies
    int32_t convoy_num_trucks_destroyed_recently = 0; ///< trucks lost recently
    int32_t convoy_num_trucks_destroyed_total = 0; ///< trucks lost in all
    int32_t convoy_turns_since_last_decision
        = 0; ///< turns since the last convoy decision; +1 per step while lip_started
    int32_t convoy_turns_since_last_deployment = 0; ///< turns since the last convoy; +1 per step
    int32_t convoy_base_num_trucks = 4; ///< trucks in a convoy
    bool convoy_force_stop = false; ///< convoys are stopped
    float convoy_damage_mod = 1.0f; ///< factor on damage to convoys
    int32_t convoy_num_trucks_mod = 0; ///< added to the trucks of a convoy
    int32_t convoy_num_arrived = 0; ///< convoys arrived
    int32_t convoy_delay_count = 0; ///< turns of convoy delay left; -1 per step, not below 0
    float convoy_rural_speed_perc = 1.0f; ///< convoy speed factor in rural zones
    float convoy_remote_speed_perc = 1.0f; ///< convoy speed factor in remote zones
    float convoy_urban_speed_perc = 1.0f; ///< convoy speed factor in urban zones
    float convoy_truck_construction_value = 0.013f; ///< construction value one truck delivers
    static constexpr int32_t convoy_base_delay = 40; ///< constant 40: turns between convoys
    static constexpr int32_t convoy_damage_window_max = 35; ///< constant 35: length of the truck-loss window
    korvun::engine::DynBitSet
        cost_minor_increase_techs; ///< initiatives whose cost rises only slightly (bit set by initiative)
    int32_t cave_limit = 5; ///< How many Insurgents a Cave can contain.
    int32_t num_caves_start
        = 0; ///< Number of Caves in the Region. Insurgents will occupy Caves, before fleeing from a Zone.
    int32_t num_forts_start = 0; ///< Number of Garrisons in the Region. Provides combat support to nearby Soldiers. Can
                                 ///< be destroyed by Insurgents.
    int32_t num_tank_depos
        = 0; ///< Number of Tank Depots in the Region. Grants a Tank Attachment when captured by a Soldier.
    int32_t num_specialist_depos = 0; ///< Number of Specialist Depots in the Region.
    int32_t num_vips_start = 0; ///< Number of Embassies in the Region. Game will be lost if destroyed by Insurgents.
                                ///< Blocks HQ placement in this zone.
    int32_t initial_rebel_zones = 0; ///< Number of Zones controlled by Insurgents at the start of the game.
    int32_t initial_gov_zones = 0; ///< Number of Stable Zones at the start of the game.
    int32_t coalition_deployment_time = 210; ///< Turns until a Coalition Soldier withdraw decision.
    int32_t warlord_deployment_time = 200; ///< Turns until a National Soldier restless decision. (Warlord only).
    int32_t drones_additional_zones = 0; ///< Additional Zones a Drone can scan.
    int32_t max_flee_destinations = 1; ///< How many Zones Insurgents can retreat into. 0 = default of 1 Zone.
    float unit_move_multiplier = 1.0f; ///< Multiplies travel time of Soldiers.
    float fort_hq_max_health = 1.0f; ///< Increase the maximum health of Government Structures.
    float dollar_softcap = 0.0f; ///< Operation will lose funds over this amount. 0 = system disabled.
    float intel_change_mod = 1.0f; ///< Change the speed of Intel.
    float rebel_zone_support_amount
        = 0.0f; ///< The strength of support Insurgents provide to other Insurgents in combat. 0 = system disabled.
    bool extra_priorities
        = false; ///< switch: Enable Roads and Security as local concerns. Always enabled in Mega Brutal.
    bool lock_air_initiatives = false; ///< air initiatives locked
    bool lock_security_initiatives = false; ///< security initiatives locked
    bool rebel_city_control_penalty
        = false; ///< switch: Suffer ongoing loss to reputation when insurgents control cities or towns.
    bool coalition_prevent_move_gov_control
        = false; ///< switch: Coalition soldiers unable to move into or through stable zones.
    bool coalition_prevent_move_rebel_control
        = false; ///< switch: Coalition soldiers unable to move into or through insurgent controlled zones.
    bool random_hq_placement = false; ///< HQ placed automatically at the start of the game.
    bool forts_explode_on_death
        = false; ///< switch: When destroyed, garrisons kill all insurgents in the neighbouring zones.
    bool tanks_ignore_terrain = false; ///< Tanks can access and fight in all terrains.
    bool instant_rebel_base_discovery = false; ///< switch: Reveal insurgent camps immediately in zones with full intel.
    bool allow_funds_overdraft = false; ///< switch: Allows Operation to go into debt at the expense of Reputation.
    bool rebel_bonus_on_cap = false; ///< switch: Insurgents increase in numbers as they gain control of zones.
    bool rebel_lethal = false; ///< switch: Insurgents can kill national soldiers, requiring more to be trained.
    bool rebel_hidden = false; ///< switch: Insurgent activity is hidden.
    bool unit_int_to_nat = false; ///< switch: Stops National Soldiers taking longer to train if no Coalition Soldiers
                                  ///< are present in the Region.
    bool unit_limited_movement = false; ///< switch: Soldiers can only move into and adjacent to zones that include
                                        ///< soldiers or government structures.
    bool unit_slow_deploy
        = false; ///< switch: Units walk from the HQ when deployed. Always enabled in Brutal and Mega Brutal.
    bool caves_give_rebel_strength = false; ///< switch: Insurgent strength increases in zones with a cave.
    bool region_has_lip = false; ///< the region has an infrastructure project site (AzureDam)
    bool disable_peace = false; ///< switch: Disable Peace Progress and Negotiations.
    bool invincible_fort_hq = false; ///< switch: Government structures are indestructible.
    bool disable_corruption = false; ///< switch: Disable Corruption and Corruption Risk.
    bool disable_inflation = false; ///< switch: Inflation will be permanently set to 0.
    bool disable_rebel_retake_authloss = false; ///< switch: No additional reputation loss when insurgents retake zones.
    bool coalition_no_extend
        = false; ///< switch: Coalition soldier deployment time increased significantly, but cannot be extended.
    bool rebels_flee_across_water = false; ///< switch: Insurgents able to retreat across rivers.
    bool rebels_can_attack_across_water = false; ///< switch: Insurgents able to attack across rivers.
    bool rebel_flee_kill
        = false; ///< switch: Fleeing insurgents take 1 casualty for every soldier and garrison assisting in the fight.
    int32_t tank_arrival_casualties = 0; ///< Number of Insurgents Tanks destroy when entering a zone.
    bool disable_exhaustion = false; ///< campaign: advisors cause no exhaustion
    int32_t coalition_win_deployment_bonus = 0; ///< After winning battles, add this to the number of turns until a
                                                ///< Coalition Soldier withdraw decision. 0 = system disabled.
    int32_t expert_additional_zones = 0; ///< Number of additional Zones that Experts develop.
    int32_t rebel_unmet_concern_spawn = 0; ///< How many Insurgents appear when significant concerns are unmet for an
                                           ///< extended period of time. 0 = system disabled.
    float expert_travel_boost = 0.0f; ///< Modifies Soldier time travel through Zones adjacent to an Expert.
    int32_t pre_evolve_civ_initiatives = 0; ///< civilian initiatives granted at start (DesolateFields 6)
    int32_t soldier_travel_base_increase = 0; ///< Add to the travel time of Soldiers.
    int32_t enter_no_intel_rebel_spawn = 0; ///< How many Insurgents appear when Soldiers go into no-Intel Zones for the
                                            ///< first time. 0 = system disabled.
    int32_t stabilise_rebel_spawn_num
        = 0; ///< Number of Insurgents that appear in Zones when initially Stabilised. 0 = system disabled.
    float intel_decay_mod = 1.0f; ///< Increase the rate that Intel decreases in Zones.
    bool lose_intel_rebel_adjacent
        = false; ///< switch: Lose intel around Insurgent-controlled Zones and local intel decays faster.
    bool campaign_extra_life = false; ///< campaign: one extra life
    bool soldiers_traverse_water = false; ///< switch: Soldiers able to move across rivers.
    bool all_units_traverse_water = false; ///< all units cross water (drought on)
    bool strong_int_to_nat_support
        = false; ///< coalition soldiers support national ones strongly; kept, no rule reads it
    bool instant_soldier_travel = false; ///< switch: Soldiers instantly travel across Region.
    bool no_int_withdraw = false; ///< switch: Coalition soldiers never withdraw.
    bool no_rebel_flee = false; ///< switch: Insurgents have significantly increased strength and will not retreat.
    bool rebel_forts_attack_focus
        = false; ///< switch: If insurgents are adjacent to a garrison, they can only attack the garrison.
    bool no_remote_forts = false; ///< switch: Garrisons cannot be built in remote zones.
    bool has_hinterland_convoys = false; ///< convoys use hinterland routes
    bool int_to_nat_on_withdraw = false; ///< switch: Coalition soldiers leave a national unit when they are withdrawn.
    bool extend_int_with_money
        = false; ///< switch: Coalition unit deployment time is extended with funds instead of reputation.
    bool start_with_full_intel = false; ///< Start with full intel.
    bool soldiers_support_over_water = false; ///< switch: Soldiers can support across rivers.
    bool rebel_bases_become_forts = false; ///< switch: Insurgent camps become garrisons when destroyed.
    bool no_stability_auth_loss = false; ///< switch: no lack-of-stability authority loss
    bool rebels_target_hq_and_vip
        = false; ///< switch: Insurgents launch targeted attacks on priority structures when in neighbouring zones.
    bool rebels_spread_on_airstrike = false; ///< insurgents spread when struck from the air; kept, no rule reads it
    bool no_zone_priorities = false; ///< switch: Disable Local Concerns.
    bool soldier_intel_on_neighbours = false; ///< switch: Soldiers scout intel in neighbouring zones.
    bool soldiers_support_while_fighting = false; ///< switch: Soldiers can support while fighting.
    bool penalise_soldier_retreat = false; ///< switch: Insurgents increase in number when soldiers retreat from combat.
    float int_soldier_support_nat_mod
        = 1.0f; ///< The strength of Support Coalition Soldiers provide to National Soldiers.
    float max_rebels_flee_airstrike
        = 0.0f; ///< Increase the number of Insurgents that flee a Zone after an Airstrike. 0 = system disabled.
    float rebel_strength_mod = 1.0f; ///< Modifies Insurgent Combat Strength.
    int32_t num_caves_start_urban = 0; ///< Number of Urban Zones with Caves in the Region.
    float ngo_charity_corruption_mod = 1.0f; ///< Change Corruption Risk when charities complete Initiatives.
    float soldier_strength_mod = 1.0f; ///< Increases the strength of all Soldiers.
    float int_withdraw_cost_mod = 1.0f; ///< Modify Reputation required to extend a Coalition Soldiers tour.
    float rebel_base_airstrike_damage = 1.0f; ///< Increases damage Airstrikes deal to Insurgent Camps.
    float zone_stability_security_bonus = 0.0f; ///< Multiply Security Level when a Zone becomes Stable.
    int32_t budget_deadline = 0; ///< Stops income after specified number of turns. 0 = system disabled.
    float random_budget_variance
        = 0.0f; ///< Makes income more inconsistent. Higher value = Greater income variance. 0 = system disabled.
    bool lock_garrison_initiatives = false; ///< garrison initiatives locked
    bool edu_removes_corruption = false; ///< education initiatives remove corruption
    int32_t golden_age_turns
        = 0; ///< Budget increased by 50% for specified number of turns, then reduced to 25%. 0 = system disabled.
    int32_t camp_destruction_rep_bonus
        = 0; ///< Reputation received when Insurgent Camps are destroyed. 0 = system disabled.
    int32_t camp_destruction_dollar_bonus
        = 0; ///< Funds received when Insurgent Camps are destroyed. 0 = system disabled.
    float stability_tax_mod = 1.0f; ///< Changes income gained from Stable Zones.
    int32_t preevolve_ac_teams = 0; ///< anti-corruption teams granted at start
    int32_t urban_stabilised_dollar_bonus = 0; ///< money when an urban zone stabilises
    bool no_rebel_flee_into_stable = false; ///< switch: Insurgents cannot flee into stable zones.
    bool enable_rebel_graveyard = false; ///< switch: Defeating insurgents slows future insurgent recruitment speed.
    float rebel_graveyard_speed_multi = 1.0f; ///< factor on the graveyard drain (x0.1 per step)
    float arcade_no_rebel_pr_mod = 1.0f; ///< arcade: growing bonus while no insurgents exist
    bool expert_corruption_build = false; ///< switch: experts build against corruption
    bool expert_fast_move = false; ///< switch: experts move fast
    bool expert_compounds = false; ///< switch: expert compounds
    bool expert_fast_build = false; ///< switch: experts build fast
    bool expert_killed = false; ///< an expert was killed
    int32_t expert_killed_turn_delay = 0; ///< turns of delay after an expert was killed
    int32_t expert_build_cost = 1; ///< Cost per Initiative that Experts roll out.
    int32_t hoarding_decision_fire_count = 0; ///< times the hoarding decision fired
    float negative_currency_count = 0.0f; ///< debt pressure counter 0..100
    static constexpr int32_t quartermaster_extra_forts
        = 1; ///< constant 1: extra garrisons from the Quartermaster advisor
    bool has_airstrike = false; ///< switch: airstrike ability available
    bool fort_passive = false; ///< switch: garrison ability passive
    bool drone_passive = false; ///< switch: drone ability passive
    bool devaidbuilder_passive = false; ///< aid builder ability passive
    std::string opname = "Hopeful Dawn"; ///< The default Operation Name in your Scenario.
    float rebel_support = 1.0f; ///< insurgent support factor; kept, no rule reads it
    int32_t difficulty = Difficulty::Normal; ///< difficulty of the launch (`Difficulty`)
    float generic_difficulty_prob_mod = 1.0f; ///< probability factor used by decisions
    float starting_rebel_mod = 1.0f; ///< Increases the threat from the Insurgency.
    float chance_of_flee_failure = 0.2f; ///< Increases the chance that Insurgents will take casualties when fleeing.
    bool easy_flee = false; ///< insurgents flee easily (Casual, Normal)
    float chance_of_air_strike_kill = 1.5f; ///< airstrike kill factor
    float second_chance_auth_perc = 1.0f; ///< reputation share given back on a second chance
    float long_term_auth_loss_from_reb_control = 0.0f; ///< Multiply the Reputation lost due to Insurgent Zone Control.
    float priority_difficulty_mod = 1.0f; ///< Increases impact of local Concerns on local Support Levels.
    float global_priority_modifier = 1.0f; ///< factor on all zone priorities; LocalLiaison x0.5
    int32_t mission_start_cooldown = 0; ///< turns before insurgent missions start
    float auth_loss_corruption_mod
        = 0.0f; ///< Impact of Corruption on Reputation loss. Higher value = decreased Reputation loss.
    float corruption_impact_mod = 1.0f; ///< Increases impact of Corruption on overall Support Levels.
    float rebel_attack_target_intelligence_mod = 1.0f; ///< Increases importance of attack priorities to Insurgents.
    float int_resentment_cooldown_mod = 0.0f; ///< factor on the cooldown of resentment against coalition soldiers
    bool smarter_rebel_spawning = false; ///< insurgents spawn in better places (Asadabad, AzureDam)
    float gov_perception = 0.0f; ///< Changes how easily the Neutral population turn into Supporters in this Zone.
    float gov_perception_max = 0.0f; ///< Changes Neutral population into Supporters.
    float visual_pro_gov = 0.0f; ///< pro-government perception shown
    float pr_mod = 0.55f; ///< public-relations factor 0.55
    float total_pr_mod = 1.25f; ///< public-relations total factor 1.25
    bool universal_justice = false; ///< switch: universal justice
    float starting_security_mod = 0.0f; ///< added to the security of zones at start
    float global_security_level_bonus = 0.0f; ///< Modify Security Level for all zones.
    float hostiles_impact_on_gov_support = 0.0f; ///< how strongly hostile people lower government support
    float pr_dificulty_average_unit = 0.0f; ///< weight of total_pr_mod in modified_pr_mod (Casual 2, Normal 1)
    float rural_civilian_terrain_mod = 1.0f; ///< civilian effect factor in rural zones; Farmer +0.1
    float urban_civilian_terrain_mod = 1.0f; ///< civilian effect factor in urban zones; TownPlanner +0.1
    float remote_civilian_terrain_mod = 1.0f; ///< civilian effect factor in remote zones; VillageElder +0.1
    float corruption = 0; ///< corruption level 0..corruption_max (default: random 0..0.04, drawn at construction)
    float corruption_max
        = 0; ///< Amount of Corruption Risk the Operation begins with. (default: random 0..0.04, drawn at construction)
    float corruption_possible_limit
        = 1.2f; ///< highest corruption ceiling initiatives may cause (1.2); kept, no rule reads it
    bool corr_team_need_help = false; ///< anti-corruption teams are outnumbered
    float corrupt_manage_mod
        = 0.0f; ///< strength of anti-corruption teams (Casual +0.7, Normal +0.3, InvestigativeReporter +0.15)
    bool temp_corruption_crackdown = false; ///< switch: one-off crackdown, corruption x0.3 next step
    bool rebel_removal = false; ///< switch: next step halves the insurgents of every zone
    float corruption_growth_difficulty_mod = 1.0f; ///< Speed at which Corruption rises to Corruption Risk.
    float authFloor
        = 0.0f; ///< share of starting authority below which the lack-of-stability loss fades (single player)
    float corruption_increase_mod = 1.1f; ///< Multiplies Corruption Risk gained from all Initiatives.
    float corruption_change_perc = 0.0f; ///< Increase total Corruption by a percentage.
    float corruption_reduction_perc = 0.0f; ///< Modifies Anti-Corruption teams effectiveness.
    float num_anti_corrupt_team = 0.0f; ///< Number of Anti-Corruption Teams.
    float initiatives_money_spend = 0.0f; ///< money spent on initiatives
    float initiatives_money_spend_no_inflation = 0.0f; ///< money the same initiatives would have cost without inflation
    float corruption_impact_hostile_perception_max
        = 0.0f; ///< corruption effect on hostile perception, maximum; kept, no rule reads it
    float corruption_impact_hostile_perception
        = 0.0f; ///< corruption effect on hostile perception; kept, no rule reads it
    float corruption_impact_gov_perception
        = 0.0f; ///< corruption^2 x corruption_impact_mod, lowers government perception
    int32_t starting_intel_zones = 6; ///< Number of Zones at the start of the game with Full Intel.
    float intel = 0.0f; ///< average adjusted intel of the zones
    float civilian_intel_max = 1.1f; ///< intel civilians can reach
    float soldier_intel_max = 1.5f; ///< intel soldiers can reach
    float drone_intel_max = 1.0f; ///< intel drones can reach
    float new_intel_bonus = 1.0f; ///< intel bonus points; intel_bonus_mod = (1 + this / zones)^3
    float intel_bonus_mod = 0.0f; ///< (1 + new_intel_bonus / num_zones)^3
    bool gov_intel_bonus = false; ///< switch: government intel bonus
    bool soldier_intel_zone = false; ///< switch: soldiers give intel in their zone
    bool soldier_culture_understand = false; ///< switch: soldiers understand local culture
    bool soldier_intel_neighbour = false; ///< soldiers give intel to neighbours; kept, no rule reads it
    bool drone_length_increase = false; ///< switch: drones last longer
    bool permanent_drone = false; ///< drones stay (FlyingFortress scenario)
    int32_t soldier_retreat_count = 0; ///< soldier retreats
    int32_t total_rebel_flee_count = 0; ///< insurgent flights
    int32_t total_rebel_destroyed_count = 0; ///< insurgent units destroyed
    int32_t num_combat_bubble_spawned = 0; ///< combat bubbles shown; kept, no rule reads it
    float hostile_perception = 0.0f; ///< Changes how easily the Neutral population turn into Hostiles in this Zone.
    float hostile_perception_max = 0.0f; ///< Changes Neutral population into Hostile population.
    float visual_rebel_support = 0.0f; ///< insurgent support shown
    int32_t auto_spawn_rebels = 0; ///< insurgents waiting to be spawned automatically
    int32_t total_autospawn_count = 0; ///< insurgents spawned automatically so far
    int32_t rebels_needed = 0; ///< insurgents the region still needs to reach its maximum strength
    float rebel_reduce_amount
        = 0.0f; ///< insurgent reduction per zone (starting strength / zones x rebel_reduce_amount_mod)
    float rebel_reduce_amount_mod = 1.5f; ///< factor of rebel_reduce_amount
    int32_t max_rebel_in_zone = 0; ///< insurgents per zone at most (half the starting strength)
    int32_t starting_rebel_max = 0; ///< insurgent strength at start
    float rebel_max_strength_opium = 0.0f; ///< opium part of the insurgent maximum strength
    float rebel_max_strength_foreign = 0.0f; ///< foreign part of the insurgent maximum strength; grows each step
    float rebel_max_strength_local = 0.0f; ///< local part of the insurgent maximum strength
    float rebel_max_strength_gov_sup = 0.0f; ///< government-support part of the insurgent maximum strength
    float rebel_funds = 0.0f; ///< insurgent funds; kept, no rule reads it
    float total_rebel_income = 0.0f; ///< insurgent income; kept, no rule reads it
    float rebel_funds_outside_support = 1500.0f; ///< insurgent outside funding; kept, no rule reads it
    float new_rebel_cost = 1800.0f; ///< cost of one insurgent; kept, no rule reads it
    float build_points = 1.0f; ///< build points for zone projects
    float build_points_corruption_mod = 1.0f; ///< corruption factor on build points; kept, no rule reads it
    bool soldier_build_ability_active = false; ///< switch: soldiers can build
    bool soldier_advanced_build_active = false; ///< switch: soldiers build advanced projects
    bool soldier_prevent1 = false; ///< soldier prevention stage 1; kept, no rule reads it
    bool soldier_prevent2 = false; ///< soldier prevention stage 2; kept, no rule reads it
    int32_t total_soldiers = 0; ///< soldiers on the map
    int32_t total_int_soldiers = 0; ///< coalition soldiers
    int32_t total_nat_soldiers = 0; ///< national soldiers
    int32_t reenforcements_available_turn = 2147483647; ///< turn reinforcements become available (never by default)
    int32_t troop_surge_turn
        = 2147483647; ///< turn a troop surge ends (never by default); a decision sets it to the current turn + 144
    bool insurgency_started = false; ///< the insurgency has begun
    bool uprising_started = false; ///< an uprising has begun; kept, no rule reads it
    bool taliban_open_to_peace = false; ///< insurgent leaders are open to peace
    int32_t uprising_cancelled_count = 0; ///< uprisings cancelled; kept, no rule reads it
    int32_t training_succeed_count = 0; ///< successful trainings
    int32_t rebels_trained_count = 0; ///< insurgents trained
    int32_t rebel_surrounded_count = 0; ///< insurgents surrounded; kept, no rule reads it
    bool taliban_contact_team = false; ///< contact team with insurgent leaders exists; kept, no rule reads it
    bool taliban_negotiation_started = false; ///< peace negotiation has begun
    bool peace_talk_fail = false; ///< peace talks failed; kept, no rule reads it
    bool unofficial_contact = false; ///< unofficial contact made
    bool peace_deal_negotiated = false; ///< a peace deal was negotiated; kept, no rule reads it
    float new_negotiation_speed = 0.0f; ///< negotiation speed of this step
    float deal_compromise_total = 1.0f; ///< sum of compromise values (start 1)
    float deal_compromise_count = 1.0f; ///< number of compromises (start 1)
    float negotiation_progress = 0.0f; ///< negotiation points gained per step
    float total_negotiation_points = 0.0f; ///< negotiation points, 0..required_negotiation_points
    float temp_negotiation_points = 0.0f; ///< temporary negotiation points
    float temp_negotiation_mod = 0.0f; ///< temporary negotiation modifier, decays each step
    float temp_negotiation_mod_export = 0.0f; ///< clamped temporary modifier of the last step
    bool taliban_walk_out = false; ///< insurgent leaders walked out of talks
    int32_t taliban_walk_out_count = 0; ///< walk-outs; kept, no rule reads it
    float required_negotiation_points = 100.0f; ///< points needed for peace
    float negotiation_peace_perc = 0.0f; ///< peace progress 0..1 (at most 0.99 before victory)
    float positive_negotiation_mult = 1.0f; ///< Increase impact of Stable Zones on negotiation speed.
    int32_t airstrike_collateral_apology = 0; ///< apologies for airstrike collateral damage
    float acceptable_collateral_chance = 0.5f; ///< chance collateral damage is accepted
    int32_t airstrike_collateral_hit_total = 0; ///< airstrike collateral hits
    float negotiation_round_number = 6.0f; ///< negotiation rounds in all (6)
    int32_t negotiation_rounds_complete = 0; ///< negotiation rounds finished
    bool peace_round_underway = false; ///< a negotiation round is running
    float negotiation_modifier = 1.0f; ///< Change negotiation speed.
    float peace_deal_succeed_perc = 0.0f; ///< chance a peace deal succeeds (min(1, negotiation_progress))
    float rebel_victory_belief_perc = 0.0f; ///< insurgent belief in victory; kept, no rule reads it
    float rebel_belief_start_bonus = 150.0f; ///< insurgent belief bonus at start (150); kept, no rule reads it
    bool cheat_peace = false; ///< debug: peace on
    float contact_timer
        = 350.0f; ///< turns until insurgent leaders can be contacted; counts down after the insurgency started
    float taliban_contact_delay = 0.0f; ///< delay before contact; -1 per step while positive
    float gov_belief_deal = 0.0f; ///< government belief in a deal; kept, no rule reads it
    float rebel_belief_deal = 0.0f; ///< insurgent belief in a deal; kept, no rule reads it
    float civilian_casualties = 0.0f; ///< civilian casualties
    float taliban_casualties = 0.0f; ///< insurgent casualties
    float nat_soldier_casualties = 0.0f; ///< national soldier casualties
    float int_soldier_casualties = 0.0f; ///< coalition soldier casualties
    bool military_withdrawal_triggered = false; ///< military withdrawal triggered; kept, no rule reads it
    int32_t global_withdraw_extended_count = 0; ///< times the withdrawal was extended
    float rebel_victory_belief_calc = 0.0f; ///< insurgent victory belief raw value; kept, no rule reads it
    korvun::engine::MovingAverage rebel_victory_belief_calc_average {
        25
    }; ///< moving average of 25 turns of the value above; kept, no rule reads it
    float r_belief_zone_control = 0.0f; ///< insurgent belief from zone control; kept, no rule reads it
    float max_rebel_territory = 0.0f; ///< largest insurgent territory (zones in one cluster), this step
    korvun::engine::MovingAverage r_belief_zone_control_average { 25 }; ///< moving average (25); kept, no rule reads it
    float r_belief_rebel_num = 0.0f; ///< insurgent belief from numbers; kept, no rule reads it
    korvun::engine::MovingAverage r_belief_rebel_num_average { 25 }; ///< moving average (25); kept, no rule reads it
    float rebel_battle_belief_mod = 1.0f; ///< insurgent battle belief factor
    float gov_victory_belief_calc = 0.0f; ///< government victory belief raw value; kept, no rule reads it
    korvun::engine::MovingAverage gov_victory_belief_calc_average {
        25
    }; ///< moving average (25); kept, no rule reads it
    float gov_belief_zone_control = 0.0f; ///< government belief from zone control; kept, no rule reads it
    korvun::engine::MovingAverage gov_belief_zone_control_average {
        25
    }; ///< moving average (25); kept, no rule reads it
    float gov_belief_soldier_num = 0.0f; ///< government belief from soldier numbers; kept, no rule reads it
    korvun::engine::MovingAverage gov_belief_soldier_num_average {
        25
    }; ///< moving average (25); kept, no rule reads it
    float gov_battle_belief_mod = 1.0f; ///< government battle belief factor
    float global_economy_max = 0.0f; ///< economy maximum; kept, no rule reads it
    float global_economy = 0.0f; ///< economy level; kept, no rule reads it
    int32_t police_funding = 0; ///< police funding; kept, no rule reads it
    int32_t army_funding = 0; ///< army funding; kept, no rule reads it
    int32_t focus_max = 1; ///< focus maximum (1); kept, no rule reads it
    int32_t economy_focus_max = 1; ///< economy focus maximum (1); kept, no rule reads it
    int32_t economy_focus_count = 0; ///< economy focus count; kept, no rule reads it
    float rebel_to_support_ratio = 0.0f; ///< insurgents per supporter; kept, no rule reads it
    float too_many_rebel_count = 0.0f; ///< counter: too many insurgents; kept, no rule reads it
    float not_enough_rebel_count = 0.0f; ///< counter: too few insurgents; kept, no rule reads it
    float rebel_service_state = 0.0f; ///< insurgent service state; kept, no rule reads it
    float global_max_governance = 0.0f; ///< governance maximum; kept, no rule reads it
    float global_governance = 0.0f; ///< governance level; kept, no rule reads it
    float soldier_cost = 1.0f; ///< factor on soldier cost (1); kept, no rule reads it
    float global_edumed_max = 0.0f; ///< education and health maximum; kept, no rule reads it
    float global_edumed = 0.0f; ///< education and health level; kept, no rule reads it
    int32_t edumed_focus_max = 1; ///< education and health focus maximum (1); kept, no rule reads it
    int32_t edumed_focus_count = 0; ///< education and health focus count; kept, no rule reads it
    int32_t num_zone_gov_control = 0; ///< government-controlled zones this step (an erupting zone counts as one more)
    int32_t starting_population = 0; ///< population of the region at set-up
    int32_t rebel_total_zones = 0; ///< zones with insurgents and no soldier
    int32_t num_zone_rebel_control = 0; ///< insurgent-controlled zones
    int32_t num_zone_rebels_contesting = 0; ///< zones with insurgents that insurgents do not control
    float population_in_rebel_zone = 0.0f; ///< population of insurgent-controlled zones
    float population_in_rebel_contested_zone = 0.0f; ///< population of contested zones
    float num_zone_rebel_territory_adjacent
        = 0.0f; ///< zones without insurgents, soldiers or garrisons next to insurgent territory
    float num_zone_rebel_territory_adjacent_population = 0.0f; ///< their population
    int32_t num_zones = 0; ///< zones of the map
    int32_t narrative_chain_timer = 0; ///< timer of narrative chains; kept, no rule reads it
    int32_t diplomacy_timer = 30; ///< diplomacy countdown; -1 per step above Casual
    int32_t diplomacy_timer_increase
        = 30; ///< added to the diplomacy timer when it restarts (30); kept, no rule reads it
    float diplomacy_points = 0.0f; ///< diplomacy points; +0.01 per step with a diplomacy team
    bool diplomacy_team = false; ///< switch: diplomacy team hired
    int32_t election_disrupt_count = 0; ///< election disruptions
    int32_t election_count_down = -1; ///< turns to the election; -1 = none; counts down while above 1
    float election_secure_zone = 0.0f; ///< sum of security of zones safe for the election (from 24 turns before it)
    float election_secure_zone_population = 0.0f; ///< the same weighted by zone population
    int32_t secure_gov_supporter_pop = 0; ///< government supporters in safe zones, weighted by security
    int32_t previous_secure_gov_supporter_pop = 0; ///< previous value of the above; kept, no rule reads it
    int32_t num_rebel_base = 0; ///< insurgent bases on the map
    int32_t num_rebel_base_ever = 0; ///< insurgent bases ever built
    float max_num_rebel_base = 1.0f; ///< Number of Insurgent Camps in the Region. Allows Insurgents to spawn nearby.
                                     ///< Can be destroyed by Soldiers or Airstrikes.
    int32_t rebel_base_starting_spawn = 0; ///< insurgents a new base spawns
    int32_t unused_base_bonus = 0; ///< bonus for insurgent bases not yet spent
    bool rebel_raid = false; ///< switch: Allows Insurgents to attack from further away than normal. Reduces rate of
                             ///< regular attacks.
    int32_t rebel_raid_max_steps = 2; ///< Number of zones Insurgents can move across during a long-range attack.
    float total_army = 0.0f; ///< national army size; kept, no rule reads it
    float army_limit = 0.0f; ///< national army limit; kept, no rule reads it
    float army_training_timer = 0.0f; ///< army training timer; kept, no rule reads it
    bool army_training_mission = false; ///< army training mission running; kept, no rule reads it
    float army_training_size = 0.0f; ///< army training size; kept, no rule reads it
    int32_t num_forts = 0; ///< garrisons on the map
    int32_t potential_num_forts = 0; ///< garrisons that may still be built
    bool peace_complete = false; ///< peace was concluded
    int32_t peace_talks_start_date = 0; ///< turn peace talks began
    int32_t peace_completed_date = 0; ///< turn peace was concluded
    int32_t min_post_peace_rep = 2; ///< lowest reputation after peace
    std::vector<int32_t> total_gov_supporters_by_zone_type
        = std::vector<int32_t>(3, 0); ///< government supporters per core zone type (3 entries: Rural, Urban, Remote)
    std::vector<int32_t> total_hostile_supporters_by_zone_type
        = std::vector<int32_t>(3, 0); ///< hostile supporters per core zone type (3 entries)
    int32_t gov_supporter = 0; ///< government supporters of all zones
    int32_t neutral_supporter = 0; ///< neutral people of all zones
    int32_t hostile_supporter = 0; ///< hostile supporters of all zones
    int32_t rebel_rebel = 0; ///< insurgents resident in zones
    int32_t rebel_rebel_traveling = 0; ///< insurgents travelling between zones
    int32_t rebel_rebel_hiding = 0; ///< insurgents hiding in zones
    int32_t total_rebels_killed = 0; ///< insurgents killed
    int32_t dead_population = 0; ///< dead people of all zones
    float hostile_supporter_perc = 0.0f; ///< hostile share of the living population
    float gov_supporter_perc = 0.0f; ///< government share of the living population
    float average_zone_gov_supporter_perc = 0.0f; ///< mean government support share of the zones
    float total_rebels_spawned = 0.0f; ///< insurgents spawned
    float total_reb_control_respawn_count = 0.0f; ///< insurgents respawned in insurgent zones
    float max_rebels_reduced_count = 0.0f; ///< insurgents despawned
    float total_rebels_potential = 0.0f; ///< insurgent maximum strength minus existing insurgents
    float total_rebels_converted = 0.0f; ///< insurgents converted; kept, no rule reads it
    bool kill_player = false; ///< switch: Insurgents attack more frequently and from longer distances. Always enabled
                              ///< in Mega Brutal.
    float attack_mission_chance = 0.15f; ///< chance of an insurgent attack mission
    int32_t attack_mission_cooldown = 11; ///< Minimum turns between Insurgent attacks.
    float int_soldier_pop_opinion_mod = 0.0f; ///< coalition soldier effect on opinion; kept, no rule reads it
    float income = 0.0f; ///< income; kept, no rule reads it
    float costs = 0.0f; ///< costs; kept, no rule reads it
    float net_income = 0.0f; ///< net income; kept, no rule reads it
    float money_boost = 0.0f; ///< money boost; kept, no rule reads it
    float gov_income_pot = 0.0f; ///< government income pot; kept, no rule reads it
    float pot_turn_increase = 0.0f; ///< amount added to the money pot this step
    float base_pot_turn_increase = 0.08f; ///< Minimum income Operation receives per turn.
    int32_t income_turn_count = 12; ///< turns per income cycle (12); kept, no rule reads it
    float total_income_pot_awarded = 10.0f; ///< income pot awarded (10); kept, no rule reads it
    float income_time_reduction = 0.0f; ///< income time reduction; kept, no rule reads it
    float tech_income = 0.0f; ///< income from initiatives; kept, no rule reads it
    float civilian_tech_time_discount = 0.0f; ///< time discount of civilian initiatives
    float civilian_tech_time_discount_num_change
        = 0.0f; ///< Modifies the cost of all Civilian Initiatives by a set amount
    float military_tech_time_discount = 0.0f; ///< time discount of military initiatives
    bool ngo_approached = false; ///< switch: NGO approached
    float civilian_mutation = 0.0f; ///< rate of the civilian mutation counter (plague)
    float civilian_mutation_counter = 0.0f; ///< civilian mutation counter
    float civilian_mutation_trigger = 50.0f; ///< counter value at which mutation triggers (50)
    bool charity_corruption_stop = false; ///< charity adds no corruption
    bool charity_inflation_stop = false; ///< charity adds no inflation
    float inflation_multiplier = 1.0f; ///< Increase the rate Inflation is affected by Initiatives.
    float civ_temp_inflation = 0.0f; ///< temporary inflation of civilian initiatives
    float civ_base_inflation = 0.0f; ///< base inflation of civilian initiatives
    float gov_temp_inflation = 0.0f; ///< temporary inflation of government initiatives
    float gov_base_inflation = 0.0f; ///< base inflation of government initiatives
    float mil_temp_inflation = 0.0f; ///< temporary inflation of military initiatives
    float mil_base_inflation = 0.0f; ///< base inflation of military initiatives
    float recent_num_civ_tech = 0.0f; ///< civilian initiatives bought recently
    float recent_num_gov_tech = 0.0f; ///< government initiatives bought recently; kept, no rule reads it
    float recent_num_mil_tech = 0.0f; ///< military initiatives bought recently
    float total_ongoing_costs = 0.0f; ///< ongoing costs; kept, no rule reads it
    float build_point_remote_support = 0.0f; ///< build-point support in remote zones
    float build_point_urban_support = 0.0f; ///< build-point support in urban zones
    float build_point_rural_support = 0.0f; ///< build-point support in rural zones
    float rebels_alive = 0.0f; ///< insurgents alive; kept, no rule reads it
    float average_zone_size = 0.0f; ///< mean hex count of a zone
    float mountain_adapt = 0.0f; ///< mountain adaptation; kept, no rule reads it
    float rural_level = 0.0f; ///< rural level
    int32_t invasion_shock
        = 0; ///< Turns until the Insurgency begins. (default: 115 + random -1..1, drawn at construction)
    int32_t turns_since_insurgency_started = 0; ///< turns since the insurgency started
    bool military_requested = false; ///< switch: military requested
    int32_t turns_since_military_deployed = 0; ///< turns since the military was requested; +1 per step
    float turns_since_zone_stabilised = 0.0f; ///< lack-of-stability pressure
    float rebel_aggression_mod = 1.0f; ///< insurgent aggression factor; kept, no rule reads it
    float terror_chance = 0.0f; ///< chance of terror attacks; kept, no rule reads it
    int32_t terror_campaign_count = 0; ///< terror campaigns; kept, no rule reads it
    bool terror_campaign = false; ///< terror campaign running; kept, no rule reads it
    int32_t terror_attack_successful_count = 0; ///< successful terror attacks; kept, no rule reads it
    int32_t max_spawn_campaign_count = 0; ///< spawn campaign limit; kept, no rule reads it
    int32_t spawn_campaign_count = 0; ///< spawn campaigns; kept, no rule reads it
    int32_t num_tech_choice = 2; ///< initiative choices offered (2); kept, no rule reads it
    float _stability = 0.0f; ///< stability 0..100, read and written through the property stability
    float stability_perc = 0.0f; ///< share of government-controlled zones 0..1
    float stability_target = 100.0f; ///< stability needed to win (100)
    float stability_change = 0.0f; ///< stability change; kept, no rule reads it
    int32_t stability_clampdown = 0; ///< turns during which stability is frozen
    float average_zone_stability_progress = 0.0f; ///< mean zone stability progress
    float average_security_perc_across_zones = 0.0f; ///< mean security of the zones; kept, no rule reads it
    float prevAuthority = 0.0f; ///< previous authority; kept, no rule reads it
    float prevAuthLocal = 0.0f; ///< previous local authority; kept, no rule reads it
    float supportCostDiscount = 0.0f; ///< multiplayer support cost discount
    float supportCostDiscountReduction = 0.0f; ///< its reduction
    int32_t next_plague_spread_turn = 0; ///< turn of the next plague spread (Plague scenario)
    int32_t plague_tokens_to_spawn = 1; ///< plague buildings per spread
    bool quarantine_started = false; ///< quarantine running (no plague in zones with a field operative)
    korvun::engine::AverageChange authority_change {
        10
    }; ///< average change of authority over 10 turns (gets authority each step)
    float int_support_authority = 0.0f; ///< authority term: maintenance, other and opium totals
    float no_progress_auth = 0.0f; ///< authority term: lack of stability
    float total_afghan_support = 0.0f; ///< authority term: popular support (= total_afghan)
    float rebel_activity_authority = 0.0f; ///< authority term: insurgent activity
    float total_corruption_authority = 0.0f; ///< authority term: corruption
    bool expectation_mgmt = false; ///< expectation management on; kept, no rule reads it
    bool reset_expectations = false; ///< switch: one-off reset of the lack-of-stability pressure
    bool martial_law_activated = false; ///< switch: one-off martial law
    float total_zone_takeover = 0.0f; ///< accumulated authority change from zone take-overs
    float total_terror_attack = 0.0f; ///< accumulated authority change from terror attacks
    float total_rebel_activity = 0.0f; ///< accumulated authority change from insurgent activity
    float total_maintenance = 0.0f; ///< accumulated authority change from coalition redeployment
    float total_other = 0.0f; ///< accumulated positive other authority changes
    float total_opium = 0.0f; ///< accumulated positive opium authority changes
    float total_other_negative = 0.0f; ///< accumulated negative other authority changes
    float total_opium_negative = 0.0f; ///< accumulated negative opium authority changes
    float total_afghan = 0.0f; ///< accumulated popular-support authority change
    float starting_authority = 80.0f; ///< Operation's Reputation at the start of the game.
    float lowest_authority = 100.0f; ///< lowest authority seen (starts at 100)
    float max_authority = 0.0f; ///< highest authority seen, capped by starting_authority
    float stab_change_zone_takeover = 0.0f; ///< pending change this step: zone take-overs
    float stab_change_terror_attack = 0.0f; ///< pending change this step: terror attacks
    float stab_change_rebel_activity = 0.0f; ///< pending change this step: insurgent activity
    float auth_change_no_progress = 0.0f; ///< pending change this step: lack of stability
    float auth_change_maintenance = 0.0f; ///< pending change this step: coalition redeployment
    float auth_change_other = 0.0f; ///< pending change this step: decisions, events and other
    float auth_change_opium = 0.0f; ///< pending change this step: opium
    float auth_loss_each_month = 0.0f; ///< authority lost every sixth turn
    float auth_change_plague = 0.0f; ///< authority change from the plague
    int32_t prevent_base_until_turn = 0; ///< no insurgent base before this turn
    float auth_change_afgan = 0.0f; ///< pending change this step: popular support
    float auth_change_corruption = 0.0f; ///< pending change this step: corruption
    float auth_change_perk_tech_purchases = 0.0f; ///< authority spent on multiplayer initiatives
    bool dev_cheat_suppression = false; ///< debug: suppression on
    float tech_cost_mod = 1.0f; ///< factor on initiative costs
    int32_t army_fort_unit_max = 3; ///< national units per garrison (3); kept, no rule reads it
    float nat_soldier_strength_mult = 4.0f; ///< Multiply strength of National Soldiers.
    float int_soldier_strength_mult = 20.0f; ///< Multiply strength of Coalition Soldiers.
    float soldier_unit_strength_mult = 1.0f; ///< factor on unit strength
    float soldier_tank_strength = 3.5f; ///< Increase strength of Tanks.
    bool tank_support = false; ///< switch: tank support
    float mountain_army_combat_mod = 1.0f; ///< national army combat factor in mountains; kept, no rule reads it
    float desert_army_combat_mod = 1.0f; ///< national army combat factor in deserts; kept, no rule reads it
    float urban_army_combat_mod = 1.0f; ///< national army combat factor in cities; kept, no rule reads it
    float mountain_soldier_combat_mod = 0.0f; ///< soldier combat bonus in mountains; kept, no rule reads it
    float desert_soldier_combat_mod = 0.0f; ///< soldier combat bonus in deserts; kept, no rule reads it
    float urban_soldier_combat_mod = 0.0f; ///< soldier combat bonus in cities; kept, no rule reads it
    float soldier_n2g_sup_perception = -2.0f; ///< perception change neutral to government from soldiers (-2)
    float soldier_n2r_sup_perception = -4.0f; ///< perception change neutral to insurgent from soldiers (-4)
    float soldier_suppression_mult = 1.0f; ///< factor on soldier suppression; kept, no rule reads it
    float soldier_search_mod = 1.0f; ///< factor on soldier search; kept, no rule reads it
    float soldier_collateral_mult = 1.0f; ///< factor on soldier collateral damage; kept, no rule reads it
    float airstrike_accuracy
        = 1.0f; ///< Chance for 'Collateral Damage' decision to appear after an Airstrike. Higher values = lower chance.
    float airstrike_strength
        = 1.0f; ///< Multiplier. Changes strength of Airstrikes and increases chance of collateral damage.
    bool bunker_buster_1 = false; ///< switch: bunker busters
    bool bunker_buster_2 = false; ///< bunker busters level 2; kept, no rule reads it
    bool strategic_deployment = true; ///< strategic deployment on (true); kept, no rule reads it
    bool strategic_cooperation = false; ///< strategic cooperation (Casual, Normal)
    bool cave_tactics = false; ///< switch: cave tactics
    bool fuel_boost = false; ///< switch: fuel boost
    bool nat_fast_travel = false; ///< switch: national soldiers travel fast
    float soldier_travel_diff_mod = 0.8f; ///< difficulty factor on soldier travel time (0.8)
    int32_t nat_soldier_travel_increase = 1; ///< added to national soldier travel time
    bool fort_policing_1 = false; ///< switch: garrison policing
    bool fort_policing_2 = false; ///< garrison policing level 2; kept, no rule reads it
    bool fort_outreach = false; ///< switch: garrison outreach
    bool fort_soldier_boost = false; ///< switch: garrison soldier boost
    bool warlord_fort = false; ///< switch: garrisons earn money (0.03 per garrison per step into the interest pot)
    bool corrupt_nat_soldiers = false; ///< switch: national soldiers skim money
    float delay_to_lack_stability = 160.0f; ///< Turns before lack of Stability starts to damage Reputation.
    bool aa_builder_corruption_reduction = false; ///< aid builders reduce corruption; kept, no rule reads it
    bool gov_support_bar_visible = false; ///< government support bar shown; kept, no rule reads it
    bool corruption_bar_visible = false; ///< corruption bar shown; kept, no rule reads it
    bool advanced_drone_aa = false; ///< switch: advanced drones against anti-air
    bool dev_aid_builder_upgrade = false; ///< aid builder upgrade; kept, no rule reads it
    float dev_aid_builder_impact = 0.0f; ///< aid builder impact; decays each step
    bool debug_resume = false; ///< debug: game resumed
    float dollar_currency
        = 0; ///< Operation's Funds at the start of the game. (default: random 27..29, drawn at construction)
    float dollar_currency_payday = 0; ///< money of the next payday (4..6 at start); kept, no rule reads it (default:
                                      ///< random 4..6, drawn at construction)
    float gifted_amount_diff = 0.0f; ///< multiplayer: money gifted difference
    float dollar_currency_last_payday = 0.0f; ///< money of the last payday; kept, no rule reads it
    float dollar_currency_pot = 15.0f; ///< money accumulating until payday (15 at start)
    float dollar_interest_pot
        = 0.0f; ///< fractional money earned by governors and garrisons; whole units move to dollar_currency
    float dollar_interset_pot_TOTAL = 0.0f; ///< money earned that way in all
    float accelerate_negotiation_progress = 0.0f; ///< Initial value of Peace negotiation progress.
    int32_t int_soldier_train_time = 5; ///< Turns to train a Coalition Soldier.
    int32_t nat_soldier_train_time = 90; ///< Turns to train a National Soldier.
    int32_t tank_attachment_training_mod = 5; ///< Additional turns added to the training of a Tank.
    float mult_training_penalty_mod = 0.0f; ///< Increases penalty to Unit training speed when 3 or more Units are
                                            ///< trained simultaneously. This value stacks per unit training.
};

} // namespace korvun::game
