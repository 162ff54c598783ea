/*
 * Steps a headless engine frame by frame to pin down when AnimatorHelper begins, ends, repeats,
 * freezes, hides and destroys an animation. The fixture makes time countable: at ten frames a
 * second, a play of one second takes ten frames. Record writes both of the helper's signals into
 * one list, so tests can compare their order as well as their number. The pause factor is static
 * and outlives a test, so the fixture resets it when it is torn down.
 */
#include "foundation/view/AnimatorHelper.h"

#include "foundation/core/FoundationSimulator.h"
#include "tests/support/LogCapture.h"

#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using korvun::engine::AnimatorHelper;
using korvun::engine::FoundationSimulator;

/// An animator at ten frames a second whose states have no clip: each plays for one second, ten frames.
class AnimatorHelperTest : public testing::Test {
protected:
    AnimatorHelperTest()
    {
        eng::FrameSettings settings;
        settings.target_frame_rate = 10;
        harness.GetEngine().ApplyFrameSettings(settings);
        animator = MakeAnimator("Chip");
        harness.Step(1);
    }
    // The pause test sets the static pauseMultiplier to 0; without this reset, a test that broke
    // off there would leave later ones frozen.
    ~AnimatorHelperTest() override { FoundationSimulator::ResetFoundationStaticVariables(); }

    static eng::Animator* MakeAnimator(const std::string& name)
    {
        // There are no parameters and no transitions, so the state changes only when a helper asks
        // for it.
        auto parsed = eng::AnimatorController::Parse("Pulses",
            R"({ "parameters": [], "layers": [ { "name": "Base Layer", "defaultState": "idle",
                 "states": [ { "name": "idle" }, { "name": "walk" }, { "name": "shake" } ], "anyState": [] } ] })");
        // Throws because the ASSERT macros of GoogleTest need a function that returns void, and
        // this one returns the animator.
        if (parsed.HasError()) throw std::runtime_error("controller");
        // The entity owns the animator; the returned pointer is valid only as long as that entity
        // lives.
        eng::Animator* made = &eng::CreateEntity(name).Add<eng::Animator>();
        made->SetController(parsed.Value());
        return made;
    }

    /// Writes "began walk" and "finished walk" as the helper tells them.
    void Record(AnimatorHelper& helper)
    {
        connections.push_back(helper.OnStateBegan.Connect(
            [this](AnimatorHelper&, const std::string& state) { told.push_back("began " + state); }));
        connections.push_back(helper.OnStateFinished.Connect(
            [this](AnimatorHelper&, const std::string& state) { told.push_back("finished " + state); }));
    }
    int Count(const std::string& what) const { return static_cast<int>(std::count(told.begin(), told.end(), what)); }
    // Progress in plays, not seconds: 1.0 is the end of the first play, and three frames give
    // about 0.3.
    float Time() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }

    // Declared first and so destroyed last: the connections and the list they write to go before
    // the engine does.
    eng::test::Harness harness;
    eng::Animator* animator = nullptr;
    std::vector<std::string> told;
    std::vector<eng::Connection> connections;
};

