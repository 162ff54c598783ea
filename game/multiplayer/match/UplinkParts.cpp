/*
 * Defines the defaulted destructors of three uplink types out of line, in one place.
 */
#include "game/multiplayer/match/UplinkParts.h"

namespace korvun::game {

MultiplayerMinimap::~MultiplayerMinimap() = default;
MinimapDeployment::~MinimapDeployment() = default;
IMultiplayerOverviewBottomBar::~IMultiplayerOverviewBottomBar() = default;

} // namespace korvun::game
