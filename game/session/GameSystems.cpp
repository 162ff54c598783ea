#include "game/session/GameSystems.h"

#include "game/decisions/GameDecisions.h"
#include "game/events/GameEvents.h"
#include "game/initiatives/TechCard.h"
#include "game/map/ZoneLooks.h"
#include "game/missions/MissionController.h"
#include "game/services/WorldServices.h"
#include "game/session/WorldInitiativeOutlets.h"
#include "game/session/WorldPresentation.h"
#include "game/tokens/DevAidBuilder.h"
#include "game/tokens/TokenSystems.h"
#include "game/zoneprojects/ZoneActions.h"

#include <memory>

namespace korvun::game {

void AddGameSystems(WorldController& world)
{
    // The order is part of the game: the systems subscribe to the world's turn in it, and saved games list
    // their chapters by it.
    AddZoneLooks(world);
    ConnectWorldServices(world);
    ConnectWorldPresentation(world);
    AddTokenSystems(world);
    projects::ZoneActions* zoneProjects = projects::ZoneActions::AddTo(world);
    // A zone with an aid team draws its projects five times as strongly.
    if (zoneProjects != nullptr) zoneProjects->hasAidBuilder = &DevAidBuilder::StandsIn;
    korvun::GameEvents::AddTo(world);
    GameDecisions::AddTo(world);
    // The initiatives reach the abilities, the training queue, the attachments and the perks of this game.
    korvun::ui::TechCard* card = korvun::ui::TechCard::AddTo(world);
    if (card != nullptr && zoneProjects != nullptr)
        card->SetOutlets(std::make_unique<WorldInitiativeOutlets>(*zoneProjects, world));
    MissionController::AddTo(world);
}

} // namespace korvun::game
