/*
 * Runs the expert through travel, arrival, work, danger and death. OnSimulate drives each turn:
 * once the token has arrived, it switches fort mode by the insurgents and soldiers in the zone,
 * applies damage or healing, starts projects through StepWork and drops the finished ones from
 * actions. Support for neighbouring zones starts on arrival and is withdrawn on leaving, in fort
 * mode and on death, with isSupporting keeping the counts paired. UpdateVisuals derives the
 * displayed state from travel, fort mode, health and actions, so it runs after those have changed.
 */
#include "game/tokens/Expert.h"

#include "game/tokens/Depots.h"

#include "game/world/LaunchQueries.h"
#include "game/world/Neighbour.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneProjects.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"

#include "eng/core/Fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

namespace {

constexpr int32_t kPlagueBuilding = 18;

} // namespace

void Expert::Reflect(eng::Fields& f)
{
    TravelToken::Reflect(f);
    f.Add("action_capacity", action_capacity);
}

void Expert::Sound(const std::string& sound, float volume) const
{
    if (world != nullptr) world->events.sound.Invoke(sound, volume, zone() != nullptr ? &zone()->local() : nullptr);
}

void Expert::Trigger(const std::string& name, ZoneController* at) const
{
    if (world != nullptr) world->events.trigger.Invoke(name, at != nullptr ? &at->local() : nullptr);
}

// Each form sets has_civilian plus one flag of its own. The flag is picked from the current
// attachment, so the attachment has to be the same when the mark is cleared as when it was set.
void Expert::MarkZone(ZoneController& at, bool present) const
{
    ZoneSimulate& s = at.local();
    s.has_civilian = present;
    if (IsFieldOperative())
        s.has_field_operative = present;
    else if (IsArchaeologist())
        s.has_archaeologist = present;
    else
        s.has_expert = present;
}

// ---- Placement and travel ----

void Expert::OnSpawn(WorldSimulation&, WorldController&, ZoneController&)
{
    SetDiscovered(true);
}

void Expert::OnStart(WorldSimulation& global, WorldController& world_controller, ZoneController& at)
{
    TravelToken::OnStart(global, world_controller, at);
    Sound("audio/Supervisor_Drop_v5", 0.25f);
    UpdateVisuals();
}

// Arrival is the point where presence and support begin; OnMove only withdraws them from the old
// zone. An expert on its way therefore adds nothing to the neighbours of its destination.
void Expert::ProgressFillCompleted()
{
    TravelToken::ProgressFillCompleted();
    if (zone() == nullptr) return;
    MarkZone(*zone(), true);
    ApplySupport(*zone(), true);
}

void Expert::OnMove(
    WorldSimulation& global, WorldController& world_controller, ZoneController* from, ZoneController* to)
{
    shownStatus.reset();
    ClearFootprints();
    if (from == to) return;
    Sound("audio/Supervisor_Drop_v5", 0.2f);
    if (from != nullptr) {
        ApplySupport(*from, false);
        MarkZone(*from, false);
    }
    TravelToken::OnMove(global, world_controller, from, to);
    UpdateVisuals();
}

// Refuses an order by setting shownStatus and returning before the base class sees it. The first
// failing check picks the message: a zone with insurgents but without full intel reports only the
// missing intel, so the refusal does not give the insurgents away.
void Expert::EvaluateZoneTravel(ZoneController& target, const TravelRoute& route)
{
    const ZoneSimulate& s = target.local();
    if (s.num_soldiers() > 0) {
        shownStatus = { "travel", Locale::Text("{0} - Invalid order\n(Soldiers occupying zone)", GetName()) };
        return;
    }
    if (!s.full_intel) {
        shownStatus = { "travel", Locale::Text("{0} - Invalid order\n(No Intel on zone)", GetName()) };
        return;
    }
    if (s.rebels_present || s.zone_rebel_control) {
        shownStatus = { "travel", Locale::Text("{0} - Invalid order\n(Insurgents detected in zone)", GetName()) };
        return;
    }
    TravelToken::EvaluateZoneTravel(target, route);
}

void Expert::OnHoverBegin()
{
    TravelToken::OnHoverBegin();
    Sound("audio/Supervisor_Select_v3", 0.3f);
    generalStatus = "traveling";
}

