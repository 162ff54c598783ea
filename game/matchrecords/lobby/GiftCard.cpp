/*
 * Supplies the default behaviour of a card and keeps two catalogues, one per mode, that last as
 * long as the program. Playing a card charges the local simulation and sounds, and a zone play may
 * then notify the other player. Catalogue entries stay in insertion order, and kinds convert to
 * and from their names through one table.
 */
#include "game/matchrecords/lobby/GiftCard.h"

#include "game/app/shell/LaunchData.h"
#include "game/matchrecords/lobby/KorvunPacket.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/geometry/SoundController.h"

#include <algorithm>
#include <array>

namespace korvun::game {

using korvun::engine::SoundController;

namespace {

// Indexed by the numeric value of Type, so a new kind needs its name at the same position as its
// enumerator.
constexpr std::array<const char*, 31> kTypeNames { "IntSoldier", "NatSoldier", "Expert", "Airstrike", "Money", "Drone",
    "Fort", "Ping", "NatTank", "IntTank", "NatUrban", "IntUrban", "NatRural", "IntRural", "NatRemote", "IntRemote",
    "RebelCamp", "RebelFocus", "RebelAttackMission", "RebelSpawn", "DestroyFort", "BuildCave", "Ambush", "Minefield",
    "Tunnel", "RebelMove", "RebelMove2", "RebelSpawn1", "RebelSpawn2", "RebelSpawn3", "RebelSpawn4" };

} // namespace

// ---- One card ----

void GiftCard::Card::PayForCard()
{
    // Affordability is not tested here; without a world or simulation nothing is charged.
    if (world != nullptr && world->simulation != nullptr)
        world->simulation->dollar_currency -= static_cast<float>(dollarCost());
}

void GiftCard::Card::Send()
{
    PayForCard();
    SoundController::Play("audio/send_gift", SoundController::Group::ui, 1.0f);
}

void GiftCard::Card::Send(int32_t zoneIndex)
{
    // A virtual call, so a card overriding the zoneless Send() has its own version run here. It
    // comes before the notification check, so a card that notifies nobody is still paid for.
    Send();
    if (!showNotification() || network == nullptr) return;
    const std::array<float, 4> colour = notificationColour();
    network->SendImmediateMethod(KorvunPacket::Target::Player, "ReceiveZoneNotification",
        { zoneIndex, notificationLabel(), notificationIcon(), colour[0], colour[1], colour[2], colour[3] });
}

bool GiftCard::Card::CanZoneSend(const MultiplayerZoneMetadata&) const
{
    return true;
}

bool GiftCard::Card::Unlocked() const
{
    const std::optional<std::string> tech = unlockTech();
    // A card outside a running world counts as unlocked; inside one, a card naming an initiative
    // stays locked unless its class overrides IsTechApplied().
    if (!tech || world == nullptr) return true;
    return IsTechApplied(*tech);
}

bool GiftCard::Card::IsTechApplied(const std::string&) const
{
    return false;
}

// ---- The catalogue of a mode ----

std::shared_ptr<GiftCard::Card>& GiftCard::Catalogue::operator[](Type type)
{
    if (const auto found = find(type); found != end()) return found->second;
    // Growing the vector can move its entries, so references and iterators obtained earlier may no
    // longer be valid after a new kind is added.
    return m_entries.emplace_back(type, nullptr).second;
}

GiftCard::Catalogue::iterator GiftCard::Catalogue::find(Type type)
{
    return std::find_if(m_entries.begin(), m_entries.end(), [type](const Entry& entry) { return entry.first == type; });
}

GiftCard::Catalogue::const_iterator GiftCard::Catalogue::find(Type type) const
{
    return std::find_if(m_entries.begin(), m_entries.end(), [type](const Entry& entry) { return entry.first == type; });
}

GiftCard::Card* GiftCard::Catalogue::Get(Type type) const
{
    const auto found = find(type);
    // Null means either a missing kind or an entry that operator[] added and nobody filled.
    return found == end() ? nullptr : found->second.get();
}

// ---- The class's tables ----

GiftCard::Catalogue& GiftCard::coopCards()
{
    static Catalogue cards;
    return cards;
}

GiftCard::Catalogue& GiftCard::versusCards()
{
    static Catalogue cards;
    return cards;
}

GiftCard::Catalogue& GiftCard::GetCardsForCurrentGameMode(const WorldController& world)
{
    // Absent launch data or metadata falls through to the co-operative table.
    const bool versus = world.launchdata && world.launchdata->multiplayerMetadata
        && world.launchdata->multiplayerMetadata->isVersus();
    return versus ? versusCards() : coopCards();
}

const char* GiftCard::TypeName(Type type)
{
    const auto index = static_cast<size_t>(type);
    // A negative value becomes a huge size_t, so this single comparison rejects both ends of the
    // range.
    return index < kTypeNames.size() ? kTypeNames[index] : "None";
}

std::optional<GiftCard::Type> GiftCard::TypeNamed(const std::string& name)
{
    // The match is exact and case-sensitive: "Ping" gives 7, while TypeName()'s fallback "None"
    // gives no kind.
    for (size_t index = 0; index < kTypeNames.size(); ++index)
        if (name == kTypeNames[index]) return static_cast<Type>(index);
    return std::nullopt;
}

} // namespace korvun::game
