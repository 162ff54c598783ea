// The new-game set-up of the region: difficulty, advisors, game modifiers, map, scenario and governor adjust
// the defaults, then the starting insurgent strength and the zones that start under either side's control.

#include "game/app/tables/Difficulty.h"
#include "game/world/LaunchQueries.h"
#include "game/world/WorldController.h"

#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"
#include "game/world/Neighbour.h"
#include "game/world/WorldSimulation.h"
#include "game/world/WorldTokenAccess.h"
#include "game/world/ZoneController.h"
#include "game/world/ZonePositions.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/core/SortedPicker.h"
#include "foundation/data/Locale.h"

#include "customscenarios/Scenario.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Rand;
using namespace launch_queries;

namespace {

// Returns the product rounded up, so a positive value with a positive factor never drops to zero:
// 25 with a factor of 0.1 gives 2.5 and comes back as 3. Repeated use rounds each time, so two
// calls are not the same as one call with the combined factor.
int32_t CeilTimes(int32_t value, float factor)
{
    return static_cast<int32_t>(std::ceil(static_cast<float>(value) * factor));
}

int32_t RoundTimes(int32_t value, float factor)
{
    return static_cast<int32_t>(std::nearbyint(static_cast<float>(value) * factor));
}

// Adds the amount to whatever bias a zone already has, so two calls stack. The test is a plain
// function pointer, so callers can pass only lambdas without captures. Every zone that passes must
// already have its simulation.
void AddTalibanBias(WorldController& world, float amount, bool (*where)(const ZoneController&))
{
    for (ZoneController* zone : world.zones)
        if (where(*zone)) zone->simulation->taliban_bias += amount;
}

/// Whether any neighbour behind an open link passes the test.
template <typename Test> bool AnyOpenNeighbour(const ZoneController& zone, Test test)
{
    // The test runs only on a neighbour that exists, has a simulation and lies behind a link of
    // positive weight. Tests such as HoldsHeadquarters rely on this, because they read the
    // simulation without checking it.
    return std::any_of(zone.neighbours.begin(), zone.neighbours.end(), [&test](const Neighbour& link) {
        const ZoneController* other = link.Zone();
        return other != nullptr && other->simulation && link.weight() > 0.0f && test(*other);
    });
}

// Unlike AnyOpenNeighbour, this ignores the link's weight, so a base behind a closed link still
// counts as next door.
bool NextToInsurgentBase(const ZoneController& zone)
{
    return std::any_of(zone.neighbours.begin(), zone.neighbours.end(), [](const Neighbour& link) {
        const ZoneController* other = link.Zone();
        return other != nullptr && other->simulation && other->simulation->has_rebel_base;
    });
}

bool IsUrban(const ZoneController& zone)
{
    return zone.core_zone_type == CoreZoneType::Urban;
}

bool IsRemote(const ZoneController& zone)
{
    return zone.core_zone_type == CoreZoneType::Remote;
}

bool HoldsTunnel(const ZoneController& zone)
{
    return zone.HasGenericBuilding(WorldSimulation::kTunnelBuilding);
}

bool HoldsHeadquarters(const ZoneController& zone)
{
    return zone.simulation->has_militairy_hq;
}

/// The open neighbours of a zone, taken out of a picker so that no two picks stand side by side.
template <typename Picker> void RemoveOpenNeighbours(Picker& picker, const ZoneController& zone)
{
    // The call is also made for neighbours that the caller's filter left out or an earlier pick
    // already removed, so the picker's Remove has to accept a zone it does not hold.
    for (const Neighbour& link : zone.neighbours)
        if (ZoneController* other = link.Zone(); other != nullptr && link.weight() > 0.0f) picker.Remove(other);
}

} // namespace

// Runs one stage of the set-up per load phase and ignores the other phases. The stages pass their
// results on through the members: Primary settles the modifiers, SpawningPrimary turns them into
// insurgent limits and controlled zones, Secondary totals the population and sees to the
// headquarters, and NexusPlaced puts down the starting pieces.
void WorldSimulation::Setup(WorldSimulation&, WorldController& world_controller, LoadPhase phase)
{
    switch (phase) {
    case LoadPhase::Primary:
        SetupPrimary(world_controller);
        break;
    case LoadPhase::SpawningPrimary:
        SetupSpawningPrimary(world_controller);
        break;
    case LoadPhase::Secondary:
        SetupSecondary(world_controller);
        break;
    case LoadPhase::NexusPlaced:
        SetupNexusPlaced();
        break;
    default:
        break;
    }
}

// Reads the difficulty member, so SetupPrimary must copy it from the launch data first. Most
// values are shifted or scaled from their defaults, but a few are assigned outright. Later steps
// multiply or replace these results, so moving this call would change the final numbers.
void WorldSimulation::SetupDifficulty()
{
    const LaunchData& launch = world->launch();
    // The reputation floor is raised only in ordinary single-player games. Challenge campaigns and
    // multiplayer keep the default floor, and so does MegaBrutal, whose branch does not touch it.
    const bool keeps_floor = !launch.isChallengeCampaign() && !launch.isMultiplayer();
    switch (difficulty) {
    case Difficulty::Casual:
        corrupt_manage_mod += 0.7f;
        inflation_multiplier *= 0.6f;
        starting_authority += 10.0f;
        starting_rebel_mod -= 0.4f;
        chance_of_flee_failure += 0.8f;
        auth_loss_corruption_mod += 0.07f;
        corruption_impact_mod *= 0.75f;
        rebel_attack_target_intelligence_mod -= 0.5f;
        int_resentment_cooldown_mod += 0.1f;
        soldier_travel_diff_mod -= 0.3f;
        chance_of_air_strike_kill += 2.0f;
        mission_start_cooldown += 9;
        pr_dificulty_average_unit = 2.0f;
        positive_negotiation_mult *= 1.2f;
        mult_training_penalty_mod -= 0.05f;
        priority_difficulty_mod *= 0.2f;
        convoy_damage_mod *= 0.7f;
        convoy_truck_construction_value += 0.002f;
        starting_intel_zones += 1;
        rebel_raid_max_steps -= 1;
        min_post_peace_rep += 2;
        nat_soldier_strength_mult *= 1.2f;
        int_soldier_strength_mult *= 1.1f;
        delay_to_lack_stability += 20;
        starting_security_mod += 0.1f;
        generic_difficulty_prob_mod = 1.0f;
        nat_soldier_train_time -= 9;
        strategic_cooperation = true;
        easy_flee = true;
        opium_compensation_cost_mod = 1;
        opium_field_growth_mod = 0.5f;
        if (keeps_floor) authFloor = 0.3f;
        if (isArcade()) rebel_graveyard_speed_multi = 0.5f;
        break;
    case Difficulty::Normal:
        corrupt_manage_mod += 0.3f;
        pr_dificulty_average_unit = 1.0f;
        long_term_auth_loss_from_reb_control += 0.1f;
        min_post_peace_rep += 1;
        nat_soldier_strength_mult *= 1.1f;
        delay_to_lack_stability += 10;
        starting_security_mod += 0.05f;
        generic_difficulty_prob_mod = 0.3f;
        nat_soldier_train_time -= 5;
        strategic_cooperation = true;
        easy_flee = true;
        hostiles_impact_on_gov_support += 1.0f;
        required_negotiation_points += 20.0f;
        if (keeps_floor) authFloor = 0.2f;
        if (isArcade()) rebel_graveyard_speed_multi = 0.5f;
        break;
    case Difficulty::Brutal:
    // Both top levels share this block, and mega picks the harsher number where they differ. A
    // value without a choice on mega applies equally to both, so check both levels when changing
    // one.
    case Difficulty::MegaBrutal: {
        const bool mega = difficulty == Difficulty::MegaBrutal;
        if (mega) inflation_multiplier *= 1.2f;
        // A player who fields every soldier and talks from the first contact still has to fight for the region:
        // less reputation to spend, a stronger insurgency and more camps than at Normal.
        starting_authority += mega ? -30.0f : -27.0f;
        // SetupSpawningPrimary multiplies this modifier by the zone count and by 0.65. On a map of
        // 50 zones the Brutal step alone is worth 2.8 * 50 * 0.65 = 91 more insurgents, and the
        // MegaBrutal step about 172, before any later scaling.
        starting_rebel_mod += mega ? 5.3f : 2.8f;
        chance_of_flee_failure -= 0.19f;
        auth_loss_corruption_mod -= 0.1f;
        corruption_impact_mod *= 1.15f;
        rebel_attack_target_intelligence_mod += mega ? 2.0f : 1.0f;
        int_resentment_cooldown_mod += 0.02f;
        soldier_travel_diff_mod += 0.25f;
        chance_of_air_strike_kill -= 0.5f;
        second_chance_auth_perc *= 0.4f;
        positive_negotiation_mult *= 0.9f;
        mult_training_penalty_mod += 0.13f;
        long_term_auth_loss_from_reb_control += 0.2f;
        starting_intel_zones += mega ? -6 : -2;
        if (!mega) rebel_raid_max_steps += 1;
        generic_difficulty_prob_mod = 0.05f;
        nat_soldier_train_time += 5;
        opium_compensation_cost_mod = 3;
        opium_field_spawn_delay_mod = mega ? 0.5f : 0.95f;
        opium_neighbor_hostility_bonus = mega ? 0.02f : 0.01f;
        hostiles_impact_on_gov_support += 2.0f;
        required_negotiation_points += mega ? 100.0f : 60.0f;
        max_num_rebel_base += mega ? 5.0f : 3.0f;
        rebel_reduce_amount_mod -= 0.25f;
        nat_soldier_travel_increase += 2;
        unit_slow_deploy = true;
        if (mega) {
            extra_priorities = true;
            kill_player = true;
            // The cast cuts the fraction off instead of rounding up as CeilTimes does, so a shock
            // of 25 becomes 22.
            invasion_shock = static_cast<int32_t>(static_cast<float>(invasion_shock) * 0.9f);
            corruption_growth_difficulty_mod += 0.5f;
        } else if (keeps_floor) {
            authFloor = 0.05f;
        }
        break;
    }
    default:
        break;
    }
}

