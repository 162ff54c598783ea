#pragma once

namespace korvun::game {

class WorldController;

/// Answers the world's requests that the standing map pieces serve (buildings spawned by the zone step and
/// the region step, plagues, caves, insurgent bases hit from the air, opium fields).
void ConnectMapTokenHooks(WorldController& world);

} // namespace korvun::game
