#include "game/events/GameEvents.h"

#include "game/events/ScenarioEvents.h"
#include "game/world/WorldController.h"

namespace korvun {

void GameEvents::LoadEvents(const com::korvunworks::foundation::Scenario* scenario)
{
    // The game's scripted events register here once they are written; a scenario's own events follow them.
    if (scenario != nullptr) LoadScenarioEvents(*this, *scenario);
}

BaseGameEvents* GameEvents::AddTo(game::WorldController& world)
{
    if (BaseGameEvents* existing = Of(world)) return existing;
    return JoinWorld(world, std::make_unique<GameEvents>(world));
}

} // namespace korvun