// Applies each hired advisor's effect on top of the difficulty and any challenge. The checks are
// independent, so effects add up when several advisors touch the same value. Advisors are looked
// up by identifier string, which has to match the staff table exactly.
void WorldSimulation::SetupAdvisors()
{
    const LaunchData& launch = world->launch();
    const auto has = [&launch](const char* ident) { return HasStaff(launch, ident); };
    if (has("Farmer")) rural_civilian_terrain_mod += 0.1f;
    if (has("VillageElder")) remote_civilian_terrain_mod += 0.1f;
    if (has("TownPlanner")) urban_civilian_terrain_mod += 0.1f;
    if (has("ReligiousLeader")) rebel_reduce_amount_mod += 0.1f;
    if (has("MilitiaChief")) {
        starting_rebel_mod -= 0.05f;
        corruption_max += 0.02f;
    }
    // Works on the shock that SetupDifficulty left: 40 becomes 43.8 and is rounded up to 44. The
    // map and scenario steps scale the result again.
    if (has("TribalElder")) invasion_shock = CeilTimes(invasion_shock, 1.095f);
    if (has("Negotiator")) negotiation_modifier *= 1.1f;
    if (has("Tourist") && !launch.IsScenario(OfficialScenario::WingCommander)) starting_intel_zones += 2;
    if (has("Celebrity")) gov_perception_max += 1.5f;
    if (has("TaxCollector")) stability_tax_mod += 0.65f;
    if (has("PrivateDonor")) dollar_currency += 5.0f;
    if (has("Realist")) delay_to_lack_stability += 20;
    if (has("InvestigativeReporter")) corrupt_manage_mod += 0.15f;
    if (has("Instructor")) mult_training_penalty_mod += 0.1f;
    if (has("DrillSergeant")) nat_soldier_train_time = CeilTimes(nat_soldier_train_time, 0.84f);
    if (has("ArmsDealer")) nat_soldier_strength_mult += 1.0f;
    // The fixed 0.02 helps even when the chance is zero. A chance of 0.5 becomes 0.5 * 1.2 + 0.02
    // = 0.62.
    if (has("Tactician")) chance_of_flee_failure = chance_of_flee_failure * 1.2f + 0.02f;
    if (has("ArmchairArchitect")) {
        // SetupSecondary reads this flag, but a scenario that names its own headquarters zone
        // takes precedence over it.
        random_hq_placement = true;
        dollar_currency += 6.0f;
    }
    // Fees are summed over the whole staff list and taken off the funds in one step. An ordinal
    // without a staff entry is skipped and costs nothing. The balance is not clamped here, and the
    // map, scenario and governor steps go on changing it.
    int32_t hiring_cost = 0;
    for (int32_t ordinal : launch.staff.Enumerate(true)) {
        const Staff* advisor = Staff::FindByOrdinal(ordinal);
        if (advisor == nullptr) continue;
        Log::Debug("Advisor: {0}", advisor->name);
        hiring_cost += advisor->cost;
    }
    Log::Debug("Advisor hiring cost total: {0}", hiring_cost);
    dollar_currency -= static_cast<float>(hiring_cost);
    // The specialist advisors' attachments are handed out by the token attachments once they exist.
    if (has("ForeignMinister")) starting_authority += 5.0f;
    if (has("IntelligenceOfficer")) soldier_intel_on_neighbours = true;
    if (has("CreditManager")) allow_funds_overdraft = true;
    if (has("CorruptionConsultant")) ngo_charity_corruption_mod = 0.0f;
    // This is an assignment, so it replaces a count that a challenge set just before. A campaign
    // runs later and can still change it. SetupSpawningPrimary uses the number as the size of the
    // government's starting blob.
    if (has("LocalPolitician")) initial_gov_zones = 2;
    if (has("LocalLiaison")) global_priority_modifier *= 0.5f;
    if (has("DroneProgrammer")) drones_additional_zones += 2;
    if (has("Quartermaster")) num_forts_start += 1;
}

// The cheats are independent and may be combined. They run before the map and scenario steps, so a
// later factor also scales what they changed, while a scenario that assigns the shock outright
// discards the insurgent cheat's cut.
void WorldSimulation::SetupCheats()
{
    const LaunchData& launch = world->launch();
    if (HasCheat(launch, CheatOrdinal::Super_soldier)) {
        Log::Info("Super soldier cheat applied.");
        nat_soldier_strength_mult += 15.0f;
        int_soldier_strength_mult += 15.0f;
    }
    if (HasCheat(launch, CheatOrdinal::Insurgent)) {
        Log::Info("Insurgent cheat applied.");
        invasion_shock = RoundTimes(invasion_shock, 0.1f);
        starting_rebel_mod += 1.0f;
    }
    if (HasCheat(launch, CheatOrdinal::Money)) {
        Log::Info("Money cheat applied.");
        dollar_currency += 1000.0f;
    }
}

