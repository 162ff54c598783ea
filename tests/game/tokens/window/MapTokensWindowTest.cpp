/*
 * Drives tokens on the map with mouse events in a real window, once in the phone layout and once
 * in the desktop layout. Both tests open the same level through one helper, which resets global
 * state, seeds the random numbers, and sets up camera, zone looks and token collection. World
 * points are turned into screen points through that camera, sent as mouse events, and followed by
 * engine ticks that let the game react. Game state is checked along the way, and pictures are
 * compared at the moments worth seeing, so the number and order of ticks matter.
 */
#include "game/tokens/Bubble.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/Soldier.h"
#include "game/tokens/Token.h"
#include "game/tokens/TokenHandle.h"
#include "game/tokens/TravelToken.h"
#include "game/tokens/UIToken.h"
#include "game/tokens/WorldTokens.h"

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/insurgents/Footprints.h"
#include "game/map/ZoneLooks.h"
#include "game/map/ZoneRenderer.h"
#include "game/view/GameCamera.h"
#include "game/view/ScreenSpace.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Rand.h"
#include "tests/eng/backends/sdlgl/SdlScreenshot.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"
#include "tests/game/view/window/GameWindowFixture.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/res/SceneFile.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/UiRect.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <memory>
#include <string>

namespace korvun::game::test {
namespace {

// The size serves both the window and the mouse helper, and the reference pictures carry it in
// their names, so changing it calls for new pictures.
constexpr int kWidth = 480;
constexpr int kHeight = 400;

void Mouse(Uint32 type, eng::Vector2 screen)
{
    // The window's height goes along because SDL counts y downwards from the top, while the screen
    // points in these tests grow upwards.
    eng::test::Mouse(type, screen, kHeight);
}

/// A window of the map's size, the fixture level's data and only the test's own pointer events.
class MapTokensWindow : public GameWindowFixture<kWidth, kHeight> {
protected:
    // As a member of the fixture it outlives the engine, which is a local of the test body.
    test_support::ScopedPackagedData data { std::filesystem::path(VESKO_SOURCE_DIR) / "tests" / "fixtures" / "world" };
};

/// The level's camera as the map camera the screen space maps through; it stays where the test put it.
class StillMapCamera : public GameCamera {
public:
    float GetZoom() const override { return 1.0f; }
    void InterpolateAnimation(const Waypoint&, const Waypoint&, float) override { }
    Waypoint MakeWaypoint(float speed) const override { return Waypoint({}, 1.0f, speed); }
    Outcome TouchBegin(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
};

/// The fixture level standing in the window under a camera that shows it all, with its token collection; in the
/// desktop layout the token badges are drawn by a screen space on an interface canvas over it.
struct FixtureLevel {
    WorldController* world = nullptr;
    WorldTokens* tokens = nullptr;
    eng::Camera* camera = nullptr;

