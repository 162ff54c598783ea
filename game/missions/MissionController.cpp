/*
 * Runs the insurgents' operations turn by turn. SimulateQ0 ages the kinds' rest counters, gathers
 * weighted (zone, kind) candidates, starts at most one of them, then the forced ones, and finally
 * steps what is in active. InitialiseMission and DoAbortLogic are the two ends of an operation's
 * life and keep num_active and the zone's mission list in balance. The controller owns the kinds
 * and local missions while zones hold plain pointers, so removal has to go through DoAbortLogic. A
 * save that goes on lends travellers out in Serialize, and SerializeComplete must follow to take
 * them back.
 */
#include "game/missions/MissionController.h"

#include "game/missions/AirstrikeFleeMission.h"
#include "game/missions/FleeMission.h"
#include "game/missions/LongDistanceAttack.h"
#include "game/missions/MissionRules.h"
#include "game/missions/MissionToken.h"
#include "game/missions/RebelAttackMission.h"
#include "game/missions/RebelBaseMission.h"
#include "game/missions/RebelRaidMission.h"
#include "game/missions/TacticalMovementMission.h"

#include "game/app/shell/LaunchData.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/MissionsRecord.h"
#include "game/world/WorldController.h"
#include "game/world/WorldPlaceScripts.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Bench.h"
#include "foundation/core/Log.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/data/Context.h"

#include <cmath>

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::Phase;

MissionController::MissionController(WorldController& running, korvun::engine::IRand& pick)
    : world(running)
    , rng(pick)
{
    // The lambda keeps this, so the controller has to stay at one address; copying is deleted in
    // the class.
    travel = [this](ZoneController& from, ZoneController& to, int32_t persons, DotSystem::Intent intent,
                 bool outsideZones) { return WalkWithDots(world, from, to, persons, intent, outsideZones); };
    LoadMissions();
}

// The zones may already be gone (a scene torn down destroys them first), so their lists are left alone.
MissionController::~MissionController() = default;

MissionController* MissionController::Of(const WorldController& world)
{
    const PendingSystem* place = PendingPlace(world, kKind);
    return place != nullptr ? place->BuiltAs<MissionController>() : nullptr;
}

MissionController* MissionController::AddTo(WorldController& world)
{
    if (MissionController* existing = Of(world)) return existing;
    auto made = std::make_unique<MissionController>(world, world.MissionRand());
    MissionController* joined = made.get();
    if (world.AdoptPending(kKind, std::move(made))) return joined;
    Log::Warning("The world's order has no place for the {0}; it takes no turns.", std::string(kKind));
    return nullptr;
}

void MissionController::LoadMissions()
{
    // Gives each kind its position in missions as its index, which is what Find by index relies
    // on, so kinds must be added strictly at the end.
    const auto next = [this] { return static_cast<int32_t>(missions.size()); };
    AddMission(std::make_unique<RebelBaseMission>(next(), "build_rebel_base"));
    AddMission(std::make_unique<RebelAttackMission>(next(), "rebel_attack", world));
    AddMission(std::make_unique<RebelRaidMission>(next(), "rebel_raid"));
    AddMission(std::make_unique<TacticalMovementMission>(next(), "tactical_movement"));
    AddMission(std::make_unique<FleeMission>(next(), "flee"));
    AddMission(std::make_unique<AirstrikeFleeMission>(next(), "airstrike_flee"));
    if (mission_rules::OnAzureDam(world))
        AddMission(std::make_unique<LongDistanceAttack>(next(), "longdistance_attack"));
    Log::Info("Loaded {0} mission(s).", missions.size());
}

void MissionController::AddMission(std::unique_ptr<Mission> newMission)
{
    if (Find(newMission->ident) != nullptr) {
        Log::Warning("Not adding mission with ident {0} - it's duplicate.", newMission->ident);
        return;
    }
    missions.push_back(std::move(newMission));
}

Mission* MissionController::Find(const std::string& ident) const
{
    for (const std::unique_ptr<Mission>& kind : missions)
        if (kind->ident == ident) return kind.get();
    return nullptr;
}

Mission* MissionController::Find(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(missions.size())) return nullptr;
    return missions[static_cast<size_t>(index)].get();
}

