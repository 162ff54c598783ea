/*
 * Shows a long vertical list with few row entities by working out which data indices lie in view
 * and moving rows between the active list and pools keyed by identifier. ReloadData asks the
 * source for the sizes once and turns them into running offsets; scrolling then needs only binary
 * searches over those offsets. A source has to be set and ReloadData called before rows appear.
 * After that the late frame update follows the content wherever the scroll rect has moved it.
 */
#include "eng/ui/RecyclingScrollList.h"

#include "eng/core/Console.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace eng {

void CellView::Reflect(Fields& fields)
{
    fields.Add("cellIdentifier", cellIdentifier);
}

void RecyclingScrollList::SetDataSource(IRecyclingListSource* source)
{
    // The id of an engine object is kept beside the pointer so DataSource can notice its
    // destruction without touching the pointer. Any other source has to outlive the list or be
    // replaced here first.
    m_source = source;
    auto* object = dynamic_cast<Object*>(source);
    m_source_is_object = object != nullptr;
    m_source_object = object ? object->GetObjectId() : ObjectId {};
}

IRecyclingListSource* RecyclingScrollList::DataSource() const
{
    if (m_source_is_object && !FindObject(m_source_object)) return nullptr;
    return m_source;
}

ScrollRect* RecyclingScrollList::Scroll() const
{
    if (ScrollRect* scroll = scrollRect.Get()) return scroll;
    return GetEntity().Get<ScrollRect>();
}

UiRect* RecyclingScrollList::Content() const
{
    ScrollRect* scroll = Scroll();
    return scroll ? scroll->content.Get() : nullptr;
}

float RecyclingScrollList::ViewHeight() const
{
    ScrollRect* scroll = Scroll();
    UiRect* content = Content();
    if (!scroll || !content) return 0.0f;
    Transform* parent = content->GetTransform().Parent();
    float scale = parent ? parent->LossyScale().y : 1.0f;
    // View bounds are in screen units, so the scale above the content is divided out: 600 pixels
    // at scale 2 are 300 interface units.
    return scale != 0.0f ? scroll->ViewBounds().height / scale : 0.0f;
}

float RecyclingScrollList::ContentHeight() const
{
    if (m_sizes.empty()) return paddingTop + paddingBottom;
    // The offsets already include paddingTop, so only the bottom padding is added.
    return m_offsets.back() + m_sizes.back() + paddingBottom;
}

float RecyclingScrollList::CellOffset(int32_t dataIndex) const
{
    if (dataIndex < 0 || dataIndex >= NumberOfCells()) return 0.0f;
    return m_offsets[static_cast<std::size_t>(dataIndex)];
}

float RecyclingScrollList::ScrollPosition() const
{
    UiRect* content = Content();
    return content ? content->AnchoredPosition().y : 0.0f;
}

void RecyclingScrollList::SetScrollPosition(float position)
{
    UiRect* content = Content();
    if (!content) return;
    float limit = std::max(ContentHeight() - ViewHeight(), 0.0f);
    // A non-finite position counts as 0, and content shorter than the view has a limit of 0, so it
    // stays at the top.
    float clamped = std::clamp(std::isfinite(position) ? position : 0.0f, 0.0f, limit);
    content->SetAnchoredPosition({ content->AnchoredPosition().x, clamped });
    content->ForceUpdate();
    // Without this, leftover inertia would carry the content away from the position just set.
    if (ScrollRect* scroll = Scroll()) scroll->StopMovement();
    UpdateVisibleRows(false);
}

float RecyclingScrollList::NormalizedScrollPosition() const
{
    float limit = ContentHeight() - ViewHeight();
    return limit > 0.0f ? std::clamp(ScrollPosition() / limit, 0.0f, 1.0f) : 0.0f;
}

void RecyclingScrollList::SetNormalizedScrollPosition(float position)
{
    SetScrollPosition(std::clamp(position, 0.0f, 1.0f) * std::max(ContentHeight() - ViewHeight(), 0.0f));
}