// Maps are told apart by the address of their table entry, not by name. Most changes build on what
// difficulty and advisors left, and the order inside a branch matters wherever a factor and a
// fixed amount touch the same value.
void WorldSimulation::SetupMap()
{
    const LaunchData& launch = world->launch();
    const Launcher* map = launch.meta;
    const bool single_player = !launch.isChallengeCampaign() && !launch.isMultiplayer();
    const auto by_river = +[](const ZoneController& zone) { return zone.is_by_river; };
    // In a competitive match every map except Flood Plains leaves the values as they are, so both
    // sides start from the difficulty, advisor and scenario settings alone.
    if (IsVersus(launch) && map != &Launcher::FloodPlains()) return;
    if (map == nullptr) return;
    // Black Gold is left out of this message because SetupSecondary logs it when it applies that
    // map's own rules.
    if (map != &Launcher::BlackGold()) Log::Info("You are playing {0}.", map->ident);
    if (map == &Launcher::FloodPlains()) {
        // Held in a lambda because the branches below apply it a different number of times: once
        // for a competitive match, twice for other multiplayer games and challenge campaigns, and
        // not at all in single player.
        const auto versus_block = [this] {
            starting_rebel_mod += 0.5f;
            invasion_shock = CeilTimes(invasion_shock, 0.7f);
            long_term_auth_loss_from_reb_control += 1.0f;
        };
        if (IsVersus(launch)) {
            versus_block();
            AddTalibanBias(*world, 1.0f, by_river);
            return;
        }
        // Applying the block twice adds 1.0 to the insurgent modifier and 2.0 to the long-term
        // loss. The shock is rounded up after each pass, so 40 goes to 28 and then to 20. The
        // difficulty adjustments below still follow, which they do not for a competitive match.
        if (!single_player) {
            versus_block();
            versus_block();
            AddTalibanBias(*world, 1.0f, by_river);
        }
        if (difficulty == Difficulty::Brutal) {
            invasion_shock = CeilTimes(invasion_shock, 0.7f);
            starting_rebel_mod += 0.05f;
        } else if (difficulty == Difficulty::Casual) {
            starting_rebel_mod -= 0.05f;
            starting_authority += 5.0f;
        } else if (difficulty == Difficulty::MegaBrutal) {
            invasion_shock = CeilTimes(invasion_shock, 0.5f);
            starting_rebel_mod += 0.05f;
        }
        if (isArcade()) starting_rebel_mod += 0.1f;
        if (launch.IsScenario(OfficialScenario::DesolateFields)) {
            const float d = static_cast<float>(difficulty);
            // The assignment clears what the difficulty and the block above added, so it has to
            // come after them. The values below grow with the level: at d = 2 the region loses 30
            // starting reputation, the withdrawal cost factor is 0.9, the insurgent strength is
            // 1.16 and the shock gains 20.
            long_term_auth_loss_from_reb_control = 0.0f;
            starting_authority -= 15.0f * d;
            pre_evolve_civ_initiatives = 6;
            int_withdraw_cost_mod = 0.5f + 0.2f * d;
            rebel_strength_mod = 1.0f + 0.08f * d;
            // An extra cut for the two easier levels. Casual lowers the two reputation modifiers
            // by 0.9 and 0.6, Normal by 0.8 and 0.5, and the harder levels by 0.7 and 0.4.
            const float extra
                = difficulty == Difficulty::Casual ? 0.2f : (difficulty == Difficulty::Normal ? 0.1f : 0.0f);
            rebel_auth_mod -= 0.7f + extra;
            no_progress_auth_mod -= 0.4f + extra;
            invasion_shock += 10 * difficulty;
        }
    } else if (map == &Launcher::Khost()) {
        // The factor comes before the fixed bonus, so the bonus is not scaled. On Casual a shock
        // of 41 becomes 46 and then 53.
        invasion_shock = CeilTimes(invasion_shock, 1.1f);
        dollar_currency += 5.0f;
        if (difficulty == Difficulty::Normal) starting_rebel_mod -= 0.03f;
        if (difficulty == Difficulty::Casual) {
            invasion_shock += 7;
            starting_rebel_mod -= 0.05f;
        }
    } else if (map == &Launcher::Herat()) {
        required_negotiation_points += 30.0f;
        if (difficulty == Difficulty::Normal) starting_rebel_mod -= 0.02f;
        if (difficulty == Difficulty::Casual) starting_rebel_mod -= 0.05f;
    } else if (map == &Launcher::Badghis()) {
        starting_rebel_mod += 0.1f;
        dollar_currency += 5.0f;
        if (difficulty == Difficulty::Casual) starting_rebel_mod -= 0.05f;
    } else if (map == &Launcher::Nangahar()) {
        invasion_shock = CeilTimes(invasion_shock, 0.8f);
        starting_rebel_mod += 0.1f;
        if (difficulty == Difficulty::Casual) starting_rebel_mod -= 0.07f;
    } else if (map == &Launcher::Asadabad()) {
        if (single_player && !disable_map_features) {
            num_tank_depos += 1;
            // The number of caves rises by one per difficulty level on top of five, and
            // PlaceStartingCaves spends the total. This adds to the default, to what a challenge
            // set and to nothing else so far.
            num_caves_start += difficulty + 5;
            long_term_auth_loss_from_reb_control += 1.0f;
            if (difficulty == Difficulty::Normal) invasion_shock = CeilTimes(invasion_shock, 0.95f);
            if (difficulty >= Difficulty::Brutal) {
                starting_rebel_mod += 0.2f;
                invasion_shock = CeilTimes(invasion_shock, 0.85f);
                attack_mission_chance += 0.3f;
            }
        }
        // These changes stack with the map's own above. In a single-player Brutal game with map
        // features on, the insurgent modifier gains 0.2 and then 0.15, and a shock of 50 becomes
        // 43 and then 37. The tunnel count is assigned here and used later by
        // PlaceStartingTunnels.
        if (launch.IsScenario(OfficialScenario::DarkTunnels)) {
            num_tunnels_start = 4;
            if (difficulty == Difficulty::Normal) {
                starting_rebel_mod += 0.1f;
                invasion_shock = CeilTimes(invasion_shock, 0.9f);
            } else if (difficulty == Difficulty::Brutal) {
                starting_rebel_mod += 0.15f;
                invasion_shock = CeilTimes(invasion_shock, 0.85f);
                attack_mission_chance += 0.1f;
            } else if (difficulty == Difficulty::MegaBrutal) {
                starting_rebel_mod += 0.25f;
                invasion_shock = CeilTimes(invasion_shock, 0.8f);
                attack_mission_chance += 0.1f;
            }
        }
        smarter_rebel_spawning = true;
        attack_mission_chance += 0.1f;
    } else if (map == &Launcher::AzureDam()) {
        if (single_player) {
            if (!disable_map_features) {
                smarter_rebel_spawning = true;
                // This flag makes SetupSecondary call PlaceInfrastructureProject, which needs a
                // zone tagged for it. Games outside single player do not get the flag here and
                // receive an insurgent bias along the river instead.
                region_has_lip = true;
                dollar_currency += 6.0f;
            }
        } else {
            AddTalibanBias(*world, 0.1f, by_river);
        }
        attack_mission_chance -= 0.1f;
        starting_rebel_mod -= 0.1f;
        if (difficulty == Difficulty::Normal) {
            build_point_remote_support += 0.2f;
            // SetupDifficulty has already changed this factor on Casual but not on Normal. Casual
            // ends at 0.2 * 0.6 = 0.12 of the default, while Normal ends at 0.75 of it.
            priority_difficulty_mod *= 0.75f;
        } else if (difficulty == Difficulty::Casual) {
            build_point_remote_support += 0.2f;
            priority_difficulty_mod *= 0.6f;
        } else if (difficulty >= Difficulty::Brutal) {
            build_point_remote_support += 0.15f;
        }
    } else if (map == &Launcher::OpiumTrail()) {
        if (!single_player) {
            AddTalibanBias(
                *world, 0.1f,
                +[](const ZoneController& zone) { return zone.is_on_edge_of_map && !zone.HasTag("urban"); });
        } else if (!disable_map_features) {
            opium_enabled = true;
            dollar_currency += 2.0f;
            // MegaBrutal is spared this loss, having already lost six of these zones in
            // SetupDifficulty.
            if (difficulty != Difficulty::MegaBrutal) starting_intel_zones -= 1;
            invasion_shock += 7;
            starting_rebel_mod -= 0.1f;
            attack_mission_chance -= 0.1f;
        }
        if (difficulty == Difficulty::Casual) starting_rebel_mod -= 0.1f;
        if (!launch.isMultiplayer()) dollar_currency += 2.0f;
    } else if (map == &Launcher::Eruption()) {
        if (single_player && !disable_map_features) eruption_enabled = true;
    }
}

