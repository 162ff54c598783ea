/*
 * Runs the scroller on a real recycling list, with a scripted source to supply the pages. The
 * loading cell sits after the items; when it comes into view the scroller asks its Delegate for a
 * page, and the count given to the callback either extends the list or, if it is short, ends it.
 * The list is given a few frames to respond, so tests step the harness before counting cells.
 */
#include "foundation/view/InfiniteScroller.h"
#include "foundation/view/LabelIconButton.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/test/Harness.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

using com::korvunworks::foundation::IInfiniteScrollerDelegate;
using com::korvunworks::foundation::InfiniteScroller;
using com::korvunworks::foundation::InfiniteScrollerLoadingItem;

/// A source that answers each request at once with the next page of a script.
class Pages final : public IInfiniteScrollerDelegate {
public:
    // The row is kept by reference and must outlive the source; the fixture's row does.
    Pages(std::deque<int> pages, const eng::CellView& row)
        : m_pages(std::move(pages))
        , m_row(row)
    {
    }
    int GetTotalScrollerItems() override { return loaded; }
    float GetItemSize() override { return 50.0f; }
    eng::CellView* GetItem(int, const GenerateItemFromTemplate& generate) override { return generate(m_row); }
    void OnRequestItems(int maxExpectedItems, OnItemsLoadedCallback onItemsLoaded) override
    {
        ++requests;
        // A page never exceeds what was asked for, and a script that has run out answers with 0,
        // an empty page.
        const int page = m_pages.empty() ? 0 : std::min(m_pages.front(), maxExpectedItems);
        if (!m_pages.empty()) m_pages.pop_front();
        // Raised before the callback, so that GetTotalScrollerItems already counts the new page if
        // the callback leads to a call of it.
        loaded += page;
        onItemsLoaded(page);
    }

    int loaded = 0;
    int requests = 0;

private:
    std::deque<int> m_pages;
    const eng::CellView& m_row;
};

/// A list 300 high whose item rows are 50 and whose loading cell is 40.
class InfiniteScrollerTest : public testing::Test {
protected:
    InfiniteScrollerTest()
    {
        eng::Entity& view = eng::CreateEntity("Browser");
        view.SetActive(false);
        view.Add<eng::UiRect>().SetSizeDelta({ 200, 300 });
        eng::ScrollRect& scroll = view.Add<eng::ScrollRect>();
        eng::Entity& content = eng::CreateEntity("Content", &view.GetTransform());
        scroll.content = content.Add<eng::UiRect>();
        list = &view.Add<eng::RecyclingScrollList>();
        list->scrollRect = scroll;
        eng::Entity& loadingObject = eng::CreateEntity("Loading", &view.GetTransform());
        loadingObject.SetActive(false);
        // Its height differs from a row's 50, so a cell's size tells which of the two it is.
        loadingObject.Add<eng::UiRect>().SetSizeDelta({ 200, 40 });
        loading = &loadingObject.Add<InfiniteScrollerLoadingItem>();
        loading->cellIdentifier = "loading";
        eng::Entity& rowObject = eng::CreateEntity("Row", &view.GetTransform());
        rowObject.SetActive(false);
        rowObject.Add<eng::UiRect>().SetSizeDelta({ 200, 50 });
        row = &rowObject.Add<eng::CellView>();
        row->cellIdentifier = "row";
        scroller = &view.Add<InfiniteScroller>();
        scroller->scroller = *list;
        scroller->loadingItemTemplate = *loading;
        view.SetActive(true);
    }

    /// Scrolls to the end and lets the list answer.
    void ToTheEnd()
    {
        list->SetNormalizedScrollPosition(1.0f);
        harness.Step(3);
    }

    eng::test::Harness harness;
    eng::RecyclingScrollList* list = nullptr;
    InfiniteScrollerLoadingItem* loading = nullptr;
    eng::CellView* row = nullptr;
    InfiniteScroller* scroller = nullptr;
};

TEST_F(InfiniteScrollerTest, PagesExtendTheListUntilAShortOneEndsIt)
{
    // Ten rows take 500, more than the 300 in view, which keeps the loading cell out of sight and
    // holds requests at one. At the end of the list the second page and then the short page of 4
    // come in: 10 + 10 + 4 = 24. The final 10 is there to be left unasked.
    Pages pages({ 10, 10, 4, 10 }, *row);
    scroller->Delegate = &pages;
    scroller->Refresh();
    harness.Step(3);
    EXPECT_EQ(pages.requests, 1);
    EXPECT_EQ(list->NumberOfCells(), 11) << "ten items and the loading cell";
    ToTheEnd();
    // The scroll position is kept as a share of the list: at its end the next loading cell is in view at once.
    EXPECT_EQ(pages.requests, 3);
    EXPECT_EQ(list->NumberOfCells(), 24) << "ten, ten and four: the short page takes the loading cell away";
    EXPECT_FALSE(scroller->moreItemsAvailable);
    ToTheEnd();
    EXPECT_EQ(pages.requests, 3) << "no further request";
    // Index 23 is the last cell; 50 rather than 40 shows that it is an item.
    EXPECT_EQ(scroller->GetCellViewSize(*list, 23), 50.0f);

    scroller->Refresh();
    EXPECT_TRUE(scroller->moreItemsAvailable);
    EXPECT_EQ(list->NormalizedScrollPosition(), 0.0f);
}

TEST_F(InfiniteScrollerTest, AnEmptyPageEndsTheListAtOnce)
{
    Pages pages({ 0 }, *row);
    scroller->Delegate = &pages;
    scroller->Refresh();
    harness.Step(3);
    EXPECT_EQ(pages.requests, 1);
    EXPECT_EQ(list->NumberOfCells(), 0);
}

TEST_F(InfiniteScrollerTest, WithoutADataSourceOnlyTheLoadingCellShows)
{
    // No Delegate is set, so no page ever arrives and the loading cell stays at index 0.
    scroller->Refresh();
    harness.Step(3);
    EXPECT_EQ(list->NumberOfCells(), 1);
    EXPECT_EQ(scroller->GetCellViewSize(*list, 0), 40.0f);
    ASSERT_NE(scroller->GetCellViewAt(0), nullptr);
    EXPECT_EQ(scroller->GetCellViewAt(0)->cellIdentifier, "loading");
}

} // namespace