TEST_F(AnimatorHelperTest, ALoopBeginsAndEndsEachPlayAndThenItsRoutineEnds)
{
    struct Case {
        const char* name;
        int32_t repetitions;
        int plays;
    };
    const std::vector<Case> cases {
        { "three times", 3, 3 },
        { "once", 1, 1 },
        { "no repetition still plays once", 0, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        AnimatorHelper helper(animator, "idle", false, true);
        Record(helper);
        helper.Loop("walk", c.repetitions);
        // Twelve frames for each play: ten to run and two to spare for its begin and end. For
        // three plays that is 36 frames, enough for an unwanted fourth to begin near frame 30 and
        // spoil the count.
        harness.Step(12 * c.plays);
        EXPECT_EQ(Count("began walk"), c.plays);
        EXPECT_EQ(Count("finished walk"), c.plays);
        EXPECT_FALSE(helper.IsAnimating());
        EXPECT_FALSE(helper.isRoutineRunning());
        EXPECT_TRUE(helper.IsPlaying("walk")) << "the state last begun, also once ended";
        // The next pass makes a new helper, so the connections to this one are dropped first.
        connections.clear();
    }
}

TEST_F(AnimatorHelperTest, AskingForTheLoopingStateAgainChangesNothingButLoopingTheDefaultRestarts)
{
    // The default state is "walk", so Loop with only a number and Loop("walk", ...) mean the same
    // state, and the test can tell the two overloads apart.
    AnimatorHelper helper(animator, "walk", false, true);
    Record(helper);
    helper.Loop(AnimatorHelper::kForever);
    harness.Step(5);
    helper.Loop("walk", 3);
    EXPECT_EQ(helper.loop, AnimatorHelper::kForever) << "ignored while it loops";
    EXPECT_EQ(Count("began walk"), 1);
    // Without a state name the call is not ignored: the count is replaced and the state begins
    // anew, hence the second "began walk".
    helper.Loop(3);
    EXPECT_EQ(helper.loop, 3);
    EXPECT_EQ(Count("began walk"), 2);
    // Three plays take about 30 frames; 60 would also reveal a loop that still runs forever.
    harness.Step(60);
    EXPECT_FALSE(helper.IsAnimating()) << "the restarted loop ran its three plays";
}

TEST_F(AnimatorHelperTest, AnotherStateEndsTheHalfPlayedOneFirstAndTheSameStateStartsOverUntold)
{
    AnimatorHelper helper(animator, "idle", false, true);
    Record(helper);
    helper.Play("walk");
    harness.Step(5);
    helper.Play("walk");
    EXPECT_EQ(told, (std::vector<std::string> { "began walk", "began walk" })) << "a restart tells no end";
    // Five frames had brought the play to about 0.5. One frame after the restart it stands near
    // 0.1; without a restart it would be near 0.6, above the limit of 0.2.
    harness.Step(1);
    EXPECT_LT(Time(), 0.2f) << "from its beginning";
    harness.Step(4);
    // The play is only half done here, yet its end is told inside this call, before the new state
    // begins.
    helper.Play("shake");
    EXPECT_EQ(told, (std::vector<std::string> { "began walk", "began walk", "finished walk", "began shake" }));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("shake"));
}

