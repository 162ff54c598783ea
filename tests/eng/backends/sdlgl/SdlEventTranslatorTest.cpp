/*
 * Feeds hand-built SDL events straight to SdlEventTranslator, with no window and no SDL queue, and
 * checks what arrives in Input and AppEvents. Static builders make the events, Send translates one
 * into the current frame, and NextFrame opens another. The translator and Input live through the
 * whole test, so held keys and finger ids carry over from frame to frame, while AppEvents is
 * emptied each time. A press, a release or a touch's beginning shows only in its own frame, so
 * tests call NextFrame between steps that must be told apart.
 */
#include "eng/backends/sdlgl/SdlEventTranslator.h"

#include "eng/core/Backend.h"
#include "eng/input/Input.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>

namespace eng {
namespace {

/// Translates hand-made SDL events, one frame at a time, into a fresh Input.
class SdlEventTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A 2x high-DPI window: 100x200 points, 200x400 pixels.
        translator.SetViewSize({ 100, 200, 200, 400 });
        // Opens the first frame, so that a test can send events at once.
        NextFrame();
    }

    // Time goes up before BeginFrame, so the first frame starts at 1/60 s and later ones follow
    // evenly. Only events is replaced; input and translator keep what is held.
    void NextFrame()
    {
        time += 1.0 / 60.0;
        input.BeginFrame(time);
        events = AppEvents {};
    }

    // Several calls add up in one frame: input and events gather the results until NextFrame.
    void Send(const SDL_Event& event) { translator.Translate(event, input, events); }

    // A non-zero repeat marks the keyboard's auto-repeat of a key already down.
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0)
    {
        SDL_Event event {};
        event.type = type;
        event.key.keysym.sym = sym;
        event.key.repeat = repeat;
        return event;
    }
    // x and y are window points from the top-left, as SDL counts them. SDL_TOUCH_MOUSEID as which
    // marks motion that SDL made up from a touch.
    static SDL_Event Motion(int x, int y, Uint32 which = 0)
    {
        SDL_Event event {};
        event.type = SDL_MOUSEMOTION;
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0)
    {
        SDL_Event event {};
        event.type = type;
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    // The whole-number fields are cut towards zero, so 0.5 becomes 0 there and the fraction
    // survives only in preciseX and preciseY.
    static SDL_Event Wheel(float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
    {
        SDL_Event event {};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.preciseX = x;
        event.wheel.preciseY = y;
        event.wheel.x = static_cast<Sint32>(x);
        event.wheel.y = static_cast<Sint32>(y);
        event.wheel.direction = direction;
        return event;
    }
    // x and y are fractions of the window from its top-left, 0 to 1, not points. The default
    // device is an arbitrary id that differs from SDL_MOUSE_TOUCHID.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7)
    {
        SDL_Event event {};
        event.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    static SDL_Event Window(Uint8 what)
    {
        SDL_Event event {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }
    // For events whose type says it all, or whose other fields the test fills in afterwards.
    static SDL_Event Plain(Uint32 type)
    {
        SDL_Event event {};
        event.type = type;
        return event;
    }

    SdlEventTranslator translator;
    Input input;
    AppEvents events;
    double time = 0.0;
};

TEST_F(SdlEventTranslatorTest, KeysGoDownOnceAndUpWithTheSettingsCodes)
{
    Send(Key(SDL_KEYDOWN, SDLK_w));
    EXPECT_TRUE(input.KeyDown(eng::Key::W));
    NextFrame();
    Send(Key(SDL_KEYDOWN, SDLK_w, 1)); // the keyboard's auto-repeat
    // The repeat is no second press, yet the key still counts as held from the frame before.
    EXPECT_FALSE(input.KeyDown(eng::Key::W));
    EXPECT_TRUE(input.KeyHeld(eng::Key::W));
    Send(Key(SDL_KEYUP, SDLK_w));
    EXPECT_TRUE(input.KeyUp(eng::Key::W));
    EXPECT_FALSE(input.KeyHeld(eng::Key::W));

    Send(Key(SDL_KEYDOWN, SDLK_KP_MINUS));
    EXPECT_TRUE(input.KeyDown(eng::Key::KeypadMinus));
    Send(Key(SDL_KEYDOWN, SDLK_UP));
    EXPECT_TRUE(input.KeyDown(eng::Key::UpArrow));
}

// At 2x, point (10, 20) is pixel (20, 40) from the top, and 400 - 40 gives 360 from the bottom.
TEST_F(SdlEventTranslatorTest, MousePositionsAreDrawablePixelsFromTheBottomLeft)
{
    Send(Motion(10, 20));
    EXPECT_EQ(input.MousePosition(), (ScreenPoint { 20.0f, 360.0f }));
    EXPECT_TRUE(input.MousePresent());
    // The top edge maps to the full height of 400, not to the last row's 399.
    Send(Motion(0, 0));
    EXPECT_EQ(input.MousePosition(), (ScreenPoint { 0.0f, 400.0f }));
    Send(Window(SDL_WINDOWEVENT_LEAVE));
    EXPECT_FALSE(input.MousePresent());
}

// SDL numbers left, middle and right 1, 2 and 3, while Input counts left 0, right 1 and middle 2,
// so subtracting one would swap the last two. The right button must also arrive as the key Mouse1.
TEST_F(SdlEventTranslatorTest, MouseButtonsAreNumberedLeftRightMiddle)
{
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5));
    EXPECT_TRUE(input.MouseButtonDown(1));
    EXPECT_TRUE(input.KeyDown(eng::Key::Mouse1));
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 5));
    EXPECT_TRUE(input.MouseButtonDown(2));
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 5));
    EXPECT_TRUE(input.MouseButtonDown(3));
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 100));
    EXPECT_TRUE(input.MouseButtonDown(0));
    NextFrame();
    Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 5));
    EXPECT_TRUE(input.MouseButtonUp(1));
    // The left button got no release, so it is held into this frame.
    EXPECT_TRUE(input.MouseButtonHeld(0));
}

