/*
 * Moves insurgents out of a zone they have lost, or destroys them there when no refuge is left.
 * CreateLocalMissions hides one in a cave if possible, applies early losses, scores the targets
 * and splits the rest into groups, each with its own LocalFleeMission. A group sets out, has its
 * losses taken from the origin, travels and settles the result; until someone arrives, Simulate
 * may turn it back, redirect it or end it. An empty target picker is the signal for no refuge.
 * LocalFlight holds the departure code that saved flights use to rebuild their phases.
 */
#include "game/missions/FleeMission.h"

#include "game/missions/MissionController.h"
#include "game/missions/MissionRules.h"
#include "game/missions/RebelAttackMission.h"

#include "game/app/tables/Difficulty.h"
#include "game/tokens/Soldier.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/GameDifficulty.h"
#include "game/world/Neighbour.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Context.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using namespace mission_rules;
using korvun::engine::Log;
using FleeData = FleeMission::FleeData;

// The first link to the zone decides. A weight of zero marks a crossing over water, so it gives
// false, as does a zone that is no neighbour at all.
bool LinkedOverLand(const ZoneController& from, const ZoneController& to)
{
    for (const Neighbour& link : from.neighbours)
        if (link.Zone() == &to) return link.weight() > 0.0f;
    return false;
}

FleeMission::FleeMission(int32_t kind_index, std::string kind_ident)
    : Mission(kind_index, std::move(kind_ident), "flee")
{
    max_active = 1000;
    halt_on_soldier = halt_on_security_chance = halt_on_airstrike = false;
}

float FleeMission::UrgeToBegin(WorldController&, ZoneController& zone)
{
    const ZoneSimulate& z = zone.local();
    // Either kind of victory over the insurgents starts the flight, even for a single one. The
    // urge is ten times that of the flight after an air strike.
    return z.rebel_rebel > 0 && (z.victory_in_progress || z.airstrike_victory_in_progress) ? 100000.0f : 0.0f;
}

// Candidates with odds of zero are left out, so a count of zero means there is nowhere to go. The
// callers rely on that to choose between a tunnel, death in place and no mission.
korvun::engine::SortedPicker<FleeData> FleeMission::CreateTargetPicker(WorldController& world, ZoneController& origin)
{
    korvun::engine::SortedPicker<FleeData> picker;
    WorldSimulation& g = *world.simulation;
    if (g.no_rebel_flee || origin.local().no_rebel_flee) return picker;
    // The military tutorial shows its flight into the zone where the player then traps the insurgents.
    if (ZoneController* taught = world.events.tutorialFleeZone ? world.events.tutorialFleeZone() : nullptr) {
        FleeData data;
        data.destination = taught;
        data.odds = 1.0f;
        picker.Add(data, data.odds);
        // Returned at once as the sole target, so neither the scoring nor the safety check can
        // turn the tutorial's flight elsewhere.
        return picker;
    }
    for (const Neighbour& link : origin.neighbours) {
        ZoneController* next = link.Zone();
        // Links over water have weight zero and count only when the global rule allows crossing.
        if (next == nullptr || !(link.weight() > 0.0f || g.rebels_flee_across_water)) continue;
        const FleeData data = ComputeFleeOdds(g, world, origin, *next, false);
        if (data.odds > 0.0f) picker.Add(data, data.odds);
    }
    // A tunnel reaches every other zone with a tunnel, however far away and without any link
    // between them.
    if (HasTunnel(origin))
        for (ZoneController* other : world.zones) {
            if (other == &origin || !HasTunnel(*other)) continue;
            const FleeData data = ComputeFleeOdds(g, world, origin, *other, true);
            if (data.odds > 0.0f) picker.Add(data, data.odds);
        }
    return picker;
}

