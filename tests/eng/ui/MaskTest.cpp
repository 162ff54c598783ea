/*
 * Checks that a mask limits both the drawing and the pointer hits of the graphics below it. The
 * test nests two masks, reads the stencil fields of the collected draw items, and casts rays
 * inside and outside a round mask. Settings of the outer mask change along the way, so each check
 * depends on the steps before it.
 */
#include "eng/ui/Mask.h"

#include "eng/render/DrawList.h"
#include "eng/ui/Image.h"
#include "tests/eng/ui/UiFixture.h"

namespace eng::test {
namespace {

/// A round graphic: it takes the pointer only inside the circle its rectangle holds.
class RoundGraphic : public Image {
    ENG_SCRIPT(RoundGraphic, 0)

public:
    bool HitTest(Vector2 screen_point) const override
    {
        // Corners 0 and 2 are opposite, so their midpoint is the centre. The radius is half the
        // width, which expects a square rectangle such as the 200 x 200 badge.
        auto corners = Rect()->GetWorldCorners();
        Vector2 centre { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
        float radius = (corners[2].x - corners[0].x) / 2;
        Vector2 offset = screen_point - centre;
        return offset.x * offset.x + offset.y * offset.y <= radius * radius;
    }
};

using MaskTest = UiFixture;

TEST_F(MaskTest, GraphicsBelowAMaskTestTheStencilItsGraphicWrites)
{
    UiRect& badge = MakeBox("Badge", { 400, 300 }, { 200, 200 });
    AddTo<RoundGraphic>(badge);
    Mask& mask = AddTo<Mask>(badge);
    UiRect& portrait = MakeBox("Portrait", { 100, 100 }, { 200, 200 }, &badge);
    AddTo<Image>(portrait);
    UiRect& inner = MakeBox("Inner", { 100, 100 }, { 50, 50 }, &portrait);
    AddTo<Image>(inner);
    AddTo<Mask>(inner);
    UiRect& star = MakeBox("Star", { 25, 25 }, { 10, 10 }, &inner);
    AddTo<Image>(star);
    Layout();

    struct Expected {
        int ref;
        bool write;
        bool colour;
    };
    auto check = [&](const std::vector<Expected>& expected) {
        std::vector<DrawItem> items;
        Ui().AppendDrawItems(items);
        ASSERT_EQ(items.size(), expected.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].stencil_ref, expected[i].ref) << i;
            EXPECT_EQ(items[i].stencil_write, expected[i].write) << i;
            EXPECT_EQ(items[i].stencil_color, expected[i].colour) << i;
        }
    };
    // Items come in the order badge, portrait, inner, star. Each mask raises the reference by one:
    // the badge writes 1 and the portrait tests it, the inner mask writes 2 and the star tests it.
    check({ { 1, true, true }, { 1, false, true }, { 2, true, true }, { 2, false, true } });
    mask.showMaskGraphic = false;
    check({ { 1, true, false }, { 1, false, true }, { 2, true, true }, { 2, false, true } });

    // The portrait fills the badge's square; the pointer finds it only inside the round badge.
    Entity* in_circle = Ui().Raycast({ 400, 300 + 90 });
    ASSERT_NE(in_circle, nullptr);
    EXPECT_EQ(in_circle->name, "Portrait");
    // 95 * 95 * 2 = 18050 exceeds the squared radius of 10000, so the badge itself is missed too.
    Entity* corner = Ui().Raycast({ 400 + 95, 300 + 95 });
    EXPECT_EQ(corner, nullptr) << "the square's corner lies outside the round mask";
    mask.SetEnabled(false);
    // With the outer mask off, the references drop by one and the badge draws its colour again,
    // although showMaskGraphic is still false.
    check({ { 0, false, true }, { 0, false, true }, { 1, true, true }, { 1, false, true } });
    corner = Ui().Raycast({ 400 + 95, 300 + 95 });
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->name, "Portrait");
}

} // namespace
} // namespace eng::test
