/*
 * Decides when insurgents attack, from which zone and against which target. Setup sets the pause
 * between attacks, CanBegin draws the chance, UrgeToBegin rates a start zone, and the local
 * mission then prepares, picks a target, moves, awaits arrival and completes. PickTarget fills
 * `destination` for the movement that follows, while `needed` and `mode` are serialized so that a
 * resumed attack keeps its earlier draw. The zone helpers here also serve the raids.
 */
#include "game/missions/RebelAttackMission.h"

#include "game/missions/MissionController.h"
#include "game/missions/MissionRules.h"

#include "game/app/shell/LaunchData.h"
#include "game/tokens/Convoy.h"
#include "game/world/GameDifficulty.h"
#include "game/world/Neighbour.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"
#include "game/world/ZoneSteps.h"

#include "foundation/core/Rand.h"
#include "foundation/core/SortedPicker.h"
#include "foundation/data/Context.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using namespace mission_rules;

bool ConvoyStandsIn(const ZoneController& zone)
{
    return std::any_of(zone.tokens.begin(), zone.tokens.end(),
        [](const Token* token) { return dynamic_cast<const Convoy*>(token) != nullptr; });
}

RebelAttackMission::RebelAttackMission(int32_t kind_index, std::string kind_ident, const WorldController& world)
    : Mission(kind_index, std::move(kind_ident), "attack")
{
    max_active = 10000000;
    halt_on_soldier = !Scenario(world, OfficialScenario::InsurgentTank);
}

void RebelAttackMission::Setup(WorldSimulation& global, WorldController& world, LoadPhase phase)
{
    // The delay is worked out in this phase alone; a call in another phase leaves it as it was.
    if (phase != LoadPhase::SpawningPrimary) return;
    // The table has four entries, so in a campaign the difficulty must lie between 0 and 3.
    const int32_t c = InCampaign(world) ? kCampaignDelay[RulesDifficulty(global)] : 0;
    const int32_t m = RulesDifficulty(global) == Difficulty::MegaBrutal ? 1 : 0;
    // The fourth power keeps this small until peace is close: 0.5 gives 0.31, cut to 0, 0.9 gives
    // 3.28, cut to 3, and 1.0 gives 5.
    const int32_t e = Scenario(world, OfficialScenario::EmbassyEvacuation)
        ? static_cast<int32_t>(5.0f * std::pow(global.negotiation_peace_perc, 4.0f))
        : 0;
    // Outside a campaign, MegaBrutal with a cooldown of 0 would come to -1; the floor makes that
    // 0.
    delay_between_starting = std::max(0, c - m + global.attack_mission_cooldown - e);
}

bool RebelAttackMission::CanBegin(WorldController& world)
{
    const WorldSimulation& g = *world.simulation;
    float p = g.attack_mission_chance;
    if (Scenario(world, OfficialScenario::InsurgentTank)) p *= static_cast<float>(g.num_zone_rebel_control);
    // Drawn as the chance to fail, so a p of 1 or more always passes: 0.3 with four controlled
    // zones in the tank scenario is 1.2. The draw stands before kill_player and is made even when
    // that flag overrules it; swapping them would shift the shared generator's later draws.
    if (Chance(1.0f - p) && !g.kill_player) return false;
    // With raids switched on and at least one zone controlled, about half of the remaining
    // attempts are given up.
    if (g.rebel_raid && g.num_zone_rebel_control >= 1 && Chance(0.5f)) return false;
    return true;
}

// Guards return 0 for zones that cannot spare or launch an attack; the rest score timer times
// insurgents, so a timer of 10 with 4 insurgents gives 40.
float RebelAttackMission::UrgeToBegin(WorldController& world, ZoneController& zone)
{
    const ZoneSimulate& z = zone.local();
    // In the tank scenario a zone tolerates more fighting the more fights it has counted: a
    // counter of 5 raises the limit from 0.1 to 0.2.
    const float fightLimit = Scenario(world, OfficialScenario::InsurgentTank) ? 0.1f + 0.02f * z.fight_counter : 0.1f;
    if (z.recent_flee_count > 0) return 0.0f;
    if (z.num_soldiers() > 0 && z.fight_progress > fightLimit) return 0.0f;
    if (z.rebel_rebel <= 0 || !z.zone_rebel_control) return 0.0f;
    if (z.victory_in_progress || z.airstrike_victory_in_progress) return 0.0f;
    if (z.convoy_route_expected_count > 0.1f || ConvoyStandsIn(zone)) return 0.0f;
    if (z.has_surveillance && z.total_rebels() < 5) return 0.0f;
    return z.rebel_present_timer * static_cast<float>(z.rebel_rebel.get());
}

