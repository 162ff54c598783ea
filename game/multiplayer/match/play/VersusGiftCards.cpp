/*
 * Turns a fixed table of five rows into the card catalogue of a competitive match. Fill makes one
 * VersusCard per row, and a card takes its texts, colour, stock and zone rule from that row, so
 * cards differ only in their data and in the two switches over the rule. The stock lives in
 * counters of the running WorldSimulation: HowManyAvailable reads the row's counter and Send
 * lowers it by one. The Send in this class tests neither stock nor zone itself, so
 * HowManyAvailable and CanZoneSend have to be asked beforehand.
 */
#include "game/multiplayer/match/play/VersusGiftCards.h"

#include "game/app/shell/Analytics.h"
#include "game/matchrecords/lobby/PacketRecords.h"
#include "game/multiplayer/match/play/MatchGiftCard.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/tokens/GenericBuildingToken.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace korvun::game {

namespace {

using Building = GenericBuildingToken::Type;

/// What a zone must be for a card to be played onto it.
enum class ZoneRule { Sabotage, Cave, Ambush, Minefield, Tunnel };

/// One competitive card: its kind, texts, notification, analytics label, the zone it needs and the region
/// counter that holds how many remain.
struct VersusCardRow {
    GiftCard::Type type;
    const char* name;
    const char* description;
    const char* notificationLabel;
    const char* notificationIcon;
    std::array<float, 4> colour;
    const char* label;
    ZoneRule rule;
    // A pointer to member rather than a number: it is applied to the running simulation at each
    // use, so this constant table can exist before any world does. Despite the _max in their
    // names, the counters hold what is left, since Send lowers them.
    int32_t WorldSimulation::*counter;
};

constexpr std::array<float, 4> kRed { 1.0f, 0.0f, 0.0f, 1.0f };
// On a 0 to 255 scale this is 160, 82, 45; the fourth value is full opacity.
constexpr std::array<float, 4> kEarth { 0.627f, 0.322f, 0.176f, 1.0f };

const std::array<VersusCardRow, 5> kVersusCards { {
    { GiftCard::Type::DestroyFort, "Garrison Sabotage", "Destroy a Garrison.\n\nCan only be used in unstable zones.",
        "Sabotaged!", "techicons/Demoralised-Garrison", kRed, "Demoralised Garrison", ZoneRule::Sabotage,
        &WorldSimulation::versus_takeover_card_max },
    { GiftCard::Type::BuildCave, "Cave",
        "Create a Cave.\n\nInsurgents can occupy a Cave.\n\nCan only be built in zones with Insurgents present.",
        "Cave!", "PC/BuildingIcons/token_cave3d_minimap", kEarth, "Cave", ZoneRule::Cave,
        &WorldSimulation::versus_cave_card_max },
    { GiftCard::Type::Ambush, "Ambush", "Deploy additional Insurgents.\n\nCan only be used in unstable zones.",
        "Ambush!", "techicons/Ambush", kRed, "Ambush", ZoneRule::Ambush, &WorldSimulation::versus_ambush_card_max },
    { GiftCard::Type::Minefield, "Minefield",
        "Create a Minefield.\n\nSignificantly extends Soldier travel time.\n\nCan only be built in zones with "
        "Insurgents present.",
        "Minefield!", "PC/BuildingIcons/token_minefield3d", kRed, "Minefield", ZoneRule::Minefield,
        &WorldSimulation::versus_mine_card_max },
    { GiftCard::Type::Tunnel, "Tunnel",
        "Create a Tunnel.\n\nInsurgents can move or flee from a Tunnel to any other Tunnel.\n\nCan only be built in "
        "zones with Insurgents present.",
        "Tunnel!", "PC/BuildingIcons/token_tunnel3d", kEarth, "Tunnel", ZoneRule::Tunnel,
        &WorldSimulation::versus_tunnel_card_max },
} };

class VersusCard final : public MatchGiftCard {
public:
    VersusCard(WorldController& runningWorld, MultiplayerInteractor& sender, CardEffects& giftEffects,
        SteamNetworkManager* transport, const VersusCardRow& row)
        : MatchGiftCard(runningWorld, sender, giftEffects, transport)
        , m_row(row)
    {
    }

