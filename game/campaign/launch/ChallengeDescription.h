#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Fields;
}

namespace korvun::game {

class LaunchData;

/// What a weekly challenge's launch holds, in plain values: what a player, a headless run and a kept fixture
/// compare to tell that two machines made the same challenge.
struct ChallengeDescription {
    int32_t seed = 0;
    int32_t difficulty = 0;
    std::string map; ///< The map's ident.
    bool flipMap = false;
    std::string region_name;
    std::string operationName;
    std::string governor; ///< The governor's ident.
    std::vector<int32_t> advisors; ///< Ordinals, ascending.
    std::vector<int32_t> perks; ///< Start-up perk idents in launch order.
    std::vector<std::string> modifiers; ///< Game modifier idents.
    int32_t initialPlayerZones = 0;
    int32_t initialEnemyZones = 0;
    int32_t tankDepots = 0;
    int32_t specialistDepots = 0;
    int32_t caves = 0;
    bool isCompleted = false;

    /// The description of a challenge launch; a launch without a challenge gives the launch's own values.
    static ChallengeDescription Of(const LaunchData& launch);
    void Reflect(eng::Fields& f);
    bool operator==(const ChallengeDescription&) const = default;
};

} // namespace korvun::game
