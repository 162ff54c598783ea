/*
 * Passes gifts, support charges, pings, requests and abilities between two players' games. A
 * sending method adjusts the local world where the action costs something and sends a named
 * message; the constructor binds such names to receiving methods, so the string, argument order
 * and argument count must agree at both ends. Soldiers, experts, supports and money arrive through
 * SpawnGift as a box on the map, while an active ability is checked and applied to a zone at once
 * by ReceiveActiveAbility. The receivers share the counters in the world simulation, the tallies
 * in m_received and the marks in m_pointers.
 */
#include "game/multiplayer/match/play/MultiplayerInteractor.h"

#include "game/app/perks/Perk.h"
#include "game/app/progress/Achievement.h"
#include "game/app/progress/AchievementController.h"
#include "game/app/shell/Analytics.h"
#include "game/events/BaseGameDecisions.h"
#include "game/events/WorldDecisions.h"
#include "game/map/zones/MultiplayerPingZoneGroup.h"
#include "game/map/zones/Notifications.h"
#include "game/map/zones/ZoneGroups.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/seams/ChatWindowManager.h"
#include "game/missions/MissionController.h"
#include "game/missions/RebelBaseMission.h"
#include "game/multiplayer/match/play/CardEffects.h"
#include "game/multiplayer/match/play/CoopGiftCards.h"
#include "game/multiplayer/match/play/MatchGiftCard.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/play/OpponentRegionRecord.h"
#include "game/tokens/Ability.h"
#include "game/tokens/AbilitySystem.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/Drone.h"
#include "game/tokens/FighterJet.h"
#include "game/tokens/GiftToken.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/VehicleSystem.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/Simulator.h"
#include "game/world/SoldierWithdrawal.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZonePositions.h"
#include "game/world/ZoneSimulate.h"

#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;
using Target = KorvunPacket::Target;
using AbilityKind = com::korvunworks::foundation::TechVariables::AbilityType;

namespace {

// Exclusive bound for the card index in an ability message: 0 to 30 pass and 31 is refused before
// the number is cast to the enum.
constexpr int32_t kGiftCardTypes = 31;
// Exclusive bound for the ability index in a charge message, so 0 to 17 pass. Kinds without a
// charge pool are sorted out afterwards in UpdateCharges.
constexpr int32_t kAbilityTypes = 18;
// Ceiling of each support charge pool, applied by the clamp in UpdateCharges.
constexpr int32_t kMaxSharedCharges = 6;
constexpr const char* kPingRipple = "PC/prefabs/particles/PingRipple";

/// The message a support gift of that kind travels as; none for a kind that is no support.
const char* SupportReceiver(AbilityKind type)
{
    switch (type) {
    case AbilityKind::Drone:
        return "ReceiveDrone";
    case AbilityKind::Fort:
        return "ReceiveFort";
    case AbilityKind::Airstrike:
        return "ReceiveAirstrike";
    default:
        // SendSupport and ReturnSupport test for this null and leave without sending. A new
        // support kind needs a case here, one in CoopSupportCount and a bound receiver of the same
        // name.
        return nullptr;
    }
}

} // namespace

void MultiplayerInteractor::WorldMapNotificationHelper::Add(ZoneController& targetZone, std::string text,
    std::string iconResourceLocation, eng::Color boxColor, eng::Color textColor)
{
    // The queue keeps the address of the zone, not a copy, so the zone must still exist when
    // ProcessNotifications reads it. The strings are moved in and belong to the queue.
    queuedNotifications.push_back(
        { &targetZone, std::move(text), std::move(iconResourceLocation), boxColor, textColor });
}

void MultiplayerInteractor::WorldMapNotificationHelper::ProcessNotifications()
{
    // While the game is paused the queue is left as it is, and its notices come out on the first
    // call after the pause. A world without a simulator counts as running.
    if (m_world.simulator != nullptr && m_world.simulator->IsSpeed(Simulator::GameSpeed::Pause)) return;
    Notifications* notices = m_world.GetEntity().Get<Notifications>();
    for (QueuedNotification& notice : queuedNotifications) {
        if (notices != nullptr)
            notices->Add(*notice.targetZone, notice.text, notice.iconResourceLocation, notice.boxColor,
                notice.textColor, NOTIFICATION_ANIMATION_TIME, eng::Color { 0.0f, 0.0f, 0.0f, 0.0f });
        // Moved only after the notice was handed on, since the call above still reads its fields.
        // Without a Notifications component the entry is moved here all the same, so it is not
        // tried again later.
        m_shown.push_back(std::move(notice));
    }
    // The loop has moved the contents out of each entry, so the emptied entries must go before
    // anything else is queued.
    queuedNotifications.clear();
}

MultiplayerInteractor::~MultiplayerInteractor()
{
    // A gift box still on the map must not reach this match's cards once the match is gone.
    const auto ours = [this](const GiftCard::Card* card) {
        // The cast gives null for cards that are no match cards, and those stay. Match cards hold
        // a reference to their interactor, so comparing addresses picks out the ones tied to this
        // object and leaves another interactor's cards in place.
        const auto* matchCard = dynamic_cast<const MatchGiftCard*>(card);
        return matchCard != nullptr && &matchCard->interactor == this;
    };
    GiftCard::coopCards().EraseIf(ours);
    GiftCard::versusCards().EraseIf(ours);
}

