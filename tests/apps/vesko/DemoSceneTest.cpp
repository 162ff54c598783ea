/*
 * Drives the demo scene with scripted mouse and touch input and checks what its labels, slider,
 * dial and pointer test report. The fixture loads the scene afresh for each test. A test places
 * its events on coming frames, hands the script to the backend and then steps the harness far
 * enough to play it.
 */
#include "DemoScene.h"

#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/input/InputScript.h"
#include "eng/test/Harness.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/Slider.h"
#include "eng/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace eng::test {

namespace {

/// The demo on the headless backend's 540 x 960 screen, where the canvas has scale 1.
class DemoScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness.GetScenes().RegisterBuilder(DEMO_SCENE, BuildDemoScene);
        harness.GetScenes().Load(DEMO_SCENE);
        harness.Step(2);
    }

    // Throws when the label is missing, because a function returning a reference has nothing to
    // hand back and cannot use a fatal assertion.
    Label& LabelNamed(const char* name)
    {
        Entity* entity = harness.GetScenes().FindEntity(name);
        if (!entity || !entity->Get<Label>()) throw std::runtime_error(std::string("no label ") + name);
        return *entity->Get<Label>();
    }
    // Scripts name absolute frames, so events start at the frame the next step will run.
    int64_t NextFrame() { return harness.GetEngine().GetTime().frame_count + 1; }

    Harness harness;
};

constexpr ScreenPoint kButton { 270, 370 };

TEST_F(DemoScene, ButtonCountsItsClicksInTheCounterLabel)
{
    EXPECT_EQ(LabelNamed("Counter").Text(), "Clicked 0 times");
    InputScript script;
    // Each click takes two frames, so the four presses and releases fill eight of the ten steps
    // below.
    int64_t frame = NextFrame();
    for (int click = 0; click < 3; ++click, frame += 2) {
        script.MouseButton(frame, 0, true, kButton);
        script.MouseButton(frame + 1, 0, false, kButton);
    }
    script.MouseButton(frame, 0, true, kButton);
    script.MouseButton(frame + 1, 0, false, { 10, 10 }); // released off the button: no click
    harness.GetBackend().SetInputScript(script);
    harness.Step(10);
    EXPECT_EQ(LabelNamed("Counter").Text(), "Clicked 3 times");
}

TEST_F(DemoScene, DraggingTheSliderMovesTheValueLabelAndTheDial)
{
    EXPECT_EQ(LabelNamed("Value").Text(), "Value: 0.35");
    // The handle runs along x 90..370 at y 180.
    InputScript script;
    int64_t frame = NextFrame();
    script.TouchBegan(frame, 0, { 150, 180 });
    script.TouchMoved(frame + 1, 0, { 230, 180 });
    // The track is 280 wide, so x 300 gives (300 - 90) / 280 = 0.75.
    script.TouchMoved(frame + 2, 0, { 300, 180 });
    script.TouchEnded(frame + 3, 0, { 300, 180 });
    harness.GetBackend().SetInputScript(script);
    harness.Step(5);
    EXPECT_EQ(LabelNamed("Value").Text(), "Value: 0.75");
    Slider* slider = harness.GetScenes().FindEntity("Slider")->Get<Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    EXPECT_FLOAT_EQ(harness.GetScenes().FindEntity("Dial Fill")->Get<Image>()->fillAmount, 0.75f);
}

TEST_F(DemoScene, PointerOverThePanelIsOverTheInterfaceButNotOverTheMap)
{
    InputScript script;
    script.MouseMove(NextFrame(), { 270, 300 });
    // The frame count does not move until a step runs, so this lands one frame after the move
    // above, and each single step below plays one of them.
    script.MouseMove(NextFrame() + 1, { 270, 700 });
    harness.GetBackend().SetInputScript(script);
    UiSystem& ui = UiSystem::Of(harness.GetEngine());
    harness.Step();
    EXPECT_TRUE(ui.IsPointerOverUi());
    harness.Step();
    EXPECT_FALSE(ui.IsPointerOverUi());
}

} // namespace

} // namespace eng::test
