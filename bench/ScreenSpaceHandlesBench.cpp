// A frame of the fixture level in the desktop layout with 200 soldiers' badges anchored to them through the
// screen space, right after the map camera moved: the service re-places every badge, then the frame runs (the
// tokens, their badges' fades and fills) and draws.
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/TokenHandle.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/GameCamera2d.h"
#include "game/view/ScreenSpace.h"

#include "tests/game/world/FixtureWorld.h"

#include "eng/core/Entity.h"
#include "eng/render/Camera.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>

namespace {

using korvun::engine::ScreenSpace;
using korvun::game::IntSoldier;
using korvun::game::test::FixtureWorld;

constexpr int kHandles = 200;

void BM_FrameAfterACameraMoveWithAnchoredHandles(benchmark::State& state)
{
    FixtureWorld fixture;
    fixture.harness.GetBackend().KeepDrawList(true);
    fixture.world->desktopLayout = true;
    auto& tokens = fixture.world->GetEntity().Add<korvun::game::WorldTokens>();
    eng::Entity& camera_entity = eng::CreateEntity("Main Camera");
    camera_entity.tag = "MainCamera";
    camera_entity.GetTransform().SetLocalPosition({ 0, 13, -100 });
    eng::Camera& camera = camera_entity.Add<eng::Camera>();
    camera.orthographicSize = 180.0f;
    auto& map_camera = camera_entity.Add<korvun::game::GameCamera2d>();
    map_camera.SetWorldSize({ 480.0f, 400.0f });
    eng::Canvas& badges = eng::CreateEntity("Map Badges").Add<eng::Canvas>();
    ScreenSpace& service = ScreenSpace::Create(badges.Rect().GetTransform(), &map_camera);
    fixture.harness.Step(1);
    tokens.AttachCamera(map_camera);

    const auto& zones = fixture.world->zones;
    // Soldiers are dealt round the zones in turn and set on a circle of radius 20 about the zone's
    // position, 0.7 radians further for each one, so those sharing a zone stand apart: soldier 0
    // is at (+20, 0), soldier 1 at about (+15.3, +12.9).
    for (int i = 0; i < kHandles; ++i) {
        korvun::game::ZoneController& zone = *zones[static_cast<size_t>(i) % zones.size()];
        const float turn = static_cast<float>(i) * 0.7f;
        const eng::Vector2 at { zone.position().x + 20.0f * std::cos(turn),
            zone.position().y + 20.0f * std::sin(turn) };
        auto* soldier = tokens.SpawnToken<IntSoldier>(zone, at, IntSoldier::kTemplatePath, true);
        // A missing badge would make the timed frames cheaper than the benchmark's name promises,
        // so the run breaks off here.
        if (soldier == nullptr || soldier->tokenHandle() == nullptr) throw std::runtime_error("no soldier's badge");
        soldier->SetDiscovered(true);
    }
    fixture.harness.Step(2);
    fixture.Clock().Pause();

    float pan = 0.0f;
    for (auto _ : state) {
        // The camera's x climbs by 1 a pass from 1 to 41, then wraps to -40, as 41 is the first
        // value above 40. Two passes in a row never share a position, so each timed frame follows
        // a real move.
        pan = pan > 40.0f ? -40.0f : pan + 1.0f;
        camera_entity.GetTransform().SetLocalPosition({ pan, 13, -100 });
        // The position was written straight to the transform, so the listeners are called by hand,
        // before the frame that draws the result.
        map_camera.InvokeChangeListeners();
        fixture.harness.Step(1);
    }
    // Read from the service rather than from kHandles, so the report shows the load that was
    // really there.
    state.counters["handles"] = static_cast<double>(service.items.size());
}

} // namespace

BENCHMARK(BM_FrameAfterACameraMoveWithAnchoredHandles)->Unit(benchmark::kMicrosecond);