    // Projects a map point on the plane z = 0. It needs the camera, so it can be called only after
    // OpenFixtureLevel has succeeded.
    eng::Vector2 ScreenOf(eng::Vector2 at) const
    {
        const eng::Vector3 p = camera->WorldToScreenPoint({ at.x, at.y, 0 });
        return eng::Vector2 { p.x, p.y };
    }
};

::testing::AssertionResult OpenFixtureLevel(eng::Engine& engine, bool desktopLayout, FixtureLevel& level)
{
    // Reset and seed come before the level is loaded, so neither an earlier test nor a different
    // random sequence can change the pictures.
    GlobalState::Reset();
    korvun::engine::Rand::Default().Seed(1234);
    eng::UseSceneFiles(engine.GetScenes());
    std::shared_ptr<eng::SceneLoad> load = engine.GetScenes().Load("levels/Fixture2d");
    // Registered before the first tick, so the launch data is waiting when the load completes.
    WorldController::LaunchWhenLoaded(
        *load, std::make_shared<LaunchData>(Launcher::FloodPlains()), App::SharedPlayerSettings());
    // Loading gets at most four ticks and stops early once done. A load that is unfinished or has
    // an error is reported as a failure instead of going on with half a level.
    for (int i = 0; i < 4 && !load->IsDone(); ++i)
        engine.Tick();
    if (!load->IsDone() || !load->Error().empty()) return ::testing::AssertionFailure() << load->Error();
    engine.Tick();
    level.world = engine.GetScenes().FindOfType<WorldController>();
    if (level.world == nullptr) return ::testing::AssertionFailure() << "no world in the level";
    eng::Entity& camera_entity = eng::CreateEntity("Main Camera");
    camera_entity.tag = "MainCamera";
    camera_entity.GetTransform().SetLocalPosition({ 0, 13, -100 });
    level.camera = &camera_entity.Add<eng::Camera>();
    level.camera->orthographic = true;
    level.camera->orthographicSize = 180.0f;
    level.camera->backgroundColor = { 0.16f, 0.2f, 0.18f, 1.0f };
    AddZoneLooks(*level.world);
    level.tokens = &level.world->GetEntity().Add<WorldTokens>();
    // The layout is chosen before the tests spawn their tokens, so a soldier or headquarters is
    // created under the layout being tested.
    level.world->desktopLayout = desktopLayout;
    if (desktopLayout) {
        auto& map_camera = camera_entity.Add<StillMapCamera>();
        // The map camera gets its view camera before the screen space is created with it, since
        // the badges are placed through that camera.
        map_camera.cam = eng::Handle<eng::Camera>(*level.camera);
        eng::Canvas& badges = eng::CreateEntity("Map Badges").Add<eng::Canvas>();
        korvun::engine::ScreenSpace::Create(badges.Rect().GetTransform(), &map_camera);
    }
    // The parts added above get one frame before a test begins to use them.
    engine.Tick();
    return ::testing::AssertionSuccess();
}

/// The window's picture now, against the committed reference of that name.
void ExpectScreenshotMatchesReference(eng::SdlGlBackend& backend, eng::Engine& engine, const std::string& name)
{
    // The helper returns the reason for a mismatch as text, and an empty text means the picture
    // matched.
    const std::string failure = eng::test::NextFrameAgainstReference(
        backend, engine, std::filesystem::current_path() / "map-tokens-window", name);
    EXPECT_TRUE(failure.empty()) << failure;
}

TEST_F(MapTokensWindow, TheHeadquartersPlacedByTouchAndASoldierDraggedWithTheZonesItMayEnterOutlined)
{
    eng::Engine engine(*backend);
    FixtureLevel level;
    ASSERT_TRUE(OpenFixtureLevel(engine, false, level));
    WorldController* world = level.world;
    WorldTokens& tokens = *level.tokens;
    // Press and release each get a tick of their own, so the game sees them in separate frames as
    // it would with a real touch.
    const auto click = [&](eng::Vector2 at) {
        Mouse(SDL_MOUSEBUTTONDOWN, level.ScreenOf(at));
        engine.Tick();
        Mouse(SDL_MOUSEBUTTONUP, level.ScreenOf(at));
        engine.Tick();
    };

    // The headquarters is placed the player's way: a touch on Echo shows the bubble, a tap on it places it.
    click({ 10, -71 });
    ASSERT_EQ(tokens.GetTokens<Bubble>().size(), 1u);
    click(tokens.GetTokens<Bubble>().front()->position());
    engine.Tick();
    ASSERT_NE(world->nexus, nullptr);
    EXPECT_EQ(world->nexus->zone(), world->FindZone("Echo"));
    world->simulator->Pause(); // a still picture

    // Spawned only after the headquarters stands and the simulator is paused, so that simulated
    // events do not alter the scene while the soldier is dragged.
    Token* soldier = tokens.SpawnToken(*world->FindZone("Delta"), { -130, -71 }, "prefabs/tokens/IntSoldier", true);
    ASSERT_NE(soldier, nullptr);
    engine.Tick();
    engine.Tick();

    // Pick the soldier up and hold it over Alpha.
    const eng::Vector2 from = soldier->position();
    Mouse(SDL_MOUSEBUTTONDOWN, level.ScreenOf(from));
    engine.Tick();
    const eng::Vector2 to { -140, 92 };
    // Eight small moves, each with its own frame, make a drag instead of a jump. From (-130, -71)
    // to (-140, 92), the fourth step has t = 0.5 and lies at (-135, 10.5).
    for (int step = 1; step <= 8; ++step) {
        const float t = static_cast<float>(step) / 8.0f;
        Mouse(SDL_MOUSEMOTION, level.ScreenOf({ from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t }));
        engine.Tick();
    }
    EXPECT_TRUE(soldier->isMoving);
    EXPECT_EQ(soldier->hover, world->FindZone("Alpha"));
    int outlined = 0;
    // A zone may have no look, hence the null check. The test asks only that some zone is outlined
    // and leaves the exact set to the picture.
    for (ZoneController* zone : world->zones)
        if (LookOf(*zone) != nullptr && LookOf(*zone)->outlineShown) ++outlined;
    EXPECT_GT(outlined, 0) << "the zones the soldier may enter are outlined";
    // The footprints are reached through TravelToken, so the plain token has to be cast before its
    // route can be checked.
    auto* unit = dynamic_cast<TravelToken*>(soldier);
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->footprints(), nullptr);
    EXPECT_FALSE(unit->footprints()->ShownPrints().empty()) << "its route to Alpha is drawn as footprints";
    // Taken while the button is still down, because the picture is meant to show the held soldier
    // with the outlines and footprints of the drag.
    ExpectScreenshotMatchesReference(*backend, engine, "map_tokens_480x400.png");
    Mouse(SDL_MOUSEBUTTONUP, level.ScreenOf(to));
    engine.Tick();
    EXPECT_FALSE(soldier->isMoving);
}

TEST_F(MapTokensWindow, InTheDesktopLayoutTheSoldiersHandleIsDrawnAndADragFromItMovesTheSoldier)
{
    eng::Engine engine(*backend);
    FixtureLevel level;
    ASSERT_TRUE(OpenFixtureLevel(engine, true, level));
    WorldController* world = level.world;
    Token* hq = level.tokens->SpawnToken(*world->FindZone("Echo"), { 10, -71 }, Headquarter::kTemplatePath, true);
    ASSERT_NE(hq, nullptr);
    hq->SetDiscovered(true);
    engine.Tick();
    world->simulator->Pause(); // a still picture
    // Switched on ahead of the drag, since the test ends with the soldier being let into Alpha.
    world->simulation->soldier_can_enter_no_intel = true;

    auto* soldier = level.tokens->SpawnToken<Soldier>(
        *world->FindZone("Delta"), { -130, -71 }, "prefabs/tokens/IntSoldier", true);
    ASSERT_NE(soldier, nullptr);
    soldier->SetDiscovered(true);
    engine.Tick();
    engine.Tick();
    // The cast to the soldier's own kind of handle is needed for dragToken and GraphicsShown
    // further down.
    auto* badge = dynamic_cast<SoldierTokenHandle*>(soldier->tokenHandle());
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(badge->IsActive());
    // The headquarters must have a handle too, as the picture that follows shows the desktop
    // layout with both tokens on the map.
    ASSERT_NE(hq->tokenHandle(), nullptr);
    ExpectScreenshotMatchesReference(*backend, engine, "map_token_handles_480x400.png");

    // The badge stands over its soldier where the camera shows it, raised on screen by its offset.
    const eng::Vector3 grip3 = badge->GetEntity().GetTransform().Position();
    const eng::Vector2 grip { grip3.x, grip3.y };
    const eng::Vector2 under = level.ScreenOf(soldier->position());
    EXPECT_NEAR(grip.x, under.x, 0.01f);
    EXPECT_NEAR(grip.y, under.y + TokenHandle::kOffsetAbove, 0.01f);

    // Press the soldier's handle, on screen, and carry the drag token to Alpha.
    const eng::Vector2 to = level.ScreenOf({ -140, 92 });
    Mouse(SDL_MOUSEBUTTONDOWN, grip);
    engine.Tick();
    for (int step = 1; step <= 8; ++step) {
        const float t = static_cast<float>(step) / 8.0f;
        Mouse(SDL_MOUSEMOTION, { grip.x + (to.x - grip.x) * t, grip.y + (to.y - grip.y) * t });
        engine.Tick();
    }
    // The drag token exists while the button is held, and its current zone must be Alpha before
    // the release. If the drop fails later, this tells a bad drag from a refused move.
    ASSERT_NE(badge->dragToken(), nullptr);
    EXPECT_EQ(badge->dragToken()->current, world->FindZone("Alpha"));
    Mouse(SDL_MOUSEBUTTONUP, to);
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(soldier->zone(), world->FindZone("Alpha")) << "the drop moved the soldier";
    // After the drop the drag token must be gone and the badge's own graphics shown, so the last
    // picture has one handle for the soldier, at its new place.
    EXPECT_EQ(badge->dragToken(), nullptr);
    EXPECT_TRUE(badge->GraphicsShown());
    ExpectScreenshotMatchesReference(*backend, engine, "map_token_handles_dropped_480x400.png");
}

} // namespace
} // namespace korvun::game::test
