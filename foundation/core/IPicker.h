#pragma once

#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace korvun::engine {

namespace picker_detail {

/// Readable name of an item type for error lines.
std::string TypeName(const std::type_info& type);

/// An item as a format argument: its own text form where it has one, else the name of its type.
template <typename T> FormatArg ItemArg(const T& item)
{
    if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
        if (!item) return FormatArg("null");
        if constexpr (HasToString<Pointee>)
            return FormatArg(item->ToString());
        else
            return FormatArg(TypeName(typeid(Pointee)));
    } else if constexpr (std::is_enum_v<T> && !NamedEnum<T>) {
        return FormatArg(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(item)));
    } else if constexpr (std::is_constructible_v<FormatArg, const T&>) {
        return FormatArg(item);
    } else {
        return FormatArg(TypeName(typeid(T)));
    }
}

} // namespace picker_detail

/// Base of the weighted pickers: entries of (item, weight) in list order, drawn from the generator given at
/// construction (shared with its owner, not owned). Entries of weight zero stay in the list but are never
/// chosen by a draw (unless nothing else can be) and are skipped by iteration. Items are compared with the
/// item type's own equality (identity for pointers to game objects).
template <typename T> class IPicker {
public:
    /// One entry; a draw hands back the chosen entry.
    struct Bundle {
        T item {};
        float weight = 0.0f;
    };

    /// An item type may state its own odds, which callers pass as the weight; the pickers never ask.
    class IHaveOdds {
    public:
        virtual ~IHaveOdds() = default;
        virtual float GetOdds() = 0;
    };

    /// Walks the items of the entries with non-zero weight, in list order, over the live list: the picker
    /// must not change while it is walked.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        Iterator(const IPicker* picker, size_t position)
            : m_picker(picker)
            , m_current(position)
        {
            SkipZeroWeights();
        }
        const T& operator*() const { return m_picker->options[m_current].item; }
        const T* operator->() const { return &m_picker->options[m_current].item; }
        Iterator& operator++()
        {
            ++m_current;
            SkipZeroWeights();
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_current == other.m_current; }

    private:
        void SkipZeroWeights()
        {
            while (m_picker && m_current < m_picker->options.size() && m_picker->options[m_current].weight == 0.0f)
                ++m_current;
        }

        const IPicker* m_picker = nullptr;
        size_t m_current = 0;
    };

    explicit IPicker(IRand& generator)
        : rng(&generator)
    {
    }
    IPicker(const IPicker&) = default;
    IPicker& operator=(const IPicker&) = default;
    virtual ~IPicker() = default;

    /// The number of entries whose weight is not zero.
    int32_t Count() const { return nonNullEntries; }
    /// All entries in list order, zero weights included.
    const std::vector<Bundle>& Options() const { return options; }
    /// Makes room for that many entries in all, so that adding up to them allocates once at most.
    void Reserve(size_t entries) { options.reserve(entries); }

    void Add(const T& item) { Add(item, 1.0f); }
    /// Weight 1 when pickme, else 0.
    template <std::same_as<bool> B> void Add(const T& item, B pickme) { Add(item, pickme ? 1.0f : 0.0f); }
    virtual void Add(const T& item, float weight) = 0;

    /// Every entry of the other picker through this picker's Add, zero weights included, in list order.
    virtual void AddRange(const IPicker& other)
    {
        // A copy, so that adding a picker to itself ends.
        const std::vector<Bundle> entries = other.options;
        for (const Bundle& entry : entries)
            Add(entry.item, entry.weight);
    }

    /// Removes every entry of that item; answers how many.
    virtual int32_t Remove(const T& item)
    {
        return RemoveEntries(item, [](const Bundle&) {});
    }

    /// Sets the weight of every entry of that item; answers how many.
    virtual int32_t Update(const T& item, float weight) = 0;

    /// Whether any entry exists, whatever its weight.
    bool TryPick() const { return !options.empty(); }
    /// Picks when any entry exists; otherwise the default item and false, without an error line.
    bool TryPick(T& output)
    {
        if (options.empty()) {
            output = T {};
            return false;
        }
        output = Pick();
        return true;
    }

    virtual T Pick()
    {
        float probability = 0.0f;
        return Pick(probability);
    }
    /// probability receives the chosen entry's weight (-1 for an empty picker).
    virtual T Pick(float& probability) = 0;
    virtual T Pop()
    {
        float probability = 0.0f;
        return Pop(probability);
    }
    virtual T Pop(float& probability) = 0;

    /// "Random picker with {n} entries" and one line per entry.
    std::string GetDebugString() const
    {
        float total = 0.0f;
        for (const Bundle& entry : options)
            total += entry.weight;
        std::string text = Format("Random picker with {0} entries", nonNullEntries) + "\n";
        for (const Bundle& entry : options) {
            const float share = total != 0.0f ? entry.weight / total : 0.0f;
            const std::array<FormatArg, 3> args { picker_detail::ItemArg(entry.item), FormatArg(entry.weight),
                FormatArg(share) };
            text += FormatWithArgs("{0} with weight: {1:F2}, probably: {2:P2}", args) + "\n";
        }
        return text;
    }

    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, options.size()); }

protected:
    /// Appends an entry unless its weight is negative (or not a number), which is refused with an error line;
    /// answers whether it was appended.
    bool AppendEntry(const T& item, float weight)
    {
        if (!(weight >= 0.0f)) {
            Log::Error("Item not added, attempted to add item ({0}) with a negative weight ({1})",
                picker_detail::ItemArg(item), weight);
            return false;
        }
        options.push_back(Bundle { item, weight });
        return true;
    }

    /// Removes every entry of that item, last first, handing each one of non-zero weight to removing before it
    /// goes; answers how many were removed.
    template <std::invocable<const Bundle&> Removing> int32_t RemoveEntries(const T& item, Removing removing)
    {
        int32_t removed = 0;
        for (size_t i = options.size(); i-- > 0;) {
            if (!(options[i].item == item)) continue;
            if (options[i].weight != 0.0f) {
                --nonNullEntries;
                removing(options[i]);
            }
            options.erase(options.begin() + static_cast<std::ptrdiff_t>(i));
            ++removed;
        }
        return removed;
    }

    std::vector<Bundle> options;
    IRand* rng;
    int32_t nonNullEntries = 0;
};

} // namespace korvun::engine
