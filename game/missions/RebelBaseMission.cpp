/*
 * Starts the building of an insurgent base and places its token. CanBegin settles whether another
 * base may be started at all, and UrgeToBegin rates a zone once CanSpawnRebelBase has allowed it.
 * The local mission prepares for one turn, runs BuildBase and completes. It adds no saved fields
 * of its own, and a resumed mission builds the same phases again, preparation included.
 */
#include "game/missions/RebelBaseMission.h"

#include "game/missions/MissionController.h"
#include "game/missions/MissionRules.h"

#include "game/app/tables/Difficulty.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/Neighbour.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZonePositions.h"
#include "game/world/ZoneSimulate.h"

#include <cmath>

namespace korvun::game {

using namespace mission_rules;

RebelBaseMission::RebelBaseMission(int32_t kind_index, std::string kind_ident)
    : Mission(kind_index, std::move(kind_ident), "campsite")
{
    max_active = 1;
    halt_on_soldier = false;
}

bool RebelBaseMission::CanBegin(WorldController& world)
{
    const WorldSimulation& g = *world.simulation;
    if (g.peace_or_control_victory()) return false;
    // The limit may be fractional and is rounded down: 2.7 allows two bases, and anything below 1
    // allows none.
    const float most = std::floor(g.max_num_rebel_base);
    if (static_cast<float>(g.num_rebel_base) >= most) return false;
    if (GameTurn() < g.prevent_base_until_turn) return false;
    // Standing bases weigh three times as much as bases ever built, and the 1 keeps the divisor
    // above 0. With a limit of 2 the chance is 0.6 for the first base, and 0.6 / 5 = 0.12 once one
    // has been built and stands.
    float p = most * 0.3f / static_cast<float>(3 * g.num_rebel_base + g.num_rebel_base_ever + 1);
    if (Arcade(world)) {
        const float strength = g.rebel_max_strength_total_float();
        // Arcade scales the chance by needed over present strength, so 50 needed against 200
        // leaves a quarter. A strength of 0 gives no chance instead of a division by zero.
        p *= strength > 0.0f ? static_cast<float>(g.rebels_needed) / strength : 0.0f;
    }
    return Chance(p);
}

bool RebelBaseMission::CanSpawnRebelBase(const WorldController& world, const ZoneController& zone)
{
    const WorldSimulation& g = *world.simulation;
    const ZoneSimulate& z = *zone.simulation;
    if (z.has_rebel_base) return false;
    // Until the insurgency has started, a zone with a VIP and its direct neighbours are closed to
    // bases; afterwards the VIP only halves the urge.
    if (!g.insurgency_started) {
        if (z.has_vip) return false;
        for (const Neighbour& link : zone.neighbours)
            if (const ZoneController* next = link.Zone();
                next != nullptr && next->simulation && next->simulation->has_vip)
                return false;
    }
    if (SoldiersFortOrHeadquarters(zone)) return false;
    if (z.zone_gov_control) return false;
    if (Scenario(world, OfficialScenario::CovertOps) && z.scenario_defense_has_sentry) return false;
    if (g.eruption_enabled && z.eruption_zone_active) return false;
    return true;
}

float RebelBaseMission::UrgeToBegin(WorldController& world, ZoneController& zone)
{
    if (!CanSpawnRebelBase(world, zone)) return 0.0f;
    const WorldSimulation& g = *world.simulation;
    const ZoneSimulate& z = zone.local();
    const int32_t difficulty = DifficultyOf(world);
    // MegaBrutal looks at the strongest insurgent territory next door instead of the zone's own.
    const float territory = static_cast<float>(
        difficulty == Difficulty::MegaBrutal ? z.neighbour_max_rebel_territory : z.rebel_territory);
    // The 0.01 leaves a small urge in a zone where the other terms are all 0.
    float t = z.rebel_reach + z.taliban_bias + 3.0f * territory + 0.01f;
    if (z.has_vip) t *= 0.5f;
    if (z.has_opium) t = t * 0.5f / (z.opium_production + 1.0f);
    if (z.neighbour_has_rebel_base && difficulty >= 2) t *= 0.1f;
    // For the very first base bias and own territory count a second time: a bias of 0.5 and a
    // territory of 1 add another 3.5. The cave test is an optional hook and is skipped when unset.
    if (g.num_rebel_base_ever < 1 && !g.insurgency_started && !Versus(world)) {
        t += z.taliban_bias + 3.0f * static_cast<float>(z.rebel_territory);
        if (world.events.hasCave && world.events.hasCave(z)) t *= 1.5f;
        if (difficulty == Difficulty::Casual && zone.is_on_edge_of_map) t *= 3.0f;
    }
    const int32_t sinceKilled = GameTurn() - z.rebel_last_killed_turn;
    // Under 10 turns since the last kill, or a soldier timer under 10, rules the zone out. Both
    // must reach 30 for the full urge: 40 and 15 give half.
    if (sinceKilled < 10 || z.soldier_not_present_timer < 10) return 0.0f;
    t *= 1.0f - z.gov_support_perc;
    if (!(sinceKilled >= 30 && z.soldier_not_present_timer >= 30)) t *= 0.5f;
    return t;
}

std::vector<LocalMission*> RebelBaseMission::CreateLocalMissions(
    MissionController& controller, WorldController&, ZoneController& zone, bool)
{
    return { &controller.Start<LocalRebelBaseMission>(*this, zone) };
}

LocalMission& RebelBaseMission::ResumeLocalMission(
    MissionController& controller, ZoneController& zone, eng::Vector2 position)
{
    return controller.Start<LocalRebelBaseMission>(*this, zone, LocalMission::Resumed { position });
}

RebelBaseMission::LocalRebelBaseMission::LocalRebelBaseMission(
    MissionController& missions, RebelBaseMission& kind, ZoneController& start)
    : LocalMission(missions, kind, start)
{
    BuildPhases();
}

RebelBaseMission::LocalRebelBaseMission::LocalRebelBaseMission(
    MissionController& missions, RebelBaseMission& kind, ZoneController& start, Resumed resumed)
    : LocalMission(missions, kind, start, resumed)
{
}

void RebelBaseMission::LocalRebelBaseMission::BuildPhases()
{
    Prepare(1);
    AddPhase("BuildBase", [this](MissionController&, WorldSimulation&, WorldController& world) {
        // A world with tokens places the base on the zone's own spot, or at a random position if
        // it has no spots. Otherwise the spawn hook is used; with neither, nothing is placed and
        // the phase still moves on.
        if (world.tokens != nullptr) {
            ZonePositions* spots = zone->positions();
            const eng::Vector2 at
                = spots != nullptr ? spots->GetPosition(ZonePositions::Type::RebelBase) : zone->RandomPosition(8);
            // At the nearest spot inside the drawn outline, where a loaded game puts it again.
            world.tokens->SpawnToken(*zone, at, RebelBase::kTemplatePath, true);
        } else if (world.events.spawnToken) {
            world.events.spawnToken(RebelBase::kTemplatePath, zone->local());
        }
        return Outcome::NextAgain;
    });
    MissionCompleted();
}

} // namespace korvun::game