MultiplayerInteractor::MultiplayerInteractor(WorldController& world, MultiplayerMatchDriver& multiController)
    : worldMapNotificationHelper(world)
    , m_world(world)
    , m_multiController(multiController)
    , m_cardEffects(std::make_unique<CardEffects>(world))
{
    // Relies on the initialiser list having built m_cardEffects, which is dereferenced here. The
    // cards refer back to this interactor, which is why the destructor has to take them out again.
    MatchGiftCard::FillCatalogues(world, *this, *m_cardEffects, &multiController.transport());
    // The template arguments fix the order and types in which a message is unpacked. The lambdas
    // capture this as a plain pointer, so the bindings hold good only while the object lives at
    // the same address. Several names may end in one method: the airstrike, drone and fort
    // messages differ just in the type that the lambda fills in.
    m_members
        .Method<int32_t, std::string, std::string, float, float, float, float>("ReceiveZoneNotification",
            std::function<void(int32_t, std::string, std::string, float, float, float, float)>(
                [this](int32_t zone, std::string label, std::string icon, float r, float g, float b, float a) {
                    ReceiveZoneNotification(zone, label, icon, r, g, b, a);
                }))
        .Method<int32_t>(
            "UnlockPerkRemote", std::function<void(int32_t)>([this](int32_t ident) { UnlockPerkRemote(ident); }))
        .Method<float, bool>("ReceiveMoney",
            std::function<void(float, bool)>([this](float amount, bool isReturn) { ReceiveMoney(amount, isReturn); }))
        .Method<int32_t, int32_t, float, float, float, bool>("ReceiveIntSoldier",
            std::function<void(int32_t, int32_t, float, float, float, bool)>(
                [this](int32_t attachment, int32_t count, float timer, float extended, float extra, bool isReturn) {
                    ReceiveIntSoldier(attachment, count, timer, extended, extra, isReturn);
                }))
        .Method<int32_t, int32_t, float, bool>("ReceiveNatSoldier",
            std::function<void(int32_t, int32_t, float, bool)>(
                [this](int32_t attachment, int32_t count, float extra, bool isReturn) {
                    ReceiveNatSoldier(attachment, count, extra, isReturn);
                }))
        .Method<int32_t>("ReceiveExpert", std::function<void(int32_t)>([this](int32_t count) { ReceiveExpert(count); }))
        .Method<int32_t, bool>("ReceiveAirstrike",
            std::function<void(int32_t, bool)>(
                [this](int32_t count, bool isReturn) { ReceiveSupport(GiftCard::Type::Airstrike, count, isReturn); }))
        .Method<int32_t, bool>("ReceiveDrone", std::function<void(int32_t, bool)>([this](int32_t count, bool isReturn) {
            ReceiveSupport(GiftCard::Type::Drone, count, isReturn);
        }))
        .Method<int32_t, bool>("ReceiveFort", std::function<void(int32_t, bool)>([this](int32_t count, bool isReturn) {
            ReceiveSupport(GiftCard::Type::Fort, count, isReturn);
        }))
        .Method<float>("CoopChangeAuthFromPerkTech",
            std::function<void(float)>([this](float total) { CoopChangeAuthFromPerkTech(total); }))
        .Method<>("TechRepDiscountReset", std::function<void()>([this] { TechRepDiscountReset(); }))
        .Method<int32_t>("ReceivePingOnOpponentLocalZone",
            std::function<void(int32_t)>([this](int32_t zone) { ReceivePingOnOpponentLocalZone(zone); }))
        .Method<int32_t>("OpponentRequestedAirstrike",
            std::function<void(int32_t)>([this](int32_t zone) { OpponentRequested(AbilityKind::Airstrike, zone); }))
        .Method<int32_t>("OpponentRequestedDrone",
            std::function<void(int32_t)>([this](int32_t zone) { OpponentRequested(AbilityKind::Drone, zone); }))
        .Method<int32_t>("OpponentRequestedFort",
            std::function<void(int32_t)>([this](int32_t zone) { OpponentRequested(AbilityKind::Fort, zone); }))
        .Method<int32_t, int32_t>("ReceiveActiveAbility",
            std::function<void(int32_t, int32_t)>(
                [this](int32_t type, int32_t zone) { ReceiveActiveAbility(type, zone); }))
        .Method<int32_t, int32_t>("UpdateCharges",
            std::function<void(int32_t, int32_t)>(
                [this](int32_t type, int32_t change) { UpdateCharges(type, change); }))
        .Method<float>("ReceiveCoopRebel", std::function<void(float)>([this](float v) { ReceiveCoopRebel(v); }))
        .Method<float>("ReceiveCoopRep", std::function<void(float)>([this](float v) { ReceiveCoopRep(v); }))
        .Method<float>("ReceiveCoopTrain", std::function<void(float)>([this](float v) { ReceiveCoopTrain(v); }))
        .Method<int32_t>(
            "ReceiveGiftGeneric", std::function<void(int32_t)>([this](int32_t type) { ReceiveGiftGeneric(type); }));
    AddVersusReceivers();
    AddResultReceivers();
    AddReportReceivers();
    AddClaimReceivers();
}

