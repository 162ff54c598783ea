#include "game/insurgents/RouteStrategy.h"

#include "foundation/geometry/CatmullRom.h"

#include <cmath>
#include <numbers>

namespace korvun::game {

void RouteStrategy::Route(const std::vector<eng::Vector2>& points, const Spawn& spawn) const
{
    if (points.size() < 2 || !(spacing > 0.0f)) return;
    const std::vector<eng::Vector2> line
        = korvun::engine::CatmullRom::Interpolate(points, 5, korvun::engine::CatmullRomType::Chordal);
    float walked = 0.0f; // arc length at the start of the current segment
    float next = spacing; // arc length of the next mark
    int32_t k = 0;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const eng::Vector2 from = line[i];
        const eng::Vector2 delta = line[i + 1] - from;
        const float length = delta.Magnitude();
        if (!(length > 0.0f)) continue;
        const eng::Vector2 u = delta * (1.0f / length);
        // The left normal of the segment; a mark standing exactly on the segment's end still has one.
        const eng::Vector2 left { -u.y, u.x };
        const float heading = std::atan2(u.y, u.x) * 180.0f / std::numbers::pi_v<float>;
        while (next <= walked + length) {
            const eng::Vector2 p = from + u * (next - walked);
            const float side = k % 2 == 0 ? -perpLength : perpLength;
            const eng::Vector2 at = p + left * side;
            spawn({ at.x, at.y, 0.0f }, eng::Quaternion::AngleAxis(heading, { 0.0f, 0.0f, 1.0f }), k % 2 == 0, k);
            ++k;
            next += spacing;
        }
        walked += length;
    }
}

} // namespace korvun::game
