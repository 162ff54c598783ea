/*
 * Holds one zone's simulation state and the work around its step: construction, the phased setup,
 * a few queries and the list of its named fields. The constructor ties the object to its zone and
 * world, and Setup is then driven phase by phase; the primary phase derives the terrain factor
 * that the secondary phase needs for travel. SimulateQ0 passes the step on to ZoneStep. Random
 * draws made here come from the shared default generator, so their number and order affect what
 * later draws give. Reflect exposes the state by name, which is what saving builds on.
 */
#include "game/world/ZoneSimulate.h"

#include "game/world/LaunchQueries.h"
#include "game/world/TagProperties.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/WorldTokenAccess.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneStep.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include "eng/core/Fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::Rand;

// The zone and world must outlive this object, which keeps only pointers to them. The dot counters
// take the owner's index as it is now, so the index has to be assigned before construction, and
// populationpipes is dereferenced here, so it has to exist by then too. The dead and the local
// police are both built as Unknown, so the type alone does not tell them apart.
ZoneSimulate::ZoneSimulate(ZoneController& owner, WorldController& world_controller)
    : zone(&owner)
    , world(&world_controller)
    , rebel_rebel(world_controller.dotsystem, owner.index, DotSystem::rebel_pop, DotCount::Field::Present)
    , rebel_rebel_traveling(world_controller.dotsystem, owner.index, DotSystem::rebel_pop, DotCount::Field::Traveling)
    , rebel_rebel_hiding(world_controller.dotsystem, owner.index, DotSystem::rebel_pop, DotCount::Field::Hiding)
    , army_units(world_controller.dotsystem, owner.index, DotSystem::army_pop, DotCount::Field::Present)
    , gov_supporter(*world_controller.populationpipes, &owner, PopulationType::GovSupporter)
    , neutral_supporter(*world_controller.populationpipes, &owner, PopulationType::NeutralSupporter)
    , dead_population(*world_controller.populationpipes, &owner, PopulationType::Unknown)
    , hostile_supporter(*world_controller.populationpipes, &owner, PopulationType::RebelSupporter)
    , local_gov_police(*world_controller.populationpipes, &owner, PopulationType::Unknown)
{
    // The random part spreads the zones' timers; without it every zone would start at 10 and come
    // due together.
    rebel_spawn_timer = 10 + Rand::Default().RandomInt(0, 21);
}

// Defined out of line, so the members are destroyed where the headers included above are visible.
ZoneSimulate::~ZoneSimulate() = default;

// Needs a world whose dotsystem is set, as neither pointer is checked. The reference is mutable
// although the method is const: the dots belong to the world, not to this object.
DotSystem& ZoneSimulate::Dots() const
{
    return *world->dotsystem;
}

// Read from the zone at each call, unlike the counters, which were given the index at
// construction.
int32_t ZoneSimulate::DotIndex() const
{
    return zone->index;
}

// Chance from 0 to 1, built as a product of factors and limited only at the end. With
// zone_pop_perc 0.1 and strength and accuracy 1, the start is 0.535; lacking full intel doubles it
// to 1.07, surveillance brings it to 0.428, soldiers to about 0.364, and an Observer to about
// 0.291. An Urban zone then ends near 0.378.
float ZoneSimulate::collateral_chance() const
{
    const WorldSimulation& region = *world->simulation;
    // The 0.035 keeps the chance above zero in a zone without population, as long as the strength
    // is positive. A zero accuracy does not stop the calculation: a positive numerator gives
    // infinity, which the clamp turns into 1.
    float chance = (zone_pop_perc * 5.0f + 0.035f) * region.airstrike_strength / region.airstrike_accuracy;
    if (!full_intel) chance *= 2.0f;
    if (has_surveillance) chance *= 0.4f;
    // The Observer lies inside this test, so that staff member lowers the chance only where
    // num_int_soldiers is above zero.
    if (num_int_soldiers > 0) {
        chance *= 0.85f;
        if (launch_queries::HasStaff(world->launch(), "Observer")) chance *= 0.8f;
    }
    // Strength counts a second time here, so doubling it makes the unclamped chance of an Urban
    // zone four times as large, against twice elsewhere.
    if (zone->core_zone_type == CoreZoneType::Urban) chance *= region.airstrike_strength * 1.3f;
    // Zero strength over zero accuracy gives NaN. It has to be caught before the clamp, whose
    // comparisons are all false for NaN and would let it through.
    if (std::isnan(chance)) return 0.0f;
    return std::clamp(chance, 0.0f, 1.0f);
}

