/*
 * Hit-tests a point against one zone's shape, kept as a flat list of triangle corners beside the
 * zone's index and its click and hover actions.
 */
#include "game/view/MinimapZoneButton.h"

#include <utility>

namespace korvun::game {

void MinimapZoneButton::Init(std::vector<eng::Vector2> triangles, int32_t zoneIndex, std::function<void()> selected,
    std::function<void()> hovered)
{
    m_triangles = std::move(triangles);
    index = zoneIndex;
    onSelected = std::move(selected);
    onHover = std::move(hovered);
}

bool MinimapZoneButton::Contains(eng::Vector2 point) const
{
    // An incomplete last triple is skipped, and an empty list hits nothing.
    for (size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        const eng::Vector2 a = m_triangles[i];
        const eng::Vector2 b = m_triangles[i + 1];
        const eng::Vector2 c = m_triangles[i + 2];
        const auto side = [point](eng::Vector2 p, eng::Vector2 q) {
            return (q.x - p.x) * (point.y - p.y) - (q.y - p.y) * (point.x - p.x);
        };
        const float d1 = side(a, b);
        const float d2 = side(b, c);
        const float d3 = side(c, a);
        // Either winding works and an edge counts as inside: for (0,0), (4,0), (0,4) the point
        // (1,1) gives 4, 8, 4, while (5,1) gives 4, -8, 20 and misses.
        const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(negative && positive)) return true;
    }
    return false;
}

} // namespace korvun::game
