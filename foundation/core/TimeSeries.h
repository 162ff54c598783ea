#pragma once

#include "eng/core/Math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace korvun::engine {

/// A fixed-size ring of timestamped 2D samples answering the mean of those taken within a recent window: the map
/// camera keeps the finger's last moves and glides by their mean when the touch ends.
class TimeSeries {
public:
    struct Bundle {
        eng::Vector2 data;
        float timestamp = 0; ///< Seconds on the caller's clock.
    };

    /// maxsize slots (at least 1) and a window of timespan seconds.
    TimeSeries(int32_t maxsize, float timespan);

    int32_t Count() const { return count; }
    /// Overwrites the oldest sample once the ring is full.
    void Add(eng::Vector2 data, float time);
    /// The mean of the samples strictly newer than now - timespan; (0, 0) when there is none.
    eng::Vector2 Get(float now) const;
    /// The newest sample; on an empty series a warning and (0, 0).
    eng::Vector2 Last() const;
    /// Forgets the samples (the slots are not wiped).
    void Clear();

    std::vector<Bundle> entries;
    int32_t index = -1;
    float timespan = 0;
    int32_t count = 0;
};

/// A float array with element-wise arithmetic by a number, a sum and clamping. Copies of one value share its
/// elements, as Clamp changes them in place; the constructors and operators make new arrays.
class ValArray {
public:
    explicit ValArray(int32_t size);
    explicit ValArray(std::span<const float> data);
    /// A new array with a copy of source's elements (the copy constructor shares them instead).
    static ValArray CopyOf(const ValArray& source);

    int32_t Length() const { return static_cast<int32_t>(m_data->size()); }
    float& operator[](int32_t index) { return m_data->at(static_cast<size_t>(index)); }
    float operator[](int32_t index) const { return m_data->at(static_cast<size_t>(index)); }
    float Sum() const;
    /// The elements become first followed by args.
    void Add(float first, std::span<const float> args);
    /// In place: below min becomes min, above max becomes max, NaN stays; answers a value sharing the array.
    ValArray Clamp(float min, float max);
    ValArray Clamp01() { return Clamp(0.0f, 1.0f); }

    friend ValArray operator+(const ValArray& values, float num);
    friend ValArray operator-(const ValArray& values, float num) { return values + (-num); }
    friend ValArray operator*(const ValArray& values, float num);
    friend ValArray operator/(const ValArray& values, float num);

    auto begin() const { return m_data->begin(); }
    auto end() const { return m_data->end(); }
    const std::vector<float>& data() const { return *m_data; }

private:
    std::shared_ptr<std::vector<float>> m_data;
};

} // namespace korvun::engine
