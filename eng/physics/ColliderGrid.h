#pragma once

#include "eng/core/ComponentIndex.h"
#include "eng/core/Math.h"

#include <cstdint>
#include <vector>

namespace eng {

class Collider2D;

/// The 2D colliders of one engine binned by the world rectangle each can answer a point in, so a point query
/// tests only the colliders of the cell under it. Kept beside the engine's component index and worked out again
/// whenever the index reports a change (a collider joined, left or changed shape, or a transform moved);
/// activity, layers and the shape test itself are checked at each query.
class ColliderGrid final : public ComponentIndex::DerivedData {
public:
    /// The grid of the index, brought up to date.
    static const ColliderGrid& Of(const ComponentIndex& index);

    /// Colliders whose rectangle holds the point, in the index's order (a superset of those that contain it).
    void Candidates(Vector2 point, std::vector<Collider2D*>& out) const;

private:
    struct Bounds {
        float x_min, y_min, x_max, y_max;
    };

    void Build(const ComponentIndex& index);

    std::vector<Collider2D*> m_colliders; ///< In the index's order.
    std::vector<uint32_t> m_everywhere; ///< Colliders without a useful rectangle (tilted edge-on, very large).
    std::vector<uint32_t> m_cell_start; ///< Per cell, where its colliders start in m_cell_members; one extra.
    std::vector<uint32_t> m_cell_members;
    Bounds m_area {};
    float m_cell_size = 1.0f;
    int m_columns = 0;
    int m_rows = 0;
    uint64_t m_changes = 0;
    bool m_built = false;
};

} // namespace eng
