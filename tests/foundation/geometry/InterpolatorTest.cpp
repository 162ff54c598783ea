/*
 * Drives tweens in fixed time steps and checks the progress, the direction and the value after
 * them. A tween keeps its progress t between 0 and 1, and each call of Interpolate advances it by
 * the time step times the speed, the third constructor argument, then turns t into a value through
 * the easing curve. The call answers false once the tween rests, which ends the stepping loops
 * here. Steps such as 0.25 and 0.5 are exact in binary, so many results can be compared without a
 * tolerance.
 */
#include "foundation/geometry/Interpolator.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using korvun::engine::EasingMode;
using korvun::engine::Interpolator;
using korvun::engine::InterpolatorExtensions;

/// Steps the tween until it rests (or max steps) and answers the progress after each step.
std::vector<float> StepUntilRest(Interpolator<float>& lerp, float dt, int max_steps = 100)
{
    std::vector<float> progress;
    // A call that answers false made no step and adds no entry. The step limit is what ends the
    // loop for a tween that bounces without end.
    for (int i = 0; i < max_steps && InterpolatorExtensions::Interpolate(lerp, dt); ++i)
        progress.push_back(lerp.t);
    return progress;
}

TEST(Interpolator, ANewTweenRunsToItsEndAndRests)
{
    // With speed 2 a step of 0.25 s moves t by 0.5, so two steps reach the end and the third call
    // finds the tween at rest.
    Interpolator<float> lerp(10.0f, 20.0f, 2.0f, EasingMode::Linear, false, 0.0f);
    EXPECT_EQ(StepUntilRest(lerp, 0.25f), (std::vector<float> { 0.5f, 1.0f }));
    EXPECT_FALSE(lerp.ShouldInterpolate());
    EXPECT_EQ(static_cast<float>(lerp), 20.0f);

    Interpolator<float> fast(0.0f, 1.0f, 3.0f, EasingMode::Linear, false, 0.0f);
    InterpolatorExtensions::Interpolate(fast, 0.5f);
    EXPECT_EQ(fast.t, 1.0f); // clamped, not 1.5
}

TEST(Interpolator, StopAndGotoTakeOneDirtyStep)
{
    Interpolator<float> stopped(3.0f, 9.0f, 1.0f, EasingMode::Linear, false, 0.0f);
    // At t = 0 and running back there is nowhere to go, yet Stop marks the tween dirty, which
    // grants one more step so that the value is written.
    stopped.Stop(-1);
    EXPECT_EQ(StepUntilRest(stopped, 0.1f), (std::vector<float> { 0.0f }));
    EXPECT_EQ(stopped.current, 3.0f);

    Interpolator<float> jumped(3.0f, 9.0f, 1.0f, EasingMode::Linear, false, 0.0f);
    // Goto places t at the end straight away; the value follows with the one step that comes
    // after.
    jumped.Goto(1);
    EXPECT_EQ(StepUntilRest(jumped, 0.1f), (std::vector<float> { 1.0f }));
    EXPECT_EQ(jumped.current, 9.0f);
    jumped.Goto(-1);
    EXPECT_EQ(jumped.t, 0.0f);
    EXPECT_EQ(StepUntilRest(jumped, 0.1f), (std::vector<float> { 0.0f }));
    EXPECT_EQ(jumped.current, 3.0f);
}

TEST(Interpolator, PulsesComeToRestAtTheirEndState)
{
    struct Case {
        const char* name;
        int start_dir;
        float start_t;
        int repetitions;
        int end_state;
        int reversals;
        float rest_t;
    };
    // A pulse of n takes 2n reversals when the tween already runs towards its end state, and 2n -
    // 1 when it runs the other way. Four pulses running forward to the end make 8; two running
    // forward but resting at the start make 3.
    const std::vector<Case> cases {
        { "token bounce", -1, 0.0f, 1, -1, 2, 0.0f },
        { "four to the end", 1, 0.0f, 4, 1, 8, 1.0f },
        { "one while running back", -1, 0.5f, 1, 1, 1, 1.0f },
        { "two while running forward", 1, 0.5f, 2, -1, 3, 0.0f },
    };
    for (const Case& c : cases) {
        Interpolator<float> lerp(0.0f, 1.0f, 1.0f, EasingMode::Linear, false, c.start_t);
        // Stop serves here to set the direction in which the tween runs when the pulse is asked
        // for.
        lerp.Stop(c.start_dir);
        lerp.Pulse(c.repetitions, c.end_state);
        EXPECT_EQ(lerp.bounceRepetitions, c.reversals) << c.name;
        int reversals = 0;
        // Read after Pulse and before the first step, so a reversal made in that very step is
        // counted too.
        int dir = lerp.dir();
        // The longest case, 8 reversals at four steps a run, needs 36 steps. The limit turns a
        // tween that never rests into a failed check instead of a hang.
        for (int i = 0; i < 1000 && InterpolatorExtensions::Interpolate(lerp, 0.25f); ++i) {
            if (lerp.dir() != dir) ++reversals;
            dir = lerp.dir();
        }
        EXPECT_EQ(reversals, c.reversals) << c.name;
        EXPECT_EQ(lerp.t, c.rest_t) << c.name;
        EXPECT_FALSE(lerp.ShouldInterpolate()) << c.name;
    }
}