// Point (50, 100) doubles to (100, 200), and 400 - 200 leaves 200 from the bottom.
TEST_F(SdlEventTranslatorTest, HeldLeftButtonIsTheMouseFingerAtItsPixelPosition)
{
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 100));
    const Touch* mouse = input.FindTouch(Input::kMouseFinger);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->phase, TouchPhase::Began);
    EXPECT_EQ(mouse->position, (ScreenPoint { 100.0f, 200.0f }));
}

// SDL can report one touch both as a finger and as a mouse. Letting both through would count the
// finger twice, so the position of the real motion, (20, 360), must stay.
TEST_F(SdlEventTranslatorTest, MouseEventsMadeUpFromTouchesAreDropped)
{
    Send(Motion(10, 20));
    Send(Motion(30, 40, SDL_TOUCH_MOUSEID));
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(input.MousePosition(), (ScreenPoint { 20.0f, 360.0f }));
    EXPECT_FALSE(input.MouseButtonDown(0));
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(SdlEventTranslatorTest, WheelAwayFromThePlayerIsPositiveEvenWithNaturalScrolling)
{
    Send(Wheel(0.0f, 1.0f));
    EXPECT_GT(input.WheelDelta().y, 0.0f);
    NextFrame();
    // A flipped wheel reports both axes with the opposite sign, so (0.5, -2) has to come out as
    // (-0.5, 2).
    Send(Wheel(0.5f, -2.0f, SDL_MOUSEWHEEL_FLIPPED));
    EXPECT_EQ(input.WheelDelta(), (ScreenPoint { -0.5f, 2.0f }));
}

// SDL's finger ids can be any number, so 9001 and 42 become 0 and 1 in the order they touch. The
// fraction 0.25 gives 0.25 * 200 = 50 across and 400 - 0.25 * 400 = 300 up.
TEST_F(SdlEventTranslatorTest, FingersGetTheLowestFreeIdFromZero)
{
    Send(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    ASSERT_NE(input.FindTouch(0), nullptr);
    ASSERT_NE(input.FindTouch(1), nullptr);
    EXPECT_EQ(input.FindTouch(0)->position, (ScreenPoint { 50.0f, 300.0f }));
    EXPECT_EQ(input.FindTouch(1)->position, (ScreenPoint { 100.0f, 200.0f }));

    NextFrame();
    Send(Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Ended);
    NextFrame();
    // The lift was a frame ago, so id 0 is free again and finger 77 takes it, while finger 42
    // keeps id 1.
    Send(Finger(SDL_FINGERDOWN, 77, 0.75f, 0.75f));
    ASSERT_NE(input.FindTouch(0), nullptr);
    EXPECT_EQ(input.FindTouch(0)->position, (ScreenPoint { 150.0f, 100.0f }));
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Stationary);

    // The fraction (0, 1) is the bottom-left corner, which is pixel (0, 0).
    Send(Finger(SDL_FINGERMOTION, 42, 0.0f, 1.0f));
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(input.FindTouch(1)->position, (ScreenPoint { 0.0f, 0.0f }));
}

// The lifted finger still needs id 0 to show its Ended phase in this frame. If the second finger
// took the same id, one of the two phases would be lost.
TEST_F(SdlEventTranslatorTest, AFingerTouchingAsAnotherLiftsDoesNotTakeItsId)
{
    Send(Finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f));
    NextFrame();
    Send(Finger(SDL_FINGERUP, 1, 0.25f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 2, 0.75f, 0.75f));
    ASSERT_NE(input.FindTouch(0), nullptr);
    ASSERT_NE(input.FindTouch(1), nullptr);
    EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Began);
}

