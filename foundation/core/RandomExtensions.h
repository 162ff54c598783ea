#pragma once

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace korvun::engine {

namespace detail {
template <typename T> struct IsStdVector : std::false_type {
};
template <typename T, typename A> struct IsStdVector<std::vector<T, A>> : std::true_type {
};

/// Contiguous, counted collections: lists (std::vector) and arrays (std::array, spans, built-in arrays).
template <typename R>
concept RandomList = std::ranges::random_access_range<R> && std::ranges::sized_range<R>;

/// Collections of (key, value) entries walked in their own order (ordered maps, Listionary, EnumDictionary).
template <typename D>
concept Dictionary = std::ranges::input_range<D> && !std::ranges::random_access_range<
                         D> && requires(std::ranges::range_value_t<D> entry)
{
    entry.first;
    entry.second;
};

template <typename D>
using DictionaryEntry = std::pair<std::remove_cvref_t<decltype(std::declval<std::ranges::range_value_t<D>>().first)>,
    std::remove_cvref_t<decltype(std::declval<std::ranges::range_value_t<D>>().second)>>;

/// The element's own equality, under which a NaN equals a NaN.
template <typename T> bool SameElement(const T& a, const T& b)
{
    if constexpr (std::is_floating_point_v<T>)
        return a == b || (a != a && b != b);
    else
        return a == b;
}

template <typename T> bool IsNone(const T& value)
{
    if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
        return value == nullptr;
    else
        return false;
}
} // namespace detail

/// The random and swap-removing members of the foundation's collection operations; `Extensions` takes them in
/// beside its queries and folds. The number, bounds and order of the draws of every operation are fixed, since
/// seeded games replay from them: a caller that passes its own seeded generator gets the same answers every run.
class RandomExtensions {
public:
    /// One RandomInt(0, count) draw; an empty collection logs an error and answers the default item without
    /// drawing.
    template <detail::RandomList R> static std::ranges::range_value_t<R> Random(const R& list, IRand& rng)
    {
        const auto count = static_cast<int32_t>(std::ranges::size(list));
        if (count < 1) {
            Log::Error("Cannot pick random item from empty collection. Returning a default constructed item instead.");
            return {};
        }
        return std::ranges::begin(list)[rng.RandomInt(0, count)];
    }
    template <detail::RandomList R> static std::ranges::range_value_t<R> Random(const R& list)
    {
        return Random(list, Rand::Default());
    }

    /// Reservoir choice of one entry in the dictionary's own order: one Chance(1/k) draw for every entry,
    /// k = 1 to count, whichever entry wins. An empty dictionary logs an error and answers a default entry.
    template <detail::Dictionary D> static detail::DictionaryEntry<D> Random(const D& dict, IRand& rng)
    {
        detail::DictionaryEntry<D> pick {};
        if (std::ranges::begin(dict) == std::ranges::end(dict)) {
            Log::Error("Cannot pick random item from empty dictionary. Returning a default constructed item instead.");
            return pick;
        }
        int32_t k = 0;
        for (const auto& entry : dict) {
            ++k;
            if (rng.Chance(1.0f / static_cast<float>(k))) pick = detail::DictionaryEntry<D>(entry.first, entry.second);
        }
        return pick;
    }
    template <detail::Dictionary D> static detail::DictionaryEntry<D> Random(const D& dict)
    {
        return Random(dict, Rand::Default());
    }

    /// Reservoir choice among the elements that pass: one Chance(1/k) draw for each passing element, none for
    /// the others. None (the default item) when nothing passes, silently; an empty collection is logged.
    template <detail::RandomList R, typename Predicate>
    requires std::predicate < Predicate&, const std::ranges::range_value_t<R>
    & > static std::ranges::range_value_t<R> FindRandom(const R& array, Predicate predicate, IRand& rng)
    {
        using T = std::ranges::range_value_t<R>;
        const auto count = static_cast<int32_t>(std::ranges::size(array));
        if (count == 0) {
            if constexpr (detail::IsStdVector<std::remove_cvref_t<R>>::value)
                Log::Error("Calling FindRandom on an empty list.");
            else
                Log::Error("Calling FindRandom on an empty array.");
            return T {};
        }
        T pick {};
        int32_t k = 0;
        for (int32_t i = 0; i < count; ++i) {
            const T& element = std::ranges::begin(array)[i];
            if (!predicate(element)) continue;
            ++k;
            // The draw is taken for every passing element, so the stream of draws never depends on which one
            // is kept; a none element kept first gives way to the next one that passes.
            if (rng.Chance(1.0f / static_cast<float>(k)) || detail::IsNone(pick)) pick = element;
        }
        return pick;
    }
    template <detail::RandomList R, typename Predicate>
    requires std::predicate < Predicate&, const std::ranges::range_value_t<R>
    & > static std::ranges::range_value_t<R> FindRandom(const R& array, Predicate predicate)
    {
        return FindRandom(array, std::move(predicate), Rand::Default());
    }

    /// Fisher-Yates from the back: draws RandomInt(0, n) for n = count down to 2, filling the last position
    /// first. Lists and arrays with the same contents and generator state end in the same order. The generator is
    /// an IRand, or anything drawing as one (RandDraws).
    template <detail::RandomList R, typename Generator> static R& Shuffle(R& list, Generator& rand)
    {
        auto n = static_cast<int32_t>(std::ranges::size(list));
        auto first = std::ranges::begin(list);
        while (n > 1) {
            const int32_t k = rand.RandomInt(0, n);
            --n;
            using std::swap;
            swap(first[k], first[n]);
        }
        return list;
    }
    template <detail::RandomList R> static R& Shuffle(R& list) { return Shuffle(list, Rand::Default()); }

    /// Moves the last element into the position and drops the last position: nothing shifts, order is not kept.
    /// The position must lie in [0, count); any other throws std::out_of_range.
    template <typename T, typename A> static void RemoveAtSwap(std::vector<T, A>& list, int32_t index)
    {
        if (list.empty()) return;
        if (index < 0 || static_cast<size_t>(index) >= list.size())
            throw std::out_of_range("RemoveAtSwap position outside the list");
        const auto position = static_cast<size_t>(index);
        if (position + 1 != list.size()) list[position] = std::move(list.back());
        list.pop_back();
    }

    /// Swap-removes the first element equal to the item (a NaN matches a NaN); later equal elements stay.
    template <typename T, typename A> static bool RemoveSwap(std::vector<T, A>& list, const T& item)
    {
        for (size_t i = 0; i < list.size(); ++i) {
            if (detail::SameElement(list[i], item)) {
                RemoveAtSwap(list, static_cast<int32_t>(i));
                return true;
            }
        }
        return false;
    }

    /// Swap-removes and answers an element at a position drawn from the shared default generator.
    template <typename T, typename A> static T RemoveRandomSwap(std::vector<T, A>& list)
    {
        if (list.empty()) {
            Log::Error("Tried to remove random value from empty list. Returning default list value.");
            return T {};
        }
        const int32_t index = Rand::Default().RandomInt(0, static_cast<int32_t>(list.size()));
        T removed = std::move(list[static_cast<size_t>(index)]);
        if (static_cast<size_t>(index) + 1 != list.size()) list[static_cast<size_t>(index)] = std::move(list.back());
        list.pop_back();
        return removed;
    }

    /// True when a uniform draw from [0, 1], both ends included, is at most the probability. It draws from an
    /// unseeded source that no save records, so it never replays: rules that must replay use an IRand.
    static bool Chance(float percentage);
};

} // namespace korvun::engine