// Several blocks assign values outright and so discard what difficulty, advisors and map built up.
// That is why this runs after them. SetupGovernor follows and still adjusts what a scenario
// leaves.
void WorldSimulation::SetupScenario()
{
    const LaunchData& launch = world->launch();
    const auto is = [&launch](OfficialScenario scenario) { return launch.IsScenario(scenario); };
    const float d = static_cast<float>(difficulty);
    if (is(OfficialScenario::SecretInsurgents)) {
        global_security_level_bonus = 0.5f;
        lose_intel_rebel_adjacent = true;
        starting_rebel_mod -= 0.35f;
        rebel_auth_mod *= 0.4f;
        // The easier the level, the longer the respite. With the level at 0 the two additions are
        // 8 and 20; with the level at 3 they are 2 and 11.
        attack_mission_cooldown += 8 - 2 * difficulty;
        coalition_deployment_time = RoundTimes(coalition_deployment_time, 1.25f);
        raid_cooldown_mod += 20 - 3 * difficulty;
    }
    if (is(OfficialScenario::MadTanx)) {
        tank_oil_bonus = true;
        positive_negotiation_mult *= 1.2f;
    }
    if (is(OfficialScenario::BeforeTheStorm)) {
        disable_peace = true;
        dollar_currency -= 22.0f;
        invasion_shock = RoundTimes(invasion_shock, 0.4f);
        // Multiplies the whole modifier gathered so far, including the shares of difficulty,
        // advisors, cheats and map, so an addition made after this line would not be enlarged.
        starting_rebel_mod *= 1.2f;
    }
    if (is(OfficialScenario::WingCommander)) {
        intel_decay_mod = 0.0f;
        intel_change_mod = 0.0f;
        soldier_can_enter_no_intel = false;
        // Whole-number division drops the remainder, so 5 becomes 2. The Tourist's bonus was
        // already withheld for this scenario in SetupAdvisors and does not enter the count.
        starting_intel_zones = starting_intel_zones / 2;
        dollar_currency -= 24.0f;
    }
    if (is(OfficialScenario::OilControl)) {
        long_term_auth_loss_from_reb_control = 0.0f;
        rebel_auth_mod = 0.0f;
        no_progress_auth_mod = 0.0f;
        invasion_shock = 0;
        base_oil_derrick_income = 0.022f;
        // Replaces the starting reputation, so the difficulty's change and the ForeignMinister's
        // bonus have no effect here. At d = 2 it is 75, and the insurgent modifier on the next
        // line gains 1.1.
        starting_authority = 85.0f - 5.0f * d;
        starting_rebel_mod += 0.1f + 0.5f * d;
    }
    if (is(OfficialScenario::ImmortalFortress)) {
        long_term_auth_loss_from_reb_control = 0.0f;
        rebel_auth_mod = 0.0f;
        starting_authority *= 1.4f;
        attack_mission_cooldown += 8;
        corruption_max += difficulty == Difficulty::MegaBrutal ? 0.05f : 0.2f;
        // Unlike the two modifiers set to zero above, this one stays in force and grows with the
        // level: 0.4 at d = 0 and 0.85 at d = 3.
        no_progress_auth_mod = 0.4f + 0.15f * d;
    }
    if (is(OfficialScenario::EmbassyEvacuation)) {
        long_term_auth_loss_from_reb_control = 0.0f;
        rebel_auth_mod = 0.0f;
        no_progress_auth_mod = 0.0f;
        dollar_currency -= 12.0f;
        // SetupDifficulty turns slow deployment on for Brutal and MegaBrutal, so games at those
        // levels get a longer shock in return.
        if (unit_slow_deploy) invasion_shock += 12;
    }
    if (is(OfficialScenario::OnlyExperts)) {
        expert_retrain_timer = 55;
        expert_retrain_cost = 10.0f;
    }
    // Assigned and not added, so the three or five extra bases from Brutal and MegaBrutal are
    // discarded.
    if (is(OfficialScenario::InsurgentTank)) max_num_rebel_base = -100;
    if (is(OfficialScenario::BeforeTheStorm)) disable_map_features = true;
    if (is(OfficialScenario::FlyingFortress)) permanent_drone = true;
    if (is(OfficialScenario::RedRoute)) {
        rebel_raid = true;
        convoy_remote_speed_perc -= 0.5f;
    }
    if (is(OfficialScenario::CovertOps)) {
        constexpr float kTurns[4] = { 80.0f, 65.0f, 60.0f, 55.0f };
        // The clamp keeps the index inside the four entries even if the stored difficulty is out
        // of range. The result is written both as the maximum and as each zone's own counter, so
        // all zones start with a full count.
        const float turns = kTurns[std::clamp(difficulty, Difficulty::Casual, Difficulty::MegaBrutal)];
        scenario_defense_turn_counter_max = turns;
        for (ZoneController* zone : world->zones)
            zone->simulation->scenario_defense_turn_counter = turns;
    }
    if (is(OfficialScenario::NoPause)) {
        // The advisor joins after SetupAdvisors has gone through the staff, so the hiring loop
        // there does not charge for this addition.
        world->launchdata->staff.Add(StaffOrdinal("TrainedMonkey"));
        SetLockToSpeed(Simulator::GameSpeed::Play);
    }
    if (is(OfficialScenario::Airdrop)) {
        // This is the lowest 32-bit value, written as a subtraction because 2147483648 does not
        // fit an int literal. PlaceStartingGarrisons places nothing for a count of zero or less,
        // and the few additions made later cannot lift it that far. Subtracting from it would
        // overflow.
        num_forts_start = -2147483647 - 1;
        if (HasStaff(world->launch(), "Quartermaster")) num_forts_start += 1;
        no_progress_auth_mod = 0.0f;
        delay_to_lack_stability = 0;
        extend_int_with_money = true;
    }
    if (is(OfficialScenario::Omnigovernor)) {
        dollar_currency += 30.0f;
        civilian_tech_time_discount_num_change += 1;
        potential_num_forts -= 3;
        // A Banker or DevelopmentDirector multiplies this again in SetupGovernor. On Normal with a
        // Banker the factor is 1.15 * 1.15, or about 1.32.
        inflation_multiplier *= difficulty == Difficulty::MegaBrutal ? 1.3f : 1.15f;
        num_forts_start += 3;
        coalition_deployment_time += 50;
        mult_training_penalty_mod += 0.1f;
        auth_loss_corruption_mod += 0.05f;
        corruption_impact_mod += 0.2f;
        nat_soldier_strength_mult += 2.0f;
        gov_perception_max -= 0.5f;
        hostile_perception_max += 1.0f;
        delay_to_lack_stability += 100;
        // The General and the Warlord shorten this time once more. With the General, 20 goes to 14
        // here and then to 12, rounding up each time.
        nat_soldier_train_time = CeilTimes(nat_soldier_train_time, 0.7f);
        civilian_tech_time_discount += 0.25f;
    }
    if (is(OfficialScenario::InsurgentTide)) {
        invasion_shock = RoundTimes(invasion_shock, 0.8f);
        // Assigned, so it also replaces the 0.5 that arcade games receive on the two easier
        // levels.
        rebel_graveyard_speed_multi = 0.0f;
        enable_rebel_graveyard = true;
        no_rebel_flee = true;
    }
}

// Runs after the scenario, so its factors act on the scenario's values. At most one branch
// applies, and a game without a governor or with one not listed here passes through unchanged.
void WorldSimulation::SetupGovernor()
{
    const Partner* governor = world->partner;
    if (governor == &Partner::Economist()) {
        dollar_currency += 30.0f;
    } else if (governor == &Partner::General()) {
        potential_num_forts -= 3;
        num_forts_start += 3;
        nat_soldier_train_time = CeilTimes(nat_soldier_train_time, 0.85f);
        civilian_tech_time_discount += 0.33f;
        civilian_tech_time_discount_num_change += 1;
    } else if (governor == &Partner::Banker()) {
        dollar_currency -= 10.0f;
        inflation_multiplier *= difficulty == Difficulty::MegaBrutal ? 1.3f : 1.15f;
    } else if (governor == &Partner::Smuggler()) {
        mult_training_penalty_mod += 0.1f;
        auth_loss_corruption_mod += 0.05f;
        corruption_impact_mod += 0.2f;
    } else if (governor == &Partner::Warlord()) {
        // Rounding up keeps at least one unit of training time for any positive input: 25 gives 3,
        // and 5 gives 1.
        nat_soldier_train_time = CeilTimes(nat_soldier_train_time, 0.1f);
        nat_soldier_strength_mult += 2.0f;
        gov_perception_max -= 0.5f;
        hostile_perception_max += 1.0f;
        delay_to_lack_stability += 120;
    } else if (governor == &Partner::TankCommander()) {
        civilian_tech_time_discount += 0.13f;
        civilian_tech_time_discount_num_change += 1;
    } else if (governor == &Partner::DevelopmentDirector()) {
        inflation_multiplier *= 1.1f;
        // The two factors combine, so Brutal ends at 1.1 * 1.15 = 1.265. MegaBrutal has a further
        // 1.2 from SetupDifficulty, which makes about 1.52.
        if (difficulty >= Difficulty::Brutal) inflation_multiplier *= 1.15f;
    } else if (governor == &Partner::Billionaire()) {
        if (difficulty == Difficulty::Casual) dollar_currency += 4.0f;
        // Replaces the time outright, so the changes that SecretInsurgents and Omnigovernor make
        // to it do not matter under this governor.
        coalition_deployment_time = 9999999;
        int_soldier_strength_mult *= 0.4f;
        ngo_charity_inflation_mod *= 0.2f;
    }
}

// Copies out the members that a challenge or campaign may adjust, so neither needs access to the
// whole simulation. A new adjustable value has to be added both here and in TakeStartValues;
// otherwise its change stays in the copy.
RegionStartValues WorldSimulation::StartValues() const
{
    RegionStartValues start;
    start.starting_intel_zones = starting_intel_zones;
    start.num_tank_depos = num_tank_depos;
    start.num_specialist_depos = num_specialist_depos;
    start.num_caves_start = num_caves_start;
    start.initial_rebel_zones = initial_rebel_zones;
    start.initial_gov_zones = initial_gov_zones;
    start.base_pot_turn_increase = base_pot_turn_increase;
    start.starting_rebel_mod = starting_rebel_mod;
    start.dollar_currency = dollar_currency;
    start.disable_exhaustion = disable_exhaustion;
    // Counted from the world's list because num_zones is not filled in yet when the challenge asks
    // for these values.
    start.zoneCount = static_cast<int32_t>(world->zones.size());
    return start;
}

// Overwrites the members with the edited copy, so nothing may change them between StartValues and
// this call. The zone count and disable_exhaustion are passed out for information and are not read
// back.
void WorldSimulation::TakeStartValues(const RegionStartValues& start)
{
    starting_intel_zones = start.starting_intel_zones;
    num_tank_depos = start.num_tank_depos;
    num_specialist_depos = start.num_specialist_depos;
    num_caves_start = start.num_caves_start;
    initial_rebel_zones = start.initial_rebel_zones;
    initial_gov_zones = start.initial_gov_zones;
    base_pot_turn_increase = start.base_pot_turn_increase;
    starting_rebel_mod = start.starting_rebel_mod;
    dollar_currency = start.dollar_currency;
}

