/*
 * Keeps a list of entries, each with a countdown, a condition and a target picker, and sends out a
 * map widget when an entry's countdown has run down. Setup and loading both build the list through
 * `Initialise`, which starts from an empty list; only the countdowns go through the save record.
 * After that `SimulateQ0` moves the countdowns each turn and hands due entries to `Start`. The
 * zone picks and the next waits draw from the same generator.
 */
#include "game/map/AnimationMachine.h"

#include "game/map/MapWidgets.h"
#include "game/world/AnimationMachineRecord.h"
#include "game/world/WorldController.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Log;

bool AnimationMachine::AddAnimation(const std::string& rpath, int32_t minwait, int32_t maxwait,
    std::function<bool()> condition, std::function<ZoneController*()> targetZone, int32_t initialWait,
    bool allowOverlap)
{
    if (rpath.empty()) {
        Log::Warning("Empty resource path, cannot add to AnimationMachine!");
        return false;
    }
    // `SimulateQ0` calls the condition without testing it, and calling an empty `std::function`
    // throws, so an entry without one must not get into the list.
    if (!condition) {
        Log::Warning("Cannot add animations associated with NULL lambda expression to AnimationMachine!");
        return false;
    }
    AnimationMachineInfo entry;
    entry.rpath = rpath;
    entry.turnsToWait = initialWait;
    entry.minwait = minwait;
    // Keeps the range from inverting: waits of 15 and 10 are stored as 15 and 15.
    entry.maxwait = std::max(maxwait, minwait);
    entry.allowOverlap = allowOverlap;
    entry.condition = std::move(condition);
    entry.targetZone = std::move(targetZone);
    animations.push_back(std::move(entry));
    return true;
}

void AnimationMachine::Initialise(const std::vector<int32_t>* waitTurns)
{
    // `Serialize` gets here without being given a world, so an unset one is looked up on the same
    // entity.
    if (world == nullptr) world = GetEntity().Get<WorldController>();
    animations.clear();
    // The list holds a single entry, so only the first saved count is read; a missing or empty
    // list starts with the full wait of 15.
    const int32_t wait = waitTurns != nullptr && !waitTurns->empty() ? (*waitTurns)[0] : kFlockWait;
    AddAnimation(
        kFlock, kFlockWait, kFlockWait, [] { return true; },
        [this]() -> ZoneController* {
            if (world == nullptr || world->zones.empty()) return nullptr;
            return world->zones[static_cast<size_t>(m_rand.RandomInt(0, static_cast<int32_t>(world->zones.size())))];
        },
        wait, true);
}

void AnimationMachine::Setup(WorldSimulation&, WorldController& running, LoadPhase phase)
{
    world = &running;
    if (phase == LoadPhase::SpawningPrimary) Initialise();
}

void AnimationMachine::SimulateQ0(WorldSimulation&, WorldController& running)
{
    if (world == nullptr) world = &running;
    if (running.IsTutorialActive()) return;
    for (AnimationMachineInfo& entry : animations) {
        // A handle whose entity is gone resolves to null. Dropping it is what lets an entry
        // without overlap run again.
        entry.activeAnims.remove_if([](const eng::Handle<eng::Entity>& live) { return live.Get() == nullptr; });
        const bool holds = entry.condition();
        if (holds) --entry.turnsToWait;
        // The countdown stands still while the condition fails. An entry held back by a live
        // widget keeps counting below 1, so it runs on the first turn that the condition holds and
        // its widgets are gone.
        if (entry.turnsToWait >= 1 || !holds || (!entry.allowOverlap && !entry.activeAnims.empty())) continue;
        Start(entry);
        // The next run waits its turns even when this one found nothing to send.
        entry.turnsToWait = m_rand.RandomInt(entry.minwait, std::max(entry.maxwait, entry.minwait + 1));
    }
}

bool AnimationMachine::Start(AnimationMachineInfo& entry)
{
    // An entry without a picker, or whose picker returns null, sends nothing.
    ZoneController* target = entry.targetZone ? entry.targetZone() : nullptr;
    if (world == nullptr || target == nullptr) return false;
    eng::Entity* sent = SendMapWidget(entry.rpath, GetEntity().GetTransform(), *world, *target);
    if (sent == nullptr) return false;
    entry.activeAnims.emplace_back(*sent);
    return true;
}

void AnimationMachine::Serialize(korvun::engine::Context& context, korvun::engine::Phase phase)
{
    AnimationMachineRecord record;
    for (const auto& animation : animations)
        record.waits.push_back(animation.turnsToWait);
    record.Serialize(context, phase);
    if (phase == korvun::engine::Phase::Loading) Initialise(&record.waits);
}

} // namespace korvun::game