// The score is a product of factors, some as large as a million, so a single strong reason
// outweighs several weak ones. The flags set on the way are returned with it and later steer the
// safety check and the arrival.
FleeData FleeMission::ComputeFleeOdds(
    WorldSimulation& global, WorldController& world, ZoneController& origin, ZoneController& candidate, bool tunnel)
{
    FleeData data;
    data.destination = &candidate;
    const ZoneSimulate& c = candidate.local();
    const ZoneSimulate& o = origin.local();
    // Less government travel makes a better refuge: 0.5 gives 2 and 0.1 gives 10. Zero is given 10
    // outright to avoid dividing by it.
    float odds = c.internal_gov_travel == 0.0f ? 10.0f : 1.0f / c.internal_gov_travel;
    const int32_t turn = GameTurn();
    if (world.dotsystem != nullptr && world.dotsystem->ZoneExistsAtIndex(origin.index)) {
        const DotSystem::ZoneDots& record = world.dotsystem->Zone(origin.index);
        // The insurgents came into the origin from this candidate within the last 29 turns, so
        // going back is favoured. The shorter their stay, the stronger the pull, and under 5 they
        // will go back even into danger.
        if (record.lastAdvanceOrigin[0] == candidate.index && turn - record.lastAdvanceGameTurn[0] <= 29) {
            if (o.rebel_present_timer < 20.0f) {
                odds *= 1000000.0f;
                if (o.rebel_present_timer < 5.0f) data.allow_flee_to_danger = true;
            } else {
                odds *= 20.0f;
            }
        }
    }
    if (c.has_surveillance) odds *= 0.01f;
    // The pull towards zones that insurgents already hold or live in applies to overland and water
    // routes, not to tunnels.
    if (!tunnel) {
        if (c.zone_rebel_control)
            odds *= 1000.0f;
        else if (c.rebel_rebel > 0 || c.has_rebel_base)
            odds *= 500.0f;
    }
    if (world.events.hasCave && world.events.hasCave(c)) odds *= 5.0f;
    if (RulesDifficulty(global) <= Difficulty::Brutal) {
        // Counts government control in and around the candidate, the zone itself weighing as much
        // as three neighbours. Two controlled land neighbours and a controlled candidate make n =
        // 5, so the odds are divided by 6.
        float n = 0.0f;
        for (const Neighbour& link : candidate.neighbours)
            if (const ZoneController* next = link.Zone();
                next != nullptr && link.weight() > 0.0f && next->simulation->zone_gov_control)
                n += 1.0f;
        if (c.zone_gov_control) n += 3.0f;
        odds /= n + 1.0f;
    }
    if (world.dotsystem != nullptr && world.dotsystem->ZoneExistsAtIndex(origin.index)) {
        const DotSystem::ZoneDots& record = world.dotsystem->Zone(origin.index);
        if (record.lastRetreatOrigin[0] == candidate.index) {
            // Fresh and older retreats pull in opposite directions. If the last retreat was in
            // turn 100, the odds are multiplied by a million up to turn 114, cut to a thousandth
            // from 115 to 149 and left alone from 150.
            const int32_t ago = turn - record.lastRetreatGameTurn[0];
            if (ago >= 15 && ago <= 49) {
                odds *= 0.001f;
            } else if (ago <= 14) {
                odds *= 1000000.0f;
                if (o.rebel_present_timer < 5.0f)
                    data.allow_flee_to_danger = data.increase_destination_rebel_timer = true;
            }
        }
    }
    if (Scenario(world, OfficialScenario::InsurgentTank)) {
        // This scenario replaces the score built so far and goes by roads and forces instead. The
        // flags already set in data stay as they are.
        odds = c.road_assessment + 0.5f;
        if (c.has_militairy_hq || c.has_fort()) odds *= 0.001f;
        if (c.num_soldiers() > 0) odds *= 0.00001f;
        if (candidate.HasTag("trail") && (candidate.HasTag("mountain") || candidate.HasTag("forest"))) odds = 0.0f;
    }
    // Has to come after the flags are set, since allow_flee_to_danger can lift the danger.
    if (LocalFleeMission::IsNotSafeForRebelFlee(candidate, global, world, data)) odds = 0.0f;
    // An infinite or undefined product would upset the sorting, so it counts as no refuge.
    data.odds = std::isfinite(odds) ? odds : 0.0f;
    return data;
}

