/*
 * Holds a fixed ring of timestamped samples, averaged over a recent time window, and a float array
 * with arithmetic that yields new arrays. Adding a sample never allocates, since the slots are
 * made once in the constructor.
 */
#include "foundation/core/TimeSeries.h"

#include "foundation/core/Log.h"

#include <stdexcept>

namespace korvun::engine {

TimeSeries::TimeSeries(int32_t maxsize, float window)
    : timespan(window)
{
    if (maxsize < 1) throw std::invalid_argument("A time series needs at least one slot");
    entries.resize(static_cast<size_t>(maxsize));
}

void TimeSeries::Add(eng::Vector2 data, float time)
{
    const auto size = static_cast<int32_t>(entries.size());
    // With 3 slots, index 2 wraps to 0 and overwrites the oldest sample. After Clear, index is -1,
    // so the next sample goes to slot 0.
    index = (index + 1) % size;
    entries[static_cast<size_t>(index)] = { data, time };
    if (count < size) ++count;
}

eng::Vector2 TimeSeries::Get(float now) const
{
    eng::Vector2 sum;
    int32_t recent = 0;
    for (int32_t i = 0; i < count; ++i) {
        const Bundle& sample = entries[static_cast<size_t>(i)];
        // The bound is exclusive: with now 10 and a timespan of 2, a sample at 8 is left out and
        // one at 8.5 counts.
        if (sample.timestamp > now - timespan) {
            sum = sum + sample.data;
            ++recent;
        }
    }
    if (recent == 0) return {};
    return sum / static_cast<float>(recent);
}

eng::Vector2 TimeSeries::Last() const
{
    // With no samples, index may be -1, which must not reach the cast below.
    if (count == 0) {
        Log::Warning("Calling TimeSeries.Last() with empty series. Check (timeseries.Count > 0) first.");
        return {};
    }
    return entries[static_cast<size_t>(index)].data;
}

void TimeSeries::Clear()
{
    count = 0;
    index = -1;
}

ValArray::ValArray(int32_t size)
    : m_data(std::make_shared<std::vector<float>>(static_cast<size_t>(size), 0.0f))
{
}

ValArray::ValArray(std::span<const float> data)
    : m_data(std::make_shared<std::vector<float>>(data.begin(), data.end()))
{
}

ValArray ValArray::CopyOf(const ValArray& source)
{
    return ValArray(std::span<const float>(*source.m_data));
}

float ValArray::Sum() const
{
    float sum = 0.0f;
    for (float v : *m_data)
        sum += v;
    return sum;
}

void ValArray::Add(float first, std::span<const float> args)
{
    // The new contents, first and then args, replace the old ones. They are built apart, so args
    // may view this array's own values.
    std::vector<float> values { first };
    values.insert(values.end(), args.begin(), args.end());
    *m_data = std::move(values);
}

ValArray ValArray::Clamp(float min, float max)
{
    // Changes the array in place, unlike the operators below. The max test comes last, so with min
    // above max each ordinary value ends at max.
    for (float& v : *m_data) {
        if (v < min) v = min;
        if (v > max) v = max;
    }
    return *this;
}

namespace {
template <class Op> ValArray Map(const ValArray& values, Op op)
{
    // Working on a copy leaves the operand's values untouched.
    ValArray result = ValArray::CopyOf(values);
    for (int32_t i = 0; i < result.Length(); ++i)
        result[i] = op(result[i]);
    return result;
}
} // namespace

ValArray operator+(const ValArray& values, float num)
{
    return Map(values, [num](float v) { return v + num; });
}

ValArray operator*(const ValArray& values, float num)
{
    return Map(values, [num](float v) { return v * num; });
}

ValArray operator/(const ValArray& values, float num)
{
    return Map(values, [num](float v) { return v / num; });
}

} // namespace korvun::engine
