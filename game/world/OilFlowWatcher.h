#pragma once

#include <optional>
#include <vector>

namespace korvun::game {

class WorldController;
class ZoneController;

/// On the oil map: unlocks "the oil must flow" once every generic building of the map stands in a stable zone,
/// within five years of the map's start. Not saved: a resumed game watches afresh.
class BlackGoldOilFlowAchievementController {
public:
    static constexpr int MAX_YEAR = 5;

    explicit BlackGoldOilFlowAchievementController(WorldController& worldController)
        : world(worldController)
    {
    }

    /// The timed check, run once a turn by the world's quarter-0 step.
    void CheckForAchievementUnlock();

    bool hasUnlockedOrExpired = false;

private:
    WorldController& world;
    /// The zones of the map's generic buildings, one per building, fetched at the first check and kept (buildings
    /// never move), even when there were none.
    std::optional<std::vector<ZoneController*>> worldTokens;
};

} // namespace korvun::game
