/*
 * Applies the per-zone entries of a custom scenario to a zone. The primary pass writes starting
 * values such as support and control, the secondary pass places a VIP, and the last pass places
 * forts, caves, bases, depots and buildings. Each pass looks up the entry by the zone's index and
 * stops when there is none. The VIP, specialist depots and generic buildings go to optional world
 * hooks first, with the token system or a warning as the fallback.
 */
#include "game/world/ZoneSimulate.h"

#include "game/world/ScenarioFieldValues.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/WorldTokenAccess.h"
#include "game/world/ZoneController.h"
#include "game/world/ZonePositions.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/Log.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace korvun::game {

namespace {

using com::korvunworks::foundation::ZoneVariables;
using korvun::engine::Log;
namespace values = scenario_values;

/// The zone entry of a custom scenario with per-zone data; none otherwise or outside the list.
std::optional<ZoneVariables> ScenarioZoneEntry(const WorldController& world, const ZoneController& zone)
{
    // The scenario is dereferenced right after this, so both tests must come first, and launchdata
    // before the question asked of it.
    if (!world.launchdata || !world.launchdata->isCustomScenario()) return std::nullopt;
    const auto& scenario = *world.launchdata->scenario;
    if (!scenario.meta.hasZoneLab) return std::nullopt;
    return scenario.zone.GetZoneVariables(zone.index);
}

bool HasZoneLab(const WorldController& world)
{
    return world.launchdata && world.launchdata->isCustomScenario() && world.launchdata->scenario->meta.hasZoneLab;
}

/// Spawns a token template in the zone, at the named spot when one is given, asking for the best position.
void SpawnInZone(WorldController& world, ZoneController& zone, const char* templatePath,
    std::optional<ZonePositions::Type> spot = std::nullopt)
{
    // Without a token system the placement is dropped and logged, and the rest of the setup
    // carries on.
    if (world.tokenSystem == nullptr) {
        Log::Warning("No token collection to place {0} in {1}.", std::string(templatePath), zone.ToString());
        return;
    }
    ZonePositions* spots = zone.positions();
    // Falls back to the zone's own position when no spot was asked for or the zone has no position
    // table.
    const eng::Vector2 at = spot && spots != nullptr ? spots->GetPosition(*spot) : zone.position();
    world.tokenSystem->SpawnToken(zone, at, templatePath, true);
}

} // namespace

void ZoneSimulate::SetupScenarioPrimary(WorldController& world_controller)
{
    std::optional<ZoneVariables> entry = ScenarioZoneEntry(world_controller, *zone);
    if (!entry) return;
    if (const std::optional<double> bias = values::Number(*entry, "taliban_bias")) {
        const float b = static_cast<float>(*bias);
        // A cubic curve, slow at first and steep later: a bias of 0 gives about 0.04, 2 gives 0.23
        // and 4 gives 0.97. Nothing here limits the result, so a larger bias can pass 1.
        hostile_support_perc = (b * 5.0f + 4.0f + b * b * b * 1.125f) * 0.01015f;
    }
    const std::optional<double> control = values::Number(*entry, "zone_control");
    // Compared as exact numbers: 1 forces government control, 2 gives the insurgents the zone with
    // full intel, and another or missing value leaves the flags as they were.
    if (control && *control == 1.0) {
        initial_rebel_control = false;
        force_gov_control = true;
    } else if (control && *control == 2.0) {
        initial_rebel_control = true;
        full_intel = true;
        force_gov_control = false;
    }
    if (values::Flag(*entry, "full_intel")) intel = 1.0f;
}

void ZoneSimulate::SetupScenarioSecondary(WorldController& world_controller)
{
    std::optional<ZoneVariables> entry = ScenarioZoneEntry(world_controller, *zone);
    if (!entry || !values::Flag(*entry, "has_vip")) return;
    if (world_controller.events.spawnToken)
        world_controller.events.spawnToken("prefabs/tokens/VIP", *this);
    else
        SpawnInZone(world_controller, *zone, "prefabs/tokens/VIP");
}

void ZoneSimulate::SetupScenarioNexusPlaced(WorldController& world_controller)
{
    // Tested before the lookup so that scenarios without zone data stay silent and the warning
    // below is kept for an index missing from the list.
    if (!HasZoneLab(world_controller)) return;
    std::optional<ZoneVariables> entry = ScenarioZoneEntry(world_controller, *zone);
    if (!entry) {
        Log::Warning("Custom zone data for zone at index {0} does not exist in scenario. Scenario has {1} zones.",
            zone->index, world_controller.launchdata->scenario->zone.zones.size());
        return;
    }
    const WorldEvents& events = world_controller.events;
    if (values::Flag(*entry, "start_with_garrison") && num_forts < 1)
        SpawnInZone(world_controller, *zone, "prefabs/tokens/Fort", ZonePositions::Type::Fort);
    // With no hasCave hook the zone counts as having no cave, and one is spawned.
    if (values::Flag(*entry, "start_with_cave") && !(events.hasCave && events.hasCave(*this))) zone->SpawnCave();
    if (values::Flag(*entry, "has_rebel_base"))
        SpawnInZone(world_controller, *zone, "prefabs/tokens/RebelBase", ZonePositions::Type::RebelBase);
    if (values::Flag(*entry, "has_tank_depot")) SpawnInZone(world_controller, *zone, "prefabs/tokens/TankDepot");
    // The number is passed to the hook as the specialist's kind; it matches the core type numbers
    // the combat stages compare with.
    static constexpr std::array<std::pair<const char*, int32_t>, 3> kSpecialists { {
        { "has_urban_specialist", 1 },
        { "has_rural_specialist", 0 },
        { "has_remote_specialist", 2 },
    } };
    for (const auto& [field, kind] : kSpecialists)
        if (values::Flag(*entry, field)) {
            if (events.spawnSpecialistDepot)
                events.spawnSpecialistDepot(*this, kind);
            else
                Log::Warning(
                    "The token collection builds no specialist depots; none was placed in {0}.", zone->ToString());
        }
    // Generic building type numbers, in the order they are placed.
    static constexpr std::array<std::pair<const char*, int32_t>, 14> kBuildings { {
        { "has_ambush", 4 },
        { "has_large_ambush", 5 },
        { "has_minefield", 0 },
        { "has_oil_derrick", 9 },
        { "has_opium_farm", 2 },
        { "has_rogue_outpost", 10 },
        { "has_smuggling_post", 11 },
        { "has_stronghold", 1 },
        { "has_training_camp", 7 },
        { "has_tunnel", 3 },
        { "has_arms_factory", 6 },
        { "has_blockade", 12 },
        { "has_control_point", 13 },
        { "has_fanatical_outpost", 8 },
    } };
    // Without the hook, a building asked for is logged and skipped, and the loop goes on to the
    // next.
    for (const auto& [field, type] : kBuildings)
        if (values::Flag(*entry, field)) {
            if (events.spawnGenericBuilding)
                events.spawnGenericBuilding(*this, type);
            else
                Log::Warning("The token collection builds no buildings; building {0} in {1} was not placed.", type,
                    zone->ToString());
        }
}

} // namespace korvun::game
