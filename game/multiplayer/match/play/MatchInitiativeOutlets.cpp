/*
 * Carries an initiative's messages, claims and purchase notices to the other player through the
 * match's transport and interactor.
 */
#include "game/multiplayer/match/play/MatchInitiativeOutlets.h"

#include "game/initiatives/Tech.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"

#include <string>

namespace korvun::game {

void SendInitiativeMessage(SteamNetworkManager& network, std::string_view message, const std::vector<float>& values)
{
    // The caller's values are const, so they are copied once here and the copy is moved into the
    // call.
    PacketValues parameters(values.begin(), values.end());
    network.SendImmediateMethod(KorvunPacket::Target::Player, std::string(message), std::move(parameters));
}

bool ClaimInitiativeFromPartner(MultiplayerInteractor& interactor, const Tech& tech)
{
    // False means no claim was sent and there is no answer to wait for.
    if (!interactor.NeedsClaim(tech)) return false;
    interactor.ClaimExclusiveTech(tech.ident);
    return true;
}

void NotifyPartnerOfInitiative(MultiplayerInteractor& interactor, const Tech& tech, bool purchased)
{
    // Outside a co-operative match the notice is dropped silently.
    if (interactor.isCoopMatch()) interactor.SendTechPurchaseNotification(tech, purchased);
}

} // namespace korvun::game
