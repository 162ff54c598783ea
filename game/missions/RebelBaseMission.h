#pragma once

#include "game/missions/LocalMission.h"
#include "game/missions/Mission.h"

namespace korvun::game {

/// Building an insurgent base ("build_rebel_base"): at most one at a time, where the insurgents reach and no
/// government force stands; the base token is placed in the mission's third turn.
class RebelBaseMission : public Mission {
public:
    RebelBaseMission(int32_t kind_index, std::string kind_ident);

    bool CanBegin(WorldController& world) override;
    float UrgeToBegin(WorldController& world, ZoneController& zone) override;
    std::vector<LocalMission*> CreateLocalMissions(
        MissionController& controller, WorldController& world, ZoneController& zone, bool wasForced) override;
    LocalMission& ResumeLocalMission(
        MissionController& controller, ZoneController& zone, eng::Vector2 position) override;
    static bool CanSpawnRebelBase(const WorldController& world, const ZoneController& zone);

    class LocalRebelBaseMission : public LocalMission {
    public:
        LocalRebelBaseMission(MissionController& missions, RebelBaseMission& kind, ZoneController& start);
        LocalRebelBaseMission(
            MissionController& missions, RebelBaseMission& kind, ZoneController& start, Resumed resumed);

    protected:
        void OnAbort(AbortReason) override { }
        void BuildResumedPhases() override { BuildPhases(); }

    private:
        void BuildPhases();
    };
};

} // namespace korvun::game
