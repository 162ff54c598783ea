/*
 * Feeds key, mouse, touch, wheel and text events to one Input object and checks what its queries
 * answer in the same frame and in the frames after it. The fixture owns both the clock and the
 * Input: NextFrame opens a frame, events follow, and the queries then describe that frame as it
 * stands so far. One-frame facts such as key edges, wheel movement and typed text fade at the next
 * BeginFrame, while held keys and live touches carry over. The mouse goes through the same key and
 * touch queries, so the mouse tests look for keys and a finger.
 */
#include "eng/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::Key;
using eng::ScreenPoint;
using eng::TouchPhase;

/// Frames at 60 per second, starting at time 0.
class InputFrames : public ::testing::Test {
protected:
    void NextFrame()
    {
        // The clock moves before the frame opens, so the first frame starts at 1/60 s and Now()
        // gives the time the Input was last told.
        m_time += 1.0 / 60.0;
        input.BeginFrame(m_time);
    }
    double Now() const { return m_time; }

    eng::Input input;

private:
    double m_time = 0.0;
};

TEST_F(InputFrames, KeyGoesDownIsHeldThenGoesUpEachEdgeForOneFrame)
{
    NextFrame();
    // Events come after BeginFrame, and their effect can be read at once, without waiting for
    // another frame.
    input.PressKey(Key::Space);
    EXPECT_TRUE(input.KeyDown(Key::Space));
    EXPECT_TRUE(input.KeyHeld(Key::Space));
    EXPECT_TRUE(input.AnyKeyDown());

    NextFrame();
    input.PressKey(Key::Space); // a repeat from the platform is not a second press
    EXPECT_FALSE(input.KeyDown(Key::Space));
    EXPECT_TRUE(input.KeyHeld(Key::Space));
    EXPECT_FALSE(input.AnyKeyDown());

    NextFrame();
    input.ReleaseKey(Key::Space);
    EXPECT_TRUE(input.KeyUp(Key::Space));
    EXPECT_FALSE(input.KeyHeld(Key::Space));

    NextFrame();
    EXPECT_FALSE(input.KeyUp(Key::Space));
    EXPECT_FALSE(input.AnyKeyHeld());
}

TEST_F(InputFrames, TheKeysThatWentDownThisFrameAreListedByCode)
{
    NextFrame();
    input.PressKey(Key::Space);
    input.PressKey(Key::A);
    input.PressKey(Key::Mouse1);
    // Space is 32, A is 97 and the mouse keys start at 323, so the expected list rises by code.
    EXPECT_EQ(input.KeysDown(), (std::vector<Key> { Key::Space, Key::A, Key::Mouse1 }));
    NextFrame();
    input.PressKey(Key::B);
    EXPECT_EQ(input.KeysDown(), (std::vector<Key> { Key::B })) << "held keys are not listed again";
    NextFrame();
    EXPECT_TRUE(input.KeysDown().empty());
}

TEST_F(InputFrames, PressAndReleaseWithinOneFrameShowBothEdges)
{
    NextFrame();
    input.PressKey(Key::A);
    input.ReleaseKey(Key::A);
    // Edges are kept apart from the held state: the release clears held but does not wipe out the
    // press, so a tap shorter than a frame still reaches code that polls KeyDown.
    EXPECT_TRUE(input.KeyDown(Key::A));
    EXPECT_TRUE(input.KeyUp(Key::A));
    EXPECT_FALSE(input.KeyHeld(Key::A));
}

TEST_F(InputFrames, ReleaseOfAKeyNeverPressedAndOutOfRangeCodesAreIgnored)
{
    NextFrame();
    input.ReleaseKey(Key::B);
    // KeyFromCode passes on codes that belong to no key, so the Input itself has to drop them.
    // None is dropped too, otherwise an unmapped button would count for AnyKeyDown.
    input.PressKey(eng::KeyFromCode(100000));
    input.PressKey(eng::KeyFromCode(-3));
    input.PressKey(Key::None);
    EXPECT_FALSE(input.KeyUp(Key::B));
    EXPECT_FALSE(input.AnyKeyDown());
    EXPECT_FALSE(input.KeyHeld(eng::KeyFromCode(100000)));
}

TEST_F(InputFrames, MouseButtonsAreKeysAndCountForAnyKeyDown)
{
    NextFrame();
    input.MouseButton(1, true, { 5, 5 });
    EXPECT_TRUE(input.AnyKeyDown());
    EXPECT_TRUE(input.KeyDown(Key::Mouse1));
    EXPECT_TRUE(input.MouseButtonHeld(1));
    NextFrame();
    input.MouseButton(1, false, { 5, 5 });
    EXPECT_TRUE(input.MouseButtonUp(1));
}

