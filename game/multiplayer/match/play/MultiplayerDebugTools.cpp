#include "game/multiplayer/match/play/MultiplayerDebugTools.h"

#include "game/app/shell/LaunchData.h"
#include "game/multiplayer/lobby/MultiplayerDebugValues.h"
#include "game/multiplayer/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/data/Locale.h"

namespace korvun::game {

using Target = KorvunPacket::Target;
using korvun::engine::Locale;

MultiplayerDebugTools::MultiplayerDebugTools(MultiplayerMatchDriver& multiController_, WorldController& world_)
    : multiController(multiController_)
    , world(world_)
{
    m_members
        .Method<std::string, int32_t>("DebugSpawnRebelInZone",
            std::function<void(std::string, int32_t)>(
                [this](std::string zone, int32_t count) { DebugSpawnRebelInZone(zone, count); }))
        .Method<int32_t>("DebugChangeRepRecieve",
            std::function<void(int32_t)>([this](int32_t amount) { DebugChangeRepRecieve(amount); }));
}

void MultiplayerDebugTools::SpawnRebelsInAllZones(int32_t count)
{
    for (ZoneController* zone : world.zones)
        multiController.transport().SendImmediateMethod(
            Target::Player, "DebugSpawnRebelInZone", { zone->ident(), count });
}

void MultiplayerDebugTools::DebugChangeRep(int32_t amount)
{
    multiController.transport().SendMethod(Target::Player, "DebugChangeRepRecieve", { amount });
}

void MultiplayerDebugTools::DebugSpawnRebelInZone(const std::string& zoneIdent, int32_t count)
{
    ZoneController* zone = world.FindZone(zoneIdent);
    if (zone == nullptr) return;
    ZoneSimulate& local = zone->local();
    local.rebel_visual_spawn_activity = true;
    local.r2rr += static_cast<float>(count);
}

void MultiplayerDebugTools::DebugChangeRepRecieve(int32_t amount)
{
    if (world.simulation != nullptr) world.simulation->auth_change_other += static_cast<float>(amount);
}

void MultiplayerDebugTools::SetupDebugValues(MultiplayerDebugValues& debugValues)
{
    debugValues.Add("Local temp_neg_mod", [this] {
        return Locale::Number(world.simulation != nullptr ? world.simulation->temp_negotiation_mod : 0.0f, 2, false);
    });
    debugValues.Add("Op temp_neg_mod", [this] {
        const OpponentWorldInfo* other = multiController.opponentWorldInfo();
        return Locale::Number(other != nullptr ? other->opponent_temp_negotiation_mod : 0.0f, 2, false);
    });
    debugValues.Add("Op turn", [this] { return Locale::Number(multiController.opponentTurn(), false); });
    debugValues.Add("Diff",
        [this] { return Locale::Number(world.launchdata != nullptr ? world.launchdata->difficulty : 0, false); });
    debugValues.Add("Diff Tier", [this] { return Locale::Number(DifficultyTier().tier, false); });
    debugValues.Add(
        "starting_auth_mod", [this] { return Locale::Number(DifficultyTier().starting_auth_mod(), 2, false); });
    debugValues.Add(
        "invasion_shock_mod", [this] { return Locale::Number(DifficultyTier().invasion_shock_mod(), 2, false); });
    debugValues.Add(
        "starting_rebel_mod", [this] { return Locale::Number(DifficultyTier().starting_rebel_mod(), 2, false); });
}

VersusDifficultyTier MultiplayerDebugTools::DifficultyTier() const
{
    // The handicap the match was launched with; a co-operative launch carries an empty one.
    if (world.launchdata == nullptr || !world.launchdata->multiplayerMetadata) return {};
    return world.launchdata->multiplayerMetadata->difficultyTier;
}

} // namespace korvun::game
