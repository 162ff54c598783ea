/*
 * Works out how a unit travels between zones: what each step costs, how many turns the whole
 * journey takes, and how far along it is. CostMethod feeds the path search, and ComputeTravelRoute
 * turns the path found into turns. Hovering or ordering a move stores that answer in
 * lastKnownRoute, and OnMove then reads it to start the turn counter, so the route must be stored
 * before the move. IncrementTravelProgress counts up to ProgressFillCompleted, which makes the
 * current zone the origin of the next journey. During the journey zone() is already the
 * destination, while lastKnownZone stays the origin.
 */
#include "game/tokens/TravelToken.h"
#include "game/app/tables/Difficulty.h"
#include "game/insurgents/Footprints.h"
#include "game/tokens/WorldTokens.h"

#include "game/world/GameDifficulty.h"
#include "game/world/LaunchQueries.h"
#include "game/world/Neighbour.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

namespace {

constexpr int32_t kMineFieldBuilding = 0;

bool Carries(const TravelToken::Attachments& attachments, Token::AttachmentType kind)
{
    return std::find(attachments.begin(), attachments.end(), kind) != attachments.end();
}

// Neighbours without a zone or a simulation are passed over, so a zone with no usable links
// answers false.
bool AnyNeighbour(const ZoneController& zone, bool (*test)(const ZoneSimulate&))
{
    return std::any_of(zone.neighbours.begin(), zone.neighbours.end(), [test](const Neighbour& link) {
        const ZoneController* other = link.Zone();
        return other != nullptr && other->simulation && test(*other->simulation);
    });
}

bool IsSoldierParty(Partisan party)
{
    return party == Partisan::International || party == Partisan::National;
}

/// A unit's one attachment as the list the zones' movement rules take, from a list of each kind alone made once:
/// the headless players ask each unit several times a turn whether it may move, and each question made a list of
/// one and freed it. None for a value no kind has.
const TravelToken::Attachments* AttachmentAlone(Token::AttachmentType kind)
{
    using Kind = Token::AttachmentType;
    static const std::array<TravelToken::Attachments, 7> alone { { { Kind::None }, { Kind::Tank },
        { Kind::RuralSpecialist }, { Kind::RemoteSpecialist }, { Kind::UrbanSpecialist }, { Kind::Archaeologist },
        { Kind::FieldOperative } } };
    const auto index = static_cast<size_t>(kind);
    // The enum value serves as the index, and comparing the entry with the kind catches a table
    // whose order no longer matches the enum. On null, CanMove builds a list of its own.
    return index < alone.size() && alone[index].front() == kind ? &alone[index] : nullptr;
}

} // namespace

