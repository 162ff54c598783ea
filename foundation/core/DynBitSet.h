#pragma once

#include "foundation/data/Serializable.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace korvun::engine {

class IRand;

/// A growable set of small non-negative integers kept as bits of 64-bit words: advisors chosen, cheats on,
/// perks played, buildings present in a zone. It remembers how far it was ever touched (HighestBitEverTouched)
/// apart from how many members it has (NumItems); both are saved.
class DynBitSet : public Serializable {
public:
    static constexpr int32_t bitlimit = 64;

    explicit DynBitSet(int32_t suggestedSize = 0);
    /// '1' (any character but '0') sets the index of its position.
    explicit DynBitSet(const std::string& initial);
    DynBitSet(const DynBitSet& other);
    DynBitSet& operator=(const DynBitSet& other);
    ~DynBitSet() override = default;

    void Set(int32_t item, bool state);
    bool Get(int32_t item) const;
    void Add(int32_t item) { Set(item, true); }
    void Remove(int32_t item) { Set(item, false); }
    bool Contains(int32_t item) const { return Get(item); }

    template <class E>
    requires std::is_enum_v<E>
    void Add(E value) { Set(static_cast<int32_t>(value), true); }
    template <class E>
    requires std::is_enum_v<E>
    void Remove(E value) { Set(static_cast<int32_t>(value), false); }
    template <class E>
    requires std::is_enum_v<E>
    bool Contains(E value) const { return Get(static_cast<int32_t>(value)); }

    void EnsureBitExists(int32_t index);
    /// The lowest set index, -1 when none.
    int32_t FirstTrueBit() const;
    void Clear();
    /// One set index, uniformly, by reservoir sampling (one draw per set index); -1 when empty.
    int32_t Random(IRand& rng) const;
    /// The indices below HighestBitEverTouched whose bit equals state, ascending.
    std::vector<int32_t> Enumerate(bool state) const;
    std::string StringForSerialization() const;

    int32_t HighestBitEverTouched() const { return m_count; }
    int32_t NumItems() const { return m_true_count; }
    int32_t Allocated() const { return static_cast<int32_t>(m_storage.size()); }

    void Serialize(Context& context, SerializationVersion version, Phase phase) override;

    bool operator==(const DynBitSet& other) const
    {
        return m_storage == other.m_storage && m_count == other.m_count && m_true_count == other.m_true_count;
    }

private:
    std::vector<uint64_t> m_storage;
    int32_t m_count = 0; ///< One more than the highest index ever set or cleared.
    int32_t m_true_count = 0;
};

} // namespace korvun::engine
