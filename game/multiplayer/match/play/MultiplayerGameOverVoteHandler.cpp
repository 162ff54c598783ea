/*
 * Keeps two votes, the local one flipped here and the opponent's set by a message, and runs the
 * same agreement check after either changes. The constructor binds the two message names that this
 * class also sends, so the strings in both places must match. When both votes stand, the host
 * sends ReturnWithParty, and the return itself runs from that message.
 */
#include "game/multiplayer/match/play/MultiplayerGameOverVoteHandler.h"

#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/world/GlobalState.h"

#include "foundation/core/Counter.h"

#include <functional>

namespace korvun::game {

using Target = KorvunPacket::Target;

MultiplayerGameOverVoteHandler::MultiplayerGameOverVoteHandler(MultiplayerMatchDriver& multiplayerController)
    : m_multiplayerController(multiplayerController)
{
    m_members
        .Method<bool>("OpponentContinueCampaignVoteChanged",
            std::function<void(bool)>([this](bool vote) { OpponentContinueCampaignVoteChanged(vote); }))
        .Method<>("ReturnWithParty", std::function<void()>([this] { ReturnWithParty(); }));
}

void MultiplayerGameOverVoteHandler::ToggleContinueAsCampaignVote()
{
    // The new value is sent rather than a request to flip, so the other side overwrites its copy:
    // after votes of true, false, true it holds true.
    playerVotedContinueCampaign = !playerVotedContinueCampaign;
    m_multiplayerController.transport().SendImmediateMethod(
        Target::Player, "OpponentContinueCampaignVoteChanged", { playerVotedContinueCampaign });
    CheckShouldSendReturnToLobbyMessage();
}

void MultiplayerGameOverVoteHandler::OpponentContinueCampaignVoteChanged(bool newVoteValue)
{
    opponentVotedContinueCampaign = newVoteValue;
    CheckShouldSendReturnToLobbyMessage();
}

void MultiplayerGameOverVoteHandler::CheckShouldSendReturnToLobbyMessage()
{
    SteamNetworkManager& network = m_multiplayerController.transport();
    // Both games run this check, in whichever order the votes come, but only the host passes it,
    // so one agreement does not make both games send the message.
    if (network.isHosting() && playerVotedContinueCampaign && opponentVotedContinueCampaign)
        network.SendImmediateMethod(Target::AllPlayers, "ReturnWithParty", {});
}

void MultiplayerGameOverVoteHandler::ReturnWithParty()
{
    ++returnedWithParty;
    m_multiplayerController.ReturnWithParty();
    // Only a hold the game-over sequence took is released: the counter never goes below nothing.
    if (GlobalState::ForcedPause().Count() > 0) GlobalState::ForcedPause().Release();
}

} // namespace korvun::game
