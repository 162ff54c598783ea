#pragma once

#include "game/decisions/PartnerGame.h"
#include "game/matchrecords/lobby/NetworkReceiver.h"

namespace korvun::game {

class GameDecisions;
class SteamNetworkManager;
class WorldSimulation;

/// The partner's game of a co-operative match as the decisions see it, over the match's transport: the relays
/// the decisions send travel as method messages to the other game, whose receivers of the same names hand them
/// to its decisions; a shared reputation change travels as "CoopChangeAuthRemote".
class TransportPartnerGame final : public PartnerGame, public IKorvunSubPacketReceiver {
public:
    TransportPartnerGame(SteamNetworkManager& network, GameDecisions& decisions, WorldSimulation& region);

    void SendImmediateMethod(const RelayMessage& message) override;
    void ChargeOpponentForAuthChange(float amount) override;
    const ReceiverMembers& NetworkMembers() const override { return m_members; }

private:
    SteamNetworkManager& m_network;
    ReceiverMembers m_members;
};

} // namespace korvun::game
