#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace korvun::game {

/// The invisible button over one zone of the region minimap: it knows the zone's shape in the minimap's own
/// space and what a click and a hover over it do.
class MinimapZoneButton final : public eng::Script {
    ENG_SCRIPT(MinimapZoneButton, 0)

public:
    /// The zone's shape as triangles (three points each, in the minimap's space), its index and the two actions.
    void Init(std::vector<eng::Vector2> triangles, int32_t zoneIndex, std::function<void()> selected,
        std::function<void()> hovered);
    /// Takes the shape again after the minimap was fitted to a new size.
    void Reshape(std::vector<eng::Vector2> triangles) { m_triangles = std::move(triangles); }
    /// Whether the point, in the minimap's space, lies over the zone.
    bool Contains(eng::Vector2 point) const;

    std::function<void()> onSelected;
    std::function<void()> onHover;
    int32_t index = -1;

private:
    std::vector<eng::Vector2> m_triangles;
};

} // namespace korvun::game
