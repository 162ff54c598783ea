// A frame and a point query over many tokens, each a sprite with a box collider: what the component index
// keeps from scanning every entity.
#include "eng/core/Entity.h"
#include "eng/physics/Collider2D.h"
#include "eng/physics/Physics.h"
#include "eng/render/Camera.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/render/Texture.h"
#include "eng/test/Harness.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

/// Tokens on a grid, one world unit apart, with a camera looking at them.
struct Map {
    explicit Map(int tokens)
    {
        // A window draws every frame's list: the frame measured builds it.
        harness.GetBackend().KeepDrawList(true);
        eng::Entity& camera = eng::CreateEntity("Main Camera");
        camera.tag = "MainCamera";
        camera.GetTransform().SetPosition({ 0, 0, -10 });
        camera.Add<eng::Camera>().orthographicSize = 50.0f;
        auto texture = std::make_shared<eng::Texture>(16, 16);
        std::shared_ptr<eng::Sprite> sprite = eng::Sprite::Create(texture, { 0.5f, 0.5f }, 16.0f);
        for (int i = 0; i < tokens; ++i) {
            eng::Entity& token = eng::CreateEntity("Token");
            token.GetTransform().SetPosition({ static_cast<float>(i % 100), static_cast<float>(i / 100), 0 });
            token.Add<eng::SpriteRenderer>().sprite = sprite;
            token.Add<eng::BoxCollider2D>().SetSize({ 0.8f, 0.8f });
        }
    }

    eng::test::Harness harness;
};

void Frame(benchmark::State& state)
{
    Map map(static_cast<int>(state.range(0)));
    for (auto _ : state)
        map.harness.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void OverlapQuery(benchmark::State& state)
{
    Map map(static_cast<int>(state.range(0)));
    float x = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(eng::Physics2D::OverlapPoint({ x, 3.0f }));
        x = x >= 99.0f ? 0.0f : x + 1.0f;
    }
}

} // namespace

BENCHMARK(Frame)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(OverlapQuery)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);