// Used both to score candidates and to watch a destination during the journey, so a zone may be
// fine at departure and be refused a few steps later.
bool FleeMission::LocalFleeMission::IsNotSafeForRebelFlee(
    ZoneController& toCheck, WorldSimulation& global, WorldController& world, const FleeData& fleeData)
{
    if (Scenario(world, OfficialScenario::InsurgentTank)) return false;
    const ZoneSimulate& t = toCheck.local();
    // An active eruption is refused before the other tests, so allow_flee_to_danger does not help
    // against it.
    if (global.eruption_enabled && t.eruption_zone_active) return true;
    const bool danger = t.has_fort() || t.num_soldiers() > 0 || t.airstrike_victory_in_progress || t.has_militairy_hq;
    const bool blocked = danger || (global.no_rebel_flee_into_stable && t.zone_gov_control);
    // Arcade rules stop here: government control alone is enough to refuse a zone, and neither
    // intel nor the flag for fleeing to danger matters.
    if (global.isArcade()) return blocked || t.zone_gov_control;
    // In an active fight that has not got beyond 0.4, the forces present do not yet put the
    // insurgents off, unless easy_flee is on.
    const bool pastEarlyFight = !t.fight_active || t.fight_progress > 0.4f;
    // Without full intel in the zone the insurgents do not avoid the danger and may run into it;
    // easy_flee takes that condition away too.
    return blocked && (pastEarlyFight || global.easy_flee) && (t.full_intel || global.easy_flee)
        && !fleeData.allow_flee_to_danger;
}

std::optional<FleeData> FleeMission::ReconsiderDestination(
    WorldController& world, ZoneController& origin, const FleeData& previousFleedata)
{
    korvun::engine::SortedPicker<FleeData> picker = CreateTargetPicker(world, origin);
    // No value tells the caller that the group has nowhere left to go.
    if (picker.Count() == 0) return std::nullopt;
    FleeData top = picker.Pick();
    // The caller has just found the previous destination unsafe, so getting it again is
    // unexpected. It is logged and still returned.
    if (top.destination == previousFleedata.destination)
        Log::Warning("ReconsiderDestination returned the same destination as previously. Probably wrong?");
    return top;
}

int32_t FleeMission::TryEnterCave(WorldController& world, ZoneController& zone)
{
    const ZoneSimulate& z = zone.local();
    const bool cave = world.events.hasCave && world.events.hasCave(z);
    // Needs at least two insurgents in the open and none already hiding, so one enters at a time
    // and someone remains to flee. Outside versus games they must also have been present for more
    // than 15.
    if (!cave || z.rebel_rebel <= 1 || z.rebel_rebel_hiding > 0) return 0;
    if (!(Versus(world) || z.rebel_present_timer > 15.0f)) return 0;
    if (world.dotsystem == nullptr) return 0;
    world.dotsystem->Hide(zone.index, 1, DotSystem::rebel_pop);
    Trigger(world, "rebels_enter_cave", &zone);
    return 1;
}

void FleeMission::CoalitionWin(ZoneController& zone, WorldController& world)
{
    Soldier* soldier = WorldTokens::PickToken<Soldier>(
        zone.tokens, [](const Soldier& s) { return s.party() == Partisan::International; });
    if (soldier == nullptr) return;
    Log::Info(
        "Extending coalition deployment because of their victory, new deploy_timer: {0}", soldier->withdraw_timer);
    const float bonus = static_cast<float>(world.simulation->coalition_win_deployment_bonus);
    // A negative timer is replaced, not added to: with a bonus of 10, a timer of -1 becomes 10
    // while a timer of 5 becomes 15.
    if (soldier->withdraw_timer < 0.0f)
        soldier->withdraw_timer = bonus;
    else
        soldier->withdraw_timer += bonus;
    Trigger(world, "int_win_deployment", &zone);
}

