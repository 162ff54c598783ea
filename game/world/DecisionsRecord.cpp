/*
 * Saving and loading run through the same statements, so their order is the layout of the chapter:
 * two counts, the block flag, counters from V3 on, the decision entries, then the cards. Moving a
 * line changes the format for existing files.
 */
#include "game/world/DecisionsRecord.h"

#include "foundation/data/Context.h"
#include "foundation/data/Serializable.h"

namespace korvun::game {

using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

namespace {

/// Counts of a chapter that cannot be negative; a damaged file says so instead of reading nonsense.
void CheckCount(int32_t count, const char* what)
{
    if (count < 0)
        throw korvun::engine::DataFormatError(
            "the chapter 'GameDecisions' holds " + std::to_string(count) + " " + what + ", which cannot be");
}

} // namespace

bool DecisionsRecord::Serialize(korvun::engine::Context& context, Phase phase)
{
    context.Chapter(Chapter());
    context.Serialize(active);
    context.Serialize(pending);
    CheckCount(active, "active decisions");
    CheckCount(pending, "pending decisions");
    context.Serialize(blockDecisions);
    if (context.version >= SerializationVersion::V3) {
        context.Serialize(numDecisionsMade);
        context.Serialize(mutexLastFired);
    }
    const int64_t entries = static_cast<int64_t>(active) + pending; // two counts of a damaged file may not fit one
    // Each ident is followed by a record only the callback can handle, so without it the cards
    // behind the entries cannot be reached either.
    if (entries > 0 && !decision) return false;
    if (phase == Phase::Loading) decisions.clear();
    // Saving needs at least active + pending idents in the list: with 2 active and 1 pending,
    // indices 0 and 1 are running and 2 is waiting.
    for (int64_t i = 0; i < entries; ++i) {
        std::string ident = phase == Phase::Saving ? decisions[static_cast<size_t>(i)] : std::string();
        context.Serialize(ident);
        if (phase == Phase::Loading) decisions.push_back(ident);
        decision(i, ident, context);
    }

    int32_t count = static_cast<int32_t>(cards.size());
    context.Serialize(count);
    CheckCount(count, "open cards");
    SerializeEntries(phase, count, cards, [&](Card& card) {
        context.Serialize(card.ident).Serialize(card.zone).Serialize(card.engagedTime);
        if (context.version >= SerializationVersion::V42_LANTERN) {
            // A card without a seed is written as 0 and loads back holding 0, while a file older
            // than this version leaves the seed unset.
            int32_t seed = card.seed.value_or(0);
            context.Serialize(seed).Serialize(card.validCheckFails);
            card.seed = seed;
        }
    });
    return true;
}

bool DecisionsRecord::Empty() const
{
    return active == 0 && pending == 0 && mutexLastFired.Count() == 0 && cards.empty();
}

} // namespace korvun::game
