#pragma once

#include "foundation/data/Serializable.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {
class Fields;
}

namespace korvun::engine {

class IRand;

/// A growable set of small non-negative numbers kept as bits of 64-bit words: unlocked abilities, completed
/// modules, perks played, official scenarios voted on. It remembers how far it was ever touched
/// (HighestBitEverTouched, raised by clearing as well as by setting) apart from how many members it has
/// (NumItems); both reach its save record, its text of '1' and '0' and its JSON form.
class DynBitSet : public Serializable {
public:
    static constexpr int32_t bitlimit = 64;

    /// Objects a bit set holds by an index of their own.
    class IOrdinal {
    public:
        virtual ~IOrdinal() = default;
        virtual int32_t GetOrdinal() const = 0;
    };

    /// The set indices in ascending order; the count is read when the walk starts.
    class GetEnum {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = int32_t;
        using difference_type = std::ptrdiff_t;
        using pointer = const int32_t*;
        using reference = int32_t;

        GetEnum() = default;
        explicit GetEnum(const DynBitSet& set);
        /// Advances to the next set index; false past the last.
        bool MoveNext();
        int32_t Current() const { return position; }
        void Reset() { position = -1; }
        void Dispose();

        int32_t operator*() const { return position; }
        GetEnum& operator++();
        bool operator==(std::default_sentinel_t) const { return bitSet == nullptr || position >= m_count; }

        int32_t position = -1;
        const DynBitSet* bitSet = nullptr;

    private:
        int32_t m_count = 0;
    };

    /// Empty; a non-zero suggested size allocates the words for index suggestedSize - 1 at once.
    explicit DynBitSet(int32_t suggestedSize = 0);
    /// Every index of the text whose character is not '0' is set; HighestBitEverTouched is the text's length.
    explicit DynBitSet(std::string_view initial);
    DynBitSet(std::initializer_list<int32_t> initial);
    explicit DynBitSet(std::span<const int32_t> initial);
    explicit DynBitSet(std::span<const IOrdinal* const> initial);
    template <class E>
    requires std::is_enum_v<E>
    explicit DynBitSet(std::span<const E> set)
    {
        for (E value : set)
            Add(static_cast<int32_t>(value));
    }
    /// A copy touched exactly as far as the other set.
    DynBitSet(const DynBitSet& other);
    DynBitSet& operator=(const DynBitSet& other);
    DynBitSet(DynBitSet&&) = default;
    DynBitSet& operator=(DynBitSet&&) = default;

    /// The central write: grows the words as needed, keeps NumItems and raises HighestBitEverTouched.
    void Set(int32_t item, bool state);
    void Set(const IOrdinal& item, bool state) { Set(item.GetOrdinal(), state); }
    template <class E>
    requires std::is_enum_v<E>
    void Set(E item, bool state) { Set(static_cast<int32_t>(item), state); }

    /// False beyond the allocated words.
    bool Get(int32_t item) const;
    bool Get(const IOrdinal& item) const { return Get(item.GetOrdinal()); }
    template <class E>
    requires std::is_enum_v<E>
    bool Get(E item) const { return Get(static_cast<int32_t>(item)); }
    bool operator[](int32_t index) const { return Get(index); }

    template <class T> void Add(const T& item) { Set(item, true); }
    template <class T> void Remove(const T& item) { Set(item, false); }
    void Add(std::span<const int32_t> list);
    void Remove(std::span<const int32_t> list);
    void Add(std::span<const IOrdinal* const> list);
    void Remove(std::span<const IOrdinal* const> list);

    template <class T> bool Contains(const T& item) const { return Get(item); }
    /// Every element's bit is set; true for none.
    template <class T> bool Contains(std::span<const T> items) const
    {
        for (const T& item : items)
            if (!Get(item)) return false;
        return true;
    }
    bool Contains(std::initializer_list<int32_t> items) const
    {
        return Contains(std::span<const int32_t>(items.begin(), items.size()));
    }

    /// Touches the index without setting it, so HighestBitEverTouched covers it; 0 and below do nothing.
    void EnsureBitExists(int32_t index);
    /// The lowest set index, or -1.
    int32_t FirstTrueBit() const;
    void Clear();
    /// One set index chosen by reservoir sampling, one RandomFloat(0, 1) draw per set index; -1 when empty.
    int32_t Random() const;
    int32_t Random(IRand& rng) const;

    friend DynBitSet operator+(const DynBitSet& a, const DynBitSet& b);
    friend DynBitSet operator-(const DynBitSet& a, const DynBitSet& b);

    /// '1' or '0' for every index below HighestBitEverTouched.
    std::string StringForSerialization() const;
    /// Sets every index whose character is not '0'; set bits stay set (a union).
    void MergeString(std::string_view representation);
    /// Every allocated word as 64 bits from bit 0, a blank after every eighth and one more after the word.
    std::string ToString() const;

    /// The indices below the count at the start of the walk whose bit equals state, ascending.
    std::vector<int32_t> Enumerate(bool state) const;
    template <class F> auto ToList(F&& mapper) const
    {
        std::vector<std::invoke_result_t<F&, int32_t>> mapped;
        for (int32_t index : *this)
            mapped.push_back(std::invoke(mapper, index));
        return mapped;
    }

    GetEnum GetEnumerator() const { return GetEnum(*this); }
    GetEnum begin() const;
    std::default_sentinel_t end() const { return {}; }

    int32_t HighestBitEverTouched() const { return _Count; }
    void SetHighestBitEverTouched(int32_t value) { _Count = value; }
    int32_t NumItems() const { return _TrueCount; }
    void SetNumItems(int32_t value) { _TrueCount = value; }
    int32_t Allocated() const { return allocated; }
    const std::vector<uint64_t>& Storage() const { return storage; }

    void Serialize(Context& context, SerializationVersion version, Phase phase) override;
    /// The JSON form of objects written field by field: storage, allocated, _Count, _TrueCount.
    void Reflect(eng::Fields& f);

    /// The same words, counts and touched range.
    bool operator==(const DynBitSet& other) const
    {
        return storage == other.storage && allocated == other.allocated && _Count == other._Count
            && _TrueCount == other._TrueCount;
    }

private:
    std::vector<uint64_t> storage; ///< Empty until the first word is needed.
    int32_t allocated = 0;
    int32_t _Count = 0;
    int32_t _TrueCount = 0;
};

} // namespace korvun::engine
