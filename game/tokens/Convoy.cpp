/*
 * Drives a column of trucks along a road route and wears it down on the way. ChooseDestination
 * scores the reachable goals and hands the best path to SetDestinationPath, which lays down the
 * route, index and the zones' expected counts. OnUpdate then moves the trucks frame by frame and
 * notes the zone under each one; OnSimulate reads those zones once a turn to deal damage, drop a
 * truck and settle arrival, which means index has reached the route's size. Health links the
 * parts: Ambush lowers it, UpdateVisuals weighs it against the trucks left, and Arrive turns it
 * into repair. Losing a unit leaves num_trucks unchanged.
 */
#include "game/tokens/Convoy.h"

#include "game/tokens/Infrastructure.h"
#include "game/tokens/MapTokenRules.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/LaunchQueries.h"
#include "game/world/Neighbour.h"
#include "game/world/Road.h"
#include "game/world/Simulator.h"
#include "game/world/WorldSimulation.h"

#include "game/app/tables/Launcher.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::Rand;
using korvun::engine::SerializationVersion;
using namespace map_token_rules;

namespace {

// A share of the whole change per second, not a distance, so any shift takes ten seconds of dt,
// short or long.
constexpr float kSpacingSpeed = 0.1f;
// The order matters: CheckRebelsInNextRedRouteZone takes the entry after a zone as the next one on
// the road.
constexpr std::array<std::string_view, 9> kRedRoute { "Victor", "Uniform", "Golf", "Xray", "Romeo", "Kilo", "Charlie",
    "Beta", "Alpha" };

bool InsurgentsIn(const ZoneSimulate& s)
{
    return s.total_rebels() > 0;
}

/// The zone stays expecting a convoy (a little) while a project still waits for one.
float ExpectedAfterConvoy(const WorldSimulation& region, float count)
{
    // A zone that expected nothing stays at 0. A count of 1.002 falls to 0.1 while a project
    // waits, else to 0.
    return region.lip_num_needing_convoy > 0 && count > 0.0f ? 0.1f : 0.0f;
}

} // namespace

void ConvoyUnit::MoveSpacing(float target, bool instant)
{
    // The current spacing must be read before the target and progress are overwritten. Halfway
    // from 40 to 20 the truck restarts from 30, so a new target causes no jump.
    spacingStart = instant ? target : spacing();
    spacingTarget = target;
    spacingProgress = instant ? 1.0f : 0.0f;
}

void ConvoyUnit::StepSpacing(float dt)
{
    // The cap at 1 keeps spacing() from running past its target.
    spacingProgress = std::min(1.0f, spacingProgress + kSpacingSpeed * dt);
}

void Convoy::Reflect(eng::Fields& f)
{
    Token::Reflect(f);
    f.Add("base_speed", base_speed);
    f.Add("unit_spacing", unit_spacing);
    f.Add("turns_to_wait", turns_to_wait);
}

float Convoy::stockpile() const
{
    const WorldSimulation* region = global();
    // Without a region the truck value is 0, and so is the stockpile. Losses count through health
    // alone, since num_trucks keeps the number at departure.
    const float truck = region != nullptr ? region->convoy_truck_actual_value() : 0.0f;
    return truck * health * static_cast<float>(num_trucks);
}

float Convoy::CostFunction(const ZoneController&, const ZoneController&, const ZoneController&, const Neighbour& next)
{
    if (next.weight() == 0.0f) return std::numeric_limits<float>::infinity();
    const ZoneController* zone = next.Zone();
    if (zone == nullptr) return std::numeric_limits<float>::infinity();
    const ZoneSimulate& s = *zone->simulation;
    // The price is a reciprocal: road and terrain summing to 0.5 cost 2, summing to 1 cost 1. A
    // trail raises that 2 to 8.
    float cost = 1.0f / (s.road_assessment + s.average_gov_terrain_mod);
    if (zone->HasTag("trail")) cost *= 4.0f;
    return cost;
}

