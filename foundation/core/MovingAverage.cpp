#include "foundation/core/MovingAverage.h"

#include "foundation/core/Log.h"
#include "foundation/data/Context.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>

namespace korvun::engine {

MovingAverage::MovingAverage(int32_t size)
    : entries(static_cast<size_t>(std::max(size, 0)), 0.0f)
{
}

void MovingAverage::Add(float v)
{
    if (entries.empty()) throw std::logic_error("MovingAverage of window 0 cannot hold a value");
    const int32_t n = historySize();
    index = (index + 1) % n;
    const float old = entries[static_cast<size_t>(index)];
    const int32_t previous = count;
    if (count < n) ++count;
    value = (value * static_cast<float>(previous) - old + v) / static_cast<float>(count);
    entries[static_cast<size_t>(index)] = v;
    if (!calcMinMax) return;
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
        min = max = 0.0f;
        return;
    }
    const auto held = std::span(entries).first(static_cast<size_t>(count));
    min = *std::min_element(held.begin(), held.end());
    max = *std::max_element(held.begin(), held.end());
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

void MovingAverage::Serialize(Context& context, SerializationVersion, Phase phase)
{
    context.Serialize(calcMinMax);
    float v = value;
    int32_t i = index;
    float lo = min;
    float hi = max;
    int32_t hi_count = maxCount;
    int32_t lo_count = minCount;
    int32_t c = count;
    context.Serialize(v).Serialize(i).Serialize(lo).Serialize(hi).Serialize(hi_count).Serialize(lo_count).Serialize(c);
    int32_t length = historySize();
    context.Serialize(length);
    if (phase == Phase::Saving) {
        for (float& entry : entries)
            context.Serialize(entry);
        return;
    }
    if (length == historySize()) {
        value = v;
        index = i;
        min = lo;
        max = hi;
        maxCount = hi_count;
        minCount = lo_count;
        count = c;
        for (float& entry : entries)
            context.Serialize(entry);
        return;
    }
    Log::Warning("Deserialized enteries length is different to current instance, this is probably okay...");
    for (int32_t k = 0; k < length; ++k) {
        float entry = 0.0f;
        context.Serialize(entry);
        Add(entry);
    }
}

AverageChange::AverageChange(int32_t historyCount)
    : average(historyCount)
{
}

void AverageChange::Add(float v)
{
    if (count != 0) average.Add(v - lastValue);
    if (count < average.historySize()) ++count;
    lastValue = v;
}

int32_t AverageChange::Predict(float expectedValued) const
{
    const float q = (expectedValued - lastValue) / average.Get();
    if (std::isnan(q)) return 0;
    if (std::isinf(q)) return std::numeric_limits<int32_t>::min();
    const float up = std::ceil(q);
    if (up >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (up <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(up);
}

void AverageChange::Serialize(Context& context, SerializationVersion, Phase)
{
    context.Serialize(average);
    context.Serialize(count);
    context.Serialize(lastValue);
}

} // namespace korvun::engine