TEST(Interpolator, EndlessBouncingUntilStopped)
{
    Interpolator<float> lerp(0.0f, 1.0f, 1.0f, EasingMode::Linear, true, 0.0f);
    EXPECT_EQ(lerp.bounceRepetitions, -1);
    // Eight steps cover two full rounds. Each end shows up once, because the tween turns round in
    // the same step that reaches it.
    std::vector<float> progress = StepUntilRest(lerp, 0.5f, 8);
    EXPECT_EQ(progress, (std::vector<float> { 0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f }));
    EXPECT_TRUE(lerp.ShouldInterpolate());
    // Ends the bouncing as well as setting the direction: the tween runs to 1 and then rests.
    lerp.FadeIn();
    StepUntilRest(lerp, 0.5f);
    EXPECT_EQ(lerp.t, 1.0f);
    EXPECT_FALSE(lerp.ShouldInterpolate());
}

TEST(Interpolator, DelayedBounceAndReversalPauses)
{
    Interpolator<float> delayed(0.0f, 1.0f, 1.0f, EasingMode::Linear, false, 1.0f);
    // At t = 1 and running forward the tween would rest. The pending bounce alone keeps it
    // stepping through the delay.
    delayed.Stop(1);
    delayed.Bounce(2.0f);
    EXPECT_TRUE(delayed.doBounce);
    // Three steps of 0.5 s use 1.5 s of the 2 s delay. The fourth uses the rest, and the
    // repetitions turn to -1, the mark for endless bouncing.
    for (int i = 0; i < 3; ++i)
        InterpolatorExtensions::Interpolate(delayed, 0.5f);
    EXPECT_EQ(delayed.bounceRepetitions, 0); // 0.5 s of the delay left
    InterpolatorExtensions::Interpolate(delayed, 0.5f);
    EXPECT_EQ(delayed.bounceRepetitions, -1);
    delayed.Bounce(0.0f); // already endless: nothing changes
    EXPECT_EQ(delayed.bounceDelay, 0.0f);

    Interpolator<float> paused(0.0f, 1.0f, 2.0f, EasingMode::Linear, true, 0.5f);
    paused.bounceOutDelay = 0.5f;
    InterpolatorExtensions::Interpolate(paused, 0.25f); // reaches 1 and reverses
    EXPECT_EQ(paused.dir(), -1);
    EXPECT_EQ(paused.IntegrateTime(0.2f), 1.0f); // held, raw t
    EXPECT_EQ(paused.IntegrateTime(0.2f), 1.0f);
    // The pause is 0.5 s. Two calls of 0.2 s use up 0.4 s and hold t at 1; the third brings the
    // sum to 0.6 s, so t starts to fall.
    EXPECT_LT(paused.IntegrateTime(0.2f), 1.0f); // the pause has run out
}

