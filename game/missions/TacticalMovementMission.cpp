/*
 * Decides when part of a zone's insurgents shifts to a neighbouring zone, and carries out the
 * move. The kind answers with a random gate and with an urge of 0 or 1 for a zone, then starts one
 * local mission there. That mission is a fixed list of phases: the first stores the destination,
 * and the later ones walk there, wait for the arrival and complete, so they depend on it.
 */
#include "game/missions/TacticalMovementMission.h"

#include "game/missions/MissionController.h"
#include "game/missions/MissionRules.h"

#include "game/world/Neighbour.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"

#include <cmath>
#include <vector>

namespace korvun::game {

using namespace mission_rules;
using korvun::engine::Log;

TacticalMovementMission::TacticalMovementMission(int32_t kind_index, std::string kind_ident)
    : Mission(kind_index, std::move(kind_ident), "movement")
{
    max_active = 1000;
}

bool TacticalMovementMission::CanBegin(WorldController&)
{
    // The draw is negated, so 0.9 is the chance of refusal and about one attempt in ten passes.
    return !Chance(0.9f);
}

float TacticalMovementMission::UrgeToBegin(WorldController& world, ZoneController& zone)
{
    const ZoneSimulate& z = zone.local();
    if (z.recent_flee_count > 0 || z.rebel_rebel <= 2) return 0.0f;
    if (z.victory_in_progress || z.airstrike_victory_in_progress) return 0.0f;
    if (z.num_soldiers() > 0 && !world.simulation->rebel_raid) return 0.0f;
    int32_t free = 0;
    for (const Neighbour& link : zone.neighbours) {
        const ZoneController* next = link.Zone();
        if (next == nullptr || link.weight() <= 0.0f) continue;
        if (next->simulation->num_soldiers() == 0 && !next->simulation->has_fort()) ++free;
    }
    // Crowding is measured against the free neighbours: a quarter of the insurgents, rounded up.
    // With 9 of them needed is 3, so two free neighbours pass and three do not.
    const float needed = std::ceil(0.25f * static_cast<float>(z.rebel_rebel.get()));
    return static_cast<float>(free) < needed && Chance(z.hostile_support_perc) ? 1.0f : 0.0f;
}

std::vector<LocalMission*> TacticalMovementMission::CreateLocalMissions(
    MissionController& controller, WorldController&, ZoneController& zone, bool)
{
    return { &controller.Start<LocalTacticalMovementMission>(*this, zone) };
}

LocalMission& TacticalMovementMission::ResumeLocalMission(
    MissionController& controller, ZoneController& zone, eng::Vector2 position)
{
    return controller.Start<LocalTacticalMovementMission>(*this, zone, LocalMission::Resumed { position });
}

TacticalMovementMission::LocalTacticalMovementMission::LocalTacticalMovementMission(
    MissionController& missions, TacticalMovementMission& kind, ZoneController& start)
    : LocalMission(missions, kind, start)
{
    BuildPhases();
}

// Leaves the phases to BuildResumedPhases, which calls the same BuildPhases as the constructor
// above.
TacticalMovementMission::LocalTacticalMovementMission::LocalTacticalMovementMission(
    MissionController& missions, TacticalMovementMission& kind, ZoneController& start, Resumed resumed)
    : LocalMission(missions, kind, start, resumed)
{
}

void TacticalMovementMission::LocalTacticalMovementMission::BuildPhases()
{
    AddPhase("PickDestination",
        [this](MissionController&, WorldSimulation&, WorldController& w) { return PickDestination(w); });
    MoveToDestination(0.4f, 0.5f, DotSystem::Intent::Advance);
    AwaitArrival();
    MissionCompleted();
}

Mission::Outcome TacticalMovementMission::LocalTacticalMovementMission::PickDestination(WorldController& world)
{
    const bool fortFocus = world.simulation->rebel_forts_attack_focus;
    bool fortsOnly = false;
    // Every option weighs the same, so the ranked choice is the first one met.
    std::vector<ZoneController*> options;
    for (const Neighbour& link : zone->neighbours) {
        ZoneController* next = link.Zone();
        if (next == nullptr || link.weight() <= 0.0f) continue;
        const ZoneSimulate& n = next->local();
        const bool quiet = n.num_soldiers() == 0 && !n.victory_in_progress && !n.airstrike_victory_in_progress;
        // The first fort met under the focus throws away the options gathered so far, and from
        // then on only quiet forts count. The switch does not ask whether that fort is quiet: a
        // quiet plain zone, then a fort with soldiers, then another plain zone leave the list
        // empty.
        if (fortFocus && n.has_fort() && !fortsOnly) {
            options.clear();
            fortsOnly = true;
        }
        const bool option = fortsOnly ? n.has_fort() && quiet : !n.has_fort() && quiet;
        if (option) {
            options.push_back(next);
            Log::Debug("option = {0}", next->ident());
        } else {
            Log::Debug("not = {0}", next->ident());
        }
    }
    // An urge of 1 does not promise an option: UrgeToBegin also passes with no free neighbour, and
    // it does not look at victories in progress next door.
    if (options.empty()) {
        DropAllDots();
        Abort(AbortReason::FailedToStart);
        return Outcome::Next;
    }
    destination = options.front();
    Log::Debug("Picked for tactical retreat = {0}", destination->ident());
    return Outcome::Next;
}

} // namespace korvun::game
