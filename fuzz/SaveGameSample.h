#pragma once

// Saved classes of the kinds the world writes, shared by the save fuzzer (which reads them) and the seed
// writer (which saves them), so that the seeds are files the fuzzer's reader understands.

#include "fuzz/FuzzSupport.h"

#include "foundation/core/CountSet.h"
#include "foundation/core/Counter.h"
#include "foundation/core/EnumDictionary.h"
#include "foundation/core/EnumEntries.h"
#include "foundation/core/HashSet.h"
#include "foundation/core/HashSetSerialization.h"
#include "foundation/core/Rand.h"
#include "foundation/core/VeskoDate.h"
#include "foundation/data/Context.h"
#include "foundation/data/SaveMeta.h"
#include "foundation/data/Serializable.h"

#include "eng/core/Fields.h"
#include "eng/core/Math.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vesko_fuzz {

enum class Stance : int32_t {
    Calm = 0,
    Wary = 1,
    Hostile = 2,
};
constexpr std::array<korvun::engine::EnumEntry<Stance>, 3> STANCE_ENTRIES { {
    { Stance::Calm, "Calm" },
    { Stance::Wary, "Wary" },
    { Stance::Hostile, "Hostile" },
} };
constexpr std::span<const korvun::engine::EnumEntry<Stance>> EnumEntries(Stance)
{
    return STANCE_ENTRIES;
}

/// A record saved by its reflected fields: JSON in new files, a run of int32, float and bool values in old
/// ones, with fields gated by version.
struct FieldRecord {
    int32_t count = 3;
    float share = 0.25f;
    bool open = true;
    std::string label = "zone";
    int32_t added = 9;
    float dropped = 1.5f;
    std::vector<int32_t> ranks { 1, 2 };
    eng::Vector2 where { 1, 2 };

    void Reflect(eng::Fields& f)
    {
        f.Add("count", count);
        f.Add("share", share);
        f.Add("open", open);
        f.Add("label", label);
        f.Add("added", added).Since(30);
        f.Add("dropped", dropped).Until(35);
        f.Add("ranks", ranks);
        f.Add("where", where);
    }
};

struct Leaf : korvun::engine::Serializable {
    int32_t value = 0;
    std::string name;

    void Serialize(korvun::engine::Context& context, korvun::engine::Phase) override
    {
        context.Serialize(value).Serialize(name);
    }
};

/// Every value operation of the context once, in one record, as a world object would use them.
struct Sample : korvun::engine::Serializable, korvun::engine::ISerializeCompleted {
    uint8_t byte = 0;
    int16_t shorty = 0;
    int32_t integer = 0;
    int64_t longy = 0;
    uint64_t ulongy = 0;
    float real = 0;
    std::string text;
    std::optional<std::string> maybe_text = std::string();
    bool flag = false;
    eng::Vector2 v2;
    eng::Vector3 v3;
    eng::Color colour;
    Leaf leaf;
    Leaf nullable;
    std::vector<float> float_list;
    std::vector<eng::Vector2> point_list;
    std::vector<uint8_t> bytes;
    std::vector<int16_t> shorts;
    std::vector<int32_t> ints;
    std::vector<float> floats;
    korvun::engine::DateTime when;
    korvun::engine::TimeSpan how_long;
    korvun::engine::Guid id;
    std::vector<Leaf> fixed = std::vector<Leaf>(3);
    Stance stance = Stance::Calm;
    FieldRecord record;
    korvun::engine::VeskoDate date;
    korvun::engine::Rand rand { 1 };
    korvun::engine::Set<std::string> visited;
    korvun::engine::CountSet<std::string> tallies;
    korvun::engine::EnumDictionary<int32_t> by_stance;
    korvun::engine::Counter locks { 0, "locks" };
    bool has_extra = false;
    int32_t extra = 0;
    int completed = 0;

    void Serialize(korvun::engine::Context& c, korvun::engine::Phase) override
    {
        c.Serialize(byte).Serialize(shorty).Serialize(integer).Serialize(longy).Serialize(ulongy).Serialize(real);
        c.Serialize(text).Serialize(maybe_text).Serialize(flag).Serialize(v2).Serialize(v3).Serialize(colour);
        c.Serialize(leaf).SerializeNullable(&nullable);
        c.SerializeList(float_list).SerializeList(point_list);
        c.Serialize(bytes).Serialize(shorts).Serialize(ints).Serialize(floats);
        c.Serialize(when).Serialize(how_long).Serialize(id);
        c.SerializeEach(fixed);
        c.SerializeEnum(stance, true);
        c.SerializeByFields(record);
        c.Serialize(date);
        if (c.version >= korvun::engine::SerializationVersion::V27) c.Serialize(rand);
        korvun::engine::SerializeTextSet(c, visited);
        c.Serialize(tallies).Serialize(by_stance).Serialize(locks);
        c.IfTrueDuringSave(has_extra, [&] { c.Serialize(extra); });
    }
    /// Reads back what a load filled, as the game would, so that containers left inconsistent show.
    void Use() const
    {
        for (const std::string& item : visited)
            if (!visited.Contains(item)) Broken("a loaded set does not contain its own item");
        for (const auto& [item, count] : tallies)
            if (tallies.Item(item) != count) Broken("a loaded count set answers another count");
        for (const auto& [key, value] : by_stance) {
            int32_t found = 0;
            if (!by_stance.TryGet(key, found) || found != value) Broken("a loaded dictionary answers another value");
        }
        (void)locks.Available();
    }
    void SerializeComplete(korvun::engine::Context&, korvun::engine::Phase) override { ++completed; }
};

} // namespace vesko_fuzz
