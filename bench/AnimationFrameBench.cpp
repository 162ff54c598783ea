/*
 * Measures one frame with many animated sprites and a full particle system on screen. The scene is
 * built in code: one looping clip and one controller are shared by all the tokens, while each
 * token has its own animator. The harness steps through a warm-up before the timed loop, so
 * building the scene and filling the particle system stay out of the result.
 */
#include "eng/anim/AnimationClip.h"
#include "eng/anim/Animator.h"
#include "eng/anim/AnimatorController.h"
#include "eng/anim/ParticleSystem.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"
#include "eng/test/Harness.h"

#include <benchmark/benchmark.h>

namespace {

/// One frame of a busy map: 500 tokens bobbing and fading on their animators, and 2,000 live particles.
void BM_FrameWithAnimatedSpritesAndParticles(benchmark::State& state)
{
    eng::test::Harness harness;
    auto clip = eng::AnimationClip::Parse("bob", R"({ "length": 1, "loop": true, "curves": [
        { "path": "", "property": "localPosition.y", "keys": [ [0, 0], [0.5, 0.2], [1, 0] ] },
        { "path": "", "property": "localScale.x", "keys": [ [0, 1], [0.5, 1.1], [1, 1] ] },
        { "path": "", "property": "color.a", "keys": [ [0, 1], [0.5, 0.6], [1, 1] ] } ] })");
    auto controller = std::make_shared<eng::AnimatorController>();
    eng::AnimatorLayer layer;
    eng::AnimatorState bob;
    bob.name = "bob";
    // The hash is computed from the name, so the name has to be set first.
    bob.hash = eng::AnimatorStringToHash(bob.name);
    bob.clip = clip.Value();
    bob.loop = true;
    layer.states.push_back(bob);
    controller->layers.push_back(layer);

    eng::Entity& camera = eng::CreateEntity("Camera");
    camera.GetTransform().SetPosition({ 0.0f, 0.0f, -10.0f });
    camera.Add<eng::Camera>();
    auto sprite = eng::Sprite::Create(std::make_shared<eng::Texture>(32, 32));
    for (int i = 0; i < 500; ++i) {
        eng::Entity& token = eng::CreateEntity("Token");
        // Lays the tokens out in 25 columns and 20 rows: token 60 stands at x 10, y 2.
        token.GetTransform().SetPosition({ static_cast<float>(i % 25), static_cast<float>(i / 25), 0.0f });
        token.Add<eng::SpriteRenderer>().sprite = sprite;
        auto& animator = token.Add<eng::Animator>();
        animator.SetController(controller);
        // Spreads the starting points over the clip's length, so the tokens are not all in the
        // same pose: token 250 starts at 0.5, halfway through.
        animator.Play("bob", 0, static_cast<float>(i) / 500.0f);
    }
    eng::Entity& smoke = eng::CreateEntity("Smoke");
    // Kept inactive until its settings and renderer are in place.
    smoke.SetActive(false);
    auto& particles = smoke.Add<eng::ParticleSystem>();
    // 2,000 particles a second, each living one second, settle at about 2,000 alive, which is also
    // the cap.
    particles.rateOverTime = 2000.0f;
    particles.startLifetime = 1.0f;
    particles.maxParticles = 2000;
    particles.shapeRadius = 1.0f;
    particles.sizeOverLifetime = true;
    particles.colorOverLifetime = true;
    smoke.Add<eng::ParticleSystemRenderer>();
    smoke.SetActive(true);
    harness.Step(90);
    for (auto _ : state)
        harness.Step();
    // Reports the live count, so a reader can see whether the intended load was reached.
    state.counters["particles"] = particles.particleCount();
}
BENCHMARK(BM_FrameWithAnimatedSpritesAndParticles)->Unit(benchmark::kMicrosecond);

} // namespace