// The order of the steps decides the result, because each one adds to, scales or replaces what the
// earlier ones left. A challenge acts on the bare difficulty values, while a campaign acts last
// and sees the effects of advisors, map, scenario and governor.
void WorldSimulation::SetupPrimary(WorldController& world_controller)
{
    const LaunchData& launch = world_controller.launch();
    // Has to come first, since the steps below read the member and not the launch data.
    difficulty = launch.difficulty;
    Log::Debug("Loading difficulty: {0} and partner {1}", difficulty, PartnerIdent(launch));
    SetupDifficulty();
    advanced_tunnel_flee = !IsVersus(launch);
    if (launch.isChallengeCampaign()) delay_to_lack_stability += difficulty == Difficulty::MegaBrutal ? 20 : 10;
    if (launch.challenge != nullptr) {
        RegionStartValues start = StartValues();
        launch.challenge->Setup(start, *rand);
        TakeStartValues(start);
    }
    SetupAdvisors();
    SetupCheats();
    if (launch.isChallengeCampaign()
        && (launch.meta == &Launcher::Nangahar() || launch.meta == &Launcher::Asadabad())) {
        // Asadabad takes 1.0 off the bias and Nangahar 0.5, with zero as the lower limit. A zone
        // with a bias of 0.3 therefore ends at zero on either map.
        const float d = launch.meta == &Launcher::Asadabad() ? 1.0f : 0.5f;
        for (ZoneController* zone : world_controller.zones)
            zone->simulation->taliban_bias = std::max(0.0f, zone->simulation->taliban_bias - d);
    }
    SetupMap();
    SetupScenario();
    SetupGovernor();
    num_zones = static_cast<int32_t>(world_controller.zones.size());
    if (launch.campaign != nullptr) {
        // Takes a fresh copy. Reusing the one made for the challenge would undo the changes that
        // advisors, map, scenario and governor made in between.
        RegionStartValues start = StartValues();
        launch.campaign->Setup(start, launch.partner);
        TakeStartValues(start);
    }
    // A competitive match evens its players out through their income: the lower a player's tier, the more he
    // earns, on top of what the map and the governor give.
    if (IsVersus(launch)) {
        // The modifiers are summed and not multiplied. A tier of 0.2, a map of 0.1 and a governor
        // of -0.1 give 0.2 + 1.0 + 0.1 - 0.1 = 1.2. A missing map or governor counts as zero, but
        // a competitive match must have its multiplayer metadata.
        const float m = launch.multiplayerMetadata->difficultyTier.income_modifier() + 1.0f
            + (launch.meta != nullptr ? launch.meta->mapIncomeMod : 0.0f)
            + (launch.partner != nullptr ? launch.partner->partnerIncomeMod : 0.0f);
        max_authority_income *= m;
        base_pot_turn_increase *= m;
    }
    int32_t hexes = 0;
    for (ZoneController* zone : world_controller.zones)
        hexes += zone->simulation->num_hexes;
    // Both numbers are converted first, because whole-number division would lose the fraction: 130
    // hexes in 40 zones average 3.25. It depends on num_zones having been set above.
    average_zone_size = static_cast<float>(hexes) / static_cast<float>(num_zones);
}

// Grows a group of zones outwards from the seed, across open links, and returns them in the order
// chosen. It marks nothing on the zones; the caller does that. The seed itself is not tested for
// eligibility, so the caller must pick a suitable one.
std::vector<ZoneController*> WorldSimulation::GenZoneBlob(
    ZoneController& seed, int32_t num, korvun::engine::IRand& random)
{
    std::vector<ZoneController*> selected;
    // The frontier holds the zones the blob can grow into next. It starts with the seed alone, so
    // the first round takes the seed.
    std::vector<ZoneController*> frontier { &seed };
    const auto eligible = [&selected](const ZoneController& zone) {
        return !zone.simulation->force_gov_control && !zone.simulation->initial_rebel_control
            && std::find(selected.begin(), selected.end(), &zone) == selected.end();
    };
    // A blob never holds more zones than the map has, however many were asked for.
    const int32_t wanted = std::min(num, static_cast<int32_t>(world->zones.size()));
    for (int32_t i = 0; i < wanted; ++i) {
        // Leaping to a distant zone is possible only once three zones are chosen. With three the
        // odds are 1.0, with four they are 2.0, so larger blobs are more likely to break up into
        // separate patches.
        const float odds = static_cast<float>(selected.size()) - 2.0f;
        const bool anywhere = odds > 0.0f && Rand::Default().Chance(odds);
        ZoneController* candidate = nullptr;
        if (anywhere) {
            std::vector<ZoneController*> pool;
            for (ZoneController* zone : world->zones)
                if (eligible(*zone)) pool.push_back(zone);
            if (!pool.empty())
                candidate = pool[static_cast<size_t>(random.RandomInt(0, static_cast<int32_t>(pool.size())))];
        } else if (!frontier.empty()) {
            candidate = frontier[static_cast<size_t>(random.RandomInt(0, static_cast<int32_t>(frontier.size())))];
        }
        // A round without a candidate is lost and not repeated, so the result can be shorter than
        // asked for. If the seed and one neighbour are cut off from the rest, the frontier runs
        // empty at two zones, where leaping is still ruled out, and a request for five returns
        // two.
        if (candidate == nullptr) continue;
        // A zone chosen by a leap may also be waiting in the frontier. Unless it is removed, a
        // later round could choose it a second time.
        std::erase(frontier, candidate);
        selected.push_back(candidate);
        // The last round needs no new frontier, as nothing will be drawn from it.
        if (i == wanted - 1) continue;
        for (const Neighbour& link : candidate->neighbours) {
            ZoneController* next = link.Zone();
            if (next == nullptr || link.weight() <= 0.0f || !eligible(*next)) continue;
            // The eligibility test looks at chosen zones but not at waiting ones. A zone bordering
            // two members would otherwise be listed twice and have double the chance of being
            // drawn.
            if (std::find(frontier.begin(), frontier.end(), next) == frontier.end()) frontier.push_back(next);
        }
    }
    return selected;
}

// Turns the finished modifiers into head counts and then hands out zones, insurgents first.
// SetupPrimary has to run before it, because starting_rebel_mod and both zone counts are read
// here.
void WorldSimulation::SetupSpawningPrimary(WorldController& world_controller)
{
    const int32_t n = static_cast<int32_t>(world_controller.zones.size());
    rebel_graveyard = 0.0f;
    // The fraction is cut off. A modifier of 1.0 on 50 zones gives 32.5 and thus 32 insurgents, at
    // most 16 of them in one zone. The reduction is then 32 / 50 = 0.64 per zone, times its own
    // modifier.
    starting_rebel_max = static_cast<int32_t>(starting_rebel_mod * static_cast<float>(n) * 0.65f);
    rebel_max_strength_local = static_cast<float>(starting_rebel_max);
    max_rebel_in_zone = static_cast<int32_t>(static_cast<float>(starting_rebel_max) * 0.5f);
    total_rebels_potential += static_cast<float>(starting_rebel_max);
    rebel_reduce_amount = static_cast<float>(starting_rebel_max) / static_cast<float>(n) * rebel_reduce_amount_mod;
    const LaunchData& launch = world_controller.launch();
    if (initial_rebel_zones > 0) {
        // The insurgent blob starts from a zone on the edge of the map that is neither held for
        // the government nor home to an embassy. If there is no such zone, no blob is made. The
        // later growth avoids zones of either side but does not ask about embassies.
        std::vector<ZoneController*> edge;
        for (ZoneController* zone : world_controller.zones)
            if (zone->is_on_edge_of_map && !zone->simulation->force_gov_control && !zone->simulation->has_vip)
                edge.push_back(zone);
        if (!edge.empty()) {
            ZoneController* seed = edge[static_cast<size_t>(rand->RandomInt(0, static_cast<int32_t>(edge.size())))];
            for (ZoneController* zone : GenZoneBlob(*seed, initial_rebel_zones, *rand)) {
                zone->simulation->initial_rebel_control = true;
                zone->simulation->full_intel = true;
                if (launch.IsScenario(OfficialScenario::DesolateFields)) zone->simulation->r2rr += 1.0f;
                if (launch.IsScenario(OfficialScenario::OilControl)) zone->simulation->r2rr += 1.0f;
            }
        }
    }
    if (initial_gov_zones > 0) {
        // The government's blob comes second, so it can steer clear of the zones just marked. Both
        // the seed list here and the growth in GenZoneBlob pass over insurgent zones, which keeps
        // the two blobs apart.
        std::vector<ZoneController*> open;
        for (ZoneController* zone : world_controller.zones)
            if (!zone->simulation->initial_rebel_control && !zone->simulation->has_rebel_base) open.push_back(zone);
        if (!open.empty()) {
            ZoneController* seed = open[static_cast<size_t>(rand->RandomInt(0, static_cast<int32_t>(open.size())))];
            for (ZoneController* zone : GenZoneBlob(*seed, initial_gov_zones, *rand))
                zone->simulation->force_gov_control = true;
        }
    }
    if (launch.IsScenario(OfficialScenario::InsurgentTank) && !world_controller.zones.empty()) {
        korvun::engine::RandomPicker<ZoneController*> picker;
        for (ZoneController* zone : world_controller.zones)
            if (zone->HasTag("road") && zone->core_zone_type != CoreZoneType::Urban) picker.Add(zone);
        ZoneController* chosen = nullptr;
        // When no road zone outside the towns exists, the first zone of the map is used. That is
        // why the block is entered only if the map has zones at all.
        if (picker.Count() == 0) {
            Log::Warning("No valid zone was found Insurgents in InsurgentTank scenario. Selecting first zone.");
            chosen = world_controller.zones.front();
        } else {
            chosen = picker.Pop();
        }
        chosen->simulation->initial_rebel_control = true;
        chosen->simulation->r2rr += 1.0f;
    }
}