SteamNetworkManager& MultiplayerInteractor::network() const
{
    return m_multiController.transport();
}

ZoneController* MultiplayerInteractor::FindZone(int32_t zoneIndex) const
{
    // Zones are matched by their index field, not by their place in the list. Null means that no
    // zone carries the index, and callers must test for it; should two zones share an index, the
    // later one is returned.
    ZoneController* found = nullptr;
    for (ZoneController* zone : m_world.zones)
        if (zone->index == zoneIndex) found = zone;
    return found;
}

void MultiplayerInteractor::ReceiveZoneNotification(
    int32_t zoneIndex, const std::string& label, const std::string& icon, float r, float g, float b, float a)
{
    ZoneController* zone = FindZone(zoneIndex);
    // The player learns nothing of a zone it cannot see.
    if (zone == nullptr) ++m_received.ignored;
    // The two refusals differ in the tally: an unknown zone index has been counted as ignored,
    // while a known zone without full intel is passed over uncounted.
    if (zone == nullptr || !zone->local().full_intel) return;
    // The label travels as a text key and is looked up here, so it appears in the language of the
    // receiving game. The message's colour fills the box; the text colour is fixed at white.
    worldMapNotificationHelper.Add(
        *zone, Locale::Text(label), icon, eng::Color { r, g, b, a }, eng::Color { 1.0f, 1.0f, 1.0f, 1.0f });
}

void MultiplayerInteractor::UnlockPerkRemote(int32_t perkIdent)
{
    const Perk* perk = nullptr;
    // An unknown ident ends here with nothing changed. The views are refreshed after the perk has
    // been applied, so that they are rebuilt from the changed state.
    if (!Perk::FindByIdent(perkIdent).TryGet(perk) || perk == nullptr) return;
    perk->ApplyWhileInGame(m_world);
    m_multiController.RefreshPerkViews();
}

void MultiplayerInteractor::SpawnGift(GiftCard::Type type, int32_t count, const std::vector<float>& meta, bool isReturn)
{
    // Money has its own upper bound, and the other card types share the unit bound. A count
    // outside the range is refused whole rather than cut down, and the ignored tally goes up,
    // which ReceiveMoney relies on to notice the refusal.
    if (count < 1
        || count > (type == GiftCard::Type::Money ? static_cast<int32_t>(kMostMoneyReceived) : kMostUnitsReceived)) {
        Log::Warning("A gift of {0} {1} is past what a gift holds; it is left out.", count, GiftCard::TypeName(type));
        ++m_received.ignored;
        return;
    }
    // The box goes to the nexus zone, or to the first zone in the list if there is no nexus. With
    // no zones at all the gift is dropped, without being counted as ignored.
    ZoneController* at
        = m_world.nexusZone != nullptr ? m_world.nexusZone : (m_world.zones.empty() ? nullptr : m_world.zones.front());
    if (at == nullptr || m_world.tokens == nullptr) return;
    auto* box = m_world.tokens->SpawnToken<GiftToken>(*at, at->RandomPosition(8), GiftToken::kTemplatePath, true);
    if (box == nullptr) return;
    box->SetType(type, count, meta, isReturn);
    // Counted only once the box exists and has its contents, so a failed spawn leaves both tallies
    // alone.
    ++m_received.giftBoxes;
    if (isReturn) ++m_received.returns;
}

int32_t* MultiplayerInteractor::CoopSupportCount(WorldSimulation& region, AbilityType type)
{
    // Hands back a pointer into the region so that the caller can change the counter in place. It
    // stays valid as long as the region does, and is null for kinds with no shared counter.
    switch (type) {
    case AbilityKind::Airstrike:
        return &region.coop_airstrike_count;
    case AbilityKind::Drone:
        return &region.coop_drone_count;
    case AbilityKind::Fort:
        return &region.coop_fort_count;
    default:
        return nullptr;
    }
}

