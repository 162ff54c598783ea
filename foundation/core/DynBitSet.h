#pragma once

#include "foundation/data/Serializable.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace korvun::engine {

class IRand;

/// A growable set of small non-negative integers kept as bits of 64-bit words: unlocked content, chosen advisors,
/// perks in a game, modifiers switched on. It remembers how far it was ever touched (`HighestBitEverTouched`)
/// apart from how many members it has (`NumItems`); both reach its save record, its '1'/'0' text and its JSON
/// form (`storage`, `allocated`, `_Count`, `_TrueCount`).
class DynBitSet : public Serializable {
public:
    /// An object kept in bit sets under its own number.
    class IOrdinal {
    public:
        virtual ~IOrdinal() = default;
        virtual int32_t GetOrdinal() const = 0;
    };

    static constexpr int32_t bitlimit = 64;

    DynBitSet() = default;
    /// Allocates the words for index suggestedSize - 1 at once; the set stays empty and untouched.
    explicit DynBitSet(int32_t suggestedSize);
    /// Index i is set when character i is not '0'; the set is touched up to the text's length.
    explicit DynBitSet(std::string_view initial);
    DynBitSet(std::initializer_list<int32_t> initial);
    explicit DynBitSet(std::span<const int32_t> initial);
    template <class E>
    requires std::is_enum_v<E>
    explicit DynBitSet(std::span<const E> set)
    {
        for (E value : set)
            Add(value);
    }
    DynBitSet(const DynBitSet& other);
    DynBitSet& operator=(const DynBitSet& other);
    DynBitSet(DynBitSet&&) noexcept = default;
    DynBitSet& operator=(DynBitSet&&) noexcept = default;

    /// Sets or clears one bit, growing the words as needed; clearing also raises `_Count` past the index.
    void Set(int32_t item, bool state);
    /// False beyond the allocated words. Inline: the zones' and the region's steps ask it thousands of times a turn.
    bool Get(int32_t item) const
    {
        if (item < 0) return false;
        const auto word = static_cast<size_t>(item / bitlimit);
        return word < storage.size() && (storage[word] >> (item % bitlimit) & 1U) != 0;
    }
    void Add(int32_t item) { Set(item, true); }
    void Remove(int32_t item) { Set(item, false); }
    bool Contains(int32_t item) const { return Get(item); }

    template <class E>
    requires std::is_enum_v<E>
    void Set(E item, bool state) { Set(static_cast<int32_t>(item), state); }
    template <class E>
    requires std::is_enum_v<E>
    bool Get(E item) const { return Get(static_cast<int32_t>(item)); }
    template <class E>
    requires std::is_enum_v<E>
    void Add(E item) { Set(static_cast<int32_t>(item), true); }
    template <class E>
    requires std::is_enum_v<E>
    void Remove(E item) { Set(static_cast<int32_t>(item), false); }
    template <class E>
    requires std::is_enum_v<E>
    bool Contains(E item) const { return Get(static_cast<int32_t>(item)); }

    void Set(const IOrdinal& item, bool state) { Set(item.GetOrdinal(), state); }
    bool Get(const IOrdinal& item) const { return Get(item.GetOrdinal()); }
    void Add(const IOrdinal& item) { Set(item.GetOrdinal(), true); }
    void Remove(const IOrdinal& item) { Set(item.GetOrdinal(), false); }
    bool Contains(const IOrdinal& item) const { return Get(item.GetOrdinal()); }

    void Add(std::span<const int32_t> items);
    void Remove(std::span<const int32_t> items);
    /// Every element's bit is set; true for none.
    bool Contains(std::span<const int32_t> items) const;

    /// Touches the index (a clear bit stays clear) so `_Count` covers it; 0 and below do nothing.
    void EnsureBitExists(int32_t index);
    /// The lowest set index, -1 for an empty set.
    int32_t FirstTrueBit() const;
    /// Back to the state of a new set: no words, nothing touched.
    void Clear();
    /// One set index chosen uniformly (one draw per set index); -1 for an empty set.
    int32_t Random() const;
    int32_t Random(IRand& rng) const;

    friend DynBitSet operator+(const DynBitSet& a, const DynBitSet& b);
    friend DynBitSet operator-(const DynBitSet& a, const DynBitSet& b);

    /// One '1' or '0' per index below `_Count`.
    std::string StringForSerialization() const;
    /// Sets every index whose character is not '0'; set bits stay set.
    void MergeString(std::string_view representation);
    /// Each allocated word as 64 digits from bit 0, a blank after every eighth and one more after the word.
    std::string ToString() const;

    /// The indices below `_Count` whose bit equals state, ascending.
    std::vector<int32_t> Enumerate(bool state) const;
    /// The set indices, ascending.
    std::vector<int32_t> Members() const { return Enumerate(true); }

    int32_t HighestBitEverTouched() const { return _Count; }
    void SetHighestBitEverTouched(int32_t value) { _Count = value; }
    int32_t NumItems() const { return _TrueCount; }
    void SetNumItems(int32_t value) { _TrueCount = value; }
    int32_t Allocated() const { return allocated; }
    const std::vector<uint64_t>& Storage() const { return storage; }

    void Serialize(Context& context, Phase phase) override;

    /// The JSON form used inside the settings file. A template so that this header needs no reflection include.
    template <typename Fields> void Reflect(Fields& f)
    {
        f.Add("storage", storage);
        f.Add("allocated", allocated);
        f.Add("_Count", _Count);
        f.Add("_TrueCount", _TrueCount);
    }

    /// Same members and the same touched range.
    bool operator==(const DynBitSet& other) const;

private:
    std::vector<uint64_t> storage;
    int32_t allocated = 0;
    int32_t _Count = 0;
    int32_t _TrueCount = 0;
};

} // namespace korvun::engine
