/*
 * Sends debug commands to the other player's game, carries out those it receives, and fills the
 * debug overlay. Commands are accepted only after a handshake: EnableCommands marks this side,
 * Announce tells the other, and a received DebugCommandsOn marks the partner. Received commands
 * then pass through Accept, which checks the handshake and the bounds before the local world is
 * changed.
 */
#include "game/multiplayer/match/play/MultiplayerDebugTools.h"

#include "game/app/shell/LaunchData.h"
#include "game/matchrecords/lobby/MultiplayerDebugValues.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

namespace korvun::game {

using Target = KorvunPacket::Target;
using korvun::engine::Locale;
using korvun::engine::Log;

MultiplayerDebugTools::MultiplayerDebugTools(MultiplayerMatchDriver& multiController_, WorldController& world_)
    : multiController(multiController_)
    , world(world_)
{
    // Handlers are found by these names, which must equal the strings used in the Send calls of
    // the other game.
    m_members
        .Method<std::string, int32_t>("DebugSpawnRebelInZone",
            std::function<void(std::string, int32_t)>(
                [this](std::string zone, int32_t count) { DebugSpawnRebelInZone(zone, count); }))
        .Method<int32_t>("DebugChangeRepRecieve",
            std::function<void(int32_t)>([this](int32_t amount) { DebugChangeRepRecieve(amount); }))
        .Method<>("DebugCommandsOn", std::function<void()>([this] {
            m_partnerOn = true;
            // The other game may have said it before this one was there to hear: answered once.
            if (m_localOn && !m_answered) {
                // The flag ends the exchange: without it two enabled games would answer each
                // other's answers forever.
                m_answered = true;
                SayOn();
            }
        }));
}

void MultiplayerDebugTools::EnableCommands()
{
    m_localOn = true;
}

void MultiplayerDebugTools::Announce()
{
    // Calling this before EnableCommands does not use up the single announcement, because m_said
    // is set only after the check.
    if (!m_localOn || m_said) return;
    m_said = true;
    SayOn();
}

void MultiplayerDebugTools::SayOn()
{
    multiController.transport().SendMethod(Target::Player, "DebugCommandsOn", {});
}

void MultiplayerDebugTools::SpawnRebelsInAllZones(int32_t count)
{
    // The count is not checked here but by the receiver: with 60, every zone's message is sent and
    // counted, and each one is refused over there.
    for (ZoneController* zone : world.zones) {
        ++m_tally.sent;
        multiController.transport().SendImmediateMethod(
            Target::Player, "DebugSpawnRebelInZone", { zone->ident(), count });
    }
}

void MultiplayerDebugTools::DebugChangeRep(int32_t amount)
{
    ++m_tally.sent;
    multiController.transport().SendMethod(Target::Player, "DebugChangeRepRecieve", { amount });
}

bool MultiplayerDebugTools::Accept(const char* command, int32_t amount, int32_t lowest, int32_t highest)
{
    // The handshake is checked before the bounds, so a command that fails both is logged under
    // this cause.
    if (!m_localOn || !m_partnerOn) {
        ++m_tally.refused;
        if (!m_loggedOff) {
            m_loggedOff = true;
            Log::Warning("Ignored the other game's debug command {0}: this match was not started with the developer "
                         "tools on both sides; further ones are counted only",
                command);
        }
        return false;
    }
    // Both ends are allowed: for insurgents 1 and 50 pass, 0 and 51 do not.
    if (amount < lowest || amount > highest) {
        ++m_tally.refused;
        if (!m_loggedBounds) {
            m_loggedBounds = true;
            Log::Warning("Ignored the other game's debug command {0}: {1} is outside {2} to {3}", command, amount,
                lowest, highest);
        }
        return false;
    }
    return true;
}

void MultiplayerDebugTools::DebugSpawnRebelInZone(const std::string& zoneIdent, int32_t count)
{
    if (!Accept("DebugSpawnRebelInZone", count, 1, kMaxInsurgentsPerZone)) return;
    ZoneController* zone = world.FindZone(zoneIdent);
    // A command for a zone this world lacks counts as neither applied nor refused.
    if (zone == nullptr) return;
    ZoneSimulate& local = zone->local();
    local.rebel_visual_spawn_activity = true;
    // Added to what is there, so the limit holds for one command and not for the sum: two commands
    // of 50 add 100.
    local.r2rr += static_cast<float>(count);
    ++m_tally.applied;
}

void MultiplayerDebugTools::DebugChangeRepRecieve(int32_t amount)
{
    if (!Accept("DebugChangeRepRecieve", amount, -kMaxAuthorityChange, kMaxAuthorityChange)) return;
    // Without a running simulation the change is dropped and not counted, and it is not kept for
    // later.
    if (world.simulation == nullptr) return;
    // Several commands add up, and a negative amount lowers the value.
    world.simulation->auth_change_other += static_cast<float>(amount);
    ++m_tally.applied;
}

// Each row is a function that reads the world when it is called, so values stay current, and this
// object has to outlive the rows. Simulation, opponent info and launch data may be absent, in
// which case the row shows 0.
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
    // The tier rows ask DifficultyTier again on each call, so they follow the launch data even if
    // it is set after the rows are added.
    debugValues.Add("Diff Tier", [this] { return Locale::Number(DifficultyTier().tier, false); });
    debugValues.Add(
        "starting_auth_mod", [this] { return Locale::Number(DifficultyTier().starting_auth_mod(), 2, false); });
    debugValues.Add(
        "invasion_shock_mod", [this] { return Locale::Number(DifficultyTier().invasion_shock_mod(), 2, false); });
    debugValues.Add(
        "starting_rebel_mod", [this] { return Locale::Number(DifficultyTier().starting_rebel_mod(), 2, false); });
}

// Returned by value, so callers get a usable default tier even when there is no launch or it has
// no multiplayer metadata.
VersusDifficultyTier MultiplayerDebugTools::DifficultyTier() const
{
    // The handicap the match was launched with; a co-operative launch carries an empty one.
    if (world.launchdata == nullptr || !world.launchdata->multiplayerMetadata) return {};
    return world.launchdata->multiplayerMetadata->difficultyTier;
}

} // namespace korvun::game
