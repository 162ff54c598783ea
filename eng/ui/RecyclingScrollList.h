#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Object.h"
#include "eng/core/Script.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class RecyclingScrollList;
class ScrollRect;
class UiRect;

/// One row of a recycling list: made from a row template, shown for one data index at a time and handed to
/// another index once it scrolls out of view.
class CellView : public Script {
    ENG_SCRIPT(CellView, 0)

public:
    std::string cellIdentifier; ///< Rows of one template share this; GetCellView recycles by it.
    int32_t dataIndex = -1; ///< The data it shows now, -1 while recycled.
    int32_t cellIndex = -1; ///< Its place among the rows on screen, counted from the top.
    bool active = false; ///< Shown in the list now.

    /// Shows the data of dataIndex again (RefreshActiveCellViews calls it on every shown row).
    virtual void RefreshCellView() { }

    void Reflect(Fields& fields) override;
};

/// What a recycling list asks of whoever owns its data.
class IRecyclingListSource {
public:
    virtual ~IRecyclingListSource() = default;
    virtual int32_t GetNumberOfCells(RecyclingScrollList& list) = 0;
    /// The row's height in interface units.
    virtual float GetCellViewSize(RecyclingScrollList& list, int32_t dataIndex) = 0;
    /// The row to show a data index: normally list.GetCellView(template), filled for that index.
    virtual CellView* GetCellView(RecyclingScrollList& list, int32_t dataIndex, int32_t cellIndex) = 0;
};

/// A vertical list of any length that keeps alive only the rows in view: rows that scroll out are deactivated
/// and handed back to the data source for the rows that scroll in. It sits on a ScrollRect (on this element
/// unless `scrollRect` names another) whose content it sizes and fills from the top.
class RecyclingScrollList : public Script {
    ENG_SCRIPT(RecyclingScrollList, 10) // after the scroll rects have moved their content

public:
    Handle<ScrollRect> scrollRect;
    float spacing = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;

    /// A source that is an engine object (a script) is dropped when it goes.
    void SetDataSource(IRecyclingListSource* source);
    IRecyclingListSource* DataSource() const;

    /// Raised when a row is shown for a data index (active set) and when it is recycled (active clear).
    Event<CellView&> cellViewVisibilityChanged;

    /// Asks the source for the cells again and shows them from a scroll position (0 the top, 1 the bottom).
    void ReloadData(float normalizedScrollPosition = 0.0f);
    /// Recycles every row and forgets the cells until the next reload.
    void ClearAll();
    /// A recycled row made from this template, or a new copy of it under the list's content.
    CellView* GetCellView(const CellView& cellTemplate);
    /// The row showing a data index, or null when it is not in view.
    CellView* GetCellViewAtDataIndex(int32_t dataIndex) const;
    void RefreshActiveCellViews();

    int32_t NumberOfCells() const { return static_cast<int32_t>(m_sizes.size()); }
    /// Rows shown now.
    int32_t ActiveCellCount() const { return static_cast<int32_t>(m_active.size()); }
    /// The data indices in view now, first and last (-1, -1 when none).
    std::pair<int32_t, int32_t> VisibleRange() const { return m_range; }
    /// Interface units scrolled from the top, and the same as 0 (top) .. 1 (bottom).
    float ScrollPosition() const;
    void SetScrollPosition(float position);
    float NormalizedScrollPosition() const;
    void SetNormalizedScrollPosition(float position);
    /// Where a data index's row starts, in interface units from the content's top.
    float CellOffset(int32_t dataIndex) const;
    float ContentHeight() const;

    void Reflect(Fields& fields) override;

protected:
    void OnLateFrame() override;

private:
    ScrollRect* Scroll() const;
    UiRect* Content() const;
    float ViewHeight() const;
    void UpdateVisibleRows(bool force);
    void Recycle(CellView& cell);

    IRecyclingListSource* m_source = nullptr;
    ObjectId m_source_object; ///< Set when the source is an engine object.
    bool m_source_is_object = false;
    std::vector<float> m_sizes;
    std::vector<float> m_offsets; ///< Start of each row from the content's top.
    std::vector<Handle<CellView>> m_active; ///< Rows in view, in data order.
    std::map<std::string, std::vector<Handle<CellView>>> m_recycled;
    std::pair<int32_t, int32_t> m_range { -1, -1 };
    bool m_loaded = false;
};

} // namespace eng
