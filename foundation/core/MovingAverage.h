#pragma once

#include "foundation/data/Serializable.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvun::engine {

/// The mean of the last N values added, with the window's minimum and maximum on request. Add is constant time:
/// the mean follows an incremental formula (so it carries the float error of earlier steps) and the extremes are
/// tracked with copy counts, rescanned only when the last known copy of one leaves the window.
class MovingAverage : public Serializable {
public:
    /// A window of size values; size must be at least 1.
    explicit MovingAverage(int32_t size);

    void Add(float v);
    float Get() const { return value; }
    float Sum() const { return value * static_cast<float>(count); }
    int32_t Count() const { return count; }
    int32_t historySize() const { return static_cast<int32_t>(entries.size()); }
    /// The extremes, computed on first use (a warning and 0 while nothing was added).
    float Min();
    float Max();
    void CalcMinMax();
    /// Multiplies every held value, the mean and both extremes.
    void Scale(float amount);
    /// The mean with two decimals.
    virtual std::string ToString() const;
    void Serialize(Context& context, Phase phase) override;

    float value = 0;
    std::vector<float> entries;
    int32_t index = -1;
    int32_t count = 0;
    float max = 0;
    float min = 0;
    bool calcMinMax = false;
    int32_t maxCount = 0;
    int32_t minCount = 0;
};

/// The mean of the differences between successive values: how fast a quantity moves per step.
class AverageChange : public Serializable {
public:
    explicit AverageChange(int32_t historyCount);

    void Add(float v);
    float Get() const { return average.Get(); }
    /// Steps until the quantity reaches the value at the mean rate, rounded up; an infinite quotient gives
    /// int32's lowest value and a NaN gives 0.
    int32_t Predict(float expectedValued) const;
    int32_t Count() const { return count; }
    int32_t historySize() const { return average.historySize(); }
    virtual std::string ToString() const;
    void Serialize(Context& context, Phase phase) override;

    MovingAverage average;
    float lastValue = 0;
    int32_t count = 0;
};

} // namespace korvun::engine
