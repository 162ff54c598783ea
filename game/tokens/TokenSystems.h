#pragma once

#include <string>

namespace eng {
class Entity;
}

namespace korvun::game {

class ISimulateQ0;
class WorldController;

/// Puts the token collection, the vehicles and the abilities on the world's object, each taking its place
/// in the world's order (and catching up on the set-up it missed); systems already there are kept.
void AddTokenSystems(WorldController& world);

/// The world a scene-level system on `entity` (or in its scene) belongs to, once the world has registered its
/// order, with `system` taking the place of the stand-in of that kind; none while the world has not started.
WorldController* JoinWorldOrder(eng::Entity& entity, const std::string& kind, ISimulateQ0& system);

} // namespace korvun::game
