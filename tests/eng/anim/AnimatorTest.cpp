/*
 * Checks how an animator moves through the states of a controller and how clips write their values
 * into entities. AnimatorTest puts one animator on a token and records the frame of every
 * stateBegan and stateFinished signal, so that timing can be compared exactly. A step is 1/60 s,
 * and the first step after a state begins shows its start without advancing it, which is why many
 * expected frames are one later than the clip's length suggests. The AnimationClipTest cases need
 * no data folder, since they parse their JSON from strings and sample clips directly.
 */
#include "eng/anim/Animator.h"

#include "eng/anim/AnimationClip.h"
#include "eng/anim/AnimatorController.h"
#include "eng/core/Console.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Material.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/ui/PanelGroup.h"
#include "tests/eng/anim/AnimFixture.h"

#include <cmath>

namespace {

// The transitions out of idle cover a trigger, a bool combined with a float threshold, and an int
// compared for equality. The turn state reuses the walk clip and returns to idle by exit time
// alone. Neither walk nor fall has a way out, so a test must call Play to leave them.
constexpr const char* kController = R"({
  "parameters": [ { "name": "turn", "type": "trigger" }, { "name": "moving", "type": "bool" },
                  { "name": "pace", "type": "float" }, { "name": "wounds", "type": "int" } ],
  "layers": [ { "name": "Base Layer", "defaultState": "idle",
    "states": [
      { "name": "idle", "clip": "animations/idle", "transitions": [
          { "to": "turn", "conditions": [ { "parameter": "turn" } ] },
          { "to": "walk", "conditions": [ { "parameter": "moving" }, { "parameter": "pace", "mode": "greater", "threshold": 0.5 } ] },
          { "to": "fall", "conditions": [ { "parameter": "wounds", "mode": "equals", "threshold": 3 } ] } ] },
      { "name": "walk", "clip": "animations/walk" },
      { "name": "turn", "clip": "animations/walk", "transitions": [ { "to": "idle", "exitTime": 1 } ] },
      { "name": "fall" } ] } ] })";

/// A token with an animator on it, its clips and controller on disk.
class AnimatorTest : public test_support::AnimFixture {
protected:
    void SetUp() override
    {
        // Moves x from 0 to 10 in half a second, so x tells how far the state has played: 5 is
        // halfway, at 0.25 s.
        Write("animations/walk", R"({ "length": 0.5, "curves": [
            { "path": "", "property": "localPosition.x", "keys": [ [0, 0], [0.5, 10] ] } ] })");
        // Loops once a second with its peak in the middle: the y scale is 1 at whole cycles and 2
        // at half cycles.
        Write("animations/idle", R"({ "length": 1, "loop": true, "curves": [
            { "path": "", "property": "localScale.y", "keys": [ [0, 1], [0.5, 2], [1, 1] ] } ] })");
        // The clips are written first because the controller names them by path and is loaded a
        // few lines below.
        Write("animations/soldier", kController);
        token = &eng::CreateEntity("Soldier");
        animator = &token->Add<eng::Animator>();
        animator->SetController(eng::AnimatorController::Load("animations/soldier"));
        ASSERT_TRUE(animator->runtimeAnimatorController());
        // Connected before the first step, so that the beginning of the default state is recorded
        // too.
        m_began = animator->stateBegan.Connect([this](eng::Animator&, int, const std::string& state) {
            began.push_back({ state, Frame() });
        });
        m_finished = animator->stateFinished.Connect([this](eng::Animator&, int, const std::string& state) {
            finished.push_back({ state, Frame() });
        });
    }
    std::string State() { return animator->GetCurrentAnimatorStateInfo(0).name; }
    float X() { return token->GetTransform().LocalPosition().x; }

    // One signal as it was received: the state's name and the frame count at that moment. The
    // defaulted comparison lets whole histories be checked with one EXPECT_EQ.
    struct Seen {
        std::string state;
        int64_t frame;
        bool operator==(const Seen&) const = default;
    };
    eng::Entity* token = nullptr;
    eng::Animator* animator = nullptr;
    std::vector<Seen> began;
    std::vector<Seen> finished;

private:
    // Held for the whole test. Declared after the vectors, the connections are destroyed before
    // the lists that their callbacks write to, and before the harness in the base class.
    eng::Connection m_began;
    eng::Connection m_finished;
};