std::vector<LocalMission*> RebelAttackMission::CreateLocalMissions(
    MissionController& controller, WorldController&, ZoneController& zone, bool wasForced)
{
    return { &controller.Start<LocalRebelAttackMission>(*this, zone, wasForced) };
}

LocalMission& RebelAttackMission::ResumeLocalMission(
    MissionController& controller, ZoneController& zone, eng::Vector2 position)
{
    return controller.Start<LocalRebelAttackMission>(*this, zone, LocalMission::Resumed { position });
}

bool HasTunnel(const ZoneController& zone)
{
    return zone.HasGenericBuilding(WorldSimulation::kTunnelBuilding);
}

int32_t StepsBetween(const ZoneController& from, const ZoneController& to, int32_t mode)
{
    // Without a step table the answer is 255 as well, which makes an attack's weight tiny rather
    // than 0.
    return from.steps != nullptr ? static_cast<int32_t>((*from.steps)(mode, to.index)) : 255;
}

std::vector<ZoneController*> TargetCandidates(const WorldController& world, const ZoneController& from)
{
    const WorldSimulation& g = *world.simulation;
    std::vector<ZoneController*> candidates;
    if (g.rebel_forts_attack_focus)
        for (const Neighbour& link : from.neighbours) {
            ZoneController* next = link.Zone();
            if (next == nullptr || !next->simulation->has_fort()) continue;
            if (link.weight() > 0.0f || g.rebels_can_attack_across_water) candidates.push_back(next);
        }
    // The fallback to the whole map contains `from` itself, so callers must skip their own zone,
    // as both PickTarget methods do.
    if (candidates.empty()) candidates = world.zones;
    return candidates;
}

RebelAttackMission::LocalRebelAttackMission::LocalRebelAttackMission(
    MissionController& missions, RebelAttackMission& kind, ZoneController& start, bool wasForced)
    : LocalMission(missions, kind, start)
{
    mode = missions.world.simulation->rebels_can_attack_across_water ? 1 : 0;
    const ZoneSimulate& z = start.local();
    // Each condition that holds overwrites the draw before it, so the last one decides. Two
    // neighbours with insurgents give the bounds 1 and 5, but soldiers in a zone with hardly any
    // fight progress narrow them to 1 and 2.
    needed = korvun::engine::Rand1::Int(1, z.neighbours_with_rebels + 3);
    if (z.soldier_neighbours_perc >= 1.0f) needed = korvun::engine::Rand1::Int(1, std::max<int32_t>(1, z.rebel_rebel));
    if (z.num_soldiers() > 0 && z.fight_progress < 0.1f) needed = korvun::engine::Rand1::Int(1, 2);
    BuildPhases(wasForced ? 0 : 8);
}

RebelAttackMission::LocalRebelAttackMission::LocalRebelAttackMission(
    MissionController& missions, RebelAttackMission& kind, ZoneController& start, Resumed resumed)
    : LocalMission(missions, kind, start, resumed)
{
}

void RebelAttackMission::LocalRebelAttackMission::SerializeKindCourse(korvun::engine::Context& context)
{
    context.Serialize(needed).Serialize(mode);
}

// `mode` is read while the phases are built, not later inside the callback, so it must have its
// final value before this runs. `needed` is read when the callback is called.
void RebelAttackMission::LocalRebelAttackMission::BuildPhases(int32_t preparation)
{
    Prepare(preparation);
    AddPhase("PickTarget", [this](MissionController&, WorldSimulation&, WorldController& w) { return PickTarget(w); });
    MoveToDestination(
        [this](ZoneController* target) {
            WorldController& world = controller.world;
            const WorldSimulation& region = *world.simulation;
            if (target == nullptr) return 0;
            // A fort raises the demand to about nine tenths of the zone's insurgents: 10 of them
            // lift a `needed` of 3 to 9. The higher value is stored, so it also counts in later
            // calls and in a save.
            if (region.rebel_forts_attack_focus && target->local().has_fort())
                needed = std::max(needed,
                    static_cast<int32_t>(std::nearbyint(0.9f * static_cast<float>(zone->local().rebel_rebel.get()))));
            if (Scenario(world, OfficialScenario::InsurgentTank)) return 1;
            // Fights won in the target add to the demand: 9 needed and 2 won ask for 11.
            return needed + target->local().fights_won;
        },
        DotSystem::Intent::Advance, mode == 1);
    AwaitArrival();
    MissionCompleted();
}