void RecyclingScrollList::ReloadData(float normalizedScrollPosition)
{
    ClearAll();
    IRecyclingListSource* source = DataSource();
    UiRect* content = Content();
    if (!content) {
        Console::PrintError("Recycling list '" + GetEntity().name + "' has no scroll rect with a content rectangle");
        return;
    }
    int32_t count = source ? std::max(source->GetNumberOfCells(*this), 0) : 0;
    m_sizes.resize(static_cast<std::size_t>(count));
    m_offsets.resize(static_cast<std::size_t>(count));
    // With paddingTop 10, spacing 5 and sizes 40 and 60, the rows start at 10 and 55.
    float at = paddingTop;
    for (int32_t i = 0; i < count; ++i) {
        float size = source->GetCellViewSize(*this, i);
        // A negative or non-finite size counts as 0, so no size can make the offsets descend; the
        // searches in UpdateVisibleRows need them ascending.
        size = std::isfinite(size) ? std::max(size, 0.0f) : 0.0f;
        m_sizes[static_cast<std::size_t>(i)] = size;
        m_offsets[static_cast<std::size_t>(i)] = at;
        at += size + (i + 1 < count ? spacing : 0.0f);
    }
    // The content hangs from the viewport's top and is as tall as its rows.
    content->SetAnchors({ 0.0f, 1.0f }, { 1.0f, 1.0f });
    content->SetPivot({ 0.5f, 1.0f });
    content->SetSizeDelta({ 0.0f, ContentHeight() });
    content->ForceUpdate();
    // Has to be set before the scroll position, because UpdateVisibleRows does nothing while the
    // list is not loaded.
    m_loaded = true;
    SetNormalizedScrollPosition(normalizedScrollPosition);
    UpdateVisibleRows(true);
}

// Does not touch m_active; the callers take the row out themselves. The indices are cleared before
// the event, so a listener cannot read from the row which data it showed.
void RecyclingScrollList::Recycle(CellView& cell)
{
    cell.active = false;
    cell.dataIndex = -1;
    cell.cellIndex = -1;
    cell.GetEntity().SetActive(false);
    m_recycled[cell.cellIdentifier].push_back(cell);
    cellViewVisibilityChanged.Invoke(cell);
}

void RecyclingScrollList::ClearAll()
{
    // The rows are moved out first, so listeners called by Recycle already see a list with no
    // active rows. The pools are kept, which lets the next reload reuse the rows.
    std::vector<Handle<CellView>> shown = std::move(m_active);
    m_active.clear();
    for (Handle<CellView>& handle : shown)
        if (CellView* cell = handle.Get()) Recycle(*cell);
    m_sizes.clear();
    m_offsets.clear();
    m_range = { -1, -1 };
    m_loaded = false;
}

CellView* RecyclingScrollList::GetCellView(const CellView& cellTemplate)
{
    std::vector<Handle<CellView>>& pool = m_recycled[cellTemplate.cellIdentifier];
    // Handles whose row has been destroyed are dropped until a live one turns up. A pooled row
    // still holds its earlier contents, so the source has to fill it again.
    while (!pool.empty()) {
        Handle<CellView> handle = pool.back();
        pool.pop_back();
        if (CellView* cell = handle.Get()) {
            cell->GetEntity().SetActive(true);
            return cell;
        }
    }
    UiRect* content = Content();
    if (!content) return nullptr;
    Entity& copy = Engine::Current().Instantiate(cellTemplate.GetEntity(), &content->GetTransform());
    copy.SetActive(true);
    return copy.Get<CellView>();
}

CellView* RecyclingScrollList::GetCellViewAtDataIndex(int32_t dataIndex) const
{
    for (const Handle<CellView>& handle : m_active)
        if (CellView* cell = handle.Get(); cell && cell->dataIndex == dataIndex) return cell;
    return nullptr;
}

void RecyclingScrollList::RefreshActiveCellViews()
{
    for (Handle<CellView>& handle : m_active)
        if (CellView* cell = handle.Get()) cell->RefreshCellView();
}