bool MultiplayerInteractor::SendSoldier(Partisan type, AttachmentType attachment, int32_t count)
{
    // Only the two named parties have a receiving message, so another party or an empty count
    // leaves before any soldier is withdrawn.
    if (count <= 0 || (type != Partisan::National && type != Partisan::International)) return false;
    const bool national = type == Partisan::National;
    float travelTurns = 0.0f;
    float withdrawTimer = -1.0f;
    int32_t withdrawExtendedCount = 0;
    Deployment* deployment = Deployment::Of(&m_world);
    // The deployment is asked first, and the map is searched only if it has no such soldier. One
    // taken from the deployment keeps the defaults above, no travel turns and a timer of -1, which
    // ReceiveIntSoldier reads as having no extra data.
    if (deployment == nullptr || !deployment->WithdrawTrainedSoldier(type, attachment)) {
        Soldier* soldier = national
            ? static_cast<Soldier*>(m_world.GetForcedWithdrawableSoldier<NatSoldier>(attachment, m_world))
            : static_cast<Soldier*>(m_world.GetForcedWithdrawableSoldier<IntSoldier>(attachment, m_world));
        if (soldier == nullptr) {
            Log::Error(national ? "Failed to find an National Soldier with attachment: {0} to withdraw from the map or "
                                  "deployment, this card shouldn't exist. Exiting function."
                                : "Failed to find an International Soldier with attachment: {0} to withdraw from the "
                                  "map or deployment, this card shouldn't exist. Exiting function.",
                static_cast<int32_t>(attachment));
            // Leaves before anything is sent or counted, so a failed withdrawal creates no gift on
            // the other side.
            return false;
        }
        // Worked out before Withdraw, while the soldier still stands in its zone. If the soldier
        // has no zone or the world has no nexus, the travel time stays 0.
        if (soldier->zone() != nullptr && m_world.nexusZone != nullptr)
            travelTurns = static_cast<float>(TravelToken::ComputeTravelRoute(
                soldier, m_world, *soldier->zone(), *m_world.nexusZone, type, { attachment })
                                                 .turns);
        // The timer and the extension count are copied out before Withdraw is called, because the
        // message sent afterwards carries them.
        withdrawTimer = soldier->withdraw_timer;
        withdrawExtendedCount = soldier->withdraw_extended_count;
        soldier->Withdraw();
    }
    const bool tank = attachment == AttachmentType::Tank;
    if (national)
        network().SendMethod(
            Target::Player, "ReceiveNatSoldier", { static_cast<int32_t>(attachment), count, travelTurns, false });
    else
        network().SendMethod(Target::Player, "ReceiveIntSoldier",
            { static_cast<int32_t>(attachment), count, withdrawTimer, withdrawExtendedCount, travelTurns, false });
    // Adds up the counts rather than the calls: three sendings of 2 make 6, which is the first
    // total to pass the achievement test below.
    totalSentSoldiers += count;
    const ChatEventType line = national ? (tank ? ChatEventType::NatTank : ChatEventType::NatSoldier)
                                        : (tank ? ChatEventType::IntTank : ChatEventType::IntSoldier);
    const std::optional<SteamPlayerData> other = network().GetOtherPlayer();
    // With no other player known, the line is still posted, with an empty name.
    PostChat(line, { other ? other->playerDisplayName : std::string() });
    m_world.Achievements().TryUnlock(totalSentSoldiers > 5, Achievement::shared_custody());
    return true;
}

void MultiplayerInteractor::ReturnSoldier(
    Partisan type, AttachmentType attachment, int32_t count, const std::vector<float>& meta)
{
    const auto at = static_cast<int32_t>(attachment);
    if (type == Partisan::National) {
        // A missing travel time is sent as 0, which ReceiveNatSoldier turns back into empty extra
        // data, so an empty list survives the trip.
        const PacketValue extra = meta.empty() ? PacketValue(0) : PacketValue(meta[0]);
        network().SendMethod(Target::Player, "ReceiveNatSoldier", { at, count, extra, true });
    } else if (type == Partisan::International) {
        // The three values are the timer, extension count and travel time, in the order in which
        // ReceiveIntSoldier packs them. With fewer than three, -1, 0, 0 is sent instead and
        // unpacks to an empty list at the other end.
        if (meta.size() >= 3)
            network().SendMethod(Target::Player, "ReceiveIntSoldier", { at, count, meta[0], meta[1], meta[2], true });
        else
            network().SendMethod(Target::Player, "ReceiveIntSoldier", { at, count, -1, 0, 0, true });
    }
}

void MultiplayerInteractor::ReceiveIntSoldier(int32_t attachmentType, int32_t count, float withdrawTimer,
    float withdrawExtendedCount, float additionalTrainTime, bool isReturn)
{
    std::vector<float> meta;
    // The timer alone decides whether the extra data is kept. Values of 4, 1 and 2.5 give a list
    // of three, while a timer of -1 gives an empty list whatever the other two are.
    if (withdrawTimer != -1.0f) meta = { withdrawTimer, withdrawExtendedCount, additionalTrainTime };
    ReceiveSoldier(Partisan::International, attachmentType, count, std::move(meta), isReturn);
}

void MultiplayerInteractor::ReceiveNatSoldier(
    int32_t attachmentType, int32_t count, float additionalTrainTime, bool isReturn)
{
    std::vector<float> meta;
    if (additionalTrainTime != 0.0f) meta = { additionalTrainTime };
    ReceiveSoldier(Partisan::National, attachmentType, count, std::move(meta), isReturn);
}

void MultiplayerInteractor::ReceiveSoldier(
    Partisan party, int32_t attachmentType, int32_t count, std::vector<float> meta, bool isReturn)
{
    // A negative index is refused before the cast to the enum. A pair of party and attachment
    // without a card ends the same way, as one ignored message and no box.
    const std::optional<GiftCard::Type> card = attachmentType >= 0
        ? CoopGiftCards::SoldierCard(party, static_cast<AttachmentType>(attachmentType))
        : std::nullopt;
    if (!card) {
        ++m_received.ignored;
        return;
    }
    SpawnGift(*card, count, meta, isReturn);
}

void MultiplayerInteractor::ReceiveExpert(int32_t count)
{
    // The expert message has no return flag, so its box is marked as a fresh gift.
    SpawnGift(GiftCard::Type::Expert, count, {}, false);
}

void MultiplayerInteractor::ReceiveSupport(GiftCard::Type type, int32_t count, bool isReturn)
{
    SpawnGift(type, count, {}, isReturn);
}

