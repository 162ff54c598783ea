#pragma once

#include "game/missions/LocalMission.h"
#include "game/missions/Mission.h"

namespace korvun::game {

/// An insurgent raid ("rebel_raid"): one or two insurgents strike a nearby, thinly held zone with oil, gold,
/// a dignitary or a convoy route, and give up when a convoy or soldiers stand in their way.
class RebelRaidMission : public Mission {
public:
    RebelRaidMission(int32_t kind_index, std::string kind_ident);

    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;
    bool CanBegin(WorldController& world) override;
    float UrgeToBegin(WorldController& world, ZoneController& zone) override;
    std::vector<LocalMission*> CreateLocalMissions(
        MissionController& controller, WorldController& world, ZoneController& zone, bool wasForced) override;
    LocalMission& ResumeLocalMission(
        MissionController& controller, ZoneController& zone, eng::Vector2 position) override;

    class LocalRebelRaidMission : public LocalMission {
    public:
        LocalRebelRaidMission(MissionController& missions, RebelRaidMission& kind, ZoneController& start);
        LocalRebelRaidMission(
            MissionController& missions, RebelRaidMission& kind, ZoneController& start, Resumed resumed);
        bool Simulate(MissionController& missions, WorldSimulation& global, WorldController& world) override;
        int32_t needed = 0;

    protected:
        void SerializeKindCourse(korvun::engine::Context& context) override;
        void BuildResumedPhases() override { BuildPhases(); }

    private:
        void BuildPhases();
        Outcome PickTarget(WorldController& world);
        /// A convoy or soldiers stand in the raiders' way.
        bool ConvoyInTheWay() const;
    };
};

} // namespace korvun::game