// ---- Each turn ----

void Expert::OnSimulate(WorldSimulation& global, WorldController& world_controller, ZoneController& at)
{
    TravelToken::OnSimulate(global, world_controller, at);
    if (destroyAndDissipate) return;
    ZoneSimulate& s = at.local();
    if (has_arrived()) {
        if (s.rebel_rebel > 0 || s.num_soldiers() > 0) {
            if (fortMode) {
                float b = 1.0f;
                if (global.expert_compounds) b = s.rebel_rebel < 3 ? 0.19f : 0.7f;
                if (s.num_soldiers() == 0) {
                    // Without soldiers, the loss grows with insurgents and with missing security.
                    // Two insurgents at security 0.5 cost 0.08 + 0.035 = 0.115 with b at 1; with
                    // expert_compounds b is 0.19 for fewer than three insurgents, which brings
                    // that to about 0.022. The floor of 0.1 keeps some loss even at full security.
                    health -= b
                        * (static_cast<float>(s.rebel_rebel) * 0.04f
                            + std::max(1.0f - s.security_level_perc, 0.1f) * 0.07f);
                    ++attentionBounces;
                } else if (s.fight_progress < 0.2f) {
                    // Soldiers shield the expert fully once the fight reaches 0.2. Below that the
                    // loss shrinks as the fight advances: 0.07 at progress 0, about 0.057 at 0.1,
                    // both before b.
                    health -= b * 0.07f * (1.0f - s.fight_progress) * (1.0f - s.fight_progress);
                    ++attentionBounces;
                }
            } else {
                SetFortMode(true);
                if (!s.full_intel && s.num_soldiers() == 0) health *= 0.8f;
                if (s.rebel_rebel > 0) {
                    if (IsArchaeologist()) Trigger("archaeologist_danger", &at);
                    if (IsFieldOperative()) Trigger("doctor_danger", &at);
                }
            }
        } else if (fortMode) {
            SetFortMode(false);
        }
        // Tests insurgents alone, so an expert sheltering among soldiers heals too: a loss of 0.07
        // above becomes a net 0.05 in the same turn. The achievement looks at the health left by
        // this turn's damage, before the healing is added.
        if (s.rebel_rebel <= 0) {
            if (health <= 0.1f) world_controller.events.achievement.Invoke("born_lucky");
            health += 0.02f;
        }
        // Runs after the fort mode switch, so an expert whose zone has just calmed down can work
        // in the same turn. It also runs before the sweep below, so a slot freed by a finished
        // project is filled next turn at the earliest.
        if (!fortMode && s.full_intel && attachment == AttachmentType::None) StepWork(global, at);
        // Each completed project is counted once, in the turn it leaves the list.
        for (size_t i = actions.size(); i-- > 0;) {
            // Going backwards allows the gap to be filled with the last entry: whatever moves into
            // slot i has already been looked at. `followed` refers into that slot, so its state
            // must be read before the slot is overwritten.
            const std::shared_ptr<LocalZoneAction>& followed = actions[i].action;
            if (followed == nullptr || !followed->shouldBeDeleted()) continue;
            if (followed->state == LocalZoneAction::State::Completed) ++num_actions_completed;
            actions[i] = actions.back();
            actions.pop_back();
        }
        if (IsArchaeologist() && !fortMode) {
            StepLamp(at);
            if (destroyAndDissipate) return;
        }
    }
    health
        = global.invincible_fort_hq ? global.fort_hq_max_health : std::clamp(health, 0.0f, global.fort_hq_max_health);
    if (health <= 0.0f) generalStatus = "none";
    IncrementTravelProgress();
    UpdateVisuals();
}

