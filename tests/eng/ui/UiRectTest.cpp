/*
 * Checks how anchors, pivot, position and size delta turn into screen corners, and how a canvas
 * picks its scale. Tables of cases drive the first two groups, with expected values worked out by
 * hand; the remaining tests change single rectangles and look at when and how the change arrives.
 * Corners are read after a layout has run, either through a frame, Layout or ForceUpdate, except
 * where a test shows that they are still the old ones.
 */
#include "UiFixture.h"

#include <cmath>

namespace eng::test {

namespace {

struct ScreenCorners {
    Vector2 bottom_left;
    Vector2 top_right;
};

// Position and size delta are in canvas units, while the expected corners are in screen pixels
// with y growing upwards.
struct LayoutCase {
    const char* name;
    Vector2 anchor_min;
    Vector2 anchor_max;
    Vector2 pivot;
    Vector2 position;
    Vector2 size_delta;
    bool inside_centred_panel; ///< Under a 400 x 300 panel centred on the canvas.
    ScreenCorners at_800x600;
    ScreenCorners at_1920x1080; ///< Canvas scaled by the width: 2.4 pixels a unit, 800 x 450 units.
};

class AnchoredLayout : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {
protected:
    // Works on the same element at each size, so the second call also shows that a change of
    // screen size lays it out again. Corners 0 and 2 are the bottom-left and top-right ones.
    ScreenCorners LayOutAt(int width, int height)
    {
        SetScreen(width, height);
        harness.Step();
        std::array<Vector3, 4> corners = element->GetWorldCorners();
        return { { corners[0].x, corners[0].y }, { corners[2].x, corners[2].y } };
    }

    void SetUp() override
    {
        Canvas& canvas = DefaultCanvas();
        canvas.scaleMode = CanvasScaleMode::ScaleWithScreenSize;
        canvas.referenceResolution = { 800, 600 };
        // Matches the width alone: 800 / 800 gives scale 1 on the small screen and 1920 / 800
        // gives 2.4 on the large one, whatever the height.
        canvas.matchWidthOrHeight = 0.0f;
        const LayoutCase& c = GetParam();
        UiRect* parent = nullptr;
        if (c.inside_centred_panel) parent = &MakeRect("Panel", { 0.5f, 0.5f }, { 0.5f, 0.5f }, {}, { 400, 300 });
        element = &MakeRect("Element", c.anchor_min, c.anchor_max, c.position, c.size_delta, c.pivot, parent);
    }

