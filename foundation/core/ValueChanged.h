#pragma once

#include "eng/core/Math.h"

#include <cstdint>

namespace korvun::engine {

/// Remembers the last value of a quantity and answers, each time it is shown a new one, whether it changed
/// since it last answered yes. Zone rules and views use them to act only on changes.
template <class T> class ValueChanged {
public:
    explicit ValueChanged(T initialValue)
        : lastValue(initialValue)
    {
    }
    virtual ~ValueChanged() = default;
    virtual bool Changed(T value) = 0;

    T lastValue;
};

/// Exact comparison: a NaN on either side counts as a change.
class FloatChanged final : public ValueChanged<float> {
public:
    using ValueChanged::ValueChanged;
    bool Changed(float value) override
    {
        if (value == lastValue) return false;
        lastValue = value;
        return true;
    }
};

class IntChanged final : public ValueChanged<int32_t> {
public:
    using ValueChanged::ValueChanged;
    bool Changed(int32_t value) override
    {
        if (value == lastValue) return false;
        lastValue = value;
        return true;
    }
};

/// The first call after construction reports a change whatever the value.
class BoolChanged final : public ValueChanged<bool> {
public:
    using ValueChanged::ValueChanged;
    bool Changed(bool value) override
    {
        if (value == lastValue && !firstTime) return false;
        lastValue = value;
        firstTime = false;
        return true;
    }

    bool firstTime = true;
};

/// Vectors closer than 1e-5 count as equal; each is compared with the last stored vector, not the last input.
class Vec3Changed final : public ValueChanged<eng::Vector3> {
public:
    using ValueChanged::ValueChanged;
    bool Changed(eng::Vector3 value) override
    {
        const float dx = lastValue.x - value.x;
        const float dy = lastValue.y - value.y;
        const float dz = lastValue.z - value.z;
        const float s = dx * dx + dy * dy + dz * dz;
        if (s < 9.99999944e-11f) return false;
        lastValue = value;
        return true;
    }
};

} // namespace korvun::engine