ZoneController* Convoy::ChooseDestination(bool noLIP)
{
    // This exit leaves an earlier route in place, unlike the one below for no reachable goal,
    // which clears it.
    if (world == nullptr || world->tokens == nullptr || zone() == nullptr) return nullptr;
    ZoneController* best = nullptr;
    std::vector<ZoneController*> bestPath;
    float bestScore = std::numeric_limits<float>::infinity();
    bool scoredProject = false;
    // Keeps the cheapest goal so far, the first one winning a tie. The result tells whether the
    // goal can be reached, not whether it became the best.
    const auto consider = [&](ZoneController& goal, float factor) {
        const PathRoute<ZoneController> found = world->Path(*zone(), goal, CostFunction, false, true);
        if (!found.foundDestination()) return false;
        const float score = found.cost() * factor;
        if (best == nullptr || score < bestScore) {
            best = &goal;
            bestScore = score;
            bestPath.clear();
            for (const PathAttributes<ZoneController>& step : found.waypoints)
                bestPath.push_back(step.hex);
        }
        return true;
    };
    for (Infrastructure* project : world->tokens->GetTokens<Infrastructure>()) {
        if (project->zone() == nullptr) {
            Log::Error("Convoy can't plan route to infrastructure without a zone.");
            continue;
        }
        if (!project->needs_convoy()) continue;
        // A badly damaged project is strongly preferred.
        const float factor = project->health < 0.2f ? project->health * project->health : 1.0f;
        // The call stands before the || so that each needy project is scored; the other way round,
        // the first success would skip the rest. With health 0.1 the factor is 0.01, so a path
        // costing 50 scores 0.5 and beats a sound project at cost 1.
        scoredProject = consider(*project->zone(), factor) || scoredProject;
    }
    // False only when noLIP is set and no project could be reached, which includes needy projects
    // without a path. Only then do the hinterland zones compete, and the same flag goes on to the
    // road search.
    const bool finish = !(noLIP && !scoredProject);
    if (!finish)
        for (ZoneController* candidate : world->zones)
            if (candidate != zone() && candidate->HasTag("hinterlands_access")) consider(*candidate, 1.0f);
    if (best == nullptr) {
        // With no route OnUpdate stands still and OnSimulate cannot take the convoy for arrived.
        route.reset();
        return nullptr;
    }
    SetDestinationPath(*best, bestPath, finish);
    return best;
}

void Convoy::SetDestinationPath(
    ZoneController& target, const std::vector<ZoneController*>& zones, bool finishOnFirstRoadFoundInZone)
{
    destination = &target;
    std::vector<eng::Vector2> points;
    std::vector<float> heights;
    if (world != nullptr && !zones.empty())
        for (const eng::Vector3& vertex :
            Road::RoadsToVertices(world->PathToRoads(zones, finishOnFirstRoadFoundInZone))) {
            points.push_back({ vertex.x, vertex.y });
            heights.push_back(vertex.z);
        }
    // An empty list still gives route a value. Index 0 then already equals its size, so a convoy
    // put down at the target's centre arrives on its first turn after waiting.
    route = points;
    routeZPosition = heights;
    index = 0;
    // The starting zone is skipped. The small step keeps the order along the path: 1.001 for the
    // next zone, 1.002 for the one after.
    for (size_t i = 1; i < zones.size(); ++i)
        zones[i]->local().convoy_route_expected_count = 1.0f + static_cast<float>(i) * 0.001f;
    if (points.empty()) {
        Log::Error("Failed to generate valid route for convoy! Dumping at centre of zone.");
        MoveTo(target.position(), false);
    } else {
        MoveTo(points.front(), false);
    }
}

void Convoy::OnSpawn(WorldSimulation&, WorldController&, ZoneController&)
{
    SetDiscovered(true);
    lockMovement = true;
}

void Convoy::OnStart(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    PlaySound(world_controller, "audio/CAR_Start_Engine_By_Tailpipe_mono", 1.0f, zone);
    num_trucks = global.convoy_base_num_trucks + global.convoy_num_trucks_mod + Rand::Default().RandomInt(0, 3);
    if (global.convoy_additional_supplies) num_trucks += 1;
    SpawnUnits(num_trucks);
}

