#pragma once

#include "customscenarios/Scenario.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvun::engine {
class IRand;
class Rand;
} // namespace korvun::engine

namespace korvun::game {

class ZoneSimulate;
class WorldSimulation;
class Partner;
class WorldController;
struct WorldEvents;
class LaunchData;

/// One zone's rule step of one game turn. The stages run strictly in order and later stages read what earlier
/// ones wrote; each stage is public so that a test can set a zone up and run just that stage. Values that live
/// for one step only (the travel factor, the flows, the kills) are members of the step, not of the zone.
class ZoneStep {
public:
    using OfficialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario;

    /// A step drawing from the game's shared generator, whose draws it takes inline.
    ZoneStep(ZoneSimulate& zone, WorldSimulation& region, WorldController& world);
    ZoneStep(ZoneSimulate& zone, WorldSimulation& region, WorldController& world, korvun::engine::IRand& rand);

    /// Every stage, 1 to 56.
    void Run();
    /// A step drawing from the game's shared generator, made and run in one call (the zone's turn).
    static void RunOn(ZoneSimulate& zone, WorldSimulation& region, WorldController& world);
    /// The reputation a zone's people bring when it turns stable (and take back when it falls), before its
    /// rounding to a whole point.
    static float StabilisationSupport(const WorldSimulation& region, const ZoneSimulate& zone);

    // Census, buildings, control and stability.
    void RememberLastValues();
    void CityPenalty();
    void TankCheckAndBasePressure();
    void VisibilityAndFleeCount();
    void Census();
    void NoGoCountdown();
    void InternalTravel();
    void InvasionShock();
    void GenericBuildings();
    void ControlChanges();
    void RebelPresence();
    void ControlTargetAndStability();
    void ZoneTypeValues();

    // Neighbours, security, intel and perceptions.
    void NeighbourSurvey();
    void Reach();
    void Distance();
    void Security();
    void ReachBySecurity();
    void BuilderPoints();
    void Intel();
    void EmittedPerception();
    void GovPerception();
    void ActionPriority();
    void ModifiedGovPerception();
    void RebelServices();
    void BaseDiscovery();
    void HostilePerception();
    void GovEffectOnHostilePerception();
    void Preparedness();
    void Resentment();
    void SoldierPerceptionBonuses();

    // Combat, insurgents, population flows and eruptions.
    void CheatsAndForts();
    void RebelReachFromControl();
    void AttackPriority();
    void SpawnBlock();
    void PresenceAndActivity();
    void SoldierStrength();
    void Bribes();
    void RebelStrength();
    void Fight();
    void Airstrikes();
    void UprisingsAndSpawns();
    void DestroyMarkedMissions();
    void RebelActivity();
    void InsurgentTankScenario();
    void ZoneActionLoss();
    void SecurityFloor();
    void PopulationFlows();
    void OpiumReturn();
    void ApplyFlows();
    void BookkeepingAndLooks();
    void TurnsSinceGovControl();
    void CovertOpsSentry();
    void Eruptions();
    void WingCommanderRailgun();

    // The draws, defined in ZoneStepReads.h for the step's own files.

    /// Turns a fractional change into a whole one by chance (the zone's own rounding of reputation changes).
    inline float StochasticInteger(float x);
    /// True with probability p; never draws when p is 0 or less.
    inline bool ChanceOf(float p);
    /// Uniform float in [a, b).
    inline float Random(float a, float b);
    /// Uniform integer from a to b, both included.
    inline int32_t RandomInteger(int32_t a, int32_t b);

    // Values of one step, kept between stages.
    float inv = 1.0f; ///< 1 / relative zone size.
    float zone_type_factor = 1.0f; ///< 0.5 remote, 1.5 urban, 1 otherwise.
    float civilian_terrain_mod = 0.0f;
    float builder_support = 0.0f;
    int32_t steps = 10; ///< Zone steps to the headquarters.
    int32_t kills = 0;
    float to_gov = 0.0f;
    float from_gov = 0.0f;
    float to_hostile = 0.0f;
    float opium_a = 0.0f;
    float opium_b = 0.0f;
    float soldier_roll = 0.0f;
    float rebel_roll = 0.0f;
    bool fight_goes_on = false;
    float survey_h = 0.0f; ///< Government reach offered by the neighbours.
    float survey_d = 0.0f; ///< Intel reach offered by the neighbours.
    float survey_f = 0.0f; ///< Largest emitted perception ceiling next door.
    float survey_g = 0.0f; ///< Insurgent reach offered by the neighbours.

    /// Share of government supporters the zone needs for full stability.
    static float GovControlTarget(const ZoneSimulate& zone, const WorldSimulation& region);

private:
    // The stages of each of the step's three files, in their order, run by one function of that file that takes
    // them all inline (`gnu::flatten`): a call for each stage, 56 a zone a turn, each saving and restoring the
    // registers its stage uses, cost about as much as the smaller stages' own work.
    void RunCensusAndControl();
    void RunSecurityAndPerceptions();
    void RunCombatAndFlows();

    // Defined in ZoneStepReads.h, for the step's own files.
    inline int32_t Soldiers() const;
    inline int32_t Insurgents() const;
    inline bool Victory() const;
    inline bool NotErupting() const;
    bool Versus() const { return m_versus; }
    bool Arcade() const { return m_arcade; }
    bool Scenario(OfficialScenario scenario) const { return m_officialScenario == scenario; }
    /// Whether a member of staff of that name was hired; most games hire nobody, which the step reads once.
    bool HasStaff(std::string_view ident) const { return m_staffHired && StaffHired(ident); }
    bool StaffHired(std::string_view ident) const;
    inline bool Governor(const Partner& governor) const;
    inline int32_t Difficulty() const;
    inline int32_t CoreType() const;
    bool HasTag(const char* tag) const;
    void Notify(float value);
    void Trigger(const char* name);
    void Sound(const char* path, float volume);
    inline WorldEvents* Events() const;
    const LaunchData* Launch() const;
    /// True with probability p, drawn whatever p is.
    inline bool Chance(float p);

    /// The step drawing from `rand`, which is `plain_rand` when that is not none. Inline beside the two above,
    /// its only callers, so that neither calls the other.
    inline ZoneStep(ZoneSimulate& zone, WorldSimulation& region, WorldController& world, korvun::engine::IRand& rand,
        korvun::engine::Rand* plain_rand);

    ZoneSimulate& z;
    WorldSimulation& region;
    WorldController& world;
    korvun::engine::IRand& rand;
    /// The same generator when it is a plain Rand, whose draws the step then takes inline; none for any other
    /// kind, whose own draws are asked.
    korvun::engine::Rand* m_plainRand = nullptr;
    // The game's kind, read once when the step begins: a turn never changes it, and every stage asks.
    std::optional<OfficialScenario> m_officialScenario; ///< none when the game runs no scenario
    bool m_versus = false;
    bool m_arcade = false;
    bool m_staffHired = false; ///< some member of staff was hired for the game
};

} // namespace korvun::game