void MultiplayerInteractor::SendSupport(AbilityType type, int32_t count)
{
    // Both early exits come before the shared counter is touched, so an empty count or a kind that
    // is no support costs nothing.
    if (count < 1) return;
    const char* receiver = SupportReceiver(type);
    if (receiver == nullptr) return;
    network().SendMethod(Target::Player, receiver, { count, false });
    // One card given, whatever the count it carries.
    if (int32_t* shared = CoopSupportCount(*m_world.simulation, type)) --*shared;
}

void MultiplayerInteractor::ReturnSupport(AbilityType type, int32_t count)
{
    if (count < 1) return;
    // A return leaves the shared counter of SendSupport alone. The true in the message marks the
    // box as returned, and the receiving side then tallies it under returns as well.
    const char* receiver = SupportReceiver(type);
    if (receiver != nullptr) network().SendMethod(Target::Player, receiver, { count, true });
}

void MultiplayerInteractor::SendGiftGeneric(GiftCard::Type giftType)
{
    network().SendMethod(Target::Player, "ReceiveGiftGeneric", { static_cast<int32_t>(giftType) });
}

void MultiplayerInteractor::ChargeOpponentForAuthChange(float amount)
{
    network().SendMethod(Target::Player, "CoopChangeAuthRemote", { amount });
}

void MultiplayerInteractor::ChargeOpponentForRepTech(float amount, float totalCost)
{
    // Two messages carry two different figures: the change to charge, and the total cost, which
    // the receiver adds to its running sum of perk purchases in CoopChangeAuthFromPerkTech.
    network().SendMethod(Target::Player, "CoopChangeAuthRemote", { amount });
    network().SendMethod(Target::Player, "CoopChangeAuthFromPerkTech", { totalCost });
}

void MultiplayerInteractor::ResetOpponentTechRepDiscount()
{
    network().SendMethod(Target::Player, "TechRepDiscountReset", {});
}

void MultiplayerInteractor::CoopChangeAuthFromPerkTech(float totalAmount)
{
    m_world.simulation->auth_change_perk_tech_purchases += totalAmount;
}

void MultiplayerInteractor::TechRepDiscountReset()
{
    // The discount starts again from nothing, while the reduction builds up with each reset: three
    // resets add 0.06 to it.
    m_world.simulation->supportCostDiscount = 0.0f;
    m_world.simulation->supportCostDiscountReduction += 0.02f;
}

void MultiplayerInteractor::SendMoney(float amount)
{
    m_world.simulation->dollar_currency -= amount;
    network().SendMethod(Target::Player, "ReceiveMoney", { amount, false });
    // Unlike SendSoldier, this posts no chat line at all when there is no other player to name.
    // The money has already been deducted and sent by then.
    if (const std::optional<SteamPlayerData> other = network().GetOtherPlayer())
        PostChat(ChatEventType::Money, { other->playerDisplayName });
}

void MultiplayerInteractor::PostChat(ChatEventType eventType, std::vector<std::string> texts)
{
    // A match may have no chat window, in which case the line is dropped and the caller carries
    // on.
    if (ChatWindowManager* chat = m_multiController.chat()) chat->FormatAndSend(eventType, std::move(texts));
}

void MultiplayerInteractor::ReturnMoney(float amount)
{
    network().SendMethod(Target::Player, "ReceiveMoney", { amount, true });
}

void MultiplayerInteractor::ReceiveMoney(float amount, bool isReturn)
{
    // Whole dollars; an amount past the bound is held just past it, so that the gift is refused whole.
    const float dollars = std::floor(std::clamp(amount, -1.0f, kMostMoneyReceived + 1.0f));
    // SpawnGift returns nothing, so the ignored tally is compared before and after to learn
    // whether it refused the gift. An amount of 0.5 is floored to 0 and refused, and giftedMoney
    // stays as it was. The clamp above also keeps large amounts within what the cast to an integer
    // can hold.
    const int32_t before = m_received.ignored;
    SpawnGift(GiftCard::Type::Money, static_cast<int32_t>(dollars), {}, isReturn);
    if (m_received.ignored == before) m_received.giftedMoney += amount;
}

void MultiplayerInteractor::ReceiveGiftGeneric(int32_t giftTypeIndex)
{
    Log::Error("Received generic gift for type {0} which is not yet implemented",
        GiftCard::TypeName(static_cast<GiftCard::Type>(giftTypeIndex)));
}

void MultiplayerInteractor::ReceiveCoopRebel(float amount)
{
    // The value sent replaces the modifier and is not added to it, so receiving the same message
    // twice has no further effect. The next two receivers work the same way.
    m_world.simulation->coop_rebel_auth_mod = amount;
}
void MultiplayerInteractor::ReceiveCoopRep(float amount)
{
    m_world.simulation->coop_no_progress_auth_mod = amount;
}
void MultiplayerInteractor::ReceiveCoopTrain(float amount)
{
    m_world.simulation->coop_train_time_mod = amount;
}

