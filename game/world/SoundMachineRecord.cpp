/*
 * Saves and restores a sound machine's wait, per-sound state and queue in one routine, so the
 * order of the calls is the stored layout in both directions.
 */
#include "game/world/SoundMachineRecord.h"

#include "foundation/data/Context.h"
#include "foundation/data/Serializable.h"

namespace korvun::game {

using korvun::engine::Phase;

bool SoundMachineRecord::Serialize(korvun::engine::Context& context, Phase phase)
{
    context.Chapter(Chapter());
    context.Serialize(turnsToWait);
    context.Serialize(previousSoundPlayed);
    int32_t count = static_cast<int32_t>(sounds.size());
    context.Serialize(count);
    if (phase == Phase::Loading && count < 0)
        throw korvun::engine::DataFormatError("the sound machine's record holds a negative count of sounds");
    SerializeEntries(phase, count, sounds, [&](Sound& sound) {
        context.Serialize(sound.turnsToWait);
        bool hasLast = sound.lastVariableState.has_value();
        context.Serialize(hasLast);
        if (hasLast) {
            // The 0 only fills in on loading, when the flag says a state follows but the sound
            // holds none yet; the read then replaces it.
            int32_t last = sound.lastVariableState.value_or(0);
            context.Serialize(last);
            sound.lastVariableState = last;
        } else {
            sound.lastVariableState.reset();
        }
        context.Serialize(sound.timesTriggered);
    });
    // The queue is kept as a list of floats.
    std::vector<float> indices;
    // A float holds every whole number exactly only up to 16777216, so indices must stay within
    // that to come back unchanged.
    if (phase == Phase::Saving)
        for (const int32_t index : queue)
            indices.push_back(static_cast<float>(index));
    context.SerializeList(indices);
    // Loading replaces the queue in stored order; saving leaves it untouched.
    if (phase == Phase::Loading) {
        queue.clear();
        for (const float index : indices)
            queue.push_back(static_cast<int32_t>(index));
    }
    return true;
}

} // namespace korvun::game
