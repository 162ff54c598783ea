/*
 * Defines the process-wide match flags, which start as not multiplayer with co-op preselected, and
 * finds a world's controller through the world's entity.
 */
#include "game/multiplayer/match/MultiplayerController.h"

#include "game/world/WorldController.h"

#include "eng/core/Entity.h"

namespace korvun::game {

bool MultiplayerController::isMultiplayer = false;
bool MultiplayerController::isCoop = true;

MultiplayerController::~MultiplayerController() = default;

MultiplayerController* MultiplayerController::Of(const WorldController& world)
{
    return world.GetEntity().Get<MultiplayerController>();
}

} // namespace korvun::game
