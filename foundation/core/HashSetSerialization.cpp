/*
 * Saves and loads sets of texts through a Context in two forms. The plain form picks WriteTextSet
 * or ReadTextSet by phase and keeps only the texts in walking order, so gaps between slots are
 * lost. The slot form runs one path for both phases, keeps gaps and free slots, and hands the
 * finished layout to RestoreSlots, so the set itself changes only at the very end.
 */
#include "foundation/core/HashSetSerialization.h"

#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvun::engine {

void SerializeTextSet(Context& context, Set<std::string>& v)
{
    if (context.phase == Phase::Saving)
        WriteTextSet(context, v);
    else
        ReadTextSet(context, v);
}

void WriteTextSet(Context& context, const Set<std::string>& v)
{
    context.Write(v.Count());
    // The refused count has already drawn the context's warning; going on would try every text as
    // well.
    if (context.phase != Phase::Saving) return;
    for (const std::string& text : v)
        context.Write(text);
}

void ReadTextSet(Context& context, Set<std::string>& v)
{
    int32_t count = 0;
    context.Read(count);
    if (context.phase != Phase::Loading) return;
    // A damaged count runs into the end of the data, which fails the pass; a negative one reads nothing.
    for (int32_t i = 0; i < count; ++i)
        v.Add(context.ReadString());
}

void SerializeTextSetSlots(Context& context, Set<std::string>& v)
{
    std::vector<std::optional<std::string>> slots = v.Slots();
    auto count = static_cast<int32_t>(slots.size());
    context.Serialize(count);
    if (count < 0) throw DataFormatError("a set of texts counts " + std::to_string(count) + " slots");
    // Loading drops the copied slots and grows the list one slot per step, so a huge damaged count
    // allocates nothing up front.
    if (context.phase == Phase::Loading) slots.clear();
    for (int32_t i = 0; i < count; ++i) {
        if (context.phase == Phase::Loading) slots.emplace_back();
        std::optional<std::string>& slot = slots[static_cast<size_t>(i)];
        const bool held = context.IfTrueDuringSave(slot.has_value(), [&] {
            // A slot being loaded starts empty and needs a string to read into.
            if (!slot) slot.emplace();
            context.Serialize(*slot);
        });
        if (!held) slot.reset();
    }
    // The order matters as well as the members: with slots 1 and then 3 freed, the list is 1, 3
    // and the next new text takes slot 3.
    std::vector<int32_t> freed;
    for (const size_t slot : v.FreeSlots())
        freed.push_back(static_cast<int32_t>(slot));
    context.Serialize(freed);
    if (context.phase != Phase::Loading) return;
    std::vector<size_t> freeSlots;
    for (const int32_t slot : freed) {
        // Checked before the cast, which would turn -1 into a huge index.
        if (slot < 0) throw DataFormatError("a set of texts frees the slot " + std::to_string(slot));
        freeSlots.push_back(static_cast<size_t>(slot));
    }
    if (!v.RestoreSlots(std::move(slots), std::move(freeSlots)))
        throw DataFormatError("a set of texts holds a text twice or frees a slot it fills");
}

} // namespace korvun::engine