void Convoy::SpawnUnits(int32_t n)
{
    // Places are counted from the rear: three trucks at spacing 20 get 40, 20 and 0. They are set
    // at once, without gliding, and assume that n is the whole column.
    for (int32_t i = 0; i < n; ++i) {
        ConvoyUnit unit;
        unit.name = "ConvoyUnit_" + std::to_string(unitsCreated++);
        unit.position = position();
        // The first truck runs furthest ahead.
        unit.MoveSpacing(unit_spacing * static_cast<float>(n - 1 - i), true);
        units.push_back(unit);
    }
}

bool Convoy::CanTakeDamage(const ZoneController* target)
{
    // A truck has no zone until OnUpdate has placed it, and cannot be hit before then.
    if (target == nullptr) return false;
    const ZoneSimulate& s = *target->simulation;
    return InsurgentsIn(s) && s.num_soldiers() == 0;
}

void Convoy::Ambush(WorldSimulation& global, ZoneController& zone)
{
    korvun::engine::IRand& rand = Rand::Default();
    int32_t exposed = 0;
    for (ConvoyUnit& unit : units)
        if (CanTakeDamage(unit.lastKnownZone)) {
            ++exposed;
            if (rand.Chance(0.35f)) unit.Blink();
        }
    // Damage needs both an exposed truck and an exposed zone under the convoy itself; the number
    // of exposed trucks does not scale it. With a damage factor of 1, five unarmoured trucks lose
    // between 0.013 and 0.043 health, and ten lose twice that.
    if (exposed > 0 && CanTakeDamage(&zone))
        health -= global.convoy_damage_mod * (rand.RandomFloat(0.0f, 0.03f) + 0.013f)
            * (global.convoy_armored ? 0.8f : 1.0f) * static_cast<float>(num_trucks) / 5.0f;
}

void Convoy::UpdateVisuals()
{
    // Also guards the division by num_trucks below.
    if (num_trucks <= 0 || units.empty()) return;
    // Each truck stands for an equal share of health. With five at departure and health 0.55, 0.55
    // / 0.2 is 2.75, rounded up to 3, so a fourth truck is one too many.
    const auto expected = static_cast<int32_t>(std::ceil(health / (1.0f / static_cast<float>(num_trucks))));
    if (expected >= static_cast<int32_t>(units.size())) return;
    std::vector<size_t> order(units.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    korvun::engine::IRand& rand = Rand::Default();
    // Shuffles the indices so that the loss falls on a random exposed truck. It relies on
    // RandomInt leaving out its upper bound, as order[i] lies outside the part still being
    // shuffled.
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<size_t>(rand.RandomInt(0, static_cast<int32_t>(i)))]);
    for (size_t pick : order) {
        // If no truck is exposed nothing is lost now, and the surplus waits for a later turn.
        if (!CanTakeDamage(units[pick].lastKnownZone)) continue;
        WorldSimulation* region = global();
        if (world != nullptr && zone() != nullptr) {
            Trigger(*world, "truck_destroyed", *zone());
            // Project maps have their own warning about convoys under attack.
            if (launch_queries::MapIdent(world->launch()) != Launcher::AzureDam().ident)
                Trigger(*world, "truck_destroyed_lip", *zone());
        }
        if (region != nullptr) {
            region->convoy_num_trucks_destroyed_recently += 1;
            region->convoy_num_trucks_destroyed_total += 1;
            region->convoy_truck_destroyed_window = WorldSimulation::convoy_damage_window_max;
            region->convoy_turns_since_last_deployment = std::max(0, region->convoy_turns_since_last_deployment - 5);
            // The total already includes this truck, and the division drops the remainder: the
            // eighth loss costs 2 + 2 = 4 while convoy_num_trucks_mod is below 1, otherwise 4 + 2
            // = 6.
            if (world != nullptr && RunsScenario(*world, OfficialScenario::RedRoute))
                region->auth_change_other -= static_cast<float>((region->convoy_num_trucks_mod < 1 ? 2 : 4)
                    + std::max(0, region->convoy_num_trucks_destroyed_total / 4));
            if (rand.Chance(0.1f)) region->rebel_max_strength_local += 1.0f;
        }
        // Erasing shifts the later units, which makes the shuffled indices stale, so the method
        // must return before it uses another.
        units.erase(units.begin() + static_cast<std::ptrdiff_t>(pick));
        const auto count = static_cast<int32_t>(units.size());
        // Closes the gap by gliding: four trucks left at spacing 20 head for 60, 40, 20 and 0.
        for (int32_t i = 0; i < count; ++i)
            units[static_cast<size_t>(i)].MoveSpacing(unit_spacing * static_cast<float>(count - 1 - i), false);
        return;
    }
}

