#pragma once

#include "game/campaign/ScoreCard.h"

namespace korvun::game {

class WorldController;
class WorldSimulation;

/// What a score card made now reads of the region and the world.
ScoreCard::Standing ScoreStanding(const WorldSimulation& global, const WorldController& world);

} // namespace korvun::game