TEST_F(InputFrames, TouchBeginsMovesRestsEndsAndIsDropped)
{
    NextFrame();
    // The move comes two frames after this, so the expected delta_time is 2/60, about 0.033 s: the
    // time since the touch began, not the length of one frame.
    double began_at = Now();
    input.TouchBegan(3, { 10, 20 });
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.Touches()[0].finger_id, 3);

    NextFrame();
    NextFrame();
    input.TouchMoved(3, { 14, 17 });
    // Two moves in one frame merge into one. The position is the last one given, and the delta
    // runs from where the touch stood before: (16, 17) - (10, 20) = (6, -3).
    input.TouchMoved(3, { 16, 17 });
    const eng::Touch* moved = input.FindTouch(3);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->phase, TouchPhase::Moved);
    EXPECT_EQ(moved->position, (ScreenPoint { 16, 17 }));
    EXPECT_EQ(moved->delta_position, (ScreenPoint { 6, -3 }));
    EXPECT_NEAR(moved->delta_time, Now() - began_at, 1e-6);

    // A frame without a touch event turns Moved into Stationary and clears the delta, but keeps
    // the touch, since no end was reported.
    NextFrame();
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Stationary);
    EXPECT_EQ(input.FindTouch(3)->delta_position, (ScreenPoint {}));

    NextFrame();
    input.TouchEnded(3, { 16, 17 });
    // An ended touch stays listed until the next BeginFrame, so code that polls once per frame
    // gets to see the end.
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Ended);

    NextFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputFrames, TouchThatBeganAndEndedInOneFrameShowsItsEndTheNextFrame)
{
    NextFrame();
    input.TouchBegan(0, { 1, 1 });
    // A touch shows one phase per frame, so this end is held back: Began now, Ended in the next
    // frame at the final position (3, 1), gone in the frame after that.
    input.TouchEnded(0, { 3, 1 });
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);

    NextFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.Touches()[0].position, (ScreenPoint { 3, 1 }));

    NextFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputFrames, TouchesKeepTheOrderTheyBeganIn)
{
    NextFrame();
    input.TouchBegan(5, { 0, 0 });
    input.TouchBegan(2, { 0, 0 });
    NextFrame();
    input.TouchBegan(9, { 0, 0 });
    // Finger 5 leaves the front of the list at the next BeginFrame, and fingers 2 and 9 close up
    // without changing their order.
    input.TouchEnded(5, { 0, 0 });
    NextFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.Touches()[0].finger_id, 2);
    EXPECT_EQ(input.Touches()[1].finger_id, 9);
}

TEST_F(InputFrames, QuickTapsAtOnePlaceCountUpAndSlowOrDistantOnesStartAgain)
{
    NextFrame();
    input.TouchBegan(0, { 100, 100 });
    input.TouchEnded(0, { 100, 100 });
    EXPECT_EQ(input.FindTouch(0)->tap_count, 1);
    // Two frames are needed: the first shows the held-back end of the tap, the second drops it, so
    // finger 0 can begin anew.
    NextFrame();
    NextFrame();
    // Two frames later and only 5 and 2 units away from the first tap, so it counts as the second.
    input.TouchBegan(0, { 105, 98 });
    EXPECT_EQ(input.FindTouch(0)->tap_count, 2);
    input.TouchEnded(0, { 105, 98 });
    NextFrame();
    NextFrame();
    input.TouchBegan(0, { 300, 98 }); // far away
    EXPECT_EQ(input.FindTouch(0)->tap_count, 1);
    input.TouchEnded(0, { 300, 98 });
    // The place is that of the last tap, so here the elapsed time alone has to start the count
    // again.
    for (int i = 0; i < 30; ++i) // half a second later
        NextFrame();
    input.TouchBegan(0, { 300, 98 });
    EXPECT_EQ(input.FindTouch(0)->tap_count, 1);
}

TEST_F(InputFrames, HeldLeftMouseButtonActsAsFingerMinusOne)
{
    NextFrame();
    input.MouseMove({ 40, 50 });
    // Moving with no button held makes no finger, but the position is still followed.
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(input.MousePresent());
    input.MouseButton(0, true, { 40, 50 });
    const eng::Touch* mouse = input.FindTouch(eng::Input::kMouseFinger);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->phase, TouchPhase::Began);

    NextFrame();
    input.MouseMove({ 45, 50 });
    EXPECT_EQ(input.FindTouch(-1)->phase, TouchPhase::Moved);
    EXPECT_EQ(input.FindTouch(-1)->delta_position, (ScreenPoint { 5, 0 }));
    EXPECT_EQ(input.MousePosition(), (ScreenPoint { 45, 50 }));

    NextFrame();
    input.MouseButton(0, false, { 45, 50 });
    EXPECT_EQ(input.FindTouch(-1)->phase, TouchPhase::Ended);
    NextFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputFrames, MouseIsNoTouchWhenTurnedOffButStillHovers)
{
    // Set before the press, because with the setting on the same press would list a touch, as in
    // the test above.
    input.SetMouseActsAsTouch(false);
    NextFrame();
    input.MouseButton(0, true, { 1, 2 });
    input.MouseMove({ 3, 4 });
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(input.MouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), (ScreenPoint { 3, 4 }));
}

TEST_F(InputFrames, WheelAndTypedTextAddUpWithinAFrameAndResetAfterIt)
{
    NextFrame();
    input.Wheel({ 0, 1 });
    // The sum is (0 + 0.5, 1 + 2) = (0.5, 3), exact in float, so it can be compared for equality.
    input.Wheel({ 0.5f, 2 });
    input.TypeText("h");
    input.TypeText("\xC3\xA9"); // é
    input.SetComposition({ "ka", 2, 0 });
    EXPECT_EQ(input.WheelDelta(), (ScreenPoint { 0.5f, 3 }));
    EXPECT_EQ(input.TypedText(), "h\xC3\xA9");

    NextFrame();
    EXPECT_EQ(input.WheelDelta(), (ScreenPoint {}));
    EXPECT_EQ(input.TypedText(), "");
    EXPECT_EQ(input.Composition().text, "ka"); // composition lasts until the input method changes it
}

TEST_F(InputFrames, ReleaseAllLiftsHeldKeysAndCancelsTouches)
{
    NextFrame();
    input.PressKey(Key::LeftShift);
    input.TouchBegan(1, { 0, 0 });
    NextFrame();
    input.ReleaseAll();
    EXPECT_TRUE(input.KeyUp(Key::LeftShift));
    EXPECT_FALSE(input.AnyKeyHeld());
    // Canceled and not Ended, so a reader can tell an interrupted touch from a finished one. It is
    // dropped a frame later just the same.
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Canceled);
    NextFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

} // namespace