// The returned function holds the world by reference, so it must not outlive it, but keeps its own
// copy of the attachments, so a temporary list may be passed. Infinity marks a zone the unit
// cannot step through.
PathHelper::ZoneCostMethod TravelToken::CostMethod(
    WorldController& world, Partisan party, const Attachments& attachments)
{
    const bool tank = Carries(attachments, AttachmentType::Tank);
    return [&world, party, attachments, tank](const ZoneController& origin, const ZoneController& goal,
               const ZoneController&, const Neighbour& next) -> float {
        ZoneController* z = next.Zone();
        if (z == nullptr || !z->simulation || !world.simulation) return std::numeric_limits<float>::infinity();
        if (!z->CanSoldierStepThroughHere(party, attachments, &origin, nullptr))
            return std::numeric_limits<float>::infinity();
        const WorldSimulation& r = *world.simulation;
        const ZoneSimulate& s = *z->simulation;
        const bool isGoal = z == &goal;
        float a = 0.0f;
        if (!tank || r.tanks_ignore_terrain) {
            // Good roads only help as far as the zone is secure, because security counts squared.
            // Road 0.5 and security 0.8 give 5 * (1.3 - 0.96) = 1.7, and no road gives 6.5. Road
            // and security both at 1 give -8.5, which the clamp further down catches.
            a = 5.0f * (1.3f - 3.0f * s.road_assessment * s.security_level_perc * s.security_level_perc);
            if (r.rebel_raid && s.rebel_rebel <= 2 && !s.zone_rebel_control) {
                // The penalty grows with the timer and stops growing at 10. With rebel_rebel at 2
                // and the timer full, passing through an unguarded zone adds 10 * 0.1 * 3 = 3,
                // while ending there adds only 2 * 0.045 * 10 = 0.9.
                const float t = std::min(s.rebel_present_timer, 10.0f);
                const bool unguarded = s.num_soldiers() < 1 || s.fight_progress < 0.1f;
                if (s.rebel_rebel >= 1 && !isGoal && unguarded)
                    a += t * 0.1f * static_cast<float>(s.rebel_rebel + 1);
                else if (unguarded)
                    a += static_cast<float>(s.rebel_rebel) * 0.045f * t;
            }
        } else {
            a = 5.0f * (1.3f - 3.0f * s.road_assessment);
        }
        // A link of weight 1 adds nothing; one of weight 0.5 adds 2.
        a += 4.0f * (1.0f - next.weight());
        if ((s.num_forts > 0 || s.has_militairy_hq) && s.rebel_rebel < 1) a -= 2.0f;
        if (world.launchdata && launch_queries::HasStaff(*world.launchdata, "LogisticsExpert") && s.zone_gov_control
            && s.rebel_rebel < 1)
            a -= 1.0f;
        if (z->HasGenericBuilding(kMineFieldBuilding)) {
            static constexpr std::array<float, 4> kDetected { 3.0f, 6.0f, 8.0f, 10.0f };
            // With detectors the cost follows the rules difficulty, which must index one of the
            // four entries, and is the same for the goal and for zones on the way. Without them,
            // passing through costs far more than stopping there, which pushes routes around the
            // field.
            if (r.minefield_metaldetectors)
                a += kDetected[static_cast<size_t>(RulesDifficulty(r))];
            else
                a += isGoal ? 15.0f : 50.0f;
        }
        if (r.eruption_enabled) {
            if (s.eruption_zone_active) a += 5.0f;
            if (r.eruption_fast_travel
                && AnyNeighbour(*z, [](const ZoneSimulate& other) { return other.eruption_zone_picked; }))
                a -= 3.0f;
        }
        // Keeps the discounts above from making a step negative. The surcharge for missing intel
        // comes after the clamp, so a step reduced to 0 still costs 1 there.
        float cost = std::max(a, 0.0f);
        if (cost < 8.0f && !s.full_intel && !isGoal) cost += 1.0f;
        // The boost is a share of the cost: at 0.2 a step of 5 becomes 4.
        if (s.has_expert || AnyNeighbour(*z, [](const ZoneSimulate& other) { return other.has_expert; }))
            cost -= cost * r.expert_travel_boost;
        return cost;
    };
}

