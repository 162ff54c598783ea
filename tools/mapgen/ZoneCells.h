#pragma once

#include "eng/core/Math.h"
#include "eng/io/IoResult.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace korvun::mapgen {

/// Zone outlines grown from seed points: each zone holds the part of the world rectangle nearer its seed
/// than any other, and neighbours share their border points exactly, point for point. Inner borders wander
/// sideways a little so the zones look like land rather than a diagram. Only sums, products, quotients
/// and integer random draws go into it, so every machine makes the same outlines.
struct ZoneCells {
    /// Outline of each zone, counter-clockwise (y up), in world units, the first point not repeated.
    std::vector<std::vector<eng::Vector2>> outlines;
    /// Pairs of zone indices (lower first) that share at least one border edge, in ascending order.
    std::vector<std::pair<int, int>> neighbours;
    /// Whether a zone's outline reaches the world rectangle's edge.
    std::vector<bool> on_world_edge;
};

struct ZoneCellOptions {
    eng::Vector2 world; ///< Width and height; the rectangle is centred on the origin.
    float wobble = 0.0f; ///< Sideways wander of inner borders as a share of their length.
    int32_t seed = 1;
    float grid = 0.5f; ///< Every point is rounded to a multiple of this.
    float min_point_spacing = 8.0f; ///< Border points closer than this are merged.
};

/// Fails, naming the zones, when the seeds give an outline that is not a simple polygon or two different
/// border points closer than the import's snapping distance.
eng::IoValue<ZoneCells> BuildZoneCells(const std::vector<eng::Vector2>& seeds, const ZoneCellOptions& options);

/// Whether the closed outline crosses itself (two edges that are not neighbours meet).
bool OutlineCrossesItself(const std::vector<eng::Vector2>& outline);

} // namespace korvun::mapgen