void MissionController::ForceMission(const std::string& missionIdent, ZoneController& targetZone)
{
    Mission* kind = Find(missionIdent);
    if (kind == nullptr) {
        Log::Error("Could not find mission with ident {0}", missionIdent);
        return;
    }
    // Only pointers are queued, so the zone has to stay alive until the next step.
    forcedMissions.emplace_back(&targetZone, kind);
}

void MissionController::SimulateQ0(WorldSimulation& global, WorldController& running)
{
    // Holds back the whole step: rest counters do not age, running operations stand still and
    // forced ones stay queued. An unset function counts as not holding.
    if (tutorialHoldsMissions && tutorialHoldsMissions()) return;
    for (const std::unique_ptr<Mission>& kind : missions) {
        kind->SimulateQ0(global, running);
        ++kind->turns_since_last_activate;
        ++kind->turns_since_last_stopped;
    }
    korvun::engine::RandomPicker<std::pair<ZoneController*, Mission*>> picker(rng);
    const bool versus = mission_rules::Versus(running);
    const bool covertOps = mission_rules::Scenario(running, mission_rules::OfficialScenario::CovertOps);
    for (const std::unique_ptr<Mission>& kind : missions) {
        if (kind->num_active >= kind->max_active || !kind->CanBegin(running)) continue;
        // Asking a zone's urge changes no kind's rests: a kind still resting, or one a versus game leaves out,
        // is passed over once rather than for every zone.
        if (versus && dynamic_cast<FleeMission*>(kind.get()) == nullptr) continue;
        // The counters were already raised this turn, and equality still rests. With a starting
        // delay of 3, a kind started on turn 10 stands at 3 on turn 13 and is passed over; on turn
        // 14 it stands at 4 and may start.
        if (kind->turns_since_last_stopped <= kind->delay_between_ending
            || kind->turns_since_last_activate <= kind->delay_between_starting)
            continue;
        for (ZoneController* zone : running.zones) {
            // For the draw, a zone that is cooling down or already has an operation offers no
            // candidate; forced starts skip these checks.
            if (zone->mission_cooldown != 0) continue;
            if (!zone->missions.empty()) continue;
            if (covertOps && zone->local().scenario_defense_has_sentry) continue;
            const float urge = kind->UrgeToBegin(running, *zone);
            if (urge > 0.0f) picker.Add({ zone, kind.get() }, urge);
        }
    }
    int32_t failed = 0;
    // A candidate whose local missions all abort while being built is dropped and the draw goes on
    // with the rest; the first one that starts ends it, as does the tenth failure.
    while (picker.Count() > 0) {
        const auto [zone, kind] = picker.Pop();
        if (InitialiseMission(*zone, *kind, false)) break;
        Log::Info("Mission '{0}' in {1} aborted after starting, i.e., didn't spawn any missions. Picking an "
                  "alternative mission at of the remaining {2} mission(s).",
            kind->ident, zone->ident(), picker.Count());
        if (++failed >= 10) {
            Log::Warning("10 missions aborted in a row. Gave up trying to select more missions this turn.");
            break;
        }
    }
    // Emptied before the starts, so a ForceMission call made while these are being built is queued
    // for the next step and cannot disturb the loop.
    std::vector<std::pair<ZoneController*, Mission*>> forced = std::move(forcedMissions);
    forcedMissions.clear();
    for (const auto& [zone, kind] : forced)
        InitialiseMission(*zone, *kind, true);
    korvun::engine::Bench::Sim().Begin("Mission Simulate");
    AdvanceRunning(global, running);
    korvun::engine::Bench::Sim().End("Mission Simulate");
}

void MissionController::AdvanceRunning(WorldSimulation& global, WorldController& running)
{
    // Runs from the back, so removing entry i leaves the lower indices valid, and an operation
    // appended by a step lands behind the cursor. The bounds check covers a step that itself
    // removed entries.
    for (size_t i = active.size(); i-- > 0;) {
        if (i >= active.size()) continue;
        LocalMission& local = *active[i];
        if (!local.missionMustAbort && local.Simulate(*this, global, running)) continue;
        // The name and zone are copied out first because DoAbortLogic destroys local, and the
        // trigger fires after the removal.
        const std::string finished = "finished_mission_" + local.mission.ident;
        ZoneController* where = local.zone;
        DoAbortLogic(i);
        mission_rules::Trigger(running, finished, where);
    }
}

