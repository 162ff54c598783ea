/*
 * Checks how a shader effect fades a value up and down, when its automatic hide falls due, and
 * where the value lands: in materials with an optional keyword, or in a renderer's property block.
 * The effects are stepped by hand through Advance or Update, which take a game step and an
 * unpaused step, so a test decides how much time of each kind passes. Most tests build the effect
 * through Fast, whose fade ends within one step, which leaves the timer and the keyword as the
 * things to watch. The last test covers a sprite cache that reads from a fixture folder.
 */
#include "game/view/ShaderEffect.h"
#include "game/view/SpriteGenerator.h"

#include "tests/support/ScopedPackagedData.h"

#include "eng/core/Entity.h"
#include "eng/render/Material.h"
#include "eng/render/PropertyBlock.h"
#include "eng/render/Shader.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

using korvun::engine::ShaderEffect;

// A quarter is exact in binary, so sums and countdowns in this step carry no rounding and the
// tests can compare floats with EXPECT_EQ.
constexpr float kStep = 0.25f;

/// Steps an effect by whole quarter seconds of game time (and the same without pause unless paused).
void Advance(ShaderEffect& effect, float seconds, bool paused = false)
{
    // The small tolerance stops rounding from adding a step: 1.0 gives four steps. A time that is
    // no multiple of kStep is rounded up, so 0.3 would give two.
    for (float passed = 0.0f; passed < seconds - 1e-4f; passed += kStep)
        effect.Update(paused ? 0.0f : kStep, kStep);
}

// Makes an effect that fades by 8 a second. One kStep would move it by 2, past the whole range of
// 0 to 1, so a single step shows or hides it fully.
ShaderEffect Fast(const std::shared_ptr<eng::Material>& material, bool playDuringPause = false)
{
    return ShaderEffect(material, std::string("SHOWSCANNER"), "_Scan", 8.0f, playDuringPause);
}

TEST(ShaderEffectTest, ALaterLongerShowKeepsTheEffectUpUntilItsOwnEnd)
{
    auto material = std::make_shared<eng::Material>();
    ShaderEffect effect(material, std::nullopt, "_Scan", 0.5f, false); // two seconds to show fully
    EXPECT_EQ(effect.Value(), 0.0f) << "hidden when made";
    effect.Show(2.0f);
    Advance(effect, 1.0f);
    // After one second the value is only 0.5 and one second of the first wait is left. An effect
    // still on its way up takes the longer wait.
    effect.Show(5.0f);
    EXPECT_EQ(effect.ShowTimer(), 5.0f) << "the larger wait wins";
    // Nineteen steps leave a quarter second on the timer, and the twentieth uses it up. The sign
    // of _dir tells showing from hiding at that very step.
    Advance(effect, 4.75f);
    EXPECT_GT(effect.fader._dir, 0) << "still showing just before five seconds";
    Advance(effect, 0.25f);
    EXPECT_LT(effect.fader._dir, 0) << "hiding at five seconds";
}

TEST(ShaderEffectTest, AShowOnAShownEffectKeepsItsHideAndAPlainShowCancelsIt)
{
    auto material = std::make_shared<eng::Material>();
    ShaderEffect effect = Fast(material);
    effect.Show(1.0f);
    Advance(effect, 0.5f);
    // Half a second is enough to show this effect fully, so unlike the half-risen effect above it
    // does not take the longer wait.
    effect.Show(2.0f);
    EXPECT_EQ(effect.ShowTimer(), 0.5f) << "fully shown and still rising: the hide already due stands";
    // A Show without a wait clears the timer, and zero means that no hide is due. The three
    // seconds that follow outlast both earlier waits, so a hide left behind would show in the
    // value.
    effect.Show();
    EXPECT_EQ(effect.ShowTimer(), 0.0f);
    Advance(effect, 3.0f);
    EXPECT_EQ(effect.Value(), 1.0f);
}

TEST(ShaderEffectTest, WhileTheGameIsPausedOnlyAnEffectThatPlaysDuringPauseMoves)
{
    struct Case {
        bool playDuringPause;
        float expected;
    };
    for (const Case c : { Case { false, 0.0f }, Case { true, 1.0f } }) {
        auto material = std::make_shared<eng::Material>();
        ShaderEffect effect = Fast(material, c.playDuringPause);
        effect.Show(0.5f);
        // Eight steps with a game step of zero and an unpaused step of 0.25. The fade may run on
        // unpaused time, but the hide timer counts game time in both cases, so it still holds its
        // 0.5.
        Advance(effect, 2.0f, true);
        EXPECT_EQ(effect.Value(), c.expected) << c.playDuringPause;
        EXPECT_EQ(effect.ShowTimer(), 0.5f) << "the automatic hide waits for game time";
    }
}

TEST(ShaderEffectTest, AMaterialsKeywordIsOnWhileShownAndOffOnceFadedOut)
{
    auto first = std::make_shared<eng::Material>();
    auto second = std::make_shared<eng::Material>();
    ShaderEffect effect({ first, second }, std::string("SHOWSCANNER"), "_Scan", 8.0f, false);
    effect.Show();
    EXPECT_TRUE(first->IsKeywordEnabled("SHOWSCANNER")) << "on at once";
    EXPECT_TRUE(second->IsKeywordEnabled("SHOWSCANNER"));
    Advance(effect, 0.25f);
    EXPECT_EQ(second->GetFloat("_Scan"), 1.0f);
    effect.Hide();
    // A short step lowers the value by 8 * 0.05 = 0.4, to about 0.6, so the keyword has to stay
    // on. The next full step takes the value to zero and the keyword off.
    effect.Update(0.05f, 0.05f);
    EXPECT_TRUE(first->IsKeywordEnabled("SHOWSCANNER")) << "still fading";
    Advance(effect, 0.25f);
    EXPECT_EQ(first->GetFloat("_Scan"), 0.0f);
    EXPECT_FALSE(first->IsKeywordEnabled("SHOWSCANNER"));
    EXPECT_FALSE(second->IsKeywordEnabled("SHOWSCANNER"));
}

