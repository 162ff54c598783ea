/*
 * Sets up an operation that has one local mission per start and whose phases are a preparation
 * followed by completion. Fresh starts and loaded games differ in when those phases are built.
 */
#include "game/missions/LongDistanceAttack.h"

#include "game/missions/MissionController.h"

namespace korvun::game {

LongDistanceAttack::LongDistanceAttack(int32_t kind_index, std::string kind_ident)
    : Mission(kind_index, std::move(kind_ident), "movement")
{
    // InitialiseMission does not look at these limits, so they do not hold back a forced start.
    max_active = 10000000;
    delay_between_starting = 12;
}

std::vector<LocalMission*> LongDistanceAttack::CreateLocalMissions(
    MissionController& controller, WorldController&, ZoneController& zone, bool)
{
    return { &controller.Start<LocalLongDistanceAttack>(*this, zone) };
}

LocalMission& LongDistanceAttack::ResumeLocalMission(
    MissionController& controller, ZoneController& zone, eng::Vector2 position)
{
    return controller.Start<LocalLongDistanceAttack>(*this, zone, LocalMission::Resumed { position });
}

LongDistanceAttack::LocalLongDistanceAttack::LocalLongDistanceAttack(
    MissionController& missions, LongDistanceAttack& kind, ZoneController& start)
    : LocalMission(missions, kind, start)
{
    BuildPhases();
}

// Leaves the phases out: LocalMission::SerializeCourse builds them through BuildResumedPhases and
// checks them against the saved names.
LongDistanceAttack::LocalLongDistanceAttack::LocalLongDistanceAttack(
    MissionController& missions, LongDistanceAttack& kind, ZoneController& start, Resumed resumed)
    : LocalMission(missions, kind, start, resumed)
{
}

void LongDistanceAttack::LocalLongDistanceAttack::BuildPhases()
{
    Prepare(8);
    MissionCompleted();
}

} // namespace korvun::game
