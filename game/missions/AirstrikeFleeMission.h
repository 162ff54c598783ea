#pragma once

#include "game/missions/FleeMission.h"
#include "game/missions/LocalMission.h"
#include "game/missions/Mission.h"

namespace korvun::game {

/// Flight right after an air strike ("airstrike_flee"): in the turn after the strike a few of the zone's
/// insurgents run to the best-scored neighbour, and die where they stand when no safe place is left.
class AirstrikeFleeMission : public Mission {
public:
    AirstrikeFleeMission(int32_t kind_index, std::string kind_ident);

    bool CanBegin(WorldController&) override { return true; }
    float UrgeToBegin(WorldController& world, ZoneController& zone) override;
    std::vector<LocalMission*> CreateLocalMissions(
        MissionController& controller, WorldController& world, ZoneController& zone, bool wasForced) override;
    LocalMission& ResumeLocalMission(
        MissionController& controller, ZoneController& zone, eng::Vector2 position) override;

    class LocalAirstrikeFleeMission : public FleeMission::LocalFlight {
    public:
        LocalAirstrikeFleeMission(MissionController& missions, AirstrikeFleeMission& kind, ZoneController& start,
            const FleeMission::FleeData& data, int32_t num_rebels);
        LocalAirstrikeFleeMission(
            MissionController& missions, AirstrikeFleeMission& kind, ZoneController& start, Resumed resumed);
        bool Simulate(MissionController& missions, WorldSimulation& global, WorldController& world) override;

        ZoneController* origin;
        int32_t rebel_count = 0;
        int32_t num_dots = 0;
        FleeMission::FleeData fleedata;

    protected:
        void SerializeKindCourse(korvun::engine::Context& context) override;
        void BuildResumedPhases() override;

    private:
        /// The phases after the insurgents set out.
        void BuildLaterPhases();
        Outcome TakeCount(WorldController& world);
    };
};

} // namespace korvun::game