// A finger has no id until its press is seen, so a lone motion or lift must not start a touch.
// Touches from SDL_MOUSE_TOUCHID would double the finger that the left button already provides.
TEST_F(SdlEventTranslatorTest, FingersNotSeenGoingDownAndTouchesMadeUpFromTheMouseAreDropped)
{
    Send(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(SdlEventTranslatorTest, TypedAndComposedTextReachTheInput)
{
    SDL_Event typed = Plain(SDL_TEXTINPUT);
    std::strcpy(typed.text.text, "ž!");
    Send(typed);
    EXPECT_EQ(input.TypedText(), "ž!");

    SDL_Event editing = Plain(SDL_TEXTEDITING);
    std::strcpy(editing.edit.text, "ka");
    editing.edit.start = 1;
    editing.edit.length = 1;
    Send(editing);
    // The text, the start and the length pass through unchanged.
    EXPECT_EQ(input.Composition(), (TextComposition { "ka", 1, 1 }));
}

TEST_F(SdlEventTranslatorTest, QuitAndLowMemoryBecomeAppEvents)
{
    Send(Plain(SDL_QUIT));
    EXPECT_TRUE(events.quit_requested);
    EXPECT_FALSE(events.low_memory);
    Send(Plain(SDL_APP_LOWMEMORY));
    EXPECT_TRUE(events.low_memory);
}

// Releases that happen while another window has the focus may not be delivered, so without this a
// key could stay held for good.
TEST_F(SdlEventTranslatorTest, LosingFocusReleasesEverythingHeld)
{
    Send(Key(SDL_KEYDOWN, SDLK_a));
    Send(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    NextFrame();
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(events.focus, false);
    EXPECT_FALSE(input.KeyHeld(eng::Key::A));
    NextFrame();
    // The finger's release came while we were not listening; its later moves must not revive it.
    Send(Finger(SDL_FINGERMOTION, 3, 0.6f, 0.6f));
    EXPECT_EQ(input.FindTouch(0), nullptr);
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(events.focus, true);
}

// The translator has to remember the minimising across frames, since events is emptied between the
// two steps and RESTORED alone does not tell why it came.
TEST_F(SdlEventTranslatorTest, MinimisingPausesAndRestoringResumes)
{
    Send(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(events.pause.has_value()); // restoring a window that was only maximised is no resume
    Send(Window(SDL_WINDOWEVENT_MINIMIZED));
    // An empty optional equals neither true nor false, so this also proves that a value was set.
    EXPECT_EQ(events.pause, true);
    NextFrame();
    Send(Window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(events.pause, false);
}

} // namespace
} // namespace eng
