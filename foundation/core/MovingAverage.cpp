/*
 * Keeps a running mean over a ring of floats, and a mean of successive differences on top of it.
 * Add overwrites the oldest slot and corrects the mean from the old and new value alone. Extremes
 * are untracked until a first scan succeeds; from then on Add maintains them. Serialize runs one
 * field sequence for both directions, and replays the values through Add when the saved window has
 * another size.
 */
#include "foundation/core/MovingAverage.h"

#include "foundation/core/Format.h"
#include "foundation/core/Log.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace korvun::engine {

MovingAverage::MovingAverage(int32_t size)
{
    if (size < 1) throw std::invalid_argument("A moving average needs a window of at least one value");
    entries.assign(static_cast<size_t>(size), 0.0f);
}

void MovingAverage::Add(float v)
{
    const auto n = static_cast<int32_t>(entries.size());
    if (n == 0) throw std::logic_error("A moving average of no values cannot take one");
    index = (index + 1) % n;
    const float old = entries[static_cast<size_t>(index)];
    const int32_t previous = count;
    int32_t divisor = n;
    if (count < n) divisor = ++count;
    // While the window fills, old is the constructor's zero and the divisor grows; once full,
    // previous and divisor both equal n. A window of 3 holding 1, 2, 3 (mean 2) that takes 7 gives
    // (2 * 3 - 1 + 7) / 3 = 4.
    value = (value * static_cast<float>(previous) - old + v) / static_cast<float>(divisor);
    entries[static_cast<size_t>(index)] = v;
    if (!calcMinMax) return;

    // The counts are of extra copies: 0 means one known copy, -1 that the last known one has just
    // left. A scan does not count duplicates, so -1 can come while a copy is still held; the
    // rescan then finds the same extreme.
    if (old == max)
        --maxCount;
    else if (v == max)
        ++maxCount;
    if (old == min)
        --minCount;
    else if (v == min)
        ++minCount;
    if (v < min) {
        min = v;
        minCount = 0;
    }
    if (v > max) {
        max = v;
        maxCount = 0;
    }
    // An extreme replaced just above has its count back at 0 and needs no scan. One scan refreshes
    // both, so the other count is reset with it.
    if (old == min && minCount == -1) {
        minCount = 0;
        if (maxCount == -1) maxCount = 0;
        CalcMinMax();
    } else if (old == max && maxCount == -1) {
        maxCount = 0;
        if (minCount == -1) minCount = 0;
        CalcMinMax();
    }
}

void MovingAverage::CalcMinMax()
{
    if (count == 0) {
        Log::Warning("Attempted to retrive min/max without adding any values, defaulting to 0");
        // calcMinMax stays false, so the next request scans again once values exist.
        min = max = 0;
        return;
    }
    // Slots fill from 0 upward. With 5 and 7 in a window of 4, scanning the unfilled zeros too
    // would give a minimum of 0.
    const auto held = entries.begin() + count;
    min = *std::min_element(entries.begin(), held);
    max = *std::max_element(entries.begin(), held);
    calcMinMax = true;
}

float MovingAverage::Min()
{
    if (!calcMinMax) CalcMinMax();
    return min;
}

float MovingAverage::Max()
{
    if (!calcMinMax) CalcMinMax();
    return max;
}

void MovingAverage::Scale(float amount)
{
    for (int32_t i = 0; i < count; ++i)
        entries[static_cast<size_t>(i)] *= amount;
    value *= amount;
    max *= amount;
    min *= amount;
}

std::string MovingAverage::ToString() const
{
    return Format("{0:F2}", value);
}

void MovingAverage::Serialize(Context& context, Phase phase)
{
    bool loaded_flag = calcMinMax;
    float loaded_value = value, loaded_min = min, loaded_max = max;
    int32_t loaded_index = index, loaded_max_count = maxCount, loaded_min_count = minCount, loaded_count = count;
    auto length = static_cast<int32_t>(entries.size());
    context.Serialize(loaded_flag);
    context.Serialize(loaded_value);
    context.Serialize(loaded_index);
    context.Serialize(loaded_min);
    context.Serialize(loaded_max);
    context.Serialize(loaded_max_count);
    context.Serialize(loaded_min_count);
    context.Serialize(loaded_count);
    context.Serialize(length);
    if (phase == Phase::Saving) {
        for (float& entry : entries)
            context.Serialize(entry);
        return;
    }
    calcMinMax = loaded_flag;
    // Widened to 64 bits because length * 4 can overflow int32.
    if (length < 0 || static_cast<int64_t>(length) * 4 > context.Stream().Remaining())
        throw DataFormatError("A moving average announces " + std::to_string(length)
            + " value(s), which the save cannot hold: the file is damaged");
    const int32_t size = historySize();
    if (length == size) {
        // A ring position or count outside the window would index past it on the next Add.
        if (loaded_index < -1 || loaded_index >= size || loaded_count < 0 || loaded_count > size)
            throw DataFormatError("A moving average's ring position " + std::to_string(loaded_index) + " or count "
                + std::to_string(loaded_count) + " lies outside its window of " + std::to_string(size));
        value = loaded_value;
        index = loaded_index;
        min = loaded_min;
        max = loaded_max;
        maxCount = loaded_max_count;
        minCount = loaded_min_count;
        count = loaded_count;
        for (float& entry : entries)
            context.Serialize(entry);
        return;
    }
    Log::Warning("Deserialized enteries length is different to current instance, this is probably okay...");
    // Every saved float is read, even those a smaller window overwrites, so the stream ends at the
    // next field: 5 values into a window of 3 leave the last 3.
    for (int32_t i = 0; i < length; ++i)
        Add(context.ReadFloat());
}

AverageChange::AverageChange(int32_t historyCount)
    : average(historyCount)
{
}

void AverageChange::Add(float v)
{
    // The first value has no predecessor and is only remembered: 10, 13, 17 store the differences
    // 3 and 4.
    if (count != 0) average.Add(v - lastValue);
    if (count < average.historySize()) ++count;
    lastValue = v;
}

int32_t AverageChange::Predict(float expectedValued) const
{
    // Last value 4, mean 2.5 and target 10 give 2.4, so 3 steps. A zero mean gives infinity, or
    // NaN when the target equals the last value.
    const float q = (expectedValued - lastValue) / average.Get();
    if (std::isnan(q)) return 0;
    if (std::isinf(q)) return std::numeric_limits<int32_t>::min();
    const float up = std::ceil(q);
    // Casting a float outside int32's range is undefined, so both ends are clamped first.
    if (up >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (up <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(up);
}

std::string AverageChange::ToString() const
{
    return Format("{0:F2}", average.Get());
}

void AverageChange::Serialize(Context& context, Phase)
{
    context.Serialize(average);
    context.Serialize(count);
    context.Serialize(lastValue);
}

} // namespace korvun::engine
