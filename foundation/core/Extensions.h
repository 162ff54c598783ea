#pragma once

// Header only: everything it declares is defined here.

#include "foundation/core/Log.h"
#include "foundation/core/RandomExtensions.h"
#include "foundation/core/VectorExtensions.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <list>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace korvun::engine {

namespace detail {
/// Equality as the game's collections compare elements: NaN equals NaN (and +0 equals -0) for floats, the
/// type's own == otherwise (identity for pointers to objects).
template <class T> bool ElementEquals(const T& a, const T& b)
{
    if constexpr (std::is_floating_point_v<T>)
        return a == b || (std::isnan(a) && std::isnan(b));
    else
        return a == b;
}

template <class R> using Element = std::ranges::range_value_t<R>;

template <class R> int32_t Count(const R& list)
{
    return static_cast<int32_t>(std::ranges::size(list));
}

template <class R> decltype(auto) At(R& list, int32_t i)
{
    return std::ranges::begin(list)[i];
}
} // namespace detail

/// The foundation's small operations over collections: lists (std::vector), arrays (std::array, spans), ring
/// buffers (std::deque), linked lists (std::list) and dictionaries (any map walked in its own order). Each walks
/// positions 0 to count - 1 once, reading the count before the first element; callers do not change a
/// collection while an operation walks it.
class Extensions : public RandomExtensions, public VectorExtensions {
public:
    // ---- Tests over all elements ----

    /// False at the first element that fails (later ones are not tested); true for an empty collection.
    template <detail::RandomList R, class Predicate> static bool Every(const R& list, Predicate&& predicate)
    {
        const int32_t count = detail::Count(list);
        for (int32_t i = 0; i < count; ++i)
            if (!std::invoke(predicate, detail::At(list, i))) return false;
        return true;
    }

    /// True at the first element that passes; false for an empty collection.
    template <detail::RandomList R, class Predicate> static bool Some(const R& list, Predicate&& predicate)
    {
        const int32_t count = detail::Count(list);
        for (int32_t i = 0; i < count; ++i)
            if (std::invoke(predicate, detail::At(list, i))) return true;
        return false;
    }

    /// Not Every: true when some element fails the predicate, false for an empty list (not the negation of Some).
    template <detail::RandomList R, class Predicate> static bool None(const R& list, Predicate&& predicate)
    {
        return !Every(list, std::forward<Predicate>(predicate));
    }

    /// How many elements pass; the predicate sees every element.
    template <detail::RandomList R, class Predicate> static int32_t Tally(const R& list, Predicate&& predicate)
    {
        const int32_t count = detail::Count(list);
        int32_t tally = 0;
        for (int32_t i = 0; i < count; ++i)
            if (std::invoke(predicate, detail::At(list, i))) ++tally;
        return tally;
    }

    // ---- Searches ----

    template <detail::RandomList R> static bool Contains(const R& list, const detail::Element<R>& item)
    {
        return IndexOf(list, item) >= 0;
    }

    /// Position of the first element equal to the item, else -1.
    template <detail::RandomList R> static int32_t IndexOf(const R& list, const detail::Element<R>& item)
    {
        const int32_t count = detail::Count(list);
        for (int32_t i = 0; i < count; ++i)
            if (detail::ElementEquals<detail::Element<R>>(detail::At(list, i), item)) return i;
        return -1;
    }

    /// Position of the first element that passes, else -1.
    template <detail::RandomList R, class Predicate>
    requires std::predicate < Predicate&, const detail::Element<R>
    & > static int32_t IndexOf(const R& list, Predicate&& predicate)
    {
        const int32_t count = detail::Count(list);
        for (int32_t i = 0; i < count; ++i)
            if (std::invoke(predicate, detail::At(list, i))) return i;
        return -1;
    }

    /// Position, from the first node as 0, of the first node equal to the item, else -1.
    template <class T, class A> static int32_t IndexOf(const std::list<T, A>& list, const T& item)
    {
        int32_t position = 0;
        for (const T& value : list) {
            if (detail::ElementEquals<T>(value, item)) return position;
            ++position;
        }
        return -1;
    }

    template <class T, class A, class Predicate>
    requires std::predicate<Predicate&, const T&>
    static int32_t IndexOf(const std::list<T, A>& list, Predicate&& predicate)
    {
        int32_t position = 0;
        for (const T& value : list) {
            if (std::invoke(predicate, value)) return position;
            ++position;
        }
        return -1;
    }

