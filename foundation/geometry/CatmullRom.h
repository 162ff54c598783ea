#pragma once

#include "eng/core/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace korvun::engine {

/// How the knots of a Catmull-Rom segment are spaced: evenly, by the square root of the chord lengths, or
/// by the chord lengths.
enum class CatmullRomType : int32_t {
    None = 0,
    Centripetal = 1,
    Uniform = 2,
    Chordal = 3,
};

/// Smooths point lists into dense curves through every point (roads, flight paths, mark routes, zone splines).
class CatmullRom {
public:
    /// The curve through all the points, pointsPerSegment per segment with shared ends: (n - 1) x (k - 1) + 1
    /// points for k >= 2. A closed loop is given with its first point repeated at the end. `None`, or two
    /// points or fewer, answer a copy.
    static std::vector<eng::Vector2> Interpolate(
        const std::vector<eng::Vector2>& coordinates, int pointsPerSegment, CatmullRomType curveType);
    /// The segment from points[index + 1] to points[index + 2], with the points either side as outer controls.
    static std::vector<eng::Vector2> Interpolate(
        const std::vector<eng::Vector2>& points, int index, int pointsPerSegment, CatmullRomType curveType);
    /// One coordinate at knot t of four control values p with knots time (the Barry-Goldman form).
    static float Interpolate(const std::array<float, 4>& p, const std::array<float, 4>& time, float t);
};

} // namespace korvun::engine
