/*
 * Checks where an arrow made of two bars, a corner and a head is laid between a bubble and its
 * target, and when it is hidden. Each test makes boxes from their corners, sets the bubble as the
 * arrow's source, calls PointAt and runs a layout before it reads places, sizes and turns.
 * Coordinates grow upwards, so a bubble above its target has the larger y. The last test covers
 * MatchSize, which needs no arrow.
 */
#include "game/view/AutoArrow.h"

#include "tests/eng/ui/UiFixture.h"
#include "tests/support/LogCapture.h"

#include "eng/ui/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using korvun::engine::AutoArrow;

/// An 800 x 600 screen with a tutorial bubble and an arrow of 40-unit bars and a 32-unit head (its gap 8).
class AutoArrowTest : public eng::test::UiFixture {
protected:
    AutoArrowTest()
    {
        eng::UiRect& holder = MakeBox("Arrow", { 0, 0 }, { 0, 0 });
        arrow = &AddTo<AutoArrow>(holder);
        const auto piece = [&](const char* name, eng::Vector2 size) {
            return eng::Handle<eng::Image>(AddTo<eng::Image>(MakeBox(name, { 0, 0 }, size)));
        };
        arrow->vertical = piece("Vertical", { 40, 10 });
        arrow->horizontal = piece("Horizontal", { 10, 40 });
        arrow->corner = piece("Corner", { 40, 40 });
        arrow->head = piece("Head", { 32, 32 });
        Layout();
    }

    /// A bubble or a target by its corners.
    eng::UiRect& Box(const char* name, eng::Vector2 low, eng::Vector2 high)
    {
        // MakeBox takes a centre and a size, so the corners are converted: (300, 400) and (500,
        // 500) give centre (400, 450) and size (200, 100).
        eng::UiRect& made = MakeBox(name, { (low.x + high.x) / 2, (low.y + high.y) / 2 }, high - low);
        Layout();
        return made;
    }
    void PointFrom(eng::Vector2 low, eng::Vector2 high, const eng::UiRect& target)
    {
        // The source must be set before PointAt, which works out the arrow from it; every call
        // makes a new bubble.
        arrow->source = eng::Handle<eng::UiRect>(Box("Bubble", low, high));
        arrow->PointAt(&target);
        Layout();
    }
    static bool Shown(const eng::Handle<eng::Image>& piece) { return piece.Get()->GetEntity().ActiveSelf(); }
    static eng::Vector2 Centre(const eng::Handle<eng::Image>& piece)
    {
        return piece.Get()->Rect()->GetWorldBounds().Center();
    }
    static eng::Vector2 Size(const eng::Handle<eng::Image>& piece) { return piece.Get()->Rect()->Size(); }
    static float Turn(const eng::Handle<eng::Image>& piece)
    {
        return piece.Get()->GetEntity().GetTransform().LocalEulerAngles().z;
    }

    AutoArrow* arrow = nullptr;
};

TEST_F(AutoArrowTest, ABubbleOverAWideTargetPointsStraightDown)
{
    PointFrom({ 300, 400 }, { 500, 500 }, Box("Target", { 200, 100 }, { 600, 200 }));
    EXPECT_TRUE(Shown(arrow->vertical));
    EXPECT_FALSE(Shown(arrow->horizontal));
    EXPECT_FALSE(Shown(arrow->corner));
    // The bar runs from the bubble's bottom at 400 to the head's centre at 200 + 8 = 208, so it is
    // 192 long with its middle at 304. A turn of 180 points the head down, so unturned it points
    // up.
    EXPECT_EQ(Size(arrow->vertical), (eng::Vector2 { 40, 192 }));
    EXPECT_EQ(Centre(arrow->vertical), (eng::Vector2 { 400, 304 }));
    EXPECT_EQ(Centre(arrow->head), (eng::Vector2 { 400, 208 })) << "the gap above the target's top";
    EXPECT_NEAR(Turn(arrow->head), 180.0f, 1e-3f);
}

