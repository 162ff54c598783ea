/*
 * Drives two of the game screen's button widgets without a world or a layout: each test builds the
 * objects by hand, activates them and reads the child widgets or material after a change. The
 * order matters in both, as the children are assigned while the object is inactive and the button
 * sets itself up from them on activation.
 */
#include "game/view/GameScreenWidgets.h"

#include "foundation/view/Fader.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/render/Material.h"
#include "eng/render/Shader.h"
#include "eng/test/Harness.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"

#include <gtest/gtest.h>

namespace korvun::game {
namespace {

TEST(GameScreenWidgetsTest, TheCountBubbleFadesInOnceAndOutAtZero)
{
    eng::test::Harness harness;
    eng::FrameSettings settings;
    // At 10 frames a second each step lasts 0.1 s, so the 5 steps below cover 0.5 s, twice the
    // length of the fade.
    settings.target_frame_rate = 10;
    harness.GetEngine().ApplyFrameSettings(settings);
    eng::Entity& object = eng::CreateEntity("Government");
    // Kept inactive until the bubble and counter are assigned; the fader is expected only after
    // activation.
    object.SetActive(false);
    auto& button = object.Add<GovernmentButton>();
    button.bubble = eng::CreateEntity("Bubble", &object.GetTransform()).Add<eng::Image>();
    button.counter = eng::CreateEntity("Count", &object.GetTransform()).Add<eng::Label>();
    object.SetActive(true);
    ASSERT_NE(button.notificationFader(), nullptr);
    int fadesIn = 0;
    // The connection is held in a local so that it stays alive for the whole test.
    eng::Connection heard = button.notificationFader()->OnWillShow.Connect([&](korvun::engine::Fader&) { ++fadesIn; });
    button.SetCount(3);
    button.SetCount(3);
    EXPECT_EQ(fadesIn, 1) << "the same count changes nothing";
    EXPECT_EQ(button.counter.Get()->Text(), "3");
    EXPECT_TRUE(button.bubble.Get()->Enabled());
    harness.Step(5); // a quarter of a second fades in
    EXPECT_TRUE(button.notificationFader()->IsFullyVisible());
    button.SetCount(0);
    EXPECT_FALSE(button.bubble.Get()->Enabled());
    EXPECT_TRUE(button.notificationFader()->IsFadingOut());
}

TEST(GameScreenWidgetsTest, TheFillButtonShowsItsProgressOrTheWaitingDecisions)
{
    eng::test::Harness harness;
    auto shared = std::make_shared<eng::Material>(eng::Shader::Find("Unlit/Color"));
    eng::Entity& object = eng::CreateEntity("Decisions");
    object.SetActive(false);
    auto& button = object.Add<NumberFillButton>();
    eng::Image& background = eng::CreateEntity("Background", &object.GetTransform()).Add<eng::Image>();
    // Keeps a second reference to the material, so the check below can tell the button's copy from
    // the shared one.
    background.material = shared;
    button.backgroundImage = background;
    button.circleImage = eng::CreateEntity("Circle", &object.GetTransform()).Add<eng::Image>();
    button.numberText = eng::CreateEntity("Number", &object.GetTransform()).Add<eng::Label>();
    object.SetActive(true);
    ASSERT_NE(background.material, shared) << "the button fills its own copy";
    EXPECT_EQ(background.material->GetFloat("_FillAlpha"), 0.0f);
    button.SetProgress(0.4f, 0);
    EXPECT_FALSE(button.circleImage.Get()->GetEntity().ActiveSelf());
    EXPECT_FLOAT_EQ(background.material->GetFloat("_Fill"), 0.4f);
    // Same progress as before, but with 2 decisions waiting: the number takes over, and the fill
    // goes to 1 whatever the progress is.
    button.SetProgress(0.4f, 2);
    EXPECT_TRUE(button.circleImage.Get()->GetEntity().ActiveSelf());
    EXPECT_EQ(button.numberText.Get()->Text(), "2");
    EXPECT_EQ(background.material->GetFloat("_Fill"), 1.0f);
    EXPECT_EQ(background.material->GetFloat("_FillAlpha"), 1.0f);
}

} // namespace
} // namespace korvun::game
