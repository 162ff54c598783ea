#pragma once

#include "game/matchrecords/lobby/GiftCard.h"

namespace korvun::game {

class CardEffects;
class MultiplayerInteractor;
class SteamNetworkManager;
class WorldController;

/// The cards of a competitive match, each played onto one of the opponent's zones: garrison sabotage, cave,
/// ambush, minefield and tunnel. The region's counters (raised by versus initiatives) say how many remain.
class VersusGiftCards {
public:
    /// Fills the competitive catalogue of the match now starting, in the card panel's order.
    static void Fill(GiftCard::Catalogue& cards, WorldController& world, MultiplayerInteractor& interactor,
        CardEffects& effects, SteamNetworkManager* network);
};

} // namespace korvun::game
