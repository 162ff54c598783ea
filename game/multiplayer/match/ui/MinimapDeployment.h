#pragma once

#include "game/matchrecords/lobby/GiftCard.h"
#include "game/matchrecords/seams/UplinkParts.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace eng {
class Label;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {
class WorldController;
struct MultiplayerZoneMetadata;
} // namespace korvun::game

namespace korvun::ui {

class MinimapDeployable;
class MinimapDeploymentReceiver;
class MultiplayerMinimap;

/// The hand of cards beside the opponent minimap: one card per card the match's mode lets the player play now,
/// dragged onto a zone of the other region (a competitive card) or onto the receiver over the minimap (a gift
/// for the partner). The title and description above the hand tell of the card taken up or under the pointer.
class MinimapDeployment final : public eng::Script, public korvun::game::MinimapDeployment {
    ENG_SCRIPT(MinimapDeployment, 0)

public:
    using Type = korvun::game::GiftCard::Type;
    static constexpr float kCardSize = 46.0f;
    static constexpr float kCardGap = 6.0f;

    /// The hand laid out along the frame, its drag tokens over `deploySpace`, its gifts received over the
    /// minimap's frame; the title and description are the window's labels (either may be none).
    static MinimapDeployment& Build(eng::UiRect& frame, eng::Transform& deploySpace,
        korvun::game::WorldController& world, MultiplayerMinimap& minimap, eng::Label* title, eng::Label* description);

    // korvun::game::MinimapDeployment
    void Refresh() override;
    void UpdateTargettedDeployableZones() override;
    bool CancelDeployments() override;

    void RefreshCards(Type type);
    /// 0 for a kind the mode has no card of or whose card is not offered yet.
    int32_t HowManyAvailable(Type type) const;
    void CreateDeployable(Type type);
    /// Takes the card up unless another is up already.
    bool ClaimActive(MinimapDeployable& card);
    /// The pointer went onto or off a card.
    bool ClaimDescription(MinimapDeployable& card);
    /// Lets the card taken up go where the pointer is; false when the zone there refuses it.
    bool Drop();
    void BlockZoneCasts(bool block);
    void RefreshDescription();
    bool IntSoldierBeingDragged() const;
    void SendResource(Type type);
    void SendResource(Type type, int32_t zoneIndex);

    /// The cards in hand of a kind, in their order.
    const std::vector<eng::Handle<MinimapDeployable>>& CardsOf(Type type) const;
    /// Every card in hand, kind after kind in the catalogue's order.
    std::vector<MinimapDeployable*> AllCards() const;
    MinimapDeployable* activeCard() const;
    /// The local game's card of that kind; none when the mode has none.
    korvun::game::GiftCard::Card* CardDefinition(Type type) const;
    /// The local funds.
    float Funds() const;

    std::map<Type, std::vector<eng::Handle<MinimapDeployable>>> deployables;
    eng::Handle<MinimapDeployable> activeDeployable;
    eng::Handle<MinimapDeployable> descriptionDeployable;
    eng::Handle<eng::Transform> deployableZone;
    eng::Handle<eng::Transform> deploySpace;
    eng::Handle<MinimapDeploymentReceiver> receiver;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> description;
    eng::Handle<MultiplayerMinimap> minimap;
    int32_t lastDeployableZoneUpdateTime = -1;

protected:
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void Init();
    const korvun::game::GiftCard::Catalogue& Catalogue() const;
    /// Marks the zones that accept the card, or shows the receiver for a gift.
    void TakeUp(MinimapDeployable& card);
    void LayOut();
    bool IsCoop() const;

    korvun::game::WorldController* m_world = nullptr;
    eng::Connection m_cardDropped;
    int32_t m_refreshedTurn = -1;
};

} // namespace korvun::ui
