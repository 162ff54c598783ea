#include "game/view/RandomAnimator.h"

#include "foundation/view/AnimatorHelper.h"

#include "foundation/core/FoundationSimulator.h"

#include "tests/game/world/SimulatorClockTestAccess.h"

#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using korvun::engine::RandomAnimator;
using korvun::game::SimulatorClockTestAccess;

/// A decoration at ten frames a second whose states have no clip, so each plays for one second; game time is
/// moved by the test, a tenth of a second a frame while the game runs.
class RandomAnimatorTest : public testing::Test {
protected:
    RandomAnimatorTest()
    {
        // A world an earlier test ran may have left the game speed's factors where it stopped.
        korvun::engine::FoundationSimulator::ResetFoundationStaticVariables();
        eng::FrameSettings settings;
        settings.target_frame_rate = 10;
        harness.GetEngine().ApplyFrameSettings(settings);
        auto parsed = eng::AnimatorController::Parse("Idles",
            R"({ "parameters": [], "layers": [ { "name": "Base Layer", "defaultState": "rest",
                 "states": [ { "name": "rest" }, { "name": "flap" }, { "name": "peck" } ], "anyState": [] } ] })");
        if (parsed.HasError()) throw std::runtime_error("controller");
        eng::Entity& bird = eng::CreateEntity("Bird");
        bird.SetActive(false);
        eng::Animator& animator = bird.Add<eng::Animator>();
        animator.SetController(parsed.Value());
        random = &bird.Add<RandomAnimator>();
        random->animator = eng::Handle<eng::Animator>(animator);
        random->min = 1.0f;
        random->max = 2.0f;
        random->SeedDraws(7);
        SimulatorClockTestAccess::SetGameTime(0.0f);
    }
    ~RandomAnimatorTest() override
    {
        SimulatorClockTestAccess::SetGameTime(0.0f);
        korvun::engine::FoundationSimulator::ResetFoundationStaticVariables();
    }

    /// Frames with game time running (or standing still), counting each state begun.
    void Run(int frames, bool paused = false)
    {
        for (int i = 0; i < frames; ++i) {
            if (!paused) {
                game_time += 0.1f;
                SimulatorClockTestAccess::SetGameTime(game_time);
            }
            harness.Step();
        }
    }
    void Start(std::vector<std::string> states)
    {
        random->states = std::move(states);
        random->GetEntity().SetActive(true);
        began = random->helper()->OnStateBegan.Connect(
            [this](korvun::engine::AnimatorHelper&, const std::string& state) { ++plays[state]; });
    }

    eng::test::Harness harness;
    RandomAnimator* random = nullptr;
    float game_time = 0.0f;
    std::map<std::string, int> plays;
    eng::Connection began;
};

TEST_F(RandomAnimatorTest, EachStateIsPlayedAfterARestThatFollowsTheLastAnimation)
{
    Start({ "flap", "peck" });
    Run(9);
    EXPECT_TRUE(plays.empty()) << "nothing before the shortest rest";
    Run(400);
    EXPECT_GT(plays["flap"], 3);
    EXPECT_GT(plays["peck"], 3);
    // A rest of one to two seconds after each one-second animation: 400 frames hold 13 to 20 plays.
    EXPECT_GE(plays["flap"] + plays["peck"], 13);
    EXPECT_LE(plays["flap"] + plays["peck"], 21);
}

TEST_F(RandomAnimatorTest, OneStateIsAlwaysTheOnePlayed)
{
    Start({ "peck" });
    Run(200);
    EXPECT_EQ(plays.size(), 1u);
    EXPECT_GT(plays["peck"], 5);
}

TEST_F(RandomAnimatorTest, WhileGameTimeStandsStillNoAnimationStarts)
{
    Start({ "flap", "peck" });
    Run(2);
    Run(100, true);
    EXPECT_TRUE(plays.empty());
    Run(25);
    EXPECT_FALSE(plays.empty()) << "the rest goes on once game time does";
}

} // namespace
