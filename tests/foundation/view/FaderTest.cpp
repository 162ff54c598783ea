/*
 * Drives a fader through its requests and checks the alpha it writes, the active and interactable
 * states it sets and the order of its events. The earlier tests use a recording adapter that
 * writes into the fixture's Visual, and Make() subscribes to the four events and logs each one
 * with the visibility at that moment. The last two tests put real groups, graphics, meshes and
 * materials in its place. Alpha moves during harness.Step, so expected values can be worked out
 * from the number of steps.
 */
#include "foundation/view/Fader.h"

#include "foundation/core/FoundationSimulator.h"
#include "foundation/view/FadeAdapters.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/Material.h"
#include "eng/render/MeshRenderer.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/test/Harness.h"
#include "eng/ui/Image.h"
#include "eng/ui/PanelGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using korvun::engine::Fader;

/// A visual that keeps its alpha and what it was told; the journal is shared with the test.
struct Visual {
    float alpha = 0.0f;
    // Starts true, so a fader built at alpha 0 has to switch it off itself for the test to pass.
    bool active = true;
    bool interactable = true;
    int activations = 0;
    // Counts calls rather than states, so a test can show that interactability was not touched at
    // all.
    int interactableCalls = 0;
};

class RecordingAdapter final : public Fader::IFadeAdapter {
public:
    explicit RecordingAdapter(Visual& visual)
        : m_visual(visual)
    {
    }
    void SetAlpha(float a) override { m_visual.alpha = a; }
    float GetAlpha() const override { return m_visual.alpha; }
    void SetActive(bool state) override
    {
        m_visual.active = state;
        ++m_visual.activations;
    }
    void SetInteractable(bool state) override
    {
        m_visual.interactable = state;
        ++m_visual.interactableCalls;
    }
    std::string GetDebugName() const override { return "recorded"; }

private:
    // The visual is not owned: the fader owns this adapter, and the fixture's Visual has to
    // outlive both.
    Visual& m_visual;
};

/// Ten frames a second: a fade at the default speed 4 moves 0.4 a step.
class FaderTest : public testing::Test {
protected:
    FaderTest()
    {
        eng::FrameSettings settings;
        settings.target_frame_rate = 10;
        harness.GetEngine().ApplyFrameSettings(settings);
        harness.Step(1);
    }
    // The multiplier is static and outlives the fixture, so it is put back here even if a test
    // fails while the game is paused.
    ~FaderTest() override { korvun::engine::FoundationSimulator::pauseMultiplier = 1.0f; }

    std::unique_ptr<Fader> Make(float initialAlpha)
    {
        auto fader = std::make_unique<Fader>(std::make_unique<RecordingAdapter>(visual), initialAlpha);
        // The handlers are connected after construction, so events the constructor might raise are
        // not logged. They capture the plain pointer because the local unique_ptr is gone once
        // Make returns, while the fader stays at its address.
        for (auto* event : { &fader->OnWillShow, &fader->OnDidShow, &fader->OnWillHide, &fader->OnDidHide })
            m_connections.push_back(event->Connect([this, event, raw = fader.get()](Fader& f) {
                const char* name = event == &raw->OnWillShow ? "willShow"
                    : event == &raw->OnDidShow               ? "didShow"
                    : event == &raw->OnWillHide              ? "willHide"
                                                             : "didHide";
                // The suffix is the fader's state during the event: "willShow hidden" means that
                // IsFullyVisible was still false when the handler ran.
                events.push_back(std::string(name) + (f.IsFullyVisible() ? " shown" : " hidden"));
            }));
        return fader;
    }

    eng::test::Harness harness;
    Visual visual;
    std::vector<std::string> events;

private:
    std::vector<eng::Connection> m_connections;
};