// Returns a route with no destination when no path is found, and callers test for that through
// foundDestination. Otherwise the turns come from the path's cost, adjusted in a fixed order: flat
// changes, then multipliers, then rounding up.
TravelRoute TravelToken::ComputeTravelRoute(const TravelToken* unit, WorldController& world, ZoneController& from,
    ZoneController& to, Partisan party, const Attachments& attachments)
{
    TravelRoute answer;
    if (!world.simulation) return answer;
    const WorldSimulation& r = *world.simulation;
    const bool water = IsSoldierParty(party) ? r.soldiers_traverse_water : r.all_units_traverse_water;
    answer.route = world.Path(from, to, CostMethod(world, party, attachments), water, false);
    // A unit that has never arrived, or a query without a unit, gets a second search that ignores
    // attachments. Only the path is relaxed: the turn count below still uses the real attachments.
    if (!answer.route.foundDestination() && (unit == nullptr || unit->num_times_arrived == 0)) {
        Log::Info("Route not found, and soldier has never arrived. Relaxing route criterea");
        answer.route = world.Path(from, to, CostMethod(world, party, {}), water, false);
    }
    if (!answer.route.foundDestination()) return answer;

    const ZoneSimulate& f = from.local();
    const ZoneSimulate& t = to.local();
    const bool tank = Carries(attachments, AttachmentType::Tank);
    // Starts from the w of the last waypoint. The origin's roads and security take off at most 1,
    // and the loop below takes off 1 more for each condition that holds.
    float b = answer.route.waypoints.back().w - std::min(3.0f * f.road_assessment * f.security_level_perc, 1.0f);
    for (bool easier : { t.zone_gov_control, t.has_militairy_hq, t.num_forts >= 1, r.fuel_boost })
        if (easier) b -= 1.0f;
    if (party == Partisan::National) {
        if (r.nat_fast_travel || tank)
            b = std::max(b + r.nat_soldier_travel_increase, 1.2f * b);
        else
            b = std::max(b + 2.0f + r.nat_soldier_travel_increase, 1.45f * b);
    }
    if (from.HasGenericBuilding(kMineFieldBuilding)) b += 15.0f;
    if (!tank && f.zone_rebel_control) b += 3.0f;
    if (Carries(attachments, AttachmentType::FieldOperative)) b += 5.0f;
    b *= r.soldier_travel_diff_mod;
    if (world.launchdata && launch_queries::HasCheat(*world.launchdata, CheatOrdinal::Super_soldier))
        b = std::ceil(b * 0.5f);
    // Added after the difficulty factor and the halving, so neither of them scales it.
    if (tank) b += 2.0f;

    // The route is kept and only the turns are 0, which makes OnMove complete the journey at once.
    if (IsSoldierParty(party) && r.instant_soldier_travel) {
        answer.turns = 0;
        return answer;
    }
    if (party == Partisan::Expert) {
        float m = r.expert_fast_move ? 1.0f : 1.7f;
        if (r.expert_compounds) m += 0.3f;
        b *= m;
    }
    float u = r.unit_move_multiplier;
    if (u > 1.0f && !world.zones.empty()) {
        float upgrades = 0.0f;
        for (ZoneController* zone : world.zones)
            if (zone->simulation) upgrades += static_cast<float>(zone->simulation->road_upgrades_complete);
        // The part of the multiplier above 1 is scaled by road upgrades and applies in full at an
        // average of two per zone. With u = 1.5, 20 zones and 20 upgrades it becomes 0.5 * 20 / 40
        // + 1 = 1.25.
        u = (u - 1.0f) * (upgrades / (2.0f * static_cast<float>(world.zones.size()))) + 1.0f;
    }
    // Rounds up and never goes below one turn: b = 7.2, a base increase of 1 and u = 1.25 give
    // 10.25, so 11 turns.
    answer.turns = std::max(1, static_cast<int32_t>(std::ceil((b + r.soldier_travel_base_increase) * u)));
    return answer;
}

bool TravelToken::OrderMoveTo(ZoneController& target)
{
    if (world == nullptr || zone() == nullptr) return false;
    ZoneController* origin = lastKnownZone != nullptr ? lastKnownZone : zone();
    // Must come before MoveTokenToZone, whose OnMove takes the travel time from lastKnownRoute.
    // The route is measured from lastKnownZone, since zone() may already be the destination of an
    // unfinished journey.
    if (&target != zone()) lastKnownRoute = ComputeTravelRoute(this, *world, *origin, target, party(), { attachment });
    const bool moved = MoveTokenToZone(&target);
    if (moved && world->tokens != nullptr) Relocate(world->tokens->GetOptimalTokenPosition(&target, target.position()));
    return moved;
}

float TravelToken::progress() const
{
    if (has_arrived()) return 1.0f;
    // Also keeps the division below from dividing by zero.
    if (travelTurns <= 0.0f) return 0.0f;
    return std::clamp(travelTurnsElapsed / travelTurns, 0.0f, 1.0f);
}

void TravelToken::IncrementTravelProgress()
{
    // A finished journey stops here, so the arrival is counted once. A journey of 3 turns
    // completes on the third call.
    if (travelTurnsElapsed >= travelTurns) return;
    travelTurnsElapsed += 1.0f;
    if (travelTurnsElapsed >= travelTurns) ProgressFillCompleted();
}

