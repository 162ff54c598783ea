#pragma once

#include "game/missions/LocalMission.h"
#include "game/missions/Mission.h"

namespace korvun::game {

/// An insurgent attack ("rebel_attack"): insurgents of a zone they control walk into the heaviest target
/// zone after eight turns of preparation (one when forced).
class RebelAttackMission : public Mission {
public:
    RebelAttackMission(int32_t kind_index, std::string kind_ident, const WorldController& world);

    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;
    bool CanBegin(WorldController& world) override;
    float UrgeToBegin(WorldController& world, ZoneController& zone) override;
    std::vector<LocalMission*> CreateLocalMissions(
        MissionController& controller, WorldController& world, ZoneController& zone, bool wasForced) override;
    LocalMission& ResumeLocalMission(
        MissionController& controller, ZoneController& zone, eng::Vector2 position) override;

    /// The delay of campaign attacks by the launch's difficulty.
    static constexpr int32_t kCampaignDelay[4] = { 5, 5, 3, 0 };

    class LocalRebelAttackMission : public LocalMission {
    public:
        LocalRebelAttackMission(
            MissionController& missions, RebelAttackMission& kind, ZoneController& start, bool wasForced);
        LocalRebelAttackMission(
            MissionController& missions, RebelAttackMission& kind, ZoneController& start, Resumed resumed);
        int32_t needed = 0;
        /// The link steps the attack counts: 1 when insurgents attack across water, else 0.
        int32_t mode = 0;

    protected:
        void SerializeKindCourse(korvun::engine::Context& context) override;
        void BuildResumedPhases() override { BuildPhases(0); }

    private:
        void BuildPhases(int32_t preparation);
        Outcome PickTarget(WorldController& world);
    };
};

/// A convoy token stands in the zone.
bool ConvoyStandsIn(const ZoneController& zone);
bool HasTunnel(const ZoneController& zone);
/// Link steps from one zone to another in the step mode (1 also across water); 255 when none reach.
int32_t StepsBetween(const ZoneController& from, const ZoneController& to, int32_t mode);
/// The targets an attack or a raid considers: fort-holding neighbours when the insurgents focus on forts,
/// else (or when there are none) every zone of the map.
std::vector<ZoneController*> TargetCandidates(const WorldController& world, const ZoneController& from);

} // namespace korvun::game
