/*
 * Saves and loads the chapter as a count followed by the entries, one path for both directions,
 * with the `kind` callback handling what follows an ident.
 */
#include "game/world/MissionsRecord.h"

#include "foundation/data/Context.h"
#include "foundation/data/Serializable.h"

namespace korvun::game {

using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

bool MissionsRecord::Serialize(korvun::engine::Context& context, Phase phase)
{
    context.Chapter(Chapter());
    int32_t count = static_cast<int32_t>(kinds.size());
    // Older files hold the four kinds of their day without a count.
    if (context.version >= SerializationVersion::V12)
        context.Serialize(count);
    else
        count = 4;
    if (phase == Phase::Loading && count < 0)
        throw korvun::engine::DataFormatError("the chapter 'missions' holds " + std::to_string(count) + " kinds");
    if (count > 0 && !kind) {
        kinds.clear();
        return false;
    }
    // The ident has to go through the context first: when loading, it is empty until read, and the
    // callback needs it to choose whose counters follow.
    SerializeEntries(phase, count, kinds, [&](std::string& ident) {
        context.Serialize(ident);
        kind(ident, context);
    });
    return true;
}

} // namespace korvun::game