// Follows walk through its 30 frames: begun at frame 2, shown at its start on frame 3, halfway at
// 18, still running at 32 and finished at 33.
TEST_F(AnimatorTest, AStatePlayedToItsEndBeginsAndFinishesAtTheRightFrames)
{
    harness.Step(2);
    EXPECT_EQ(began, (std::vector<Seen> { { "idle", 1 } })) << "the default state begins on the first step";
    animator->Play("walk");
    EXPECT_EQ(began.back(), (Seen { "walk", 2 })) << "Play begins the state at once";
    harness.Step(); // frame 3 shows the start
    EXPECT_FLOAT_EQ(X(), 0.0f);
    harness.Step(15); // frame 18: 15 frames of 1/60 s into a half-second clip
    EXPECT_NEAR(X(), 5.0f, 1e-4);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5);
    EXPECT_TRUE(finished.empty());
    harness.Step(14); // frame 32
    EXPECT_TRUE(finished.empty());
    harness.Step(); // frame 33: thirty steps after the start
    EXPECT_EQ(finished, (std::vector<Seen> { { "walk", 33 } }));
    EXPECT_NEAR(X(), 10.0f, 1e-4);
    // Ten more steps would expose a second finish or a pose that slips back to the start.
    harness.Step(10);
    EXPECT_EQ(finished.size(), 1u) << "a state that does not loop ends once and holds its last pose";
    EXPECT_NEAR(X(), 10.0f, 1e-4);
    EXPECT_EQ(State(), "walk");
}

TEST_F(AnimatorTest, ALoopingStateFinishesEveryCycle)
{
    // One step to show the start and 60 for each cycle, so the cycles end on frames 61, 121 and
    // 181.
    harness.Step(1 + 60 * 3);
    EXPECT_EQ(finished, (std::vector<Seen> { { "idle", 61 }, { "idle", 121 }, { "idle", 181 } }));
    // The normalised time keeps counting over the cycles instead of wrapping to 0; its whole part
    // is the number of cycles played.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 3.0f, 1e-4);
    EXPECT_NEAR(token->GetTransform().LocalScale().y, 1.0f, 1e-4);
    harness.Step(30);
    EXPECT_NEAR(token->GetTransform().LocalScale().y, 2.0f, 1e-4);
}

// All checks up to the first step with a speed of 2 happen on frame 1, which shows that Play and
// Update(0) work without the frame count moving.
TEST_F(AnimatorTest, PlayingAtANormalisedTimeAndEvaluatingAtOnce)
{
    harness.Step();
    animator->Play("walk", 0, 0.5f);
    animator->Update(0.0f);
    EXPECT_NEAR(X(), 5.0f, 1e-4) << "Update(0) applies the pose without a frame";
    // Starting at the very end still counts as a finish, and it is reported by the Update(0) that
    // follows.
    animator->Play("walk", 0, 1.0f);
    animator->Update(0.0f);
    EXPECT_EQ(finished, (std::vector<Seen> { { "walk", 1 } }));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-6);
    // Three beginnings so far: idle on the first step, then walk at 0.5 and walk at 1.0. An
    // explicit time restarts the playing state; leaving it out does not.
    animator->Play("walk");
    EXPECT_EQ(began.size(), 3u) << "playing the state that plays keeps its time and begins nothing";

    // The explicit 0 is needed here, since a plain Play would leave walk at its end.
    animator->Play("walk", 0, 0.0f);
    animator->speed = 2.0f;
    // One step for the start and 15 steps of 2/60 s make up the half second: 1 + 16 = frame 17.
    harness.Step(16);
    EXPECT_EQ(finished.back(), (Seen { "walk", 17 })) << "twice the speed, half the frames";
    animator->speed = 0.0f;
    harness.Step(5);
    EXPECT_NEAR(X(), 10.0f, 1e-4);
}

// Each part first sets values that must not be enough, then the one that completes the condition.
TEST_F(AnimatorTest, ParametersDriveTheTransitions)
{
    harness.Step();
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* state;
    };
    // The rows build on each other and must stay in this order: moving remains set when the pace
    // is raised from its unset value to 0.8, above the threshold of 0.5. Both conditions have to
    // hold for the transition to walk.
    const Case cases[] = {
        { "nothing set", [] {}, "idle" },
        { "moving but slow", [&] { animator->SetBool("moving", true); }, "idle" },
        { "moving and fast", [&] { animator->SetFloat("pace", 0.8f); }, "walk" },
    };
    for (const Case& c : cases) {
        c.set();
        harness.Step();
        EXPECT_EQ(State(), c.state) << c.what;
    }
    // Back to idle by hand, with moving cleared; otherwise the next step would go to walk again,
    // as the pace is still 0.8.
    animator->Play("idle");
    animator->SetBool("moving", false);
    animator->SetInteger("wounds", 2);
    harness.Step();
    EXPECT_EQ(State(), "idle");
    animator->SetInteger("wounds", 3);
    harness.Step();
    EXPECT_EQ(State(), "fall");
    EXPECT_EQ(animator->GetInteger("wounds"), 3);

    // The wounds are reset before idle plays, or the condition equals 3 would send it to fall
    // again.
    animator->SetInteger("wounds", 0);
    animator->Play("idle");
    animator->SetTrigger("turn");
    // GetBool also reads a trigger, which shows whether it is still waiting to be used.
    EXPECT_TRUE(animator->GetBool("turn"));
    harness.Step(2);
    EXPECT_EQ(State(), "turn");
    EXPECT_FALSE(animator->GetBool("turn")) << "a trigger is used up by its transition";
    // The turn state plays the half-second walk clip, so 30 steps bring it to its exitTime of 1,
    // the end of the clip.
    harness.Step(30);
    EXPECT_EQ(State(), "idle") << "the exit time takes it back once it has played";
}