void Expert::StepWork(WorldSimulation& global, ZoneController& at)
{
    ZoneSimulate& s = at.local();
    s.build_point_actual *= global.expert_fast_build ? 3.0f : 1.5f;
    const bool onlyExperts
        = world != nullptr && world->launchdata && launch_queries::IsScenarioNamed(*world->launchdata, "OnlyExperts");
    bool tryHard = false;
    // The slot count is fixed before the loop, yet neighbour projects join the same list. With a
    // capacity of 1 and three projects running, the next turn starts from 1 - 3 = -2 and begins
    // nothing until the list is empty; the signed cast keeps that from wrapping around.
    for (int32_t capacity = action_capacity - static_cast<int32_t>(actions.size()); capacity >= 1; --capacity) {
        // Once one start has needed the relaxed search, tryHard stays true for the rest of this
        // call, so later attempts skip the strict search, in neighbours as well.
        tryHard = ExecuteAction(at, tryHard, false).foundByTryingHard;
        if (global.expert_additional_zones <= 0) continue;
        // Neighbours that saw no project yet come first, then the ones whose priorities press most.
        struct Candidate {
            ZoneController* zone;
            float weight;
        };
        std::vector<Candidate> picker;
        for (const Neighbour& link : at.neighbours) {
            ZoneController* other = link.Zone();
            if (other == nullptr || !other->simulation) continue;
            const ZoneSimulate& o = *other->simulation;
            const int32_t history = world != nullptr && world->events.zoneProjects != nullptr
                ? world->events.zoneProjects->HistoryCount(*other)
                : 0;
            // A zone with priority 2 and 4 past projects weighs 50, or 5 if it is both remote and
            // government controlled. Infinity is unchanged by the factors below, so zones without
            // history tie at the top and the stable sort keeps them in neighbour order.
            float w = history == 0 ? std::numeric_limits<float>::infinity()
                                   : o.priority_modifer * 100.0f / static_cast<float>(history);
            if (onlyExperts) w += 0.01f;
            if (other->core_zone_type == CoreZoneType::Remote) w *= 0.5f;
            if (o.zone_gov_control) w *= 0.2f;
            picker.push_back({ other, w });
        }
        std::stable_sort(
            picker.begin(), picker.end(), [](const Candidate& a, const Candidate& b) { return a.weight > b.weight; });
        const size_t n
            = std::min({ picker.size(), static_cast<size_t>(global.expert_additional_zones), at.neighbours.size() });
        for (size_t i = 0; i < n; ++i)
            tryHard = ExecuteAction(*picker[i].zone, tryHard, true).foundByTryingHard;
    }
}

// An undiscovered lamp gains no points. Completing the count destroys the expert itself, so the
// caller has to look at destroyAndDissipate before doing more.
void Expert::StepLamp(ZoneController& at)
{
    LampDepot* lamp = FindInZone<LampDepot>(at);
    if (lamp == nullptr || !lamp->discovered()) return;
    lamp->points_elapsed += 1.0f;
    if (lamp->points_elapsed != lamp->points_required) return;
    // The lamp is found: the archaeologist's work is done.
    lockMovement = true;
    clickable = false;
    Destroy();
}

// Tries a strict start first and a relaxed one second; foundByTryingHard tells the caller that the
// second was used or that nothing was found. A project is charged for only if its tech is not
// applied yet, and only a start that gets through the payment step is put in actions.
Expert::ActionResult Expert::ExecuteAction(ZoneController& at, bool tryHard, bool extraAction)
{
    if (world == nullptr || !world->simulation) return { true, true, nullptr };
    WorldSimulation& global = *world->simulation;
    IZoneProjects* projects = world->events.zoneProjects;
    std::shared_ptr<LocalZoneAction> started;
    bool found = false;
    if (!tryHard && projects != nullptr) started = projects->ForceBegin(global, *world, at, {});
    if (started == nullptr) {
        IZoneProjects::ForceBeginOptions relaxed;
        relaxed.ignore_gov_reach = true;
        relaxed.ignore_tech_dependencies = true;
        relaxed.always_check_intel = true;
        relaxed.prioritise_zone_priorities = true;
        // When the money is short of the build cost, the relaxed search is limited to applied
        // techs, which the payment step below does not charge. Paying by corruption lifts the
        // limit.
        relaxed.applied_techs_only = global.expert_corruption_build
            ? false
            : global.dollar_currency < static_cast<float>(global.expert_build_cost);
        if (projects != nullptr) started = projects->ForceBegin(global, *world, at, relaxed);
        if (started == nullptr) return { true, true, nullptr };
        found = true;
    }
    if (started->tech != nullptr && !started->tech->is_applied) {
        const float cost = static_cast<float>(global.expert_build_cost);
        if (global.expert_corruption_build) {
            global.corruption += extraAction ? 0.01f : 0.02f;
            global.corruption_max += extraAction ? 0.004f : 0.008f;
        } else if (global.dollar_currency < cost) {
            Log::Warning("Project '{0}' started, when tech cannot be afforded.", started->ident);
            return { found, true, started };
        } else {
            global.dollar_currency -= cost;
            flyingTextValue = global.dollar_currency;
            started->tech->dollar_cost_discount += cost;
            Trigger("expert_explain_cost", &at);
        }
    }
    actions.push_back({ started, &at });
    return { found, false, started };
}