TEST(Interpolator, EasingCurves)
{
    using korvun::engine::Ease;
    struct Case {
        EasingMode mode;
        float t;
        float e;
    };
    // The elastic curve does not land on 1: at t = 1 it is still 2^-10 * 0.5 = 0.00048828 above
    // it, and at 0.5 it overshoots by 2^-5 * 0.5 = 0.015625. The bounce at 0.5 lies in its second
    // arc, 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75.
    const std::vector<Case> cases {
        { EasingMode::Linear, 0.3f, 0.3f },
        { EasingMode::EaseIn2, 0.5f, 0.25f },
        { EasingMode::EaseIn3, 0.5f, 0.125f },
        { EasingMode::EaseIn4, 0.5f, 0.0625f },
        { EasingMode::EaseIn5, 0.5f, 0.03125f },
        { EasingMode::EaseOutElastic, 0.0f, 0.0f },
        { EasingMode::EaseOutElastic, 0.5f, 1.015625f },
        { EasingMode::EaseOutElastic, 1.0f, 1.00048828f },
        { EasingMode::EaseOutBounce, 1.0f, 1.0f },
        { EasingMode::EaseOutBounce, 0.2f, 7.5625f * 0.04f },
        { EasingMode::EaseOutBounce, 0.5f, 7.5625f * 0.0020661f + 0.75f },
        { EasingMode::Wave, 0.0f, 0.0f },
        { EasingMode::Wave, 0.375f, 0.5f },
        { EasingMode::Wave, 0.8f, 1.0f },
    };
    // The tolerance covers the rounded literals in the table and is still small enough to tell the
    // elastic curve's end from a plain 1.
    for (const Case& c : cases)
        EXPECT_NEAR(Ease(c.mode, c.t), c.e, 1e-4f) << static_cast<int>(c.mode) << " at " << c.t;

    test_support::LogCapture log;
    // A mode outside the enum gives back t unchanged, so the tween goes on linearly while the
    // error is logged.
    EXPECT_EQ(Ease(static_cast<EasingMode>(42), 0.7f), 0.7f);
    EXPECT_TRUE(log.Contains("Error", "Interpolation easing mode '42' is not implemented."));
}

TEST(Interpolator, EnqueuedEasingTakesOverAtTheNextEnd)
{
    Interpolator<float> lerp(0.0f, 1.0f, 1.0f, EasingMode::Linear, false, 0.0f);
    InterpolatorExtensions::Interpolate(lerp, 0.25f);
    lerp.EnqueueFunction(EasingMode::EaseIn2);
    InterpolatorExtensions::Interpolate(lerp, 0.25f);
    EXPECT_EQ(lerp.current, 0.5f); // still linear mid-run
    // This step brings t to 1, and reaching an end is what puts the queued mode in place.
    InterpolatorExtensions::Interpolate(lerp, 0.5f);
    EXPECT_EQ(lerp.mode, EasingMode::EaseIn2);
    lerp.Stop(-1);
    // Running back from 1, t is 0.5 again, but now eased: 0.5 squared is 0.25, where the linear
    // run gave 0.5.
    InterpolatorExtensions::Interpolate(lerp, 0.5f);
    EXPECT_EQ(lerp.current, 0.25f);

    Interpolator<float> custom(
        0.0f, 10.0f, 1.0f, [](float t) { return 1.0f - t; }, false, 0.0f);
    custom.EnqueueFunction(EasingMode::EaseIn2);
    // At t = 1 the custom curve gives 1 - 1 = 0 and so the value 0; the queued curve would have
    // given 10.
    InterpolatorExtensions::Interpolate(custom, 1.0f);
    EXPECT_EQ(custom.current, 0.0f); // the custom curve keeps precedence
}

TEST(Interpolator, NewTargetsAndValueKinds)
{
    Interpolator<eng::Vector2> move({ 0, 0 }, { 10, 20 }, 1.0f, EasingMode::Linear, false, 0.0f);
    InterpolatorExtensions::Interpolate(move, 0.5f);
    EXPECT_EQ(move.current, (eng::Vector2 { 5, 10 }));
    // The run starts over from the value reached so far. Halfway from (5, 10) to (5, 0) is then
    // (5, 5).
    move.SetNewTargetValue({ 5, 0 });
    EXPECT_EQ(move.from(), (eng::Vector2 { 5, 10 }));
    InterpolatorExtensions::Interpolate(move, 0.5f);
    EXPECT_EQ(move.current, (eng::Vector2 { 5, 5 }));

    // Running back, a new target settles at once at the new start.
    Interpolator<float> back(0.0f, 1.0f, 1.0f, EasingMode::Linear, false, 0.5f);
    // No step has run yet, so the value is set by hand; it becomes the new start when the target
    // changes.
    back.current = 0.5f;
    back.SetDir(-1);
    back.SetNewTargetValue(4.0f);
    InterpolatorExtensions::Interpolate(back, 0.1f);
    EXPECT_EQ(back.current, 0.5f);
    EXPECT_FALSE(back.ShouldInterpolate());

    Interpolator<eng::Color32> tint(
        { 0, 100, 200, 255 }, { 255, 0, 100, 0 }, 1.0f, EasingMode::EaseOutElastic, false, 0.0f);
    InterpolatorExtensions::Interpolate(tint, 0.5f);
    // The curve gives 1.015625 at the halfway point. Red would be about 259 and stops at 255,
    // green and alpha would fall below 0 and stop there, and blue is 200 - 101.56 = 98.44, stored
    // as 98.
    EXPECT_EQ(tint.current, (eng::Color32 { 255, 0, 98, 0 })); // overshoots stop at the channel's ends

    Interpolator<eng::Color> fade({ 1, 1, 1, 0 }, { 1, 1, 1, 1 }, 4.0f, EasingMode::Linear, false, 0.0f);
    InterpolatorExtensions::Interpolate(fade, 0.125f);
    EXPECT_EQ(fade.current.a, 0.5f);
    Interpolator<eng::Vector3> lift({ 0, 0, 0 }, { 0, 0, -8 }, 1.0f, EasingMode::EaseIn3, false, 0.0f);
    // EaseIn3 gives 0.125 at t = 0.5, and an eighth of -8 is -1.
    InterpolatorExtensions::Interpolate(lift, 0.5f);
    EXPECT_EQ(lift.current, (eng::Vector3 { 0, 0, -1 }));
}