TEST(ShaderEffectTest, TheRendererFormKeepsTheOtherValuesOfTheRenderersBlock)
{
    eng::test::Harness harness;
    auto& renderer = eng::CreateEntity("Zone").Add<eng::SpriteRenderer>();
    eng::PropertyBlock block;
    block.SetFloat("_Fill", 0.3f);
    // The renderer holds _Fill before the effect exists, so the effect must add its value to what
    // the block already has.
    renderer.SetPropertyBlock(block);
    ShaderEffect effect(renderer, "_Bar", 8.0f, false);
    effect.Show();
    Advance(effect, 0.25f);
    renderer.GetPropertyBlock(block);
    EXPECT_EQ(block.GetFloat("_Bar"), 1.0f);
    EXPECT_EQ(block.GetFloat("_Fill"), 0.3f);

    // This block never had a _Fill. Writing it to the renderer replaces the earlier values, which
    // is why _Fill reads 0 afterwards.
    auto shared = std::make_shared<eng::PropertyBlock>();
    ShaderEffect through_shared(renderer, shared, "_Scan", 8.0f, false);
    through_shared.Show();
    Advance(through_shared, 0.25f);
    EXPECT_EQ(shared->GetFloat("_Scan"), 1.0f);
    renderer.GetPropertyBlock(block);
    EXPECT_EQ(block.GetFloat("_Fill"), 0.0f) << "the shared block is written as the caller holds it";
}

TEST(ShaderEffectTest, AnEffectAtRestIsOneThatAStepWouldLeaveAsItIs)
{
    // Each case brings a fresh effect to a state; at rest, a step changes neither its value, its hide nor the
    // material, and otherwise it changes one of them.
    struct Case {
        const char* state;
        std::function<void(ShaderEffect&)> reach;
        bool atRest;
    };
    const std::vector<Case> cases {
        { "hidden, after its first step", [](ShaderEffect& effect) { Advance(effect, kStep); }, true },
        { "just shown", [](ShaderEffect& effect) { effect.Show(); }, false },
        { "fully shown with no hide due",
            [](ShaderEffect& effect) {
                effect.Show();
                Advance(effect, 1.0f);
            },
            true },
        { "fully shown with a hide due",
            [](ShaderEffect& effect) {
                // Two of the three seconds are left after this. The value no longer moves, but the
                // timer still runs, so the effect is not at rest.
                effect.Show(3.0f);
                Advance(effect, 1.0f);
            },
            false },
        { "hiding",
            [](ShaderEffect& effect) {
                effect.Show();
                Advance(effect, 1.0f);
                effect.Hide();
            },
            false },
        { "hidden again",
            [](ShaderEffect& effect) {
                // The hide falls due after two steps and the fade needs no more than one further
                // step, so two seconds end well after both.
                effect.Show(0.5f);
                Advance(effect, 2.0f);
            },
            true },
    };
    for (const Case& c : cases) {
        auto material = std::make_shared<eng::Material>();
        ShaderEffect effect = Fast(material);
        c.reach(effect);
        EXPECT_EQ(effect.AtRest(), c.atRest) << c.state;
        const float value = effect.Value();
        const float timer = effect.ShowTimer();
        const float shown = material->GetFloat("_Scan");
        const bool keyword = material->IsKeywordEnabled("SHOWSCANNER");
        // A short step keeps changes visible: a hiding effect goes from 1 to about 0.6, and a due
        // hide from 2 to about 1.95.
        effect.Update(0.05f, 0.05f);
        const bool unchanged = effect.Value() == value && effect.ShowTimer() == timer
            && material->GetFloat("_Scan") == shown && material->IsKeywordEnabled("SHOWSCANNER") == keyword;
        // The same flag is checked against AtRest and against what the step did, so a wrong answer
        // fails in either direction.
        EXPECT_EQ(unchanged, c.atRest) << c.state;
    }
}

TEST(SpriteGeneratorTest, ATextureBecomesOneKeptSpriteAndAMissingOneIsNeverKept)
{
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "tests/fixtures/world" };
    korvun::engine::SpriteGenerator sprites;
    EXPECT_EQ(sprites.GetSprite("sprites/footprints/no_such_unit"), nullptr);
    EXPECT_EQ(sprites.GetSprite("../outside"), nullptr);
    // Neither failed lookup left an entry, not even a null one.
    EXPECT_TRUE(sprites.cachedSprites.empty());
    std::shared_ptr<eng::Sprite> prints = sprites.GetSprite("sprites/footprints/expert");
    ASSERT_NE(prints, nullptr);
    EXPECT_EQ(prints->pixelsPerUnit, 1.0f);
    EXPECT_EQ(prints->pivot, (eng::Vector2 { 0.5f, 0.5f }));
    EXPECT_EQ(prints->rect, (eng::Rect { 0, 0, 16, 24 })) << "the whole texture";
    // Comparing pointers shows that the second call returns the kept sprite and not an equal new
    // one.
    EXPECT_EQ(sprites.GetSprite("sprites/footprints/expert"), prints);
}

} // namespace
