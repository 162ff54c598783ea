#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"
#include "eng/ui/RecyclingScrollList.h"

#include <functional>

namespace com::korvunworks::foundation {

class SpinningWheel;

/// The cell at the end of a list that may grow: a spinner shown while more items may come.
class InfiniteScrollerLoadingItem final : public eng::CellView {
    ENG_SCRIPT(InfiniteScrollerLoadingItem, 0)

public:
    void Reflect(eng::Fields& fields) override;

    eng::Handle<SpinningWheel> loadingWheel;

protected:
    void OnCreated() override;
};

/// What a growing list asks of whoever owns its items.
class IInfiniteScrollerDelegate {
public:
    using GenerateItemFromTemplate = std::function<eng::CellView*(const eng::CellView&)>;
    using OnItemsLoadedCallback = std::function<void(int)>;

    virtual ~IInfiniteScrollerDelegate() = default;
    /// Items loaded so far.
    virtual int GetTotalScrollerItems() = 0;
    /// The size of every item cell along the scroll axis.
    virtual float GetItemSize() = 0;
    /// The cell showing an item, made through the generator from the owner's cell template.
    virtual eng::CellView* GetItem(int dataIndex, const GenerateItemFromTemplate& generateItemFromTemplate) = 0;
    /// Loads up to that many further items and then (possibly later, on the main thread) reports how many came.
    virtual void OnRequestItems(int maxExpectedItems, OnItemsLoadedCallback onItemsLoaded) = 0;
};

/// A paged list over the recycling scroll list for long, server-fed lists: it asks its data source for items a
/// page at a time whenever the loading cell at its end comes into view; a page shorter than asked for ends the
/// list until the next Refresh.
class InfiniteScroller final : public eng::Script, public eng::IRecyclingListSource {
    ENG_SCRIPT(InfiniteScroller, 0)

public:
    using GenerateItemFromTemplate = IInfiniteScrollerDelegate::GenerateItemFromTemplate;
    using OnItemsLoadedCallback = IInfiniteScrollerDelegate::OnItemsLoadedCallback;

    /// Starts the list over, scrolled to the start.
    void Refresh();
    void OnItemsLoaded(int numItemsLoaded);
    eng::CellView* GetCellViewAt(int dataIndex) const;

    int32_t GetNumberOfCells(eng::RecyclingScrollList& list) override;
    float GetCellViewSize(eng::RecyclingScrollList& list, int32_t dataIndex) override;
    eng::CellView* GetCellView(eng::RecyclingScrollList& list, int32_t dataIndex, int32_t cellIndex) override;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::RecyclingScrollList> scroller;
    int itemsPerLoad = 10;
    eng::Handle<InfiniteScrollerLoadingItem> loadingItemTemplate;
    bool moreItemsAvailable = true;
    IInfiniteScrollerDelegate* Delegate = nullptr; ///< Set by the owner, who outlives the list.

protected:
    void OnCreated() override;
    void OnFrame() override;

private:
    int CellCount() const;
    void OnVisibilityChanged(eng::CellView& cell);
    eng::CellView* LoadingCell(eng::RecyclingScrollList& list);

    eng::Connection m_visibility;
    bool m_wantsItems = false;
};

} // namespace com::korvunworks::foundation