TEST_F(FaderTest, TheStartingAlphaDecidesWhetherTheVisualIsShown)
{
    struct Case {
        const char* name;
        float initial;
        bool active;
        bool fullyVisible;
    };
    // IsFullyVisible does not stand for an alpha of 1: a start at 0.3 already counts as shown.
    const std::vector<Case> cases {
        { "nothing: deactivated and hidden", 0.0f, false, false },
        { "a little: active and counted as shown", 0.3f, true, true },
        { "all: active and shown", 1.0f, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one visual, so it is reset before the next fader writes to it.
        visual = {};
        std::unique_ptr<Fader> fader = Make(c.initial);
        EXPECT_FLOAT_EQ(visual.alpha, c.initial);
        EXPECT_EQ(visual.active, c.active);
        EXPECT_EQ(fader->IsFullyVisible(), c.fullyVisible);
        EXPECT_EQ(visual.interactableCalls, 0) << "building a fader leaves interactability alone";
        EXPECT_FALSE(fader->IsFading());
    }
}

TEST_F(FaderTest, AFadeInAndOutRaisesItsEventsInOrderAndEndsAtItsBounds)
{
    std::unique_ptr<Fader> fader = Make(0.0f);
    fader->FadeIn();
    // The event, the activation and the interactability all come inside the call, before any alpha
    // has moved.
    EXPECT_EQ(events, (std::vector<std::string> { "willShow hidden" }));
    EXPECT_TRUE(visual.active);
    EXPECT_TRUE(visual.interactable);
    harness.Step(1); // the first step comes on the frame after the request
    EXPECT_NEAR(visual.alpha, 0.4f, 1e-5f);
    harness.Step(2); // 0.8, then past 1
    // Three steps make 1.2, which is cut to the bound of 1. The step that reaches it also raises
    // didShow and ends the fade.
    EXPECT_FLOAT_EQ(visual.alpha, 1.0f);
    EXPECT_EQ(events.back(), "didShow shown");
    EXPECT_FALSE(fader->IsFading());

    fader->FadeOut();
    // Interaction is cut off at the start of the fade-out, not at its end.
    EXPECT_FALSE(visual.interactable);
    EXPECT_TRUE(visual.active) << "the visual stays active until the fade-out ends";
    // Three steps are enough, through 0.6 and 0.2 to 0. The other two show that no further event
    // follows.
    harness.Step(5);
    EXPECT_FLOAT_EQ(visual.alpha, 0.0f);
    EXPECT_FALSE(visual.active);
    EXPECT_EQ(
        events, (std::vector<std::string> { "willShow hidden", "didShow shown", "willHide shown", "didHide hidden" }));
}

TEST_F(FaderTest, ARepeatedOrReversedRequestRaisesOnlyWhatItStarts)
{
    {
        SCOPED_TRACE("fade in on a shown, idle fader: both show events again, the alpha stays at the top");
        visual = {};
        events.clear();
        std::unique_ptr<Fader> fader = Make(1.0f);
        fader->FadeIn();
        harness.Step(2);
        EXPECT_EQ(events, (std::vector<std::string> { "willShow shown", "didShow shown" }));
        EXPECT_FLOAT_EQ(visual.alpha, 1.0f);
    }
    {
        SCOPED_TRACE("fade in while fading in: nothing new");
        visual = {};
        // The log is shared by the blocks, so the events of the previous fader are dropped first.
        events.clear();
        std::unique_ptr<Fader> fader = Make(0.0f);
        fader->FadeIn();
        harness.Step(1);
        fader->FadeIn();
        EXPECT_EQ(events, (std::vector<std::string> { "willShow hidden" }));
        EXPECT_NEAR(visual.alpha, 0.4f, 1e-5f) << "the fade goes on, not from the start";
    }
    {
        SCOPED_TRACE("fade out half-way through a fade-in: down from where it stands, never shown");
        visual = {};
        events.clear();
        std::unique_ptr<Fader> fader = Make(0.0f);
        fader->FadeIn();
        // Two steps reach 0.8, short of the top, so the fader never counts as shown and both hide
        // events read "hidden". One step down from there gives 0.4.
        harness.Step(2);
        fader->FadeOut();
        harness.Step(1);
        EXPECT_NEAR(visual.alpha, 0.4f, 1e-5f);
        harness.Step(3);
        EXPECT_EQ(events, (std::vector<std::string> { "willShow hidden", "willHide hidden", "didHide hidden" }));
    }
}

TEST_F(FaderTest, AFadeOutDeactivatesOnlyWhenItEndsAtNothing)
{
    struct Case {
        const char* name;
        float minAlpha;
        bool activeAfter;
    };
    // From 1 the alpha goes to 0.6 and then towards 0.2, which is cut to the minAlpha of 0.3 in
    // the second case. The visual then stays active, yet IsFullyVisible is false in both cases.
    const std::vector<Case> cases {
        { "down to nothing", 0.0f, false },
        { "down to 0.3", 0.3f, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        visual = {};
        std::unique_ptr<Fader> fader = Make(1.0f);
        fader->minAlpha = c.minAlpha;
        fader->FadeOut();
        harness.Step(5);
        EXPECT_FLOAT_EQ(visual.alpha, c.minAlpha);
        EXPECT_EQ(visual.active, c.activeAfter);
        EXPECT_FALSE(fader->IsFullyVisible());
    }
}

TEST_F(FaderTest, AnInstantFadeOutTellsItHidWhileStillCountedAsShown)
{
    std::unique_ptr<Fader> fader = Make(1.0f);
    // 1000 * 0.1 s is 100 in one step, so the first step already ends the fade. didHide is then
    // raised while IsFullyVisible is still true, whereas after an ordinary fade-out it is already
    // false. A handler that reads the state has to allow for both.
    fader->hideSpeed = 1000.0f;
    fader->FadeOut();
    harness.Step(2);
    EXPECT_EQ(events, (std::vector<std::string> { "willHide shown", "didHide shown" }));
    EXPECT_FALSE(fader->IsFullyVisible());
    EXPECT_FLOAT_EQ(visual.alpha, 0.0f);
}

TEST_F(FaderTest, APulseDipsAShownVisualAndComesBack)
{
    std::unique_ptr<Fader> fader = Make(1.0f);
    // Set apart from the hide speed so that the two directions can be told apart: 0.4 a step down,
    // 0.2 a step up.
    fader->showSpeed = 2.0f;
    fader->Pulse(0.6f);
    EXPECT_TRUE(events.empty()) << "a pulse raises no will-event";
    std::vector<float> alphas;
    for (int i = 0; i < 5; ++i) {
        harness.Step(1);
        alphas.push_back(visual.alpha);
    }
    // Down at the hide speed to 0.2 (below the dip: it turns), then up at the show speed.
    const std::vector<float> expected { 0.6f, 0.2f, 0.4f, 0.6f, 0.8f };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(alphas[i], expected[i], 1e-5f) << "step " << i;
    // The first of these steps goes from 0.8 to 1 and raises didShow; the second shows that the
    // event is not repeated.
    harness.Step(2);
    EXPECT_FLOAT_EQ(visual.alpha, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string> { "didShow shown" }));
    // Unlike a fade, a pulse leaves interactability alone.
    EXPECT_EQ(visual.interactableCalls, 0);

    SCOPED_TRACE("a hidden fader does not pulse");
    visual = {};
    events.clear();
    std::unique_ptr<Fader> hidden = Make(0.0f);
    hidden->Pulse(0.6f);
    harness.Step(3);
    EXPECT_FLOAT_EQ(visual.alpha, 0.0f);
    EXPECT_FALSE(hidden->IsFading());
}

TEST_F(FaderTest, BouncingAlternatesWithHoldsUntilAFadeEndsIt)
{
    std::unique_ptr<Fader> fader = Make(0.0f);
    // Holds end on whole frames of 0.1 s: 0.15 s is over on the second frame and 0.05 s on the
    // first. That is why the expected list repeats 1.0 twice after the top is reached, and 0.0
    // once after the bottom.
    fader->bounceInDelay = 0.15f;
    fader->bounceOutDelay = 0.05f;
    // The argument is the speed, so 4 again gives 0.4 a step.
    fader->Bounce(4.0f);
    EXPECT_EQ(events, (std::vector<std::string> { "willShow hidden" }));
    std::vector<float> alphas;
    for (int i = 0; i < 10; ++i) {
        harness.Step(1);
        alphas.push_back(visual.alpha);
    }
    // Up to the top, held two steps, down to the bottom, held one step, up again.
    const std::vector<float> expected { 0.4f, 0.8f, 1.0f, 1.0f, 1.0f, 0.6f, 0.2f, 0.0f, 0.0f, 0.4f };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(alphas[i], expected[i], 1e-4f) << "step " << i;
    // willShow is raised once, for the request. The way down raises no willHide and the second way
    // up no new willShow, so a handler can't count on these events in pairs during a bounce.
    EXPECT_EQ(events, (std::vector<std::string> { "willShow hidden", "didShow shown", "didHide hidden" }));
    EXPECT_TRUE(visual.active) << "a bounce never deactivates";
    EXPECT_TRUE(fader->IsFading());

    // The fade-out takes over from the bounce at 0.4 and reaches 0 in one step. Unlike the bounce,
    // it then stops and deactivates the visual.
    fader->FadeOut();
    harness.Step(5);
    EXPECT_FALSE(fader->IsFading());
    EXPECT_FLOAT_EQ(visual.alpha, 0.0f);
    EXPECT_FALSE(visual.active);
}

TEST_F(FaderTest, AFadeOnGameTimeStandsStillWhileTheGameIsPaused)
{
    std::unique_ptr<Fader> fader = Make(0.0f);
    // With this off the fade runs on game time, which pauseMultiplier scales; at 0, four frames
    // move the alpha by nothing.
    fader->fadeOnPause = false;
    korvun::engine::FoundationSimulator::pauseMultiplier = 0.0f;
    fader->FadeIn();
    harness.Step(4);
    EXPECT_FLOAT_EQ(visual.alpha, 0.0f);
    korvun::engine::FoundationSimulator::pauseMultiplier = 1.0f;
    // The request outlives the pause: the first running frame makes the usual step of 0.4.
    harness.Step(1);
    EXPECT_NEAR(visual.alpha, 0.4f, 1e-5f);
}

TEST_F(FaderTest, ADestroyedFaderIgnoresRequestsAndStopsWriting)
{
    std::unique_ptr<Fader> fader = Make(0.0f);
    fader->FadeIn();
    harness.Step(1);
    // Destroy stops the fader but does not free it; the unique_ptr still holds the object, so the
    // calls below have a target. The alpha stays where the fade left it, neither finished nor
    // reset.
    fader->Destroy();
    harness.Step(3);
    EXPECT_NEAR(visual.alpha, 0.4f, 1e-5f);
    // willShow from the first request is still in the log and would hide what the later requests
    // do.
    events.clear();
    fader->FadeIn();
    fader->FadeOut();
    fader->Bounce();
    harness.Step(3);
    EXPECT_TRUE(events.empty());
    EXPECT_NEAR(visual.alpha, 0.4f, 1e-5f);
}

TEST_F(FaderTest, AGroupWithAnInverseCrossFadesTwoPanels)
{
    eng::Entity& front = eng::CreateEntity("Front");
    eng::Entity& back = eng::CreateEntity("Back");
    eng::PanelGroup& front_group = front.Add<eng::PanelGroup>();
    eng::PanelGroup& back_group = back.Add<eng::PanelGroup>();
    Fader::Adapters members;
    members.push_back(std::make_unique<Fader::FadePanelGroup>(front_group));
    // The inverse shows one minus the fader's alpha and takes the opposite activity, so 0.4 in
    // front means 0.6 at the back. One fader thus keeps both panels in step.
    members.push_back(std::make_unique<Fader::InverseAdapter>(std::make_unique<Fader::FadePanelGroup>(back_group)));
    Fader fader(0.0f, std::move(members));
    // The group takes its name from its first member. At the starting alpha of 0 the front is
    // inactive, and the back is fully shown and active.
    EXPECT_EQ(fader.debugName, "Front");
    EXPECT_FALSE(front.ActiveSelf());
    EXPECT_TRUE(back.ActiveSelf());
    EXPECT_FLOAT_EQ(back_group.alpha, 1.0f);
    EXPECT_TRUE(back_group.interactable);

    fader.FadeIn();
    harness.Step(1);
    EXPECT_NEAR(front_group.alpha, 0.4f, 1e-5f);
    EXPECT_NEAR(back_group.alpha, 0.6f, 1e-5f);
    EXPECT_FALSE(back_group.interactable) << "the inverse panel is interactable only when fully shown";
    // With the step before, that makes four at 0.4, enough to pass 1 and end the fade with the two
    // panels swapped.
    harness.Step(3);
    EXPECT_FLOAT_EQ(front_group.alpha, 1.0f);
    EXPECT_FLOAT_EQ(back_group.alpha, 0.0f);
    EXPECT_FALSE(back.ActiveSelf());
    EXPECT_TRUE(front.ActiveSelf());
}

TEST_F(FaderTest, EachKindOfVisualFadesThroughItsOwnValue)
{
    eng::Entity& parent = eng::CreateEntity("Hud");
    // Placed under a parent so that the scene path differs from the object's own name.
    eng::Entity& image_object = eng::CreateEntity("Badge", &parent.GetTransform());
    eng::Image& image = image_object.Add<eng::Image>();
    // The channels all differ, so a change to red, green or blue, or a mix-up between them, would
    // show.
    image.color = { 0.2f, 0.4f, 0.6f, 1.0f };
    eng::Entity& sprite_object = eng::CreateEntity("Marker");
    eng::SpriteRenderer& sprite = sprite_object.Add<eng::SpriteRenderer>();
    sprite.color = { 0.9f, 0.8f, 0.7f, 1.0f };
    eng::Entity& mesh_object = eng::CreateEntity("Terrain");
    eng::MeshRenderer& mesh = mesh_object.Add<eng::MeshRenderer>();
    mesh.GetMaterial().SetMainColor({ 0.1f, 0.5f, 0.3f, 1.0f });
    auto fill = std::make_shared<eng::Material>(nullptr, "Route fill");

    Fader image_fader(image, 0.0f);
    EXPECT_EQ(image_fader.debugName, "Hud/Badge") << "graphics are named by their scene path";
    EXPECT_FALSE(image_object.ActiveSelf());
    image_fader.FadeIn();
    harness.Step(1);
    // Checked before the other faders are made, because every later step moves this fade on as
    // well.
    EXPECT_EQ(image.color, (eng::Color { 0.2f, 0.4f, 0.6f, 0.4f })) << "only the alpha moves";

    Fader sprite_fader(sprite, 0.5f);
    EXPECT_EQ(sprite_fader.debugName, "Marker");
    // The starting alpha is written during construction, without a step.
    EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
    EXPECT_FLOAT_EQ(sprite.color.r, 0.9f);

    Fader mesh_fader(mesh, 0.0f);
    EXPECT_FALSE(mesh.enabled) << "a mesh is switched off, not its object";
    EXPECT_TRUE(mesh_object.ActiveSelf());
    mesh_fader.FadeIn();
    harness.Step(1);
    EXPECT_TRUE(mesh.enabled);
    // SetMainColor above and this read refer to the same "_Color" property, so the colour channels
    // have to come back as they were set.
    EXPECT_EQ(mesh.GetMaterial().GetColor("_Color"), (eng::Color { 0.1f, 0.5f, 0.3f, 0.4f }));

    // A material has no entity to take a name from, so the fader uses the material's own. It fades
    // through the "_Fill" number rather than a colour: one step from 1 gives 0.6.
    Fader fill_fader(fill, 1.0f);
    EXPECT_EQ(fill_fader.debugName, "Route fill");
    fill_fader.FadeOut();
    harness.Step(1);
    EXPECT_NEAR(fill->GetFloat("_Fill"), 0.6f, 1e-5f);

    // A fader built without a visual can still be asked for its name and its state, and it reports
    // itself as not shown.
    Fader nothing;
    EXPECT_EQ(nothing.debugName, "null adapter");
    EXPECT_FALSE(nothing.IsFullyVisible());
}

} // namespace
