#pragma once

namespace korvun::game {

class WorldController;

/// The world's ambient animation and sound machines, added once to its object, in their places of the turn
/// order (with the set-up phases they missed).
void AddAmbientMachines(WorldController& world);

} // namespace korvun::game
