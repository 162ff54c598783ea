/*
 * Steps an operation through its list of phases, one call to Simulate per turn, and keeps the
 * bookkeeping of the groups it has on the way. The phase builders append lambdas to sequences, and
 * Simulate runs the one at currentSequence, whose outcome decides whether the phase repeats, the
 * turn ends or the next phase follows at once. Move phases fill journeys, which later phases
 * count, Simulate follows from zone to zone, and the drop methods empty. Before a phase runs,
 * Halted may stop the operation. An abort leaves missionMustAbort set, after which no further
 * phase runs.
 */
#include "game/missions/LocalMission.h"

#include "game/missions/MissionController.h"
#include "game/missions/MissionRules.h"
#include "game/missions/MissionToken.h"

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace korvun::game {

using Outcome = Mission::Outcome;
using korvun::engine::Log;

// Both constructors take a number here, so a resumed mission gets a fresh id as well. The first id
// is "localmission-0".
int32_t LocalMission::LastDebugId = 0;

LocalMission::LocalMission(MissionController& missions, Mission& kind, ZoneController& start)
    : mission(kind)
    , controller(missions)
    , zone(&start)
    , debugid("localmission-" + std::to_string(LastDebugId++))
{
    // Set before the token is requested, because the director receives this object while it is
    // still being constructed. Derived members and phases do not exist yet at that point, and
    // virtual calls reach only the base versions.
    position = start.RandomPosition(8);
    controller.CreateMissionToken(start, *this);
}

LocalMission::LocalMission(MissionController& missions, Mission& kind, ZoneController& start, Resumed resumed)
    : mission(kind)
    , controller(missions)
    , zone(&start)
    , position(resumed.position)
    , debugid("localmission-" + std::to_string(LastDebugId++))
{
    controller.CreateMissionToken(start, *this);
}

LocalMission::~LocalMission()
{
    // The token refers back to this mission, so it must be told before the object goes. The
    // pointer is null when the token went first.
    if (token != nullptr) token->ForgetLocalMission(*this);
}

void LocalMission::AddPhase(std::string name, Action action)
{
    sequences.push_back({ std::move(name), std::move(action) });
}

bool LocalMission::Simulate(MissionController& missions, WorldSimulation& global, WorldController& world)
{
    // The first group leads: when it has entered another zone, the mission moves there before the
    // checks below, so that Halted judges the zone now being crossed.
    if (!journeys.empty()) {
        ZoneController* there = journeys.front()->location();
        if (there != nullptr && there != zone) {
            TransferTo(there);
            position = there->position();
        }
    }
    if (currentSequence >= static_cast<int32_t>(sequences.size())) {
        ++mission.num_finished;
        return false;
    }
    if (Halted(world)) return false;
    if (missionMustAbort) return true;
    // Again keeps the phase for the next turn, Next moves on but ends this turn, and NextAgain
    // runs the following phase in the same turn. An abort inside a phase stops this chain, even
    // after NextAgain.
    while (true) {
        const Outcome outcome = sequences[static_cast<size_t>(currentSequence)].action(missions, global, world);
        if (outcome == Outcome::Again) return true;
        ++currentSequence;
        if (currentSequence >= static_cast<int32_t>(sequences.size())) return false;
        if (outcome == Outcome::Next || missionMustAbort) return true;
    }
}

bool LocalMission::Halted(WorldController& world)
{
    ZoneSimulate& z = zone->local();
    const std::string where = mission_rules::ZoneName(*zone);
    // The chance grows with the security level: level 5 gives 0.03 * 5 = 0.15 per turn.
    if (mission.halt_on_security_chance && mission_rules::Chance(0.03f * z.security_level)) {
        Log::Info("Mission '{0}' with id '{1}' encountered a police security check in {2}. Mission aborted.",
            mission.ident, debugid, where);
        // Dropping into the current zone has to come before Abort, which would otherwise set
        // groups still holding persons down at their destinations.
        DropAllDots(*zone);
        MarkFailed();
        Abort(Mission::AbortReason::Unknown);
        mission_rules::News(world, mission_rules::NewsPriority::High, "Insurgents intercepted in {0}", *zone);
        return true;
    }
    // Soldiers do not count while fight_active_losing is set, but a fort or headquarters stops the
    // mission regardless.
    if (mission.halt_on_soldier
        && ((z.num_soldiers() >= 1 && !z.fight_active_losing) || z.num_forts > 0 || z.has_militairy_hq)) {
        Log::Info("Mission '{0}' with id '{1}' encountered a soldier/fort/hq in {2}. Mission aborted.", mission.ident,
            debugid, where);
        DropAllDots(*zone);
        MarkFailed();
        Abort(Mission::AbortReason::Soldier);
        return true;
    }
    // Covers the turn of the strike and the one after: a strike on turn 12 stops missions on turns
    // 12 and 13, not on 14.
    if (mission.halt_on_airstrike && mission_rules::GameTurn() - z.air_strike_last_turn <= 1) {
        Log::Info("Mission '{0}' encountered  airstrike in {1}. Mission aborted.", mission.ident, where);
        DropAllDots(*zone);
        MarkFailed();
        Abort(Mission::AbortReason::Airstrike);
        return true;
    }
    return false;
}

void LocalMission::MarkFailed()
{
    if (token != nullptr) token->SetSuccess(false);
    ++mission.num_failed;
}

void LocalMission::Abort(Mission::AbortReason reason)
{
    if (missionMustAbort) return;
    // Groups with persons left are dropped before OnAbort runs, so an override finds journeys
    // already empty in that case.
    if (NumPersons() > 0) {
        Log::Verbose("Calling Abort() for mission '{0}', when it still has journeys associated. Dots will keep on "
                     "going to their destination.",
            mission.ident);
        DropAllDots();
    }
    abortReason = reason;
    OnAbort(reason);
    missionMustAbort = true;
}

void LocalMission::TransferTo(ZoneController* newzone)
{
    if (newzone == nullptr) {
        Log::Error("Attempted to move LocalMission '{0}' in '{1}' towards null.", debugid, zone->ident());
        return;
    }
    if (newzone == zone) {
        Log::Warning(
            "Cannot move LocalMission '{0}' to the same zone '{1}' it's already there.", debugid, zone->ident());
        return;
    }
    // The zone pointer and the zones' mission lists must change together; the old list is searched
    // through zone, so zone is reassigned last.
    std::erase(zone->missions, this);
    newzone->missions.push_back(this);
    zone = newzone;
}

int32_t LocalMission::NumPersons() const
{
    int32_t persons = 0;
    for (const std::shared_ptr<Travellers>& journey : journeys)
        persons += journey->NumPersons();
    return persons;
}

int32_t LocalMission::NumPersonsSent() const
{
    int32_t persons = 0;
    for (const std::shared_ptr<Travellers>& journey : journeys)
        persons += journey->PersonsSent();
    return persons;
}

int32_t LocalMission::NumDots() const
{
    int32_t dots = 0;
    for (const std::shared_ptr<Travellers>& journey : journeys)
        dots += journey->NumDots();
    return dots;
}

void LocalMission::DropAllDots()
{
    for (const std::shared_ptr<Travellers>& journey : journeys)
        journey->Release();
    journeys.clear();
}

void LocalMission::DropAllDots(ZoneController& into)
{
    for (const std::shared_ptr<Travellers>& journey : journeys)
        journey->Release(into);
    journeys.clear();
}

void LocalMission::DropAllDotsWhereTheyAre()
{
    for (const std::shared_ptr<Travellers>& journey : journeys)
        journey->ReleaseWhereTheyAre();
    journeys.clear();
}

void LocalMission::KillAllDots()
{
    Log::Debug("burn all dots in {0} journeys", journeys.size());
    for (const std::shared_ptr<Travellers>& journey : journeys)
        journey->KillAll();
    journeys.clear();
}

void LocalMission::ReleaseButDontDrop()
{
    // The groups stay in journeys, unlike in the drop methods, so UnRelease can take them back.
    for (const std::shared_ptr<Travellers>& journey : journeys)
        journey->ReleaseButDontDrop();
}

void LocalMission::UnRelease()
{
    for (size_t i = 0; i < journeys.size(); ++i) {
        if (journeys[i] == nullptr) {
            Log::Warning("Jouney at index {0} is null and cannot UnRelease", i);
            continue;
        }
        journeys[i]->Unrelease();
    }
}

ZoneController* LocalMission::ComputeNextZone() const
{
    if (journeys.empty()) return nullptr;
    const std::vector<ZoneController*> along = journeys.front()->ZonesAlong();
    const auto here = std::find(along.begin(), along.end(), zone);
    // For a way A, B, C the answer is C from B, and null from C or from a zone off the way.
    if (here == along.end() || here + 1 == along.end()) return nullptr;
    return *(here + 1);
}

std::string LocalMission::phase() const
{
    if (sequences.empty()) {
        Log::Warning("Mission '{0}' has no sequences left. Can't determine phase.", mission.ident);
        return "unknown";
    }
    if (currentSequence >= static_cast<int32_t>(sequences.size())) return "finished-stopping";
    return sequences[static_cast<size_t>(currentSequence)].name;
}

void LocalMission::Update()
{
    // Leaving early without groups also keeps the division below from dividing by zero.
    if (!useDynamicPosition || journeys.empty()) return;
    eng::Vector2 sum {};
    for (const std::shared_ptr<Travellers>& journey : journeys) {
        const eng::Vector2 at = journey->ComputePosition();
        sum.x += at.x;
        sum.y += at.y;
    }
    // Each group weighs the same whatever its size: groups at (0, 0) and (10, 4) put the mission
    // at (5, 2).
    const float n = static_cast<float>(journeys.size());
    position = { sum.x / n, sum.y / n };
}

void LocalMission::Prepare(int32_t turns)
{
    // The count lives in a member rather than in the lambda, so a saved game can restore the turns
    // left. Prepare(2) answers Again twice, then Next on the third step, and the following phase
    // starts a turn later.
    prep_time = turns;
    AddPhase("prepare", [this](MissionController&, WorldSimulation&, WorldController&) {
        const int32_t before = prep_time--;
        return before >= 1 ? Outcome::Again : Outcome::Next;
    });
}

void LocalMission::AwaitArrival()
{
    AddPhase("awaiting-arrival", [this](MissionController&, WorldSimulation&, WorldController&) {
        // Also passes when there are no groups at all, as after a move by tunnel.
        return NumDots() == 0 ? Outcome::Next : Outcome::Again;
    });
}

void LocalMission::MinPersons(int32_t persons_required)
{
    AddPhase("min-persons", [this, persons_required](MissionController&, WorldSimulation&, WorldController&) {
        if (NumPersons() < persons_required) {
            // Emptying journeys first means Abort finds nobody left to drop. The NextAgain below
            // does not start another phase, since Simulate sees the abort.
            DropAllDots();
            Abort(Mission::AbortReason::Unknown);
        }
        return Outcome::NextAgain;
    });
}

bool LocalMission::TunnelBetween(const ZoneController& from, const ZoneController& to) const
{
    return from.HasGenericBuilding(WorldSimulation::kTunnelBuilding)
        && to.HasGenericBuilding(WorldSimulation::kTunnelBuilding);
}

void LocalMission::MoveToDestination(
    std::function<int32_t(ZoneController*)> amount, DotSystem::Intent intent, bool consider_hexes_outside_zone)
{
    AddPhase("MoveToDestination",
        [this, amount = std::move(amount), intent, consider_hexes_outside_zone](
            MissionController& missions, WorldSimulation&, WorldController& world) {
            // The callback runs before the null check, so it must cope with a null destination.
            // Its number is taken when the phase runs and then capped at the insurgents present:
            // 12 asked of 7 sends 7.
            int32_t persons = amount(destination);
            if (persons <= 0 || destination == nullptr) return Outcome::NextAgain;
            persons = std::min<int32_t>(persons, zone->local().rebel_rebel);
            DotSystem* dots = world.dotsystem;
            if (dots != nullptr && TunnelBetween(*zone, *destination)) {
                // A tunnel move creates no journey, so the mission itself stays in its zone.
                ShiftInsurgents(*dots, zone->index, destination->index, persons);
            } else {
                journeys.push_back(
                    missions.StartTravel(*zone, *destination, persons, intent, consider_hexes_outside_zone));
            }
            return Outcome::NextAgain;
        });
}

void LocalMission::MoveToDestination(int32_t num_persons, DotSystem::Intent intent, bool consider_hexes_outside_zone)
{
    DotSystem* dots = controller.world.dotsystem;
    // Checked while the phases are being built, so destination must be set beforehand for the
    // tunnel to be used here. Otherwise a phase is added, which looks for a tunnel again when it
    // runs.
    if (destination != nullptr && dots != nullptr && TunnelBetween(*zone, *destination)) {
        ShiftInsurgents(*dots, zone->index, destination->index, num_persons);
        return;
    }
    MoveToDestination([num_persons](ZoneController*) { return num_persons; }, intent, consider_hexes_outside_zone);
}

void LocalMission::MoveToDestination(float min, float max, DotSystem::Intent intent)
{
    MoveToDestination(
        [this, min, max](ZoneController*) {
            // Drawn when the phase runs, against the insurgents present then. A share of 0.25 of
            // 10 gives 2.5, rounded up to 3, so any positive share of a non-empty zone sends at
            // least one.
            const float share = korvun::engine::Rand::Default().RandomFloat(min, max);
            return static_cast<int32_t>(std::ceil(share * static_cast<float>(zone->local().rebel_rebel.get())));
        },
        intent, false);
}

void LocalMission::MissionCompleted()
{
    AddPhase("completed", [this](MissionController&, WorldSimulation&, WorldController&) {
        // Only lets go of the groups, without releasing or killing them as the drop methods do.
        journeys.clear();
        return Outcome::Next;
    });
}

} // namespace korvun::game
