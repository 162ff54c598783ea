#pragma once

#include "foundation/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace korvun::engine {

/// True for a score the running extremes take: a NaN is ignored, with the warning.
inline bool IsConsideredScore(float value)
{
    if (!std::isnan(value)) return true;
    Log::Warning("Extrema<T> considerd NaN and ignored it.");
    return false;
}

/// Running minimum and maximum of float scores with the items that reached each extreme, so callers pick
/// the best or worst items without sorting. NaN scores are ignored (with a warning).
template <class T> class Extrema {
public:
    float minima = std::numeric_limits<float>::infinity();
    float maxima = -std::numeric_limits<float>::infinity();
    std::vector<T> minimaData; ///< Items whose score equals minima, in the order considered.
    std::vector<T> maximaData; ///< Items whose score equals maxima, in the order considered.

    int32_t observations() const { return m_observations; }
    void SetObservations(int32_t value) { m_observations = value; }
    /// maxima - minima; -infinity before the first score.
    float range() const { return maxima - minima; }

    /// Records one score with its item; true when it became or equalled the maximum or the minimum.
    bool Consider(float value, const T& data)
    {
        if (!IsConsideredScore(value)) return false;
        ++m_observations;
        bool hit = false;
        if (value > maxima) {
            maxima = value;
            maximaData.clear();
            maximaData.push_back(data);
            hit = true;
        } else if (value == maxima) {
            maximaData.push_back(data);
            hit = true;
        }
        if (value < minima) {
            minima = value;
            minimaData.clear();
            minimaData.push_back(data);
            hit = true;
        } else if (value == minima) {
            minimaData.push_back(data);
            hit = true;
        }
        return hit;
    }

private:
    int32_t m_observations = 0;
};

/// The running minimum and the first item to reach it, as `Extrema`'s minimum and the front of its list, without
/// keeping the lists of every item that ties at either end: for callers that ask every turn and need only that.
template <class T> class FirstMinimum {
public:
    float minimum = std::numeric_limits<float>::infinity();
    std::optional<T> first; ///< The first item whose score equals the minimum; none before the first score.
    int32_t observations = 0;

    void Consider(float value, const T& data)
    {
        if (!IsConsideredScore(value)) return;
        ++observations;
        if (!first || value < minimum) {
            minimum = std::min(minimum, value);
            first = data;
        }
    }
};

} // namespace korvun::engine