void Convoy::Arrive(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    if (!RunsScenario(world_controller, OfficialScenario::RedRoute))
        PlaySound(world_controller, "audio/Convoy_Arrived_Successfully_v3", 0.25f, zone);
    Infrastructure* project = nullptr;
    // The first project found in the zone gets the supplies, whether or not it was the one chosen
    // as the goal. A zone without a project only logs the arrival and changes no counters.
    for (Token* token : zone.tokens)
        if (auto* found = dynamic_cast<Infrastructure*>(token)) {
            project = found;
            break;
        }
    if (project != nullptr) {
        if (global.convoy_skimming_supplies) global.dollar_currency += 2.0f;
        project->Heal(health * global.convoy_truck_actual_value() * static_cast<float>(num_trucks));
        global.lip_turns_since_last_repaired = 0;
        global.convoy_turns_since_last_deployment += 10;
        global.convoy_num_arrived += 1;
    } else {
        Log::Debug("Convoy arrived in {0}", zone.ident());
    }
}

void Convoy::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& zone)
{
    Token::OnSimulate(global, world_controller, zone);
    // A waiting convoy is neither ambushed nor checked for arrival.
    if (turns_to_wait > 0) {
        turns_to_wait -= 1;
        return;
    }
    // Ambush comes first because UpdateVisuals judges the trucks by the health it leaves. Arrival
    // is settled after both, so the repair reflects this turn's damage.
    Ambush(global, zone);
    UpdateVisuals();
    const bool arrived = route.has_value() && index >= static_cast<int32_t>(route->size());
    if (arrived) Arrive(global, world_controller, zone);
    if (arrived || units.empty()) {
        // Must be set before CheckConvoys, which would otherwise find this convoy still on the
        // road and leave the zones expecting it.
        m_leaving = true;
        CheckConvoys();
        Destroy();
    }
}

float Convoy::ComputeSpeedModifier(const ConvoyUnit& unit, const WorldSimulation& region, const WorldController&) const
{
    const ZoneController* z = unit.lastKnownZone;
    if (z == nullptr) return 1.0f;
    const ZoneSimulate& s = *z->simulation;
    const bool insurgents = InsurgentsIn(s);
    float f = 1.0f;
    if (insurgents || s.zone_rebel_control) {
        // The slowest pace through contested ground. With soldiers present, fight progress 0.6
        // gives 0.3 unarmoured and 0.6 armoured; without them the floor applies directly.
        const float floor = region.convoy_armored ? 0.35f : 0.16f;
        if (s.num_soldiers() == 0)
            f = floor;
        else
            f = std::clamp(s.fight_progress * 0.5f * (region.convoy_armored ? 2.0f : 1.0f), floor, 1.0f);
    }
    const float g = s.zone_gov_control ? 1.2f : (s.full_intel ? 1.0f : 0.7f);
    // Road and terrain share the weight. Road 1 with terrain 0.32 gives (1 + 0.8) * 0.5 + 0.2 =
    // 1.1; terrain 0.05 adds nothing and leaves 0.7.
    const float h = (s.road_assessment + (s.average_gov_terrain_mod - 0.05f) / 0.27f * 0.8f) * 0.5f + 0.2f;
    float speed = f * g * h;
    // Capped before the zone share and the expert boost, so those still act on the capped value.
    if (insurgents) speed = std::min(speed, 0.5f);
    float share = region.convoy_rural_speed_perc;
    if (z->core_zone_type == CoreZoneType::Urban) share = region.convoy_urban_speed_perc;
    if (z->core_zone_type == CoreZoneType::Remote) share = region.convoy_remote_speed_perc;
    speed *= std::max(0.0f, share);
    // An expert here or in a neighbouring zone counts, and the boost applies once however many
    // there are.
    bool expert = s.has_expert;
    for (const Neighbour& link : z->neighbours)
        if (const ZoneController* next = link.Zone(); next != nullptr && next->simulation->has_expert) expert = true;
    if (expert) speed *= 1.0f + region.expert_travel_boost;
    // Comes last because it replaces the whole result rather than scaling it.
    if (world != nullptr && RunsScenario(*world, OfficialScenario::RedRoute) && region.scenario_red_control
        && CheckRebelsInNextRedRouteZone(*world, *z))
        speed = 0.15f;
    return speed;
}

