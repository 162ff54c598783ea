#pragma once

#include "customscenarios/Scenario.h"

#include <cstdint>

namespace korvun::engine {
class IRand;
}

namespace korvun::game {

class WorldSimulation;
class Partner;
class WorldController;
struct WorldEvents;
class LaunchData;

/// The region's rule step of one game turn, run after every zone has stepped. It gathers the zones' results,
/// books the reputation they caused, moves money, corruption and stability, and decides how many insurgents
/// may still appear and where. Each part is public so that a test can run it alone; the sums gathered from the
/// zones live for one step.
class RegionStep {
public:
    using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;

    RegionStep(WorldSimulation& region, WorldController& world, korvun::engine::IRand& rand);

    /// Every part, in order.
    void Run();

    // Order, money and reputation.
    void ScenarioCounters();
    void OilDerricks();
    void NoRebelBonuses();
    void InterestPot();
    void ScenarioTimers();
    void Income();
    void SoftCap();
    void PeaceContact();
    void Counters();
    void PopulationTotals();
    void ZoneSurvey();
    void OneOffSwitches();
    void MonthlyLossDebtAndPressure();
    void ReputationAccounts();

    // Corruption, insurgents and peace.
    void OpiumFields();
    void LampDepots();
    void AidBuilders();
    void CorruptionGrowth();
    void AntiCorruptionTeams();
    void CorruptionEffects();
    void Perceptions();
    void CivilianMutation();
    void Stability();
    void RebelStrengthGrowth();
    void RebelPotential();
    void RebelsNeeded();
    void Graveyard();
    void RebelRespawn();
    void RebelRemoval();
    void ControlPointVictory();
    void NegotiationSpeed();
    void NegotiationPoints();
    void TerritoryClusters();
    void History();

    void DroughtChange(bool doDrought);
    /// Plague scenario: every 50 turns plagues appear in the zones that weigh most.
    void PlagueSpread();

    /// Sums of the zone survey, carried to the later parts.
    float initial_rebels_sum = 0.0f; ///< I
    float stability_sum = 0.0f; ///< Sst
    float negotiation_progress_x = 0.0f; ///< X of the negotiation speed, used by the points.

private:
    bool Victory() const;
    bool Versus() const;
    bool Multiplayer() const;
    bool Scenario(OfficialScenario scenario) const;
    bool Governor(const Partner& governor) const;
    int32_t Difficulty() const;
    float PerZone(float value) const;
    WorldEvents& Events() const;
    const LaunchData& Launch() const;

    WorldSimulation& region;
    WorldController& world;
    korvun::engine::IRand& rand;
};

} // namespace korvun::game
