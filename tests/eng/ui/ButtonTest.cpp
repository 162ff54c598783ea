/*
 * Drives buttons and toggles through scripted mouse and touch input and checks clicks, tints and
 * group rules. A fixture builds the widgets, a test hands the backend an InputScript, and
 * harness.Step() plays the frames in which listeners run. The listeners add to a counter or a
 * string that the test reads afterwards. A script has to be set before the frames it names are
 * stepped.
 */
#include "UiFixture.h"

#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/Toggle.h"
#include "eng/ui/ToggleGroup.h"

namespace eng::test {

namespace {

enum class Pointer { Mouse, Finger };

struct ClickCase {
    // Becomes the suffix of the test's name, so it has to be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    Pointer pointer;
    Vector2 press;
    Vector2 release;
    bool interactable;
    bool group_interactable;
    int expected_clicks;
};

// The button spans x 320 to 480 and y 270 to 330, so kOnButtonEdge at (470, 320) is still inside
// it and kElsewhere at (700, 500) is well outside.
constexpr Vector2 kOnButton { 400, 300 };
constexpr Vector2 kOnButtonEdge { 470, 320 };
constexpr Vector2 kElsewhere { 700, 500 };

/// A 160 x 60 button in the middle of the screen, inside a panel group.
class ButtonClicks : public UiFixture, public ::testing::WithParamInterface<ClickCase> {
protected:
    void SetUp() override
    {
        UiRect& panel = MakeRect("Panel", { 0, 0 }, { 1, 1 }, {}, {});
        group = &AddTo<PanelGroup>(panel);
        UiRect& rect = MakeBox("Button", { 400, 300 }, { 160, 60 }, &panel);
        Image& image = AddTo<Image>(rect);
        button = &AddTo<Button>(rect);
        button->targetGraphic = &image;
        clicked = button->onClick.Connect([this] { ++clicks; });
    }

    void Run(const InputScript& script, int frames)
    {
        harness.GetBackend().SetInputScript(script);
        harness.Step(frames);
    }

