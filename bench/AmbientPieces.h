#pragma once

// The map's ambient pieces all at work on a world, for the benchmarks of its frame.

#include "game/map/AmbientMachines.h"
#include "game/map/AnimationMachine.h"
#include "game/map/City.h"
#include "game/map/Clouds.h"
#include "game/map/Hinterlands.h"
#include "game/map/MapWidgets.h"
#include "game/map/ZoneShapes.h"
#include "game/map/zones/WaterAnimator.h"
#include "game/world/WorldController.h"

#include "eng/core/Entity.h"

#include <optional>

namespace vesko_bench {

/// Gives the world its towns, ambient machines, clouds, land and cloud frame, widgets and water (those it lacks),
/// floods its rivers, puts three flocks and a herd in the air at once, as a long game's overlapping schedules put
/// them, and shows the widgets of turn 10.
inline void StirAmbientPieces(korvun::game::WorldController& world)
{
    using namespace korvun::game;
    AddCities(world);
    AddAmbientMachines(world);
    AddClouds(world);
    AddHinterlands(world);
    MapWidgets& widgets = AddMapWidgets(world);
    std::optional<TerrainHeights> terrain;
    if (const eng::Mesh* ground = TerrainMeshOf(world)) terrain.emplace(*ground);
    AddWater(world, terrain ? &*terrain : nullptr);
    world.events.floodRivers.Invoke();
    AnimationMachine* flocks = world.GetEntity().Get<AnimationMachine>();
    for (int flight = 0; flight < 3 && flocks != nullptr; ++flight)
        for (int turn = 0; turn < AnimationMachine::kFlockWait; ++turn)
            flocks->SimulateQ0(*world.simulation, world);
    widgets.OnTurn(10);
}

} // namespace vesko_bench
