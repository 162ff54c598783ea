#include "game/multiplayer/match/play/MultiplayerCheatDetector.h"

#include "game/app/shell/Analytics.h"
#include "game/app/shell/LaunchData.h"
#include "game/multiplayer/lobby/SteamNetworkManager.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include <array>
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

void MultiplayerCheatDetector::CheckForCheating()
{
    WorldSimulation& region = *m_world.simulation;
    const float money = region.dollar_currency;
    if (Simulator::gameturn() < kFirstJudgedTurn) {
        // A region starts wherever its map, difficulty and first support count put it, above the reference too.
        previousFunds = money;
        region.gifted_amount_diff = 0.0f;
        previousReputation = region.authority();
        return;
    }
    if (money > previousFunds) {
        const float jump = money - region.gifted_amount_diff - previousFunds;
        if (jump >= kMoneyJumpThreshold && !cheatDollars.isCheating) {
            cheatDollars = { true, jump };
            Report("modified_dollars", static_cast<int32_t>(jump));
        }
    }
    previousFunds = money;
    region.gifted_amount_diff = 0.0f;
    const float authority = region.authority();
    if (authority >= previousReputation + kReputationJumpThreshold && !cheatReputation.isCheating) {
        cheatReputation = { true, authority };
        Report("modified_reputation", static_cast<int32_t>(authority));
    }
    previousReputation = authority;
}

} // namespace korvun::game
