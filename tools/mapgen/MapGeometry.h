#pragma once

#include "foundation/core/Utils.h"

#include "eng/core/Math.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace korvun::mapgen {

/// Distance from a point to the nearest point of an open polyline (rivers, roads).
inline float DistanceToPolyline(eng::Vector2 point, const std::vector<eng::Vector2>& line)
{
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        best = std::min(
            best, eng::Vector2::Distance(point, korvun::Utils::SegmentNearestPoint(point, line[i], line[i + 1])));
    return best;
}

} // namespace korvun::mapgen
