/*
 * Gives the three interfaces of the uplink window's parts their out-of-line virtual destructors.
 */
#include "game/matchrecords/seams/UplinkParts.h"

namespace korvun::game {

MultiplayerMinimap::~MultiplayerMinimap() = default;
MinimapDeployment::~MinimapDeployment() = default;
IMultiplayerOverviewBottomBar::~IMultiplayerOverviewBottomBar() = default;

} // namespace korvun::game
