#pragma once

#include "game/world/SimulationInterfaces.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

#include <cstdint>

namespace korvun::game {

class WorldController;

/// The clouds over the map, which thin out as the player's grip on the region grows: the map is fully clouded
/// for the first twenty turns, then the cover falls with the soldiers on the map, the intelligence and the
/// insurgents found. They run once a turn and never touch the rules. The layouts draw them their own way.
class Clouds : public eng::Script, public ISimulateQ0 {
public:
    /// The turn from which the cover follows the region.
    static constexpr int32_t kClearingTurn = 21;

    /// The cover from 0 (clear) to 1 (fully clouded) for the region at the turn.
    static float ComputeCloudDensity(const WorldSimulation& global, int32_t turn);
    /// The clouds the phone shows for that cover, 6 to 25.
    static int32_t CloudCount(float density);
    /// The integer nearest to x, halves going to the even neighbour.
    static int32_t Nearest(float x);

    /// Once, when the world starts its launch.
    virtual void SpawnInitialClouds() = 0;

    int32_t max_clouds = 25;
    int32_t min_clouds = 6;
};

/// The world's clouds for its layout, added once in the world's turn order, with their first cover.
Clouds& AddClouds(WorldController& world);

} // namespace korvun::game
