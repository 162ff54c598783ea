/*
 * Checks the band and the head that UIArrow draws from its own box towards a target point. The
 * fixture sets up one arrow with a head as its child; the tests then set trims or rotation, call
 * PointAt and read back the mesh vertices and the head's transform. Targets are given in the
 * coordinates the box was placed in, while vertices and head position come out relative to the
 * arrow.
 */
#include "game/view/UIArrow.h"

#include "tests/eng/ui/UiFixture.h"

#include "eng/render/Mesh.h"
#include "eng/ui/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using korvun::ui::UIArrow;

class UIArrowTest : public eng::test::UiFixture {
protected:
    UIArrowTest()
    {
        eng::UiRect& rect = MakeBox("Arrow", { 200, 300 }, { 10, 10 });
        arrow = &AddTo<UIArrow>(rect);
        arrow->pointInWorldSpace = false;
        eng::UiRect& head_rect = MakeBox("Head", { 0, 0 }, { 12, 12 }, &rect);
        head = &AddTo<eng::Image>(head_rect);
        arrow->arrowhead = eng::Handle<eng::Image>(*head);
        harness.Step();
    }

    UIArrow* arrow = nullptr;
    eng::Image* head = nullptr;
};

TEST_F(UIArrowTest, ATrimmedBandRunsFromTheTrimToTheTipLessTheEndTrim)
{
    arrow->trimStart = 10.0f;
    arrow->trimEnd = 5.0f;
    arrow->arrowRotation = 90.0f;
    arrow->PointAt({ 300, 300, 0 });
    // From 200,300 to 300,300 the arrow is 100 long, so the band starts at the trim of 10 and
    // stops at 100 - 5 = 95, reaching 8 to either side of its line.
    const std::vector<eng::Vector3> expected { { 10, -8, 0 }, { 10, 8, 0 }, { 95, 8, 0 }, { 95, -8, 0 } };
    const std::vector<eng::Vector3>& band = arrow->GetMesh()->Vertices();
    ASSERT_EQ(band.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(band[i].x, expected[i].x, 1e-4f) << "vertex " << i;
        EXPECT_NEAR(band[i].y, expected[i].y, 1e-4f) << "vertex " << i;
    }
    EXPECT_EQ(head->Rect()->AnchoredPosition(), (eng::Vector2 { 100, 0 })) << "the head sits at the tip";
    EXPECT_NEAR(head->GetEntity().GetTransform().LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_FLOAT_EQ(arrow->length(), 100.0f);
    EXPECT_FLOAT_EQ(arrow->angle(), 0.0f);
}

TEST_F(UIArrowTest, TheHeadTurnsWithTheBandUnlessTold)
{
    struct Case {
        bool rotate;
        eng::Vector3 target;
        float degrees;
    };
    const Case cases[] = {
        { true, { 200, 350, 0 }, 90.0f },
        { true, { 150, 300, 0 }, 180.0f },
        { false, { 200, 350, 0 }, 0.0f },
    };
    for (const Case& c : cases) {
        // The turn is put back to zero so that the last case, which must leave the head alone,
        // doesn't see the 180 degrees of the case before.
        head->GetEntity().GetTransform().SetLocalEulerAngles({ 0, 0, 0 });
        arrow->rotateArrowhead = c.rotate;
        arrow->PointAt(c.target);
        EXPECT_NEAR(head->GetEntity().GetTransform().LocalEulerAngles().z, c.degrees, 1e-3f)
            << c.target.x << "," << c.target.y;
    }
}

TEST_F(UIArrowTest, AnArrowAtItsOwnOriginCollapsesToItsTrimmedPoints)
{
    // With no direction to point in, the end trim of 5 must not push the corners off the origin.
    arrow->trimEnd = 5.0f;
    arrow->PointAt({ 200, 300, 0 });
    for (const eng::Vector3& corner : arrow->GetMesh()->Vertices()) {
        EXPECT_NEAR(corner.x, 0.0f, 1e-5f);
        EXPECT_NEAR(corner.y, 0.0f, 1e-5f);
    }
}

} // namespace