// Gives each eligible candidate a weight and lets the picker choose among them. When nothing has
// weight and no destination is set, the mission aborts as failed to start.
Mission::Outcome RebelAttackMission::LocalRebelAttackMission::PickTarget(WorldController& world)
{
    const WorldSimulation& g = *world.simulation;
    const bool tank = Scenario(world, OfficialScenario::InsurgentTank);
    const bool desolate = Scenario(world, OfficialScenario::DesolateFields);
    korvun::engine::SortedPicker<ZoneController*> picker;
    bool anyWeight = false;
    for (ZoneController* candidate : TargetCandidates(world, *zone)) {
        const ZoneSimulate& c = candidate->local();
        if (g.eruption_enabled && c.eruption_zone_active) continue;
        if (c.recent_flee_count > 0 || c.zone_rebel_control || candidate == zone) continue;
        const int32_t s = StepsBetween(*candidate, *zone, mode);
        const bool tunnels = HasTunnel(*candidate) && HasTunnel(*zone);
        // Tunnels at both ends count as a single step, however far apart the zones are.
        const float gsteps = tunnels ? 1.0f : static_cast<float>(s);
        float e = c.attack_priority * g.rebel_attack_target_intelligence_mod;
        if (c.neighbour_has_fort) e *= 0.5f;
        if (tunnels) e *= 10.0f;
        if (c.num_soldiers() >= 2 && Chance(0.8f)) e *= 0.2f;
        if (!g.rebel_forts_attack_focus && c.has_fort() && Chance(0.7f)) e *= 0.5f;
        if (c.has_opium) e = e * 0.5f / (c.opium_production + 1.0f);
        const float flees = static_cast<float>(c.total_flee_count);
        // Earlier flights make a target less attractive, and more so with smarter spawning: two
        // flights divide by 3 instead of 2.
        e /= g.smarter_rebel_spawning ? flees + 1.0f : 0.5f * flees + 1.0f;
        if (c.has_tank) e *= 0.1f;
        float weight = 0.0f;
        const float r = static_cast<float>(c.rebel_rebel.get());
        // A target needs insurgents in it, insurgent territory next to it or a tunnel link;
        // otherwise its weight stays 0 here.
        if (c.zone_rebel_control || r > 0.0f || c.neighbour_max_rebel_territory > 0 || tunnels) {
            // With kill_player distance counts plainly, else squared, which favours near targets.
            // For e = 1, no insurgents and 2 steps the weights are 4 / 2 = 2 and 3 / 4 = 0.75.
            if (g.kill_player && !desolate)
                weight = (3.0f * e + 1.0f) / (r + gsteps);
            else
                weight = (2.0f * e + 1.0f) / (r + gsteps * gsteps);
        }
        // The tank scenario replaces the weight worked out above: only targets less than two steps
        // away count, by government reach. The small addend keeps a zone with no reach pickable.
        if (tank) {
            const bool trail
                = candidate->HasTag("trail") && (candidate->HasTag("mountain") || candidate->HasTag("forest"));
            const float w = trail ? 0.0f : c.gov_reach + 0.0001f;
            weight = gsteps < 2.0f ? w : 0.0f;
        }
        // An erupting neighbour of the start zone rules out targets two or more steps away.
        if (g.eruption_enabled && gsteps >= 2.0f)
            for (const Neighbour& link : zone->neighbours)
                if (const ZoneController* next = link.Zone(); next != nullptr && next->simulation->eruption_zone_active)
                    weight = 0.0f;
        // The negated test also turns NaN into 0, which a plain `weight < 0.0f` would let through.
        if (!(weight >= 0.0f)) weight = 0.0f;
        // Candidates of weight 0 enter the picker too, so this flag, not the picker's count, tells
        // whether there is anything to pick.
        if (weight > 0.0f) anyWeight = true;
        picker.Add(candidate, weight);
    }
    if (anyWeight) destination = picker.Pick();
    if (destination == nullptr) {
        DropAllDots();
        Abort(AbortReason::FailedToStart);
        return Outcome::Next;
    }
    if (Chance(0.5f))
        News(world, NewsPriority::High, "Insurgent offensive in {0}", *zone);
    else
        News(world, NewsPriority::High, "Insurgency rumoured in {0}", *destination);
    // The trigger fires only if the target is a direct neighbour over a link of weight 0 or less,
    // the kind TargetCandidates admits only when water can be crossed.
    if (g.rebels_can_attack_across_water)
        for (const Neighbour& link : zone->neighbours)
            if (link.Zone() == destination && link.weight() <= 0.0f)
                Trigger(world, "first_taliban_river_attack", destination);
    return Outcome::Next;
}

} // namespace korvun::game
