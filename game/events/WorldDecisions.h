#pragma once

#include <memory>

namespace korvun::game {

class BaseGameDecisions;
class WorldController;

/// Makes the world's decision system and gives it the world's place for it in the turn order, where the
/// world keeps it for the game; the one it has when it already has one. None when the world has no place.
BaseGameDecisions* AddDecisionSystem(WorldController& world);
/// Gives the world this decision system, unless it already has one (answered then, and `system` dropped).
BaseGameDecisions* AddDecisionSystem(WorldController& world, std::unique_ptr<BaseGameDecisions> system);
/// The world's decision system; none before it is added.
BaseGameDecisions* DecisionsOf(const WorldController& world);

} // namespace korvun::game
