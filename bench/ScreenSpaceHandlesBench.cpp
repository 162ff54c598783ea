// A frame of the fixture level with 200 interface badges anchored to map points around its zones, right
// after the map camera moved: the screen-space service re-places every badge, then the frame runs and draws.
#include "game/view/GameCamera2d.h"
#include "game/view/ScreenSpace.h"
#include "game/view/ScreenSpaceObject.h"

#include "tests/game/world/FixtureWorld.h"

#include "eng/core/Entity.h"
#include "eng/render/Camera.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>

namespace {

using korvun::engine::ScreenSpace;
using korvun::engine::ScreenSpaceObject;
using korvun::game::test::FixtureWorld;

constexpr int kHandles = 200;

void BM_FrameAfterACameraMoveWithAnchoredHandles(benchmark::State& state)
{
    FixtureWorld fixture;
    fixture.harness.GetBackend().KeepDrawList(true);
    eng::Entity& camera_entity = eng::CreateEntity("Main Camera");
    camera_entity.tag = "MainCamera";
    camera_entity.GetTransform().SetLocalPosition({ 0, 13, -100 });
    eng::Camera& camera = camera_entity.Add<eng::Camera>();
    camera.orthographicSize = 180.0f;
    auto& map_camera = camera_entity.Add<korvun::game::GameCamera2d>();
    map_camera.SetWorldSize({ 480.0f, 400.0f });
    eng::Canvas& canvas = eng::CreateEntity("Interface").Add<eng::Canvas>();
    eng::Entity& root = eng::CreateEntity("Anchored", &canvas.GetEntity().GetTransform());
    eng::CreateEntity("Middle", &root.GetTransform());
    eng::Entity& service_entity = eng::CreateEntity("Screen Space");
    service_entity.SetActive(false);
    ScreenSpace& service = service_entity.Add<ScreenSpace>();
    service.gameCamera = eng::Handle<korvun::game::GameCamera>(map_camera);
    service.root = eng::Handle<eng::Transform>(root.GetTransform());
    service_entity.SetActive(true);

    auto parsed = eng::Template::Parse(R"({ "name": "Badge", "components": [
        { "type": "eng.UiRect", "fields": { "sizeDelta": { "x": 24, "y": 24 } } },
        { "type": "eng.Image", "fields": { "color": { "r": 0.9, "g": 0.8, "b": 0.2, "a": 1 } } },
        { "type": "korvun.engine.ScreenSpaceObject" } ] })",
        "bench/badge");
    if (parsed.HasError()) throw std::runtime_error(parsed.ErrorText());
    const auto& zones = fixture.world->zones;
    for (int i = 0; i < kHandles; ++i) {
        const eng::Vector2 centre = zones[static_cast<size_t>(i) % zones.size()]->position();
        const float turn = static_cast<float>(i) * 0.7f;
        service.Spawn<ScreenSpaceObject>(*parsed.Value(),
            eng::Vector3 { centre.x + 20.0f * std::cos(turn), centre.y + 20.0f * std::sin(turn), 0.0f }, "Middle");
    }
    fixture.harness.Step(2);

    float pan = 0.0f;
    for (auto _ : state) {
        pan = pan > 40.0f ? -40.0f : pan + 1.0f;
        camera_entity.GetTransform().SetLocalPosition({ pan, 13, -100 });
        map_camera.InvokeChangeListeners();
        fixture.harness.Step(1);
    }
    state.counters["handles"] = static_cast<double>(service.items.size());
}

} // namespace

BENCHMARK(BM_FrameAfterACameraMoveWithAnchoredHandles)->Unit(benchmark::kMicrosecond);