// Depots go to zones without forest or mountain that neither side controls from the start. Outside
// challenges, fully scouted zones are passed over too. Each pop removes its zone, so two depots
// never share one, and fewer are placed when the candidates run out.
std::vector<ZoneController*> WorldSimulation::PlaceStartingDepots()
{
    std::vector<ZoneController*> placed;
    if (num_tank_depos <= 0 && num_specialist_depos <= 0) return placed;
    const bool challenge = world->launchdata && world->launchdata->isChallenge();
    korvun::engine::RandomPicker<ZoneController*> picker(*rand);
    for (ZoneController* zone : world->zones) {
        const ZoneSimulate& s = *zone->simulation;
        if (zone->HasTag("forest") || zone->HasTag("mountain") || s.initial_rebel_control || s.force_gov_control)
            continue;
        if (!challenge && s.full_intel) continue;
        picker.Add(zone, 1.0f);
    }
    // A zone holds one depot: the picker runs out by the map's zone count whatever the counts ask for.
    const auto depots = [this](int32_t count) {
        // A negative count must become zero before the cast, since as an unsigned size it would
        // turn into an enormous number of list entries.
        return static_cast<size_t>(std::clamp(count, 0, static_cast<int32_t>(world->zones.size())));
    };
    // Tank depots stand first in the list, so when suitable zones are scarce it is the specialist
    // depots that go without.
    std::vector<const char*> templates(depots(num_tank_depos), "prefabs/tokens/TankDepot");
    templates.insert(templates.end(), depots(num_specialist_depos), "prefabs/tokens/SpecialistDepot");
    for (const char* path : templates) {
        if (picker.Count() == 0) break;
        float probability = 0.0f;
        ZoneController* zone = picker.Pop(probability);
        if (world->tokenSystem == nullptr) {
            Log::Warning("No token collection to place the depot in {0}.", zone->ToString());
            continue;
        }
        world->tokenSystem->SpawnToken(*zone, zone->position(), path, true);
        placed.push_back(zone);
    }
    return placed;
}

// Zones with or beside an insurgent base, under insurgent control, or already holding a fort,
// headquarters or embassy are not candidates. Each chosen zone gets full intel and is announced in
// the news.
std::vector<ZoneController*> WorldSimulation::PlaceEmbassies()
{
    struct Candidate {
        ZoneController* zone;
        float weight;
    };
    std::vector<Candidate> picker;
    for (ZoneController* zone : world->zones) {
        const ZoneSimulate& s = *zone->simulation;
        if (s.has_rebel_base || NextToInsurgentBase(*zone) || s.initial_rebel_control || s.has_fort()
            || s.has_militairy_hq || s.has_vip)
            continue;
        picker.push_back({ zone, zone->core_zone_type == CoreZoneType::Remote ? 0.1f : 1.0f });
    }
    // Puts remote zones behind all others. The sort is stable, so zones of equal weight stay in
    // map order and the picks follow that order without any chance involved.
    std::stable_sort(
        picker.begin(), picker.end(), [](const Candidate& a, const Candidate& b) { return a.weight > b.weight; });
    std::vector<ZoneController*> placed;
    // Each zone has one place for an embassy.
    const int32_t embassies = std::min(num_vips_start, static_cast<int32_t>(world->zones.size()));
    for (int32_t i = 0; i < embassies; ++i) {
        ZoneController* zone = nullptr;
        if (!picker.empty()) {
            zone = picker.front().zone;
            picker.erase(picker.begin());
        } else {
            // Chance enters only when the candidates are used up. This draw is from the whole map,
            // including zones the filter above passed over.
            zone = world->zones[static_cast<size_t>(rand->RandomInt(0, static_cast<int32_t>(world->zones.size())))];
        }
        zone->simulation->intel = 1.0f;
        SpawnAtSpot(*zone, static_cast<int32_t>(ZonePositions::Type::Fort), "prefabs/tokens/VIP", "embassy");
        world->events.news.Invoke(
            Locale::Text("Embassy located in {0}", Locale::Text(zone->simulation->real_zone_name)), 1);
        placed.push_back(zone);
    }
    return placed;
}

// Chooses a zone by chance, weighted by its road assessment, and puts the headquarters there.
// Insurgent and embassy zones are excluded. When no zone qualifies it returns null and no
// headquarters exists, so callers must not count on one.
ZoneController* WorldSimulation::PlaceRandomHQ(bool forceUrban)
{
    korvun::engine::RandomPicker<ZoneController*> picker(*rand);
    for (ZoneController* zone : world->zones)
        if (!zone->simulation->initial_rebel_control && !zone->simulation->has_vip
            && (!forceUrban || zone->core_zone_type == CoreZoneType::Urban))
            picker.Add(zone, zone->simulation->road_assessment);
    // If only towns were wanted and none is free, the search widens to every kind of zone except
    // those with an oil derrick or gold mine. Without the town limit the first pass has already
    // looked at all zones, so no second pass is made.
    if (picker.Count() == 0 && forceUrban)
        for (ZoneController* zone : world->zones)
            if (!zone->simulation->initial_rebel_control && !zone->simulation->has_vip
                && !zone->HasGenericBuilding(kOilDerrickBuilding) && !zone->HasGenericBuilding(kGoldMineBuilding))
                picker.Add(zone, zone->simulation->road_assessment);
    if (picker.Count() == 0) {
        Log::Error("Tried spawning nexus in random zone, but candidates list was empty.");
        return nullptr;
    }
    ZoneController* zone = picker.Pick();
    Log::Info("random_hq_placement spawned nexus in {0}", zone->ToString());
    SpawnHeadquarters(*zone);
    return zone;
}

// Places a token at one of the zone's marked spots, now or once the token collection exists. Since
// the work may be put off, returning from here does not mean the token is already on the map.
void WorldSimulation::SpawnAtSpot(ZoneController& zone, int32_t spot, const char* templatePath, const char* what)
{
    if (world->tokenSystem == nullptr) {
        Log::Info("The {0} in {1} waits for the token collection.", what, zone.ToString());
        // The waiting call keeps a reference to the zone and the bare text pointers. The zone must
        // live until then, and the texts must too, which holds for the string literals passed in
        // this file.
        world->WhenTokensJoin([this, &zone, spot, templatePath, what] { SpawnAtSpot(zone, spot, templatePath, what); });
        return;
    }
    // A zone without marked spots gets the token at its own position instead.
    ZonePositions* spots = zone.positions();
    const eng::Vector2 at
        = spots != nullptr ? spots->GetPosition(static_cast<ZonePositions::Type>(spot)) : zone.position();
    world->tokenSystem->SpawnToken(zone, at, templatePath, true);
}

void WorldSimulation::SpawnHeadquarters(ZoneController& zone)
{
    // The token may have to wait for the collection, whereas the marking below takes effect
    // immediately, so the zone can count as the headquarters before its token appears.
    SpawnAtSpot(zone, static_cast<int32_t>(ZonePositions::Type::Fort), "prefabs/tokens/Headquarter", "headquarters");
    // Marked at once, so the set-up that follows keeps its pieces away from it and the clock may run.
    world->PlaceNexus(zone);
}

