#pragma once

#include "customscenarios/MetaVariables.h"

#include <cstdint>
#include <string>

namespace korvun::game {

class WorldController;
class ZoneController;

/// What the mission kinds ask of the game they run in, in one place.
namespace mission_rules {

using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;

/// News priorities of the missions' lines.
enum class NewsPriority : int32_t { Low = 0, Medium = 1, High = 2 };

int32_t GameTurn();
/// The difficulty the rules play at (`Difficulty`).
int32_t DifficultyOf(const WorldController& world);
bool Scenario(const WorldController& world, OfficialScenario scenario);
/// A competitive multiplayer match.
bool Versus(const WorldController& world);
bool InCampaign(const WorldController& world);
bool Arcade(const WorldController& world);
/// The launch's map is the official AzureDam.
bool OnAzureDam(const WorldController& world);
/// A draw of the shared generator with that probability; none for a probability of 0 or less.
bool Chance(float probability);
/// The zone's name as the player reads it.
std::string ZoneName(const ZoneController& zone);
/// A news line with the zone's name in place of {0}.
void News(WorldController& world, NewsPriority priority, const std::string& format, const ZoneController& zone);
/// Wakes the scripted events waiting for the trigger, in the zone (or region-wide without one); without scripted
/// events the world's own trigger event carries it.
void Trigger(WorldController& world, const std::string& name, ZoneController* zone);
/// The zone a saved record names; a name the map does not have refuses the record (DataFormatError naming `what`).
ZoneController* SavedZone(const WorldController& world, const std::string& ident, const char* what);
/// An insurgent army stands in the zone: soldiers, a fort or a military headquarters.
bool SoldiersFortOrHeadquarters(const ZoneController& zone);

} // namespace mission_rules

} // namespace korvun::game
