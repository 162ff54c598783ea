#pragma once

#include "game/missions/LocalMission.h"
#include "game/missions/Mission.h"

namespace korvun::game {

/// A small relocation ("tactical_movement"): part of a crowded zone's insurgents moves into a quiet neighbour
/// linked by land, or towards forts when the insurgents focus on them.
class TacticalMovementMission : public Mission {
public:
    TacticalMovementMission(int32_t kind_index, std::string kind_ident);

    bool CanBegin(WorldController& world) override;
    float UrgeToBegin(WorldController& world, ZoneController& zone) override;
    std::vector<LocalMission*> CreateLocalMissions(
        MissionController& controller, WorldController& world, ZoneController& zone, bool wasForced) override;
    LocalMission& ResumeLocalMission(
        MissionController& controller, ZoneController& zone, eng::Vector2 position) override;

    class LocalTacticalMovementMission : public LocalMission {
    public:
        LocalTacticalMovementMission(MissionController& missions, TacticalMovementMission& kind, ZoneController& start);
        LocalTacticalMovementMission(
            MissionController& missions, TacticalMovementMission& kind, ZoneController& start, Resumed resumed);

    protected:
        void BuildResumedPhases() override { BuildPhases(); }

    private:
        void BuildPhases();
        Outcome PickDestination(WorldController& world);
    };
};

} // namespace korvun::game
