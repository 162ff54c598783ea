/*
 * Narrows a point query to the 2D colliders that could contain the point. Of rebuilds the grid
 * when the component index's change count has moved on; Build asks each collider for its
 * WorldReach and sorts it into cells, into the list tested everywhere, or out altogether.
 * Candidates then merges one cell with that list. Colliders are held as positions in m_colliders,
 * so ascending numbers are the index's order, and both lists must stay ascending for the merge to
 * work.
 */
#include "eng/physics/ColliderGrid.h"

#include "eng/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
/// A collider spread over more cells than this is tested at every query instead.
constexpr int64_t kMostCellsPerCollider = 64;
} // namespace

const ColliderGrid& ColliderGrid::Of(const ComponentIndex& index)
{
    ColliderGrid& grid = index.Derived<ColliderGrid>();
    // A single change makes the whole grid stale, and any number of changes between two queries
    // costs one rebuild. The built flag covers a new grid, whose count of 0 could equal the
    // index's.
    if (!grid.m_built || grid.m_changes != index.Changes()) grid.Build(index);
    return grid;
}

void ColliderGrid::Build(const ComponentIndex& index)
{
    // The stored pointers are used by Candidates without a further check, so the grid should be
    // reached through Of, which refreshes them after a change.
    m_colliders = index.All<Collider2D>();
    m_everywhere.clear();
    m_cell_start.clear();
    m_cell_members.clear();
    m_columns = 0;
    m_rows = 0;

    std::vector<Bounds> bounds;
    std::vector<uint32_t> bounded;
    std::vector<float> extents;
    bounds.reserve(m_colliders.size());
    bounded.reserve(m_colliders.size());
    extents.reserve(m_colliders.size());
    for (uint32_t i = 0; i < m_colliders.size(); ++i) {
        Rect within;
        Collider2D::Reach reach = m_colliders[i]->WorldReach(within);
        if (reach == Collider2D::Reach::Nowhere) continue;
        if (reach == Collider2D::Reach::Anywhere) {
            m_everywhere.push_back(i);
            continue;
        }
        bounds.push_back({ within.xMin(), within.yMin(), within.xMax(), within.yMax() });
        bounded.push_back(i);
        extents.push_back(std::max(within.width, within.height));
    }
    m_changes = index.Changes();
    m_built = true;
    if (bounded.empty()) {
        // The column count is still 0 here, so Candidates looks at no cell and uses this list
        // alone.
        std::sort(m_everywhere.begin(), m_everywhere.end());
        return;
    }

    // Cells as large as a typical collider. The few far larger ones (a field under the map, a shape seen almost
    // edge-on) are tested at every query instead, so they neither stretch the grid nor fill its cells.
    std::vector<float> sorted_extents = extents;
    // The median is hardly moved by a few huge colliders, as a mean would be: extents 1, 1, 2, 2
    // and 500 give 2, so the limit is 32 and only the last is set aside.
    auto middle = sorted_extents.begin() + static_cast<std::ptrdiff_t>(sorted_extents.size() / 2);
    std::nth_element(sorted_extents.begin(), middle, sorted_extents.end());
    double typical = std::max(static_cast<double>(*middle), 1e-3);
    double largest_kept = typical * 16.0;
    Bounds area { INFINITY, INFINITY, -INFINITY, -INFINITY };
    std::vector<bool> spread(bounded.size(), false);
    size_t kept = 0;
    for (size_t k = 0; k < bounded.size(); ++k) {
        if (extents[k] > largest_kept) {
            spread[k] = true;
            continue;
        }
        const Bounds& b = bounds[k];
        area = { std::min(area.x_min, b.x_min), std::min(area.y_min, b.y_min), std::max(area.x_max, b.x_max),
            std::max(area.y_max, b.y_max) };
        ++kept;
    }
    m_area = area;
    if (kept > 0) {
        double width = std::max(static_cast<double>(area.x_max) - area.x_min, 1e-6);
        double height = std::max(static_cast<double>(area.y_max) - area.y_min, 1e-6);
        // For 10 kept colliders the limit is 104 cells. An area of 100 by 10 with cell 1 needs
        // 1000, then 67 * 7 = 469, 45 * 5 = 225 and finally 30 * 3 = 90 at cell 3.375.
        double cell = typical;
        // Not many more cells than colliders.
        while (std::ceil(width / cell) * std::ceil(height / cell) > 4.0 * static_cast<double>(kept) + 64.0)
            cell *= 1.5;
        m_cell_size = static_cast<float>(cell);
        m_columns = std::max(1, static_cast<int>(std::ceil(width / cell)));
        m_rows = std::max(1, static_cast<int>(std::ceil(height / cell)));
    }

    // The clamp puts a rectangle's edge that falls exactly on the far side of the area into the
    // last column instead of one past it.
    auto column_of = [&](float x) {
        return std::clamp(static_cast<int>(std::floor((x - m_area.x_min) / m_cell_size)), 0, m_columns - 1);
    };
    auto row_of = [&](float y) {
        return std::clamp(static_cast<int>(std::floor((y - m_area.y_min) / m_cell_size)), 0, m_rows - 1);
    };

    // Two passes over the rectangles: count per cell, then fill, so every cell's members sit in one array and
    // keep the index's order.
    std::vector<uint32_t> counts(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows) + 1, 0);
    for (size_t k = 0; k < bounded.size(); ++k) {
        if (spread[k]) continue;
        const Bounds& b = bounds[k];
        int c0 = column_of(b.x_min), c1 = column_of(b.x_max), r0 = row_of(b.y_min), r1 = row_of(b.y_max);
        // Marked before anything is counted, so the second pass skips the same colliders and each
        // cell is filled with exactly as many as were counted.
        if (static_cast<int64_t>(c1 - c0 + 1) * (r1 - r0 + 1) > kMostCellsPerCollider) {
            spread[k] = true;
            continue;
        }
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                ++counts[static_cast<size_t>(r) * static_cast<size_t>(m_columns) + static_cast<size_t>(c)];
    }
    m_cell_start.assign(counts.size(), 0);
    uint32_t total = 0;
    // A running sum: counts of 2, 0 and 3 give starts 0, 2, 2 and the closing 5, so cell c spans
    // start[c] to start[c + 1], and an empty cell has equal ends.
    for (size_t cell_index = 0; cell_index + 1 < counts.size(); ++cell_index) {
        m_cell_start[cell_index] = total;
        total += counts[cell_index];
    }
    m_cell_start.back() = total;
    m_cell_members.assign(total, 0);
    std::vector<uint32_t> fill(m_cell_start.begin(), m_cell_start.end() - 1);
    for (size_t k = 0; k < bounded.size(); ++k) {
        if (spread[k]) {
            m_everywhere.push_back(bounded[k]);
            continue;
        }
        const Bounds& b = bounds[k];
        int c0 = column_of(b.x_min), c1 = column_of(b.x_max), r0 = row_of(b.y_min), r1 = row_of(b.y_max);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                m_cell_members[fill[static_cast<size_t>(r) * static_cast<size_t>(m_columns) + static_cast<size_t>(c)]++]
                    = bounded[k];
    }
    // Colliders with reach Anywhere were added first and the spread ones after them, so the list
    // needs sorting before it can be merged.
    std::sort(m_everywhere.begin(), m_everywhere.end());
}