// Used when the scored search found nothing but the zone has a tunnel. The insurgents are shifted
// directly to the other end and no local mission is started for them.
void FleeMission::TunnelFleeMission(ZoneController& zone, WorldController& world)
{
    korvun::engine::RandomPicker<ZoneController*> picker;
    for (ZoneController* other : world.zones) {
        if (other == &zone || !HasTunnel(*other)) continue;
        const ZoneSimulate& o = other->local();
        // These dangers rule a tunnel exit out whatever the intel or flags say, which is stricter
        // than the scored search. The exits that remain are equally likely.
        if (o.has_fort() || o.num_soldiers() > 0 || o.airstrike_victory_in_progress || o.has_militairy_hq) continue;
        picker.Add(other, 1.0f);
    }
    if (picker.Count() == 0 || world.dotsystem == nullptr) {
        CantFlee(world, zone);
        return;
    }
    ZoneController* into = picker.Pick();
    ShiftInsurgents(*world.dotsystem, zone.index, into->index, zone.local().rebel_rebel);
}

void FleeMission::CantFlee(WorldController& world, ZoneController& zone)
{
    ZoneSimulate& z = zone.local();
    world.events.sound.Invoke("audio/insurgents_destroyed-v4", 0.7f, &z);
    // Kept in a local because the log and the removal below need the number from before anyone was
    // taken away.
    const int32_t residents = z.rebel_rebel;
    ExecuteFinishLogic(world, zone, residents, true);
    Log::Info(
        "Can't flee. All {0} rebel(s) will die in {1}. There's no cave, or cave is full.", residents, zone.ident());
    if (world.dotsystem != nullptr) world.dotsystem->Remove(zone.index, residents, DotSystem::rebel_pop);
    News(world, NewsPriority::High, "Heavy Insurgent casualties in {0}", zone);
    if (Scenario(world, OfficialScenario::InsurgentTank)) world.simulation->peace_victory_override = true;
}

// Books the end of a fight for both outcomes, death and completed flight. The extra effects of a
// massacre come first, then the changes common to both.
void FleeMission::ExecuteFinishLogic(
    WorldController& world, ZoneController& origin, int32_t original_rebels, bool theyAllDied)
{
    WorldSimulation& g = *world.simulation;
    ZoneSimulate& o = origin.local();
    const float rebels = static_cast<float>(original_rebels);
    // A zone with a tunnel may be empty by now, so zero is not worth a warning there.
    if (original_rebels < 1 && !HasTunnel(origin))
        Log::Warning("Called ExecuteFinishLogic with {0} rebels. Expected a non-zero number.", original_rebels);
    if (theyAllDied) {
        if (origin.is_on_edge_of_map) {
            Log::Info("Rebels all died on edge of map in zone '{0}'", origin.ident());
            // Rounded down, so it takes ten dead for each point: 25 give 2 and 9 give none.
            g.unused_base_bonus += static_cast<int32_t>(std::floor(0.1f * rebels));
        }
        if (o.rebel_rebel_hiding <= 0) Trigger(world, "rebels_surrounded_and_killed", &origin);
        if (Scenario(world, OfficialScenario::MadTanx)) {
            g.rebel_max_strength_local -= 0.5f * g.soldier_tank_strength_oil;
            g.gov_perception_max += 0.2f * rebels * g.soldier_tank_strength_oil;
        }
        g.total_rebel_destroyed_count += 1;
    }
    // Clearing the victory flags matters beyond this fight, as UrgeToBegin would otherwise keep
    // asking for a flight while insurgents are present.
    o.fight_progress = 0.5f;
    o.victory_in_progress = false;
    o.fights_won += 1;
    if (!(Scenario(world, OfficialScenario::FlyingFortress) || o.scenario_strike_has_heli))
        o.airstrike_victory_in_progress = false;
    // The shifts grow with the size of the group. For 10 insurgents negotiation gains 1.0, the
    // rebels' belief in battle drops by 0.6 and the government's rises by 0.6.
    g.temp_negotiation_mod += 0.1f * rebels;
    g.rebel_battle_belief_mod -= 0.05f * rebels + 0.1f;
    g.gov_battle_belief_mod += 0.05f * rebels + 0.1f;
    g.taliban_casualties += static_cast<float>(original_rebels * korvun::engine::Rand1::Int(1, 5));
}

