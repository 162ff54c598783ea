/*
 * Keeps the hand in step with the current mode's card catalogue and takes a card from press to
 * sending. ClaimActive lets one card be up at a time, and TakeUp then either marks the zones it
 * may go to or shows the gift receiver. Drop passes the card to the minimap or the receiver, whose
 * callbacks, connected in Init, lead to SendResource. Sending refreshes the hand, which can
 * destroy cards during a drop, the active one included. activeDeployable and descriptionDeployable
 * decide which text is shown, with the active card first.
 */
#include "game/multiplayer/match/ui/MinimapDeployment.h"

#include "game/multiplayer/match/ui/MinimapDeployable.h"
#include "game/multiplayer/match/ui/MultiplayerMinimap.h"

#include "game/map/multiplayer/MinimapRect.h"
#include "game/map/multiplayer/MultiplayerMinimapZone.h"
#include "game/matchrecords/lobby/PacketRecords.h"
#include "game/multiplayer/match/ui/UplinkWidgets.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <string>

namespace korvun::ui {

namespace {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::game::GiftCard;

constexpr bool IsCoalitionSoldier(GiftCard::Type type)
{
    using T = GiftCard::Type;
    // All five coalition kinds count, so IntSoldierBeingDragged is also true for a tank or an
    // urban, rural or remote unit.
    return type == T::IntSoldier || type == T::IntTank || type == T::IntUrban || type == T::IntRural
        || type == T::IntRemote;
}

} // namespace

MinimapDeployment& MinimapDeployment::Build(eng::UiRect& frame, eng::Transform& deploySpace,
    korvun::game::WorldController& world, MultiplayerMinimap& minimap, eng::Label* title, eng::Label* description)
{
    MinimapDeployment& panel = frame.GetEntity().Add<MinimapDeployment>();
    // The world and the handles are set before Init and Refresh run: Init connects just the parts
    // it finds, and Refresh returns at once without a world.
    panel.m_world = &world;
    panel.minimap = minimap;
    panel.deployableZone = frame.GetTransform();
    panel.deploySpace = deploySpace;
    if (title != nullptr) panel.title = *title;
    if (description != nullptr) panel.description = *description;
    // Without a containing rect there is no receiver, and the code that uses it skips it.
    if (eng::UiRect* map = minimap.containingRect.Get()) panel.receiver = MinimapDeploymentReceiver::Build(*map);
    panel.Init();
    panel.Refresh();
    panel.RefreshDescription();
    return panel;
}

void MinimapDeployment::Init()
{
    // A gift is sent without a zone and a targeted card with one, hence the two overloads. Both
    // callbacks capture this panel, so OnDestroyed has to undo both.
    if (MinimapDeploymentReceiver* gifts = receiver.Get())
        gifts->onWasDropped = [this](Type type) { SendResource(type); };
    if (MultiplayerMinimap* map = minimap.Get())
        m_cardDropped = map->onCardWasDropped.Connect([this](Type type, int32_t zone) { SendResource(type, zone); });
}

void MinimapDeployment::OnDestroyed()
{
    // The minimap and the receiver may outlive the panel; a callback left in either would then run
    // on a destroyed object.
    m_cardDropped.Disconnect();
    if (MinimapDeploymentReceiver* gifts = receiver.Get()) gifts->onWasDropped = nullptr;
}

const GiftCard::Catalogue& MinimapDeployment::Catalogue() const
{
    // Dereferences the world without a test, so callers check m_world first, as CardDefinition,
    // Refresh and AllCards do.
    return GiftCard::GetCardsForCurrentGameMode(*m_world);
}

GiftCard::Card* MinimapDeployment::CardDefinition(Type type) const
{
    // Callers have to test the result: it is null without a world.
    return m_world != nullptr ? Catalogue().Get(type) : nullptr;
}

float MinimapDeployment::Funds() const
{
    return m_world != nullptr && m_world->simulation != nullptr ? m_world->simulation->dollar_currency : 0.0f;
}

bool MinimapDeployment::IsCoop() const
{
    const MultiplayerMinimap* map = minimap.Get();
    // A panel without a minimap counts as co-operative, which decides the hint RefreshDescription
    // shows.
    return map == nullptr || map->isCoop();
}

void MinimapDeployment::Refresh()
{
    if (m_world == nullptr) return;
    // Recorded for whoever calls, so OnFrame does not repeat a refresh already made this turn by a
    // sent card.
    m_refreshedTurn = korvun::game::Simulator::gameturn();
    for (const auto& [type, card] : Catalogue())
        RefreshCards(type);
    // Laid out once all counts are final, because the spacing depends on the total number of
    // cards.
    LayOut();
}

int32_t MinimapDeployment::HowManyAvailable(Type type) const
{
    GiftCard::Card* card = CardDefinition(type);
    // A locked card counts as none, so cards of that kind already in the hand are removed.
    if (card == nullptr || !card->Unlocked()) return 0;
    return card->HowManyAvailable();
}

void MinimapDeployment::RefreshCards(Type type)
{
    const int32_t wanted = HowManyAvailable(type);
    // Has to come before the casts below: -1 as a size_t is enormous, and the second loop would
    // keep adding cards. The cards already held stay as they are.
    if (wanted < 0) {
        Log::Error("Desired count of {0} was returned for card of type {1}", wanted, GiftCard::TypeName(type));
        return;
    }
    std::vector<eng::Handle<MinimapDeployable>>& cards = deployables[type];
    // Surplus cards leave from the end: with five held and three wanted, two go. An entry whose
    // card is already gone is simply popped.
    while (cards.size() > static_cast<size_t>(wanted)) {
        if (MinimapDeployable* last = cards.back().Get()) {
            // The panel lets go of the card before it is destroyed. Cancelling also ends its drag,
            // hides the receiver and clears the minimap's card state; the isDragging test below
            // covers a card that drags without being the active one.
            if (last == activeDeployable.Get()) CancelDeployments();
            if (last == descriptionDeployable.Get()) descriptionDeployable = {};
            if (last->isDragging()) last->EndDrag();
            eng::Destroy(last->GetEntity());
        }
        cards.pop_back();
    }
    while (cards.size() < static_cast<size_t>(wanted))
        CreateDeployable(type);
}

void MinimapDeployment::CreateDeployable(Type type)
{
    eng::Transform* area = deployableZone.Get();
    if (area == nullptr) return;
    deployables[type].emplace_back(MinimapDeployable::Build(*area, *this, type));
}

const std::vector<eng::Handle<MinimapDeployable>>& MinimapDeployment::CardsOf(Type type) const
{
    // One shared empty list lets a reference be returned for an unknown kind without adding an
    // entry to the map.
    static const std::vector<eng::Handle<MinimapDeployable>> none;
    const auto found = deployables.find(type);
    return found != deployables.end() ? found->second : none;
}

MinimapDeployable* MinimapDeployment::activeCard() const
{
    return activeDeployable.Get();
}

std::vector<MinimapDeployable*> MinimapDeployment::AllCards() const
{
    std::vector<MinimapDeployable*> all;
    if (m_world == nullptr) return all;
    // Follows the catalogue's order, so cards of one kind stand together, and leaves out handles
    // whose card is gone.
    for (const auto& [type, definition] : Catalogue())
        for (const eng::Handle<MinimapDeployable>& card : CardsOf(type))
            if (MinimapDeployable* shown = card.Get()) all.push_back(shown);
    return all;
}

void MinimapDeployment::LayOut()
{
    const std::vector<MinimapDeployable*> cards = AllCards();
    const eng::Transform* area = deployableZone.Get();
    const eng::UiRect* rect = area != nullptr ? area->GetEntity().Get<eng::UiRect>() : nullptr;
    // A missing rect gives a width of 0, which fails the test below and keeps the ordinary
    // spacing.
    const float width = rect != nullptr ? rect->Size().x : 0.0f;
    // A hand wider than its area overlaps its cards like cards held in a hand.
    float step = kCardSize + kCardGap;
    // With cards 60 wide, a gap of 4, an area of 300 and seven cards, the step falls from 64 to
    // (300 - 60) / 6 = 40: neighbours overlap by 20 and the last ends at 6 * 40 + 60 = 300.
    // Requiring more than one card avoids dividing by zero.
    if (cards.size() > 1 && width > kCardSize)
        step = std::min(step, (width - kCardSize) / static_cast<float>(cards.size() - 1));
    float x = 0.0f;
    for (MinimapDeployable* card : cards) {
        if (eng::UiRect* place = card->GetEntity().Get<eng::UiRect>()) place->SetAnchoredPosition({ x, 0.0f });
        // Sibling order follows the layout, so in an overlapping hand each card lies over the one
        // to its left.
        card->GetEntity().GetTransform().SetAsLastSibling();
        x += step;
    }
}

void MinimapDeployment::TakeUp(MinimapDeployable& card)
{
    GiftCard::Card* definition = CardDefinition(card.type());
    MultiplayerMinimap* map = minimap.Get();
    if (definition == nullptr) return;
    // A targeted card needs the zones to react to the pointer; a gift takes the whole map as its
    // target, so the receiver is shown and zone casts are blocked instead.
    if (definition->targetZone()) {
        BlockZoneCasts(false);
        if (map != nullptr)
            map->UpdateZonesForActiveDeployable(
                card.type(), *definition, [definition](const korvun::game::MultiplayerZoneMetadata& zone) {
                    return definition->CanZoneSend(zone);
                });
        // Remembers the turn, so UpdateTargettedDeployableZones does not mark the same zones again
        // within it.
        lastDeployableZoneUpdateTime = korvun::game::Simulator::gameturn();
    } else {
        if (MinimapDeploymentReceiver* gifts = receiver.Get()) gifts->Show(card.type());
        BlockZoneCasts(true);
    }
}

bool MinimapDeployment::ClaimActive(MinimapDeployable& card)
{
    if (CardDefinition(card.type()) == nullptr) return false;
    MinimapDeployable* active = activeDeployable.Get();
    // A second card is refused while one is up, and BeginDrag answers that by dropping the first.
    // The active card itself may claim again, which just repeats TakeUp.
    if (active != nullptr && active != &card) return false;
    // Set before RefreshDescription, which looks at the active card first.
    activeDeployable = card;
    TakeUp(card);
    if (active == nullptr) RefreshDescription();
    return true;
}

bool MinimapDeployment::ClaimDescription(MinimapDeployable& card)
{
    if (CardDefinition(card.type()) == nullptr) return false;
    // A toggle: the card already described is cleared, another replaces it. While a card is up its
    // own text stays, since RefreshDescription prefers it.
    descriptionDeployable = descriptionDeployable.Get() == &card ? eng::Handle<MinimapDeployable> {} : card;
    RefreshDescription();
    return true;
}

bool MinimapDeployment::Drop()
{
    MinimapDeployable* active = activeDeployable.Get();
    // True tells the card that the drag is over, so having nothing to drop also counts as done.
    if (active == nullptr) return true;
    // Copied while the active card is known to exist. Handing over a gift below can refresh the
    // hand and destroy that card, so it is not touched after this.
    const Type type = active->type();
    GiftCard::Card* definition = CardDefinition(type);
    if (definition == nullptr) return true;
    RefreshDescription();
    MultiplayerMinimap* map = minimap.Get();
    if (definition->targetZone()) {
        const bool taken = map == nullptr
            || map->OnMinimapCardDropped(type, [definition](const korvun::game::MultiplayerZoneMetadata& zone) {
                   return definition->CanZoneSend(zone);
               });
        // A refused card stays active: its claim and zone marks are kept, and the drag goes on.
        if (!taken) return false;
        if (map != nullptr) map->OnMinimapCardEnd();
    } else if (MinimapDeploymentReceiver* gifts = receiver.Get()) {
        // A gift let go away from the receiver is not sent, yet the drag still ends below, unlike
        // a targeted card that was refused.
        gifts->WasDropped();
    }
    // Comes after WasDropped, because Hide clears the hover flag that decides whether the gift is
    // sent.
    if (MinimapDeploymentReceiver* gifts = receiver.Get()) gifts->Hide();
    // Cleared before the description is refreshed; otherwise the dropped card's text would remain.
    activeDeployable = {};
    BlockZoneCasts(false);
    RefreshDescription();
    return true;
}

bool MinimapDeployment::CancelDeployments()
{
    MinimapDeployable* active = activeDeployable.Get();
    if (active == nullptr) return false;
    // The card ends its own drag first, while the handle still leads to it; the panel then gives
    // up its claim and resets the receiver and the minimap. Nothing is sent.
    active->EndDrag();
    activeDeployable = {};
    RefreshDescription();
    BlockZoneCasts(false);
    if (MinimapDeploymentReceiver* gifts = receiver.Get()) gifts->Hide();
    if (MultiplayerMinimap* map = minimap.Get()) map->OnMinimapCardEnd();
    return true;
}

void MinimapDeployment::UpdateTargettedDeployableZones()
{
    MinimapDeployable* active = activeDeployable.Get();
    if (active == nullptr) return;
    const GiftCard::Card* definition = CardDefinition(active->type());
    // Gifts have no zones to mark, so the receiver stays as ClaimActive left it.
    if (definition == nullptr || !definition->targetZone()) return;
    // The other region's records change once a quarter update: marking the zones once a turn is enough.
    if (lastDeployableZoneUpdateTime == korvun::game::Simulator::gameturn()) return;
    TakeUp(*active);
}

void MinimapDeployment::BlockZoneCasts(bool block)
{
    MultiplayerMinimap* map = minimap.Get();
    if (map == nullptr) return;
    if (MultiplayerMinimapZoneRaycaster* caster = map->zoneRaycaster.Get()) {
        caster->allowZoneRaycasts = !block;
        // Clears the current highlight as well, so that no zone stays lit while casts are off.
        if (block) caster->ClearCurrentlyHighlighted();
    }
}

void MinimapDeployment::RefreshDescription()
{
    // The card being dragged takes precedence over the one pointed at; with neither, or without a
    // definition, the hint for the mode is shown.
    const MinimapDeployable* shown = activeDeployable.Get();
    if (shown == nullptr) shown = descriptionDeployable.Get();
    const GiftCard::Card* definition = shown != nullptr ? CardDefinition(shown->type()) : nullptr;
    if (definition != nullptr) {
        ShowText(title, Locale::Text(definition->name()));
        ShowText(description, Locale::Text(definition->description()));
    } else if (IsCoop()) {
        // The window's heading above names the hand: the line under it names only a card pointed at.
        ShowText(title, std::string());
        ShowText(description,
            Locale::Text("Click and drag items onto the Region Map to transfer them to the other player."));
    } else {
        ShowText(title, std::string());
        ShowText(description, Locale::Text("Click and drag items onto the Region Map to use them."));
    }
}

bool MinimapDeployment::IntSoldierBeingDragged() const
{
    const MinimapDeployable* active = activeDeployable.Get();
    return active != nullptr && IsCoalitionSoldier(active->type());
}

void MinimapDeployment::SendResource(Type type)
{
    // Sent before the refresh, so the new count of available cards is what the hand then shows.
    // The refresh runs even when the kind has no definition.
    if (GiftCard::Card* card = CardDefinition(type)) card->Send();
    Refresh();
}

void MinimapDeployment::SendResource(Type type, int32_t zoneIndex)
{
    if (GiftCard::Card* card = CardDefinition(type)) card->Send(zoneIndex);
    Refresh();
}

void MinimapDeployment::OnFrame()
{
    // The hand follows the region once a turn: what the quarter update and returned cards changed shows then.
    if (m_world != nullptr && korvun::game::Simulator::gameturn() != m_refreshedTurn) Refresh();
}

} // namespace korvun::ui
