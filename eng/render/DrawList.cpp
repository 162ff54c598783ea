#include "eng/render/DrawList.h"

#include <algorithm>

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
