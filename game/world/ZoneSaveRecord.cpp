/*
 * Saves and loads one zone through a single path, so writing and reading pass the same values in
 * the same order. Serialize first hands the context the persons of the population groups, then the
 * field list SavedFields builds from Reflect, and last a version-gated value. The table of
 * versions tells which files can hold a given field.
 */
#include "game/world/ZoneSimulate.h"

#include "foundation/data/Context.h"

#include "eng/core/Fields.h"

#include <array>
#include <utility>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

namespace {

/// The file version that introduced each zone field stored after the first one; every other field is in
/// every file. Old files are read field by field, so a field may only be read from files that hold it.
constexpr std::array<std::pair<std::string_view, int32_t>, 53> kZoneFieldSince { {
    { "total_flee_count", 3 },
    { "attack_priority_mod", 3 },
    { "has_tank", 3 },
    { "convoy_route_expected_count", 4 },
    { "attack_priority_starting_mod", 4 },
    { "priority_time_mod", 4 },
    { "priority_modifer", 4 },
    { "fight_active_losing", 4 },
    { "has_expert", 4 },
    { "neighbour_num_experts", 4 },
    { "temp_variable_logging2", 4 },
    { "num_hexes", 4 },
    { "neighbour_max_rebel_territory", 8 },
    { "initial_rebel_control", 13 },
    { "force_gov_control", 13 },
    { "has_vip", 13 },
    { "road_upgrades_complete", 13 },
    { "has_rural_specialist", 13 },
    { "has_remote_specialist", 13 },
    { "has_urban_specialist", 13 },
    { "opium_warlord_shutdown", 26 },
    { "opium_production", 26 },
    { "opium_hostile_population", 26 },
    { "opium_hostile_population_last_max", 26 },
    { "opium_neutral_population", 26 },
    { "opium_neutral_population_last_max", 26 },
    { "opium_turns_since_last_had_field", 26 },
    { "opium_local_fields_destroyed", 26 },
    { "has_opium", 26 },
    { "turns_since_gov_control", 26 },
    { "soldier_present_timer", 26 },
    { "rebel_strength_mod_bucket", 30 },
    { "no_rebel_flee", 30 },
    { "ignore_priorities", 35 },
    { "scenario_strike_has_heli", 36 },
    { "scenario_defense_kill_counter", 36 },
    { "scenario_defense_has_sentry", 36 },
    { "scenario_defense_sentry_in_combat", 36 },
    { "scenario_defense_turn_counter", 36 },
    { "eruption_zone_active", 38 },
    { "eruption_zone_picked", 38 },
    { "eruption_zone_evacuated", 38 },
    { "eruption_zone_count", 38 },
    { "eruption_zone_timer", 38 },
    { "garrison_reject_mod", 40 },
    { "neighbour_has_soldier", 42 },
    { "has_field_operative", 42 },
    { "has_archaeologist", 42 },
    { "has_civilian", 42 },
    { "bribe_cost", 43 },
    { "rebel_last_killed_turn", 47 },
    { "rebel_not_present_timer", 47 },
    { "soldier_not_present_timer", 47 },
} };

} // namespace

// Builds a fresh list per call: Reflect registers the members, then the table stamps versions by
// name. A name Reflect did not register is skipped silently, so a misspelt row has no effect.
eng::Fields ZoneSimulate::SavedFields()
{
    eng::Fields saved;
    Reflect(saved);
    for (const auto& [name, since] : kZoneFieldSince)
        if (eng::FieldEntry* field = saved.Find(name)) field->Since(since);
    // Registered here rather than in Reflect, so code that calls Reflect alone does not see it.
    saved.Add("genericBuildingsPresent", genericBuildingsPresent);
    return saved;
}

void ZoneSimulate::Serialize(Context& context, SerializationVersion version, Phase phase)
{
    // The groups travel without names, so only this order tells them apart; a reordered list would
    // load one group's persons into another.
    for (Population* group :
        { &local_gov_police, &gov_supporter, &neutral_supporter, &hostile_supporter, &dead_population })
        context.Serialize(group->persons);

    eng::Fields fields = SavedFields();
    context.SerializeByFields(fields);

    // Has to follow SerializeByFields: rebel_visual_activity is among the reflected fields, so a
    // load could overwrite an earlier reset.
    if (phase == Phase::Loading) {
        // Insurgent visuals restart from what the next step shows; nothing of the animation is stored.
        rebel_visual_activity = false;
    }
    // Strictly newer than V34: a V34 file skips this step too.
    if (version > SerializationVersion::V34) context.Serialize(genericBuildingsPresent);
}

} // namespace korvun::game
