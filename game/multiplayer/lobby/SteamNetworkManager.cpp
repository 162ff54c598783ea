/*
 * Defines the interface's virtual destructor out of line, for its implementers.
 */
#include "game/multiplayer/lobby/SteamNetworkManager.h"

namespace korvun::game {

SteamNetworkManager::~SteamNetworkManager() = default;

} // namespace korvun::game
