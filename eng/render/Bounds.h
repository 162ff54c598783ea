#pragma once

#include "eng/core/Math.h"

#include <algorithm>

namespace eng {

/// An axis-aligned box.
struct Bounds {
    Vector3 center;
    Vector3 extents; ///< Half the size.

    bool operator==(const Bounds&) const = default;
    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    /// One of the box's eight corners: bit 0 of `index` takes the high x, bit 1 the high y, bit 2 the high z.
    Vector3 Corner(int index) const
    {
        return { center.x + ((index & 1) ? extents.x : -extents.x), center.y + ((index & 2) ? extents.y : -extents.y),
            center.z + ((index & 4) ? extents.z : -extents.z) };
    }
    static Bounds FromMinMax(Vector3 min, Vector3 max) { return { (min + max) * 0.5f, (max - min) * 0.5f }; }
    bool Contains(Vector3 p) const
    {
        Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    void Encapsulate(Vector3 p)
    {
        Vector3 lo = Min(), hi = Max();
        *this = FromMinMax({ std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z) },
            { std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z) });
    }
};

} // namespace eng
