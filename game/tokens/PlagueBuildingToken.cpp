/*
 * Lets plagues pile up in a zone, spill into its neighbours and drain reputation. Spawning fills a
 * zone up to MAX_PLAGUES_PER_ZONE and then turns to the adjoining zones. The order of the zone's
 * token list makes the first plague do the accounting for the group; when it goes, the next one
 * takes over with its own accumulated remainder.
 */
#include "game/tokens/PlagueBuildingToken.h"

#include "game/app/tables/Difficulty.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/GameDifficulty.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvun::game {

using korvun::engine::Log;

float PlagueBuildingToken::RepLossRate(int32_t difficulty)
{
    static constexpr std::array<float, 4> rates { 0.04f, 0.08f, 0.1f, 0.1f };
    return rates[static_cast<size_t>(std::clamp(difficulty, Difficulty::Casual, Difficulty::MegaBrutal))];
}

std::vector<PlagueBuildingToken*> PlagueBuildingToken::PlaguesIn(const ZoneController& zone)
{
    std::vector<PlagueBuildingToken*> plagues;
    for (Token* token : zone.tokens)
        if (auto* plague = dynamic_cast<PlagueBuildingToken*>(token)) plagues.push_back(plague);
    return plagues;
}

void PlagueBuildingToken::SpawnPlagueInZone(WorldController& world, ZoneController& zone)
{
    if (static_cast<int32_t>(PlaguesIn(zone).size()) >= MAX_PLAGUES_PER_ZONE) {
        SpawnPlagueInAdjacentZones(world, zone);
        return;
    }
    if (world.tokens == nullptr) {
        Log::Error("No token collection to spawn a plague into {0}.", zone.ToString());
        return;
    }
    auto* plague = dynamic_cast<PlagueBuildingToken*>(world.tokens->SpawnToken(zone, kPlagueTemplatePath));
    if (plague != nullptr) plague->Setup(Type::Plague);
}

void PlagueBuildingToken::SpawnPlagueInAdjacentZones(WorldController& world, ZoneController& zone)
{
    for (const Neighbour& link : zone.neighbours) {
        ZoneController* next = link.Zone();
        if (next == nullptr || link.connectionTerrain == Neighbour::TerrainWeight::None) continue;
        // The limit here matches the one in SpawnPlagueInZone, so a neighbour that passes has room
        // and the call does not spread any further. One spawn in a full zone can therefore add a
        // plague to several neighbours, or to none if they are full.
        if (PlaguesIn(*next).size() <= 2) SpawnPlagueInZone(world, *next);
    }
}

bool PlagueBuildingToken::IsLaterPlague(ZoneController& zone) const
{
    const std::vector<PlagueBuildingToken*> plagues = PlaguesIn(zone);
    return !plagues.empty() && plagues.front() != this;
}

void PlagueBuildingToken::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    const std::vector<PlagueBuildingToken*> plagues = PlaguesIn(zone);
    const auto n = static_cast<int32_t>(plagues.size());
    repLossRate = RepLossRate(RulesDifficulty(global));
    if (n < 1) {
        Log::Warning("No plague tokens detected. Are you calling OnSimulate base method first by accident?");
    } else if (plagues.front() == this) {
        // A lone plague adds nothing. With three plagues at rate 0.08 the sum grows by 0.16 a
        // turn; on the seventh turn it is 1.12, c is 1, the loss is 3 and 0.12 is carried over.
        accumulatedRepLoss += repLossRate * static_cast<float>(n - 1);
        if (accumulatedRepLoss >= 1.0f) {
            const float c = std::floor(accumulatedRepLoss);
            accumulatedRepLoss -= c;
            const float loss = static_cast<float>(n) * c;
            world_controller.events.zoneNotification.Invoke(zone.local(), -loss);
            global.auth_change_other -= loss;
            global.auth_change_plague -= loss;
        }
    }
    // The count above needs this token still in the zone's list, so the base step runs after it.
    GenericBuildingToken::OnSimulate(global, world_controller, zone);
}

void PlagueBuildingToken::OnStop(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    global.auth_change_other += 1.0f;
    GenericBuildingToken::OnStop(global, world_controller, zone);
}

} // namespace korvun::game