// Draws one zone, all with equal chances, from those tagged as a site. The token is a dam on Azure
// Dam and the generic project on any other map. Without a tagged zone it logs a warning and
// returns null.
ZoneController* WorldSimulation::PlaceInfrastructureProject()
{
    korvun::engine::RandomPicker<ZoneController*> picker(*rand);
    for (ZoneController* zone : world->zones)
        if (zone->HasTag("lip")) picker.Add(zone, 1.0f);
    if (picker.Count() == 0) {
        Log::Warning("No zone has a site for the infrastructure project; none was placed.");
        return nullptr;
    }
    ZoneController* zone = picker.Pick();
    const bool dam = world->launchdata && world->launch().meta == &Launcher::AzureDam();
    SpawnAtSpot(*zone, static_cast<int32_t>(ZonePositions::Type::Lip),
        dam ? "prefabs/tokens/Dam" : "prefabs/tokens/GenericLIP", "infrastructure project");
    return zone;
}

// Takes one zone from each of four fixed pairs, which gives at most four derricks that vary in
// place from game to game. A name missing on the map is skipped without trying its partner.
std::vector<ZoneController*> WorldSimulation::PlaceBlackGoldDerricks()
{
    static constexpr std::array<std::array<const char*, 2>, 4> kPairs { { { "Xray", "Whisky" }, { "Papa", "November" },
        { "Foxtrot", "Golf" }, { "Tango", "Uniform" } } };
    std::vector<ZoneController*> placed;
    for (const auto& pair : kPairs) {
        // The upper bound is exclusive, so the draw is 0 or 1 and stays inside the pair.
        const char* ident = pair[static_cast<size_t>(Rand::Default().RandomInt(0, 2))];
        ZoneController* zone = world->FindZone(ident);
        if (zone == nullptr) {
            Log::Warning("Zone '{0}' does not exist. Oil Derrick not spawned.", ident);
            continue;
        }
        SpawnBuilding(*zone, kOilDerrickBuilding);
        placed.push_back(zone);
    }
    return placed;
}

// Asks the token collection to put up a building, waiting for the collection if it is not there
// yet. The retry refers to the zone, which must outlive the wait.
void WorldSimulation::SpawnBuilding(ZoneController& zone, int32_t type)
{
    if (world->tokenSystem == nullptr) {
        Log::Info("Building {0} in {1} waits for the token collection.", type, zone.ToString());
        world->WhenTokensJoin([this, &zone, type] { SpawnBuilding(zone, type); });
        return;
    }
    // This differs from the case above: the collection exists but has no builder attached. Waiting
    // would not help, so the building is given up with a warning.
    if (!world->events.spawnGenericBuilding) {
        Log::Warning(
            "The token collection builds no buildings; building {0} in {1} was not placed.", type, zone.ToString());
        return;
    }
    world->events.spawnGenericBuilding(*zone.simulation, type);
}

// Places the starting garrisons, gives their zones full intel and returns the list.
// SetupNexusPlaced hands that list to the steps after it. A count of zero or less, as the Airdrop
// scenario sets it, places none.
std::vector<ZoneController*> WorldSimulation::PlaceStartingGarrisons()
{
    std::vector<ZoneController*> placed;
    if (num_forts_start <= 0 || world->zones.empty()) return placed;
    korvun::engine::RandomPicker<ZoneController*> picker(*rand);
    for (ZoneController* zone : world->zones) {
        const ZoneSimulate& s = *zone->simulation;
        if (s.has_rebel_base || NextToInsurgentBase(*zone) || s.initial_rebel_control || s.has_militairy_hq
            || s.has_vip)
            continue;
        // The additions come before the factors. A suitable zone beside a remote one and beside a
        // fully scouted one weighs (101 + 100) * 10 = 2010. If it is remote itself this falls to
        // 20.1, and a plain zone weighs 1.
        float weight = zone->HasTag("fort_suitable") ? 101.0f : 1.0f;
        if (AnyOpenNeighbour(*zone, IsRemote)) weight += 100.0f;
        if (AnyOpenNeighbour(*zone, [](const ZoneController& other) { return other.simulation->full_intel; }))
            weight *= 10.0f;
        if (IsRemote(*zone)) weight *= 0.01f;
        picker.Add(zone, weight);
    }
    // Each zone has one place for a garrison.
    const int32_t garrisons = std::min(num_forts_start, static_cast<int32_t>(world->zones.size()));
    for (int32_t i = 0; i < garrisons; ++i) {
        // Each pop removes its zone, so the weighted picks differ from one another. Once they run
        // out, the rest are drawn from the whole map with equal chances and may land on a zone the
        // filter left out.
        ZoneController* zone = picker.Count() > 0
            ? picker.Pop()
            : world->zones[static_cast<size_t>(rand->RandomInt(0, static_cast<int32_t>(world->zones.size())))];
        zone->simulation->intel = 1.0f;
        SpawnAtSpot(*zone, static_cast<int32_t>(ZonePositions::Type::Fort), "prefabs/tokens/Fort", "garrison");
        world->events.news.Invoke(
            Locale::Text("Governor selected {0} for garrison.", Locale::Text(zone->simulation->real_zone_name)), 1);
        placed.push_back(zone);
    }
    return placed;
}

// Fills two separate pickers, one for mountains and one for towns, and spends a separate count on
// each. Zones that already have a cave are left out of both.
std::vector<ZoneController*> WorldSimulation::PlaceStartingCaves(const std::vector<ZoneController*>& garrisons)
{
    std::vector<ZoneController*> placed;
    if (num_caves_start <= 0) return placed;
    const bool challenge = world->launchdata && world->launch().isChallenge();
    const auto has_cave = [this](const ZoneController& zone) {
        // Without an attached cave query every zone counts as having no cave.
        return world->events.hasCave && world->events.hasCave(*zone.simulation);
    };
    korvun::engine::RandomPicker<ZoneController*> mountains(*rand);
    korvun::engine::RandomPicker<ZoneController*> towns(*rand);
    for (ZoneController* zone : world->zones) {
        const ZoneSimulate& s = *zone->simulation;
        // Challenges may have a cave under the headquarters or a garrison, while other games keep
        // those zones free. The list is needed because a garrison placed moments ago is not yet
        // reported by its zone.
        if (!challenge && (s.has_militairy_hq || HoldsGarrison(*zone, garrisons))) continue;
        if (has_cave(*zone)) continue;
        // Towns are set aside only if urban caves are wanted. Otherwise a town tagged as mountain
        // competes with the other mountains.
        if (num_caves_start_urban > 0 && IsUrban(*zone)) {
            towns.Add(zone, 1.0f);
        } else if (zone->HasTag("mountain")) {
            // The factors multiply, so a fully scouted zone on the edge of the map weighs 0.8 *
            // 0.4 = 0.32 outside challenges, about a third of an unscouted inland one.
            float weight = zone->is_on_edge_of_map ? 0.8f : 1.0f;
            if (!challenge && s.full_intel) weight *= 0.4f;
            mountains.Add(zone, weight);
        }
    }
    // Each attempt uses up a zone. If no cave comes of it, that zone is missing from the result
    // and is not replaced, so the list can be shorter than the count.
    const auto spawn = [&placed](korvun::engine::RandomPicker<ZoneController*>& picker, int32_t count) {
        for (int32_t i = 0; i < count && picker.Count() > 0; ++i) {
            ZoneController* zone = picker.Pop();
            if (zone->SpawnCave() != nullptr) placed.push_back(zone);
        }
    };
    spawn(mountains, num_caves_start);
    spawn(towns, num_caves_start_urban);
    return placed;
}

// Tunnels keep out of towns and away from caves, other tunnels and open neighbours of the
// headquarters. It relies on the caves having been placed before, so that the cave test can see
// them.
std::vector<ZoneController*> WorldSimulation::PlaceStartingTunnels(const std::vector<ZoneController*>& garrisons)
{
    std::vector<ZoneController*> placed;
    if (num_tunnels_start <= 0) return placed;
    const bool challenge = world->launchdata && world->launch().isChallenge();
    korvun::engine::RandomPicker<ZoneController*> picker(*rand);
    for (ZoneController* zone : world->zones) {
        const ZoneSimulate& s = *zone->simulation;
        if (!challenge && (s.has_militairy_hq || HoldsGarrison(*zone, garrisons))) continue;
        if ((world->events.hasCave && world->events.hasCave(s)) || HoldsTunnel(*zone)) continue;
        if (AnyOpenNeighbour(*zone, HoldsTunnel) || AnyOpenNeighbour(*zone, HoldsHeadquarters) || IsUrban(*zone))
            continue;
        // Remote inland zones are favoured with a weight of 1.0. A zone that is neither remote nor
        // inland and is fully scouted falls to 0.8 * 0.8 * 0.4 = 0.256 outside challenges.
        float weight = IsRemote(*zone) ? 1.0f : 0.8f;
        if (zone->is_on_edge_of_map) weight *= 0.8f;
        if (!challenge && s.full_intel) weight *= 0.4f;
        picker.Add(zone, weight);
    }
    for (int32_t i = 0; i < num_tunnels_start && picker.Count() > 0; ++i) {
        ZoneController* zone = picker.Pop();
        // The tests above ran before any tunnel of this round was chosen. Taking the neighbours
        // out here keeps the new tunnels apart, even when the building itself has to wait for the
        // token collection.
        RemoveOpenNeighbours(picker, *zone);
        SpawnBuilding(*zone, kTunnelBuilding);
        placed.push_back(zone);
    }
    return placed;
}