    std::string name() const override { return m_row.name; }
    std::string description() const override { return m_row.description; }
    bool targetZone() const override { return true; }
    bool isGift() const override { return false; }
    bool showNotification() const override { return true; }
    std::array<float, 4> notificationColour() const override { return m_row.colour; }
    std::string notificationLabel() const override { return m_row.notificationLabel; }
    std::string notificationIcon() const override { return m_row.notificationIcon; }

    // A counter at or below zero reads as none left: 2 gives 2, while -1 gives 0 and the counter
    // itself stays at -1. The world's simulation must exist when this is called.
    int32_t HowManyAvailable() override { return std::max(0, (*world->simulation).*m_row.counter); }

    bool CanZoneSend(const MultiplayerZoneMetadata& meta) const override
    {
        // Government control rules a zone out for all five cards, before the card's own rule is
        // looked at.
        if (meta.zone_gov_control) return false;
        // One sign of insurgents is enough: a zone with a camp and a total of 0 insurgents still
        // counts.
        const bool insurgents = meta.zone_rebel_control || meta.hasCamp || meta.total_rebels_inc_hidden > 0;
        switch (m_row.rule) {
        case ZoneRule::Sabotage:
            return meta.hasFort;
        case ZoneRule::Cave:
            return !meta.hasCave && insurgents;
        case ZoneRule::Ambush:
            // Unlike the three building cards, the ambush does not ask for insurgents already
            // present, so an empty zone outside government control takes it unless it has an HQ.
            return !meta.hasHQ;
        case ZoneRule::Minefield:
            return !meta.hasMinefield && insurgents;
        case ZoneRule::Tunnel:
            return !meta.hasTunnel && insurgents;
        }
        // Each of the five rules returns above; this answers false for a value outside the enum.
        return false;
    }

    // An override named Send hides any other overloads of that name in the base class, which is
    // why the using declaration after it brings them back into view.
    void Send(int32_t zoneIndex) override
    {
        MatchGiftCard::Send(zoneIndex);
        const std::array<std::string, 1> texts { m_row.label };
        Analytics::Kibana("versus_card", texts);
        switch (m_row.rule) {
        case ZoneRule::Sabotage:
            interactor.DestroyFortInZone(zoneIndex);
            break;
        case ZoneRule::Cave:
            interactor.SendCaveToZone(zoneIndex);
            break;
        case ZoneRule::Ambush:
            interactor.SendRebelToZone(zoneIndex, 3);
            break;
        case ZoneRule::Minefield:
            // The minefield and the tunnel share one call and are told apart by the integer value
            // of their building type; the cave has a call of its own.
            interactor.SendBuildingToZone(zoneIndex, static_cast<int32_t>(Building::MineField));
            break;
        case ZoneRule::Tunnel:
            interactor.SendBuildingToZone(zoneIndex, static_cast<int32_t>(Building::Tunnel));
            break;
        }
        (*world->simulation).*m_row.counter -= 1;
    }
    using MatchGiftCard::Send;

    /// The opponent's handler applies the card as it comes: nothing is left to open or give back.
    void Activate(const std::vector<float>&) override { }
    void ReturnGiftCard(const std::vector<float>&, int32_t) override { }

private:
    // Refers into kVersusCards and owns nothing, so the row has to live as long as the card. The
    // table has static storage, which provides that.
    const VersusCardRow& m_row;
};

} // namespace

void VersusGiftCards::Fill(GiftCard::Catalogue& cards, WorldController& world, MultiplayerInteractor& interactor,
    CardEffects& effects, SteamNetworkManager* network)
{
    // Earlier entries were made with the world and interactor of their own match, so they go
    // before the new cards come in.
    cards.clear();
    // The row has to be taken by reference: with a copy, each card's m_row would refer to a loop
    // variable that is gone after its round.
    for (const VersusCardRow& row : kVersusCards)
        cards[row.type] = std::make_shared<VersusCard>(world, interactor, effects, network, row);
}

} // namespace korvun::game