void TravelToken::SetOrigin(ZoneController* origin, const std::optional<TravelRoute>& route)
{
    lastKnownZone = origin;
    lastKnownRoute = route;
    // Without a route the travel counters keep their values.
    if (route) {
        travelTurnsElapsed = 0.0f;
        travelTurns = static_cast<float>(route->turns);
    }
}

void TravelToken::OnCreated()
{
    Token::OnCreated();
    eng::Entity& holder = eng::CreateEntity("Footprints", &GetEntity().GetTransform());
    m_footprints = eng::Handle<Footprints>(holder.Add<Footprints>());
}

Footprints* TravelToken::footprints() const
{
    return m_footprints.Get();
}

void TravelToken::ClearFootprints()
{
    if (Footprints* prints = m_footprints.Get()) prints->ClearRoute();
}

void TravelToken::OnStop(WorldSimulation& global, WorldController& world_controller, ZoneController& at)
{
    Token::OnStop(global, world_controller, at);
    if (Footprints* prints = m_footprints.Get()) prints->Destroy();
    m_footprints = nullptr;
}

// Setting the elapsed turns to the total makes further IncrementTravelProgress calls do nothing.
void TravelToken::ProgressFillCompleted()
{
    ClearFootprints();
    travelTurnsElapsed = travelTurns;
    lastKnownZone = zone();
    ++num_times_arrived;
}

void TravelToken::OnStart(WorldSimulation&, WorldController&, ZoneController& at)
{
    lastMovement = Simulator::gameturn();
    lastKnownZone = &at;
    // A unit that starts out already arrived counts this as an arrival, which also rules out the
    // relaxed search in ComputeTravelRoute.
    if (has_arrived()) ProgressFillCompleted();
}

void TravelToken::OnMove(WorldSimulation&, WorldController&, ZoneController*, ZoneController*)
{
    travelTurnsElapsed = 0.0f;
    travelTurns = lastKnownRoute ? static_cast<float>(lastKnownRoute->turns) : 0.0f;
    lastMovement = Simulator::gameturn();
    // No route, or one of 0 turns, means arriving within the move itself.
    if (travelTurns == 0.0f) ProgressFillCompleted();
}

bool TravelToken::CanMove(WorldSimulation&, WorldController&, ZoneController& to)
{
    // The unit's own zone is allowed without asking the movement rules, so putting it back down
    // there is not refused.
    if (&to == zone()) return true;
    if (const Attachments* carried = AttachmentAlone(attachment))
        return to.CanSoldierMoveHere(party(), *carried, zone());
    return to.CanSoldierMoveHere(party(), { attachment }, zone());
}

// Stores the route to the zone now hovered, which is the one OnMove uses if the unit is dropped
// there. Old footprints go first, because not every case below draws new ones.
void TravelToken::OnHoverChange(ZoneController*, ZoneController* next)
{
    ClearFootprints();
    if (lastKnownZone != nullptr && next != nullptr && world != nullptr)
        lastKnownRoute = ComputeTravelRoute(this, *world, *lastKnownZone, *next, party(), { attachment });
    ShowTravelRoute(lastKnownZone, next, lastKnownRoute.value_or(TravelRoute {}));
}

void TravelToken::ShowTravelRoute(ZoneController* origin, ZoneController* target, const TravelRoute& route)
{
    if (target != nullptr && origin != nullptr) {
        // The order of the cases matters. The origin is left out of the unreachable test so that
        // it reads as cancelling the movement, and the zone the unit is already bound for shows
        // its normal status instead of a new journey.
        if (!route.route.foundDestination() && target != origin)
            shownStatus = { "travel", Locale::Text("{0} - Unreachable zone", GetName()) };
        else if (target == origin)
            shownStatus = { "travel",
                Locale::Text("{0} - Cancel movement", GetName(), target->local().real_zone_name, route.turns) };
        else if (target == zone()) {
            if (auto status = GetTopBarStatus()) shownStatus = status;
        } else
            EvaluateZoneTravel(*target, route);
    } else if (origin != nullptr) {
        shownStatus = { "travel", Locale::Text("Invalid destination") };
    } else {
        shownStatus.reset();
    }
}

