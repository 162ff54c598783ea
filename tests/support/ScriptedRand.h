#pragma once

#include "foundation/core/Rand.h"

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace test_support {

/// A random source that answers scripted draws: each float draw takes the next unit value u and answers
/// min + (max - min) x u (0 once the script is used up), each integer draw the next scripted integer (min once
/// used up). It records the bounds of every integer draw and counts the float draws.
class ScriptedRand : public korvun::engine::IRand {
public:
    ScriptedRand() = default;
    ScriptedRand(std::deque<float> unit_floats, std::deque<int32_t> integers = {})
        : floats(std::move(unit_floats))
        , ints(std::move(integers))
    {
    }

    int32_t RandomInt(int32_t min, int32_t max) override
    {
        int_bounds.emplace_back(min, max);
        if (ints.empty()) return min;
        const int32_t value = ints.front();
        ints.pop_front();
        return value;
    }
    int64_t RandomLong() override { return 0; }
    float RandomFloat(float min, float max) override
    {
        ++float_draws;
        float unit = 0.0f;
        if (!floats.empty()) {
            unit = floats.front();
            floats.pop_front();
        }
        return min + (max - min) * unit;
    }
    void Seed(int32_t) override { }

    std::deque<float> floats;
    std::deque<int32_t> ints;
    std::vector<std::pair<int32_t, int32_t>> int_bounds;
    int float_draws = 0;
};

} // namespace test_support
