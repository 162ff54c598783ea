/*
 * Builds a dense curve in three layers that share one name. The list overload pads the points with
 * an outer control at either end and joins the segments, the index overload samples one segment,
 * and the scalar overload evaluates x and y separately.
 */
#include "foundation/geometry/CatmullRom.h"

#include <cmath>

namespace korvun::engine {

using eng::Vector2;

std::vector<Vector2> CatmullRom::Interpolate(
    const std::vector<Vector2>& coordinates, int pointsPerSegment, CatmullRomType curveType)
{
    if (curveType == CatmullRomType::None || coordinates.size() <= 2) return coordinates;
    std::vector<Vector2> extended;
    extended.reserve(coordinates.size() + 2);
    // The padding treats the input as a loop whose last point repeats the first: A B C A becomes C
    // A B C A B, so the curve passes smoothly through the join at A.
    extended.push_back(coordinates[coordinates.size() - 2]);
    extended.insert(extended.end(), coordinates.begin(), coordinates.end());
    extended.push_back(coordinates[1]);

    std::vector<Vector2> curve;
    for (size_t index = 0; index + 3 < extended.size(); ++index) {
        const std::vector<Vector2> segment
            = Interpolate(extended, static_cast<int>(index), pointsPerSegment, curveType);
        // Later segments drop their first point, which is the previous segment's last; 4 points at
        // 5 per segment give 5 + 4 + 4 = 13.
        curve.insert(curve.end(), segment.begin() + (index == 0 ? 0 : 1), segment.end());
    }
    return curve;
}

std::vector<Vector2> CatmullRom::Interpolate(
    const std::vector<Vector2>& points, int index, int pointsPerSegment, CatmullRomType curveType)
{
    const size_t i = static_cast<size_t>(index);
    const std::array<Vector2, 4> p { points[i], points[i + 1], points[i + 2], points[i + 3] };
    // These evenly spaced knots stay in use for every type other than Chordal and Centripetal.
    std::array<float, 4> time { 0.0f, 1.0f, 2.0f, 3.0f };
    if (curveType == CatmullRomType::Chordal || curveType == CatmullRomType::Centripetal) {
        const float power = curveType == CatmullRomType::Chordal ? 1.0f : 0.5f;
        time[0] = 0.0f;
        for (size_t k = 1; k < 4; ++k)
            time[k] = time[k - 1] + std::pow(Vector2::Distance(p[k - 1], p[k]), power);
    }
    std::vector<Vector2> segment;
    segment.push_back(p[1]);
    for (int s = 2; s <= pointsPerSegment - 1; ++s) {
        // Fills in the samples strictly between the ends, which are copied exactly; with 5 per
        // segment and knots 1 and 2, t takes 1.25, 1.5 and 1.75.
        const float t
            = time[1] + (time[2] - time[1]) * static_cast<float>(s - 1) / static_cast<float>(pointsPerSegment - 1);
        segment.push_back({ Interpolate({ p[0].x, p[1].x, p[2].x, p[3].x }, time, t),
            Interpolate({ p[0].y, p[1].y, p[2].y, p[3].y }, time, t) });
    }
    segment.push_back(p[2]);
    return segment;
}

float CatmullRom::Interpolate(const std::array<float, 4>& p, const std::array<float, 4>& time, float t)
{
    // Three rounds of linear blending narrow four values to one. Each divides by a knot
    // difference, so the knots must be strictly increasing.
    const float a1 = ((time[1] - t) * p[0] + (t - time[0]) * p[1]) / (time[1] - time[0]);
    const float a2 = ((time[2] - t) * p[1] + (t - time[1]) * p[2]) / (time[2] - time[1]);
    const float a3 = ((time[3] - t) * p[2] + (t - time[2]) * p[3]) / (time[3] - time[2]);
    const float b1 = ((time[2] - t) * a1 + (t - time[0]) * a2) / (time[2] - time[0]);
    const float b2 = ((time[3] - t) * a2 + (t - time[1]) * a3) / (time[3] - time[1]);
    return ((time[2] - t) * b1 + (t - time[1]) * b2) / (time[2] - time[1]);
}

} // namespace korvun::engine
