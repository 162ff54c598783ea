#pragma once

#include "foundation/core/Log.h"

#include <stdexcept>
#include <typeinfo>
#include <utility>
#include <vector>

namespace korvun::engine {

/// Maps a number to one of a few values by ascending thresholds: each value covers the numbers above the previous
/// threshold up to and including its own; the last value also covers everything above (and NaN).
template <class T> class RangeCollection {
public:
    /// Appends the entry; a threshold below the last one added is warned about and kept where it is.
    void Add(float range, T value)
    {
        if (!values.empty() && range < values.back().first)
            Log::Warning(
                "Adding range ({0}) added to RangeCategories which is lower than the previous added value!", range);
        values.emplace_back(range, std::move(value));
    }

    /// The value of the first entry, in the order of addition, whose threshold is at least range; else the
    /// last one. An empty table is a programming error.
    const T& Get(float range) const
    {
        if (values.empty()) throw std::out_of_range("RangeCollection.Get on an empty table");
        for (const auto& [threshold, value] : values)
            if (threshold >= range) return value;
        return values.back().second;
    }

    std::vector<std::pair<float, T>> values;
};

} // namespace korvun::engine

/// Holds one object that is expected to be of two types at once and hands it out as either.
template <class T1, class T2> class Compound {
public:
    template <class Object>
    explicit Compound(Object* held)
        : data(held)
    {
        if (!(dynamic_cast<T1*>(held) && dynamic_cast<T2*>(held)))
            korvun::engine::Log::Error("Compound type parameter does not match contract.");
        m_as_first = dynamic_cast<T1*>(held);
        m_as_second = dynamic_cast<T2*>(held);
        m_held = held != nullptr;
    }

    /// Null for a null object; a held object that is not a T1 is an invalid cast.
    explicit operator T1*() const { return Cast(m_as_first); }
    explicit operator T2*() const { return Cast(m_as_second); }

    const void* data;

private:
    template <class T> T* Cast(T* seen) const
    {
        if (!m_held) return nullptr;
        if (seen == nullptr) throw std::bad_cast();
        return seen;
    }

    T1* m_as_first = nullptr;
    T2* m_as_second = nullptr;
    bool m_held = false;
};
