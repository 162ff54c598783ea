/*
 * Sends part of a zone's insurgents running in the turn after an air strike. UrgeToBegin picks the
 * moment, CreateLocalMissions draws the size of the group and one destination, and the local
 * mission then sets out, counts its travellers and waits for arrival. Targets, safety checks and
 * the saved flight data are shared with FleeMission. While everyone is still on the road, Simulate
 * watches the destination and redirects the group or ends the flight.
 */
#include "game/missions/AirstrikeFleeMission.h"

#include "game/missions/MissionController.h"
#include "game/missions/MissionRules.h"

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/Context.h"

#include <algorithm>

namespace korvun::game {

using namespace mission_rules;
using korvun::engine::Log;

AirstrikeFleeMission::AirstrikeFleeMission(int32_t kind_index, std::string kind_ident)
    : Mission(kind_index, std::move(kind_ident), "airstrike_flee")
{
    // The same settings as FleeMission: a high ceiling on running missions, with the soldier,
    // security and air strike halts switched off.
    max_active = 1000;
    halt_on_soldier = halt_on_security_chance = halt_on_airstrike = false;
}

float AirstrikeFleeMission::UrgeToBegin(WorldController& world, ZoneController& zone)
{
    const ZoneSimulate& z = zone.local();
    const bool allowed = world.simulation->max_rebels_flee_airstrike > 0.0f;
    // The urge lasts exactly one turn: after a strike in turn 12 it is 10000 in turn 13 and zero
    // in every other turn. At least two insurgents are needed, so one can stay behind.
    return allowed && z.rebel_rebel > 1 && z.air_strike_last_turn + 1 == GameTurn() ? 10000.0f : 0.0f;
}

std::vector<LocalMission*> AirstrikeFleeMission::CreateLocalMissions(
    MissionController& controller, WorldController& world, ZoneController& zone, bool)
{
    const int32_t residents = zone.local().rebel_rebel;
    if (residents <= 0) return {};
    korvun::engine::SortedPicker<FleeMission::FleeData> picker = FleeMission::CreateTargetPicker(world, zone);
    if (picker.Count() == 0) return {};
    // The group is at most half the residents and at most one above the configured maximum. With a
    // maximum of 3 and 10 residents, m is min(4, 5) = 4; with 3 residents it is 1. A single
    // resident gives 0, which the next line turns into a group of one.
    const int32_t m = static_cast<int32_t>(
        std::min(world.simulation->max_rebels_flee_airstrike + 1.0f, static_cast<float>(residents / 2)));
    const int32_t count = m <= 1 ? 1 : korvun::engine::Rand1::Int(1, m);
    Log::Debug("Airstrike caused {0} rebels to run to {1} zone(s)", count, 1);
    return { &controller.Start<LocalAirstrikeFleeMission>(*this, zone, picker.Pick(), count) };
}

LocalMission& AirstrikeFleeMission::ResumeLocalMission(
    MissionController& controller, ZoneController& zone, eng::Vector2 position)
{
    return controller.Start<LocalAirstrikeFleeMission>(*this, zone, LocalMission::Resumed { position });
}

AirstrikeFleeMission::LocalAirstrikeFleeMission::LocalAirstrikeFleeMission(MissionController& missions,
    AirstrikeFleeMission& kind, ZoneController& start, const FleeMission::FleeData& data, int32_t num_rebels)
    : LocalFlight(missions, kind, start)
    , origin(&start)
    , fleedata(data)
{
    WorldController& world = missions.world;
    // Must be set before the news lines, which name it, and before SetOut, which sends the group
    // there.
    destination = data.destination;
    Trigger(world, "taliban_airstrike_flee_warn", &start);
    if (Chance(0.5f))
        News(world, NewsPriority::Medium, "Local rebels flee to {0}", *destination);
    else
        News(world, NewsPriority::Medium, "Insurgents take refuge in {0}", *destination);
    SetOut(num_rebels, world.simulation->rebels_flee_across_water);
    BuildLaterPhases();
}

// Sends nobody and posts no news. The phases are added by BuildResumedPhases, which relies on the
// values read in SerializeKindCourse.
AirstrikeFleeMission::LocalAirstrikeFleeMission::LocalAirstrikeFleeMission(
    MissionController& missions, AirstrikeFleeMission& kind, ZoneController& start, Resumed resumed)
    : LocalFlight(missions, kind, start, resumed)
    , origin(&start)
{
}

void AirstrikeFleeMission::LocalAirstrikeFleeMission::BuildLaterPhases()
{
    // TakeCount has to follow the departure phase and precede the wait, since Simulate does
    // nothing of its own until num_dots is filled. Unlike an ordinary flight there is no Success
    // phase, so ExecuteFinishLogic is not run on arrival.
    AddPhase("TakeCount", [this](MissionController&, WorldSimulation&, WorldController& w) { return TakeCount(w); });
    AwaitArrival();
    MissionCompleted();
}

void AirstrikeFleeMission::LocalAirstrikeFleeMission::BuildResumedPhases()
{
    SetOutAgain();
    BuildLaterPhases();
}

void AirstrikeFleeMission::LocalAirstrikeFleeMission::SerializeKindCourse(korvun::engine::Context& context)
{
    WorldController& world = controller.world;
    // The zone is stored by its ident. The string starts with the current origin and is looked up
    // again after the call, so the same code serves both writing and reading; the order of the
    // fields is the save format.
    std::string from = origin->ident();
    context.Serialize(from);
    origin = mission_rules::SavedZone(world, from, "a flight's origin");
    context.Serialize(rebel_count).Serialize(num_dots);
    FleeMission::SerializeFleeData(context, world, fleedata);
    SerializeSetOut(context);
}

Mission::Outcome AirstrikeFleeMission::LocalAirstrikeFleeMission::TakeCount(WorldController& world)
{
    const WorldSimulation& g = *world.simulation;
    ZoneSimulate& z = origin->local();
    // They left in this same step, so everyone who set out is counted.
    rebel_count = NumPersonsSent();
    num_dots = NumDots();
    // Taken before the counter is set to 20 below. A further group leaving while the counter is
    // still running therefore escapes the losses at the start.
    const bool recent = z.recent_flee_count >= 1;
    if ((z.has_militairy_hq || z.has_fort()) && !recent) z.r2rr -= g.fort_policing_1 ? 2.0f : 1.0f;
    if (!recent) {
        const int32_t supporting = z.num_support();
        // The chance grows with local support. With internal_gov_travel 0.5,
        // chance_of_flee_failure 0.1, two supporters and a fort next door it is 0.5 * 0.1 * (2 + 1
        // + 1) = 0.2.
        const float p = z.internal_gov_travel * g.chance_of_flee_failure
            * static_cast<float>(supporting + (z.neighbour_has_fort ? 1 : 0) + 1);
        if (Chance(p)) z.r2rr -= static_cast<float>(korvun::engine::Rand1::Int(0, supporting) + 1);
    }
    z.recent_flee_count = 20;
    z.total_flee_count += 1;
    return Outcome::NextAgain;
}

bool AirstrikeFleeMission::LocalAirstrikeFleeMission::Simulate(
    MissionController& missions, WorldSimulation& global, WorldController& world)
{
    // A positive num_dots means TakeCount has run, and an equal NumDots means no one has arrived
    // or been lost. Once the group is no longer whole, the destination is not questioned again.
    if (!missionMustAbort && num_dots > 0 && NumDots() == num_dots
        && FleeMission::LocalFleeMission::IsNotSafeForRebelFlee(*destination, global, world, fleedata)) {
        // The search starts from the mission's zone and picks the best-scored target afresh.
        if (const std::optional<FleeMission::FleeData> next
            = FleeMission::ReconsiderDestination(world, *zone, fleedata)) {
            Log::Info("Destination '{0}' has danger. Now moving to {1} instead.", destination->ident(),
                next->destination->ident());
            if (journeys.empty()) Log::Error("General failure - there's no journeys in AirstrikeFleeMission.");
            for (const std::shared_ptr<Travellers>& journey : journeys)
                journey->MoveTo(*zone, *next->destination);
            // Data and destination change together, because the next safety check reads the flags
            // in fleedata for the new zone.
            fleedata = *next;
            destination = next->destination;
        } else {
            Log::Info("Rebels can't flee from airstrike to safety. Killing all rebels now.");
            DropAllDotsWhereTheyAre();
            Abort(AbortReason::ManuallyDestroyed);
        }
    }
    // The common step runs in every case, after a redirect or an abort as well.
    return LocalMission::Simulate(missions, global, world);
}

} // namespace korvun::game