float Convoy::ComputeAverageSpeedModifier(const WorldSimulation& region, const WorldController& world_controller) const
{
    // Avoids dividing by zero. One slow truck holds back the column: four at 1 and one at 0.16
    // average 0.832.
    if (units.empty()) return 0.0f;
    float sum = 0.0f;
    for (const ConvoyUnit& unit : units)
        sum += ComputeSpeedModifier(unit, region, world_controller);
    return sum / static_cast<float>(units.size());
}

bool Convoy::CheckRebelsInNextRedRouteZone(const WorldController& world_controller, const ZoneController& unitZone)
{
    // Stops one short of the end, as the last zone has no successor; it and zones off the list
    // give false.
    for (size_t i = 0; i + 1 < kRedRoute.size(); ++i)
        if (unitZone.ident() == kRedRoute[i]) {
            const ZoneController* next = world_controller.FindZone(std::string(kRedRoute[i + 1]));
            return next != nullptr && next->simulation->total_rebels_inc_hidden() > 0;
        }
    return false;
}

void Convoy::OnUpdate()
{
    if (!route.has_value() || route->size() <= 1 || world == nullptr || world->simulation == nullptr) return;
    const float distance = ComputeAverageSpeedModifier(*world->simulation, *world) * (turns_to_wait > 0 ? 0.0f : 1.0f)
        * Simulator::deltaTime() * base_speed;
    // Position and index are taken before the convoy moves, so each truck is measured from the
    // same start and ends up its spacing ahead of the convoy's new point.
    const eng::Vector2 before = position();
    const int32_t oldIndex = index;
    MoveTo(PathHelper::Advance(index, *route, before, distance), false);
    for (ConvoyUnit& unit : units) {
        unit.StepSpacing(Simulator::deltaTime());
        // A copy, so that a truck running ahead does not advance the convoy's own index.
        int32_t unitIndex = oldIndex;
        const eng::Vector2 point = PathHelper::Advance(unitIndex, *route, before, distance + unit.spacing());
        // Leading trucks pass the end before the convoy's point does. hasArrived lets each one
        // count once, and m_rippled limits the effect to one per convoy.
        if (unitIndex >= static_cast<int32_t>(route->size()) && !unit.hasArrived) {
            if (units.size() == 1) world->events.achievement.Invoke("sole_survivor");
            if (!m_rippled && zone() != nullptr) {
                m_rippled = true;
                world->events.effect.Invoke("ConvoyRipple", zone()->local());
            }
            unit.hasArrived = true;
        }
        unit.position = point;
        // Read by the next frame's speed and by the next turn's ambush.
        unit.lastKnownZone = world->GetZoneAt(point, false);
    }
}

void Convoy::OnMove(WorldSimulation& global, WorldController&, ZoneController*, ZoneController* to)
{
    // Entering a zone uses up its expectation.
    if (to != nullptr)
        to->local().convoy_route_expected_count = ExpectedAfterConvoy(global, to->local().convoy_route_expected_count);
}

bool Convoy::CanMove(WorldSimulation&, WorldController&, ZoneController& to)
{
    const ZoneSimulate& s = to.local();
    return !InsurgentsIn(s) || (s.fight_progress >= 0.2f && s.num_soldiers() > 0);
}

void Convoy::CheckConvoys()
{
    if (world == nullptr || world->tokens == nullptr || world->simulation == nullptr) return;
    // A convoy on its way out no longer counts, though it is still listed while it stops.
    for (const Convoy* other : world->tokens->GetTokens<Convoy>())
        if (!other->m_leaving && !other->destroyAndDissipate) return;
    // Reached only when no active convoy is left. Running it again does no harm, since 0.1 and 0
    // map to themselves while the need for convoys is unchanged.
    for (ZoneController* each : world->zones)
        each->local().convoy_route_expected_count
            = ExpectedAfterConvoy(*world->simulation, each->local().convoy_route_expected_count);
}

