/*
 * Drives a slider with scripted touches and checks the value, the notifications and the placing of
 * fill and handle. The fixture lays the slider over x 200 to 600, so a press at x stands for the
 * fraction (x - 200) / 400. Drag plays one touch through the harness, and the connected lambda
 * gathers each notified value in order.
 */
#include "UiFixture.h"

#include "eng/ui/Image.h"
#include "eng/ui/Slider.h"

#include <cmath>
#include <vector>

namespace eng::test {

namespace {

/// A 400 x 20 slider across x 200..600 at y 300, with a fill area and fill, and a handle area and handle.
class SliderDrag : public UiFixture {
protected:
    void SetUp() override
    {
        UiRect& rect = MakeBox("Slider", { 400, 300 }, { 400, 20 });
        AddTo<Image>(rect);
        UiRect& fill_area = MakeRect("Fill Area", { 0, 0 }, { 1, 1 }, {}, {}, { 0.5f, 0.5f }, &rect);
        // With no width of its own, the fill is as wide as its anchors are apart, so the slider
        // sizes it by moving the right anchor. The handle has both anchors at one x and keeps its
        // 20 pixels.
        UiRect& fill = MakeRect("Fill", { 0, 0 }, { 0, 1 }, {}, {}, { 0.5f, 0.5f }, &fill_area);
        AddTo<Image>(fill).raycastTarget = false;
        UiRect& handle_area = MakeRect("Handle Area", { 0, 0 }, { 1, 1 }, {}, {}, { 0.5f, 0.5f }, &rect);
        UiRect& handle = MakeRect("Handle", { 0, 0 }, { 0, 1 }, {}, { 20, 0 }, { 0.5f, 0.5f }, &handle_area);
        AddTo<Image>(handle);
        slider = &AddTo<Slider>(rect);
        slider->fillRect = &fill;
        slider->handleRect = &handle;
        changed = slider->onValueChanged.Connect([this](float value) { values.push_back(value); });
    }

    // Plays one touch, one position a frame from the next frame on, and lifts it at the last x in
    // the frame after. The two extra steps are the lift and one frame more. It needs at least one
    // x, or the touch would end without having begun.
    void Drag(std::initializer_list<float> xs)
    {
        InputScript script;
        int64_t frame = harness.GetEngine().GetTime().frame_count + 1;
        bool first = true;
        float last = 0;
        for (float x : xs) {
            if (first)
                script.TouchBegan(frame++, 0, { x, 300 });
            else
                script.TouchMoved(frame++, 0, { x, 300 });
            first = false;
            last = x;
        }
        script.TouchEnded(frame, 0, { last, 300 });
        harness.GetBackend().SetInputScript(script);
        harness.Step(static_cast<int>(xs.size()) + 2);
    }

    Slider* slider = nullptr;
    std::vector<float> values;
    Connection changed;
};

TEST_F(SliderDrag, PressSetsTheValueAndDraggingFollowsThePointer)
{
    Drag({ 300, 305, 500, 700 });
    // 305 is within the drag threshold of the press, so it changes nothing; past the end the value clamps.
    EXPECT_EQ(values, (std::vector<float> { 0.25f, 0.75f, 1.0f }));
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
}

TEST_F(SliderDrag, FillAndHandleFollowTheValue)
{
    Drag({ 350 });
    // Gives layout a frame to place the rectangles: 0.375 of 400 is 150, so the fill ends at 350.
    harness.Step();
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.375f);
    EXPECT_FLOAT_EQ(slider->fillRect->AnchorMax().x, 0.375f);
    std::array<Vector3, 4> fill = slider->fillRect->GetWorldCorners();
    EXPECT_NEAR(fill[0].x, 200.0f, 0.01f);
    EXPECT_NEAR(fill[2].x, 350.0f, 0.01f);
    std::array<Vector3, 4> handle = slider->handleRect->GetWorldCorners();
    EXPECT_NEAR((handle[0].x + handle[2].x) * 0.5f, 350.0f, 0.01f);
}

struct RangeCase {
    const char* name;
    float min;
    float max;
    bool whole;
    SliderDirection direction;
    float press_x;
    float expected;
};

class SliderRanges : public SliderDrag, public ::testing::WithParamInterface<RangeCase> { };

TEST_P(SliderRanges, MapsThePressPointIntoTheRange)
{
    const RangeCase& c = GetParam();
    slider->SetRange(c.min, c.max);
    slider->SetWholeNumbers(c.whole);
    slider->direction = c.direction;
    Drag({ c.press_x });
    EXPECT_FLOAT_EQ(slider->Value(), c.expected);
}

// Worked through: 290 is 0.225 of the way, 2.25 in 0 to 10, and rounds to 2; 500 is 0.75 of the
// way, 25 in -50 to 50; from right to left, 300 gives 1 - 0.25. The names become part of the test
// names, so they must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(Ranges, SliderRanges,
    ::testing::Values(RangeCase { "Fractions", 0, 1, false, SliderDirection::LeftToRight, 300, 0.25f },
        RangeCase { "WholeNumbersRound", 0, 10, true, SliderDirection::LeftToRight, 290, 2 },
        RangeCase { "OffsetRange", -50, 50, false, SliderDirection::LeftToRight, 500, 25 },
        RangeCase { "RightToLeft", 0, 1, false, SliderDirection::RightToLeft, 300, 0.75f }),
    [](const ::testing::TestParamInfo<RangeCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(SliderDrag, SetValueClampsAndNotifiesOnlyOnChange)
{
    slider->SetRange(0, 10);
    slider->SetValue(12);
    slider->SetValue(10);
    slider->SetValueWithoutNotify(4);
    // NaN compares unequal to everything, so a plain check for change would let it through. The
    // value has to stay at 4 and nothing may be notified.
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(values, (std::vector<float> { 10.0f }));
    EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
}

} // namespace

} // namespace eng::test