std::vector<LocalMission*> FleeMission::CreateLocalMissions(
    MissionController& controller, WorldController& world, ZoneController& zone, bool)
{
    WorldSimulation& g = *world.simulation;
    ZoneSimulate& z = zone.local();
    // Done before the insurgents are counted for groups, so the one in the cave is not sent
    // travelling.
    TryEnterCave(world, zone);
    if (z.rebel_rebel <= 0) return {};
    if (g.coalition_win_deployment_bonus > 0 && z.num_int_soldiers > 0) CoalitionWin(zone, world);
    if (g.rebel_flee_kill && world.dotsystem != nullptr) {
        const int32_t k = zone.NumberSupportees() + z.num_soldiers();
        Log::Info("Killing {0} rebels as part of rebel_flee_kill", k);
        // Capped at the residents, because supporters and soldiers together may outnumber them.
        world.dotsystem->Remove(zone.index, std::min<int32_t>(k, z.rebel_rebel), DotSystem::rebel_pop);
        // Read again after the removal, which may have emptied the zone.
        if (z.rebel_rebel <= 0) {
            Log::Info("All rebels died when initiating their flee misson (due to rebel_flee_kill). No mission needs to "
                      "be started.");
            return {};
        }
    }
    korvun::engine::SortedPicker<FleeData> picker = CreateTargetPicker(world, zone);
    if (picker.Count() == 0) {
        if (HasTunnel(zone))
            TunnelFleeMission(zone, world);
        else
            CantFlee(world, zone);
        return {};
    }
    const int32_t d = g.max_flee_destinations < 2 ? 1 : korvun::engine::Rand1::Int(2, g.max_flee_destinations);
    // There cannot be more groups than insurgents or than targets. With 7 insurgents, a draw of 3
    // and 2 targets, two groups leave.
    const int32_t n = std::min({ static_cast<int32_t>(z.rebel_rebel), d, picker.Count() });
    const std::vector<int32_t> groups = korvun::Utils::DistributeRandom(n, z.rebel_rebel, true);
    Log::Debug("Fleeing to {0} zones", n);
    std::vector<LocalMission*> made;
    for (const int32_t persons : groups) {
        // Pop takes the target out of the picker, so the next group gets the next entry. It cannot
        // run dry, since n is at most the count.
        const FleeData best = picker.Pop();
        made.push_back(&controller.Start<LocalFleeMission>(*this, zone, best, persons));
    }
    return made;
}

LocalMission& FleeMission::ResumeLocalMission(
    MissionController& controller, ZoneController& zone, eng::Vector2 position)
{
    return controller.Start<LocalFleeMission>(*this, zone, LocalMission::Resumed { position });
}

FleeMission::LocalFleeMission::LocalFleeMission(
    MissionController& missions, FleeMission& kind, ZoneController& start, const FleeData& data, int32_t num_rebels)
    : LocalFlight(missions, kind, start)
    , origin(&start)
    , fleeMission(kind)
    , fleedata(data)
{
    // Set first because both the news and SetOut use it.
    destination = data.destination;
    WorldController& world = missions.world;
    if (Chance(0.5f))
        News(world, NewsPriority::High, "Local rebels flee to {0}", *destination);
    else
        News(world, NewsPriority::High, "Insurgents take refuge in {0}", *destination);
    SetOut(num_rebels, world.simulation->rebels_flee_across_water);
    BuildLaterPhases();
}