// ---- Compound and support ----

void Expert::SetFortMode(bool on)
{
    fortMode = on;
    look = on ? "upgraded" : "normal";
    if (on) CancelAllActions();
    squareFillShown = on;
    pentagonFillShown = !on;
    lockMovement = on;
    clickable = !on;
    // Entering the fort withdraws support and leaving it restores it. ApplySupport ignores a
    // request that changes nothing, so calling this twice with the same value does not count the
    // expert twice.
    if (zone() != nullptr) ApplySupport(*zone(), !on);
}

// Each gain must be matched by one loss for the same subject, since the counters live in the
// neighbours and nothing here remembers which zone was supported. The guard on isSupporting drops
// repeats, so an expert already in its fort subtracts nothing more when it is destroyed. Losing
// support also cancels the followed projects.
void Expert::ApplySupport(ZoneController& subject, bool gainSupport)
{
    if (gainSupport == isSupporting) {
        Log::Info("Already at correct support support status. Gains support: {0}.", gainSupport);
        return;
    }
    isSupporting = gainSupport;
    if (!gainSupport) CancelAllActions();
    for (const Neighbour& link : subject.neighbours) {
        ZoneController* other = link.Zone();
        if (link.weight() <= 0.0f || other == nullptr || !other->simulation) continue;
        int32_t& count = other->simulation->neighbour_num_experts;
        count += gainSupport ? 1 : -1;
        korvun::Utils::EnsureIsPositive(count, "neighbour.local.neighbour_num_experts");
    }
}

void Expert::CancelAllActions()
{
    for (size_t i = actions.size(); i-- > 0;) {
        ExpertAction& followed = actions[i];
        if (followed.action == nullptr || followed.actionZone == nullptr) continue;
        Log::Info("Cancelling {1} action in {0}", followed.actionZone->ident(), followed.action->ident);
        IZoneProjects* projects = world != nullptr ? world->events.zoneProjects : nullptr;
        if (projects == nullptr || !projects->CancelAction(*followed.action, *followed.actionZone, true))
            Log::Warning("Expert action '{0}' in zone '{1}' did not actually stop. Maybe it wasn't started to begin "
                         "with?",
                followed.action->ident, followed.actionZone->ident());
    }
    actions.clear();
}

// ---- Death ----

void Expert::OnStop(WorldSimulation& global, WorldController& world_controller, ZoneController& at)
{
    TravelToken::OnStop(global, world_controller, at);
    MarkZone(at, false);
    ApplySupport(at, false);
    generalStatus = "idle";
    generalStatusShown = false;
    world_controller.events.effect.Invoke("ZoneBombing", at.local());
    Trigger("expert_killed", &at);
    const bool insurgents = at.local().rebel_rebel > 0;
    // A plain expert is either replaced by a trainee, at a cost, or recorded as killed. A
    // specialist lost with insurgents present lowers auth_change_other by 5 and returns as a
    // trainee with the same attachment. An archaeologist lost without insurgents matches no
    // branch, which is the case after StepLamp, as that runs only outside fort mode.
    if (attachment == AttachmentType::None) {
        if (global.expert_retrain_timer >= 1) {
            world_controller.SpawnTrainee(1, Partisan::Expert, global.expert_retrain_timer, {}, -1, 0);
            global.dollar_currency -= global.expert_retrain_cost;
        } else {
            global.expert_killed = true;
        }
    } else if (insurgents && (IsArchaeologist() || IsFieldOperative())) {
        global.auth_change_other -= 5.0f;
        world_controller.events.zoneNotification.Invoke(at.local(), -5.0f);
        world_controller.SpawnTrainee(1, Partisan::Expert, 50, { attachment }, -1, 0);
        Trigger(IsArchaeologist() ? "archaeologist_killed" : "doctor_killed", &at);
    } else if (IsFieldOperative()) {
        global.expert_killed = true;
    }
    global.expert_killed_turn_delay = Simulator::gameturn() + 50;
}

