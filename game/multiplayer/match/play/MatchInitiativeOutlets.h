#pragma once

#include "game/initiatives/InitiativeOutlets.h"

#include <string_view>
#include <utility>
#include <vector>

namespace korvun::game {

class SteamNetworkManager;

/// Sends an initiative's message for the other player of a match at once, by its name with its values.
void SendInitiativeMessage(SteamNetworkManager& network, std::string_view message, const std::vector<float>& values);

/// The initiatives' outlets of a game in a match: as the game's own outlets (`Base`), and the messages an
/// initiative has for the other player go to it through the match's transport.
template <class Base> class MatchInitiativeOutlets final : public Base {
public:
    template <class... A>
    explicit MatchInitiativeOutlets(SteamNetworkManager& network, A&&... base)
        : Base(std::forward<A>(base)...)
        , m_network(network)
    {
    }
    void SendToOpponent(std::string_view message, const std::vector<float>& parameters) override
    {
        SendInitiativeMessage(m_network, message, parameters);
    }

private:
    SteamNetworkManager& m_network;
};

} // namespace korvun::game
