/*
 * A tap or the turn timer ends a gift box's life, and both roads look up the gift's card through
 * FindCard and finish with Destroy. SetType supplies the kind, amount and values handed to that
 * card, so it has to run first or the box acts on its defaults. OnUpdate polls the timer, and the
 * returned and activated flags keep either road from being taken twice.
 */
#include "game/tokens/GiftToken.h"

#include "game/map/MapEffects.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"

namespace korvun::game {

using korvun::engine::Log;

void GiftToken::OnCreated()
{
    Token::OnCreated();
    returnTime.Start(kReturnTurns);
}

void GiftToken::OnSpawn(WorldSimulation&, WorldController& world_controller, ZoneController& zone)
{
    lockMovement = true;
    clickable = true;
    SetDiscovered(true);
    activated = false;
    world_controller.events.sound.Invoke("audio/receive_gift", 1.0f, &zone.local());
}

void GiftToken::SetType(GiftCard::Type type, int32_t amount, const std::vector<float>& meta, bool comesBack)
{
    giftType = type;
    count = amount;
    floatMeta = meta;
    isReturn = comesBack;
    state = GiftCard::TypeName(type);
}

// Callers must accept null: a missing world, a missing catalogue entry and an empty entry all give
// it. A card that is found still belongs to the catalogue.
GiftCard::Card* GiftToken::FindCard() const
{
    if (world == nullptr) return nullptr;
    GiftCard::Catalogue& cards = GiftCard::GetCardsForCurrentGameMode(*world);
    const auto found = cards.find(giftType);
    if (found == cards.end() || found->second == nullptr) {
        // A gift of a kind the match does not hold cannot be used nor sent back: it is dropped.
        Log::Warning("No gift card '{0}' in this match's catalogue; the gift is lost.", GiftCard::TypeName(giftType));
        return nullptr;
    }
    return found->second.get();
}

void GiftToken::OnUpdate()
{
    if (!isReturn && !returned && returnTime.HasElapsed()) ReturnToken();
}

void GiftToken::ReturnToken()
{
    // Set before the card is called, so OnUpdate cannot start a second return for the same box.
    returned = true;
    if (GiftCard::Card* card = FindCard()) card->ReturnGiftCard(floatMeta, count);
    Destroy();
}

void GiftToken::OnClick(WorldSimulation&, WorldController& world_controller, ZoneController& zone)
{
    if (activated) return;
    activated = true;
    if (GiftCard::Card* card = FindCard()) card->Activate(floatMeta);
    popEffect = kPopEffect;
    // The box bursts where it was tapped, over the map's other effects.
    if (MapEffects* effects = world_controller.GetEntity().Get<MapEffects>())
        effects->ShowAt(popEffect, position(), kPopLayer, zone);
    Destroy();
}

} // namespace korvun::game
