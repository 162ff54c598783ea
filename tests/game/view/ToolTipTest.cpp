/*
 * Drives a tooltip through its whole hover: entering starts a delay, the end of the delay shows a
 * panel, and leaving destroys it. Some tests move a scripted pointer over the badge, others call
 * OnEnter and OnExit directly, and both count time in frames of a tenth of a second, so the half
 * second delay is 5 frames. Three states have to be told apart: onDisplay says that a hover is on,
 * Panel that a panel exists, and Shown that it is also visible.
 */
#include "game/view/ToolTip.h"

#include "game/view/ToolTipComponent.h"

#include "game/app/settings/ButtonEvent.h"

#include "foundation/data/LocalizedText.h"

#include "tests/eng/ui/UiFixture.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/core/Time.h"
#include "eng/input/Key.h"
#include "eng/ui/Image.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using korvun::ui::ToolTip;
using korvun::ui::ToolTipComponent;

/// An 800 x 600 screen at ten frames a second with a badge in its middle that carries a tooltip; the panel
/// template is the game's own.
class ToolTipTest : public eng::test::UiFixture {
protected:
    ToolTipTest()
    {
        eng::FrameSettings settings;
        settings.target_frame_rate = 10;
        harness.GetEngine().ApplyFrameSettings(settings);
        eng::UiRect& rect = MakeBox("Badge", { 400, 300 }, { 100, 40 });
        AddTo<eng::Image>(rect);
        tip = &AddTo<ToolTip>(rect);
        // The canvas is the area the panel has to stay inside, here 800 x 600.
        tip->parent = eng::Handle<eng::UiRect>(DefaultCanvas().Rect());
        tip->SetText("Fort under siege");
        harness.Step();
    }

    /// A hover started afresh with the pointer resting at the point, run until the panel shows.
    void HoverAt(eng::Vector2 at)
    {
        // The pointer is moved first, since arriving on the badge may itself start a hover. OnExit
        // then ends that one, so the delay counts from the OnEnter below, and 7 frames are enough
        // for its 5.
        MoveTo(at);
        tip->OnExit();
        tip->OnEnter();
        harness.Step(7);
    }
    /// The pointer moves to the point during the next frame.
    void MoveTo(eng::Vector2 at, int frames = 1)
    {
        // The move is due in the next frame, so at least one frame must be stepped for it to
        // happen; the frames after that leave the pointer at rest.
        eng::InputScript script;
        script.MouseMove(eng::Time::frameCount() + 1, { at.x, at.y });
        harness.GetBackend().SetInputScript(script);
        harness.Step(frames);
    }
    ToolTipComponent* Panel() const { return tip->toolTipComponent.Get(); }
    // Needs both parts, because a panel can exist and be hidden. PanelText and PanelAt look up the
    // panel unchecked, so a test first makes sure there is one.
    bool Shown() const { return Panel() != nullptr && Panel()->IsShown(); }
    std::string PanelText() const { return Panel()->toolTipText.Get()->Text(); }
    eng::Vector3 PanelAt() const { return Panel()->GetEntity().GetTransform().Position(); }

    // As a member it is ready before the constructor body creates the tooltip, and it is released
    // before the harness in the base class.
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
    ToolTip* tip = nullptr;
};

TEST_F(ToolTipTest, RestingHalfASecondOnTheElementShowsThePanelBesideThePointer)
{
    MoveTo({ 400, 300 }, 3);
    // The hover counts as on from the moment of entering, well before there is anything to see.
    EXPECT_TRUE(tip->onDisplay());
    EXPECT_FALSE(Shown()) << "not before half a second";
    harness.Step(4);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(PanelText(), "Fort under siege");
    EXPECT_EQ(Panel()->toolTipRect.Get()->Size().y, 44.0f) << "the backing is as high as the text area";
    const float w = Panel()->toolTipRect.Get()->Size().x;
    EXPECT_LT(w, tip->fixedWidth);
    EXPECT_NEAR(PanelAt().x, 400.0f + w / 2.0f + 22.0f, 1e-3f) << "bottom right of the pointer";
    // Sideways the offset is half the width plus 22, but downwards it is the full height plus 22:
    // 300 - 66 = 234.
    EXPECT_NEAR(PanelAt().y, 300.0f - (44.0f + 22.0f), 1e-3f);

    // The badge covers 350..450 by 280..320.
    MoveTo({ 600, 500 }); // off the badge
    EXPECT_FALSE(tip->onDisplay());
    harness.Step();
    EXPECT_EQ(Panel(), nullptr) << "the panel never outlives a hover";
}