    /// The first element that passes, else the default of the element type.
    template <detail::RandomList R, class Predicate>
    static detail::Element<R> Find(const R& array, Predicate&& predicate)
    {
        const int32_t count = detail::Count(array);
        for (int32_t i = 0; i < count; ++i)
            if (std::invoke(predicate, detail::At(array, i))) return detail::At(array, i);
        return detail::Element<R> {};
    }

    /// The first node, from the front, whose value passes; end() when none does.
    template <class T, class A, class Predicate>
    static typename std::list<T, A>::iterator Find(std::list<T, A>& linkedlist, Predicate&& predicate)
    {
        for (auto node = linkedlist.begin(); node != linkedlist.end(); ++node)
            if (std::invoke(predicate, *node)) return node;
        return linkedlist.end();
    }
    template <class T, class A, class Predicate>
    static typename std::list<T, A>::const_iterator Find(const std::list<T, A>& linkedlist, Predicate&& predicate)
    {
        for (auto node = linkedlist.begin(); node != linkedlist.end(); ++node)
            if (std::invoke(predicate, *node)) return node;
        return linkedlist.end();
    }

    template <class L, class Predicate> static auto FindFirstNode(L& list, Predicate&& predicate)
    {
        return Find(list, std::forward<Predicate>(predicate));
    }

    /// The last node whose value passes, walking back from the last node; end() when none does.
    template <class L, class Predicate> static auto FindLastNode(L& list, Predicate&& predicate)
    {
        for (auto node = list.end(); node != list.begin();) {
            --node;
            if (std::invoke(predicate, *node)) return node;
        }
        return list.end();
    }

    /// How many entries hold a value equal to the given one; every entry is visited.
    template <detail::Dictionary D, class V> static int32_t CountValues(const D& array, const V& value)
    {
        int32_t count = 0;
        for (const auto& entry : array)
            if (detail::ElementEquals<std::remove_cvref_t<decltype(entry.second)>>(entry.second, value)) ++count;
        return count;
    }

    // ---- Extremes ----
    // cmp(best, candidate) says whether the candidate replaces the best so far: the comparison alone decides
    // which extreme is found, and a strict one keeps the earliest of equal elements.

    template <detail::RandomList R, class Compare> static detail::Element<R> Min(const R& list, Compare&& cmp)
    {
        return Extreme(list, cmp, "Cannot find Min in empty collection.");
    }

    template <detail::RandomList R, class Compare> static detail::Element<R> Max(const R& list, Compare&& cmp)
    {
        return Extreme(list, cmp, "Cannot find Max in empty collection.");
    }

    /// Position of the element Min would give; -1 (and an error line) for an empty list.
    template <detail::RandomList R, class Compare> static int32_t ArgMin(const R& list, Compare&& cmp)
    {
        const int32_t count = detail::Count(list);
        if (count == 0) {
            Log::Error("Cannot find Min in empty collection.");
            return -1;
        }
        int32_t best = 0;
        for (int32_t i = 1; i < count; ++i)
            if (std::invoke(cmp, detail::At(list, best), detail::At(list, i))) best = i;
        return best;
    }

    /// As ArgMin, but the best moves when cmp(candidate, best) holds: with one "ranks above" comparison,
    /// ArgMax finds the first greatest element and ArgMin the first smallest.
    template <detail::RandomList R, class Compare> static int32_t ArgMax(const R& list, Compare&& cmp)
    {
        const int32_t count = detail::Count(list);
        if (count == 0) {
            Log::Error("Cannot find Max in empty collection.");
            return -1;
        }
        int32_t best = 0;
        for (int32_t i = 1; i < count; ++i)
            if (std::invoke(cmp, detail::At(list, i), detail::At(list, best))) best = i;
        return best;
    }

    // ---- Folds ----

    /// Left fold from initial with reducer(accumulator, element).
    template <detail::RandomList R, class U, class Reducer>
    requires std::invocable < Reducer&, U, const detail::Element<R>
    & > static U Reduce(const R& list, Reducer&& reducer, U initial)
    {
        const int32_t count = detail::Count(list);
        for (int32_t i = 0; i < count; ++i)
            initial = std::invoke(reducer, std::move(initial), detail::At(list, i));
        return initial;
    }

    /// Left fold from initial with reducer(accumulator, element, position, the collection).
    template <detail::RandomList R, class U, class Reducer>
    requires std::invocable < Reducer&, U, const detail::Element<R>
    &, int32_t, const R& > static U Reduce(const R& list, Reducer&& reducer, U initial)
    {
        const int32_t count = detail::Count(list);
        for (int32_t i = 0; i < count; ++i)
            initial = std::invoke(reducer, std::move(initial), detail::At(list, i), i, list);
        return initial;
    }

