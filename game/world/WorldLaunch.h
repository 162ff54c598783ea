#pragma once

#include "foundation/core/Rand.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {

/// One chosen advisor: its ident in the advisor table and its hiring cost in money.
struct StaffChoice {
    std::string ident;
    int32_t cost = 0;
};

/// What the world reads of the launch description of one game: the map, the governor, the difficulty, the
/// advisors and game modifiers chosen, the kind of game and its seeds. The menus, a saved game or the
/// headless runner fill it; the world never changes it.
struct WorldLaunch {
    std::string map = "FloodPlains"; ///< The official map's ident.
    std::string tag_properties_sheet = "generated/Terrain Values - default";
    std::string nexus; ///< Ident of the map's suggested headquarters zone.
    std::string partner; ///< The governor's ident; empty when none was chosen.
    int32_t difficulty = 1; ///< 0 Casual, 1 Normal, 2 Brutal, 3 Mega Brutal.
    std::string operationName;
    std::vector<StaffChoice> staff; ///< In the advisor table's ordinal order.
    std::vector<std::string> cheats; ///< Game modifiers switched on, by name ("Money", "Reputation"...).
    int32_t tutorialMode = 0; ///< 0 none, 1 civilian, 2 military, 3 advanced.
    bool isChallenge = false;
    bool isCampaign = false;
    int32_t challengeSeed = 0;
    bool isMultiplayer = false;
    bool isVersus = false;
    int32_t mapSeed = 0;
    bool isArcade = false;
    bool isSpeedrun = false;
    bool isTest = false;
    bool flipMap = false;
    std::string officialScenario; ///< The official scenario's name, or empty.

    bool isChallengeCampaign() const { return isCampaign || isChallenge; }
    bool IsScenario(const std::string& name) const { return !officialScenario.empty() && officialScenario == name; }
    bool HasStaff(const std::string& ident) const;
    bool HasCheat(const std::string& name) const;
    /// A generator seeded with the map seed plus the offset in a competitive match, with the challenge seed
    /// plus the offset in a challenge; otherwise none (the caller uses the shared generator).
    std::unique_ptr<korvun::engine::Rand> GetRand(int32_t seedOffset) const;
};

} // namespace korvun::game
