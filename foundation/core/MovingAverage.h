#pragma once

#include "foundation/data/Serializable.h"

#include <cstdint>
#include <vector>

namespace korvun::engine {

/// The mean of the last N values added, kept incrementally, with the window's extremes on request.
class MovingAverage : public Serializable {
public:
    explicit MovingAverage(int32_t size);

    void Add(float v);
    float Get() const { return value; }
    float Sum() const { return value * static_cast<float>(count); }
    int32_t Count() const { return count; }
    int32_t historySize() const { return static_cast<int32_t>(entries.size()); }
    float Min();
    float Max();
    void CalcMinMax();
    void Scale(float amount);

    void Serialize(Context& context, SerializationVersion version, Phase phase) override;

    float value = 0.0f;
    std::vector<float> entries;
    int32_t index = -1;
    int32_t count = 0;
    float max = 0.0f;
    float min = 0.0f;
    bool calcMinMax = false;
    int32_t maxCount = 0;
    int32_t minCount = 0;
};

/// The mean change between successive values of a quantity: the rate at which it moves per step.
class AverageChange : public Serializable {
public:
    explicit AverageChange(int32_t historyCount);

    void Add(float v);
    float Get() const { return average.Get(); }
    /// Steps until the quantity reaches the value at the mean rate.
    int32_t Predict(float expectedValued) const;
    int32_t Count() const { return count; }
    int32_t historySize() const { return average.historySize(); }

    void Serialize(Context& context, SerializationVersion version, Phase phase) override;

    MovingAverage average;
    float lastValue = 0.0f;
    int32_t count = 0;
};

} // namespace korvun::engine