// Rounds to a neighbouring whole number at random, so that the average over many calls stays x.
// For 2.3 the result is 3 with chance 0.3 and 2 otherwise; for -2.3 it is -3 or -2 with the same
// chances. The rounded value has to fit an int32_t.
int32_t ZoneSimulate::chanceofincreasingbasedonfraction(float x)
{
    // Working on the magnitude and restoring the sign at the end makes gains and losses round
    // alike; floor on -2.3 itself would give -3 and a fraction of 0.7.
    const float a = std::fabs(x);
    const float whole = std::floor(a);
    // For a whole number the fraction is 0 and ceil equals floor, so either branch gives the same
    // result.
    const float result = Rand::Default().Chance(a - whole) ? std::ceil(a) : whole;
    return static_cast<int32_t>(x < 0.0f ? -result : result);
}

// Returns true only when the token system reports the site destroyed. The has_opium flag is read
// but not changed in this method, so a caller cannot take it as already cleared on return.
bool ZoneSimulate::remove_opium_field()
{
    IWorldTokens* collection = world != nullptr ? world->tokenSystem : nullptr;
    // The tests run left to right, so DestroySite is reached only with a field flagged and both
    // pointers set; the zone is dereferenced in that same call.
    if (has_opium && zone != nullptr && collection != nullptr
        && collection->DestroySite(*zone, IWorldTokens::SiteKind::OpiumField))
        return true;
    // Reached for each kind of failure, including a zone that simply has no opium, so the message
    // alone does not tell which condition failed.
    Log::Warning("Attempted to destroy Opium Field in {0} but could not retrieve token.", real_zone_name);
    return false;
}

// The rules of a step live in ZoneStep, which works on this object's state; a change to the step
// belongs there.
void ZoneSimulate::SimulateQ0(WorldSimulation& global, WorldController& world_controller)
{
    ZoneStep::RunOn(*this, global, world_controller);
}

// Runs the part of setup that belongs to the given phase; one call never falls through into the
// next phase. Primary has to come before Secondary, because SetupSecondary reads the
// average_gov_terrain_mod that SetupPrimary works out.
void ZoneSimulate::Setup(WorldSimulation& region, WorldController& world_controller, LoadPhase phase)
{
    switch (phase) {
    case LoadPhase::Primary:
        // The scenario's part goes before the general one here, so SetupPrimary sees whatever it
        // has changed.
        SetupScenarioPrimary(world_controller);
        SetupPrimary(region, world_controller);
        break;
    case LoadPhase::Secondary:
        // The order is the reverse of the primary phase: the scenario's part finds populations,
        // control and security already filled in, and values it sets are not overwritten by
        // SetupSecondary.
        SetupSecondary(region, world_controller);
        SetupScenarioSecondary(world_controller);
        break;
    case LoadPhase::NexusPlaced:
        SetupScenarioNexusPlaced(world_controller);
        break;
    case LoadPhase::SpawningSecondary:
        ApplyAllOverlays();
        break;
    // Phases without work for a zone are accepted and leave it as it is.
    default:
        break;
    }
}

