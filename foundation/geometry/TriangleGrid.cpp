/*
 * Sorts triangles into a grid of cells by where their corners lie, so that a lookup by point tests
 * only the triangles of one cell. Adding, removing and looking up all turn a position into a cell
 * through the same calculation. Removal uses the corners' current positions, so a triangle has to
 * be removed before its vertices move to other cells.
 */
#include "foundation/geometry/TriangleGrid.h"

#include "foundation/core/Log.h"

#include <algorithm>
#include <cmath>

namespace korvun::engine {

// The given position is the centre of the grid and offset its lowest corner: a width of 100 around
// x 0 starts at -50. Negative cell counts create no cells.
TriangleGrid::TriangleGrid(
    int32_t width_, int32_t height_, int32_t numCellsX_, int32_t numCellsY_, float posx, float posy)
    : triangles(static_cast<size_t>(std::max(numCellsX_, 0)),
        std::vector<std::vector<TriangleRef>>(static_cast<size_t>(std::max(numCellsY_, 0))))
    , width(width_)
    , height(height_)
    , numCellsX(numCellsX_)
    , numCellsY(numCellsY_)
    , offset { posx - static_cast<float>(width_) / 2.0f, posy - static_cast<float>(height_) / 2.0f }
{
}

std::optional<std::pair<int, int>> TriangleGrid::GetCellCoordinatesAt(eng::Vector2 p) const
{
    const float cell_width = static_cast<float>(width) / static_cast<float>(numCellsX);
    const float cell_height = static_cast<float>(height) / static_cast<float>(numCellsY);
    const float fx = std::floor((p.x - offset.x) * (1.0f / cell_width));
    const float fy = std::floor((p.y - offset.y) * (1.0f / cell_height));
    // Checked before the conversion, because casting an out-of-range float to int is undefined;
    // the negated form also rejects NaN. With width 100, 10 cells and offset -50, x = -12 gives
    // 3.8 and so cell 3, while x = 50 gives 10 and is outside.
    if (!(fx >= 0.0f && fx < static_cast<float>(numCellsX) && fy >= 0.0f && fy < static_cast<float>(numCellsY)))
        return std::nullopt;
    return std::pair { static_cast<int>(fx), static_cast<int>(fy) };
}

std::vector<TriangleRef>* TriangleGrid::GetCell(int x, int y)
{
    if (x < 0 || y < 0 || x >= numCellsX || y >= numCellsY) {
        Log::Warning("Attempted to retrieve non-existent cell [{0}, {1}] in TriangleGrid instance. Range = [0, 0] to "
                     "[{2}, {3}]",
            x, y, numCellsX, numCellsY);
        return nullptr;
    }
    // Points into the grid's own storage, so changes made through it change the grid.
    return &triangles[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

std::vector<TriangleRef>* TriangleGrid::GetCellAt(eng::Vector2 p)
{
    const auto cell = GetCellCoordinatesAt(p);
    // A point outside the grid is an ordinary result here and is not logged, unlike a bad index in
    // GetCell.
    if (!cell) return nullptr;
    return &triangles[static_cast<size_t>(cell->first)][static_cast<size_t>(cell->second)];
}

TriangleRef TriangleGrid::GetAt(eng::Vector2 p)
{
    const std::vector<TriangleRef>* cell = GetCellAt(p);
    if (!cell) return nullptr;
    // Only triangles with a corner in this cell are tested, and the first one containing p wins.
    for (const TriangleRef& triangle : *cell)
        if (triangle->Contains(p)) return triangle;
    return nullptr;
}

bool TriangleGrid::Add(const TriangleRef& triangle)
{
    bool added = false;
    for (const VertexRef& corner : triangle->vertices) {
        std::vector<TriangleRef>* cell = GetCellAt({ corner->position.x, corner->position.y });
        // Within one call only this triangle is pushed, so looking at the last entry is enough to
        // keep two corners in one cell from storing it twice. Corners in cells A, A and B raise
        // m_ref_count by 2 and m_count by 1.
        if (!cell || (!cell->empty() && cell->back() == triangle)) continue;
        cell->push_back(triangle);
        ++m_ref_count;
        added = true;
    }
    if (added) ++m_count;
    return added;
}

bool TriangleGrid::Add(const std::vector<TriangleRef>& list)
{
    for (const TriangleRef& triangle : list)
        Add(triangle);
    return true;
}

bool TriangleGrid::Remove(const TriangleRef& triangle)
{
    bool removed = false;
    for (const VertexRef& corner : triangle->vertices) {
        std::vector<TriangleRef>* cell = GetCellAt({ corner->position.x, corner->position.y });
        if (!cell) continue;
        // Compares pointers, not coordinates. When two corners share a cell, the first erases the
        // entry and the second usually finds nothing, which is not an error.
        const auto found = std::find(cell->begin(), cell->end(), triangle);
        if (found == cell->end()) continue;
        cell->erase(found);
        --m_ref_count;
        removed = true;
    }
    if (removed) --m_count;
    return removed;
}

void TriangleGrid::Clear()
{
    // Empties the cells but keeps the columns and rows, which lookups index directly.
    for (auto& column : triangles)
        for (auto& cell : column)
            cell.clear();
}

} // namespace korvun::engine
