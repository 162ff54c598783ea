#pragma once

#include "foundation/core/IPicker.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

namespace korvun::engine {

/// A picker that chooses by rank instead of by chance: entries are kept ordered by weight, highest first, and
/// it answers with the top entry, the first n entries, or a uniformly drawn one of the first n. The list is
/// sorted lazily, once per burst of changes, at the next operation that needs the order.
template <typename T> class SortedPicker : public IPicker<T> {
public:
    using Base = IPicker<T>;
    using Bundle = typename Base::Bundle;

    /// Draws from the shared default generator.
    SortedPicker()
        : Base(Rand::Default())
    {
    }
    /// Draws from generator, which must outlive the picker.
    explicit SortedPicker(IRand& generator)
        : Base(generator)
    {
    }

    using Base::Add;
    using Base::Pick;
    using Base::Pop;

    /// Appends an entry; a zero weight lands at the end, which is its sorted place, so only a non-zero weight
    /// marks the list. A negative (or not-a-number) weight is refused with an error line.
    void Add(const T& item, float weight) override
    {
        if (!this->AppendEntry(item, weight)) return;
        if (weight != 0.0f) {
            isDirty = true;
            ++this->nonNullEntries;
        }
    }

    /// Re-weights every entry of the item; answers how many there are, changed or not.
    int32_t Update(const T& item, float weight) override
    {
        int32_t matched = 0;
        const size_t length = this->options.size();
        for (size_t i = 0; i < length; ++i) {
            Bundle& entry = this->options[i];
            if (!(entry.item == item)) continue;
            if (entry.weight != weight) {
                if (entry.weight != 0.0f) --this->nonNullEntries;
                if (weight != 0.0f) ++this->nonNullEntries;
                entry.weight = weight;
                isDirty = true;
            }
            ++matched;
        }
        return matched;
    }

    /// The top entry's item; probability receives its weight (0 when the picker is empty).
    T Pick(float& probability) override
    {
        if (!ReadyTop(probability)) return T {};
        probability = this->options.front().weight;
        return this->options.front().item;
    }

    /// As Pick, and the top entry is removed.
    T Pop(float& probability) override
    {
        if (!ReadyTop(probability)) return T {};
        Bundle top = this->options.front();
        this->options.erase(this->options.begin());
        if (top.weight != 0.0f) --this->nonNullEntries;
        probability = top.weight;
        return top.item;
    }

    /// The items of the first n entries of non-zero weight, in sorted order; nothing is removed.
    std::vector<T> PickTop(int32_t n)
    {
        if (n < 0) throw std::invalid_argument("PickTop needs a count that is not negative");
        std::vector<T> top;
        if (this->nonNullEntries > 0) PickPopChecks();
        for (const Bundle& entry : this->options) {
            if (static_cast<int32_t>(top.size()) >= n) break;
            if (entry.weight != 0.0f) top.push_back(entry.item);
        }
        return top;
    }

    /// Takes the top entry up to n times while any entry of non-zero weight is left.
    std::vector<T> PopTop(int32_t n)
    {
        if (n < 0) throw std::invalid_argument("PopTop needs a count that is not negative");
        std::vector<T> taken;
        while (n > 0 && this->nonNullEntries > 0) {
            taken.push_back(Pop());
            --n;
        }
        return taken;
    }

    /// A uniformly drawn item of the first min(n, Count) entries; nothing is removed.
    T PickFromTop(int32_t n) { return GetFromTop(n).item; }

    /// As PickFromTop, and the chosen entry is removed.
    T PopFromTop(int32_t n)
    {
        const Bundle chosen = GetFromTop(n);
        if (chosen.weight >= 0.0f) {
            const auto position = static_cast<size_t>(std::floor(chosen.weight));
            if (this->options[position].weight != 0.0f) --this->nonNullEntries;
            this->options.erase(this->options.begin() + static_cast<std::ptrdiff_t>(position));
        }
        return chosen.item;
    }

    /// The choice behind PickFromTop and PopFromTop: the chosen item with its position in the sorted list in the
    /// weight field, or the default item with -1 when nothing can be chosen. One RandomInt(0, a) draw when it
    /// chooses, none otherwise.
    Bundle GetFromTop(int32_t n)
    {
        SortWhenMarked();
        int32_t among = std::min(n, this->nonNullEntries);
        if (among == 0) {
            if (n == 0)
                Log::Error("Picking items from top 0 of a SortedPicker. Can't do that :(");
            else
                Log::Error("Picking items from SortedPicker when no item has a non-zero probability.");
            among = std::min(n, static_cast<int32_t>(this->options.size()));
        }
        if (among < 1) {
            Log::Error("Cannot pick random entry from empty SortedPicker instance.");
            return Bundle { T {}, -1.0f };
        }
        const int32_t position = this->rng->RandomInt(0, among);
        return Bundle { this->options[static_cast<size_t>(position)].item, static_cast<float>(position) };
    }

    /// Sorts when marked; reports a picker without any entry of non-zero weight (the caller goes on with the
    /// zero entries).
    void PickPopChecks()
    {
        SortWhenMarked();
        if (this->nonNullEntries < 1)
            Log::Error("Picking items from SortedPicker when no item has a non-zero probability. Including zero "
                       "entries for now.");
    }

    bool isDirty = false; ///< The list may be out of order.

private:
    /// The checks of every Pick and Pop; an empty picker is reported, gets probability 0 and answers false.
    bool ReadyTop(float& probability)
    {
        PickPopChecks();
        if (!this->options.empty()) return true;
        Log::Error("Cannot pick random entry from empty SortedPicker instance.");
        probability = 0.0f;
        return false;
    }

    void SortWhenMarked()
    {
        if (!isDirty) return;
        isDirty = false;
        // Stable, so equal weights keep their list order and the result depends only on the list; both sorts also
        // stay in bounds should Update have stored a weight that compares with nothing (NaN).
        std::vector<Bundle>& entries = this->options;
        if (entries.size() > kSortedInPlace) {
            std::stable_sort(
                entries.begin(), entries.end(), [](const Bundle& x, const Bundle& y) { return x.weight > y.weight; });
            return;
        }
        // Most lists are short: an insertion sort orders them as the merge sort would wherever the weights compare,
        // without the merge sort's buffer.
        for (size_t i = 1; i < entries.size(); ++i) {
            Bundle moving = std::move(entries[i]);
            size_t at = i;
            for (; at > 0 && moving.weight > entries[at - 1].weight; --at)
                entries[at] = std::move(entries[at - 1]);
            entries[at] = std::move(moving);
        }
    }

    static constexpr size_t kSortedInPlace = 16;
};

} // namespace korvun::engine
