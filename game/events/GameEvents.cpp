#include "game/events/GameEvents.h"

#include "game/world/WorldController.h"

namespace korvun {

void GameEvents::LoadEvents(const com::korvunworks::foundation::Scenario*)
{
    // The game's scripted events and a scenario's own events register here once they are written; until then
    // a game has no events of its own and the firing pass only keeps the counter.
}

BaseGameEvents& GameEvents::AddTo(game::WorldController& world)
{
    if (BaseGameEvents* existing = Of(world)) return *existing;
    return JoinWorld(world, std::make_unique<GameEvents>(world));
}

} // namespace korvun
