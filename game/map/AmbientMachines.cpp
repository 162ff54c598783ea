/*
 * Puts the two ambient machines on the world's own entity and gives each its place in the turn
 * order by its kind string.
 */
#include "game/map/AmbientMachines.h"

#include "game/map/AnimationMachine.h"
#include "game/map/SoundMachine.h"
#include "game/world/WorldController.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"

#include <string>

namespace korvun::game {

namespace {

template <class Machine> void AddMachine(WorldController& world, const std::string& kind)
{
    eng::Entity& entity = world.GetEntity();
    // A machine already on the entity is left alone, so a repeated call adds nothing.
    if (entity.Get<Machine>() != nullptr) return;
    Machine& machine = entity.Add<Machine>();
    machine.world = &world;
    // A machine refused here stays on the entity.
    if (!world.TakeOverPending(kind, machine))
        korvun::engine::Log::Warning("The world's order has no place for the {0}; it takes no turns.", kind);
}

} // namespace

void AddAmbientMachines(WorldController& world)
{
    AddMachine<SoundMachine>(world, "SoundMachine");
    AddMachine<AnimationMachine>(world, "AnimationMachine");
}

} // namespace korvun::game