void MultiplayerInteractor::SendActiveAbility(GiftCard::Type tokenType, int32_t zoneIndex)
{
    // The switch settles what the ability costs or changes on the sending side, then every case
    // falls out to the shared sound and message at the end. The zone index names a zone in the
    // other player's world, so names and reach are looked up in the opponent's record and not in
    // the local zones.
    WorldSimulation& region = *m_world.simulation;
    switch (tokenType) {
    case GiftCard::Type::RebelCamp: {
        // The insurgent pools are lowered directly and only here. The three support kinds go
        // through UpdateChargeCount, which in a co-operative match also informs the other game.
        --region.rebelCampChargePool;
        // The next camp waits the longer the less the target's insurgents reach, as the minimap shows the zone.
        float reach = 0.0f;
        // Without a record of the opponent's region, or of this zone in it, the reach stays 0 and
        // the cooldown is set from that.
        if (const OpponentRegionRecord* other = m_multiController.opponentRegion())
            if (const auto zone = other->zones.find(zoneIndex); zone != other->zones.end())
                reach = zone->second.metadata.rebel_reach;
        m_multiController.rebelCampCharger().UpdateCooldownPostUse(reach);
        break;
    }
    case GiftCard::Type::RebelFocus:
        // Choosing the focused zone again clears the focus: 4 followed by 4 gives -1, while 4
        // followed by 7 gives 7. The receiver toggles its own focus zone by the same rule, so both
        // sides must see each message to agree.
        minimapRebelFocusZoneIndex = minimapRebelFocusZoneIndex == zoneIndex ? -1 : zoneIndex;
        break;
    case GiftCard::Type::RebelAttackMission:
        --region.rebelAttackMissionChargePool;
        break;
    case GiftCard::Type::RebelSpawn:
        --region.rebelSpawnChargePool;
        break;
    case GiftCard::Type::Airstrike:
        // The charge is spent before the message goes out. The receiver tests its own conditions
        // afterwards, and nothing here gives the charge back if it declines.
        UpdateChargeCount(static_cast<int32_t>(AbilityKind::Airstrike), -1);
        PostChat(ChatEventType::AAAirstrike, { OpponentZoneName(zoneIndex) });
        break;
    case GiftCard::Type::Drone:
        UpdateChargeCount(static_cast<int32_t>(AbilityKind::Drone), -1);
        PostChat(ChatEventType::AADrone, { OpponentZoneName(zoneIndex) });
        break;
    case GiftCard::Type::Fort:
        UpdateChargeCount(static_cast<int32_t>(AbilityKind::Fort), -1);
        PostChat(ChatEventType::AAFort, { OpponentZoneName(zoneIndex) });
        break;
    case GiftCard::Type::Ping: {
        // A ping uses no charge. The map name is left empty if nothing is known of the opponent's
        // world.
        const OpponentWorldInfo* other = m_multiController.opponentWorldInfo();
        PostChat(ChatEventType::AAPing,
            { OpponentZoneName(zoneIndex), other != nullptr ? Locale::Text(other->mapName) : std::string() });
        PlayPingSound();
        break;
    }
    default:
        break;
    }
    SoundController::Play("audio/send_gift", SoundController::Group::sfx, 1.0f);
    network().SendMethod(
        Target::Player, "ReceiveActiveAbility", { static_cast<int32_t>(tokenType), static_cast<int32_t>(zoneIndex) });
}

std::string MultiplayerInteractor::OpponentZoneName(int32_t zoneIndex) const
{
    // Gives an empty name if the region or the zone is unknown, so the chat lines built from it
    // are still posted.
    if (const OpponentRegionRecord* other = m_multiController.opponentRegion())
        if (const auto zone = other->zones.find(zoneIndex); zone != other->zones.end()) return zone->second.displayName;
    return {};
}

void MultiplayerInteractor::PlayPingSound()
{
    const double now = eng::Time::realtimeSinceStartup();
    // Keeps pings from sounding over one another. If a two-second clip starts at 10, pings before
    // 12 are silent, though the rest of their handling goes on. When no source or clip comes back,
    // the end time is set to -1, so that the next ping tries again.
    if (now < m_pingSoundEndsAt) return;
    const eng::AudioSource* source = SoundController::Play("audio/ping", SoundController::Group::sfx, 1.0f);
    m_pingSoundEndsAt = source != nullptr && source->clip != nullptr ? now + source->clip->length() : -1.0;
}

void MultiplayerInteractor::SendPingLocalZone(ZoneController& zone)
{
    PlayPingSound();
    // The index belongs to the sender's own map. The receiver therefore stores it as a mark and
    // does not look it up among its own zones.
    network().SendMethod(Target::Player, "ReceivePingOnOpponentLocalZone", { zone.index });
}

void MultiplayerInteractor::RequestAirstrike(ZoneController& zone)
{
    SendAARequest(ChatEventType::RequestAirstrike, zone, "OpponentRequestedAirstrike");
}

void MultiplayerInteractor::RequestDrone(ZoneController& zone)
{
    SendAARequest(ChatEventType::RequestDrone, zone, "OpponentRequestedDrone");
}

void MultiplayerInteractor::RequestFort(ZoneController& zone)
{
    SendAARequest(ChatEventType::RequestFort, zone, "OpponentRequestedFort");
}

