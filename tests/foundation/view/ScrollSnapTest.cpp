/*
 * Tests a strip of cells that slides sideways under a view and comes to rest on a cell. Build
 * makes the view, the strip and the snap component; the tests then move the strip by index, by
 * next and previous steps or by simulated drags, and let frames pass so a glide can finish. They
 * compare the cell index with the strip's x, which at rest is -100 times that index, and with the
 * indices announced through onRelease. State such as the current cell carries over from one step
 * of a test to the next, so the order of the calls matters.
 */
#include "foundation/view/ScrollSnap.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/test/Harness.h"
#include "eng/ui/LayoutGroup.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvun::engine::ScrollSnap;

/// A view one cell (100 wide) across over a strip of five cells, at ten frames a second.
class ScrollSnapTest : public testing::Test {
protected:
    // The view is kept inactive until its components, cells and listener are in place, so the snap
    // component starts with a complete strip. It is activated last, and whatever was announced
    // during activation is then dropped from the record so that tests see just their own moves.
    void Build(bool wrap)
    {
        eng::FrameSettings settings;
        settings.target_frame_rate = 10;
        harness.GetEngine().ApplyFrameSettings(settings);
        eng::Entity& view = eng::CreateEntity("Slides");
        view.SetActive(false);
        view.Add<eng::UiRect>().SetSizeDelta({ 100, 50 });
        group = &view.Add<eng::PanelGroup>();
        eng::ScrollRect& scroll = view.Add<eng::ScrollRect>();
        eng::Entity& strip = eng::CreateEntity("Content", &view.GetTransform());
        content = &strip.Add<eng::UiRect>();
        content->SetSizeDelta({ 100, 50 });
        scroll.content = *content;
        for (int i = 0; i < 5; ++i)
            eng::CreateEntity("Cell" + std::to_string(i), &strip.GetTransform()).Add<eng::LayoutElement>();
        snap = &view.Add<ScrollSnap>();
        snap->wrapAround = wrap;
        released = snap->onRelease.Connect([this](int index) { heard.push_back(index); });
        view.SetActive(true);
        heard.clear();
    }

    /// Lets a glide run to its end.
    void Glide() { harness.Step(4); }

    /// A drag that leaves the strip moved by share of a cell to the left, at that speed in pixels a frame.
    void Drag(float share, float pixelsPerFrame)
    {
        // The strip is placed relative to the cell it rests on, as a real drag would have left it:
        // from cell 1 with a share of 0.06, x becomes -100 - 6 = -106. The release event below
        // covers the same way, from 300 to 294.
        content->SetAnchoredPosition(
            { -100.0f * static_cast<float>(snap->cellIndex) - 100.0f * share, content->AnchoredPosition().y });
        eng::PointerEvent step;
        // The speed reaches the component through the delta of this one drag step, apart from the
        // distance dragged. That lets a case combine a short way with a fast flick.
        step.delta = { -pixelsPerFrame, 0 };
        snap->OnDrag(step);
        eng::PointerEvent end;
        end.pressPosition = { 300, 0 };
        end.position = { 300 - 100.0f * share, 0 };
        snap->OnEndDrag(end);
        Glide();
    }

    // Gives the order of the cells as one string made of the last character of each child's name,
    // so Cell0 to Cell4 read as 01234.
    std::string Cells() const
    {
        std::string names;
        for (size_t i = 0; i < content->GetTransform().ChildCount(); ++i)
            names += content->GetTransform().GetChild(i).GetEntity().name.back();
        return names;
    }

    // Declared first and therefore destroyed last, after the listener's connection and the record
    // it writes to. The raw pointers below refer to components made in Build and are not deleted
    // here.
    eng::test::Harness harness;
    eng::UiRect* content = nullptr;
    eng::PanelGroup* group = nullptr;
    ScrollSnap* snap = nullptr;
    std::vector<int> heard;
    eng::Connection released;
};

TEST_F(ScrollSnapTest, TheStripIsSizedForItsCellsAndKnowsItsHighestIndex)
{
    Build(false);
    EXPECT_EQ(snap->cellSize, (eng::Vector2 { 100, 50 }));
    EXPECT_EQ(content->SizeDelta().x, 500.0f);
    EXPECT_EQ(snap->CalculateMaxIndex(), 3) << "a view exactly a cell wide";
    // One unit of width decides the highest index: with five cells of 100, a view of 100 stops at
    // 3 and a view of 99 at 4.
    snap->GetEntity().Get<eng::UiRect>()->SetSizeDelta({ 99, 50 });
    EXPECT_EQ(snap->CalculateMaxIndex(), 4) << "a view slightly narrower";
}

