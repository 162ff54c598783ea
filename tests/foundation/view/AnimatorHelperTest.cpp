#include "foundation/view/AnimatorHelper.h"

#include "tests/support/LogCapture.h"

#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvun::engine::AnimatorHelper;

/// An animator at ten frames a second whose states have no clip: each plays for one second, ten frames.
class AnimatorHelperTest : public testing::Test {
protected:
    AnimatorHelperTest()
    {
        eng::FrameSettings settings;
        settings.target_frame_rate = 10;
        harness.GetEngine().ApplyFrameSettings(settings);
        auto parsed = eng::AnimatorController::Parse("Pulses",
            R"({ "parameters": [], "layers": [ { "name": "Base Layer", "defaultState": "idle",
                 "states": [ { "name": "idle" }, { "name": "pulse" }, { "name": "shake" } ], "anyState": [] } ] })");
        if (parsed.HasError()) throw std::runtime_error("controller");
        animator = &eng::CreateEntity("Chip").Add<eng::Animator>();
        animator->SetController(parsed.Value());
        harness.Step(1);
    }

    eng::test::Harness harness;
    eng::Animator* animator = nullptr;
};

TEST_F(AnimatorHelperTest, ALoopPlaysItsRepetitionsAndThenTellsOnce)
{
    struct Case {
        const char* name;
        int32_t repetitions;
        int framesPlayed;
        bool stillAnimating;
        int finishedTimes;
    };
    const std::vector<Case> cases {
        { "once: finished after one play", 1, 12, false, 1 },
        { "three times: still going after two and a half plays", 3, 26, true, 0 },
        { "three times: finished after three plays", 3, 40, false, 1 },
        { "for ever: never finished", AnimatorHelper::kForever, 60, true, 0 },
        { "no repetition: nothing plays", 0, 12, false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimatorHelper helper(animator, "idle", false, true);
        std::vector<std::string> finished;
        const eng::Connection told = helper.OnStateFinished.Connect(
            [&finished](AnimatorHelper&, const std::string& state) { finished.push_back(state); });
        helper.Loop("pulse", c.repetitions);
        harness.Step(c.framesPlayed);
        EXPECT_EQ(helper.currentState, "pulse");
        EXPECT_EQ(helper.IsAnimating(), c.stillAnimating);
        EXPECT_EQ(static_cast<int>(finished.size()), c.finishedTimes);
        if (c.stillAnimating) {
            EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("pulse"));
        }
        // Back to rest for the next case.
        helper.Play("idle");
        harness.Step(12);
    }
}

TEST_F(AnimatorHelperTest, AnotherStatesEndDoesNotCountAndAHelperNotAlwaysActiveHidesUntilPlayed)
{
    AnimatorHelper helper(animator, "shake", false, false);
    EXPECT_FALSE(animator->GetEntity().ActiveSelf()) << "hidden until played";
    helper.Loop(2);
    EXPECT_TRUE(animator->GetEntity().ActiveSelf());
    EXPECT_EQ(helper.currentState, "shake") << "the default state";
    harness.Step(12);
    EXPECT_TRUE(helper.IsAnimating()) << "one of two plays done";
    EXPECT_EQ(helper.repetitionsLeft, 1);
}

TEST(AnimatorHelperWithoutAnimator, IsRefusedWithItsReasonAndPlaysNothing)
{
    eng::test::Harness harness;
    test_support::LogCapture log;
    AnimatorHelper helper(nullptr, "hammer", false, false);
    EXPECT_EQ(log.CountContaining("Error", "Created a new animator helper with 'null' animation."), 1);
    helper.Loop(AnimatorHelper::kForever);
    EXPECT_EQ(helper.animator(), nullptr);
    EXPECT_EQ(helper.currentState, "hammer");
}

} // namespace
