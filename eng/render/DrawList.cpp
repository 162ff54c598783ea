/*
 * Collects a frame's draw items, sorts a pass's items and decides which passes may keep pictures
 * of still items. The pointers returned by AllItems lead into the lists themselves, so they last
 * only until those lists change.
 */
#include "eng/render/DrawList.h"

#include "eng/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace eng {

void DrawList::AddOverlay(DrawItem item)
{
    if (item.source != DrawSource::Immediate) item.source = DrawSource::Overlay;
    item.sequence = overlay.size();
    overlay.push_back(std::move(item));
}

void DrawList::Clear()
{
    passes.clear();
    overlay.clear();
}

std::vector<const DrawItem*> DrawList::AllItems() const
{
    std::vector<const DrawItem*> all;
    for (const CameraPass& pass : passes)
        for (const DrawItem& item : pass.items)
            all.push_back(&item);
    for (const DrawItem& item : overlay)
        all.push_back(&item);
    return all;
}

bool KeepsStillPictures(const CameraPass& pass)
{
    if (pass.target || pass.sort_mode != CameraSortMode::SortedByDepth) return false;
    const Matrix4x4& p = pass.projection;
    // A bottom row of 0 0 0 1 keeps w at 1, so distance does not shrink the picture.
    if (p.Get(3, 0) != 0.0f || p.Get(3, 1) != 0.0f || p.Get(3, 2) != 0.0f || p.Get(3, 3) != 1.0f) return false;
    // Clip x may not depend on y or z, nor clip y on x or z.
    if (p.Get(0, 1) != 0.0f || p.Get(1, 0) != 0.0f || p.Get(0, 2) != 0.0f || p.Get(1, 2) != 0.0f) return false;
    // Only the upper 3x3 part must be the identity; the translation column is left free, so a
    // panned view still passes.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (std::abs(pass.view.Get(row, column) - (row == column ? 1.0f : 0.0f)) > 1e-6f) return false;
    return true;
}

void SortForDrawing(std::vector<DrawItem>& items)
{
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sorting_layer != b.sorting_layer) return a.sorting_layer < b.sorting_layer;
        if (a.sorting_order != b.sorting_order) return a.sorting_order < b.sorting_order;
        if (a.depth != b.depth) return a.depth > b.depth; // farther first
        return a.sequence < b.sequence;
    });
}

} // namespace eng
