/*
 * Finds the campaign progress behind a lobby by casting its campaign manager; a null or
 * differently typed manager yields null.
 */
#include "game/multiplayer/match/play/CoopCampaignProgress.h"

#include "game/matchrecords/lobby/DoruvMultiplayerController.h"

namespace korvun::game {

CoopCampaignProgress* CoopCampaignProgress::Of(const DoruvMultiplayerController& lobby)
{
    return dynamic_cast<CoopCampaignProgress*>(lobby.campaignManager.get());
}

} // namespace korvun::game