TEST_F(AnimatorHelperTest, APausedGameFreezesTheAnimationUnlessItAnimatesWhenPaused)
{
    struct Case {
        const char* name;
        bool animateWhenPaused;
        bool advancesWhilePaused;
    };
    const std::vector<Case> cases {
        { "frozen", false, false },
        { "goes on at its own speed", true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own animator, so progress from the case before cannot leak into the
        // comparison.
        eng::Animator* own = MakeAnimator(c.name);
        AnimatorHelper helper(own, "walk", c.animateWhenPaused, false);
        helper.Play();
        harness.Step(3);
        FoundationSimulator::pauseMultiplier = 0.0f;
        // Lets the pause take effect before the first reading. Up to the second reading 3 + 2 + 3
        // = 8 frames pass, fewer than the ten of a play, so the unfrozen case is still under way.
        harness.Step(2);
        const float paused_at = own->GetCurrentAnimatorStateInfo(0).normalizedTime;
        harness.Step(3);
        const float later = own->GetCurrentAnimatorStateInfo(0).normalizedTime;
        EXPECT_EQ(later > paused_at, c.advancesWhilePaused);
        FoundationSimulator::pauseMultiplier = 1.0f;
        harness.Step(3);
        EXPECT_GT(own->GetCurrentAnimatorStateInfo(0).normalizedTime, later) << "it goes on when the game does";
    }
}

TEST_F(AnimatorHelperTest, StopHidesTheObjectWithinAFrameAndTellsNoEnd)
{
    // With the last argument false, the entity is switched off as soon as the helper exists, and
    // Play switches it on.
    AnimatorHelper helper(animator, "walk", false, false);
    EXPECT_FALSE(animator->GetEntity().ActiveSelf()) << "hidden until played";
    Record(helper);
    helper.Play();
    EXPECT_TRUE(animator->GetEntity().ActiveSelf());
    EXPECT_TRUE(helper.IsAnimating()) << "animating before the animator has advanced";
    harness.Step(4);
    helper.Stop();
    // The object is checked only after one more frame, since hiding need not happen inside Stop
    // itself.
    harness.Step(1);
    EXPECT_FALSE(animator->GetEntity().ActiveSelf());
    EXPECT_FALSE(helper.IsAnimating());
    EXPECT_EQ(told, (std::vector<std::string> { "began walk" }));
    helper.Play();
    EXPECT_TRUE(animator->GetEntity().ActiveSelf()) << "a stopped helper plays again";
}

TEST_F(AnimatorHelperTest, DestroyIsAtOnceWhileIdleAndAfterTheEndOfThatFrameWhilePlaying)
{
    eng::Animator* idle = MakeAnimator("Idle explosion");
    AnimatorHelper resting(idle, "walk", false, true);
    // A handle answers null once its entity is destroyed. The raw pointer would dangle, so idle
    // must not be used after the next step.
    const eng::Handle<eng::Entity> resting_owner(&idle->GetEntity());
    resting.Destroy();
    harness.Step(1);
    EXPECT_EQ(resting_owner.Get(), nullptr);

    AnimatorHelper playing(animator, "walk", false, true);
    const eng::Handle<eng::Entity> owner(&animator->GetEntity());
    Record(playing);
    bool owner_alive_at_end = false;
    // Notes whether the entity still lived at the moment the end was told, which cannot be found
    // out afterwards.
    connections.push_back(playing.OnStateFinished.Connect(
        [&](AnimatorHelper&, const std::string&) { owner_alive_at_end = owner.Get() != nullptr; }));
    playing.Play();
    // Stops at the frame where the animator has reached the end but the helper has not yet told
    // it. Destroy then falls exactly between the two.
    ASSERT_TRUE(harness.RunUntil([this] { return Time() >= 1.0f; }, 30));
    playing.Destroy(); // the routine sees the end at its next step
    EXPECT_NE(owner.Get(), nullptr) << "not while playing";
    harness.Step(2);
    EXPECT_EQ(told, (std::vector<std::string> { "began walk", "finished walk" }));
    EXPECT_TRUE(owner_alive_at_end) << "the end is told first";
    EXPECT_EQ(owner.Get(), nullptr);

    test_support::LogCapture log;
    // Playing after Destroy is refused with a warning; the log capture starts just above, so only
    // this call is counted.
    playing.Play("shake");
    EXPECT_EQ(log.CountContaining("Warning", "invoked, while mustDestroy = true"), 1);
}

TEST_F(AnimatorHelperTest, AThrowingEndHandlerIsLoggedAndTheNextStateStillBegins)
{
    AnimatorHelper helper(animator, "idle", false, true);
    Record(helper);
    connections.push_back(helper.OnStateFinished.Connect(
        [](AnimatorHelper&, const std::string&) { throw std::runtime_error("handler broke"); }));
    test_support::LogCapture log;
    helper.Play("walk");
    // Three of ten frames leave "walk" unfinished, so the next Play has to tell its end and
    // thereby runs the throwing handler.
    harness.Step(3);
    helper.Play("shake");
    // The exception is caught and logged inside the helper: it does not reach the caller of Play,
    // and "shake" still begins.
    EXPECT_EQ(log.CountContaining("Error", "- exception: handler broke"), 1);
    EXPECT_EQ(told.back(), "began shake");
}

TEST_F(AnimatorHelperTest, AnEndNobodyListensForStaysUntoldForTheNextBegin)
{
    AnimatorHelper helper(animator, "idle", false, true);
    // Played before Record on purpose: the end comes while OnStateFinished has no listener.
    helper.Play("walk");
    harness.Step(12);
    EXPECT_FALSE(helper.IsAnimating());
    EXPECT_FALSE(helper.hasFinishedCurrentState) << "nobody heard the end";
    // Connected after "walk" has ended, the listener still hears that end, because the flag above
    // was left false and the next Play makes up for it.
    Record(helper);
    helper.Play("shake");
    EXPECT_EQ(told, (std::vector<std::string> { "finished walk", "began shake" }))
        << "the next begin tells the end first";
}

// Needs no fixture, since the fixture would create the very animator that is absent here.
TEST(AnimatorHelperWithoutAnimator, IsLoggedAndPlaysNothing)
{
    eng::test::Harness harness;
    test_support::LogCapture log;
    AnimatorHelper helper(nullptr, "hammer", false, false);
    EXPECT_EQ(log.CountContaining("Error", "Created a new animator helper with 'null' animation."), 1);
    // Even an endless loop must return and leave the helper idle, as there is no animator whose
    // end could be awaited.
    helper.Loop(AnimatorHelper::kForever);
    EXPECT_EQ(helper.animator(), nullptr);
    EXPECT_FALSE(helper.IsAnimating());
    EXPECT_EQ(helper.GetAnimationTime(), 1.0f);
}

} // namespace
