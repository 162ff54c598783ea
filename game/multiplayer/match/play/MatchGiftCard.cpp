/*
 * Fills both card catalogues for a match and looks up applied initiatives for its cards.
 */
#include "game/multiplayer/match/play/MatchGiftCard.h"

#include "game/initiatives/TechCard.h"
#include "game/multiplayer/match/play/CoopGiftCards.h"
#include "game/multiplayer/match/play/VersusGiftCards.h"

namespace korvun::game {

void MatchGiftCard::FillCatalogues(
    WorldController& world, MultiplayerInteractor& interactor, CardEffects& effects, SteamNetworkManager* network)
{
    CoopGiftCards::Fill(GiftCard::coopCards(), world, interactor, effects, network);
    VersusGiftCards::Fill(GiftCard::versusCards(), world, interactor, effects, network);
}

bool MatchGiftCard::IsTechApplied(const std::string& ident) const
{
    // Without a world or a TechCard the answer is false, so an initiative counts as not applied
    // while nothing can confirm it.
    const korvun::ui::TechCard* card = world != nullptr ? korvun::ui::TechCard::Of(*world) : nullptr;
    return card != nullptr && card->IsApplied(ident);
}

} // namespace korvun::game
