/*
 * Saves and loads the event chapter through one sequence of calls whose order is the file layout.
 * Both counts come before both lists, so they are read and checked together before SerializeEvents
 * handles the running events and then the waiting ones.
 */
#include "game/world/EventsRecord.h"

#include "foundation/core/HashSetSerialization.h"
#include "foundation/data/Context.h"
#include "foundation/data/Serializable.h"

namespace korvun::game {

using korvun::engine::Phase;

namespace {

/// A list of events whose count was written before it.
void SerializeEvents(
    korvun::engine::Context& context, Phase phase, int32_t count, std::vector<EventsRecord::Event>& events)
{
    SerializeEntries(phase, count, events, [&](EventsRecord::Event& event) {
        context.Serialize(event.ident);
        context.Serialize(event.numfired);
        context.Serialize(event.zone);
    });
}

} // namespace

bool EventsRecord::Serialize(korvun::engine::Context& context, Phase phase)
{
    context.Chapter(Chapter());
    context.Serialize(turnsSinceLastEvent);
    // These sizes matter for saving; when loading, the file's counts replace them before they are
    // used.
    auto activeCount = static_cast<int32_t>(active.size());
    auto pendingCount = static_cast<int32_t>(pending.size());
    context.Serialize(activeCount);
    context.Serialize(pendingCount);
    if (activeCount < 0 || pendingCount < 0)
        throw korvun::engine::DataFormatError("the chapter GameEvents counts " + std::to_string(activeCount)
            + " active and " + std::to_string(pendingCount) + " waiting events");
    // A file older than V3 has no such number, so loading one leaves the field as it was.
    if (context.version >= korvun::engine::SerializationVersion::V3) context.Serialize(numEventsFired);
    SerializeEvents(context, phase, activeCount, active);
    SerializeEvents(context, phase, pendingCount, pending);
    korvun::engine::SerializeTextSet(context, triggers);
    return true;
}

} // namespace korvun::game
