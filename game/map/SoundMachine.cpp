/*
 * Plays ambient recordings when figures of the region rise. Initialise builds the sound list from
 * a fixed table, and each SimulateQ0 compares a sound's current figure with the remembered one and
 * queues those that qualify. Ordinary sounds share one queue that releases at most one per turn
 * with a random gap between them, while immediate sounds play in the turn they qualify. Queues and
 * saved records refer to sounds by their index, so the order of the table matters.
 */
#include "game/map/SoundMachine.h"

#include "game/world/SoundMachineRecord.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Log.h"
#include "foundation/data/Context.h"

#include "eng/core/Entity.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::Phase;

namespace {

// One row of the table. Saved waits and states are matched to rows by position, so reordering the
// rows would give a saved game's values to other sounds.
struct Recording {
    const char* id;
    const char* clip;
    /// The state value it follows, read from the region; none without a region.
    std::optional<int32_t> (*value)(const WorldSimulation&);
};

/// A supporter count by fifty, truncated toward zero.
int32_t Fifties(const std::vector<int32_t>& byType, CoreZoneType type)
{
    const auto index = static_cast<size_t>(type);
    // A type past the end of the list counts as 0. Because 149 gives 2 and 150 gives 3, small
    // changes in support do not register as a rise.
    return index < byType.size() ? static_cast<int32_t>(std::trunc(static_cast<float>(byType[index]) / 50.0f)) : 0;
}

/// The machine's recordings in their saved order.
constexpr Recording kRecordings[] = {
    { "market_chatting", "audio/Market_Chatting-v1",
        [](const WorldSimulation& g) -> std::optional<int32_t> { return g.num_zone_gov_control; } },
    { "urban_good", "audio/Urban_good-v1",
        [](const WorldSimulation& g) -> std::optional<int32_t> {
            return Fifties(g.total_gov_supporters_by_zone_type, CoreZoneType::Urban);
        } },
    { "urban_bad", "audio/Urban_bad-v1",
        [](const WorldSimulation& g) -> std::optional<int32_t> {
            return Fifties(g.total_hostile_supporters_by_zone_type, CoreZoneType::Urban);
        } },
    { "rural_good", "audio/Rural_Good-v2",
        [](const WorldSimulation& g) -> std::optional<int32_t> {
            return Fifties(g.total_gov_supporters_by_zone_type, CoreZoneType::Rural);
        } },
    { "rural_bad", "audio/Rural_bad_v2",
        [](const WorldSimulation& g) -> std::optional<int32_t> {
            return Fifties(g.total_hostile_supporters_by_zone_type, CoreZoneType::Rural);
        } },
};

bool Contains(const std::deque<int32_t>& queue, int32_t index)
{
    return std::find(queue.begin(), queue.end(), index) != queue.end();
}

} // namespace

// No reading never passes, and without a remembered value any reading does. Otherwise the change
// must be strict: with GREATER, 3 to 4 passes and 4 to 4 does not.
bool SoundMachineInfo::Passes(std::optional<int32_t> value) const
{
    if (!value) return false;
    if (changeType == LambdaChangeType::NONE || !lastVariableState) return true;
    return changeType == LambdaChangeType::GREATER ? *lastVariableState < *value : *value < *lastVariableState;
}

bool SoundMachine::AddSound(const std::string& id, std::shared_ptr<korvun::engine::Sound> sound,
    std::function<std::optional<int32_t>()> condition, bool immediate, int32_t initialTurnsWait,
    LambdaChangeType changeType, std::optional<int32_t> lastVariableState, int32_t timesTriggered)
{
    if (sound == nullptr) {
        Log::Warning("Sound associated with ID '{0}' is NULL, cannot add to SoundMachine!", id);
        return false;
    }
    if (id.empty()) {
        Log::Warning("Cannot add sounds associated with an empty ID string to SoundMachine!");
        return false;
    }
    if (!condition) {
        Log::Warning("Cannot add sounds associated with NULL lambda expression to SoundMachine!");
        return false;
    }
    SoundMachineInfo info;
    info.id = id;
    info.sound = std::move(sound);
    info.turnsToWait = initialTurnsWait;
    info.condition = std::move(condition);
    info.immediate = immediate;
    info.timesTriggered = timesTriggered;
    info.changeType = changeType;
    // A sound that watches for change starts from 0 when no earlier state is given, so its first
    // reading must already be above 0 to count as a rise.
    if (lastVariableState)
        info.lastVariableState = lastVariableState;
    else if (changeType != LambdaChangeType::NONE)
        info.lastVariableState = 0;
    sounds.push_back(std::move(info));
    return true;
}

