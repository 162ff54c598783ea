#include "game/multiplayer/match/play/MultiplayerInteractor.h"

#include "game/app/perks/Perk.h"
#include "game/app/platform/Analytics.h"
#include "game/events/BaseGameDecisions.h"
#include "game/events/WorldDecisions.h"
#include "game/map/zones/Notifications.h"
#include "game/missions/MissionController.h"
#include "game/multiplayer/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/ChatWindowManager.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/tokens/Ability.h"
#include "game/tokens/AbilitySystem.h"
#include "game/tokens/Drone.h"
#include "game/tokens/FighterJet.h"
#include "game/tokens/GiftToken.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/VehicleSystem.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZonePositions.h"
#include "game/world/ZoneSimulate.h"

#include "eng/core/Entity.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using Target = KorvunPacket::Target;
using AbilityKind = com::korvunworks::foundation::TechVariables::AbilityType;

namespace {

constexpr int32_t kGiftCardTypes = 31;
constexpr int32_t kAbilityTypes = 18;
constexpr int32_t kMaxSharedCharges = 6;

/// The money card of a co-operative match: opened, its box adds the money to the funds as a gift.
class MoneyGiftCard final : public GiftCard::Card {
public:
    MoneyGiftCard(WorldController& world, MultiplayerInteractor& interactor)
        : m_world(world)
        , m_interactor(interactor)
    {
    }
    static constexpr float kAmount = 10.0f;
    void Activate(const std::vector<float>&) override
    {
        m_world.simulation->dollar_currency += kAmount;
        m_world.simulation->gifted_amount_diff += kAmount;
    }
    void ReturnGiftCard(const std::vector<float>&, int32_t count) override
    {
        m_interactor.ReturnMoney(static_cast<float>(count));
    }

private:
    WorldController& m_world;
    MultiplayerInteractor& m_interactor;
};

} // namespace

void MultiplayerInteractor::WorldMapNotificationHelper::Add(ZoneController& targetZone, std::string text,
    std::string iconResourceLocation, eng::Color boxColor, eng::Color textColor)
{
    queuedNotifications.push_back(
        { &targetZone, std::move(text), std::move(iconResourceLocation), boxColor, textColor });
}

void MultiplayerInteractor::WorldMapNotificationHelper::ProcessNotifications()
{
    if (m_world.simulator != nullptr && m_world.simulator->IsSpeed(Simulator::GameSpeed::Pause)) return;
    Notifications* notices = m_world.GetEntity().Get<Notifications>();
    for (QueuedNotification& notice : queuedNotifications) {
        if (notices != nullptr)
            notices->Add(*notice.targetZone, notice.text, notice.iconResourceLocation, notice.boxColor,
                notice.textColor, NOTIFICATION_ANIMATION_TIME, eng::Color { 0.0f, 0.0f, 0.0f, 0.0f });
        m_shown.push_back(std::move(notice));
    }
    queuedNotifications.clear();
}

MultiplayerInteractor::MultiplayerInteractor(WorldController& world, MultiplayerMatchDriver& multiController)
    : worldMapNotificationHelper(world)
    , m_world(world)
    , m_multiController(multiController)
{
    GiftCard::coopCards()[GiftCard::Type::Money] = std::make_shared<MoneyGiftCard>(world, *this);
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
}

SteamNetworkManager& MultiplayerInteractor::network() const
{
    return m_multiController.transport();
}

ZoneController* MultiplayerInteractor::FindZone(int32_t zoneIndex) const
{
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
    if (zone == nullptr || !zone->local().full_intel) return;
    worldMapNotificationHelper.Add(
        *zone, Locale::Text(label), icon, eng::Color { r, g, b, a }, eng::Color { 1.0f, 1.0f, 1.0f, 1.0f });
}

void MultiplayerInteractor::UnlockPerkRemote(int32_t perkIdent)
{
    const Perk* perk = nullptr;
    if (!Perk::FindByIdent(perkIdent).TryGet(perk) || perk == nullptr) return;
    perk->ApplyWhileInGame(m_world);
    m_multiController.RefreshPerkViews();
}

void MultiplayerInteractor::SpawnGift(GiftCard::Type type, int32_t count, bool isReturn)
{
    ZoneController* at
        = m_world.nexusZone != nullptr ? m_world.nexusZone : (m_world.zones.empty() ? nullptr : m_world.zones.front());
    if (at == nullptr || m_world.tokens == nullptr) return;
    auto* box = m_world.tokens->SpawnToken<GiftToken>(*at, at->position(), GiftToken::kTemplatePath, true);
    if (box == nullptr) return;
    box->SetType(type, count, {}, isReturn);
    ++m_received.giftBoxes;
}

void MultiplayerInteractor::SendMoney(float amount)
{
    m_world.simulation->dollar_currency -= amount;
    network().SendMethod(Target::Player, "ReceiveMoney", { amount, false });
    if (const std::optional<SteamPlayerData> other = network().GetOtherPlayer())
        PostChat(ChatEventType::Money, { other->playerDisplayName });
}

void MultiplayerInteractor::PostChat(ChatEventType eventType, std::vector<std::string> texts)
{
    if (ChatWindowManager* chat = m_multiController.chat()) chat->FormatAndSend(eventType, std::move(texts));
}

void MultiplayerInteractor::ReturnMoney(float amount)
{
    network().SendMethod(Target::Player, "ReceiveMoney", { amount, true });
}

