/*
 * Works out, for three abilities, how much charge a turn brings from the other region's summary,
 * and adds full charges to the pools in WorldSimulation. Each Charge call stands for one turn; the
 * leftover part stays in the charger's accumulatedCharge, from which GetCooldown derives the share
 * still to wait. Two chargers share Accumulate and Remaining, while the camp charger has its own
 * limits, a first charge and a waiting time set by UpdateCooldownPostUse.
 */
#include "game/multiplayer/match/play/VersusAbilityChargers.h"

#include "game/world/OpponentWorldInfo.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Log.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Log;

namespace {

/// Adds the turn's charge; a full one goes to the pool (at most one a turn).
void Accumulate(float& accumulated, float charge, int32_t& pool, int32_t turnsToCharge)
{
    // The surplus is kept for later turns: with 5 turns to charge, 4.5 stored and 1 added, the
    // pool grows by one and 0.5 remains.
    accumulated += charge;
    if (accumulated >= static_cast<float>(turnsToCharge)) {
        ++pool;
        accumulated -= static_cast<float>(turnsToCharge);
    }
}

float Remaining(float accumulated, int32_t turnsToCharge)
{
    // The clamp is needed because a large charge can leave more than a full one stored. With 2 of
    // 5 stored the result is 0.6.
    return std::clamp(1.0f - accumulated / static_cast<float>(turnsToCharge), 0.0f, 1.0f);
}

} // namespace

void RebelAttackMissionAbilityCharger::Charge(WorldSimulation& global, const OpponentWorldInfo& other)
{
    if (!other.coop_opponent_insurgency_started) return;
    Accumulate(accumulatedCharge, 1.0f, global.rebelAttackMissionChargePool, TURNS_TO_CHARGE);
}

float RebelAttackMissionAbilityCharger::GetCooldown() const
{
    return Remaining(accumulatedCharge, TURNS_TO_CHARGE);
}

void RebelSpawnAbilityCharger::Charge(WorldSimulation& global, const OpponentWorldInfo& other)
{
    // Unspent charges count as insurgents already supplied, so charging stops once the pool would
    // cover the need.
    if (other.opponent_num_rebel_base_ever < 1
        || other.opponentRebelsNeeded - kInsurgentsPerCharge * global.rebelSpawnChargePool < 1
        || other.opponent_num_rebel_base < 1)
        return;
    const float exported = other.opponent_temp_negotiation_mod_export;
    // An export of 0.2 halves the charge; zero or less leaves it unchanged.
    const float negotiation = exported > 0.0f ? 1.0f - 2.5f * exported : 1.0f;
    const int32_t camps = other.opponent_num_rebel_base;
    // Both branches meet at one camp with 1.0; two camps give 1.2 and five give 1.8.
    const float campFactor = camps < 2 ? 1.0f : 0.2f * static_cast<float>(camps) + 0.8f;
    const float capability = std::max(1.0f, other.opponent_insurgent_capability);
    float charge = capability * negotiation * campFactor;
    // Speeds up the charge when few insurgents are left and none are in the pool. Progress of 0.25
    // gives a factor of 4.5, and from 0.5 upwards the minimum of 3 holds.
    if (other.coop_opponent_total_rebels <= 4 && global.rebelSpawnChargePool == 0)
        charge *= std::max(3.0f, (1.0f - other.versus_average_zone_stability_progress) * 6.0f);
    Accumulate(accumulatedCharge, charge, global.rebelSpawnChargePool, TURNS_TO_CHARGE);
}

float RebelSpawnAbilityCharger::GetCooldown() const
{
    return Remaining(accumulatedCharge, TURNS_TO_CHARGE);
}