// Terrain factor of the zone: the weighted mean of its terrain tags, scaled by its base tag. With
// base 0.8 and two tags of weight 2 and 1 and mods 0.5 and 1.1, the sum is 2.1, the weight 3, the
// mean 0.7 and the result 0.56. The member itself is the running sum, so it has to be zero on
// entry; a second run would mix in the first result.
void ZoneSimulate::SetupPrimary(WorldSimulation&, WorldController& world_controller)
{
    // Stays zero when no tag is of type base, and the result is then zero whatever the other tags
    // say.
    float base = 0.0f;
    float weight_sum = 0.0f;
    for (const std::string& tag : zone->tags) {
        const TagProperties* properties = world_controller.FindTagProperties(tag);
        // An unknown tag adds neither to the sum nor to the weight, so the mean is taken over the
        // known ones.
        if (properties == nullptr) {
            Log::Once("Tag '" + tag + "' has no properties. Cannot use it for zone weight computation.");
            continue;
        }
        // A base tag sets the scale and carries no weight in the mean. With several of them the
        // last in tag order counts.
        if (properties->type == "base") {
            base = properties->gov_terrain_mod;
        } else {
            average_gov_terrain_mod += properties->terrain_type_weighting * properties->gov_terrain_mod;
            weight_sum += properties->terrain_type_weighting;
        }
    }
    // Without weighted tags there is no mean to take, and the test also prevents a division by
    // zero; the base then stands alone.
    average_gov_terrain_mod = weight_sum > 0.0f ? base * (average_gov_terrain_mod / weight_sum) : base;
}

// Turns the zone's starting percentages into persons, fixed shares, security and travel. It relies
// on the support percentages, initial_population and num_hexes being filled in, and on the
// region's average_zone_size being known and not zero. The groups are added to rather than
// replaced, so a repeated call would add the population again.
void ZoneSimulate::SetupSecondary(WorldSimulation& region, WorldController& world_controller)
{
    // A forced zone also starts with intel at 1, whatever value it held before.
    if (force_gov_control) {
        zone_gov_control = true;
        intel = 1.0f;
    }
    // Kept as the starting point, since the current percentages carry no record of it once they
    // change.
    zone_starting_gov_sup_perc = gov_support_perc;
    zone_starting_hostile_sup_perc = hostile_support_perc;
    Rand& shared = Rand::Default();
    // Each fixed share is a random part of its own group. With 0.4 for the government and 0.2
    // hostile, the neutral rest is 0.4, so the shares reach at most about 0.04, 0.1 and 0.03.
    // Reordering these draws would give a seeded game different zones.
    gov_fixed_population_perc = shared.RandomFloat(0.0f, 0.1f) * gov_support_perc;
    neutral_fixed_population_perc
        = shared.RandomFloat(0.0f, 0.25f) * (1.0f - (gov_support_perc + hostile_support_perc));
    rebel_fixed_population_perc = hostile_support_perc * shared.RandomFloat(0.0f, 0.15f);

    // Rounds up to whole persons, with a defined answer for input that no int32_t can hold: NaN,
    // infinity and values out of range all give the smallest int32_t, where a bare cast would be
    // undefined.
    const auto ceiling_persons = [](float value) {
        const float up = std::ceil(value);
        // The upper test uses >= because the largest int32_t, 2147483647, has no exact float; the
        // next float up is 2147483648, already too large. The lower limit is exact and allowed,
        // hence the plain <.
        if (!std::isfinite(up) || up >= 2147483648.0f || up < -2147483648.0f)
            return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(up);
    };
    // Both sides round up and the neutral group takes what is left, so the three add up to
    // initial_population. With 101 persons, 0.4 and 0.2, this gives 41 government, 21 hostile and
    // 39 neutral; rounding all three separately could miss the total.
    const int32_t g = ceiling_persons(gov_support_perc * static_cast<float>(initial_population));
    const int32_t h = ceiling_persons(hostile_support_perc * static_cast<float>(initial_population));
    neutral_supporter.Add(initial_population - h - g);
    hostile_supporter.Add(h);
    gov_supporter.Add(g);

    // The level starts at its maximum. This has to stand before the rebel case below, which
    // replaces both values.
    security_level_max = security_level = region.starting_security_mod + 0.1f;
    // A zone that starts under rebels has no security and can regain less: with a starting mod of
    // 0.9 the maximum falls from 1.0 to 0.4. The start also counts as one overrun, so
    // times_overrun_by_rebels is not zero in such a zone.
    if (initial_rebel_control) {
        security_level = 0.0f;
        security_level_perc = 0.0f;
        zone_rebel_control = true;
        no_go_zone = true;
        times_overrun_by_rebels += 1;
        security_level_max = (region.starting_security_mod + 0.1f) * 0.4f;
    }
    // Size against the average zone: 30 hexes with an average of 20 give 1.5.
    relative_zone_size = static_cast<float>(num_hexes) / region.average_zone_size;
    // Larger zones get a smaller value. At relative size 1.5, terrain 0.56 and roads 0.3, the
    // result is 0.86 / 1.5, about 0.573. The size is a divisor, so num_hexes must not be zero.
    internal_gov_travel = (1.0f / relative_zone_size) * (average_gov_terrain_mod + road_assessment);
    // With eruptions disabled the timer keeps the value it already had.
    if (region.eruption_enabled) eruption_zone_timer = region.eruption_zone_timer_max;
    // Marks the parameter as deliberately unused; Setup passes it to both general setup methods
    // alike.
    static_cast<void>(world_controller);
}

