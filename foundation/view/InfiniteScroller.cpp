/*
 * Feeds a recycling scroll list from a delegate's items and fetches further pages on demand. On
 * creation the script becomes the list's data source, and the list then asks it for cell counts,
 * sizes and cells. When the loading cell at the end turns active, a flag is raised, the next
 * OnFrame sends one request, and the delegate's callback ends in OnItemsLoaded, which reloads the
 * list. moreItemsAvailable both adds the loading cell and permits requests, so it must be set
 * before a reload.
 */
#include "foundation/view/InfiniteScroller.h"

#include "foundation/view/LabelIconButton.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/UiRect.h"

namespace com::korvunworks::foundation {

void InfiniteScrollerLoadingItem::OnCreated()
{
    if (SpinningWheel* wheel = loadingWheel.Get()) wheel->Show();
}

void InfiniteScrollerLoadingItem::Reflect(eng::Fields& f)
{
    eng::CellView::Reflect(f);
    f.Add("loadingWheel", loadingWheel);
}

void InfiniteScroller::OnCreated()
{
    if (eng::RecyclingScrollList* list = scroller.Get()) {
        list->SetDataSource(this);
        m_visibility
            = list->cellViewVisibilityChanged.Connect([this](eng::CellView& cell) { OnVisibilityChanged(cell); });
    }
}

// While more may come, the loading cell takes the index after the last item: 20 items give 21
// cells, with index 20 for loading.
int InfiniteScroller::CellCount() const
{
    const int more = moreItemsAvailable ? 1 : 0;
    return Delegate ? Delegate->GetTotalScrollerItems() + more : more;
}

int32_t InfiniteScroller::GetNumberOfCells(eng::RecyclingScrollList&)
{
    return CellCount();
}

float InfiniteScroller::GetCellViewSize(eng::RecyclingScrollList&, int32_t dataIndex)
{
    // Once the list has ended, the last index is an ordinary item, so the comparison counts only
    // while more may come.
    if (Delegate && (!moreItemsAvailable || dataIndex < CellCount() - 1)) return Delegate->GetItemSize();
    const InfiniteScrollerLoadingItem* loading = loadingItemTemplate.Get();
    const eng::UiRect* rect = loading ? loading->GetEntity().Get<eng::UiRect>() : nullptr;
    return rect ? rect->SizeDelta().y : 0.0f;
}

eng::CellView* InfiniteScroller::LoadingCell(eng::RecyclingScrollList& list)
{
    const InfiniteScrollerLoadingItem* loading = loadingItemTemplate.Get();
    if (!loading) {
        korvun::engine::Log::Error("InfiniteScroller '{0}' has no loading cell template.", GetEntity().name);
        return nullptr;
    }
    return list.GetCellView(*loading);
}

eng::CellView* InfiniteScroller::GetCellView(eng::RecyclingScrollList& list, int32_t dataIndex, int32_t)
{
    if (!Delegate || (moreItemsAvailable && dataIndex >= CellCount() - 1)) return LoadingCell(list);
    return Delegate->GetItem(dataIndex, [&list](const eng::CellView& original) { return list.GetCellView(original); });
}

void InfiniteScroller::OnVisibilityChanged(eng::CellView& cell)
{
    if (!cell.active || !moreItemsAvailable || !Delegate || cell.dataIndex < CellCount() - 1) return;
    // Asked for on the next frame: a source that answers at once would otherwise reload the list from inside its
    // own reload.
    m_wantsItems = true;
}

void InfiniteScroller::OnFrame()
{
    if (!m_wantsItems) return;
    // Cleared before the request, so that a reload from a source answering at once can raise the
    // flag again for the next frame.
    m_wantsItems = false;
    if (!moreItemsAvailable || !Delegate) return;
    eng::Handle<InfiniteScroller> self(*this);
    Delegate->OnRequestItems(itemsPerLoad, [self](int loaded) {
        // The list may be gone by the time a slow page arrives.
        if (InfiniteScroller* live = self.Get()) live->OnItemsLoaded(loaded);
    });
}

void InfiniteScroller::OnItemsLoaded(int numItemsLoaded)
{
    // With 10 per load, 10 arrivals keep the loading cell and 7 remove it. If the total is an
    // exact multiple, one more request that brings 0 ends the list.
    moreItemsAvailable = numItemsLoaded >= itemsPerLoad;
    eng::RecyclingScrollList* list = scroller.Get();
    if (!list) return;
    const float position = list->NormalizedScrollPosition();
    list->ReloadData(position);
    list->SetNormalizedScrollPosition(position);
}

void InfiniteScroller::Refresh()
{
    // Set first so that the reload counts a loading cell again even after the list had ended.
    moreItemsAvailable = true;
    eng::RecyclingScrollList* list = scroller.Get();
    if (!list) return;
    list->ClearAll();
    list->ReloadData(0.0f);
}

eng::CellView* InfiniteScroller::GetCellViewAt(int dataIndex) const
{
    const eng::RecyclingScrollList* list = scroller.Get();
    return list ? list->GetCellViewAtDataIndex(dataIndex) : nullptr;
}

void InfiniteScroller::Reflect(eng::Fields& f)
{
    f.Add("scroller", scroller);
    f.Add("itemsPerLoad", itemsPerLoad);
    f.Add("loadingItemTemplate", loadingItemTemplate);
    f.Add("moreItemsAvailable", moreItemsAvailable);
}

} // namespace com::korvunworks::foundation
