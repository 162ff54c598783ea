/*
 * Builds a segmented bar on a 100 x 10 interface box and checks which segments light for a given
 * fill, where they stand and what a rebuild leaves. MakeBar fixes the mode and direction before
 * the bar wakes, Fill sets the level, and Lit turns the state into a list that can be compared
 * whole.
 */
#include "game/view/TetrisBar.h"

#include "tests/eng/ui/UiFixture.h"

#include "eng/ui/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using korvun::engine::TetrisBar;

class TetrisBarTest : public eng::test::UiFixture {
protected:
    TetrisBar& MakeBar(TetrisBar::Mode mode, bool swap)
    {
        eng::UiRect& rect = MakeBox("Deadline", { 200, 100 }, { 100, 10 });
        Layout();
        // The bar is added and set up while its entity is off, and switching it on comes last, so
        // the segments are built from these values without a call to Init.
        rect.GetEntity().SetActive(false);
        TetrisBar& made = rect.GetEntity().Add<TetrisBar>();
        made.graphicMode = mode;
        made.swapFillDirection = swap;
        rect.GetEntity().SetActive(true);
        return made;
    }
    static std::vector<bool> Lit(const TetrisBar& bar)
    {
        std::vector<bool> lit;
        for (size_t i = 0; i < bar.Count(); ++i)
            lit.push_back(bar.IsLit(i));
        return lit;
    }
};

TEST_F(TetrisBarTest, AnyPartOfASegmentLightsIt)
{
    struct Case {
        bool swap;
        float fill;
        std::vector<bool> lit;
        float fill01;
    };
    const Case cases[] = {
        { false, 0.5f, { true, true, true, false, false }, 0.5f },
        { false, 0.0f, { false, false, false, false, false }, 0.0f },
        { false, 1.2f, { true, true, true, true, true }, 1.0f },
        { false, -1.0f, { false, false, false, false, false }, 0.0f },
        { true, 0.5f, { false, false, true, true, true }, 0.5f },
    };
    for (const Case& c : cases) {
        TetrisBar& bar = MakeBar(TetrisBar::Mode::WorldSprite, c.swap);
        bar.Fill(c.fill);
        EXPECT_EQ(Lit(bar), c.lit) << c.fill << (c.swap ? " swapped" : "");
        EXPECT_FLOAT_EQ(bar.fill01(), c.fill01) << c.fill;
    }
}

TEST_F(TetrisBarTest, InterfaceSegmentsAreCentredInTheBarAndStartOff)
{
    TetrisBar& bar = MakeBar(TetrisBar::Mode::UI_Image, false);
    const std::vector<eng::Image*> segments = bar.GetEntity().GetAllInChildren<eng::Image>(true);
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_EQ(segments[0]->GetEntity().name, "bar: 0");
    // Five segments 3.25 apart take 16.25 of the width of 100, which leaves 41.875 on each side;
    // with 0.625 the first stands at 42.5 and the second at 45.75.
    EXPECT_FLOAT_EQ(segments[0]->Rect()->AnchoredPosition().x, 0.625f + (100.0f - 16.25f) / 2.0f);
    EXPECT_FLOAT_EQ(segments[1]->Rect()->AnchoredPosition().x - segments[0]->Rect()->AnchoredPosition().x, 3.25f);
    EXPECT_FALSE(segments[0]->raycastTarget);
    for (const eng::Image* segment : segments)
        EXPECT_FALSE(segment->GetEntity().ActiveSelf());
}

TEST_F(TetrisBarTest, RebuildingReplacesTheSegmentsAndABarWithoutSegmentsIgnoresFills)
{
    TetrisBar& bar = MakeBar(TetrisBar::Mode::WorldSprite, false);
    bar.total = 3;
    bar.Init();
    // The children are counted after a frame, once the segments that Init dropped have left the
    // hierarchy.
    harness.Step();
    EXPECT_EQ(bar.Count(), 3u);
    EXPECT_EQ(bar.GetEntity().GetTransform().ChildCount(), 3u) << "the old segments are gone";
    bar.total = 0;
    bar.Init();
    bar.Fill(0.7f);
    // This bar was never filled before, so 0 means that 0.7 was not even stored.
    EXPECT_EQ(bar.fill(), 0.0f);
}

} // namespace