// Rebuilds the whole list. Null lists mean a fresh game, and each list falls back on its own, so
// saved waits can be combined with default states.
void SoundMachine::Initialise(const std::vector<int32_t>* initWaitTurns,
    const std::vector<std::optional<int32_t>>* initPreviousStates, const std::vector<int32_t>* numTimesTriggered)
{
    if (world == nullptr) world = GetEntity().Get<WorldController>();
    sounds.clear();
    for (size_t k = 0; k < std::size(kRecordings); ++k) {
        const Recording& recording = kRecordings[k];
        // A shorter saved list leaves the sounds past its end as a fresh game has them.
        const int32_t wait
            = initWaitTurns != nullptr && k < initWaitTurns->size() ? (*initWaitTurns)[k] : m_rand.RandomInt(5, 15);
        const std::optional<int32_t> last
            = initPreviousStates != nullptr && k < initPreviousStates->size() ? (*initPreviousStates)[k] : std::nullopt;
        // The -1 marks a sound that has not been evaluated yet; SimulateQ0 does not count its wait
        // down until that first evaluation has raised it to 0.
        const int32_t times
            = numTimesTriggered != nullptr && k < numTimesTriggered->size() ? (*numTimesTriggered)[k] : -1;
        // The world is looked up at each call, not captured now, so the condition follows a world
        // or simulation set later and yields no value until then.
        auto read = [this, value = recording.value]() -> std::optional<int32_t> {
            if (world == nullptr || world->simulation == nullptr) return std::nullopt;
            return value(*world->simulation);
        };
        AddSound(recording.id, std::make_shared<korvun::engine::Sound>(std::string(recording.clip)), read, false, wait,
            LambdaChangeType::GREATER, last, times);
    }
    Log::Verbose("Sound machine initialised with {0} sounds.", static_cast<int32_t>(sounds.size()));
}

void SoundMachine::Setup(WorldSimulation&, WorldController& running, LoadPhase phase)
{
    if (phase != LoadPhase::SpawningPrimary) return;
    world = &running;
    // The placeholder equals no recording's id, so no sound is held back as the last one played.
    previousSoundPlayed = "_";
    turnsToWait = 0;
    Initialise();
}

void SoundMachine::SimulateQ0(WorldSimulation&, WorldController& running)
{
    if (world == nullptr) world = &running;
    for (size_t k = 0; k < sounds.size(); ++k) {
        SoundMachineInfo& sound = sounds[k];
        const auto index = static_cast<int32_t>(k);
        // The countdown comes before the check for held-back sounds, so a wait also runs while its
        // sound is queued or was the last played. A fresh wait of 5 stays 5 on the first turn and
        // reaches 0 on the sixth.
        if (sound.timesTriggered >= 0) --sound.turnsToWait;
        const bool heldBack = sound.immediate || sound.id == previousSoundPlayed || Contains(soundsQueue, index);
        // Skips an ordinary sound that is queued or was the last played, so none plays twice in a
        // row. The skip also leaves its remembered value alone: queued at 3 and next evaluated at
        // 5, it still sees a rise. An immediate sound is skipped only while in the active queue.
        if (heldBack && !(sound.immediate && !Contains(activeQueue, index))) continue;
        const std::optional<int32_t> value = sound.condition();
        const bool ready = sound.immediate || sound.turnsToWait < 1;
        if (ready && sound.Passes(value)) {
            (sound.immediate ? activeQueue : soundsQueue).push_back(index);
            sound.turnsToWait = m_rand.RandomInt(50, 70);
            ++sound.timesTriggered;
        }
        sound.timesTriggered = std::max(sound.timesTriggered, 0);
        // Stored even when the sound was not ready, so a rise that happens during the wait is used
        // up and only a later one can trigger it.
        sound.lastVariableState = value;
    }
    // The gap drawn here is already reduced once at the end of this call: a draw of 5 lets the
    // next queued sound play on the fifth turn after this one.
    if (turnsToWait < 1 && !soundsQueue.empty()) {
        const SoundMachineInfo& next = sounds[static_cast<size_t>(soundsQueue.front())];
        soundsQueue.pop_front();
        Play(next);
        previousSoundPlayed = next.id;
        turnsToWait = m_rand.RandomInt(5, 15);
    }
    for (; !activeQueue.empty(); activeQueue.pop_front())
        Play(sounds[static_cast<size_t>(activeQueue.front())]);
    --turnsToWait;
}

void SoundMachine::Play(const SoundMachineInfo& sound)
{
    sound.sound->Play(korvun::engine::SoundController::Group::sfx, kVolume);
}

void SoundMachine::Serialize(korvun::engine::Context& context, Phase phase)
{
    // The record is filled from the current state first, so the same path serves saving; when
    // loading, its contents are read back out below.
    SoundMachineRecord record;
    record.turnsToWait = turnsToWait;
    record.previousSoundPlayed = previousSoundPlayed;
    for (const SoundMachineInfo& sound : sounds)
        record.sounds.push_back({ sound.turnsToWait, sound.lastVariableState, sound.timesTriggered });
    record.queue.assign(soundsQueue.begin(), soundsQueue.end());
    record.Serialize(context, phase);
    if (phase != Phase::Loading) return;
    turnsToWait = record.turnsToWait;
    previousSoundPlayed = record.previousSoundPlayed;
    std::vector<int32_t> waits;
    std::vector<std::optional<int32_t>> lasts;
    std::vector<int32_t> triggered;
    for (const SoundMachineRecord::Sound& sound : record.sounds) {
        waits.push_back(sound.turnsToWait);
        lasts.push_back(sound.lastVariableState);
        triggered.push_back(sound.timesTriggered);
    }
    // Must come before the queue is restored, since the range check below relies on the rebuilt
    // list's size. The active queue has no place in the record because SimulateQ0 empties it
    // before returning.
    Initialise(&waits, &lasts, &triggered);
    soundsQueue.clear();
    activeQueue.clear();
    for (const int32_t at : record.queue)
        // A queued index past the sounds this machine knows would play nothing; it is dropped.
        if (at >= 0 && at < static_cast<int32_t>(sounds.size())) soundsQueue.push_back(at);
}

} // namespace korvun::game
