/*
 * Does the logging, the throwing and the save record for the CountSet template, which calls these
 * functions from its header. Saving walks the entries passed in, while loading hands each pair it
 * reads to the store callback, through which the set adds it.
 */
#include "foundation/core/CountSet.h"

#include "foundation/core/Log.h"
#include "foundation/data/Context.h"

#include "eng/core/TypeName.h"

namespace korvun::engine::detail {

void LogCountSetMaxItemWithoutCount()
{
    Log::Error("CountSet::MaxItem() when no item has a non-zero count.");
}

void ThrowCountSetNotSpecialized(const std::type_info& item_type)
{
    throw std::logic_error("CountSet<T> is not specialized for type " + eng::ReadableTypeName(item_type) + ".");
}

void SerializeTextCountSet(Context& context, Phase phase, const std::vector<std::pair<std::string, int32_t>>& saved,
    const std::function<void(const std::string&, int32_t)>& store)
{
    if (phase == Phase::Saving) {
        // The count goes first because nothing else in the record marks where the entries end.
        context.Write(static_cast<int32_t>(saved.size()));
        for (const auto& [item, count] : saved) {
            context.Write(item);
            context.Write(count);
        }
        return;
    }
    int32_t entries = 0;
    context.Read(entries);
    // A damaged count runs into the end of the data, which fails the pass; a negative one reads nothing.
    for (int32_t i = 0; i < entries; ++i) {
        std::string item = context.ReadString();
        const int32_t count = context.ReadInt();
        store(item, count);
    }
}

} // namespace korvun::engine::detail