void TravelToken::EvaluateZoneTravel(ZoneController& target, const TravelRoute& route)
{
    const std::string zoneName = Locale::Text(target.local().real_zone_name);
    if (route.route.Count() > 0) {
        if (Footprints* prints = m_footprints.Get()) prints->DrawRoute(route.route, party());
        shownStatus
            = { "travel", Locale::Text("{0} - Move to {1}\n(logistics: {2})", GetName(), zoneName, route.turns) };
    } else
        shownStatus = { "travel", Locale::Text("{0} - No suitable route available", GetName(), zoneName, route.turns) };
}

void TravelToken::Serialize(Context& context, Phase phase)
{
    Token::Serialize(context, phase);
    // Older saves end after the base token's data, so reading on would take bytes that belong to
    // something else. The order of the calls below is the save layout.
    if (context.version < SerializationVersion::V4) return;
    context.Serialize(num_times_arrived);
    context.Serialize(travelTurns);
    context.Serialize(travelTurnsElapsed);
    context.Serialize(lastMovement);
    std::string origin = lastKnownZone != nullptr ? lastKnownZone->ident() : std::string("(NULL)");
    context.Serialize(origin);
    // While loading, Serialize has replaced the string with the saved name, which is looked up
    // here.
    if (phase == Phase::Loading) lastKnownZone = world != nullptr ? world->FindZone(origin) : nullptr;
}

// One body both saves and loads, so the two stay in step. A named zone missing from the map raises
// DataFormatError instead of leaving a gap in the route; only "(NULL)" stands for no zone.
void TravelToken::SerializeCourse(Context& context)
{
    const auto zoneNamed = [this](const std::string& ident) -> ZoneController* {
        if (ident == "(NULL)") return nullptr;
        ZoneController* found = world != nullptr ? world->FindZone(ident) : nullptr;
        if (found == nullptr)
            throw DataFormatError("a unit's journey runs through the zone '" + ident + "', which this map lacks");
        return found;
    };
    const auto identOf
        = [](const ZoneController* zone) { return zone != nullptr ? zone->ident() : std::string("(NULL)"); };
    const bool routed = context.IfTrueDuringSave(lastKnownRoute.has_value(), [&] {
        if (context.phase == Phase::Loading) lastKnownRoute.emplace();
        TravelRoute& journey = *lastKnownRoute;
        std::string from = identOf(journey.route.from);
        std::string to = identOf(journey.route.to);
        auto steps = static_cast<int32_t>(journey.route.waypoints.size());
        context.Serialize(journey.turns).Serialize(from).Serialize(to).Serialize(steps);
        if (steps < 0) throw DataFormatError("a unit's journey counts " + std::to_string(steps) + " steps");
        if (context.phase == Phase::Loading) {
            journey.route.from = zoneNamed(from);
            journey.route.to = zoneNamed(to);
            journey.route.waypoints.clear();
        }
        // Read one at a time: a count the file cannot hold ends at the file's end, with no room taken for it first.
        for (int32_t i = 0; i < steps; ++i) {
            PathAttributes<ZoneController> read;
            // Loading fills a fresh step that is appended below, as the list was just cleared and
            // has nothing to index; saving refers to the existing waypoint.
            PathAttributes<ZoneController>& step
                = context.phase == Phase::Loading ? read : journey.route.waypoints[static_cast<size_t>(i)];
            std::string at = identOf(step.hex);
            context.Serialize(at).Serialize(step.w).Serialize(step.c);
            if (context.phase != Phase::Loading) continue;
            step.hex = zoneNamed(at);
            journey.route.waypoints.push_back(step);
        }
    });
    // Loading a unit saved without a route drops the one it held before.
    if (!routed) lastKnownRoute.reset();
}

} // namespace korvun::game