// ---- What it shows ----

void Expert::UpdateVisuals()
{
    pentagonFillShown = !fortMode;
    squareFillShown = fortMode;
    ZoneController* at = zone();
    // The states are tested in the order travelling, fort, in place; each early return keeps the
    // later ones from overwriting its icon and fill.
    if (!has_arrived()) {
        backgroundAlpha = 0.5f;
        pentagonFill = progress();
        generalStatusShown = true;
        generalStatus = "traveling";
        return;
    }
    backgroundAlpha = 1.0f;
    if (fortMode) {
        statusPulsing = at != nullptr && at->local().rebel_rebel > 0;
        squareFill = health;
        generalStatusShown = false;
        generalStatus = "idle";
        return;
    }
    pentagonFill = 1.0f;
    statusPulsing = false;
    const bool lamp = IsArchaeologist() && at != nullptr && FindInZone<LampDepot>(*at) != nullptr;
    const bool plague = IsFieldOperative() && at != nullptr && at->HasGenericBuilding(kPlagueBuilding);
    if (lamp)
        generalStatus = "collectingdepo";
    else if (plague || (attachment == AttachmentType::None && !actions.empty()))
        generalStatus = "building";
    else
        generalStatus = "idle";
    generalStatusShown = generalStatus != "idle";
}

std::optional<std::pair<std::string, std::string>> Expert::GetTopBarStatus()
{
    const std::string key = IsArchaeologist() ? "archaeologist" : IsFieldOperative() ? "fieldop" : "expert";
    if (fortMode) {
        const char* text = IsArchaeologist() ? "Archaeologist - Under Attack!"
            : IsFieldOperative()             ? "Field Operative - Under Attack!"
                                             : "Expert - Under Attack!";
        return std::make_pair(key + "_fort", Locale::Text(text));
    }
    if (!has_arrived())
        return std::make_pair(key,
            Locale::Text("{0} - Moving to {1}\n(logistics {2}/{3})", GetName(),
                zone() != nullptr ? Locale::Text(zone()->local().real_zone_name) : std::string(),
                static_cast<int32_t>(travelTurnsElapsed), static_cast<int32_t>(travelTurns)));
    if (IsArchaeologist())
        return std::make_pair(key,
            zone() != nullptr && FindInZone<LampDepot>(*zone()) != nullptr ? Locale::Text("Archaeologist - Exploring")
                                                                           : Locale::Text("Archaeologist - Idle"));
    if (IsFieldOperative())
        return std::make_pair(key,
            zone() != nullptr && zone()->HasGenericBuilding(kPlagueBuilding)
                ? Locale::Text("Field Operative - Curing Disease")
                : Locale::Text("Field Operative - Idle"));
    return std::make_pair(key, Locale::Text("Expert - completed {0} project(s).", num_actions_completed));
}

MinimapToken::TokenType Expert::GetMinimapTokenType() const
{
    return fortMode ? MinimapToken::TokenType::ExpertFort : MinimapToken::TokenType::Expert;
}

MinimapToken::Status Expert::GetMinimapTokenStatus() const
{
    return actions.empty() ? TravelToken::GetMinimapTokenStatus() : MinimapToken::Status::Building;
}

// ---- Record ----

void Expert::Serialize(Context& context, Phase phase)
{
    TravelToken::Serialize(context, phase);
    context.Serialize(fortMode);
    context.Serialize(num_actions_completed);
    if (phase != Phase::Loading) return;
    // The zones' records already hold this expert's support; the loaded one takes up where it stood.
    actions.clear();
    // Set to the value SetFortMode is about to ask for, so its ApplySupport call finds nothing to
    // change. Leaving it false would count an expert outside its fort a second time in each
    // neighbour.
    isSupporting = has_arrived() && !fortMode;
    if (has_arrived()) SetFortMode(fortMode);
    UpdateVisuals();
}

} // namespace korvun::game