TEST_F(AutoArrowTest, AnOverlapOfExactlyFiftyIsNoOverlapAndTheArrowBends)
{
    // The boxes share x from 300 to 350, exactly 50, and the straight arrow needs more. The bend
    // goes left from the bubble's side at 300 to the target's middle at 225, 75 units, and then
    // down.
    PointFrom({ 300, 400 }, { 500, 500 }, Box("Target", { 100, 100 }, { 350, 200 }));
    EXPECT_TRUE(Shown(arrow->corner));
    EXPECT_TRUE(Shown(arrow->horizontal));
    EXPECT_EQ(Centre(arrow->corner), (eng::Vector2 { 225, 450 })) << "above the target's top middle";
    EXPECT_NEAR(Turn(arrow->corner), 180.0f, 1e-3f);
    EXPECT_EQ(Centre(arrow->head), (eng::Vector2 { 225, 208 }));
    EXPECT_EQ(Size(arrow->horizontal), (eng::Vector2 { 75, 40 }));
}

TEST_F(AutoArrowTest, FromAboveLeftTheArrowGoesDownThenRight)
{
    PointFrom({ 100, 400 }, { 200, 500 }, Box("Target", { 500, 100 }, { 700, 200 }));
    // The vertical bar spans 400 down to the target's middle at 150: 250 long, centred on 275. The
    // horizontal one spans 150 to 500 - 8 = 492, centred on 321.
    EXPECT_EQ(Centre(arrow->vertical), (eng::Vector2 { 150, 275 })) << "down from the bubble's bottom middle";
    EXPECT_EQ(Size(arrow->vertical), (eng::Vector2 { 40, 250 }));
    EXPECT_EQ(Centre(arrow->horizontal), (eng::Vector2 { 321, 150 }));
    EXPECT_NEAR(Turn(arrow->corner), 270.0f, 1e-3f);
    EXPECT_EQ(Centre(arrow->head), (eng::Vector2 { 492, 150 })) << "just left of the target";
    EXPECT_NEAR(Turn(arrow->head), 270.0f, 1e-3f);
}

TEST_F(AutoArrowTest, ATargetUnderTheBubbleOrNoneHidesTheArrow)
{
    PointFrom({ 300, 300 }, { 500, 500 }, Box("Target", { 350, 350 }, { 450, 450 }));
    for (const auto* piece : { &arrow->vertical, &arrow->horizontal, &arrow->corner, &arrow->head })
        EXPECT_FALSE(Shown(*piece));

    PointFrom({ 300, 400 }, { 500, 500 }, Box("Wide", { 200, 100 }, { 600, 200 }));
    ASSERT_TRUE(Shown(arrow->head));
    arrow->PointAt(static_cast<const eng::UiRect*>(nullptr));
    EXPECT_FALSE(Shown(arrow->head));

    PointFrom({ 300, 400 }, { 500, 500 }, Box("Again", { 200, 100 }, { 600, 200 }));
    // With a piece missing, PointAt warns and stops before it hides anything, even though the null
    // target alone would have hidden the head.
    arrow->horizontal = {};
    test_support::LogCapture log;
    arrow->PointAt(static_cast<const eng::UiRect*>(nullptr));
    EXPECT_TRUE(log.Contains("Warning", "Crash averted. Auto arrow images should not be null."));
    EXPECT_TRUE(Shown(arrow->head)) << "nothing changed";
}

TEST_F(AutoArrowTest, ARectangleTakesAnothersSizeAndPlace)
{
    const eng::UiRect& origin = Box("Origin", { 100, 100 }, { 260, 180 });
    eng::UiRect& follower = Box("Follower", { 500, 500 }, { 510, 510 });
    AutoArrow::MatchSize(origin, follower);
    Layout();
    EXPECT_EQ(follower.Size(), (eng::Vector2 { 160, 80 }));
    // The expected rectangle is a low corner and a size, not two corners: 260 - 100 = 160 wide and
    // 180 - 100 = 80 high.
    EXPECT_EQ(follower.GetWorldBounds(), (eng::Rect { 100, 100, 160, 80 }));
}

} // namespace