void MultiplayerInteractor::SendAARequest(
    ChatEventType eventType, ZoneController& zone, const std::string& networkReceiverMethodName)
{
    // Asking changes no charges on either side. The request shows in chat and as a ripple on the
    // local zone, and the receiver marks the zone it came for.
    PostChat(eventType, { zone.local().real_zone_name });
    m_world.events.effect.Invoke(kPingRipple, zone.local());
    network().SendMethod(Target::Player, networkReceiverMethodName, { zone.index });
}

void MultiplayerInteractor::PulseUplink()
{
    // The count lets a pulse be noticed afterwards, while the event reaches whoever is listening
    // at that moment.
    ++m_pointers.uplinkPulses;
    uplinkPulse.Invoke();
}

void MultiplayerInteractor::ReceivePingOnOpponentLocalZone(int32_t zoneIndex)
{
    PulseUplink();
    // This is a zone of the opponent's map, so it is kept as a bare index and not passed to
    // FindZone, which searches the local zones. A newer ping overwrites both the index and the
    // time.
    m_pointers.pingedZoneIndex = zoneIndex;
    m_pointers.pingTimeSinceStartup = eng::Time::realtimeSinceStartup();
}

void MultiplayerInteractor::OpponentRequested(AbilityType type, int32_t zoneIndex)
{
    PulseUplink();
    ++m_received.requests;
    // One marked zone an ability: the newest ask replaces the one before.
    m_pointers.requestedAbilityZones[type] = zoneIndex;
}

void MultiplayerInteractor::UpdateChargeCount(int32_t abilityTypeIndex, int32_t change)
{
    // What is sent is the change and not the new total; each game applies it to its own pool. The
    // receiver is bound to UpdateCharges, which sends nothing, so the message does not bounce
    // back.
    if (m_multiController.isCoopMatch())
        network().SendMethod(Target::Player, "UpdateCharges", { abilityTypeIndex, change });
    UpdateCharges(abilityTypeIndex, change);
}

void MultiplayerInteractor::UpdateCharges(int32_t abilityTypeIndex, int32_t change)
{
    // The index can come from the network, so its range is tested before the cast to the enum.
    if (abilityTypeIndex < 0 || abilityTypeIndex >= kAbilityTypes) return;
    WorldSimulation& region = *m_world.simulation;
    // Kinds without a pool return inside the switch, so the pointer is set by the time it is used.
    // The clamp then holds the result between 0 and 6: a pool of 5 changed by 3 ends at 6, and one
    // of 0 changed by -1 stays at 0.
    int32_t* pool = nullptr;
    switch (static_cast<AbilityKind>(abilityTypeIndex)) {
    case AbilityKind::Airstrike:
        pool = &region.airstrikeChargePool;
        break;
    case AbilityKind::Drone:
        pool = &region.droneChargePool;
        break;
    case AbilityKind::Fort:
        pool = &region.fortChargePool;
        break;
    default:
        return;
    }
    *pool = std::clamp(*pool + change, 0, kMaxSharedCharges);
}

