#include "game/multiplayer/match/play/MultiplayerCheatDetector.h"

#include "game/app/shell/Analytics.h"
#include "game/app/shell/LaunchData.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"
#include "game/world/ZoneStep.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace korvun::game {

MultiplayerCheatDetector::MultiplayerCheatDetector(WorldController& world, SteamNetworkManager& network)
    : m_world(world)
    , m_network(network)
{
}

void MultiplayerCheatDetector::Report(const char* kind, int32_t number)
{
    m_network.SendImmediateProperty(KorvunPacket::Target::Player, "opponentCheated", true);
    const std::optional<SteamPlayerData> me = m_network.GetLocalPlayer();
    if (!me) return;
    const bool coop = m_world.launchdata && m_world.launchdata->multiplayerMetadata
        && m_world.launchdata->multiplayerMetadata->isCoop();
    const std::array<std::string, 4> texts { kind, coop ? "COOP" : "VS", std::to_string(me->steamID),
        me->playerDisplayName };
    const std::array<int32_t, 1> numbers { number };
    Analytics::Kibana("multiplayer_cheat", texts, numbers);
}

void MultiplayerCheatDetector::TakeBaseline(WorldSimulation& region, int32_t turn)
{
    previousFunds = region.dollar_currency;
    region.gifted_amount_diff = 0.0f;
    previousReputation = region.authority();
    m_lastCheckedTurn = turn;
    m_stabilisedCounts.clear();
    for (const ZoneController* zone : m_world.zones)
        m_stabilisedCounts.push_back(zone->simulation->zone_stabilised_count);
    m_stabilisedSupport = 0.0f;
    m_stabilisedSupportTurn = -1;
}

void MultiplayerCheatDetector::CreditStabilisedZones(const WorldSimulation& region, int32_t turn)
{
    if (m_stabilisedSupportTurn < turn - 1) m_stabilisedSupport = 0.0f;
    m_stabilisedCounts.resize(m_world.zones.size(), 0);
    for (size_t i = 0; i < m_world.zones.size(); ++i) {
        const ZoneSimulate& zone = *m_world.zones[i]->simulation;
        if (zone.zone_stabilised_count <= m_stabilisedCounts[i]) continue;
        // Rounded to a whole point at random: at most up.
        const auto times = static_cast<float>(zone.zone_stabilised_count - m_stabilisedCounts[i]);
        m_stabilisedSupport += times * std::ceil(ZoneStep::StabilisationSupport(region, zone));
        m_stabilisedSupportTurn = turn;
        m_stabilisedCounts[i] = zone.zone_stabilised_count;
    }
}

void MultiplayerCheatDetector::CheckForCheating()
{
    WorldSimulation& region = *m_world.simulation;
    const int32_t turn = Simulator::gameturn();
    // A region starts wherever its map, difficulty and first support count put it, and a loaded game (its clock
    // set back, or a match that takes up a saved region) wherever its save stood: neither is a jump.
    if (turn < kFirstJudgedTurn || m_lastCheckedTurn < 0 || turn < m_lastCheckedTurn) {
        TakeBaseline(region, turn);
        return;
    }
    // A turn's allowance for every turn since the last check: quarter updates a slow line or a paused link left
    // out do not make a jump of several turns' income.
    const auto turns = static_cast<float>(std::max(1, turn - m_lastCheckedTurn));
    m_lastCheckedTurn = turn;
    const float money = region.dollar_currency;
    if (money > previousFunds) {
        const float jump = money - region.gifted_amount_diff - previousFunds;
        if (jump >= kMoneyJumpThreshold * turns && !cheatDollars.isCheating) {
            cheatDollars = { true, jump };
            Report("modified_dollars", static_cast<int32_t>(jump));
        }
    }
    previousFunds = money;
    region.gifted_amount_diff = 0.0f;
    CreditStabilisedZones(region, turn);
    const float authority = region.authority();
    const float rise = authority - previousReputation;
    const float explained = std::min(std::max(rise, 0.0f), m_stabilisedSupport);
    m_stabilisedSupport -= explained;
    if (rise - explained >= kReputationJumpThreshold * turns && !cheatReputation.isCheating) {
        cheatReputation = { true, authority };
        Report("modified_reputation", static_cast<int32_t>(authority));
    }
    previousReputation = authority;
}

} // namespace korvun::game