// Derricks go outside towns, away from tunnels and the headquarters, and not into zones either
// side controls from the start. Neighbours of each pick are withdrawn, so on a small map the
// candidates may run out before the count is reached.
std::vector<ZoneController*> WorldSimulation::PlaceStartingOilDerricks(const std::vector<ZoneController*>& garrisons)
{
    std::vector<ZoneController*> placed;
    if (num_oil_derricks <= 0) return placed;
    const bool challenge = world->launchdata && world->launch().isChallenge();
    korvun::engine::SortedPicker<ZoneController*> picker(*rand);
    for (ZoneController* zone : world->zones) {
        const ZoneSimulate& s = *zone->simulation;
        if (!challenge && (s.has_militairy_hq || HoldsGarrison(*zone, garrisons))) continue;
        if (zone->HasGenericBuilding(kOilDerrickBuilding) || AnyOpenNeighbour(*zone, HoldsTunnel)) continue;
        if (s.initial_rebel_control || s.force_gov_control || IsUrban(*zone)
            || AnyOpenNeighbour(*zone, HoldsHeadquarters))
            continue;
        // Desert and remoteness multiply: a remote desert zone weighs 1.5 * 1.2 = 1.8, and 0.72 if
        // it is fully scouted outside a challenge.
        float weight = zone->HasTag("desert") ? 1.5f : 1.0f;
        if (IsRemote(*zone)) weight *= 1.2f;
        if (!challenge && s.full_intel) weight *= 0.4f;
        picker.Add(zone, weight);
    }
    for (int32_t i = 0; i < num_oil_derricks && picker.Count() > 0; ++i) {
        ZoneController* zone = picker.PopFromTop(5);
        // Raised for derricks placed here; those from PlaceBlackGoldDerricks leave the zone's
        // priority as it is.
        zone->simulation->attack_priority += 0.2f;
        RemoveOpenNeighbours(picker, *zone);
        SpawnBuilding(*zone, kOilDerrickBuilding);
        placed.push_back(zone);
    }
    return placed;
}

bool WorldSimulation::HoldsGarrison(const ZoneController& zone, const std::vector<ZoneController*>& garrisons)
{
    // Garrisons placed a moment ago have not started yet, so the zone does not count them so far.
    return zone.simulation->has_fort() || std::find(garrisons.begin(), garrisons.end(), &zone) != garrisons.end();
}

// Garrisons come first because caves, tunnels and derricks need the list to avoid them. Caves
// precede tunnels, and tunnels precede derricks, since each later step tests for the earlier
// pieces. Depots are not given the list and may share a zone with a garrison.
void WorldSimulation::SetupNexusPlaced()
{
    const std::vector<ZoneController*> garrisons = PlaceStartingGarrisons();
    PlaceStartingDepots();
    PlaceStartingCaves(garrisons);
    PlaceStartingTunnels(garrisons);
    PlaceStartingOilDerricks(garrisons);
}

// Shows two dialogs in turn: first the scenario's own introduction or the general welcome, then
// either the speed run notice or the operation's task. The names in braces are not filled in here.
void WorldSimulation::ShowWelcomeDialogs(WorldController& world_controller)
{
    const LaunchData& launch = world_controller.launch();
    if (launch.scenario != nullptr) {
        world_controller.ShowDialog(Locale::Text(launch.scenario->overview.first_popup_title),
            Locale::Text(launch.scenario->overview.first_popup_description), launch.scenario->meta.preview);
    } else {
        const Launcher* map = launch.meta;
        const char* image = map == &Launcher::Asadabad() ? "cave"
            : map == &Launcher::BlackGold()              ? "scenario_oilrigs"
            : map == &Launcher::AzureDam()               ? "dam"
            : map == &Launcher::OpiumTrail()             ? "opiumfield"
                                                         : "unflag";
        world_controller.ShowDialog(Locale::Text("Welcome to {region}"),
            Locale::Text("The invasion is over and combat forces have been withdrawn. Despite initial hopes of "
                         "change, the region is unstable and the population feels neglected."),
            image);
    }
    if (launch.isSpeedrun)
        world_controller.ShowDialog(Locale::Text("Speed Run started"),
            Locale::Text("How quickly can you stabilise the region? Try different strategies to beat the game as "
                         "fast as possible. Your current record is {bestturn} turns."),
            "unflag");
    else
        world_controller.ShowDialog(Locale::Text("Operation {operation} must stabilise the region"),
            Locale::Text("The local government has asked you to lead an operation to stabilise the region. You have "
                         "full responsibility for all Civilian and Military matters."),
            "unflag");
}

// Expects the zones to have their people already, because it adds them up first. It then settles
// the headquarters before embassies and the infrastructure project, and finally applies the rules
// of Black Gold.
void WorldSimulation::SetupSecondary(WorldController& world_controller)
{
    starting_population = 0;
    for (ZoneController* zone : world_controller.zones) {
        const ZoneSimulate& local = *zone->simulation;
        starting_population += local.gov_supporter.persons + local.neutral_supporter.persons
            + local.hostile_supporter.persons + local.rebel_rebel;
        // These totals are added to and not reset, unlike starting_population, so a second run in
        // the same game would count everyone twice. Travelling and hiding insurgents and the dead
        // have totals of their own and do not enter the starting population.
        gov_supporter += local.gov_supporter.persons;
        neutral_supporter += local.neutral_supporter.persons;
        hostile_supporter += local.hostile_supporter.persons;
        rebel_rebel += local.rebel_rebel;
        rebel_rebel_traveling += local.rebel_rebel_traveling;
        rebel_rebel_hiding += local.rebel_rebel_hiding;
        dead_population += local.dead_population.persons;
    }
    const LaunchData& launch = world_controller.launch();
    // Three scenarios prescribe the headquarters zone by name. This choice comes before random
    // placement and before asking the player.
    const char* scenario_hq = launch.IsScenario(OfficialScenario::SouthernTropics) ? "Alpha"
        : launch.IsScenario(OfficialScenario::EmbassyEvacuation)                   ? "Oscar"
        : launch.IsScenario(OfficialScenario::OilControl)                          ? "Hotel"
                                                                                   : nullptr;
    ShowWelcomeDialogs(world_controller);
    if (scenario_hq != nullptr) {
        // If the named zone is missing, only an error is logged. Neither random placement nor the
        // player's choice steps in, as both belong to the other branches.
        if (ZoneController* zone = world_controller.FindZone(scenario_hq))
            SpawnHeadquarters(*zone);
        else
            Log::Error("The scenario's headquarters zone '{0}' does not exist.", scenario_hq);
    } else if (random_hq_placement) {
        PlaceRandomHQ(false);
    } else {
        // Here the player chooses, so no headquarters stands yet when the steps below run.
        world_controller.allowZoneDeselect = false;
        world_controller.ShowDialog(Locale::Text("Set up your HQ"),
            Locale::Text("This will be the central Civilian and Military headquarters for Operation {operation}. "
                         "Choose a location for your HQ (transport links are helpful) then press the button to "
                         "begin."),
            "hq");
    }
    // Follows the headquarters, because PlaceEmbassies leaves out its zone. When the player has
    // yet to choose, there is no such zone to avoid.
    if (num_vips_start > 0) PlaceEmbassies();
    if (region_has_lip) PlaceInfrastructureProject();
    if (launch.meta == &Launcher::BlackGold()) {
        Log::Info("You are playing {0}.", launch.meta->ident);
        // The map's special rules apply only in ordinary single-player games with map features on.
        // BeforeTheStorm turns the features off in SetupScenario, so that scenario gets neither
        // the derricks nor the changed economy.
        if (!launch.isChallengeCampaign() && !launch.isMultiplayer() && !disable_map_features) {
            PlaceBlackGoldDerricks();
            rebel_raid = true;
            oil_enabled = true;
            // Assigned, so it replaces what a scenario such as SecretInsurgents added before. With
            // the level at 0 it is 42 and with the level at 3 it is 33.
            raid_cooldown_mod = 42 - 3 * difficulty;
            if (difficulty != Difficulty::MegaBrutal) starting_intel_zones -= 2;
            base_pot_turn_increase = 0.0f;
            max_authority_income -= 0.27f;
            stability_tax_mod *= 0.7f;
            starting_rebel_mod *= 0.8f;
            dollar_currency += 4.0f;
        }
    }
}

} // namespace korvun::game
