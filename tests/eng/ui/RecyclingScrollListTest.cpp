/*
 * Scrolls a recycling list and checks which rows exist, where they sit and how the position moves.
 * The fixture builds a view 400 pixels high with its content and an inactive row template. The
 * list asks the row source for count, heights and cells, and the source passes the cell request
 * back to the list with the template. Scrolling comes from a set position, a reload or scripted
 * mouse input, and the list's visible range is then compared with the rows found under the
 * content. New counts or heights in the source need a ReloadData before they are checked.
 */
#include "eng/ui/RecyclingScrollList.h"

#include "eng/ui/EmptyGraphic.h"
#include "eng/ui/ScrollRect.h"
#include "tests/eng/ui/UiFixture.h"

#include <set>

namespace eng::test {
namespace {

/// A list of numbered rows of alternating heights, with a row template kept inactive beside it.
class NumberedRows : public Script, public IRecyclingListSource {
    ENG_SCRIPT(NumberedRows, 0)

public:
    int32_t count = 10000;
    float tall_every = 0; ///< Every n-th row is twice as tall (0: none).
    CellView* row_template = nullptr;
    int cells_asked = 0;

    int32_t GetNumberOfCells(RecyclingScrollList&) override { return count; }
    float GetCellViewSize(RecyclingScrollList&, int32_t index) override
    {
        // The first condition keeps the modulo from running at 0. The cast drops fractions, so a
        // non-zero tall_every must be at least 1. With 10, rows 0, 10 and 20 are 80 high and rows
        // 1 to 9 are 40.
        return tall_every > 0 && index % static_cast<int32_t>(tall_every) == 0 ? 80.0f : 40.0f;
    }
    CellView* GetCellView(RecyclingScrollList& list, int32_t, int32_t) override
    {
        ++cells_asked;
        return list.GetCellView(*row_template);
    }
};

/// A 300 x 400 list in the middle of an 800 x 600 screen.
class RecyclingScrollListTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiRect& view = MakeBox("List", { 400, 300 }, { 300, 400 });
        AddTo<EmptyGraphic>(view);
        scroll = &AddTo<ScrollRect>(view);
        scroll->horizontal = false;
        // Anchors and pivot are both at the top edge, so the content hangs down from the top of
        // the view. The row template is set up the same way, which makes a row's anchored y minus
        // its offset.
        UiRect& content = MakeRect("Content", { 0, 1 }, { 1, 1 }, {}, { 0, 0 }, { 0.5f, 1 }, &view);
        scroll->content = content;
        list = &AddTo<RecyclingScrollList>(view);
        source = &CreateEntity("Rows").Add<NumberedRows>();
        // The template is a child of the view, not of the content, so LiveAndMadeRows does not
        // count it.
        UiRect& row = MakeRect("Row", { 0, 1 }, { 1, 1 }, {}, { 0, 40 }, { 0.5f, 1 }, &view);
        AddTo<EmptyGraphic>(row);
        CellView& cell = AddTo<CellView>(row);
        cell.cellIdentifier = "row";
        row.GetEntity().SetActive(false);
        source->row_template = &cell;
        list->SetDataSource(source);
        // Connected before the first reload, so the rows shown by that reload are in the set too.
        m_visibility = list->cellViewVisibilityChanged.Connect([this](CellView& cell_view) {
            if (cell_view.active) shown.insert(cell_view.dataIndex);
        });
        Layout();
        list->ReloadData(0.0f);
    }
    /// Rows under the content that are active, and all rows made.
    std::pair<int, int> LiveAndMadeRows()
    {
        int live = 0;
        int made = 0;
        for (Transform* child : scroll->content.Get()->GetTransform().Children()) {
            ++made;
            if (child->GetEntity().ActiveSelf()) ++live;
        }
        return { live, made };
    }
    void ExpectRowsMatchTheirPlaces()
    {
        // Offsets grow downwards while anchored y grows upwards: at 40 a row, row 3 has offset 120
        // and y -120. A failed ASSERT leaves only this helper; the calling test goes on.
        for (int32_t index = list->VisibleRange().first; index <= list->VisibleRange().second; ++index) {
            CellView* cell = list->GetCellViewAtDataIndex(index);
            ASSERT_NE(cell, nullptr) << index;
            UiRect* rect = cell->GetEntity().Get<UiRect>();
            ASSERT_NE(rect, nullptr);
            EXPECT_EQ(rect->AnchoredPosition().y, -list->CellOffset(index)) << index;
        }
    }

    ScrollRect* scroll = nullptr;
    RecyclingScrollList* list = nullptr;
    NumberedRows* source = nullptr;
    std::set<int32_t> shown;

private:
    Connection m_visibility;
};