TEST_F(ToolTipTest, AnElementWithoutTextNeverShowsAPanel)
{
    tip->SetText("");
    // Thirty frames are three seconds, six times the delay.
    MoveTo({ 400, 300 }, 30);
    EXPECT_FALSE(tip->onDisplay());
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(ToolTipTest, EnteringFromCodeTwiceStartsOneDelayButThePointerRestartsIt)
{
    struct Case {
        bool byPointer;
        int framesToShow;
    };
    // From code the second entry at frame 3 is ignored, so 2 of the 5 frames remain; by pointer it
    // starts the delay again and all 5 remain. The timer must still run one frame before that
    // point, and the panel must show one frame after it.
    for (const Case c : { Case { false, 2 }, Case { true, 5 } }) {
        tip->OnExit();
        harness.Step();
        if (c.byPointer) {
            eng::PointerEvent event;
            tip->OnPointerEnter(event);
            harness.Step(3);
            tip->OnPointerEnter(event);
        } else {
            tip->OnEnter();
            harness.Step(3);
            tip->OnEnter();
        }
        harness.Step(c.framesToShow - 1);
        EXPECT_TRUE(tip->hoverTimer.running()) << (c.byPointer ? "pointer" : "code");
        harness.Step(2);
        EXPECT_TRUE(Shown()) << (c.byPointer ? "pointer" : "code");
    }
}

TEST_F(ToolTipTest, TheWidthAddsUpTheGlyphsUpToTheFixedWidth)
{
    tip->OnEnter();
    harness.Step(7);
    // The panel has to be up before the texts change, as the width is also checked on the panel
    // itself.
    ASSERT_NE(Panel(), nullptr);
    tip->SetText("ab");
    const float two = tip->CalculateTextWidth();
    tip->SetText("abab");
    const float four = tip->CalculateTextWidth();
    EXPECT_GT(two, 10.0f);
    // Taking the constant 10 off both sides leaves the glyphs alone, and "abab" has exactly twice
    // those of "ab".
    EXPECT_FLOAT_EQ(four - 10.0f, 2.0f * (two - 10.0f)) << "10 plus each glyph once";
    tip->SetText(std::string(400, 'w'));
    EXPECT_EQ(tip->CalculateTextWidth(), 250.0f);
    EXPECT_EQ(Panel()->toolTipRect.Get()->Size().x, 250.0f) << "the panel takes the measured width";
    tip->fixedWidth = 350.0f;
    // The measured width is kept with its text, so raising the limit does not by itself widen a
    // panel.
    EXPECT_EQ(tip->CalculateTextWidth(), 250.0f) << "the same text is not measured again";
}

TEST_F(ToolTipTest, ThePanelSitsOnItsSideOfThePointerAndStaysInsideTheParent)
{
    struct Case {
        ToolTip::Orientation orientation;
        eng::Vector2 pointer;
        float dx; ///< Panel centre from the pointer, in half widths plus padding.
        float dy;
    };
    // The fourth side, bottom right, is what the first test sees without setting an orientation.
    const Case cases[] = {
        { ToolTip::Orientation::topLeft, { 400, 300 }, -1.0f, 1.0f },
        { ToolTip::Orientation::bottomLeft, { 400, 300 }, -1.0f, -1.0f },
        { ToolTip::Orientation::topRight, { 400, 300 }, 1.0f, 1.0f },
    };
    for (const Case& c : cases) {
        tip->orientation = c.orientation;
        HoverAt(c.pointer);
        ASSERT_TRUE(Shown());
        const float w = Panel()->toolTipRect.Get()->Size().x;
        EXPECT_NEAR(PanelAt().x, c.pointer.x + c.dx * (w / 2.0f + 22.0f), 1e-3f);
        EXPECT_NEAR(PanelAt().y, c.pointer.y + c.dy * (44.0f + 22.0f), 1e-3f);
    }

    // Near the right edge a bottom-right panel is pushed back: its right side keeps 22 from the edge.
    eng::UiRect& wide = *tip->GetEntity().Get<eng::UiRect>();
    // The badge now spans 600..800, so a pointer at 790 still rests on it. Unhindered, the panel's
    // left side would start at 812, beyond the screen; pushed back, its right side ends at 778.
    wide.SetAnchoredPosition({ 700, 300 });
    wide.SetSizeDelta({ 200, 40 });
    tip->orientation = ToolTip::Orientation::bottomRight;
    HoverAt({ 790, 300 });
    ASSERT_TRUE(Shown());
    const float w = Panel()->toolTipRect.Get()->Size().x;
    EXPECT_NEAR(PanelAt().x + w / 2.0f, 800.0f - 22.0f, 1e-3f);
}

TEST_F(ToolTipTest, AFastPointerHidesThePanelAndASlowOneIsFollowed)
{
    struct Case {
        float pixelsPerFrame; ///< At ten frames a second.
        bool followed;
    };
    // The pointer also moves half as far in y, so 8 makes about 8.9 pixels a frame or 89 a second,
    // and 7 about 78. Both paths stay on the badge, so a hidden panel is due to speed and not to
    // leaving.
    for (const Case c : { Case { 8.0f, false }, Case { 7.0f, true } }) {
        HoverAt({ 380, 300 });
        ASSERT_TRUE(Shown());
        const eng::Vector3 before = PanelAt();
        MoveTo({ 380 + c.pixelsPerFrame, 300 + c.pixelsPerFrame * 0.5f });
        harness.Step();
        EXPECT_EQ(Shown(), c.followed) << c.pixelsPerFrame;
        // Hiding starts the delay again, while a followed panel has no delay to wait for.
        EXPECT_EQ(tip->hoverTimer.running(), !c.followed);
        EXPECT_NE(Panel(), nullptr) << "hidden, not destroyed";
        if (c.followed) {
            EXPECT_NEAR(PanelAt().x - before.x, c.pixelsPerFrame, 1e-3f);
        }
    }
    harness.Step(6);
    EXPECT_TRUE(Shown()) << "shown again once the pointer rests";
}

TEST_F(ToolTipTest, AKeyHintNamesTheBoundKeyAndMarksTheTextEnglish)
{
    using korvun::game::ButtonEvent;
    ButtonEvent pause;
    pause.ident = static_cast<int32_t>(ButtonEvent::Ident::pause_time);
    pause.key = eng::KeyCode(eng::Key::P);
    ButtonEvent play = pause;
    play.ident = static_cast<int32_t>(ButtonEvent::Ident::normal_time);
    play.key = eng::KeyCode(eng::Key::Alpha1);
    ButtonEvent shadowed = play;
    shadowed.key = eng::KeyCode(eng::Key::Escape);
    // GetAll gives access to the live list, as the assignment below shows, so this has to be a
    // copy.
    const std::vector<ButtonEvent> kept = ButtonEvent::GetAll();
    ButtonEvent::GetAll() = { pause, play, shadowed };
    struct Case {
        ButtonEvent::Ident hotkey;
        std::string shown;
    };
    // The whole marker with its double brackets gives way to the key in single ones. An action
    // without a binding leaves the marker standing.
    const Case cases[] = {
        { ButtonEvent::Ident::pause_time, "Pause [P]" },
        { ButtonEvent::Ident::normal_time, "Pause [1]" }, // a digit key shows its digit; the first binding wins
        { ButtonEvent::Ident::command_window, "Pause [[HOTKEY]]" },
        { ButtonEvent::Ident::none, "Pause [[HOTKEY]]" },
    };
    for (const Case& c : cases) {
        // Ending the last hover first makes each case show a new panel, with its own key and text.
        tip->OnExit();
        tip->hotkey = static_cast<int32_t>(c.hotkey);
        tip->SetText("Pause [[HOTKEY]]");
        tip->OnEnter();
        harness.Step(7);
        ASSERT_TRUE(Shown());
        EXPECT_EQ(PanelText(), c.shown) << ButtonEvent::IdentName(static_cast<int32_t>(c.hotkey));
        EXPECT_TRUE(Panel()->toolTipText.Get()->isEntirelyEnglish);
        Panel()->SetText("Pause");
        EXPECT_TRUE(Panel()->toolTipText.Get()->isEntirelyEnglish) << "the mark stays";
    }
    ButtonEvent::GetAll() = kept;
}

TEST_F(ToolTipTest, WithoutAutoHideLeavingTheElementKeepsThePanel)
{
    tip->autoHide = false;
    MoveTo({ 400, 300 }, 8);
    ASSERT_TRUE(Shown());
    MoveTo({ 700, 100 }, 2);
    EXPECT_TRUE(tip->onDisplay());
    EXPECT_NE(Panel(), nullptr);
    // Without autoHide only the pointer's leaving is ignored; a direct OnExit still ends the
    // hover.
    tip->OnExit();
    harness.Step();
    EXPECT_EQ(Panel(), nullptr);
}

} // namespace
