#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {
class Fields;
} // namespace eng

namespace com::korvunworks::foundation {
class Scenario;
class ScenarioVariables;
enum class VariableLevel : int32_t;
} // namespace com::korvunworks::foundation

namespace korvun::game {

class WorldController;
class ZoneController;

/// What a custom scenario makes of a new game: its variables copied onto the zones and the region, its start
/// date, the abilities its military group unlocks and the analytics of its start; and scenarios launched or
/// opened while a game runs.
class WorldScenarioSetup {
public:
    explicit WorldScenarioSetup(WorldController& world)
        : m_world(world)
    {
    }

    /// Copies every field of a scenario group onto the destination's field of the same name, in the group's
    /// field order: custom-loader fields never, Advanced fields only at the Advanced level. A field the
    /// destination lacks is skipped with a warning naming `destinationType`.
    static void ApplyScenarioVariables(eng::Fields& destination, std::string_view destinationType,
        com::korvunworks::foundation::ScenarioVariables& variables, com::korvunworks::foundation::VariableLevel level);
    /// A scenario launched from inside a game goes back through the menus: its launch description waits in an
    /// exit record and the menu scene is loaded, which then starts it.
    void LaunchScenario(const com::korvunworks::foundation::Scenario& scenario, bool isTest);
    /// A scenario file or link opened while a game runs: a scenario file asks the player to close the game
    /// first; anything else is only logged.
    void HandleLaunchQueryInGame(const std::string& pathOrLink);
    /// A new game of a scenario: the zone entry of that index onto the zone (with the zone lab).
    void ApplyScenarioZone(ZoneController& zone);
    /// A new game of a scenario: the region, civilian, insurgent and military groups whose labs are on.
    void ApplyScenarioGroups();
    /// A scenario's calendar starts in its overview's year and month.
    void ApplyScenarioStartDate();
    /// The military group's manual airstrikes, drones and garrisons unlock their active abilities.
    void UnlockScenarioManualAbilities();
    /// The analytics events of a scenario's start.
    void RaiseScenarioAnalytics();

private:
    WorldController& m_world;
};

} // namespace korvun::game
