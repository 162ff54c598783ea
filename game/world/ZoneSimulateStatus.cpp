// What the player and the debug tools are told of a zone: its status texts, the debug sliders bound to its
// values and its block of the debug value tables.

#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/data/Locale.h"

#include <cmath>

namespace korvun::game {

using korvun::engine::Locale;

// Control decides first, and government control wins if both flags are set. A contested zone reads
// Unstable while rebel_rebel is zero and Under Attack otherwise.
std::string ZoneSimulate::GetZoneStatus() const
{
    if (zone_gov_control) return Locale::Text("Stable");
    if (zone_rebel_control) return Locale::Text("Insurgent Controlled");
    return Locale::Text(rebel_rebel == 0 ? "Unstable" : "Under Attack");
}

// The first match wins, from the most to the least pressing: a fight hides the insurgents'
// presence, and their presence hides a base.
ZoneStatusText ZoneSimulate::GetDetailedZoneStatus() const
{
    if (fight_active && victory_in_progress) return { "red", "gun", Locale::Text("Insurgents Fleeing") };
    if (fight_active) return { "red", "gun", Locale::Text("In Combat (Progress: {0:P0})", fight_progress) };
    if (rebel_rebel >= 1) return { "red", "rebels", Locale::Text("Insurgents Detected") };
    // Without a world or a sighting hook a default sighting is used, so the lines below need no
    // null test.
    const RebelBaseSighting base = world != nullptr && world->events.rebelBaseSighting
        ? world->events.rebelBaseSighting(*this)
        : RebelBaseSighting {};
    if (base.exists && base.discovered) return { "red", "rebelbase", Locale::Text("Insurgent Base") };
    // An undiscovered base is reported as unknown once it is half discovered: at 0.5 progress it
    // shows, while at 0.49 the zone still reads as free of threats.
    if (base.exists && base.discoveryProgress >= 0.5f) return { "orange", "unknown", Locale::Text("Unknown Base") };
    return { "green", "shield", Locale::Text("No Threats Detected") };
}

void ZoneSimulate::ApplyAllOverlays()
{
    if (world == nullptr) return;
    for (const char* level :
        { "Unknown", "Urban", "Fields", "Roads", "Energy", "Bridges", "Widgets", "LIP", "Eruption" })
        world->events.overlay.Invoke(*this, level);
}

// Each slider gets a name, the current value, its range and a callback that writes the value back.
// The callbacks hold this zone's pointer, so they must not be called after the zone is gone.
void ZoneSimulate::OnSliders(DebugSliders& sliders)
{
    // Drops the fraction towards zero, so -3.7 becomes -3.
    const auto whole = [](float value) { return std::trunc(value); };
    // Looks at world when a slider moves, not when it is registered, so a zone without a world
    // still takes the value.
    const auto overlay = [this](const char* level) {
        if (world != nullptr) world->events.overlay.Invoke(*this, level);
    };
    sliders.Register("gov_perception_local_mod", gov_perception_local_mod, 0.0f, 100.0f,
        [this, whole](float value) { gov_perception_local_mod = whole(value); });
    sliders.Register("hostile_perception_local_mod", hostile_perception_local_mod, -100.0f, 100.0f,
        [this, whole](float value) { hostile_perception_local_mod = whole(value); });
    sliders.Register("loc_gov_hostile_perception_local_gov_mod", hostile_perception_local_gov_mod, -100.0f, 100.0f,
        [this, whole](float value) { hostile_perception_local_gov_mod = whole(value); });
    // Any value but zero switches it on, 0.01 included.
    sliders.Register("rebel_visual_spawn_activity", rebel_visual_spawn_activity ? 1.0f : 0.0f, 0.0f, 1.0f,
        [this](float value) { rebel_visual_spawn_activity = value != 0.0f; });
    // The cast cuts the fraction, so 0.99 still gives 0 and the end of the range gives 1, which
    // makes the step's SecurityFloor set the security level to 1.
    sliders.Register("force_security", static_cast<float>(force_security), 0.0f, 1.0f,
        [this](float value) { force_security = static_cast<int32_t>(value); });
    sliders.Register("road_assessment", road_assessment, 0.0f, 1.0f, [this, overlay](float value) {
        road_assessment = value;
        overlay("Roads");
    });
    sliders.Register("rural_level", rural_level, 0.0f, 1.0f, [this, overlay](float value) {
        rural_level = value;
        overlay("Fields");
    });
    sliders.Register("urban_level", urban_level, 0.0f, 2.0f, [this, overlay](float value) {
        urban_level = value;
        overlay("Urban");
        overlay("Widgets");
    });
}

// Splits the table over two visitors: perceptions, travel and reach go to the first, the priority
// and the secondary counts to the second. Some labels differ from the names of the members they
// show.
void ZoneSimulate::OnLogger(korvun::engine::Log::IVisitor& logger, korvun::engine::Log::IVisitor& more)
{
    if (world != nullptr && world->events.activePriority) {
        const ZoneActionPriority priority = world->events.activePriority(*this);
        if (!priority.none) {
            const std::string values = korvun::engine::Format("{0:F3} / {1:F3}", priority.actual, priority.target);
            more.Log(priority.is_super ? "super priority" : "priority", std::optional<std::string_view>(values));
        }
    }
    logger.Log("original_gov_perception", static_cast<double>(gov_perception));
    logger.Log("modified_gov_perception", static_cast<double>(modified_gov_perception));
    logger.Log("gov_perception_decay", static_cast<double>(gov_perception_decay));
    logger.Log("hostile_perception", static_cast<double>(hostile_perception));
    logger.Log("modified_hostile_perception", static_cast<double>(modified_hostile_perception));
    logger.Log("hostile_perception_decay", static_cast<double>(hostile_perception_local_gov_mod_decay));
    logger.Log("internal_gov_travel", static_cast<double>(internal_gov_travel));
    logger.Log("average_gov_terrain_mod", static_cast<double>(average_gov_terrain_mod));
    logger.Log("road_assessment", static_cast<double>(road_assessment));
    logger.Log("gov_reach", static_cast<double>(gov_reach));
    // This is the copy SecurityFloor takes after the combat stages have changed the insurgent
    // reach, so it includes the cut that soldiers cause.
    logger.Log("previous_rebel_reach", static_cast<double>(readonly_rebel_reach));
    more.Log("local_build_point_bonus", static_cast<double>(local_build_point_bonus));
    more.Log("times_overrun_by_rebels", static_cast<int64_t>(times_overrun_by_rebels));
    more.Log("gov_fixed_population_perc", static_cast<double>(gov_fixed_population_perc));
    more.Log("neutral_fixed_population_perc", static_cast<double>(neutral_fixed_population_perc));
    more.Log("rebel_fixed_population_perc", static_cast<double>(rebel_fixed_population_perc));
    more.Log("zone_size", static_cast<double>(zone_size()));
    more.Log("rebel_rebel", static_cast<int64_t>(rebel_rebel));
}

} // namespace korvun::game
