#pragma once

#include "foundation/geometry/Triangle.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace korvun::engine {

/// A uniform grid over a rectangle that lists, per cell, the triangles with a corner in it: the terrain
/// tools' neighbour search.
class TriangleGrid {
public:
    /// width x height world units in numCellsX x numCellsY cells, centred on (posx, posy).
    TriangleGrid(int32_t width, int32_t height, int32_t numCellsX, int32_t numCellsY, float posx, float posy);

    int32_t Count() const { return m_count; }
    int32_t RefCount() const { return m_ref_count; }
    eng::Vector2 position() const
    {
        return offset + eng::Vector2 { static_cast<float>(width), static_cast<float>(height) } / 2.0f;
    }
    void SetPosition(eng::Vector2 centre)
    {
        offset = centre - eng::Vector2 { static_cast<float>(width), static_cast<float>(height) } / 2.0f;
    }

    std::optional<std::pair<int, int>> GetCellCoordinatesAt(eng::Vector2 p) const;
    /// The cell, or null with a warning outside the grid.
    std::vector<TriangleRef>* GetCell(int x, int y);
    std::vector<TriangleRef>* GetCellAt(eng::Vector2 p);
    /// The first triangle of the cell at p that contains p.
    TriangleRef GetAt(eng::Vector2 p);
    /// One entry in each cell holding a corner; false when every corner lies outside.
    bool Add(const TriangleRef& triangle);
    bool Add(const std::vector<TriangleRef>& triangles);
    bool Remove(const TriangleRef& triangle);
    /// Empties every cell; the counts stay as they are.
    void Clear();

    std::vector<std::vector<std::vector<TriangleRef>>> triangles; ///< [x][y], in order of addition.
    int32_t width = 0;
    int32_t height = 0;
    int32_t numCellsX = 0;
    int32_t numCellsY = 0;
    eng::Vector2 offset; ///< Lower-left corner.

private:
    int32_t m_count = 0;
    int32_t m_ref_count = 0;
};

} // namespace korvun::engine