bool MissionController::InitialiseMission(ZoneController& zone, Mission& kind, bool wasForced)
{
    // Reset before the outcome is known, so a start that aborts also costs the kind its rest.
    kind.turns_since_last_activate = 0;
    const std::vector<LocalMission*> made = kind.CreateLocalMissions(*this, world, zone, wasForced);
    // Counts those that aborted while being built too, since DoAbortLogic will take one off for
    // each: 3 made with 1 aborted gives 3 now and 2 once AdvanceRunning has removed it.
    kind.num_active += static_cast<int32_t>(made.size());
    Log::Info("Starting {0} mission(s) of type {1} in {2}", made.size(), kind.ident, zone.ident());
    bool anyStarted = false;
    for (LocalMission* local : made) {
        zone.missions.push_back(local);
        if (local->missionMustAbort) continue;
        ++kind.num_started;
        mission_rules::Trigger(world, "started_mission_" + kind.ident, &zone);
        anyStarted = true;
    }
    return anyStarted;
}

void MissionController::CreateMissionToken(ZoneController& zone, LocalMission& localmission)
{
    // Without a token collection, or if the spawn gives nothing, the operation goes on with no
    // token.
    if (world.tokens == nullptr) return;
    auto* token = world.tokens->SpawnToken<MissionToken>(zone, zone.position(), MissionToken::kTemplatePath, false);
    if (token == nullptr) return;
    token->SetLocalMission(localmission);
    token->MoveTo(localmission.position, false);
}

void MissionController::DoAbortLogic(size_t index)
{
    // Takes over the ownership, so the local mission outlives its place in active and is destroyed
    // at the end of this function, after its zone and token have let go of it.
    std::unique_ptr<LocalMission> local = std::move(active[index]);
    active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
    local->missionMustAbort = true;
    Mission& kind = local->mission;
    kind.turns_since_last_stopped = 0;
    --kind.num_active;
    if (local->zone != nullptr) {
        local->zone->mission_cooldown = kind.any_mission_zone_cooldown;
        std::erase(local->zone->missions, local.get());
    }
    // Both links are cut before the token is destroyed, so neither side is left pointing at the
    // other.
    if (MissionToken* token = local->token; token != nullptr && world.tokens != nullptr) {
        token->ForgetLocalMission(*local);
        local->token = nullptr;
        world.tokens->DestroyToken(*token);
    }
}

void MissionController::Setup(WorldSimulation& global, WorldController& running, LoadPhase phase)
{
    for (const std::unique_ptr<Mission>& kind : missions)
        kind->Setup(global, running, phase);
}

std::shared_ptr<Travellers> MissionController::StartTravel(
    ZoneController& from, ZoneController& to, int32_t persons, DotSystem::Intent intent, bool outsideZones)
{
    return travel(from, to, persons, intent, outsideZones);
}

void MissionController::Serialize(korvun::engine::Context& context, Phase phase)
{
    MissionsRecord record;
    for (const auto& mission : missions)
        record.kinds.push_back(mission->ident);
    record.kind = [this, phase](const std::string& ident, korvun::engine::Context& chapter) {
        Mission* kind = Find(ident);
        if (kind == nullptr) {
            Log::Error("Could not (de)serialize mission '{0}', the ident is not found.", ident);
            kind = missions.front().get();
        }
        kind->Serialize(chapter, phase);
    };
    record.Serialize(context, phase);
    if (phase != Phase::Saving) return;
    // On a save that quits, operations are ended instead of lent: their dots are dropped where
    // they are, they are aborted with SaveQuit, and m_lent stays untouched because there is
    // nothing to give back.
    if (context.isQuitting) {
        for (size_t i = active.size(); i-- > 0;) {
            LocalMission& local = *active[i];
            Log::Info("Aborting mission '{0}'", local.mission.ident);
            local.DropAllDotsWhereTheyAre();
            local.Abort(Mission::AbortReason::SaveQuit);
            DoAbortLogic(i);
        }
        return;
    }
    for (size_t i = active.size(); i-- > 0;)
        active[i]->ReleaseButDontDrop();
    m_lent = true;
}

void MissionController::SerializeComplete(korvun::engine::Context& context, Phase phase)
{
    // m_lent makes a second call, or one with no lending save before it, do nothing. The active
    // list must not change between Serialize and this call, or UnRelease would not reach the same
    // operations that were released.
    if (phase != Phase::Saving || context.isQuitting || !m_lent) return;
    m_lent = false;
    for (size_t i = active.size(); i-- > 0;)
        active[i]->UnRelease();
}

} // namespace korvun::game