void MultiplayerInteractor::ReceiveActiveAbility(int32_t giftCardTypeIndex, int32_t zoneIndex)
{
    // Tested before the cast and before the zone lookup, so a bad index is reported as such even
    // when the zone is unknown too.
    if (giftCardTypeIndex < 0 || giftCardTypeIndex >= kGiftCardTypes) {
        Log::Error("Receieved an active ability that can't be mapped to a type, index was {0}", giftCardTypeIndex);
        ++m_received.ignored;
        return;
    }
    const auto type = static_cast<GiftCard::Type>(giftCardTypeIndex);
    ZoneController* zone = FindZone(zoneIndex);
    // The helpers and cases below dereference the zone without a further test, so an unknown index
    // has to end here.
    if (zone == nullptr) {
        Log::Error("Attempted {0} at zone index {1} failed because no zone was found with the given index",
            GiftCard::TypeName(type), zoneIndex);
        ++m_received.ignored;
        return;
    }
    WorldSimulation& region = *m_world.simulation;
    AbilitySystem* abilities = m_world.GetEntity().Get<AbilitySystem>();
    // The kind's active part where the receiving world has one; without one the ability does nothing.
    const auto active = [&](AbilityKind kind) -> Ability::SubAbility* {
        return abilities != nullptr ? abilities->Find(kind, SubAbilityType::active) : nullptr;
    };
    const auto allowed = [&](Ability::SubAbility* part) {
        // The condition must be above 0, and a value of exactly 0 refuses. It is measured in the
        // receiving world, at the moment the message is handled.
        return part != nullptr && part->default_local_condition(region, m_world, *zone) > 0.0f;
    };
    // The player's own abilities hold no insurgent kinds: in a competitive match the insurgents take what the
    // sender's minimap offered under the same rule, unless the region defines the kind itself.
    const auto insurgentsAccept = [&](AbilityKind kind, bool offered) {
        // If the region defines the kind, its own condition decides alone and the offered flag is
        // not looked at. Without a definition a co-operative match refuses, and a competitive one
        // follows the flag.
        Ability::SubAbility* part = active(kind);
        if (part != nullptr) return allowed(part);
        return !m_multiController.isCoopMatch() && offered;
    };
    const auto dispatch = [&](AbilityKind kind, const char* templatePath) {
        Ability::SubAbility* part = active(kind);
        // A refusal leaves quietly: no vehicle, no effect and no change to the abilities tally.
        if (!allowed(part)) return;
        // The vehicle and the effect are separate steps. If there is no vehicle system, or the
        // spawn gives null, the ability is still applied and counted.
        if (auto* vehicles = m_world.GetEntity().Get<VehicleSystem>())
            if (auto* vehicle = vehicles->Spawn<Vehicle>(templatePath)) vehicle->Dispatch(*zone, m_world);
        part->ApplyMultiplayerActiveAbility(region);
        ++m_received.abilities;
    };
    switch (type) {
    case GiftCard::Type::Airstrike:
        dispatch(AbilityKind::Airstrike, "prefabs/tokens/Jet");
        return;
    case GiftCard::Type::Drone:
        dispatch(AbilityKind::Drone, Drone::kTemplatePath);
        return;
    case GiftCard::Type::Fort: {
        Ability::SubAbility* part = active(AbilityKind::Fort);
        if (!allowed(part)) return;
        // A fort sends no vehicle: it raises the number of possible forts and then forces the
        // placement decision for this zone. Without a decisions component the count and the
        // ability effect still take place.
        ++region.potential_num_forts;
        if (BaseGameDecisions* decisions = DecisionsOf(m_world))
            decisions->ForceDecision("auto_fort_placement", zone, nullptr, {});
        part->ApplyMultiplayerActiveAbility(region);
        ++m_received.abilities;
        return;
    }
    case GiftCard::Type::Ping:
        // The highlight is optional, and a ping needs no ability definition. The event, the ripple
        // and the sound follow whether or not there is a highlight group.
        if (auto* groups = m_world.GetEntity().Get<ZoneGroups>())
            if (MultiplayerPingZoneGroup* highlight = groups->PingHighlight()) highlight->Add(*zone);
        pingHighlight.Invoke(*zone);
        m_world.events.effect.Invoke(kPingRipple, zone->local());
        PlayPingSound();
        ++m_received.pings;
        ++m_received.abilities;
        return;
    case GiftCard::Type::RebelCamp: {
        // Both tests come before the spawn, since a world without a token system has nowhere to
        // put the camp.
        if (!insurgentsAccept(AbilityKind::RebelCamp, RebelBaseMission::CanSpawnRebelBase(m_world, *zone))
            || m_world.tokens == nullptr)
            return;
        // Uses the position set aside for a rebel base if the zone has a set of positions, and the
        // position of the zone itself if not.
        const eng::Vector2 at = zone->positions() != nullptr
            ? zone->positions()->GetPosition(ZonePositions::Type::RebelBase)
            : zone->position();
        m_world.tokens->SpawnToken(*zone, at, RebelBase::kTemplatePath, true);
        ++m_received.abilities;
        return;
    }
    case GiftCard::Type::RebelFocus:
        // Passing true means that a competitive match without its own definition of this kind
        // accepts any known zone.
        if (!insurgentsAccept(AbilityKind::RebelFocus, true)) return;
        // A second message for the same zone takes the focus off, and one for another zone moves
        // it, in step with the index kept by the sender.
        versusRebelFocusZone = versusRebelFocusZone == zone ? nullptr : zone;
        ++m_received.abilities;
        return;
    case GiftCard::Type::RebelAttackMission:
        if (MissionController* missions = MissionController::Of(m_world)) missions->ForceMission("rebel_attack", *zone);
        ++m_received.abilities;
        return;
    case GiftCard::Type::RebelSpawn: {
        // Where the region does not define the kind, a zone with a headquarters in it refuses the
        // spawn.
        if (!insurgentsAccept(AbilityKind::RebelSpawn, !zone->local().has_militairy_hq)) return;
        // At least one and at most four insurgents appear: a need of 0 gives 1, a need of 3 gives
        // 3 and a need of 9 gives 4.
        const int32_t n = std::clamp(region.rebels_needed, 1, 4);
        // The zone and the region's trained total both grow by n, while the success count goes up
        // by one for the whole group, so the region's figures match what was placed in the zone.
        zone->local().initial_rebels += n;
        zone->local().uprising_successful = true;
        ++region.training_succeed_count;
        region.rebels_trained_count += n;
        // Follows the same rule as ReceiveZoneNotification: without full intel the insurgents
        // arrive but the player is not told. The notice is queued, so it waits if the game is
        // paused.
        if (zone->local().full_intel)
            worldMapNotificationHelper.Add(*zone, Locale::Text("Insurgents!"), "techicons/perk_singlerebel_small",
                eng::Color { 1.0f, 0.0f, 0.0f, 1.0f }, eng::Color { 1.0f, 1.0f, 1.0f, 1.0f });
        const std::array<int32_t, 1> numbers { n };
        Analytics::Kibana("versus_insurgent_deploy", numbers);
        ++m_received.abilities;
        return;
    }
    default:
        // Being within the index range is not enough: a card type with no case above, such as
        // Money, is logged here and counted as ignored, with the world left unchanged.
        Log::Error("Unsupported active ability sent for GiftCard.Type {0}", GiftCard::TypeName(type));
        ++m_received.ignored;
        return;
    }
}

} // namespace korvun::game