void MultiplayerInteractor::ReceiveMoney(float amount, bool isReturn)
{
    m_received.giftedMoney += amount;
    SpawnGift(GiftCard::Type::Money, static_cast<int32_t>(std::floor(amount)), isReturn);
}

void MultiplayerInteractor::ReceiveGiftGeneric(int32_t giftTypeIndex)
{
    Log::Error("Received generic gift for type {0} which is not yet implemented",
        GiftCard::TypeName(static_cast<GiftCard::Type>(giftTypeIndex)));
}

void MultiplayerInteractor::ReceiveCoopRebel(float amount)
{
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
    WorldSimulation& region = *m_world.simulation;
    switch (tokenType) {
    case GiftCard::Type::RebelCamp:
        --region.rebelCampChargePool;
        break;
    case GiftCard::Type::RebelAttackMission:
        --region.rebelAttackMissionChargePool;
        break;
    case GiftCard::Type::RebelSpawn:
        --region.rebelSpawnChargePool;
        break;
    case GiftCard::Type::Airstrike:
        UpdateChargeCount(static_cast<int32_t>(AbilityKind::Airstrike), -1);
        break;
    case GiftCard::Type::Drone:
        UpdateChargeCount(static_cast<int32_t>(AbilityKind::Drone), -1);
        break;
    case GiftCard::Type::Fort:
        UpdateChargeCount(static_cast<int32_t>(AbilityKind::Fort), -1);
        break;
    default:
        break;
    }
    network().SendMethod(
        Target::Player, "ReceiveActiveAbility", { static_cast<int32_t>(tokenType), static_cast<int32_t>(zoneIndex) });
}

void MultiplayerInteractor::UpdateChargeCount(int32_t abilityTypeIndex, int32_t change)
{
    if (m_multiController.isCoopMatch())
        network().SendMethod(Target::Player, "UpdateCharges", { abilityTypeIndex, change });
    UpdateCharges(abilityTypeIndex, change);
}

void MultiplayerInteractor::UpdateCharges(int32_t abilityTypeIndex, int32_t change)
{
    if (abilityTypeIndex < 0 || abilityTypeIndex >= kAbilityTypes) return;
    WorldSimulation& region = *m_world.simulation;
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
    if (giftCardTypeIndex < 0 || giftCardTypeIndex >= kGiftCardTypes) {
        Log::Error("Receieved an active ability that can't be mapped to a type, index was {0}", giftCardTypeIndex);
        ++m_received.ignored;
        return;
    }
    const auto type = static_cast<GiftCard::Type>(giftCardTypeIndex);
    ZoneController* zone = FindZone(zoneIndex);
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
        return part != nullptr && part->default_local_condition(region, m_world, *zone) > 0.0f;
    };
    const auto dispatch = [&](AbilityKind kind, const char* templatePath) {
        Ability::SubAbility* part = active(kind);
        if (!allowed(part)) return;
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
        ++region.potential_num_forts;
        if (BaseGameDecisions* decisions = DecisionsOf(m_world))
            decisions->ForceDecision("auto_fort_placement", zone, nullptr, {});
        part->ApplyMultiplayerActiveAbility(region);
        ++m_received.abilities;
        return;
    }
    case GiftCard::Type::Ping:
        // The ping's highlight, ripple and sound belong to the map's presentation of a match.
        ++m_received.abilities;
        return;
    case GiftCard::Type::RebelCamp: {
        if (!allowed(active(AbilityKind::RebelCamp)) || m_world.tokens == nullptr) return;
        const eng::Vector2 at = zone->positions() != nullptr
            ? zone->positions()->GetPosition(ZonePositions::Type::RebelBase)
            : zone->position();
        m_world.tokens->SpawnToken(*zone, at, RebelBase::kTemplatePath, true);
        ++m_received.abilities;
        return;
    }
    case GiftCard::Type::RebelFocus:
        if (!allowed(active(AbilityKind::RebelFocus))) return;
        versusRebelFocusZone = versusRebelFocusZone == zone ? nullptr : zone;
        ++m_received.abilities;
        return;
    case GiftCard::Type::RebelAttackMission:
        if (MissionController* missions = MissionController::Of(m_world)) missions->ForceMission("rebel_attack", *zone);
        ++m_received.abilities;
        return;
    case GiftCard::Type::RebelSpawn: {
        if (!allowed(active(AbilityKind::RebelSpawn))) return;
        const int32_t n = std::clamp(region.rebels_needed, 1, 4);
        zone->local().initial_rebels += n;
        zone->local().uprising_successful = true;
        ++region.training_succeed_count;
        region.rebels_trained_count += n;
        if (zone->local().full_intel)
            worldMapNotificationHelper.Add(*zone, Locale::Text("Insurgents!"), "techicons/perk_singlerebel_small",
                eng::Color { 1.0f, 0.0f, 0.0f, 1.0f }, eng::Color { 1.0f, 1.0f, 1.0f, 1.0f });
        const std::array<int32_t, 1> numbers { n };
        Analytics::Kibana("versus_insurgent_deploy", numbers);
        ++m_received.abilities;
        return;
    }
    default:
        Log::Error("Unsupported active ability sent for GiftCard.Type {0}", GiftCard::TypeName(type));
        ++m_received.ignored;
        return;
    }
}

} // namespace korvun::game
