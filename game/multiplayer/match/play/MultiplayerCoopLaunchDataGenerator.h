#pragma once

#include "game/campaign/launch/AbstractLaunchDataGenerator.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace korvun::game {

/// One of the maps a co-operative lobby offers, made from a seed and the pair's campaign wins: the map, the
/// start-up perks, the insurgent zones and the caves. Every draw comes from generators seeded with the seed, in a
/// fixed order, so both games of the pair make the same offer.
class MultiplayerCoopLaunchDataGenerator : public AbstractLaunchDataGenerator {
public:
    explicit MultiplayerCoopLaunchDataGenerator(int32_t wins)
        : sessionWinCount(wins)
    {
    }

    /// `availablePartners` is not used; the chosen map leaves `availableLevels`.
    std::shared_ptr<LaunchData> GenerateLaunchData(int32_t seed, int32_t difficulty,
        std::vector<const Partner*>& availablePartners, std::vector<const Launcher*>& availableLevels) override;

    /// The level of a match after that many campaign wins: 1 to 9.
    static int32_t LevelOf(int32_t wins);
    /// Caves from the level's range (inclusive); levels without one make none.
    static const std::map<int32_t, std::pair<int32_t, int32_t>> caveMinMaxByLevel;

    int32_t sessionWinCount = 0;
};

} // namespace korvun::game
