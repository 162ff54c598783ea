/*
 * Answers the mission kinds' questions about the launch, the simulation and the zones, and passes
 * their news lines and triggers on to the world. The tests on launch data and the arcade flag
 * check the pointers first, so a world that lacks them counts as a plain no. Nothing here keeps
 * state of its own.
 */
#include "game/missions/MissionRules.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/events/BaseGameEvents.h"
#include "game/world/GameDifficulty.h"
#include "game/world/LaunchQueries.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Utils.h"
#include "foundation/data/BinaryStream.h"

namespace korvun::game::mission_rules {

int32_t GameTurn()
{
    return Simulator::gameturn();
}

int32_t DifficultyOf(const WorldController& world)
{
    return RulesDifficulty(world);
}

bool Scenario(const WorldController& world, OfficialScenario scenario)
{
    return world.launchdata != nullptr && world.launchdata->IsScenario(scenario);
}

bool Versus(const WorldController& world)
{
    return world.launchdata != nullptr && launch_queries::IsVersus(*world.launchdata);
}

bool InCampaign(const WorldController& world)
{
    return world.launchdata != nullptr && world.launchdata->isCampaign();
}

bool Arcade(const WorldController& world)
{
    return world.simulation != nullptr && world.simulation->isArcade();
}

bool OnAzureDam(const WorldController& world)
{
    return world.launchdata != nullptr && world.launchdata->meta != nullptr
        && world.launchdata->meta->ident == Launcher::AzureDam().ident;
}

bool Chance(float probability)
{
    return korvun::Utils::Chance(probability);
}

std::string ZoneName(const ZoneController& zone)
{
    // The simulated name wins when it is set; a zone without a simulation, or with an empty name
    // there, falls back to its ident.
    if (zone.simulation != nullptr && !zone.simulation->real_zone_name.empty()) return zone.simulation->real_zone_name;
    return zone.ident();
}

void News(WorldController& world, NewsPriority priority, const std::string& format, const ZoneController& zone)
{
    std::string line = format;
    // Replaces the first {0} only, three characters long; a format without it goes out unchanged.
    if (const size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, ZoneName(zone));
    world.events.news.Invoke(line, static_cast<int32_t>(priority));
}

void Trigger(WorldController& world, const std::string& name, ZoneController* zone)
{
    // The scripted events wake by their own trigger; a world without them tells whoever listens to its rules.
    if (korvun::BaseGameEvents* scripted = korvun::BaseGameEvents::Of(world)) {
        scripted->Trigger(name, zone);
        return;
    }
    // A null zone reaches the listeners as a null simulation, so they must cope with a trigger
    // that has no place.
    world.events.trigger.Invoke(name, zone != nullptr ? zone->simulation.get() : nullptr);
}

bool SoldiersFortOrHeadquarters(const ZoneController& zone)
{
    // Reads the simulation without a test, unlike ZoneName, so the zone passed in must have one.
    const ZoneSimulate& z = *zone.simulation;
    return z.num_soldiers() > 0 || z.num_forts > 0 || z.has_militairy_hq;
}

ZoneController* SavedZone(const WorldController& world, const std::string& ident, const char* what)
{
    ZoneController* zone = world.FindZone(ident);
    // Callers never get null back. With `what` "start" and ident "x1" the message begins "start is
    // the zone 'x1'".
    if (zone == nullptr)
        throw korvun::engine::DataFormatError(std::string(what) + " is the zone '" + ident + "', which this map lacks");
    return zone;
}

} // namespace korvun::game::mission_rules
