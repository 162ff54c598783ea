/*
 * Fills a score card's standing with the difficulty the world was launched with and the game turn,
 * which is read through a static call.
 */
#include "game/world/ScoreStanding.h"

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "game/app/LaunchData.h"

namespace korvun::game {

ScoreCard::Standing ScoreStanding(const WorldSimulation&, const WorldController& world)
{
    ScoreCard::Standing standing;
    standing.difficulty = world.launch().difficulty;
    standing.gameturn = WorldSimulation::gameturn();
    return standing;
}

} // namespace korvun::game