    PanelGroup* group = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    Connection clicked;
};

TEST_P(ButtonClicks, ClicksOnlyWhenPressedAndReleasedOverAnInteractableButton)
{
    const ClickCase& c = GetParam();
    button->interactable = c.interactable;
    group->interactable = c.group_interactable;
    InputScript script;
    if (c.pointer == Pointer::Mouse) {
        script = Click(2, c.press, c.release);
    } else {
        // The finger goes down on frame 2, moves on 3 and lifts on 4, so the six steps cover the
        // whole gesture with frames to spare.
        script.TouchBegan(2, 0, { c.press.x, c.press.y });
        script.TouchMoved(3, 0, { c.release.x, c.release.y });
        script.TouchEnded(4, 0, { c.release.x, c.release.y });
    }
    Run(script, 6);
    EXPECT_EQ(clicks, c.expected_clicks);
}

INSTANTIATE_TEST_SUITE_P(Presses, ButtonClicks,
    ::testing::Values(ClickCase { "MouseOverAndOver", Pointer::Mouse, kOnButton, kOnButton, true, true, 1 },
        ClickCase { "MouseMovesWithinTheButton", Pointer::Mouse, kOnButton, kOnButtonEdge, true, true, 1 },
        ClickCase { "MouseReleasedElsewhere", Pointer::Mouse, kOnButton, kElsewhere, true, true, 0 },
        ClickCase { "MousePressedElsewhere", Pointer::Mouse, kElsewhere, kOnButton, true, true, 0 },
        ClickCase { "FingerOverAndOver", Pointer::Finger, kOnButton, kOnButton, true, true, 1 },
        ClickCase { "FingerDraggedOff", Pointer::Finger, kOnButton, kElsewhere, true, true, 0 },
        ClickCase { "ButtonNotInteractable", Pointer::Mouse, kOnButton, kOnButton, false, true, 0 },
        ClickCase { "GroupNotInteractable", Pointer::Mouse, kOnButton, kOnButton, true, false, 0 }),
    [](const ::testing::TestParamInfo<ClickCase>& param_info) { return std::string(param_info.param.name); });

using ButtonLooks = ButtonClicks;

// ButtonLooks is an alias of ButtonClicks, which keeps these TEST_F cases in a suite apart from
// the TEST_P ones. They run without a parameter, so GetParam() must not be called here.
TEST_F(ButtonLooks, TintFollowsHoverPressAndDisabled)
{
    button->colors.highlightedColor = { 0.9f, 0.9f, 0.9f, 1 };
    button->colors.pressedColor = { 0.5f, 0.5f, 0.5f, 1 };
    button->colors.disabledColor = { 0.3f, 0.3f, 0.3f, 0.5f };
    Graphic& image = *button->targetGraphic;
    InputScript script;
    script.MouseMove(1, { 400, 300 });
    script.MouseButton(2, 0, true, { 400, 300 });
    script.MouseMove(3, { 700, 500 });
    // Hover, press and drag-off fall on frames 1, 2 and 3, and each Step() below plays one of
    // them, so the expectations depend on this order.
    harness.GetBackend().SetInputScript(script);

    harness.Step();
    EXPECT_EQ(image.Tint(), button->colors.highlightedColor);
    harness.Step();
    EXPECT_EQ(image.Tint(), button->colors.pressedColor);
    harness.Step();
    EXPECT_EQ(image.Tint(), button->colors.normalColor) << "held but dragged off: not pressed-looking";
    group->interactable = false;
    harness.Step();
    EXPECT_EQ(image.Tint(), button->colors.disabledColor);
}

TEST_F(ButtonLooks, ACopiedButtonClicksOnItsOwn)
{
    Entity& copy = Instantiate(button->GetEntity(), button->GetTransform().Parent());
    copy.Get<UiRect>()->SetAnchoredPosition({ 400, 100 });
    int copy_clicks = 0;
    Connection counted = copy.Get<Button>()->onClick.Connect([&] { ++copy_clicks; });
    Run(Click(2, { 400, 100 }, { 400, 100 }), 5);
    EXPECT_EQ(copy_clicks, 1);
    EXPECT_EQ(clicks, 0) << "the original's listeners did not come along";
}

/// Three toggles in a group, side by side.
class ToggleClicks : public UiFixture {
protected:
    void SetUp() override
    {
        UiRect& row = MakeRect("Row", { 0, 0 }, { 1, 1 }, {}, {});
        group = &AddTo<ToggleGroup>(row);
        for (int i = 0; i < 3; ++i) {
            // Centres lie at x 100, 300 and 500, which leaves gaps of 100 between the toggles.
            // ClickToggle() uses the same formula, so change both together.
            UiRect& rect = MakeBox("Toggle" + std::to_string(i), { 100.0f + 200.0f * i, 300 }, { 100, 100 }, &row);
            Image& background = AddTo<Image>(rect);
            UiRect& mark_rect = MakeRect("Mark", { 0, 0 }, { 1, 1 }, {}, { -20, -20 }, { 0.5f, 0.5f }, &rect);
            Image& mark = AddTo<Image>(mark_rect);
            // The mark covers the middle 80 x 80 of the toggle, right where ClickToggle() points,
            // so it is taken out of pointer hits.
            mark.raycastTarget = false;
            Toggle& toggle = AddTo<Toggle>(rect);
            toggle.targetGraphic = &background;
            toggle.graphic = &mark;
            toggle.SetGroup(group);
            toggles.push_back(&toggle);
            // Listens only after SetGroup(), so seen holds just the changes made by the test, such
            // as "0+ " for toggle 0 going on.
            changes.push_back(toggle.onValueChanged.Connect(
                [this, i](bool on) { seen += std::to_string(i) + (on ? "+" : "-") + " "; }));
        }
    }

    void ClickToggle(int index)
    {
        Vector2 at { 100.0f + 200.0f * index, 300 };
        // Script frames are matched against the engine's running frame count, so a later click has
        // to begin at the next frame rather than at a fixed number.
        harness.GetBackend().SetInputScript(Click(harness.GetEngine().GetTime().frame_count + 1, at, at));
        harness.Step(3);
    }

    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<Connection> changes;
    std::string seen;
};

TEST_F(ToggleClicks, OneOnAtATimeAndTheLastOneStaysOn)
{
    ClickToggle(0);
    ClickToggle(2);
    ClickToggle(2);
    // Clicking 2 reports 0 going off before 2 going on, and the second click on 2 leaves it on and
    // reports nothing.
    EXPECT_EQ(seen, "0+ 0- 2+ ");
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_FLOAT_EQ(toggles[0]->graphic->Tint().a, 0.0f);
    EXPECT_FLOAT_EQ(toggles[2]->graphic->Tint().a, 1.0f);
    ASSERT_EQ(group->ActiveToggles().size(), 1u);
    EXPECT_EQ(group->ActiveToggles()[0], toggles[2]);
}

TEST_F(ToggleClicks, AllowSwitchOffLetsTheLastOneGo)
{
    group->allowSwitchOff = true;
    ClickToggle(1);
    ClickToggle(1);
    EXPECT_EQ(seen, "1+ 1- ");
    EXPECT_FALSE(group->AnyTogglesOn());
}

} // namespace

} // namespace eng::test
