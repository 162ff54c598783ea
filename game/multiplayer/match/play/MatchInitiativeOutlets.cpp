#include "game/multiplayer/match/play/MatchInitiativeOutlets.h"

#include "game/multiplayer/lobby/SteamNetworkManager.h"

#include <string>

namespace korvun::game {

void SendInitiativeMessage(SteamNetworkManager& network, std::string_view message, const std::vector<float>& values)
{
    PacketValues parameters(values.begin(), values.end());
    network.SendImmediateMethod(KorvunPacket::Target::Player, std::string(message), std::move(parameters));
}

} // namespace korvun::game
