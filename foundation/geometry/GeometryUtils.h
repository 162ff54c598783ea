#pragma once

#include "eng/core/Math.h"

namespace korvun::engine {

/// The two planar vector helpers the outline and mesh code share beside the foundation's Utils.
class GeometryUtils {
public:
    static float SqrDistance(eng::Vector2 a, eng::Vector2 b)
    {
        const eng::Vector2 d = a - b;
        return d.x * d.x + d.y * d.y;
    }
    /// The unit vector, or zero for a vector of length 1e-5 or less.
    static eng::Vector2 Normalized(eng::Vector2 v)
    {
        const float length = v.Magnitude();
        return length > 1e-5f ? v / length : eng::Vector2 {};
    }
};

} // namespace korvun::engine