// Posts no news and moves nobody. The origin is a first value that SerializeKindCourse replaces,
// and the phases follow in BuildResumedPhases.
FleeMission::LocalFleeMission::LocalFleeMission(
    MissionController& missions, FleeMission& kind, ZoneController& start, Resumed resumed)
    : LocalFlight(missions, kind, start, resumed)
    , origin(&start)
    , fleeMission(kind)
{
}

// Shared by new and resumed flights, so both have the same phases in the same order after the
// departure. TakeCount must stand before the wait, as it notes the numbers that Simulate and
// Success work with.
void FleeMission::LocalFleeMission::BuildLaterPhases()
{
    AddPhase("TakeCount", [this](MissionController&, WorldSimulation&, WorldController& w) { return TakeCount(w); });
    AwaitArrival();
    AddPhase("Success", [this](MissionController&, WorldSimulation&, WorldController& w) { return Success(w); });
    MissionCompleted();
}

void FleeMission::LocalFleeMission::BuildResumedPhases()
{
    SetOutAgain();
    BuildLaterPhases();
}

void FleeMission::LocalFleeMission::SerializeKindCourse(korvun::engine::Context& context)
{
    WorldController& world = controller.world;
    // Written and read by the same lines: the string holds the current ident and is turned back
    // into a zone after the call. Changing the order of the fields changes the save format.
    std::string from = origin->ident();
    context.Serialize(from);
    origin = mission_rules::SavedZone(world, from, "a flight's origin");
    context.Serialize(rebel_count).Serialize(rebel_killed_count).Serialize(num_dots);
    SerializeFleeData(context, world, fleedata);
    SerializeSetOut(context);
}

void FleeMission::LocalFlight::SetOut(int32_t persons, bool acrossWater)
{
    num_sent = persons;
    routeAcrossWater = acrossWater;
    const size_t phases = sequences.size();
    MoveToDestination(persons, DotSystem::Intent::Retreat, acrossWater);
    // MoveToDestination adds a phase for a journey by road or water. If the number of phases is
    // unchanged, the group went through a tunnel, and that is remembered for saving.
    sentThroughTunnel = sequences.size() == phases;
}

void FleeMission::LocalFlight::SetOutAgain()
{
    // Rebuilds the departure phase just as it was first made, so the phases of a resumed flight
    // line up with those of the original. A tunnel added none then, so none is added now. The
    // number is captured by value from num_sent, which must have been read beforehand.
    if (!sentThroughTunnel)
        MoveToDestination(
            [sent = num_sent](ZoneController*) { return sent; }, DotSystem::Intent::Retreat, routeAcrossWater);
}

void FleeMission::LocalFlight::SerializeSetOut(korvun::engine::Context& context)
{
    context.Serialize(num_sent).Serialize(sentThroughTunnel).Serialize(routeAcrossWater);
}

void FleeMission::SerializeFleeData(korvun::engine::Context& context, WorldController& world, FleeData& data)
{
    // A flight without a destination is saved under this marker text, and the same text read back
    // gives null without looking for a zone.
    std::string destination = data.destination != nullptr ? data.destination->ident() : std::string("(NULL)");
    context.Serialize(destination);
    data.destination
        = destination == "(NULL)" ? nullptr : mission_rules::SavedZone(world, destination, "a flight's destination");
    context.Serialize(data.odds).Serialize(data.allow_flee_to_danger).Serialize(data.increase_destination_rebel_timer);
}