void ColliderGrid::Candidates(Vector2 point, std::vector<Collider2D*>& out) const
{
    out.clear();
    const uint32_t* cell_begin = nullptr;
    const uint32_t* cell_end = nullptr;
    // Outside the area no binned collider can answer, so the cell range stays empty. A NaN
    // coordinate fails these comparisons too, which keeps it from the conversion to int.
    if (m_columns > 0 && point.x >= m_area.x_min && point.x <= m_area.x_max && point.y >= m_area.y_min
        && point.y <= m_area.y_max) {
        // The division matches the one used for binning, so a point between a rectangle's edges
        // lands between its first and last column. Truncation equals floor here because the
        // difference is not negative.
        int column = std::min(static_cast<int>((point.x - m_area.x_min) / m_cell_size), m_columns - 1);
        int row = std::min(static_cast<int>((point.y - m_area.y_min) / m_cell_size), m_rows - 1);
        size_t cell = static_cast<size_t>(row) * static_cast<size_t>(m_columns) + static_cast<size_t>(column);
        cell_begin = m_cell_members.data() + m_cell_start[cell];
        cell_end = m_cell_members.data() + m_cell_start[cell + 1];
    }
    // Both lists are in the index's order; so is their merge.
    auto everywhere = m_everywhere.begin();
    while (cell_begin != cell_end || everywhere != m_everywhere.end()) {
        uint32_t next;
        if (cell_begin == cell_end || (everywhere != m_everywhere.end() && *everywhere < *cell_begin))
            next = *everywhere++;
        else
            next = *cell_begin++;
        out.push_back(m_colliders[next]);
    }
}

} // namespace eng
