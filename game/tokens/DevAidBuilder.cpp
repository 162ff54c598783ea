/*
 * Keeps a marker token found and fixed in place from its spawn, counts down the turn timer started
 * at its creation, and asks the world's token store to destroy it once that timer has elapsed.
 */
#include "game/tokens/DevAidBuilder.h"

#include "game/tokens/WorldTokens.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

namespace korvun::game {

bool DevAidBuilder::StandsIn(const ZoneController& zone)
{
    return FirstOfKind<DevAidBuilder>(zone.tokens) != nullptr;
}

void DevAidBuilder::OnCreated()
{
    Token::OnCreated();
    timer.Start(kLifetimeTurns);
}

void DevAidBuilder::OnSpawn(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    Token::OnSpawn(global, world_controller, zone);
    SetDiscovered(true);
    lockMovement = true;
}

void DevAidBuilder::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    Token::OnSimulate(global, world_controller, zone);
    // A token that is already dissipating is left alone, so its destruction is not requested
    // twice.
    if (!timer.HasElapsed() || destroyAndDissipate) return;
    timer.Stop();
    if (world_controller.tokens != nullptr) world_controller.tokens->DestroyToken(*this);
}

} // namespace korvun::game
