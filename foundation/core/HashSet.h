#pragma once

// Implemented in HashSetSerialization.cpp.

#include "foundation/core/Rand.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace korvun::engine {

/// The foundation's hash set. Its walking order is part of its contract: items are kept in slots, a new item
/// takes the most recently freed slot (else a new one at the end), and every walk visits the slots in ascending
/// order. Saves write sets of texts in that order and seeded games pick from sets in it, so the order depends
/// only on the sequence of additions, removals and clears, never on hash values.
///
/// Any change to the set makes enumerators made before it fail at their next step (std::logic_error).
template <typename T, typename Hash = std::hash<T>> class Set {
public:
    /// An equality built from a two-argument comparison. Hashing stays the item's own, so two items the
    /// comparison calls equal but whose hashes differ stay two members.
    class EqualityComparer {
    public:
        using Compare = std::function<bool(const T&, const T&)>;

        EqualityComparer() = default;
        explicit EqualityComparer(Compare comparison)
            : compare(std::move(comparison))
        {
        }

        bool Equals(const T& x, const T& y) const { return compare ? compare(x, y) : x == y; }
        size_t GetHashCode(const T& obj) const { return Hash {}(obj); }
        /// The storage's key test: items with different hashes are never the same member, whichever bucket
        /// they share.
        bool operator()(const T& x, const T& y) const
        {
            if (!compare) return x == y;
            return GetHashCode(x) == GetHashCode(y) && compare(x, y);
        }

        Compare compare;
    };

    /// Walks the occupied slots in ascending order. Made before the first item; `Current` is the default item
    /// before the first advance and after the end. `Reset` deliberately does nothing.
    class SetEnumerator {
    public:
        explicit SetEnumerator(const Set& container)
            : m_set(&container)
            , m_modification_count(container.m_modification_count)
        {
        }

        /// Moves to the next item; throws std::logic_error when the set changed since this enumerator was made.
        bool MoveNext()
        {
            if (m_set == nullptr) return false;
            if (m_modification_count != m_set->m_modification_count)
                throw std::logic_error("Set was modified during its enumeration");
            const auto& slots = m_set->m_slots;
            while (m_next_slot < slots.size()) {
                const std::optional<T>& slot = slots[m_next_slot++];
                if (slot.has_value()) {
                    m_current = *slot;
                    return true;
                }
            }
            m_current = T {};
            return false;
        }
        const T& Current() const { return m_current; }
        void Reset() { }
        void Dispose() { }

    private:
        const Set* m_set;
        uint32_t m_modification_count;
        size_t m_next_slot = 0;
        T m_current {};
    };

    /// Range-for over the set; each step checks the modification count like SetEnumerator.
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        explicit Iterator(const Set& container)
            : m_enumerator(std::in_place, container)
        {
            Advance();
        }
        const T& operator*() const { return m_enumerator->Current(); }
        const T* operator->() const { return &m_enumerator->Current(); }
        Iterator& operator++()
        {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        bool operator==(const Iterator& other) const { return AtEnd() == other.AtEnd(); }

    private:
        void Advance()
        {
            if (!m_enumerator->MoveNext()) m_enumerator.reset();
        }
        bool AtEnd() const { return !m_enumerator.has_value(); }

        std::optional<SetEnumerator> m_enumerator;
    };

    Set()
        : m_storage(0, Hash {}, EqualityComparer {})
    {
    }
    explicit Set(EqualityComparer comparer)
        : m_storage(0, Hash {}, std::move(comparer))
    {
    }
    template <std::ranges::input_range Range>
    requires std::convertible_to<std::ranges::range_reference_t<Range>, T>
    explicit Set(const Range& initialValues)
        : Set()
    {
        AddRange(initialValues);
    }
    Set(std::initializer_list<T> initialValues)
        : Set()
    {
        AddRange(initialValues);
    }

    int32_t Count() const { return static_cast<int32_t>(m_storage.size()); }
    /// Moves on with every change (an Add of a present item too), so a reader may keep what it worked out
    /// from the items until it moves.
    uint32_t Changes() const { return m_modification_count; }

    bool Contains(const T& item) const
    {
        RefuseNull(item);
        return m_storage.find(item) != m_storage.end();
    }

    /// True at the first item, in slot order, for which the predicate holds; later items are not tested.
    template <std::predicate<const T&> Predicate> bool Contains(Predicate predicate) const
    {
        SetEnumerator walk(*this);
        while (walk.MoveNext())
            if (predicate(walk.Current())) return true;
        return false;
    }

    void Clear()
    {
        m_storage.clear();
        m_slots.clear();
        m_free_slots.clear();
        ++m_modification_count;
    }

    /// Inserts when absent; a present item keeps its slot, but the set still counts as changed.
    void Add(const T& item)
    {
        RefuseNull(item);
        Insert(item);
        ++m_modification_count;
    }

    /// False and no change at all when the item is present.
    bool TryAdd(const T& item)
    {
        RefuseNull(item);
        if (m_storage.find(item) != m_storage.end()) return false;
        Add(item);
        return true;
    }

    template <std::ranges::input_range Range> void AddRange(const Range& collection)
    {
        for (const auto& item : collection)
            Add(item);
    }

    /// True for an empty input; stops at the first non-member.
    template <std::ranges::input_range Range> bool ContainsAll(const Range& items) const
    {
        for (const auto& item : items)
            if (!Contains(item)) return false;
        return true;
    }
    bool ContainsAll(std::initializer_list<T> items) const
    {
        return ContainsAll(std::span(items.begin(), items.size()));
    }

    /// False for an empty input; true at the first member.
    template <std::ranges::input_range Range> bool ContainsSome(const Range& items) const
    {
        for (const auto& item : items)
            if (Contains(item)) return true;
        return false;
    }
    bool ContainsSome(std::initializer_list<T> items) const
    {
        return ContainsSome(std::span(items.begin(), items.size()));
    }

    /// The items in slot order.
    std::vector<T> ToArray() const
    {
        std::vector<T> items;
        items.reserve(m_storage.size());
        SetEnumerator walk(*this);
        while (walk.MoveNext())
            items.push_back(walk.Current());
        return items;
    }

    T Random() const { return Random(Rand::Default()); }

    /// Reservoir choice of one item: exactly one Chance draw per item in slot order, none for an empty set,
    /// which answers the default item without a log line.
    T Random(IRand& rng) const
    {
        T pick {};
        int32_t k = 1;
        SetEnumerator walk(*this);
        while (walk.MoveNext()) {
            if (rng.Chance(1.0f / static_cast<float>(k))) pick = walk.Current();
            ++k;
        }
        return pick;
    }

    /// True when the item was present and is now removed; its slot is reused first by the next new item.
    bool Remove(const T& item)
    {
        RefuseNull(item);
        const auto found = m_storage.find(item);
        if (found == m_storage.end()) return false;
        const size_t slot = found->second;
        m_storage.erase(found);
        m_slots[slot].reset();
        m_free_slots.push_back(slot);
        ++m_modification_count;
        return true;
    }

    /// Removes every item for which the predicate holds, after a complete walk, so a predicate that throws
    /// leaves the set as it was. Answers how many were removed.
    template <std::predicate<const T&> Predicate> int32_t Remove(Predicate predicate)
    {
        std::vector<T> matched;
        SetEnumerator walk(*this);
        while (walk.MoveNext())
            if (predicate(walk.Current())) matched.push_back(walk.Current());
        for (const T& item : matched)
            Remove(item);
        return static_cast<int32_t>(matched.size());
    }

    /// A new set of the transformed items; equal results collapse, in the order they first appeared.
    template <typename Transform, typename U = std::remove_cvref_t<std::invoke_result_t<Transform&, const T&>>>
    Set<U> Map(Transform transform) const
    {
        Set<U> mapped;
        SetEnumerator walk(*this);
        while (walk.MoveNext())
            mapped.Add(transform(walk.Current()));
        return mapped;
    }

    /// Folds in slot order; the reducer gets (accumulator, item, index, this set).
    template <typename U, typename Reducer> U Reduce(Reducer reducer, U initial) const
    {
        U accumulator = std::move(initial);
        int32_t index = 0;
        SetEnumerator walk(*this);
        while (walk.MoveNext())
            accumulator = reducer(std::move(accumulator), walk.Current(), index++, *this);
        return accumulator;
    }
    template <typename Reducer> T Reduce(Reducer reducer) const { return Reduce<T>(std::move(reducer), T {}); }

    /// The slots in order, the empty ones removals left included, and the empty slots in the order they are
    /// taken again (the last first): what a saved game keeps, so a set read back walks and fills as this one.
    const std::vector<std::optional<T>>& Slots() const { return m_slots; }
    const std::vector<size_t>& FreeSlots() const { return m_free_slots; }
    /// Takes over a layout kept that way; false, the set unchanged, for an item held twice or a free slot that
    /// is not an empty one of the layout (each once).
    bool RestoreSlots(std::vector<std::optional<T>> slots, std::vector<size_t> freeSlots)
    {
        decltype(m_storage) storage(0, Hash {}, m_storage.key_eq());
        for (size_t slot = 0; slot < slots.size(); ++slot)
            if (slots[slot].has_value() && !storage.emplace(*slots[slot], slot).second) return false;
        std::vector<bool> freed(slots.size(), false);
        for (const size_t slot : freeSlots) {
            if (slot >= slots.size() || slots[slot].has_value() || freed[slot]) return false;
            freed[slot] = true;
        }
        m_storage = std::move(storage);
        m_slots = std::move(slots);
        m_free_slots = std::move(freeSlots);
        ++m_modification_count;
        return true;
    }

    SetEnumerator GetEnumerator() const { return SetEnumerator(*this); }
    Iterator begin() const { return Iterator(*this); }
    Iterator end() const { return Iterator(); }

private:
    static void RefuseNull(const T& item)
    {
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
            if (item == nullptr) throw std::invalid_argument("Set items must not be null");
        }
    }

    void Insert(const T& item)
    {
        if (m_storage.find(item) != m_storage.end()) return;
        size_t slot;
        if (!m_free_slots.empty()) {
            slot = m_free_slots.back();
            m_free_slots.pop_back();
            m_slots[slot] = item;
        } else {
            slot = m_slots.size();
            m_slots.emplace_back(item);
        }
        m_storage.emplace(item, slot);
    }

    /// Item to its slot; the slot vector holds the walking order.
    std::unordered_map<T, size_t, Hash, EqualityComparer> m_storage;
    std::vector<std::optional<T>> m_slots;
    std::vector<size_t> m_free_slots; ///< Last freed at the back: reused first.
    uint32_t m_modification_count = 0;
};

} // namespace korvun::engine