// Three wrong calls give three lines: a state that does not exist, a parameter of another type,
// and a parameter that does not exist.
TEST_F(AnimatorTest, UnknownStatesAndParametersAreReportedAndChangeNothing)
{
    eng::ConsoleCapture console;
    harness.Step();
    animator->Play("dance");
    // The parameter turn does exist, but as a trigger, so setting it as a float is refused.
    animator->SetFloat("turn", 1.0f);
    animator->SetTrigger("nothing");
    EXPECT_EQ(State(), "idle");
    ASSERT_EQ(console.Texts().size(), 3u);
    EXPECT_NE(console.Texts()[0].find("Soldier"), std::string::npos);
    EXPECT_NE(console.Texts()[1].find("'turn'"), std::string::npos);
    EXPECT_FALSE(animator->HasState(0, eng::Animator::StringToHash("dance")));
    EXPECT_TRUE(animator->HasState(0, eng::Animator::StringToHash("walk")));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, eng::Animator::StringToHash("idle"));
}

// The original is halfway through walk when it is copied, so a copy that took over its state would
// not be in idle.
TEST_F(AnimatorTest, ACopyPlaysFromItsDefaultStateWithoutTheOriginalsListeners)
{
    harness.Step();
    animator->Play("walk", 0, 0.5f);
    eng::Entity& copy = eng::Instantiate(*token);
    auto* copied = copy.Get<eng::Animator>();
    ASSERT_TRUE(copied);
    harness.Step();
    EXPECT_EQ(copied->GetCurrentAnimatorStateInfo(0).name, "idle");
    // Counted just before the copy plays. The recorded list belongs to the original's listeners,
    // so it would grow here if the copy had inherited them.
    std::size_t seen = began.size();
    copied->Play("walk");
    EXPECT_EQ(began.size(), seen);
}

// Samples one clip at chosen times with no frames in between, so each row depends only on its
// time. The path picks the entity: empty for the root, otherwise a child by name. The curve for
// Missing/Child matches no entity and must not keep the others from being applied.
TEST(AnimationClipTest, CurvesDriveTransformColourAlphaActivityAndMaterials)
{
    eng::test::Harness harness;
    auto parsed = eng::AnimationClip::Parse("look", R"({ "length": 2, "curves": [
        { "path": "", "property": "localPosition.y", "keys": [ [0, 0], [2, 4] ] },
        { "path": "", "property": "localEulerAngles.z", "keys": [ [0, 0], [2, 90] ] },
        { "path": "Body", "property": "color.g", "keys": [ [0, 1], [2, 0] ] },
        { "path": "Body", "property": "material._Fill", "step": true, "keys": [ [0, 0], [1, 1] ] },
        { "path": "Panel", "property": "alpha", "keys": [ [0, 0], [1, 1] ] },
        { "path": "Flag", "property": "active", "keys": [ [0, 0], [1.5, 1] ] },
        { "path": "Missing/Child", "property": "localScale.x", "keys": [ [0, 3] ] } ] })");
    ASSERT_FALSE(parsed.HasError()) << parsed.ErrorText();
    eng::Entity& root = eng::CreateEntity("Root");
    eng::Entity& body = eng::CreateEntity("Body", &root.GetTransform());
    auto& sprite = body.Add<eng::SpriteRenderer>();
    auto& panel = eng::CreateEntity("Panel", &root.GetTransform()).Add<eng::PanelGroup>();
    eng::Entity& flag = eng::CreateEntity("Flag", &root.GetTransform());
    struct Case {
        float time;
        float y;
        float angle;
        float green;
        float fill;
        float alpha;
        bool flag_active;
    };
    // Values run linearly between keys: at 0.5 s, y is 4 x 0.5 / 2 = 1 and green is 1 - 0.25 =
    // 0.75. The stepped fill stays 0 until its key at 1 s. The flag is still off at 1 s, two
    // thirds of the way to its key, and turns on at 1.5 s. At 9 s, past the end, the last values
    // hold.
    const Case cases[] = {
        { 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, false },
        { 0.5f, 1.0f, 22.5f, 0.75f, 0.0f, 0.5f, false },
        { 1.0f, 2.0f, 45.0f, 0.5f, 1.0f, 1.0f, false },
        { 1.5f, 3.0f, 67.5f, 0.25f, 1.0f, 1.0f, true },
        { 9.0f, 4.0f, 90.0f, 0.0f, 1.0f, 1.0f, true },
    };
    for (const Case& c : cases) {
        parsed.Value()->SampleInto(root, c.time);
        EXPECT_NEAR(root.GetTransform().LocalPosition().y, c.y, 1e-4) << c.time;
        EXPECT_NEAR(root.GetTransform().LocalEulerAngles().z, c.angle, 1e-3) << c.time;
        EXPECT_NEAR(sprite.color.g, c.green, 1e-4) << c.time;
        EXPECT_NEAR(sprite.GetMaterial().GetFloat("_Fill"), c.fill, 1e-6) << c.time;
        EXPECT_NEAR(panel.alpha, c.alpha, 1e-4) << c.time;
        EXPECT_EQ(flag.ActiveSelf(), c.flag_active) << c.time;
    }
}