TEST_F(ScrollSnapTest, DragsPastTheirShareOrFlicksMoveOneCellAndShortOnesSpringBack)
{
    struct Case {
        const char* name;
        float share; ///< Of a cell, to the left (negative: to the right).
        float speed; ///< Pixels a frame.
        int cell;
    };
    // The rows build on each other, starting from cell 1: it stays at 1, goes to 2, then 3, then
    // back to 2. At a slow speed the limit lies between 3 % and 6 % of a cell; at 500 pixels a
    // frame, 2 % is enough.
    const std::vector<Case> cases {
        { "3 % slowly springs back", 0.03f, 1, 1 },
        { "6 % moves on", 0.06f, 1, 2 },
        { "a fast flick of 2 % moves on", 0.02f, 500, 3 },
        { "back to the right", -0.06f, 1, 2 },
    };
    Build(false);
    snap->MoveToIndex(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drag(c.share, c.speed);
        EXPECT_EQ(snap->cellIndex, c.cell);
        EXPECT_FALSE(snap->isLerping);
        EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -100.0f * static_cast<float>(c.cell));
        EXPECT_TRUE(group->blocksPointer) << "the strip takes the pointer again once it stands";
    }
}

TEST_F(ScrollSnapTest, WithoutWrapTheEndsHold)
{
    Build(false);
    snap->MoveToIndex(3);
    // Moving by index is announced too, so the record is emptied before the step that is tested.
    heard.clear();
    snap->SnapToNext();
    EXPECT_TRUE(snap->isLerping);
    EXPECT_FALSE(group->blocksPointer) << "no input while it glides";
    Glide();
    EXPECT_EQ(snap->cellIndex, 3);
    EXPECT_EQ(heard, (std::vector<int> { 3 })) << "the unchanged index is announced";
    // An index past the end is held to the last one, here 3. No frame is run before the checks, so
    // the move, unlike a snap, takes effect at once.
    snap->MoveToIndex(9);
    EXPECT_EQ(heard, (std::vector<int> { 3, 3 }));
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -300.0f);
}

TEST_F(ScrollSnapTest, WithWrapTheStripGoesOnForEver)
{
    Build(true);
    std::vector<int> shown;
    for (int step = 0; step < 7; ++step) {
        snap->SnapToNext();
        Glide();
        // CurrentIndex and cellIndex are different numbers with wrap on: the first counts through
        // the five cells and starts again at 0, while the second stays between 0 and the highest
        // index and gives the strip's position.
        shown.push_back(snap->CurrentIndex());
        EXPECT_GE(snap->cellIndex, 0);
        EXPECT_LE(snap->cellIndex, snap->CalculateMaxIndex());
    }
    EXPECT_EQ(shown, (std::vector<int> { 1, 2, 3, 4, 0, 1, 2 }));
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -100.0f * static_cast<float>(snap->cellIndex));
    // Going round must neither lose nor duplicate a cell.
    EXPECT_EQ(Cells().size(), 5u);
    snap->SnapToPrev();
    Glide();
    EXPECT_EQ(snap->CurrentIndex(), 1);
}

TEST_F(ScrollSnapTest, CellsAreAddedAndRemovedAtEitherEnd)
{
    Build(false);
    snap->MoveToIndex(2);
    eng::LayoutElement& front = eng::CreateEntity("CellF").Add<eng::LayoutElement>();
    // A cell put in front pushes the others along by one, so the index has to go from 2 to 3 and
    // the strip from -200 to -300, or the view would jump to another cell. The strip also grows by
    // one cell width.
    snap->UnshiftLayoutElement(front);
    EXPECT_EQ(Cells(), "F01234");
    EXPECT_EQ(snap->cellIndex, 3) << "the same cell stays in view";
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -300.0f);
    EXPECT_EQ(content->SizeDelta().x, 600.0f);
    snap->ShiftLayoutElement();
    // A removal is given one frame before the strip is read, here and after the pop below; the
    // added cells are read straight away.
    harness.Step(1);
    EXPECT_EQ(Cells(), "01234");
    EXPECT_EQ(snap->cellIndex, 2);
    eng::LayoutElement& back = eng::CreateEntity("CellB").Add<eng::LayoutElement>();
    snap->PushLayoutElement(back);
    EXPECT_EQ(Cells(), "01234B");
    snap->PopLayoutElement();
    harness.Step(1);
    EXPECT_EQ(Cells(), "01234");
    EXPECT_EQ(content->SizeDelta().x, 500.0f);
}

} // namespace
