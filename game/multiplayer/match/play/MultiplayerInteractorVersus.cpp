// The competitive match's cards and initiatives acting on the other region: caves, insurgent buildings, camps and
// fighters placed in its zones, garrisons sabotaged, and upgrades of its insurgents.

#include "game/app/shell/LaunchData.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/tokens/CaveToken.h"
#include "game/tokens/Fort.h"
#include "game/tokens/GenericBuildingToken.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZonePositions.h"
#include "game/world/ZoneSimulate.h"

#include <algorithm>

namespace korvun::game {

using Target = KorvunPacket::Target;
using BuildingType = GenericBuildingToken::Type;

namespace {

// Valid building types run from 0 to kBuildingTypes - 1, which holds only while Hazard has the
// highest value in the enum. A type added after it would be refused by ReceiveRBuildingInZone
// until this constant names the new last one.
constexpr int32_t kBuildingTypes = static_cast<int32_t>(BuildingType::Hazard) + 1;

// Takes the first match in the zone's token order, or null when there is none. The dynamic_cast
// also accepts types derived from T.
template <class T> T* FirstTokenOf(ZoneController& zone)
{
    for (Token* token : zone.tokens)
        if (auto* found = dynamic_cast<T*>(token)) return found;
    return nullptr;
}

/// A card the other region gave back is in hand again: its limit rises by one and its price is refunded. The
/// card panel shows it at its next refresh; a game without the panel keeps it all the same.
void TakeBackCard(WorldController& world, GiftCard::Type type, int32_t WorldSimulation::*limit)
{
    if (world.simulation == nullptr) return;
    WorldSimulation& region = *world.simulation;
    const GiftCard::Card* card = GiftCard::GetCardsForCurrentGameMode(world).Get(type);
    // A type without a card in the current game mode refunds 0, yet the limit below still rises.
    // With 10 dollars in hand and a price of 4, the region ends with 14 and may play one card
    // more.
    region.dollar_currency += card != nullptr ? static_cast<float>(card->dollarCost()) : 0.0f;
    region.*limit += 1;
}

} // namespace

// Binds the message names to the receivers below. The strings have to match those used by the
// sending methods in the other game exactly, since the name is all that joins the two ends.
void MultiplayerInteractor::AddVersusReceivers()
{
    const auto zoneMessage = [this](const char* name, void (MultiplayerInteractor::*receiver)(int32_t)) {
        m_members.Method<int32_t>(
            name, std::function<void(int32_t)>([this, receiver](int32_t zone) { (this->*receiver)(zone); }));
    };
    zoneMessage("ReceiveCaveInZone", &MultiplayerInteractor::ReceiveCaveInZone);
    zoneMessage("ReceiveDestroyFortInZone", &MultiplayerInteractor::ReceiveDestroyFortInZone);
    zoneMessage("ReceiveDestroyCampInZone", &MultiplayerInteractor::ReceiveDestroyCampInZone);
    zoneMessage("ReceiveReturnedBuilding", &MultiplayerInteractor::ReceiveReturnedBuilding);
    m_members
        .Method<int32_t, int32_t>("ReceiveRBuildingInZone",
            std::function<void(int32_t, int32_t)>(
                [this](int32_t zone, int32_t type) { ReceiveRBuildingInZone(zone, type); }))
        .Method<int32_t, int32_t>("ReceiveRebelInZone",
            std::function<void(int32_t, int32_t)>(
                [this](int32_t zone, int32_t count) { ReceiveRebelInZone(zone, count); }))
        .Method<>("ReceiveReturnedCave", std::function<void()>([this] { ReceiveReturnedCave(); }));
    // These modifiers overwrite the field, so hearing the same value twice changes nothing. The
    // funding, graveyard and strong camp messages further down build on the present value instead
    // and take effect again with each arrival.
    const auto set = [this](const char* name, float WorldSimulation::*field) {
        m_members.Method<float>(name, std::function<void(float)>([this, field](float value) {
            VersusModifier([&](WorldSimulation& region) { region.*field = value; });
        }));
    };
    set("VersusReceiveDefense", &WorldSimulation::versus_rebel_defense);
    set("VersusReceiveWeaponTraining", &WorldSimulation::versus_rebel_weapons_training);
    set("VersusReceivePropaganda", &WorldSimulation::versus_rebel_propaganda);
    m_members
        .Method<float, float>(
            "VersusReceiveInsurgentFunding", std::function<void(float, float)>([this](float strength, float camps) {
                // Both figures add up: two messages with a strength of 5 raise the maximum by 10.
                VersusModifier([&](WorldSimulation& region) {
                    region.rebel_max_strength_versus += strength;
                    region.max_num_rebel_base += camps;
                });
            }))
        .Method<float>("VersusReceiveGraveyardSpeed", std::function<void(float)>([this](float value) {
            VersusModifier([&](WorldSimulation& region) {
                region.versus_rebel_graveyard_speed = value;
                // The speed is replaced, but the graveyard is halved at each arrival: 40 becomes
                // 20, then 10.
                region.rebel_graveyard *= 0.5f;
            });
        }))
        .Method<float, float>(
            "VersusReceiveCampCapability", std::function<void(float, float)>([this](float capability, float territory) {
                VersusModifier([&](WorldSimulation& region) {
                    region.versus_rebel_camp_capability = capability;
                    region.versus_rebel_territory_auth_loss = territory;
                });
            }))
        .Method<>("VersusReceiveCampReach", std::function<void()>([this] {
            VersusModifier([](WorldSimulation& region) { region.versus_rebel_camp_reach = true; });
        }))
        .Method<float>("VersusReceiveStrongCamp", std::function<void(float)>([this](float value) {
            // The factor compounds: two messages of 0.5 leave a quarter of the damage.
            VersusModifier([&](WorldSimulation& region) { region.rebel_base_airstrike_damage *= value; });
        }));
}

// The common gate for the upgrade messages: outside a multiplayer launch the change is dropped and
// not counted. The change runs at once on the live simulation, so the callers' lambdas may capture
// their arguments by reference.
void MultiplayerInteractor::VersusModifier(const std::function<void(WorldSimulation&)>& change)
{
    if (!m_world.launchdata || !m_world.launchdata->isMultiplayer()) return;
    change(*m_world.simulation);
    ++m_received.versusModifiers;
}

// Sending changes nothing in this region; the effect, or the refusal that gives the card back, is
// worked out by the matching Receive method in the other game.
void MultiplayerInteractor::SendCaveToZone(int32_t zoneIndex)
{
    network().SendMethod(Target::Player, "ReceiveCaveInZone", { zoneIndex });
}

void MultiplayerInteractor::SendRebelToZone(int32_t zoneIndex, int32_t count)
{
    network().SendMethod(Target::Player, "ReceiveRebelInZone", { zoneIndex, count });
}

void MultiplayerInteractor::DestroyFortInZone(int32_t zoneIndex)
{
    network().SendMethod(Target::Player, "ReceiveDestroyFortInZone", { zoneIndex });
}

void MultiplayerInteractor::SendBuildingToZone(int32_t zoneIndex, int32_t buildingType)
{
    network().SendMethod(Target::Player, "ReceiveRBuildingInZone", { zoneIndex, buildingType });
}

// The message's name speaks of destroying, but its receiver spawns a camp. Renaming it means
// changing this string and the one in AddVersusReceivers together.
void MultiplayerInteractor::PlaceCampInZone(int32_t zoneIndex)
{
    network().SendMethod(Target::Player, "ReceiveDestroyCampInZone", { zoneIndex });
}

void MultiplayerInteractor::ReceiveCaveInZone(int32_t zoneIndex)
{
    ZoneController* zone = FindZone(zoneIndex);
    if (zone == nullptr || m_world.tokens == nullptr) {
        ++m_received.ignored;
        return;
    }
    // A zone takes one cave. A second one is answered with ReceiveReturnedCave, which gives the
    // sender its card and price back, so the refusal has to come before anything is spawned.
    if (FirstTokenOf<CaveToken>(*zone) != nullptr) {
        network().SendMethod(Target::Player, "ReceiveReturnedCave", {});
        return;
    }
    m_world.tokens->SpawnToken(*zone, CaveToken::kTemplatePath);
    ++m_received.versusPlacements;
    // The other player's minimap learns of the cave at once.
    m_multiController.UpdateZoneData();
}

void MultiplayerInteractor::ReceiveRBuildingInZone(int32_t zoneIndex, int32_t buildingType)
{
    ZoneController* zone = FindZone(zoneIndex);
    // The number comes from the other game, so its range is checked before it is cast to the enum
    // and used to spawn.
    if (zone == nullptr || buildingType < 0 || buildingType >= kBuildingTypes) {
        ++m_received.ignored;
        return;
    }
    // A building of this type already standing sends the card back, as with caves; the type goes
    // along because the sender has to know which limit to raise.
    if (zone->HasGenericBuilding(buildingType)) {
        network().SendMethod(Target::Player, "ReceiveReturnedBuilding", { buildingType });
        return;
    }
    GenericBuildingToken::SpawnGenericBuilding(static_cast<BuildingType>(buildingType), m_world, *zone);
    ++m_received.versusPlacements;
    m_multiController.UpdateZoneData();
}

void MultiplayerInteractor::ReceiveRebelInZone(int32_t zoneIndex, int32_t count)
{
    ZoneController* zone = FindZone(zoneIndex);
    // A count below 1 or above kMostUnitsReceived is ignored whole, not clamped to the limit.
    if (zone == nullptr || count < 1 || count > kMostUnitsReceived) {
        ++m_received.ignored;
        return;
    }
    // The zone's turn step brings them in.
    zone->local().r2rr += static_cast<float>(count);
    ++m_received.versusPlacements;
}

void MultiplayerInteractor::ReceiveDestroyFortInZone(int32_t zoneIndex)
{
    ZoneController* zone = FindZone(zoneIndex);
    if (zone == nullptr) {
        ++m_received.ignored;
        return;
    }
    Fort* fort = FirstTokenOf<Fort>(*zone);
    // A zone without a fort is left alone: its security does not drop, and the message counts
    // neither as ignored nor as a sabotage.
    if (fort == nullptr) return;
    fort->Destroy();
    // Losing the fort costs five times as much security where fort_policing_1 is set: a level of
    // 2.0 falls to 1.5 instead of 1.9.
    zone->local().security_level -= m_world.simulation->fort_policing_1 ? 0.5f : 0.1f;
    ++m_received.sabotagedForts;
}

void MultiplayerInteractor::ReceiveDestroyCampInZone(int32_t zoneIndex)
{
    ZoneController* zone = FindZone(zoneIndex);
    if (zone == nullptr || m_world.tokens == nullptr) {
        ++m_received.ignored;
        return;
    }
    // The camp goes to the zone's own spot for camps; a zone without a table of positions uses its
    // own position instead.
    const eng::Vector2 at = zone->positions() != nullptr
        ? zone->positions()->GetPosition(ZonePositions::Type::RebelBase)
        : zone->position();
    m_world.tokens->SpawnToken(*zone, at, RebelBase::kTemplatePath, true);
    ++m_received.versusPlacements;
}

void MultiplayerInteractor::ReceiveReturnedCave()
{
    // The returned type is noted before the refund, so it stays on this list even when there is no
    // simulation to credit.
    returnedCards.push_back(GiftCard::Type::BuildCave);
    TakeBackCard(m_world, GiftCard::Type::BuildCave, &WorldSimulation::versus_cave_card_max);
}

void MultiplayerInteractor::ReceiveReturnedBuilding(int32_t buildingType)
{
    // Only minefields and tunnels have a card limit to give back here. Other numbers, including
    // those outside the enum, fall to the default and are counted as ignored.
    switch (static_cast<BuildingType>(buildingType)) {
    case BuildingType::MineField:
        returnedCards.push_back(GiftCard::Type::Minefield);
        TakeBackCard(m_world, GiftCard::Type::Minefield, &WorldSimulation::versus_mine_card_max);
        return;
    case BuildingType::Tunnel:
        returnedCards.push_back(GiftCard::Type::Tunnel);
        TakeBackCard(m_world, GiftCard::Type::Tunnel, &WorldSimulation::versus_tunnel_card_max);
        return;
    default:
        ++m_received.ignored;
        return;
    }
}

} // namespace korvun::game
