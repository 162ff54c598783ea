#pragma once

#include "game/matchrecords/lobby/GiftCard.h"

#include <optional>
#include <string>

namespace korvun::game {

class CardEffects;
class MultiplayerInteractor;
class SteamNetworkManager;
class WorldController;

/// A card of the running match: it sends through the match's interactor, applies gifts through the match's
/// effects, and is offered once the initiative it asks for is applied. Every kind is free and asks for none.
class MatchGiftCard : public GiftCard::Card {
public:
    MatchGiftCard(WorldController& runningWorld, MultiplayerInteractor& sender, CardEffects& giftEffects,
        SteamNetworkManager* transport)
        : GiftCard::Card(&runningWorld, transport)
        , interactor(sender)
        , effects(giftEffects)
    {
    }

    std::optional<std::string> unlockTech() const override { return std::nullopt; }
    int32_t dollarCost() const override { return 0; }

    MultiplayerInteractor& interactor;
    CardEffects& effects;

    /// Fills both catalogues for the match now starting: the fourteen co-operative cards, then the five
    /// competitive ones, each in the order the card panel lays them out.
    static void FillCatalogues(
        WorldController& world, MultiplayerInteractor& interactor, CardEffects& effects, SteamNetworkManager* network);

protected:
    bool IsTechApplied(const std::string& ident) const override;
};

} // namespace korvun::game