// Every text is broken in one respect, and the error must name both the asset and that cause, so
// that an author can find the file and the mistake.
TEST(AnimationClipTest, BrokenClipsAndControllersAreRefusedWithTheirCause)
{
    // The controller flag chooses the parser; cause is a fragment of the message, not the whole
    // text.
    struct Case {
        bool controller;
        const char* text;
        const char* cause;
    };
    const Case cases[] = {
        { false, "[1, 2]", "not a JSON object" },
        { false, R"({ "length": 0 })", "length must be above 0" },
        { false, R"({ "curves": [ { "property": "wobble", "keys": [[0, 1]] } ] })", "animates 'wobble'" },
        { false, R"({ "curves": [ { "property": "alpha", "keys": [[1, 1], [0, 0]] } ] })", "out of time order" },
        { false, R"({ "curves": [ { "property": "alpha", "keys": [[0]] } ] })", "not [time, value]" },
        { false, R"({ "curves": [ { "property": "alpha", "keys": [] } ] })", "has no keys" },
        { false, R"({ "sprites": [ { "keys": [[0, "../secret"]] } ] })", "not a resource path" },
        { false, R"({ "curves": [ { "property": "alpha" } ] })", "wrong type or is missing" },
        { true, R"({ "layers": [] })", "no layers" },
        { true, R"({ "layers": [ { "states": [] } ] })", "has no states" },
        { true, R"({ "layers": [ { "states": [ { "name": "a" }, { "name": "a" } ] } ] })", "two states named 'a'" },
        { true, R"({ "layers": [ { "defaultState": "b", "states": [ { "name": "a" } ] } ] })", "unknown state 'b'" },
        { true,
            R"({ "layers": [ { "states": [ { "name": "a", "transitions": [ { "to": "z", "exitTime": 1 } ] } ] } ] })",
            "goes to unknown state 'z'" },
        { true,
            R"({ "layers": [ { "states": [ { "name": "a", "transitions": [ { "to": "a", "conditions": [ { "parameter": "p" } ] } ] } ] } ] })",
            "unknown parameter 'p'" },
        { true, R"({ "layers": [ { "states": [ { "name": "a", "transitions": [ { "to": "a" } ] } ] } ] })",
            "neither conditions nor an exit time" },
        { true,
            R"({ "parameters": [ { "name": "p", "type": "colour" } ], "layers": [ { "states": [ { "name": "a" } ] } ] })",
            "unknown type" },
        { true, R"({ "layers": [ { "states": [ { "name": "a", "clip": "animations/none" } ] } ] })", "did not load" },
    };
    eng::ConsoleCapture console;
    for (const Case& c : cases) {
        std::string error = c.controller ? eng::AnimatorController::Parse("Broken", c.text).ErrorText()
                                         : eng::AnimationClip::Parse("Broken", c.text).ErrorText();
        // The name given to Parse must appear in quotes in the error, whichever parser produced
        // it.
        EXPECT_NE(error.find("'Broken'"), std::string::npos) << c.text << " -> " << error;
        EXPECT_NE(error.find(c.cause), std::string::npos) << c.text << " -> " << error;
    }
}

} // namespace
