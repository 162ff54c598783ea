#pragma once

#include <cstdint>

namespace korvun::game {

class OpponentWorldInfo;
class WorldSimulation;

// In a competitive match each player directs the insurgents of the other region with three charged abilities. Their
// charges come from the other region's state as its game reports it, once a game turn; whole charges go to pools
// in the local region, from which playing an ability takes one. Each charger's cooldown is what an ability button
// shows while its pool is empty: 1 just used, 0 ready.

/// The insurgent attack mission: a charge every 40 turns once the other region's insurgency has started.
class RebelAttackMissionAbilityCharger {
public:
    static constexpr int32_t TURNS_TO_CHARGE = 40;
    void Charge(WorldSimulation& global, const OpponentWorldInfo& other);
    float GetCooldown() const;
    float accumulatedCharge = 0.0f;
};

/// Insurgent deployment: charged while the other region holds a camp and needs more insurgents than the charges in
/// hand bring, faster with more camps and a stronger insurgency, much faster while it holds few insurgents.
class RebelSpawnAbilityCharger {
public:
    static constexpr int32_t TURNS_TO_CHARGE = 40;
    /// Insurgents a deployment charge in hand stands for.
    static constexpr int32_t kInsurgentsPerCharge = 4;
    void Charge(WorldSimulation& global, const OpponentWorldInfo& other);
    float GetCooldown() const;
    float accumulatedCharge = 0.0f;
};

/// The insurgent camp: a first charge when the other game reaches its insurgency, then charges that slow with every
/// camp standing or in hand (never beyond the other region's limit) and a wait after each camp played, longer the
/// less the target zone's insurgents reached.
class RebelCampAbilityCharger {
public:
    static constexpr float kFullReach = 0.22f;
    static constexpr int32_t kLongestWait = 60;
    void Charge(WorldSimulation& global, const OpponentWorldInfo& other);
    /// A camp was played on a zone whose insurgents reach that far.
    void UpdateCooldownPostUse(float rebel_reach);
    float GetCooldown() const;

    int32_t extraTurnsToWait = 0;
    int32_t extraTurnsWaited = 0;
    float accumulatedCharge = 0.0f;
    float lastChargeAmount = 0.0f;
};

} // namespace korvun::game
