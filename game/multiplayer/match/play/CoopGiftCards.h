#pragma once

#include "game/app/tables/SimulationTypes.h"
#include "game/matchrecords/lobby/GiftCard.h"

#include "customscenarios/TechVariables.h"

#include <optional>

namespace korvun::game {

class CardEffects;
class MultiplayerInteractor;
class SteamNetworkManager;
class WorldController;

/// The gift cards of a co-operative match: the soldier cards of both parties and their four attachments, money,
/// and the airstrike, drone and garrison supports. Each knows how many the player may give, what giving one sends,
/// what its gift adds to the game that opens it and how an unopened gift goes back to its giver.
class CoopGiftCards {
public:
    using AttachmentType = com::korvunworks::foundation::TechVariables::AttachmentType;
    using AbilityType = com::korvunworks::foundation::TechVariables::AbilityType;
    static constexpr float kMoneyGift = 10.0f;

    /// One soldier card: its party and attachment.
    struct SoldierKind {
        Partisan party = Partisan::International;
        AttachmentType attachment = AttachmentType::None;
    };

    /// The card kind of a soldier of that party and attachment; none for an attachment no card gives.
    static std::optional<GiftCard::Type> SoldierCard(Partisan party, AttachmentType attachment);
    /// The soldier a card kind gives; none for a kind that is no soldier card.
    static std::optional<SoldierKind> SoldierOf(GiftCard::Type type);
    /// The support a card kind gives (airstrike, drone, garrison); none for any other kind.
    static std::optional<AbilityType> SupportOf(GiftCard::Type type);

    /// Fills the co-operative catalogue of the match now starting, in the card panel's order.
    static void Fill(GiftCard::Catalogue& cards, WorldController& world, MultiplayerInteractor& interactor,
        CardEffects& effects, SteamNetworkManager* network);
};

} // namespace korvun::game