// Registers members under the names by which they are later found. SavedFields calls this first
// and then looks names up, so a renamed string has to be changed in its version table as well. A
// new member that should be saved needs a line here.
void ZoneSimulate::Reflect(eng::Fields& f)
{
    // A field stored after the first files carries the save version that introduced it: old files are read
    // field by field, so a field may only be read from files that hold it.
    using korvun::engine::VersionNumber;
    using enum korvun::engine::SerializationVersion;
    f.Add("real_zone_name", real_zone_name).Column();
    f.Add("num_hexes", num_hexes).Column().Since(VersionNumber(V4));
    f.Add("relative_zone_size", relative_zone_size);
    f.Add("average_gov_terrain_mod", average_gov_terrain_mod);
    f.Add("road_assessment", road_assessment).Column();
    f.Add("road_upgrades_complete", road_upgrades_complete).Since(VersionNumber(V13));
    f.Add("internal_gov_travel", internal_gov_travel);
    f.Add("terrain_percentages", terrain_percentages);
    f.Add("field_quality", field_quality);
    f.Add("urban_level", urban_level);
    f.Add("rural_level", rural_level);
    f.Add("has_militairy_hq", has_militairy_hq).Column();
    f.Add("initial_population", initial_population).Column();
    // The groups are registered as fields here, while Serialize passes their persons separately
    // and ahead of the field list.
    f.Add("gov_supporter", gov_supporter);
    f.Add("neutral_supporter", neutral_supporter);
    f.Add("hostile_supporter", hostile_supporter);
    f.Add("dead_population", dead_population);
    f.Add("local_gov_police", local_gov_police);
    f.Add("total_zone_pop", total_zone_pop);
    f.Add("zone_pop_perc", zone_pop_perc);
    f.Add("gov_support_perc", gov_support_perc).Column();
    f.Add("hostile_support_perc", hostile_support_perc).Column();
    f.Add("neutral_support_perc", neutral_support_perc);
    // The starting and fixed shares below cannot be worked out again: the former are copies of
    // earlier values, the latter came from random draws.
    f.Add("zone_starting_gov_sup_perc", zone_starting_gov_sup_perc);
    f.Add("zone_starting_hostile_sup_perc", zone_starting_hostile_sup_perc);
    f.Add("gov_fixed_population_perc", gov_fixed_population_perc);
    f.Add("neutral_fixed_population_perc", neutral_fixed_population_perc);
    f.Add("rebel_fixed_population_perc", rebel_fixed_population_perc);
    f.Add("taliban_bias", taliban_bias).Column();
    f.Add("n2g", n2g);
    f.Add("g2n", g2n);
    f.Add("n2r", n2r);
    f.Add("r2n", r2n);
    f.Add("g2d", g2d);
    f.Add("n2d", n2d);
    f.Add("r2d", r2d);
    f.Add("r2rr", r2rr);
    f.Add("r2rr_bucket", r2rr_bucket);
    f.Add("army_change_bucket", army_change_bucket);
    f.Add("net_gov_supporter_change", net_gov_supporter_change);
    f.Add("net_hostile_supporter_change", net_hostile_supporter_change);
    f.Add("old_rebel_supporter", old_rebel_supporter);
    f.Add("police_spawn_count", police_spawn_count);
    f.Add("gov_perception", gov_perception);
    f.Add("modified_gov_perception", modified_gov_perception);
    f.Add("gov_perception_decay", gov_perception_decay);
    f.Add("gov_perception_emitted", gov_perception_emitted);
    f.Add("gov_perception_emitted_max", gov_perception_emitted_max);
    f.Add("gov_perception_local_mod", gov_perception_local_mod);
    f.Add("gov_perception_local_change", gov_perception_local_change);
    f.Add("gov_perception_expectations_fail_count", gov_perception_expectations_fail_count);
    f.Add("hostile_perception", hostile_perception);
    f.Add("modified_hostile_perception", modified_hostile_perception);
    f.Add("hostile_perception_local_mod", hostile_perception_local_mod);
    f.Add("hostile_perception_local_gov_mod", hostile_perception_local_gov_mod);
    f.Add("hostile_perception_local_gov_mod_decay", hostile_perception_local_gov_mod_decay);
    f.Add("soldier_bonus_gov_perception", soldier_bonus_gov_perception);
    f.Add("soldier_bonus_anti_hostile_perception", soldier_bonus_anti_hostile_perception);
    f.Add("int_soldier_resentment_impact", int_soldier_resentment_impact);
    f.Add("resentment_gain", resentment_gain);
    f.Add("visible_resentment_count", visible_resentment_count);
    f.Add("convoy_route_expected_count", convoy_route_expected_count).Since(VersionNumber(V4));
    f.Add("builder_prob_mod", builder_prob_mod);
    f.Add("zone_gov_control", zone_gov_control);
    f.Add("zone_rebel_control", zone_rebel_control);
    f.Add("force_gov_control", force_gov_control).Since(VersionNumber(V13));
    f.Add("initial_rebel_control", initial_rebel_control).Since(VersionNumber(V13));
    f.Add("gov_control_connected_hq", gov_control_connected_hq);
    f.Add("time_zone_rebel_control", time_zone_rebel_control);
    f.Add("turns_since_gov_control", turns_since_gov_control).Since(VersionNumber(V26));
    f.Add("zone_stabilised_count", zone_stabilised_count);
    f.Add("times_overrun_by_rebels", times_overrun_by_rebels);
    f.Add("times_destabilised", times_destabilised);
    f.Add("gov_control_target", gov_control_target);
    f.Add("old_gov_control_target", old_gov_control_target);
    f.Add("population_support_percentage", population_support_percentage);
    f.Add("net_population_target", net_population_target);
    f.Add("net_population_needed", net_population_needed);
    f.Add("stability", stability);
    f.Add("peace_gov_control_bonus", peace_gov_control_bonus);
    f.Add("no_go_zone", no_go_zone);
    f.Add("time_until_no_go_zone_lifted", time_until_no_go_zone_lifted);
    f.Add("stab_change_zone_takeover", stab_change_zone_takeover);
    f.Add("stab_change_terror_attack", stab_change_terror_attack);
    f.Add("stab_change_rebel_activity", stab_change_rebel_activity);
    f.Add("stab_change_pop_support", stab_change_pop_support);
    f.Add("zone_control", zone_control);
    f.Add("net_population_support", net_population_support);
    f.Add("temp_military_control", temp_military_control);
    f.Add("security_level", security_level).Column();
    f.Add("security_level_max", security_level_max);
    f.Add("security_level_perc", security_level_perc);
    f.Add("old_modified_security_level_max", old_modified_security_level_max);
    f.Add("force_security", force_security);
    f.Add("long_term_insecurity", long_term_insecurity);
    f.Add("police_mod_on_security", police_mod_on_security);
    f.Add("local_governance_max", local_governance_max);
    f.Add("local_governance", local_governance);
    f.Add("gov_reach", gov_reach);
    f.Add("rebel_reach", rebel_reach);
    f.Add("readonly_rebel_reach", readonly_rebel_reach);
    f.Add("new_intel_rating", new_intel_rating);
    f.Add("new_intel_reach", new_intel_reach);
    f.Add("intel", intel);
    f.Add("secondary_intel", secondary_intel);
    f.Add("adjusted_intel", adjusted_intel);
    f.Add("intel_maxima", intel_maxima);
    f.Add("full_intel", full_intel);
    f.Add("ever_intel", ever_intel);
    f.Add("has_surveillance", has_surveillance);
    f.Add("has_airdrop", has_airdrop);
    f.Add("force_rebels_visible", force_rebels_visible);
    f.Add("force_rebels_hidden", force_rebels_hidden);
    f.Add("base_camp_discover_chance", base_camp_discover_chance);
    f.Add("potential_rebel_base", potential_rebel_base);
    f.Add("building_intel_gain", building_intel_gain);
    f.Add("neighbour_soldier_intel", neighbour_soldier_intel);
    f.Add("camp_discovered", camp_discovered);
    f.Add("camp_discover_chance", camp_discover_chance);
    f.Add("destroy_camp", destroy_camp);
    f.Add("neighbour_rebels_territory_count", neighbour_rebels_territory_count);
    f.Add("neighbour_max_rebel_territory", neighbour_max_rebel_territory).Since(VersionNumber(V8));
    f.Add("neighbours_with_rebels", neighbours_with_rebels);
    f.Add("neighbour_zone_gov_control_count", neighbour_zone_gov_control_count);
    f.Add("neighbour_has_rebel_spawn_block", neighbour_has_rebel_spawn_block);
    f.Add("neighbour_has_rebel_base", neighbour_has_rebel_base);
    f.Add("neighbour_has_fort", neighbour_has_fort);
    f.Add("neighbour_has_soldier", neighbour_has_soldier).Since(VersionNumber(V42_LANTERN));
    f.Add("soldier_neighbours_perc", soldier_neighbours_perc);
    f.Add("neighbour_num_experts", neighbour_num_experts).Since(VersionNumber(V4));
    f.Add("rebels_present", rebels_present);
    f.Add("rebel_services", rebel_services);
    f.Add("rebel_strength", rebel_strength);
    f.Add("rebel_strength_mod", rebel_strength_mod);
    f.Add("rebel_strength_mod_bucket", rebel_strength_mod_bucket).Since(VersionNumber(V30));
    f.Add("rebel_territory", rebel_territory);
    f.Add("attack_priority", attack_priority);
    f.Add("attack_priority_mod", attack_priority_mod).Since(VersionNumber(V3));
    f.Add("attack_priority_starting_mod", attack_priority_starting_mod).Column().Since(VersionNumber(V4));
    f.Add("local_autospawn", local_autospawn);
    // Starts at a random value in the constructor, so the stored one is needed to continue the
    // same countdown.
    f.Add("rebel_spawn_timer", rebel_spawn_timer);
    f.Add("rebel_spawn_block", rebel_spawn_block);
    f.Add("rebel_base_spawn_pot", rebel_base_spawn_pot);
    f.Add("initial_rebels", initial_rebels);
    f.Add("uprising_successful", uprising_successful);
    f.Add("recent_flee_count", recent_flee_count);
    f.Add("total_flee_count", total_flee_count).Since(VersionNumber(V3));
    f.Add("no_rebel_flee", no_rebel_flee).Since(VersionNumber(V30));
    f.Add("rebel_hidden", rebel_hidden);
    f.Add("rebel_active", rebel_active);
    // Serialize sets this back to false after loading, so a stored true does not survive a load.
    f.Add("rebel_visual_activity", rebel_visual_activity);
    f.Add("rebel_visual_spawn_activity", rebel_visual_spawn_activity);
    f.Add("turns_until_rebel_hidden", turns_until_rebel_hidden);
    f.Add("rebel_present_timer", rebel_present_timer);
    f.Add("rebel_not_present_timer", rebel_not_present_timer).Since(VersionNumber(V47_SIMPLIFICATION));
    f.Add("rebel_last_killed_turn", rebel_last_killed_turn).Since(VersionNumber(V47_SIMPLIFICATION));
    f.Add("has_rebel_base", has_rebel_base);
    f.Add("rebel_income_contribution", rebel_income_contribution);
    f.Add("rebel_cost_contribution", rebel_cost_contribution);
    f.Add("rebel_troop_cost", rebel_troop_cost);
    f.Add("rebel_services_cost", rebel_services_cost);
    f.Add("local_rebel_development", local_rebel_development);
    f.Add("local_rebel_development_mod", local_rebel_development_mod);
    f.Add("rebel_preparation", rebel_preparation);
    f.Add("local_rebel_fear", local_rebel_fear);
    f.Add("rebel_time_until_move", rebel_time_until_move);
    f.Add("attack_zone_action", attack_zone_action);
    f.Add("rebel_terror_attack_chance", rebel_terror_attack_chance);
    f.Add("rebel_activity_chance_mult", rebel_activity_chance_mult);
    f.Add("rebel_spawn_emit", rebel_spawn_emit);
    f.Add("rebel_spawn_emit_source", rebel_spawn_emit_source);
    f.Add("terror_campaign", terror_campaign);
    f.Add("spawn_campaign", spawn_campaign);
    f.Add("spawn_campaign_stop_count", spawn_campaign_stop_count);
    f.Add("terror_attack_successful_temp", terror_attack_successful_temp);
    f.Add("terror_attack_successful_count", terror_attack_successful_count);
    f.Add("initial_rebels_spawned", initial_rebels_spawned);
    f.Add("uprising_mission_prepare", uprising_mission_prepare);
    f.Add("rebel_rebel_fight_flee", rebel_rebel_fight_flee);
    f.Add("rebel_unit_territory", rebel_unit_territory);
    f.Add("rebel_activity_count", rebel_activity_count);
    f.Add("num_int_soldiers", num_int_soldiers);
    f.Add("num_nat_soldiers", num_nat_soldiers);
    f.Add("num_int_support", num_int_support);
    f.Add("num_nat_support", num_nat_support);
    f.Add("num_forts", num_forts);
    f.Add("has_tank", has_tank).Since(VersionNumber(V3));
    f.Add("has_expert", has_expert).Since(VersionNumber(V4));
    f.Add("has_field_operative", has_field_operative).Since(VersionNumber(V42_LANTERN));
    f.Add("has_archaeologist", has_archaeologist).Since(VersionNumber(V42_LANTERN));
    f.Add("has_civilian", has_civilian).Since(VersionNumber(V42_LANTERN));
    f.Add("has_rural_specialist", has_rural_specialist).Since(VersionNumber(V13));
    f.Add("has_remote_specialist", has_remote_specialist).Since(VersionNumber(V13));
    f.Add("has_urban_specialist", has_urban_specialist).Since(VersionNumber(V13));
    f.Add("has_vip", has_vip).Since(VersionNumber(V13));
    f.Add("local_soldier_preparedness", local_soldier_preparedness);
    f.Add("soldier_present_before_rebels", soldier_present_before_rebels);
    f.Add("soldier_present_timer", soldier_present_timer).Since(VersionNumber(V26));
    f.Add("soldier_not_present_timer", soldier_not_present_timer).Since(VersionNumber(V47_SIMPLIFICATION));
    f.Add("fight_ready", fight_ready);
    f.Add("fight_active", fight_active);
    f.Add("fight_active_losing", fight_active_losing).Since(VersionNumber(V4));
    f.Add("fight_progress", fight_progress);
    f.Add("fight_counter", fight_counter);
    f.Add("fight_losing_streak", fight_losing_streak);
    f.Add("victory_in_progress", victory_in_progress);
    f.Add("airstrike_victory_in_progress", airstrike_victory_in_progress);
    f.Add("fights_won", fights_won);
    f.Add("int_soldier_strength", int_soldier_strength);
    f.Add("nat_soldier_strength", nat_soldier_strength);
    f.Add("total_soldier_strength", total_soldier_strength);
    f.Add("bribe_cost", bribe_cost).Since(VersionNumber(V43_LANTERN));
    f.Add("garrison_reject_mod", garrison_reject_mod).Since(VersionNumber(V40_community_iteration_1));
    f.Add("spawn_fort_here", spawn_fort_here);
    f.Add("army_units_promised", army_units_promised);
    f.Add("fort_reinforcements", fort_reinforcements);
    f.Add("search_timer", search_timer);
    f.Add("search_active", search_active);
    f.Add("fight_progress_previous", fight_progress_previous);
    f.Add("fight_timer_previous", fight_timer_previous);
    f.Add("air_strike_active", air_strike_active);
    f.Add("air_strike_last_turn", air_strike_last_turn);
    f.Add("air_strike_active_count", air_strike_active_count);
    f.Add("airstrike_collateral_hit", airstrike_collateral_hit);
    f.Add("incremental_hit_increase", incremental_hit_increase);
    f.Add("local_cover_up_count", local_cover_up_count);
    f.Add("air_strike_miss_count", air_strike_miss_count);
    f.Add("airstrike_collateral_miss", airstrike_collateral_miss);
    f.Add("build_point_temp", build_point_temp);
    f.Add("build_point_actual", build_point_actual);
    f.Add("local_build_point_bonus", local_build_point_bonus);
    f.Add("priority_time_mod", priority_time_mod).Since(VersionNumber(V4));
    // The name is matched letter for letter with the version table, so its spelling has to stay
    // the same in both places.
    f.Add("priority_modifer", priority_modifer).Since(VersionNumber(V4));
    f.Add("ignore_priorities", ignore_priorities).Since(VersionNumber(V35));
    f.Add("build_priority", build_priority);
    f.Add("has_opium", has_opium).Since(VersionNumber(V26));
    f.Add("opium_production", opium_production).Since(VersionNumber(V26));
    f.Add("opium_warlord_shutdown", opium_warlord_shutdown).Since(VersionNumber(V26));
    f.Add("opium_hostile_population", opium_hostile_population).Since(VersionNumber(V26));
    f.Add("opium_neutral_population", opium_neutral_population).Since(VersionNumber(V26));
    f.Add("opium_hostile_population_last_max", opium_hostile_population_last_max).Since(VersionNumber(V26));
    f.Add("opium_neutral_population_last_max", opium_neutral_population_last_max).Since(VersionNumber(V26));
    f.Add("opium_turns_since_last_had_field", opium_turns_since_last_had_field).Since(VersionNumber(V26));
    f.Add("opium_local_fields_destroyed", opium_local_fields_destroyed).Since(VersionNumber(V26));
    f.Add("scenario_strike_has_heli", scenario_strike_has_heli).Since(VersionNumber(V36));
    f.Add("scenario_defense_has_sentry", scenario_defense_has_sentry).Since(VersionNumber(V36));
    f.Add("scenario_defense_sentry_in_combat", scenario_defense_sentry_in_combat).Since(VersionNumber(V36));
    f.Add("scenario_defense_kill_counter", scenario_defense_kill_counter).Since(VersionNumber(V36));
    f.Add("scenario_defense_turn_counter", scenario_defense_turn_counter).Since(VersionNumber(V36));
    f.Add("eruption_zone_picked", eruption_zone_picked).Since(VersionNumber(V38));
    f.Add("eruption_zone_active", eruption_zone_active).Since(VersionNumber(V38));
    f.Add("eruption_zone_evacuated", eruption_zone_evacuated).Since(VersionNumber(V38));
    f.Add("eruption_zone_count", eruption_zone_count).Since(VersionNumber(V38));
    // Filled by SetupSecondary only where the region has eruptions enabled.
    f.Add("eruption_zone_timer", eruption_zone_timer).Since(VersionNumber(V38));
    f.Add("showMainEruptionAnimation", showMainEruptionAnimation);
    f.Add("last_percentage", last_percentage);
    f.Add("last_security_level", last_security_level);
    f.Add("temp_variable_logging_1", temp_variable_logging_1);
    f.Add("temp_variable_logging_2", temp_variable_logging_2);
    f.Add("temp_variable_logging_3", temp_variable_logging_3);
    // A different field from temp_variable_logging_2 above; only the underscore separates the two
    // names, and only this one carries a version.
    f.Add("temp_variable_logging2", temp_variable_logging2).Since(VersionNumber(V4));
}

} // namespace korvun::game