void RecyclingScrollList::UpdateVisibleRows(bool force)
{
    IRecyclingListSource* source = DataSource();
    if (!m_loaded || !source) return;
    std::pair<int32_t, int32_t> range { -1, -1 };
    if (!m_sizes.empty()) {
        float top = ScrollPosition();
        float bottom = top + ViewHeight();
        // The first row whose end is below the view's top, and the last whose start is above its bottom.
        auto first = std::upper_bound(m_offsets.begin(), m_offsets.end(), top);
        // The last row starting at or above the view's top, held at 0 when the top lies in the
        // padding. With offsets 0, 45, 90, 135 and a view from 50 to 110, the searches give 2 and
        // 3, so rows 1 to 2 are shown. A top inside the spacing still counts the row before it.
        auto first_index = static_cast<int32_t>(std::max<std::ptrdiff_t>(first - m_offsets.begin() - 1, 0));
        auto last = std::lower_bound(m_offsets.begin(), m_offsets.end(), bottom);
        auto last_index = static_cast<int32_t>(last - m_offsets.begin()) - 1;
        if (last_index >= first_index) range = { first_index, last_index };
    }
    // The usual exit while scrolling within the same rows.
    if (!force && range == m_range) return;
    m_range = range;
    // Rows that left the view go back to their pools first, so the rows coming in can take them.
    std::vector<Handle<CellView>> kept;
    for (Handle<CellView>& handle : m_active) {
        CellView* cell = handle.Get();
        if (!cell) continue;
        // The test on range.first matters for the empty range -1, -1, which an index of -1 would
        // otherwise match.
        if (cell->dataIndex >= range.first && cell->dataIndex <= range.second && range.first >= 0)
            kept.push_back(handle);
        else
            Recycle(*cell);
    }
    m_active.clear();
    if (range.first < 0) return;
    // Kept rows are in data order, so one cursor is enough. Going from 2..5 to 3..6 recycles row
    // 2, keeps 3 to 5 and asks the source only for 6, at cell index 3.
    std::size_t next_kept = 0;
    for (int32_t index = range.first; index <= range.second; ++index) {
        CellView* cell = nullptr;
        if (next_kept < kept.size()) {
            CellView* candidate = kept[next_kept].Get();
            if (candidate && candidate->dataIndex == index) {
                cell = candidate;
                ++next_kept;
            }
        }
        bool fresh = cell == nullptr;
        if (fresh) {
            // The row's dataIndex is not set yet during this call, so the source has to fill it
            // from the arguments. A null leaves the index without a row until the range changes or
            // an update is forced.
            cell = source->GetCellView(*this, index, index - range.first);
            if (!cell) continue;
        }
        cell->dataIndex = index;
        // Kept rows are renumbered too, since their place shifts with the first visible index.
        cell->cellIndex = index - range.first;
        if (UiRect* rect = cell->GetEntity().Get<UiRect>()) {
            rect->SetAnchors({ 0.0f, 1.0f }, { 1.0f, 1.0f });
            rect->SetPivot({ 0.5f, 1.0f });
            rect->SetAnchoredPosition({ 0.0f, -m_offsets[static_cast<std::size_t>(index)] });
            rect->SetSizeDelta({ 0.0f, m_sizes[static_cast<std::size_t>(index)] });
        }
        // Added before the event, so a listener can already find the row by its data index.
        m_active.push_back(*cell);
        if (fresh) {
            cell->active = true;
            cellViewVisibilityChanged.Invoke(*cell);
        }
    }
}

void RecyclingScrollList::OnLateFrame()
{
    UpdateVisibleRows(false);
}

// The data source is not a field; code has to supply it through SetDataSource.
void RecyclingScrollList::Reflect(Fields& fields)
{
    fields.Add("scrollRect", scrollRect);
    fields.Add("spacing", spacing);
    fields.Add("paddingTop", paddingTop);
    fields.Add("paddingBottom", paddingBottom);
}

} // namespace eng