void Convoy::OnStop(WorldSimulation&, WorldController&, ZoneController&)
{
    m_leaving = true;
    CheckConvoys();
}

void Convoy::Serialize(Context& context, Phase phase)
{
    // Saving and loading share these calls, so their order is the record's layout.
    Token::Serialize(context, phase);
    context.Serialize(index);
    context.Serialize(num_trucks);
    context.Serialize(turns_to_wait);
    // No route is written as zero points, and a count of 0 loads back as no route.
    std::vector<eng::Vector2> points = route.value_or(std::vector<eng::Vector2> {});
    int32_t count = static_cast<int32_t>(points.size());
    context.Serialize(count);
    if (phase == Phase::Loading) {
        // Checked before the cast, which would turn a negative count into a huge size.
        if (count < 0) throw DataFormatError("a convoy's route of " + std::to_string(count) + " points");
        points.resize(static_cast<size_t>(count));
    }
    for (eng::Vector2& point : points)
        context.Serialize(point);
    if (phase == Phase::Loading) {
        if (points.empty())
            route.reset();
        else
            route = points;
    }
    // Earlier records hold no heights, and reading them there would shift everything that follows.
    if (context.version >= SerializationVersion::V10) {
        std::vector<float> heights = routeZPosition.value_or(std::vector<float> {});
        context.Serialize(heights);
        if (phase == Phase::Loading) routeZPosition = heights;
    }
    eng::Vector2 at = position();
    context.Serialize(at);
    std::string target = destination != nullptr ? destination->ident() : std::string("(NULL)");
    context.Serialize(target);
    int32_t trucks = static_cast<int32_t>(units.size());
    context.Serialize(trucks);
    if (phase == Phase::Loading) {
        if (trucks < 0 || trucks > 1000) throw DataFormatError("a convoy of " + std::to_string(trucks) + " trucks");
        // The position comes first because SpawnUnits places the trucks at it. The units are then
        // rebuilt to the saved number, so the loop below reads one entry for each, and its values
        // replace the fresh spacing, letting a glide resume midway.
        Relocate(at);
        destination = world != nullptr && target != "(NULL)" ? world->FindZone(target) : nullptr;
        units.clear();
        SpawnUnits(trucks);
    }
    for (ConvoyUnit& unit : units) {
        context.Serialize(unit.speed_modifier);
        context.Serialize(unit.hasArrived);
        context.Serialize(unit.spacingProgress);
        context.Serialize(unit.spacingTarget);
        context.Serialize(unit.spacingStart);
    }
}

void Convoy::SerializeCourse(Context& context)
{
    // Loading needs Serialize to have run first, as it builds the units checked here. The saved
    // unitsCreated also replaces the count that rebuilding them raised.
    context.Serialize(unitsCreated).Serialize(m_rippled).Serialize(m_leaving);
    auto trucks = static_cast<int32_t>(units.size());
    context.Serialize(trucks);
    if (context.phase == Phase::Loading && trucks != static_cast<int32_t>(units.size()))
        throw DataFormatError(
            "a convoy of " + std::to_string(units.size()) + " trucks keeps the course of " + std::to_string(trucks));
    for (ConvoyUnit& unit : units) {
        std::string zone = unit.lastKnownZone != nullptr ? unit.lastKnownZone->ident() : std::string("(NULL)");
        context.Serialize(unit.name).Serialize(unit.position).Serialize(zone);
        context.Serialize(unit.blinks).Serialize(unit.destroyed);
        if (context.phase != Phase::Loading) continue;
        unit.lastKnownZone = zone == "(NULL)" || world == nullptr ? nullptr : world->FindZone(zone);
        // A named zone that cannot be found stops the load, while "(NULL)" is a valid truck
        // without a zone.
        if (zone != "(NULL)" && unit.lastKnownZone == nullptr)
            throw DataFormatError("a convoy's truck stands in the zone '" + zone + "', which this map lacks");
    }
}

} // namespace korvun::game