Mission::Outcome FleeMission::LocalFleeMission::TakeCount(WorldController& world)
{
    WorldSimulation& g = *world.simulation;
    ZoneSimulate& z = origin->local();
    // They left in this same step, so everyone who set out is counted.
    rebel_count = NumPersonsSent();
    // The yardstick for AllStillTravelling: any later difference means that someone has arrived or
    // been lost.
    num_dots = NumDots();
    // Noted before the counter is set to 20 at the end. When a flight splits into several groups,
    // the first to get here bears the opening losses and the others skip them.
    const bool recent = z.recent_flee_count >= 1;
    // The scenario's strike casualties take the place of the garrison's toll, and they apply even
    // to a recent flight.
    if (Scenario(world, OfficialScenario::FlyingFortress) && z.scenario_strike_has_heli) {
        const int32_t c = static_cast<int32_t>(g.scenario_strike_casualties) + (z.has_militairy_hq ? 1 : 0);
        rebel_killed_count += c;
        z.r2rr -= static_cast<float>(c);
    } else if ((z.has_militairy_hq || z.has_fort()) && !recent) {
        const int32_t b = g.fort_policing_1 ? 2 : 1;
        z.r2rr -= static_cast<float>(b);
        rebel_killed_count += b;
        Log::Info("Killed {0} rebel(s) when flee mission started.", b);
    }
    if (!recent) {
        if (g.isArcade()) {
            z.r2rr -= 1.0f;
            rebel_killed_count += 1;
        }
        const int32_t supporting = z.num_support();
        // With internal_gov_travel 0.8, chance_of_flee_failure 0.05, four supporters and no fort
        // next door the chance is 0.8 * 0.05 * 5 = 0.2. A hit costs at least one, and more
        // supporters can raise the toll.
        const float p = z.internal_gov_travel * g.chance_of_flee_failure
            * static_cast<float>(supporting + (z.neighbour_has_fort ? 1 : 0) + 1);
        if (Chance(p)) {
            const int32_t k = korvun::engine::Rand1::Int(0, supporting) + 1;
            z.r2rr -= static_cast<float>(k);
            rebel_killed_count += k;
            Log::Info("Killed {0} rebel(s) with {1:F2} chance when starting to flee", k, p);
        }
    }
    // The reverse of the tests above: in versus games it is the repeated flight that costs one
    // more, provided more than three insurgents remain, hidden ones included.
    if (Versus(world) && z.total_rebels_inc_hidden() > 3 && recent) {
        z.r2rr -= 1.0f;
        rebel_killed_count += 1;
    }
    z.recent_flee_count = 20;
    z.total_flee_count += 1;
    return Outcome::NextAgain;
}

Mission::Outcome FleeMission::LocalFleeMission::Success(WorldController& world)
{
    ZoneSimulate& d = destination->local();
    d.recent_flee_count = 20;
    // Lifts the timer to at least 15 and never lowers it. That is above the limit of 5 in
    // ComputeFleeOdds, under which insurgents may flee into danger again.
    if (fleedata.increase_destination_rebel_timer) d.rebel_present_timer = std::max(d.rebel_present_timer, 15.0f);
    // With as many killed as set out there is no first flight to announce, but the fight is still
    // closed below.
    if (rebel_killed_count < rebel_count) {
        bool acrossWater = false;
        for (const Neighbour& link : origin->neighbours)
            if (link.Zone() == destination && link.weight() == 0.0f) acrossWater = true;
        if (acrossWater)
            Trigger(world, "first_taliban_river_flee", zone);
        else
            Trigger(world, "first_taliban_flee", destination);
    }
    Log::Debug("Phase - FinishedWithSuccess");
    ExecuteFinishLogic(world, *origin, rebel_count, false);
    world.simulation->total_rebel_flee_count += 1;
    return Outcome::NextAgain;
}

// False until TakeCount has run, as num_dots is still zero, and false for good once one traveller
// has arrived.
bool FleeMission::LocalFleeMission::AllStillTravelling() const
{
    return num_dots > 0 && NumDots() == num_dots;
}