    /// The folds whose accumulator has the element type and starts at its default.
    template <detail::RandomList R, class Reducer>
    requires(
        std::invocable<Reducer&, detail::Element<R>,
            const detail::Element<
                R>&> || std::invocable<Reducer&, detail::Element<R>, const detail::Element<R>&, int32_t, const R&>) static detail::
        Element<R> Reduce(const R& list, Reducer&& reducer)
    {
        return Reduce(list, std::forward<Reducer>(reducer), detail::Element<R> {});
    }

    /// 32-bit float sum from 0 in position order.
    template <detail::RandomList R>
    requires std::same_as < detail::Element<R>,
    float > static float Sum(const R& array)
    {
        float sum = 0.0f;
        const int32_t count = detail::Count(array);
        for (int32_t i = 0; i < count; ++i)
            sum += detail::At(array, i);
        return sum;
    }

    /// 32-bit sum from 0 in position order, wrapping on overflow.
    template <detail::RandomList R>
    requires std::same_as<detail::Element<R>, int32_t>
    static int32_t Sum(const R& array)
    {
        uint32_t sum = 0;
        const int32_t count = detail::Count(array);
        for (int32_t i = 0; i < count; ++i)
            sum += static_cast<uint32_t>(detail::At(array, i));
        return static_cast<int32_t>(sum);
    }

    // ---- Element-wise transforms ----

    /// A new list: position i holds the transform of element i.
    template <detail::RandomList R, class Transform> static auto Map(const R& list, Transform&& transform)
    {
        using U = std::remove_cvref_t<std::invoke_result_t<Transform&, const detail::Element<R>&>>;
        const int32_t count = detail::Count(list);
        std::vector<U> mapped;
        mapped.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
            mapped.push_back(std::invoke(transform, detail::At(list, i)));
        return mapped;
    }

    template <detail::RandomList R, class Transform> static auto MapToArray(const R& list, Transform&& transform)
    {
        return Map(list, std::forward<Transform>(transform));
    }

    /// In place: element i becomes the callback's result for element i.
    template <detail::RandomList R, class Callback> static R& Transform(R& list, Callback&& callback)
    {
        const int32_t count = detail::Count(list);
        for (int32_t i = 0; i < count; ++i)
            detail::At(list, i) = std::invoke(callback, detail::At(list, i));
        return list;
    }

    /// A new list of the elements that pass, in their order; empty (never absent) when none does.
    template <detail::RandomList R, class Predicate>
    static std::vector<detail::Element<R>> Filter(const R& list, Predicate&& predicate)
    {
        const int32_t count = detail::Count(list);
        std::vector<detail::Element<R>> kept;
        kept.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i)
            if (std::invoke(predicate, detail::At(list, i))) kept.push_back(detail::At(list, i));
        return kept;
    }

    // ---- Visiting and resizing ----

    /// callback(element) or callback(element, position), in position order.
    template <detail::RandomList R, class Callback> static void ForEach(R&& list, Callback&& callback)
    {
        const int32_t count = detail::Count(list);
        for (int32_t i = 0; i < count; ++i) {
            if constexpr (std::invocable<Callback&, decltype(detail::At(list, i)), int32_t>)
                std::invoke(callback, detail::At(list, i), i);
            else
                std::invoke(callback, detail::At(list, i));
        }
    }

    template <class T, class A, class Callback> static void Visit(std::vector<T, A>& list, Callback&& callback)
    {
        ForEach(list, std::forward<Callback>(callback));
    }

    /// Shrinks the list to size, or pads it with copies of element, raising the capacity at most once.
    template <class T, class A> static void Resize(std::vector<T, A>& list, int32_t size, const T& element)
    {
        if (size < 0) throw std::invalid_argument("Extensions::Resize: negative size " + std::to_string(size));
        const auto target = static_cast<size_t>(size);
        if (target < list.size()) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(target), list.end());
            return;
        }
        if (list.capacity() < target) list.reserve(target);
        while (list.size() < target)
            list.push_back(element);
    }

private:
    template <class R, class Compare>
    static detail::Element<R> Extreme(const R& list, Compare& cmp, const char* empty_message)
    {
        const int32_t count = detail::Count(list);
        if (count == 0) {
            Log::Error(empty_message);
            return detail::Element<R> {};
        }
        int32_t best = 0;
        for (int32_t i = 1; i < count; ++i)
            if (std::invoke(cmp, detail::At(list, best), detail::At(list, i))) best = i;
        return detail::At(list, best);
    }
};

} // namespace korvun::engine