TEST_F(RecyclingScrollListTest, TenThousandRowsKeepOnlyTheVisibleOnesAliveFromEndToEnd)
{
    EXPECT_EQ(list->NumberOfCells(), 10000);
    EXPECT_FLOAT_EQ(list->ContentHeight(), 400000.0f);
    EXPECT_EQ(list->VisibleRange(), (std::pair<int32_t, int32_t> { 0, 9 }));
    int most_made = 0;
    // Down one screen a frame, end to end: 1,000 screens.
    for (int screen = 0; screen <= 1000; ++screen) {
        // The extra 13 pixels cut a row at each edge: position 13 shows rows 0 to 10, the eleven
        // allowed below. The last steps ask for more than the limit, 400000 - 400 = 399600, and
        // stop there, which puts row 9990 first.
        list->SetScrollPosition(400.0f * static_cast<float>(screen) + 13.0f);
        harness.Step();
        auto [live, made] = LiveAndMadeRows();
        ASSERT_LE(live, 11) << "screen " << screen;
        EXPECT_EQ(live, list->ActiveCellCount());
        most_made = std::max(most_made, made);
        ExpectRowsMatchTheirPlaces();
    }
    EXPECT_EQ(list->VisibleRange(), (std::pair<int32_t, int32_t> { 9990, 9999 }));
    EXPECT_LE(most_made, 22) << "rows are recycled, not made anew";
    EXPECT_EQ(shown.size(), 10000u) << "every row was shown on its way past";
    EXPECT_FLOAT_EQ(list->NormalizedScrollPosition(), 1.0f);
}

TEST_F(RecyclingScrollListTest, ReloadingAtAPositionShowsTheRowsThere)
{
    source->count = 101;
    source->tall_every = 10;
    list->spacing = 2.0f;
    list->ReloadData(0.5f);
    float limit = list->ContentHeight() - 400.0f;
    EXPECT_NEAR(list->ScrollPosition(), limit * 0.5f, 1e-3);
    std::pair<int32_t, int32_t> range = list->VisibleRange();
    EXPECT_LE(list->CellOffset(range.first), list->ScrollPosition());
    // No row is higher than 80, so the last one in view has to start less than 80 above the bottom
    // edge.
    EXPECT_GT(list->CellOffset(range.second), list->ScrollPosition() + 400.0f - 80.0f);
    ExpectRowsMatchTheirPlaces();
    EXPECT_EQ(list->CellOffset(11) - list->CellOffset(10), 82.0f);

    list->ClearAll();
    EXPECT_EQ(list->ActiveCellCount(), 0);
    EXPECT_EQ(LiveAndMadeRows().first, 0);
    source->count = 3;
    list->ReloadData();
    EXPECT_EQ(list->VisibleRange(), (std::pair<int32_t, int32_t> { 0, 2 }));
    EXPECT_EQ(list->NormalizedScrollPosition(), 0.0f) << "a short list does not scroll";
}

TEST_F(RecyclingScrollListTest, DragsAndTheWheelScrollTheRowsWithEdgesThatSpringBack)
{
    // Drag up by 200 pixels from the middle of the list: rows move up, later rows come into view.
    InputScript script;
    // These frame numbers are absolute and count on SetUp laying out without stepping a frame.
    script.MouseButton(2, 0, true, { 400, 300 });
    for (int step = 1; step <= 10; ++step)
        script.MouseMove(2 + step, { 400, 300 + 20.0f * static_cast<float>(step) });
    script.MouseButton(13, 0, false, { 400, 500 });
    script.Wheel(20, { 0, -3 });
    harness.GetBackend().SetInputScript(script);
    // Ends on the last move, in frame 12, with the button still down; the next Step handles the
    // release.
    harness.Step(12);
    EXPECT_NEAR(list->ScrollPosition(), 200.0f, 1e-3) << "the rows follow the pointer";
    harness.Step();
    EXPECT_GT(scroll->velocity.y, 0.0f) << "let go while moving, it glides on";
    harness.Step(6);
    float glided = list->ScrollPosition();
    EXPECT_GT(glided, 200.0f);
    harness.Step(); // the wheel
    EXPECT_NEAR(list->ScrollPosition(), glided + 3.0f + scroll->velocity.y / 60.0f, 40.0f);
    EXPECT_EQ(list->VisibleRange().first, static_cast<int32_t>(list->ScrollPosition() / 40.0f));

    // Pulled down past the top edge, the list stretches less than the pull and springs back.
    list->SetScrollPosition(0.0f);
    InputScript pull;
    int64_t at = harness.GetEngine().GetTime().frame_count + 1;
    pull.MouseButton(at, 0, true, { 400, 300 });
    for (int step = 1; step <= 5; ++step)
        pull.MouseMove(at + step, { 400, 300 - 40.0f * static_cast<float>(step) });
    pull.MouseButton(at + 6, 0, false, { 400, 100 });
    harness.GetBackend().SetInputScript(pull);
    // Covers the press and the five moves, so the stretch is read before the release. The 60
    // frames after that give the list time to spring back.
    harness.Step(6);
    EXPECT_LT(list->ScrollPosition(), 0.0f);
    EXPECT_GT(list->ScrollPosition(), -200.0f) << "elastic: less than the 200 pixels pulled";
    harness.Step(60);
    EXPECT_NEAR(list->ScrollPosition(), 0.0f, 0.5f);
}

TEST_F(RecyclingScrollListTest, ASourceThatGoesAwayLeavesTheListEmptyNotDangling)
{
    // The row template hangs under the view, so it outlives the source. The source pointer must
    // not be used from here on.
    Destroy(source->GetEntity());
    harness.Step();
    EXPECT_EQ(list->DataSource(), nullptr);
    list->ReloadData();
    EXPECT_EQ(list->NumberOfCells(), 0);
    EXPECT_EQ(list->ActiveCellCount(), 0);
}

} // namespace
} // namespace eng::test
