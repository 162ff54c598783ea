/*
 * Stores the waits as a count followed by that many numbers, through one path for saving and
 * loading.
 */
#include "game/world/AnimationMachineRecord.h"

#include "foundation/data/Context.h"
#include "foundation/data/Serializable.h"

namespace korvun::game {

bool AnimationMachineRecord::Serialize(korvun::engine::Context& context, korvun::engine::Phase phase)
{
    context.Chapter(Chapter());
    int32_t count = static_cast<int32_t>(waits.size());
    context.Serialize(count);
    // A negative count is refused before SerializeEntries uses it; zero is valid and means no
    // entries.
    if (phase == korvun::engine::Phase::Loading && count < 0)
        throw korvun::engine::DataFormatError("the animation machine's record holds a negative count of entries");
    SerializeEntries(phase, count, waits, [&](int32_t& wait) { context.Serialize(wait); });
    return true;
}

} // namespace korvun::game