void RebelCampAbilityCharger::Charge(WorldSimulation& global, const OpponentWorldInfo& other)
{
    if (other.opponent_num_rebel_base_ever < 1 && !global.initialRebelBaseCharge) {
        // Until the other game has said when its insurgency comes (a summary not yet arrived reads 0), no charge.
        if (other.opponentInvasionShock <= 0) return;
        // Share of the time left before the insurgency: turn 6 of 10 leaves 0.4 and waits, turn 10
        // leaves 0 and grants the first charge. The flag keeps it from being granted twice.
        const float left = std::clamp(
            1.0f - static_cast<float>(other.opponentGameTurn) / static_cast<float>(other.opponentInvasionShock), 0.0f,
            1.0f);
        if (left <= 0.0f) {
            global.initialRebelBaseCharge = true;
            ++global.rebelCampChargePool;
        }
        return;
    }
    // Reached when the first charge was granted but no camp has existed yet; ordinary charging
    // starts only after that.
    if (other.opponent_num_rebel_base_ever < 1) return;
    const int32_t campsAndCharges = other.opponent_num_rebel_base + global.rebelCampChargePool;
    // A limit of 3.7 counts as 3 camps and unspent charges together. At the limit the stored
    // progress is dropped, not paused.
    const float limit = std::floor(other.opponent_max_num_rebel_base);
    if (std::isinf(limit) || static_cast<float>(campsAndCharges) >= limit) {
        accumulatedCharge = 0.0f;
        return;
    }
    const float mod = global.versus_camp_charge_mod;
    float charge = mod + 0.06f;
    // With a mod of 0.1 the base is 0.16. With no camps or charges and progress of 0.5 it becomes
    // 0.1 + 0.16 * 2 = 0.42; with two of them it is 0.16 / 3, about 0.053.
    if (campsAndCharges <= 0)
        charge = mod + charge * std::max(1.0f, (1.0f - other.versus_average_zone_stability_progress) * 4.0f);
    charge /= static_cast<float>(campsAndCharges + 1);
    if (other.coop_opponent_total_rebels >= 1) {
        // Insurgents beyond the territory plus 4 slow the charge by the square: 10 insurgents and
        // a territory of 3 leave 3 beyond, so it is divided by 10.
        const float beyond = std::max(0.0f,
            static_cast<float>(other.coop_opponent_total_rebels) - 4.0f - other.coop_opponent_max_rebel_territory);
        charge /= beyond * beyond + 1.0f;
    }
    // Stored before the wait is checked, so GetCooldown has a current rate during waiting turns
    // too.
    lastChargeAmount = charge;
    if (extraTurnsWaited != extraTurnsToWait) {
        ++extraTurnsWaited;
        return;
    }
    accumulatedCharge += charge;
    // Unlike Accumulate, this can grant several charges in one turn.
    while (accumulatedCharge >= 1.0f) {
        accumulatedCharge -= 1.0f;
        ++global.rebelCampChargePool;
    }
}

void RebelCampAbilityCharger::UpdateCooldownPostUse(float rebel_reach)
{
    // Capping the reach keeps the wait from going negative. No reach gives the longest wait, half
    // of kFullReach about half of it, and full reach none.
    const float reach = std::min(rebel_reach, kFullReach);
    extraTurnsToWait = static_cast<int32_t>(
        std::nearbyint(static_cast<float>(kLongestWait) - static_cast<float>(kLongestWait) * reach / kFullReach));
    extraTurnsWaited = 0;
    Log::Debug("Changing rebel camp cooldown: {0}", extraTurnsToWait);
}

float RebelCampAbilityCharger::GetCooldown() const
{
    if (extraTurnsToWait < 1) return 1.0f - accumulatedCharge;
    // The turns a whole charge takes at the last rate: 0.1 a turn means 10.
    const float perCharge = lastChargeAmount > 0.0f ? 1.0f / lastChargeAmount : 1.0f;
    // Charging and waiting are put on one scale of turns. At a rate of 0.1 with 0.2 stored and 3
    // of 5 extra turns waited, 1 - (2 + 3) / (10 + 5) leaves about 0.67.
    return 1.0f
        - (accumulatedCharge * perCharge + static_cast<float>(extraTurnsWaited))
        / (perCharge + static_cast<float>(extraTurnsToWait));
}

} // namespace korvun::game
