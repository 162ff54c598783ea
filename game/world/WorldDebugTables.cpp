#include "game/world/WorldDebugTables.h"

#include "game/world/DebugHooks.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

namespace korvun::game {

namespace {

/// The systems of the turn clock that implement the hook, in registration order: the insurgent dots' (when
/// `dots`) or the others'. The region's and the zones' records are left out, as the selection decides which of
/// them speaks.
template <class Hook> std::vector<Hook*> ClockSystems(WorldController& world, bool dots)
{
    std::vector<Hook*> found;
    if (world.simulator == nullptr) return found;
    for (const Simulator::Simulatable& entry : world.simulator->simulations) {
        if ((entry.name == "DotSystem") != dots) continue;
        if (dynamic_cast<WorldSimulation*>(entry.sim) != nullptr || dynamic_cast<ZoneSimulate*>(entry.sim) != nullptr)
            continue;
        if (auto* hook = dynamic_cast<Hook*>(entry.sim)) found.push_back(hook);
    }
    return found;
}

template <class Hook, class Call> void SpeakInOrder(WorldController& world, Call call)
{
    for (Hook* system : ClockSystems<Hook>(world, true))
        call(*system);
    if (world.selected != nullptr)
        call(world.selected->local());
    else if (world.simulation != nullptr)
        call(*world.simulation);
    for (Hook* system : ClockSystems<Hook>(world, false))
        call(*system);
}

} // namespace

void LogWorld(WorldController& world, korvun::engine::Log::IVisitor& variables, korvun::engine::Log::IVisitor& more)
{
    variables.Log("turn", static_cast<int64_t>(Simulator::gameturn()));
    SpeakInOrder<ILogger>(world, [&](ILogger& system) { system.OnLogger(variables, more); });
}

void WorldSliders(WorldController& world, DebugSliders& sliders)
{
    SpeakInOrder<ISliders>(world, [&](ISliders& system) { system.OnSliders(sliders); });
}

} // namespace korvun::game
