/*
 * Saves and loads the state of the initiatives card with one routine for both directions, so the
 * order of its calls is the file format. Each list goes as a checked count followed by its
 * entries, and the context's version decides which later additions take part. Empty then tells
 * whether the record holds anything, including a trace of data that is read but not kept.
 */
#include "game/world/InitiativesCardRecord.h"

#include "foundation/data/Context.h"
#include "foundation/data/Serializable.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::DataFormatError;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

namespace {

/// A count written before its entries; a negative one is a damaged file.
int32_t SerializeCount(korvun::engine::Context& context, size_t size, const char* what)
{
    // Starts as the list's present size, which is what a save writes; a load replaces it with the
    // file's number.
    int32_t count = static_cast<int32_t>(size);
    context.Serialize(count);
    if (count < 0) throw DataFormatError(std::string("the initiatives card holds a negative ") + what + " count");
    return count;
}
} // namespace

bool InitiativesCardRecord::Serialize(korvun::engine::Context& context, Phase phase)
{
    context.Chapter(Chapter());
    context.Serialize(totalEvolved);
    context.Serialize(totalDevolved);
    context.Serialize(groups);
    // The old set must still be read, or every later field would be taken from the wrong place.
    // Only whether it had entries is remembered, for Empty.
    if (context.version <= SerializationVersion::V3) {
        korvun::engine::CountSet<std::string> dropped;
        context.Serialize(dropped);
        m_heldDropped = dropped.Count() > 0;
    }
    context.Serialize(shuffleSeed);
    SerializeEntries(phase, SerializeCount(context, tabs.size(), "tab"), tabs, [&](Tab& tab) {
        context.Serialize(tab.evolved);
        context.Serialize(tab.devolved);
    });
    SerializeEntries(
        phase, SerializeCount(context, initiatives.size(), "initiative"), initiatives, [&](Initiative& initiative) {
            context.Serialize(initiative.ident);
            context.Serialize(initiative.canBeResearched);
            context.Serialize(initiative.isApplied);
            context.Serialize(initiative.turnApplied);
            context.Serialize(initiative.padlock);
            context.Serialize(initiative.actionsAvailable);
            context.Serialize(initiative.actionsCompleted);
            context.Serialize(initiative.actionsLastCompleted);
            if (context.version >= SerializationVersion::V4) {
                // A missing discount passes through as 0, and the assignment below leaves the
                // optional set after a save as well as a load.
                float discount = initiative.dollarCostDiscount.value_or(0.0f);
                context.Serialize(discount);
                initiative.dollarCostDiscount = discount;
            }
        });
    // A file older than V7 has no history here, so nothing is read and the list stays as it was.
    if (phase == Phase::Saving || context.version >= SerializationVersion::V7)
        SerializeEntries(phase, SerializeCount(context, history.size(), "history"), history, [&](Purchase& purchase) {
            context.Serialize(purchase.gameturn);
            context.Serialize(purchase.ident);
        });
    if (context.version >= SerializationVersion::V13)
        SerializeEntries(phase, SerializeCount(context, expensiveCategories.size(), "category"), expensiveCategories,
            [&](int32_t& category) { context.Serialize(category); });
    return true;
}

bool InitiativesCardRecord::Empty() const
{
    // The values are tested, not the list's size, because a fresh record already has four zeroed
    // tabs.
    const bool tabsEmpty
        = std::ranges::all_of(tabs, [](const Tab& tab) { return tab.evolved == 0 && tab.devolved == 0; });
    // The shuffle seed has no say: a record with nothing but a seed counts as empty.
    return totalEvolved == 0 && totalDevolved == 0 && groups.Count() == 0 && !m_heldDropped && tabsEmpty
        && initiatives.empty() && history.empty() && expensiveCategories.empty();
}

} // namespace korvun::game
