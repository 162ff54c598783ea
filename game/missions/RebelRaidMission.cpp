/*
 * Sends insurgents from a zone they are in against a nearby one, drawn by expected convoys, VIPs,
 * oil derricks and gold mines. UrgeToBegin only answers 1 or 0, so the weighing happens in
 * PickTarget, which fills `destination` for the movement phase. Simulate asks ConvoyInTheWay
 * before the base class's step and can end the raid there. `needed` is saved, so a resumed raid
 * keeps its earlier draw.
 */
#include "game/missions/RebelRaidMission.h"

#include "game/missions/MissionController.h"
#include "game/missions/MissionRules.h"
#include "game/missions/RebelAttackMission.h"

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Rand.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/data/Context.h"

#include <algorithm>

namespace korvun::game {

using namespace mission_rules;

RebelRaidMission::RebelRaidMission(int32_t kind_index, std::string kind_ident)
    : Mission(kind_index, std::move(kind_ident), "attack")
{
    max_active = 4;
    delay_between_starting = 2;
}

void RebelRaidMission::Setup(WorldSimulation& global, WorldController&, LoadPhase phase)
{
    // Adds to the 2 set in the constructor, so a modifier of 1 gives 3. Unlike the attack's Setup
    // this does not start afresh: a second run on the same object would add the modifier again.
    if (phase == LoadPhase::SpawningPrimary) delay_between_starting += global.raid_cooldown_mod;
}

bool RebelRaidMission::CanBegin(WorldController& world)
{
    return world.simulation->rebel_raid;
}

float RebelRaidMission::UrgeToBegin(WorldController&, ZoneController& zone)
{
    const ZoneSimulate& z = zone.local();
    // A raid may start from a zone the insurgents do not control, as long as some are there and
    // the government does not hold it.
    if (z.rebel_rebel <= 0 || z.recent_flee_count > 0 || z.zone_gov_control || z.has_vip) return 0.0f;
    if (zone.HasGenericBuilding(WorldSimulation::kOilDerrickBuilding)
        || zone.HasGenericBuilding(WorldSimulation::kGoldMineBuilding))
        return 0.0f;
    if (z.convoy_route_expected_count > 0.1f || ConvoyStandsIn(zone)) return 0.0f;
    if (z.num_soldiers() > 0 && z.fight_progress > 0.1f) return 0.0f;
    if (z.victory_in_progress || z.airstrike_victory_in_progress) return 0.0f;
    if (z.has_surveillance && z.total_rebels() < 5) return 0.0f;
    return 1.0f;
}

std::vector<LocalMission*> RebelRaidMission::CreateLocalMissions(
    MissionController& controller, WorldController&, ZoneController& zone, bool)
{
    return { &controller.Start<LocalRebelRaidMission>(*this, zone) };
}

LocalMission& RebelRaidMission::ResumeLocalMission(
    MissionController& controller, ZoneController& zone, eng::Vector2 position)
{
    return controller.Start<LocalRebelRaidMission>(*this, zone, LocalMission::Resumed { position });
}

RebelRaidMission::LocalRebelRaidMission::LocalRebelRaidMission(
    MissionController& missions, RebelRaidMission& kind, ZoneController& start)
    : LocalMission(missions, kind, start)
{
    const ZoneSimulate& z = start.local();
    needed = korvun::engine::Rand1::Int(1, 2);
    // Outside insurgent control the raid may take all but one of the zone's insurgents: 5 send 4,
    // and 1 sends none. An attack priority of 0.25 already makes this certain, as 4 * 0.25 = 1.
    if (!z.zone_rebel_control && Chance(4.0f * z.attack_priority)) needed = std::max(0, z.rebel_rebel.get() - 1);
    BuildPhases();
}

RebelRaidMission::LocalRebelRaidMission::LocalRebelRaidMission(
    MissionController& missions, RebelRaidMission& kind, ZoneController& start, Resumed resumed)
    : LocalMission(missions, kind, start, resumed)
{
}

void RebelRaidMission::LocalRebelRaidMission::SerializeKindCourse(korvun::engine::Context& context)
{
    context.Serialize(needed);
}

void RebelRaidMission::LocalRebelRaidMission::BuildPhases()
{
    Prepare(1);
    AddPhase("PickTarget", [this](MissionController&, WorldSimulation&, WorldController& w) { return PickTarget(w); });
    // The false here matches step mode 0 in PickTarget: raids neither count steps nor move across
    // water.
    MoveToDestination([this](ZoneController*) { return needed; }, DotSystem::Intent::Advance, false);
    AwaitArrival();
    MissionCompleted();
}

Mission::Outcome RebelRaidMission::LocalRebelRaidMission::PickTarget(WorldController& world)
{
    const WorldSimulation& g = *world.simulation;
    const ZoneSimulate& here = zone->local();
    const bool convoyHere = ConvoyStandsIn(*zone);
    korvun::engine::RandomPicker<ZoneController*> picker;
    for (ZoneController* candidate : TargetCandidates(world, *zone)) {
        const ZoneSimulate& c = candidate->local();
        // A zone the insurgents already control is worth a raid only if a convoy is expected
        // there.
        if (c.zone_rebel_control && c.convoy_route_expected_count <= 0.0f) continue;
        // Fewer than three insurgents do not leave a zone that expects at least as much convoy
        // traffic as the candidate.
        if (here.convoy_route_expected_count > 0.0f && here.convoy_route_expected_count >= c.convoy_route_expected_count
            && here.rebel_rebel < 3)
            continue;
        if (c.rebel_rebel > 1) continue;
        if (OnAzureDam(world) && !g.disable_map_features && c.convoy_route_expected_count <= 0.1f && !convoyHere)
            continue;
        if (candidate == zone) continue;
        int32_t steps = StepsBetween(*candidate, *zone, 0);
        if (steps > g.rebel_raid_max_steps) continue;
        // Comes after the step limit, so the shortcut can only raise the weight of a zone within
        // range and never admits a distant one.
        if (here.zone_rebel_control && Chance(0.1f)) steps = 1;
        float value = c.convoy_route_expected_count;
        if (candidate->HasGenericBuilding(WorldSimulation::kOilDerrickBuilding)) value += 1.0f;
        if (candidate->HasGenericBuilding(WorldSimulation::kGoldMineBuilding)) value += 1.0f;
        if (c.has_vip) value += 1.0f;
        if (convoyHere) value += 0.8f;
        if (c.num_support() == 0) value *= 2.0f;
        // Soldiers and distance lower the value. An expected count of 0.5 and a derrick make 1.5,
        // doubled to 3 without support; one soldier and two steps divide by 3 + 4, giving about
        // 0.43.
        const float weight = value / (3.0f * static_cast<float>(c.num_soldiers()) + 2.0f * static_cast<float>(steps));
        // Only positive weights are added, so an empty picker means there is no target.
        if (weight > 0.0f) picker.Add(candidate, weight);
    }
    if (picker.Count() == 0) {
        DropAllDots();
        Abort(AbortReason::FailedToStart);
        return Outcome::Next;
    }
    destination = picker.Pick();
    if (Chance(0.5f))
        News(world, NewsPriority::High, "Raid launched in {0}", *zone);
    else
        News(world, NewsPriority::High, "Raid targeting {0}", *destination);
    return Outcome::Next;
}

// Tells whether the raid should end where it is. A convoy token in its own zone settles that at
// once; otherwise more than one insurgent here, or no next zone, means no. The remaining cases
// compare the convoys expected here with those ahead and at the destination.
bool RebelRaidMission::LocalRebelRaidMission::ConvoyInTheWay() const
{
    if (ConvoyStandsIn(*zone)) return true;
    const ZoneSimulate& here = zone->local();
    ZoneController* next = ComputeNextZone();
    if (here.rebel_rebel > 1 || next == nullptr) return false;
    const ZoneSimulate& ahead = next->local();
    const float route = here.convoy_route_expected_count;
    if (route > 0.1f && ahead.num_soldiers() > 0 && ahead.convoy_route_expected_count > 0.1f) return true;
    if (route > 0.1f && here.rebel_rebel <= 0) return true;
    if (ConvoyStandsIn(*next) && route > ahead.convoy_route_expected_count) return true;
    if (destination != nullptr && route > destination->local().convoy_route_expected_count
        && !ConvoyStandsIn(*destination))
        return true;
    // The last case stops a raid about to walk into soldiers with no convoy to gain: two soldiers
    // ahead and an expected count of 0 give true.
    return ahead.convoy_route_expected_count <= 0.1f && ahead.num_soldiers() > 0;
}

bool RebelRaidMission::LocalRebelRaidMission::Simulate(
    MissionController& missions, WorldSimulation& global, WorldController& world)
{
    // The first test keeps a mission that is already aborting from being aborted again.
    if (!missionMustAbort && ConvoyInTheWay()) {
        DropAllDots(*zone);
        Abort(AbortReason::ManuallyDestroyed);
    }
    // The base class's step runs in either case, also right after an abort.
    return LocalMission::Simulate(missions, global, world);
}

} // namespace korvun::game
