#include "game/session/GameSystems.h"

#include "game/decisions/GameDecisions.h"
#include "game/events/GameEvents.h"
#include "game/initiatives/TechCard.h"
#include "game/map/ZoneLooks.h"
#include "game/missions/MissionController.h"
#include "game/services/WorldServices.h"
#include "game/session/WorldPresentation.h"
#include "game/tokens/TokenSystems.h"
#include "game/zoneprojects/ZoneActions.h"

namespace korvun::game {

void AddGameSystems(WorldController& world)
{
    // The order is part of the game: the systems subscribe to the world's turn in it, and saved games list
    // their chapters by it.
    AddZoneLooks(world);
    ConnectWorldServices(world);
    ConnectWorldPresentation(world);
    AddTokenSystems(world);
    projects::ZoneActions::AddTo(world);
    korvun::GameEvents::AddTo(world);
    GameDecisions::AddTo(world);
    korvun::ui::TechCard::AddTo(world);
    MissionController::AddTo(world);
}

} // namespace korvun::game