// Steps in while the whole group is on the road. A quiet origin is tested first and brings the
// group home; otherwise an unsafe destination leads to a new one, a tunnel or the end.
bool FleeMission::LocalFleeMission::Simulate(
    MissionController& missions, WorldSimulation& global, WorldController& world)
{
    if (!missionMustAbort && AllStillTravelling()) {
        const ZoneSimulate& o = origin->local();
        WorldSimulation& g = global;
        // Both victories are over and no soldier is left, so the reason for running has gone. The
        // tank scenario does not allow turning back.
        if (!o.victory_in_progress && !o.airstrike_victory_in_progress && o.num_soldiers() == 0
            && !Scenario(world, OfficialScenario::InsurgentTank)) {
            Log::Debug("Origin is safe. Returning back to {0}", origin->ident());
            for (const std::shared_ptr<Travellers>& journey : journeys)
                journey->MoveTo(*zone, *origin);
            if (num_dots > 0) {
                const float p = static_cast<float>(NumPersons());
                g.soldier_retreat_count += 1;
                g.rebel_battle_belief_mod += 0.2f * p + 0.1f;
                g.temp_negotiation_mod -= 0.2f * p + 0.2f;
                // Larger groups coming home hurt stability more, in whole steps. Four insurgents
                // give 1 - ceil(0.7 * 2) = -1 times rebel_auth_mod, while one gives 1 - ceil(0.7)
                // = 0.
                const float s = (1.0f - std::ceil(0.7f * std::sqrt(p))) * g.rebel_auth_mod;
                zone->local().stab_change_terror_attack += s;
                world.events.zoneNotification.Invoke(zone->local(), s);
            }
            // Changed before the dots are dropped, so the mission already points home when they
            // are set down.
            destination = origin;
            DropAllDots();
            Abort(AbortReason::ManuallyDestroyed);
        } else if (IsNotSafeForRebelFlee(*destination, global, world, fleedata)) {
            const std::optional<FleeData> next = ReconsiderDestination(world, *zone, fleedata);
            const int32_t travelling = NumPersons();
            // Changing course costs one insurgent, but a lone traveller is spared, since the toll
            // would wipe out the group.
            const int32_t c = travelling == 1 ? 0 : 1;
            if (next && travelling > c) {
                Log::Debug(c == 0 ? "Destination '{0}' has danger. Now moving to {1} instead. Took no casualties."
                                  : "Destination '{0}' has danger. Now moving to {1} instead. Took {2} casualties.",
                    destination->ident(), next->destination->ident(), c);
                if (journeys.empty()) {
                    Log::Error("General failure - there's no journeys in FleeMission.");
                } else {
                    // The loss is taken before the journeys are turned, so the survivors alone
                    // move on.
                    if (c > 0) journeys.front()->Kill(c);
                    for (const std::shared_ptr<Travellers>& journey : journeys)
                        journey->MoveTo(*zone, *next->destination);
                    fleedata = *next;
                    destination = next->destination;
                    // Counted again after the loss. With the old number AllStillTravelling would
                    // turn false, and the group could not react to a second danger.
                    num_dots = NumDots();
                    rebel_count = NumPersons();
                }
            } else {
                if (!next && HasTunnel(*zone)) {
                    TunnelFleeMission(*zone, world);
                } else {
                    Log::Debug("Destination has danger and could not find an alternative. Aborting mission.");
                    ExecuteFinishLogic(world, *zone, travelling, true);
                    if (zone->local().rebel_rebel <= 0) {
                        // Must follow ExecuteFinishLogic, which puts the progress back to 0.5. In
                        // a zone with no insurgents left the fight is marked as fully won instead.
                        zone->local().fight_progress = 1.0f;
                        zone->local().fight_active = true;
                    }
                    DropAllDotsWhereTheyAre();
                }
                // Reached after the tunnel as well as after the deaths, since neither leaves
                // anything for this mission to wait for.
                Abort(AbortReason::ManuallyDestroyed);
            }
        }
    }
    // Runs whatever was decided above, so the phases keep advancing on ordinary steps too.
    return LocalMission::Simulate(missions, global, world);
}

} // namespace korvun::game
