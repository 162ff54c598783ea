#pragma once

namespace korvun::game {

class WorldController;

/// Gives a world that has just started in its level scene every system a game runs with, in the order they
/// listen to it: the zones' looks, the outside services, the rules' sounds and reveals, the token systems, the zone
/// projects, the scripted events, the decisions, the initiatives card and the insurgents' operations. Each system is
/// added once, so a second call changes nothing. The headless runner, the level loader and the tests build their games
/// with it.
void AddGameSystems(WorldController& world);

} // namespace korvun::game
