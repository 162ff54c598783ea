#pragma once

#include "foundation/core/IPicker.h"
#include "foundation/core/Log.h"

#include <cmath>
#include <ranges>

namespace korvun::engine {

/// Weighted random choice: each entry of positive weight is chosen with probability weight / total. The
/// running total is kept up to date as entries come, go and change, so a draw is one walk over the list.
/// Entries keep insertion order; the same item may be entered several times.
template <typename T> class RandomPicker : public IPicker<T> {
    using Base = IPicker<T>;

public:
    using typename Base::Bundle;

    RandomPicker()
        : Base(Rand::Default())
    {
    }
    explicit RandomPicker(IRand& generator)
        : Base(generator)
    {
    }
    /// Each item added in order with weight 1.
    template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<R>, T>
    explicit RandomPicker(R&& items)
        : RandomPicker(Rand::Default(), std::forward<R>(items))
    {
    }
    template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<R>, T> RandomPicker(IRand& generator, R&& items)
        : Base(generator)
    {
        for (auto&& item : items)
            Add(item);
    }

    using Base::Add;
    using Base::Pick;
    using Base::Pop;

    /// Appends an entry. A negative (or not-a-number) weight is refused with an error line.
    void Add(const T& item, float weight) override
    {
        if (!this->AppendEntry(item, weight)) return;
        if (weight > 0.0f) ++this->nonNullEntries;
        max += weight;
    }

    int32_t Remove(const T& item) override
    {
        return this->RemoveEntries(item, [this](const Bundle& entry) { max -= entry.weight; });
    }

    /// Accepts any weight, negative ones included (unlike Add).
    int32_t Update(const T& item, float weight) override
    {
        int32_t updated = 0;
        const size_t count = this->options.size();
        for (size_t i = 0; i < count; ++i) {
            Bundle& entry = this->options[i];
            if (!(entry.item == item)) continue;
            if (entry.weight != 0.0f) --this->nonNullEntries;
            max -= entry.weight;
            entry.weight = weight;
            max += weight;
            if (weight != 0.0f) ++this->nonNullEntries;
            ++updated;
        }
        return updated;
    }

    T Pick(float& probability) override
    {
        const auto [position, entry] = Draw();
        probability = entry.weight;
        return entry.item;
    }

    T Pop(float& probability) override
    {
        auto [position, entry] = Draw();
        probability = entry.weight;
        // An empty picker answers weight -1; said outright too, so the compiler sees no erase on an empty list.
        if (entry.weight < 0.0f || this->options.empty()) return entry.item;
        if (entry.weight > 0.0f) --this->nonNullEntries;
        const auto at = this->options.begin() + position;
        max -= at->weight;
        T item = std::move(entry.item);
        this->options.erase(at);
        return item;
    }

    /// The cumulative walk of every draw over the first n entries: the first entry of non-zero weight whose
    /// running sum reaches rand. An empty picker answers (0, default item with weight -1); a walk that
    /// chooses nothing answers the last entry, both with an error line.
    std::pair<int32_t, Bundle> GetRandom(float rand, int32_t n) const
    {
        if (this->options.empty()) {
            Log::Error("Cannot pick random entry from empty RandomPicker instance of type {0}",
                picker_detail::TypeName(typeid(T)));
            return { 0, Bundle { T {}, -1.0f } };
        }
        float sum = 0.0f;
        for (int32_t i = 0; i < n; ++i) {
            const Bundle& entry = this->options[static_cast<size_t>(i)];
            if (entry.weight == 0.0f) continue;
            sum += entry.weight;
            if (rand <= sum) return { i, entry };
        }
        Log::Error("Random picker did not pick anything. Returning last item instead.");
        const int32_t last = static_cast<int32_t>(this->options.size()) - 1;
        return { last, this->options.back() };
    }

    /// The running total of all weights.
    float Max() const { return max; }

private:
    std::pair<int32_t, Bundle> Draw()
    {
        const float r = this->rng->RandomFloat(0.0f, max);
        return GetRandom(r, static_cast<int32_t>(this->options.size()));
    }

    float max = 0.0f;
};

} // namespace korvun::engine
