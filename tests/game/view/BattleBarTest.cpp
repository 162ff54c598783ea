/*
 * Checks the bar that shows how a fight stands, in its map form and its interface form. Fill sets
 * the progress material's _Fill and moves the notch to match, while Pulse animates the _Fill of
 * the background over the following frames. The pulse also depends on the static pauseMultiplier,
 * so the fixture resets the foundation's static state after each test.
 */
#include "game/view/BattleBar.h"

#include "foundation/core/FoundationSimulator.h"
#include "foundation/view/FillImage.h"

#include "tests/eng/ui/UiFixture.h"

#include "eng/render/Material.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using korvun::engine::BattleBar2d;
using korvun::engine::BattleBar3d;

/// A soldier's fight bar on the 2D map: a progress sprite 50 units wide with a notch, over a background.
class BattleBarTest : public eng::test::UiFixture {
protected:
    BattleBarTest()
    {
        // Laid out before it comes to life, as a template is, so its fader finds the background.
        eng::Entity& entity = eng::CreateEntity("Fight");
        entity.SetActive(false);
        bar = &entity.Add<BattleBar2d>();
        eng::Entity& fill = eng::CreateEntity("Progress", &entity.GetTransform());
        fill.GetTransform().SetLocalScale({ 50, 50, 1 });
        auto& sprite = fill.Add<eng::SpriteRenderer>();
        sprite.sprite = eng::Sprite::Create(std::make_shared<eng::Texture>(100, 10)); // 1 x 0.1 units
        bar->progress = eng::Handle<eng::SpriteRenderer>(sprite);
        eng::Entity& back = eng::CreateEntity("Background", &entity.GetTransform());
        bar->background = eng::Handle<eng::SpriteRenderer>(back.Add<eng::SpriteRenderer>());
        bar->background.Get()->GetMaterial().SetColor("_Color", { 0.8f, 0.1f, 0.1f, 0.0f });
        eng::Entity& notch = eng::CreateEntity("Notch", &entity.GetTransform());
        notch.GetTransform().SetLocalPosition({ 0, 3, -1 });
        bar->verticalNotch = eng::Handle<eng::Transform>(notch.GetTransform());
        entity.SetActive(true);
        // One frame runs before the tests touch the bar, so that it has come to life with all its
        // parts linked.
        harness.Step();
    }
    ~BattleBarTest() override { korvun::engine::FoundationSimulator::ResetFoundationStaticVariables(); }

    float PulseFill() const { return bar->background.Get()->GetMaterial().GetFloat("_Fill"); }

    BattleBar2d* bar = nullptr;
};

TEST_F(BattleBarTest, TheFillRunsFromAFifthToNineTenthsWithTheNotchAtItsEnd)
{
    struct Case {
        float fill;
        float shader;
        float notch;
    };
    // The shader value is 0.2 + 0.7 * fill, so 0.5 gives 0.55. The notch stands at (shader - 0.5)
    // * 50 from the middle of the 50-unit sprite: 0.2 gives -15, 0.9 gives 20 and 0.55 gives 2.5.
    const Case cases[] = { { 0.0f, 0.2f, -15.0f }, { 1.0f, 0.9f, 20.0f }, { 0.5f, 0.55f, 2.5f } };
    for (const Case& c : cases) {
        bar->Fill(c.fill);
        EXPECT_FLOAT_EQ(bar->progress.Get()->GetMaterial().GetFloat("_Fill"), c.shader) << c.fill;
        const eng::Vector3 notch = bar->verticalNotch.Get()->LocalPosition();
        EXPECT_NEAR(notch.x, c.notch, 1e-4f) << c.fill;
        // Filling moves the notch along x alone; its height and depth stay as they were laid out.
        EXPECT_EQ(notch.y, 3.0f);
        EXPECT_EQ(notch.z, -1.0f);
    }
}

TEST_F(BattleBarTest, AYoungFightPulsesTheBackgroundUntilThePulseIsOff)
{
    bar->Pulse(true);
    float highest = 0.0f, lowest_after_peak = 1.0f;
    for (int frame = 0; frame < 240; ++frame) {
        harness.Step();
        highest = std::max(highest, PulseFill());
        // Low values count only once the peak has been seen, otherwise the start of the first rise
        // would pass for a fall.
        if (highest >= 1.0f) lowest_after_peak = std::min(lowest_after_peak, PulseFill());
    }
    EXPECT_EQ(highest, 1.0f);
    EXPECT_LT(lowest_after_peak, 0.2f) << "it comes back down and goes on";
    EXPECT_EQ(bar->background.Get()->GetMaterial().GetColor("_Color"), (eng::Color { 0.8f, 0.1f, 0.1f, 0.0f }))
        << "only the fill pulses";

    korvun::engine::FoundationSimulator::pauseMultiplier = 0.0f;
    // The value is taken after the multiplier drops to 0, so the 30 frames that follow must leave
    // exactly this fill.
    const float paused_at = PulseFill();
    harness.Step(30);
    EXPECT_EQ(PulseFill(), paused_at) << "the pulse stands still while the game is paused";
    korvun::engine::FoundationSimulator::pauseMultiplier = 1.0f;

    bar->Pulse(false);
    // The fill is read 30 frames after the pulse is switched off, so it may drop at once or fade
    // out; it has to end at 0.
    harness.Step(30);
    EXPECT_EQ(PulseFill(), 0.0f);

    bar->Visible(false);
    EXPECT_FALSE(bar->GetEntity().ActiveSelf());
    bar->Visible(true);
    EXPECT_TRUE(bar->GetEntity().ActiveSelf());
}

TEST_F(BattleBarTest, TheInterfaceBarFillsItsFillImage)
{
    eng::UiRect& rect = MakeBox("Fight3d", { 50, 50 }, { 40, 6 });
    auto& image = AddTo<korvun::engine::FillImage>(rect);
    auto& bar3d = AddTo<BattleBar3d>(rect);
    bar3d.fillImage = eng::Handle<korvun::engine::FillImage>(image);
    bar3d.Fill(0.4f);
    // The expectation comes from the image's own CalculateFill, so this checks that the bar hands
    // its value on, whatever range the image maps it to.
    EXPECT_FLOAT_EQ(image.fill(), image.CalculateFill(0.4f));
}

} // namespace
