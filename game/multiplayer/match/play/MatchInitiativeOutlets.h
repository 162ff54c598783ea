#pragma once

#include "game/initiatives/InitiativeOutlets.h"

#include <string_view>
#include <utility>
#include <vector>

namespace korvun::game {

class MultiplayerInteractor;
class SteamNetworkManager;
class Tech;

/// Sends an initiative's message for the other player of a match at once, by its name with its values.
void SendInitiativeMessage(SteamNetworkManager& network, std::string_view message, const std::vector<float>& values);
/// Claims the initiative from the partner when its purchase needs the partner's word: true when it waits for it.
bool ClaimInitiativeFromPartner(MultiplayerInteractor& interactor, const Tech& tech);
/// A co-operative partner learns of the initiative bought or removed.
void NotifyPartnerOfInitiative(MultiplayerInteractor& interactor, const Tech& tech, bool purchased);

/// The initiatives' outlets of a game in a match: as the game's own outlets (`Base`), and the messages an
/// initiative has for the other player go to it through the match's transport; the partner's claims and purchase
/// notices go through the match's interactor.
template <class Base> class MatchInitiativeOutlets final : public Base {
public:
    template <class... A>
    explicit MatchInitiativeOutlets(SteamNetworkManager& network, MultiplayerInteractor& interactor, A&&... base)
        : Base(std::forward<A>(base)...)
        , m_network(network)
        , m_interactor(interactor)
    {
    }
    void SendToOpponent(std::string_view message, const std::vector<float>& parameters) override
    {
        SendInitiativeMessage(m_network, message, parameters);
    }
    bool ClaimFromPartner(const Tech& tech) override { return ClaimInitiativeFromPartner(m_interactor, tech); }
    void NotifyPartnerOfPurchase(const Tech& tech, bool purchased) override
    {
        NotifyPartnerOfInitiative(m_interactor, tech, purchased);
    }

private:
    SteamNetworkManager& m_network;
    MultiplayerInteractor& m_interactor;
};

} // namespace korvun::game
