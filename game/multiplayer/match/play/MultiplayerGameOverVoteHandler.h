#pragma once

#include "game/matchrecords/lobby/NetworkReceiver.h"

#include <cstdint>

namespace korvun::game {

class MultiplayerMatchDriver;

/// After a co-operative match both players vote whether to go on together as a campaign; once both agree, the
/// host sends both back to the lobby, each game releasing the hold its game-over sequence waits on.
class MultiplayerGameOverVoteHandler final : public IKorvunSubPacketReceiver {
public:
    explicit MultiplayerGameOverVoteHandler(MultiplayerMatchDriver& multiplayerController);

    void ToggleContinueAsCampaignVote();
    void OpponentContinueCampaignVoteChanged(bool newVoteValue);
    /// On the host, when both votes are set: both games go back to the lobby.
    void CheckShouldSendReturnToLobbyMessage();
    void ReturnWithParty();

    bool opponentVotedContinueCampaign = false;
    bool playerVotedContinueCampaign = false;
    /// Times the word to go back to the lobby together arrived here.
    int32_t returnedWithParty = 0;

    const ReceiverMembers& NetworkMembers() const override { return m_members; }

private:
    MultiplayerMatchDriver& m_multiplayerController;
    ReceiverMembers m_members;
};

} // namespace korvun::game
