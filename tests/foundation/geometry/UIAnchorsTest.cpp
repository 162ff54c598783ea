/*
 * Checks how a box's edge midpoints and centre come from a plain rectangle or from a UI element,
 * and how a point is tested against that box. A rectangle's points pass through the caller's
 * function before they are stored, so the sizes are those of the mapped box. Larger y is higher up
 * in both cases.
 */
#include "foundation/geometry/UIAnchors.h"

#include "eng/core/Entity.h"
#include "eng/test/Harness.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::engine {
namespace {

TEST(UIAnchors, ARectanglesFivePointsPassThroughTheTransformInOrder)
{
    std::vector<eng::Vector3> seen;
    const UIAnchors anchors = UIAnchors::FromRect({ 10, 20, 40, 30 }, [&seen](eng::Vector3 p) {
        seen.push_back(p);
        return eng::Vector3 { p.x * 2, p.y * 2, 0 };
    });
    // The order is top, right, bottom, left, centre. With x 10, y 20, width 40 and height 30 the
    // top is (10 + 40/2, 20 + 30) = (30, 50).
    EXPECT_EQ(seen,
        (std::vector<eng::Vector3> { { 30, 50, 0 }, { 50, 35, 0 }, { 30, 20, 0 }, { 10, 35, 0 }, { 30, 35, 0 } }));
    EXPECT_EQ(anchors.center, (eng::Vector3 { 60, 70, 0 }));
    // Measured on the mapped points, so the width of 40 has doubled.
    EXPECT_FLOAT_EQ(anchors.width(), 80.0f);
    EXPECT_FLOAT_EQ(anchors.height(), 60.0f);
    EXPECT_EQ(anchors.size(), (eng::Vector2 { 80, 60 }));
}

TEST(UIAnchors, AnInterfaceElementsBoxComesFromItsWorldCorners)
{
    eng::test::Harness harness;
    // A root element keeps its transform: the pivot at (100, 200), 60 by 20 from there.
    eng::Entity& button = eng::CreateEntity("Button");
    button.GetTransform().SetLocalPosition({ 100, 200, 0 });
    eng::UiRect& rect = button.Add<eng::UiRect>();
    rect.SetPivot({ 0, 0 });
    rect.SetSizeDelta({ 60, 20 });
    rect.ForceUpdate();
    const UIAnchors anchors = UIAnchors::FromElement(rect);
    // With the pivot in the lower left corner, the left midpoint is (100, 200 + 20/2).
    EXPECT_EQ(anchors.left, (eng::Vector3 { 100, 210, 0 }));
    EXPECT_EQ(anchors.top, (eng::Vector3 { 130, 220, 0 }));
    EXPECT_EQ(anchors.center, (eng::Vector3 { 130, 210, 0 }));
}

TEST(UIAnchors, ContainsIsStrictAndTheInsetGrowsOrShrinksTheBox)
{
    const UIAnchors box = UIAnchors::FromRect({ 0, 0, 10, 10 }, [](eng::Vector3 p) { return p; });
    struct Case {
        eng::Vector2 point;
        float inset;
        bool inside;
    };
    // The inset moves the bounds outwards: 1 puts the right bound at 11, so x = 10 is inside. With
    // -1 the left bound is 1, so x = 1 fails the strict comparison and x = 2 passes.
    const std::vector<Case> cases {
        { { 5, 5 }, 0, true },
        { { 10, 5 }, 0, false }, // on the edge
        { { 10, 5 }, 1, true },
        { { 1, 5 }, -1, false },
        { { 2, 5 }, -1, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.point.x) + " inset " + std::to_string(c.inset));
        EXPECT_EQ(box.Contains(c.point, c.inset), c.inside);
    }
}

} // namespace
} // namespace korvun::engine
