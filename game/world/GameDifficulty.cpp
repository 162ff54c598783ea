/*
 * Turns a stored difficulty number into one the rules can index tables with, taking it from the
 * simulation first and the launch data second.
 */
#include "game/world/GameDifficulty.h"

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"

#include <algorithm>

namespace korvun::game {

int32_t RulesDifficulty(const WorldSimulation& region)
{
    // A script may write any number; the rules index their tables by it.
    return std::clamp(region.difficulty, Difficulty::Casual, Difficulty::MegaBrutal);
}

bool IsNamedDifficulty(const WorldSimulation& region)
{
    // Clamping leaves a number unchanged exactly when it already lies within the range, so
    // equality means a named level.
    return region.difficulty == RulesDifficulty(region);
}

int32_t RulesDifficulty(const WorldController& world)
{
    if (world.simulation != nullptr) return RulesDifficulty(*world.simulation);
    return world.launchdata ? std::clamp(world.launchdata->difficulty, Difficulty::Casual, Difficulty::MegaBrutal)
                            : Difficulty::Normal;
}

} // namespace korvun::game