    UiRect* element = nullptr;
};

// A failure is reported at the lines in here, so the label is what tells which corner and screen
// it was.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

TEST_P(AnchoredLayout, PlacesCornersOnBothScreens)
{
    const LayoutCase& c = GetParam();
    ScreenCorners small = LayOutAt(800, 600);
    ExpectNear(small.bottom_left, c.at_800x600.bottom_left, "bottom-left at 800x600");
    ExpectNear(small.top_right, c.at_800x600.top_right, "top-right at 800x600");
    ScreenCorners large = LayOutAt(1920, 1080);
    ExpectNear(large.bottom_left, c.at_1920x1080.bottom_left, "bottom-left at 1920x1080");
    ExpectNear(large.top_right, c.at_1920x1080.top_right, "top-right at 1920x1080");
}

// For the top-right case the pivot lands at (790, 590) and the 100 x 50 size reaches back to (690,
// 540); on the large screen the margin of 10 becomes 24 pixels, so the corner is at 1920 - 24 =
// 1896. For the stretched bar the width is 800 - 40 = 760, from 20 to 780.
INSTANTIATE_TEST_SUITE_P(Anchors, AnchoredLayout,
    ::testing::Values(LayoutCase { "TopRightCorner", { 1, 1 }, { 1, 1 }, { 1, 1 }, { -10, -10 }, { 100, 50 }, false,
                          { { 690, 540 }, { 790, 590 } }, { { 1656, 936 }, { 1896, 1056 } } },
        LayoutCase { "BottomBarStretched", { 0, 0 }, { 1, 0 }, { 0.5f, 0 }, { 0, 20 }, { -40, 60 }, false,
            { { 20, 20 }, { 780, 80 } }, { { 48, 48 }, { 1872, 192 } } },
        LayoutCase { "HalfWidthInsidePanel", { 0.25f, 0.5f }, { 0.75f, 0.5f }, { 0.5f, 0.5f }, { 0, 0 }, { 0, 40 },
            true, { { 300, 280 }, { 500, 320 } }, { { 720, 492 }, { 1200, 588 } } },
        LayoutCase { "FullScreen", { 0, 0 }, { 1, 1 }, { 0.5f, 0.5f }, { 0, 0 }, { 0, 0 }, false,
            { { 0, 0 }, { 800, 600 } }, { { 0, 0 }, { 1920, 1080 } } }),
    [](const ::testing::TestParamInfo<LayoutCase>& param_info) { return std::string(param_info.param.name); });

struct ScaleCase {
    const char* name;
    CanvasScaleMode mode;
    float factor;
    float match;
    Vector2 screen;
    float expected;
};

class CanvasScale : public UiFixture, public ::testing::WithParamInterface<ScaleCase> { };

TEST_P(CanvasScale, FollowsTheScaler)
{
    Canvas& canvas = DefaultCanvas();
    canvas.scaleMode = GetParam().mode;
    canvas.scaleFactor = GetParam().factor;
    canvas.referenceResolution = { 800, 600 };
    canvas.matchWidthOrHeight = GetParam().match;
    // The screen size is passed in directly, so no frame has to run.
    EXPECT_NEAR(canvas.ScaleFor(GetParam().screen), GetParam().expected, 1e-4f);
}

// By width 1920 / 800 = 2.4, by height 1080 / 600 = 1.8. In the blended case the ratios are 2 and
// 0.5, whose logarithms cancel out to a scale of 1; a plain average would give 1.25.
INSTANTIATE_TEST_SUITE_P(Modes, CanvasScale,
    ::testing::Values(ScaleCase { "ConstantPixelSize", CanvasScaleMode::ConstantPixelSize, 2, 0, { 1920, 1080 }, 2 },
        ScaleCase { "ByWidth", CanvasScaleMode::ScaleWithScreenSize, 1, 0, { 1920, 1080 }, 2.4f },
        ScaleCase { "ByHeight", CanvasScaleMode::ScaleWithScreenSize, 1, 1, { 1920, 1080 }, 1.8f },
        // Twice as wide and half as high as the reference: halfway in log space keeps the scale.
        ScaleCase { "BlendedInLogSpace", CanvasScaleMode::ScaleWithScreenSize, 1, 0.5f, { 1600, 300 }, 1 }),
    [](const ::testing::TestParamInfo<ScaleCase>& param_info) { return std::string(param_info.param.name); });

using UiRectLayout = UiFixture;

TEST_F(UiRectLayout, ForceUpdatePlacesAChangeAtOnceAndTheFrameDoesOtherwise)
{
    UiRect& panel = MakeBox("Panel", { 400, 300 }, { 200, 100 });
    UiRect& child = MakeRect("Child", { 0, 0 }, { 1, 1 }, {}, { -20, -20 }, { 0.5f, 0.5f }, &panel);
    harness.Step();
    EXPECT_NEAR(child.GetWorldCorners()[0].x, 310.0f, 0.01f);

    panel.SetAnchoredPosition({ 500, 300 });
    EXPECT_NEAR(child.GetWorldCorners()[0].x, 310.0f, 0.01f) << "not placed before a layout";
    // Called on the child although the panel moved, so it has to bring the parent up to date
    // first: the panel now starts at 400 and the child 10 further in.
    child.ForceUpdate();
    EXPECT_NEAR(child.GetWorldCorners()[0].x, 410.0f, 0.01f);

    panel.SetSizeDelta({ 300, 100 });
    harness.Step();
    EXPECT_NEAR(child.Size().x, 280.0f, 0.01f) << "the child follows its parent's new size in the next frame";
}

TEST_F(UiRectLayout, SizeWithCurrentAnchorsKeepsStretchedAnchors)
{
    UiRect& bar = MakeRect("Bar", { 0, 0 }, { 0.5f, 1 }, {}, {});
    Layout();
    // The anchors alone span half of 800, which is 400, so a width of 250 needs a size delta of
    // -150.
    bar.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 250.0f);
    Layout();
    EXPECT_NEAR(bar.Size().x, 250.0f, 0.01f);
    EXPECT_NEAR(bar.SizeDelta().x, -150.0f, 0.01f);
    EXPECT_EQ(bar.AnchorMax(), (Vector2 { 0.5f, 1 }));
}

TEST_F(UiRectLayout, WorldCornersFollowTheTransformScale)
{
    UiRect& box = MakeBox("Box", { 400, 300 }, { 100, 100 });
    box.GetTransform().SetLocalScale({ 2, 2, 1 });
    Layout();
    std::array<Vector3, 4> corners = box.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 300.0f, 0.01f);
    EXPECT_NEAR(corners[2].y, 400.0f, 0.01f);
    // Inside only because of the scale: the doubled box covers 300 to 500 by 200 to 400, the
    // unscaled one would start at (350, 250).
    EXPECT_TRUE(box.Contains({ 320, 220 }));
    EXPECT_FALSE(box.Contains({ 290, 300 }));
}

} // namespace

} // namespace eng::test