TEST(Interpolator, MovesOnlyWhenAStepWouldChangeIt)
{
    struct Case {
        const char* name;
        float t;
        int dir;
        bool dirty;
        int repetitions;
        float bounce_delay;
        bool moves;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A step is due when the tween is dirty, has reversals left (-1 counts), or has a delay above
    // zero. Otherwise t decides: strictly between the ends it moves whatever the direction, at an
    // end only if the direction leads inwards. Beyond the ends, and for a t that is no number, it
    // rests; negative zero counts as the start.
    const std::vector<Case> cases {
        { "resting at the start", 0.0f, -1, false, 0, 0.0f, false },
        { "resting at the start, negative zero", -0.0f, -1, false, 0, 0.0f, false },
        { "resting at the start, no direction", 0.0f, 0, false, 0, 0.0f, false },
        { "leaving the start", 0.0f, 1, false, 0, 0.0f, true },
        { "leaving the start, negative zero", -0.0f, 1, false, 0, 0.0f, true },
        { "resting at the end", 1.0f, 1, false, 0, 0.0f, false },
        { "resting at the end, no direction", 1.0f, 0, false, 0, 0.0f, false },
        { "leaving the end", 1.0f, -1, false, 0, 0.0f, true },
        { "between the ends", 0.5f, -1, false, 0, 0.0f, true },
        { "between the ends, no direction", 0.5f, 0, false, 0, 0.0f, true },
        { "past the end", 1.5f, -1, false, 0, 0.0f, false },
        { "before the start", -0.5f, 1, false, 0, 0.0f, false },
        { "no progress at all", nan, 1, false, 0, 0.0f, false },
        { "told anew at rest", 0.0f, -1, true, 0, 0.0f, true },
        { "reversals to make at rest", 1.0f, 1, false, 2, 0.0f, true },
        { "endless bouncing at rest", 0.0f, -1, false, -1, 0.0f, true },
        { "a bounce due at rest", 0.0f, -1, false, 0, 0.5f, true },
        { "a bounce due, past the end", 1.5f, 1, false, 0, 0.5f, true },
        { "a spent delay at rest", 1.0f, 1, false, 0, -0.5f, false },
    };
    for (const Case& c : cases) {
        Interpolator<float> lerp(0.0f, 1.0f, 1.0f, EasingMode::Linear, false, 0.0f);
        // The fields are written directly, so each case holds its exact state without the side
        // effects of Stop, Goto or Bounce.
        lerp.t = c.t;
        lerp.SetDir(c.dir);
        lerp.isDirty = c.dirty;
        lerp.bounceRepetitions = c.repetitions;
        lerp.bounceDelay = c.bounce_delay;
        EXPECT_EQ(lerp.ShouldInterpolate(), c.moves) << c.name;
        // A tween at rest is left as it is, its value too.
        lerp.current = -7.0f;
        EXPECT_EQ(InterpolatorExtensions::Interpolate(lerp, 0.25f), c.moves) << c.name;
        // The value -7 lies outside the 0 to 1 range of this tween, so finding it unchanged shows
        // that no step wrote a value.
        EXPECT_EQ(lerp.current == -7.0f, !c.moves) << c.name;
    }
}

} // namespace
