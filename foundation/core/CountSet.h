#pragma once

#include "foundation/data/Serializable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace korvun::engine {

namespace detail {
void LogCountSetMaxItemWithoutCount();
[[noreturn]] void ThrowCountSetNotSpecialized(const std::type_info& item_type);
void SerializeTextCountSet(Context& context, Phase phase, const std::vector<std::pair<std::string, int32_t>>& saved,
    const std::function<void(const std::string&, int32_t)>& store);
} // namespace detail

/// A multiset mapping each item to an int32 count. Reading an item never written gives 0 and adds nothing;
/// writing adds the item at the end of the storage order, which every walk follows (enumeration, the sums and
/// maxima, the save record). An entry stays once written, whatever its count, until Clear.
///
/// Any write (or Clear, or a load) makes a running enumeration fail at its next step (std::logic_error).
template <typename T, typename Hash = std::hash<T>> class CountSet : public Serializable {
public:
    using Entry = std::pair<T, int32_t>;

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        Iterator() = default;
        Iterator(const CountSet& walked, size_t position)
            : m_set(&walked)
            , m_position(position)
            , m_modification_count(walked.m_modification_count)
        {
        }
        const Entry& operator*() const
        {
            Check();
            return m_set->m_entries[m_position];
        }
        const Entry* operator->() const { return &**this; }
        Iterator& operator++()
        {
            Check();
            ++m_position;
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(const Iterator& other) const
        {
            Check();
            return AtEnd() == other.AtEnd();
        }

    private:
        void Check() const
        {
            if (m_set != nullptr && m_modification_count != m_set->m_modification_count)
                throw std::logic_error("CountSet was modified during its enumeration");
        }
        bool AtEnd() const { return m_set == nullptr || m_position >= m_set->m_entries.size(); }

        const CountSet* m_set = nullptr;
        size_t m_position = 0;
        uint32_t m_modification_count = 0;
    };

    /// Entries, including those whose count is 0 or negative.
    int32_t Count() const { return static_cast<int32_t>(m_entries.size()); }
    /// Moves on with every write (or Clear, or a load), so a reader may keep what it worked out from the
    /// counts until it moves.
    uint32_t Changes() const { return m_modification_count; }

    /// The item's count; 0 for an item never written.
    int32_t Item(const T& item) const
    {
        RefuseNull(item);
        const auto found = m_index.find(item);
        return found == m_index.end() ? 0 : m_entries[found->second].second;
    }
    int32_t operator[](const T& item) const { return Item(item); }

    /// Stores the count as given; a new item goes to the end of the storage order.
    void SetItem(const T& item, int32_t count)
    {
        RefuseNull(item);
        ++m_modification_count;
        const auto found = m_index.find(item);
        if (found != m_index.end()) {
            m_entries[found->second].second = count;
            return;
        }
        m_index.emplace(item, m_entries.size());
        m_entries.emplace_back(item, count);
    }

    /// The sum of all counts, wrapping around on overflow like int32 arithmetic.
    int32_t Sum() const
    {
        uint32_t sum = 0;
        for (const Entry& entry : m_entries)
            sum += static_cast<uint32_t>(entry.second);
        return static_cast<int32_t>(sum);
    }

    /// The first item in storage order with the highest positive count. With no positive count, logs an error
    /// and answers the default item.
    T MaxItem() const
    {
        int32_t best = 0;
        T result {};
        for (const Entry& entry : m_entries) {
            if (entry.second > best) {
                result = entry.first;
                best = entry.second;
            }
        }
        if (best == 0) {
            detail::LogCountSetMaxItemWithoutCount();
            return T {};
        }
        return result;
    }

    /// Every item sharing the highest count, in storage order. With no positive count these are the items whose
    /// count is exactly 0; negative counts never appear.
    std::vector<T> MaxItems() const
    {
        int32_t best = 0;
        std::vector<T> result;
        for (const Entry& entry : m_entries) {
            if (entry.second > best) {
                result.clear();
                result.push_back(entry.first);
                best = entry.second;
            } else if (entry.second == best) {
                result.push_back(entry.first);
            }
        }
        return result;
    }

    /// The entries with a positive count (all entries when includeZeroCount), sorted by count. Entries with equal
    /// counts come in no order callers may rely on.
    std::vector<Entry> Sorted(bool ascending, bool includeZeroCount) const
    {
        std::vector<Entry> sorted;
        for (const Entry& entry : m_entries)
            if (entry.second > 0 || includeZeroCount) sorted.push_back(entry);
        if (ascending)
            std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.second < b.second; });
        else
            std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.second > b.second; });
        return sorted;
    }

    /// Removes every entry; the storage order starts afresh.
    void Clear()
    {
        ++m_modification_count;
        m_entries.clear();
        m_index.clear();
    }

    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, m_entries.size()); }

    /// Save record, text items only: int32 entry count, then (text, int32) per entry in storage order. Loading
    /// adds to what the set holds. Any other item type throws, writing or reading nothing.
    void Serialize(Context& context, Phase phase) override
    {
        if constexpr (std::is_same_v<T, std::string>) {
            detail::SerializeTextCountSet(
                context, phase, m_entries, [this](const std::string& item, int32_t count) { SetItem(item, count); });
        } else {
            static_cast<void>(context);
            static_cast<void>(phase);
            detail::ThrowCountSetNotSpecialized(typeid(T));
        }
    }

private:
    static void RefuseNull(const T& item)
    {
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
            if (item == nullptr) throw std::invalid_argument("CountSet items must not be null");
        }
    }

    std::vector<Entry> m_entries; ///< Storage order: first written first.
    std::unordered_map<T, size_t, Hash> m_index;
    uint32_t m_modification_count = 0;
};

} // namespace korvun::engine
