/*
 * Checks that nested rectangular masks clip the graphics below them to the area the masks share,
 * for drawing and for pointer hits alike. The test compares the clip rectangles of the draw items,
 * casts rays around the masks' edges, then disables the inner mask and compares again.
 */
#include "eng/ui/RectMask2D.h"

#include "eng/render/DrawList.h"
#include "eng/ui/Image.h"
#include "tests/eng/ui/UiFixture.h"

namespace eng::test {
namespace {

using RectMask2DTest = UiFixture;

TEST_F(RectMask2DTest, GraphicsBelowAMaskAreClippedToItForDrawingAndThePointer)
{
    UiRect& outer = MakeBox("Outer", { 400, 300 }, { 200, 200 });
    AddTo<RectMask2D>(outer);
    UiRect& inner = MakeBox("Inner", { 50, 100 }, { 100, 300 }, &outer); // in outer's local space
    AddTo<RectMask2D>(inner);
    UiRect& picture = MakeBox("Picture", { 50, 150 }, { 400, 400 }, &inner);
    AddTo<Image>(picture);
    UiRect& free = MakeBox("Free", { 100, 100 }, { 50, 50 });
    AddTo<Image>(free);
    Layout();

    std::vector<DrawItem> items;
    Ui().AppendDrawItems(items);
    // Two graphics make two items: the mask entities carry no graphic and add none.
    ASSERT_EQ(items.size(), 2u);
    ASSERT_TRUE(items[0].clip_rect.has_value());
    // Outer spans 300..500 x 200..400; inner 300..400 x 150..450: the overlap.
    EXPECT_EQ(*items[0].clip_rect, (Rect { 300, 200, 100, 200 }));
    EXPECT_FALSE(items[1].clip_rect.has_value()) << "a graphic outside every mask is not clipped";

    struct Case {
        Vector2 point;
        const char* hit; ///< nullptr: nothing.
    };
    // x 420 is inside Outer only and y 420 inside Inner only. Picture reaches under both points,
    // so it is the masks that stop the hit.
    const Case cases[] = { { { 350, 300 }, "Picture" }, { { 420, 300 }, nullptr }, { { 350, 420 }, nullptr },
        { { 100, 100 }, "Free" } };
    for (const Case& c : cases) {
        Entity* hit = Ui().Raycast(c.point);
        if (c.hit) {
            ASSERT_NE(hit, nullptr) << c.point.x << "," << c.point.y;
            EXPECT_EQ(hit->name, c.hit);
        } else {
            EXPECT_EQ(hit, nullptr) << c.point.x << "," << c.point.y;
        }
    }
    inner.GetEntity().Get<RectMask2D>()->SetEnabled(false);
    items.clear();
    Ui().AppendDrawItems(items);
    // Outer alone clips now, at its full 200 x 200.
    EXPECT_EQ(*items[0].clip_rect, (Rect { 300, 200, 200, 200 }));
}

} // namespace
} // namespace eng::test
